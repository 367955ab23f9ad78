// Stored object sets: members by key, the members' interface id, marks of the
// stored object, and the stored form of both versions through both codecs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreShellTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoreshell/ObjectSet.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace StoreShellTest {
namespace {

using ZShell::CObjectSet;
using ZShell::ObjectSet;
using ZUtils::Ptr;

// Differs from Unknown, which a new set reports, so a restored id can be told from the default.
const ZUtils::UUID kMemberInterface = ZShell::AttributeProvider::kIID;

// Gives the keys in the collector's own order, so comparing the vectors checks the order as well.
// The test for null is needed because a failed EXPECT does not end the function.
std::vector<uint32_t> keysOf(ObjectSet* set)
{
    Ptr<ZUtils::SymbolIDCollector> keys;
    EXPECT_EQ(set->getKeys(keys.put()), ZUtils::kSuccess);
    std::vector<uint32_t> all;
    uint32_t key = 0;
    while (keys && keys->next(1, &key, nullptr) == ZUtils::kSuccess)
        all.push_back(key);
    return all;
}

// Gives 0 for a missing key, a null member or an object that is not an Engine, so the labels under
// test are 1 and 2.
uint32_t labelAt(ObjectSet* set, uint32_t key)
{
    Ptr<ZShell::AttributeProvider> member;
    set->getObject(key, ZShell::AttributeProvider::kIID, member.putVoid());
    Engine* engine = engineOf(member.get());
    return engine ? engine->label : 0;
}

TEST(ObjectSet, FilesObjectsUnderNewKeysInAscendingOrder)
{
    CObjectSet set;
    ASSERT_TRUE(set);
    auto first = makeEngine(1);
    auto second = makeEngine(2);
    // The largest key goes in first, so the ascending order has to come from the set and not from
    // the order of adding.
    EXPECT_EQ(set->addObject(0xF0000000u, first.get()), ZUtils::kSuccess);
    EXPECT_EQ(set->addObject(5, second.get()), ZUtils::kSuccess);
    // A key in use is refused and its member stays, unlike AttributeBinding's bind, which replaces
    // the source.
    EXPECT_EQ(set->addObject(5, first.get()), ZShell::kObjectSetKeyExists);
    EXPECT_EQ(labelAt(set.get(), 5), 2u);
    // A null member is accepted, and its key is listed with the others.
    EXPECT_EQ(set->addObject(9, nullptr), ZUtils::kSuccess);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(keysOf(set.get()), (std::vector<uint32_t>{5, 9, 0xF0000000u}));

    // A marker that must not be dereferenced. Getting a null member succeeds without writing to
    // the pointer, so a caller has to set it to null beforehand to notice.
    void* untouched = reinterpret_cast<void*>(1);
    EXPECT_EQ(set->getObject(9, ZUtils::Unknown::kIID, &untouched), ZUtils::kSuccess);
    EXPECT_EQ(untouched, reinterpret_cast<void*>(1));
    EXPECT_EQ(set->getObject(6, ZUtils::Unknown::kIID, &untouched), ZShell::kObjectSetNoKey);
    Ptr<ObjectSet> notAMember;
    // Key 5 exists but its engine has no ObjectSet face, so the result is kNoInterface and not
    // kObjectSetNoKey.
    EXPECT_EQ(set->getObject(5, ObjectSet::kIID, notAMember.putVoid()), ZUtils::kNoInterface);

    EXPECT_EQ(set->removeObject(5), ZUtils::kSuccess);
    EXPECT_EQ(set->removeObject(5), ZShell::kObjectSetNoKey);
    // The one reference left is the test's own pointer, so the set has given back its hold.
    EXPECT_EQ(ZTest::refCount(second.get()), 1u);

    ZUtils::UUID iid{};
    ASSERT_EQ(set->getInterfaceId(&iid), ZUtils::kSuccess);
    EXPECT_EQ(iid, ZUtils::Unknown::kIID);
}

TEST(ObjectSet, MarksTheStoredObjectOnMembershipChangesOnly)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    Ptr<ObjectSet> set;
    ASSERT_EQ(database->createObject(0, nullptr, CObjectSet::kCLSID, ObjectSet::kIID, set.putVoid()), ZUtils::kSuccess);
    Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(set.get()), ZUtils::kSuccess);
    // Clears the mark left by the creation, so that the checks below see just the calls between
    // them.
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    // Changing the interface id alone leaves the object unmodified; adding or removing a member
    // marks it.
    set->setInterfaceId(kMemberInterface);
    EXPECT_FALSE(stored->isModified());
    set->addObject(1, nullptr);
    EXPECT_TRUE(stored->isModified());
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    set->removeObject(1);
    EXPECT_TRUE(stored->isModified());
}

