#pragma once
// A memory database opened for reading and writing, and an object made in one with the
// database's record of it: what the tests of an object's modified mark start from.
// Their steps, each a change and whether it marks the object modified, are checked in
// order by expectModifiedMarks.
//
//     PlanetTest::StoredObject<HV::PlanetBuilding> building(HV::kPlanetBuildingClass);
//     ASSERT_TRUE(building.stored);
//     PlanetTest::expectModifiedMarks(building.stored.get(), {
//         {"no mesh", [&] { building->setMesh(nullptr); }, true},
//     });
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zstoretest/CreateStored.h"
#include "zstoretest/MemoryDatabase.h"
#include "zutils/Ptr.h"

namespace PlanetTest {

template <class T>
struct StoredObject {
    // An object of the class, named in the database when a name is given. A failed
    // step fails the test and leaves `stored` null.
    explicit StoredObject(const ZUtils::UUID& classId, const char* name = nullptr)
    {
        if (!database)
            return;
        object = ZStoreTest::createStored<T>(database.get(), name, classId);
        if (object) {
            EXPECT_EQ(stored.query(object.get()), ZUtils::kSuccess);
        }
    }

    T* operator->() const { return object.get(); }

    ZUtils::Ptr<ZStore::Database> database = ZStoreTest::openMemoryDatabase();
    ZUtils::Ptr<T> object;
    ZUtils::Ptr<ZStore::Storable> stored;
};

// One change to a stored object and whether it marks the object modified.
struct MarkStep {
    const char* what;
    std::function<void()> change;
    bool marks;
};

// For each step in order: clears the mark, makes the change and checks the mark.
inline void expectModifiedMarks(ZStore::Storable* stored, std::initializer_list<MarkStep> steps)
{
    for (const MarkStep& step : steps) {
        stored->setModified(false);
        step.change();
        EXPECT_EQ(stored->isModified(), step.marks) << step.what;
    }
}

} // namespace PlanetTest
