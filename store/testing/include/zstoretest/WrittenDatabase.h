// A database file that a test writes and then reads back, and the objects it finds in
// it by name:
//
//     ASSERT_NO_FATAL_FAILURE(ZStoreTest::writeDatabase(uri, [](ZStore::Database* database) {
//         ZStoreTest::createStored<ZScene::Camera>(database, "lens", ZScene::CCamera::kCLSID);
//     }));
//     ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
//     auto camera = ZStoreTest::storedNamed<ZScene::Camera>(database.get(), "lens");
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zutils/Ptr.h"

namespace ZStoreTest {

// Opens the database at the URI for writing (made when new), has `fill` put objects
// into it and flushes it; the database closes when nothing else holds it. A step that
// fails fails the test, and a fatal failure inside `fill` leaves the database unflushed.
void writeDatabase(const std::string& uri, const std::function<void(ZStore::Database*)>& fill);

// The object bound to the name in the database's name index, held as I; a database
// without it fails the test and gives null.
template <class I>
ZUtils::Ptr<I> storedNamed(ZStore::Database* database, const char* name)
{
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<I> object;
    EXPECT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    if (names) {
        EXPECT_EQ(names->getObject(name, I::kIID, object.putVoid()), ZUtils::kSuccess) << name;
    }
    return object;
}

} // namespace ZStoreTest