TEST(ObjectSet, RoundTripsThroughBothCodecsWithItsInterfaceId)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        CObjectSet set;
        auto first = makeEngine(1);
        auto second = makeEngine(2);
        set->addObject(symbol("walk"), first.get());
        set->addObject(symbol("run"), second.get());
        set->addObject(symbol("idle"), nullptr);
        set->setInterfaceId(kMemberInterface);
        Ptr<ZIO::Persistent> persistent;
        persistent.query(set.get());
        auto read = roundTrip(persistent.get(), codec);
        ASSERT_TRUE(read);
        Ptr<ObjectSet> copy;
        ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
        // Comparing the key lists covers the null member "idle" too, which labelAt could not tell
        // from a missing key.
        EXPECT_EQ(keysOf(copy.get()), keysOf(set.get()));
        EXPECT_EQ(labelAt(copy.get(), symbol("walk")), 1u);
        EXPECT_EQ(labelAt(copy.get(), symbol("run")), 2u);
        ZUtils::UUID iid{};
        copy->getInterfaceId(&iid);
        EXPECT_EQ(iid, kMemberInterface);

        // A version 1 stream has no interface id: the default stays.
        CObjectSet older;
        Ptr<ZIO::Persistent> target;
        target.query(older.get());
        // Version 1 is used for both writing and reading, so the stream and its reader agree that
        // there is no id.
        ASSERT_EQ(persistInto(persistent.get(), target.get(), 1, codec), ZUtils::kSuccess);
        // iid still holds kMemberInterface from the check above, so the comparison passes only if
        // this call writes the default.
        older->getInterfaceId(&iid);
        EXPECT_EQ(iid, ZUtils::Unknown::kIID);
        EXPECT_EQ(keysOf(older.get()), keysOf(set.get()));
    }
}

TEST(ObjectSet, StoresAnEmptySetAsIidThenSizeZeroAndRefusesBadData)
{
    CObjectSet empty;
    Ptr<ZIO::Persistent> persistent;
    persistent.query(empty.get());
    std::string text;
    ASSERT_TRUE(roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &text));
    const size_t iid = text.find("name=\"iid\"");
    const size_t objects = text.find("<objects><size_t name=\"size\">0</size_t></objects>");
    ASSERT_NE(iid, std::string::npos) << text;
    ASSERT_NE(objects, std::string::npos) << text;
    // The order matters: the interface id is written ahead of the members.
    EXPECT_LT(iid, objects);
    EXPECT_EQ(persistent->persist(nullptr, 3), ZUtils::kFailure);

    // A stored key that cannot be read fails the read and leaves the members.
    CObjectSet filled;
    filled->addObject(3, nullptr);
    CObjectSet other;
    // Key 8 in the target against key 3 in the source shows whose members are left after the
    // failed read.
    other->addObject(8, nullptr);
    Ptr<ZIO::Persistent> source, target;
    source.query(filled.get());
    target.query(other.get());
    ZTest::LogRecorder quiet;
    const ZUtils::Result result =
        persistInto(source.get(), target.get(), 2, ZIO::CXMLCodec::kCLSID, nullptr, [](std::string& xml) {
            const std::string size = "name=\"size\">1<";
            // The size now promises two entries while one is stored, so the read gets key 3 and
            // then fails on the second. Key 3 must not have reached the set by then.
            xml.replace(xml.find(size), size.size(), "name=\"size\">2<");
        });
    EXPECT_TRUE(ZUtils::failed(result));
    // The braces make a vector with the single key 8; parentheses would make eight zeros.
    EXPECT_EQ(keysOf(other.get()), std::vector<uint32_t>{8});
}

} // namespace
} // namespace StoreShellTest
