// A deleted object that its caller kept is put back by restoreObject (an editor's undo
// of a deletion): the same object under its id and name, written by the next flush
// and read back after reopening, on the file and the XML databases, whether the
// deletion was flushed in between or not; an id taken meanwhile or an object that was
// not deleted is refused. A deleted object that its caller no longer holds is put back
// from its encoded form (encodeObject, restoreEncodedObject) after reopening: its
// fields, its references, its name and its class entry; the form of an object that
// refers to a deleted one is refused (the reference would be lost).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "zio/BinaryFormat.h"
#include "zio/MemoryStream.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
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

TEST_P(RestoreObject, PutsAnEncodedObjectBackAfterReopening)
{
    uint32_t oid = 0;
    uint32_t moonOid = 0;
    std::vector<uint8_t> bytes;
    {
        ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZIO::Persistent> planet = createNode(database.get(), 42, "planet");
        ZUtils::Ptr<ZIO::Persistent> moon = createNode(database.get(), 7, "moon");
        ASSERT_TRUE(planet && moon);
        nodeOf(planet.get())->next.reset(moon.get());
        oid = storableOf(planet.get())->getOid();
        moonOid = storableOf(moon.get())->getOid();
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        ZIO::CDataStream encoded;
        ASSERT_TRUE(encoded);
        ASSERT_EQ(database->encodeObject(oid, encoded.get()), ZUtils::kSuccess);
        const auto* data = static_cast<const uint8_t*>(encoded->data());
        bytes.assign(data, data + encoded->available());
        ASSERT_FALSE(bytes.empty());
        nodeOf(planet.get())->next.reset();
        ASSERT_EQ(database->deleteObject(oid, 0), ZUtils::kSuccess);
        // The moon refers to the deleted planet now: its form would lose the reference.
        nodeOf(moon.get())->next.reset(planet.get());
        ZIO::CDataStream losing;
        ASSERT_TRUE(losing);
        EXPECT_EQ(database->encodeObject(moonOid, losing.get()), ZUtils::kInvalidData);
        nodeOf(moon.get())->next.reset();
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    {
        ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        ASSERT_EQ(names->lookup("planet"), 0u);
        // Bytes that are not an object, and an id in use, are refused.
        const uint8_t damaged[] = {1, 2, 3};
        {
            ZUtils::ErrorSuppression quiet(ZIO::BinaryFormat::kFormatError);
            EXPECT_EQ(database->restoreEncodedObject(oid, "planet", damaged, sizeof damaged), ZUtils::kInvalidData);
        }
        {
            ZUtils::ErrorSuppression quiet(ZStore::kObjectIdInUse);
            EXPECT_EQ(
                database->restoreEncodedObject(moonOid, "planet", bytes.data(), static_cast<uint32_t>(bytes.size())),
                ZStore::kObjectIdInUse);
        }
        EXPECT_FALSE(database->isLoaded(oid));
        ASSERT_EQ(database->restoreEncodedObject(oid, "planet", bytes.data(), static_cast<uint32_t>(bytes.size())),
                  ZUtils::kSuccess);
        EXPECT_EQ(names->lookup("planet"), oid);
        ZUtils::Ptr<ZStore::EnumOID> nodes;
        ASSERT_EQ(database->enumObjectsOfClass(kTestNodeClass, nodes.put()), ZUtils::kSuccess);
        const std::vector<uint32_t> listed = idsOf(nodes.get());
        EXPECT_NE(std::find(listed.begin(), listed.end(), oid), listed.end());
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase database(uri().c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> planet;
    ASSERT_EQ(names->getObject("planet", ZIO::Persistent::kIID, planet.putVoid()), ZUtils::kSuccess);
    ASSERT_EQ(storableOf(planet.get())->getOid(), oid);
    EXPECT_EQ(nodeOf(planet.get())->value, 42u);
    ASSERT_TRUE(nodeOf(planet.get())->next.get());
    EXPECT_EQ(storableOf(nodeOf(planet.get())->next.get())->getOid(), moonOid);
    EXPECT_EQ(nodeOf(nodeOf(planet.get())->next.get())->value, 7u);
    nodeOf(planet.get())->next.reset();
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
