// A deleted object that its caller kept is put back by restoreObject (an editor's undo
// of a deletion): the same object under its id and name, written by the next flush
// and read back after reopening, on the file and the XML databases, whether the
// deletion was flushed in between or not; an id taken meanwhile or an object that was
// not deleted is refused.
#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstore/StoreResults.h"

namespace StoreTest {
namespace {

struct Case {
    const char* file;
    bool flushedBetween;
};

class RestoreObject : public testing::TestWithParam<Case> {
protected:
    std::string uri() const { return "file://" + folder.file(GetParam().file); }

    TempFolder folder;
};

TEST_P(RestoreObject, PutsTheSameObjectBackUnderItsIdAndName)
{
    uint32_t oid = 0;
    {
        ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZIO::Persistent> object;
        ASSERT_EQ(database->createObject(0, "planet", kTestNodeClass, ZIO::Persistent::kIID, object.putVoid()),
                  ZUtils::kSuccess);
        nodeOf(object.get())->value = 42;
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Storable> kept = storableOf(object.get());
        oid = kept->getOid();
        // Not deleted: nothing to put back.
        EXPECT_EQ(database->restoreObject(kept.get(), "planet"), ZUtils::kInvalidData);

        ASSERT_EQ(database->deleteObject(oid, 0), ZUtils::kSuccess);
        if (GetParam().flushedBetween) {
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        ASSERT_EQ(database->restoreObject(kept.get(), "planet"), ZUtils::kSuccess);
        ZUtils::Ptr<ZIO::Persistent> found;
        ASSERT_EQ(database->getObject(oid, ZIO::Persistent::kIID, found.putVoid()), ZUtils::kSuccess);
        EXPECT_EQ(found.get(), object.get());
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        EXPECT_EQ(names->lookup("planet"), oid);
        EXPECT_TRUE(kept->isModified());
        nodeOf(object.get())->value = 43;
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);

        // Deleted again and its id taken meanwhile: refused.
        ASSERT_EQ(database->deleteObject(oid, 0), ZUtils::kSuccess);
        ZUtils::Ptr<ZIO::Persistent> other;
        ASSERT_EQ(database->createObject(oid, nullptr, kTestNodeClass, ZIO::Persistent::kIID, other.putVoid()),
                  ZUtils::kSuccess);
        {
            ZUtils::ErrorSuppression quiet(ZStore::kObjectIdInUse);
            EXPECT_EQ(database->restoreObject(kept.get(), "planet"), ZStore::kObjectIdInUse);
        }
        ASSERT_EQ(database->deleteObject(oid, 0), ZUtils::kSuccess);
        ASSERT_EQ(database->restoreObject(kept.get(), "planet"), ZUtils::kSuccess);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri().c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    EXPECT_EQ(names->lookup("planet"), oid);
    ZUtils::Ptr<ZIO::Persistent> planet;
    ASSERT_EQ(names->getObject("planet", ZIO::Persistent::kIID, planet.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(planet.get())->value, 43u);
}

INSTANTIATE_TEST_SUITE_P(Databases, RestoreObject,
                         testing::Values(Case{"world.z2", false}, Case{"world.z2", true}, Case{"world.zml2", false},
                                         Case{"world.zml2", true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(std::string(info.param.file) == "world.z2" ? "File" : "XML") +
                                    (info.param.flushedBetween ? "Flushed" : "Unflushed");
                         });

} // namespace
} // namespace StoreTest
