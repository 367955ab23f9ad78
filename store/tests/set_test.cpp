// Sets: distinct elements in an AVL tree walked in order, the tree kept balanced
// through inserts and removals, stored nodes deleted with their elements, and a
// stored set written as its ordered elements and read back in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MemoryDatabase.h"
#include "SetImpl.h"
#include "StoreTestSupport.h"
#include "zio/StoredVersion.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Set.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace StoreTest {
namespace {

// The same id is spelled out in the XML of ReadsTheOlderFormThatStoresTheTree, so the two must
// change together.
constexpr ZUtils::UUID kValueOrderClass = ZUtils::UUID::literal("{5D0A1C10-7E2B-4C38-9F11-3A2B1C0D0E30}");

// Orders test nodes by their values; stored with the set that uses it.
class ValueOrder final : public ZUtils::ImplementAggregatable<ZStore::Comparison, ZIO::Persistent> {
public:
    explicit ValueOrder(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    // Both elements must be test nodes. The values are compared rather than subtracted, because an
    // unsigned difference such as 1 - 2 would wrap to a large number.
    int32_t compare(ZUtils::Unknown* a, ZUtils::Unknown* b) override
    {
        const uint32_t x = nodeOf(a)->value;
        const uint32_t y = nodeOf(b)->value;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kValueOrderClass, 1);
    }
    // There are no fields to code, so the codec is ignored and only the version described above is
    // accepted.
    ZUtils::Result persist(ZIO::Codec*, uint32_t version) override
    {
        return version == 1 ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

// Registration runs during static initialization. It lets the tests create the order by class id,
// and lets a database recreate it when reading a stored set.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ValueOrder>> sValueOrder(kValueOrderClass,
                                                                                           "StoreTest::ValueOrder",
                                                                                           "ValueOrder");

// The cast is unchecked, so the set passed in must be a SetImpl. It gives the tests access to the
// root node.
ZStore::SetImpl* implOf(ZStore::Set* set)
{
    return static_cast<ZStore::SetImpl*>(set);
}

// The height of the subtree, checking every balance and parent link on the way.
int heightChecked(ZStore::SetNode* node, ZStore::SetNode* parent)
{
    if (!node)
        return 0;
    // The caller passes the parent it came from, with null for the root, so a rotation that leaves
    // a stale parent link shows up here.
    EXPECT_EQ(node->parent, parent);
    const int left = heightChecked(node->left(), node);
    const int right = heightChecked(node->right(), node);
    // The stored balance is right height minus left height: a node whose only child is a right
    // leaf must hold 1. The heights are measured afresh, so a wrong stored balance cannot hide.
    EXPECT_EQ(node->balance, right - left);
    EXPECT_LE(std::abs(right - left), 1);
    return std::max(left, right) + 1;
}

// Returns the elements in iteration order as borrowed pointers. They stay valid only while the set
// or another owner holds the elements.
std::vector<ZUtils::Unknown*> walk(ZStore::Set* set)
{
    std::vector<ZUtils::Unknown*> all;
    ZUtils::Ptr<ZUtils::EnumUnknown> items;
    set->iterate(items.put());
    ZUtils::Unknown* item = nullptr;
    while (items->next(1, &item, nullptr) == ZUtils::kSuccess) {
        all.push_back(item);
        // Each element comes with a reference of its own, which is given back at once to avoid a
        // leak.
        item->release();
    }
    return all;
}

std::vector<uint32_t> valuesOf(ZStore::Set* set)
{
    std::vector<uint32_t> values;
    for (ZUtils::Unknown* item : walk(set))
        values.push_back(nodeOf(item)->value);
    return values;
}

// Makes a test node that belongs to no database, for sets that need elements but no stored ones.
ZUtils::Ptr<ZIO::Persistent> plainNode(uint32_t value)
{
    ZUtils::Ptr<ZIO::Persistent> node;
    EXPECT_EQ(node.create(kTestNodeClass), ZUtils::kSuccess);
    nodeOf(node.get())->value = value;
    return node;
}

TEST(SetTest, AddsOnceAndRotatesThreeAscendingAddressesAtTheRoot)
{
    std::vector<ZUtils::Ptr<ZIO::Persistent>> objects;
    for (uint32_t i = 0; i < 3; ++i)
        objects.push_back(plainNode(i));
    // A set without a comparison orders its elements by address, so the objects are sorted the
    // same way to make the expected positions known.
    std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.get() < b.get(); });

    ZStore::CSet set;
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->add(objects[0].get()));
    // The second add of the same object reports false and leaves the set as it was.
    EXPECT_FALSE(set->add(objects[0].get()));
    EXPECT_TRUE(set->add(objects[1].get()));
    // The third ascending element makes the root two levels heavier on the right. One left
    // rotation lifts the middle element to the root, with height 2 and all balances 0.
    EXPECT_TRUE(set->add(objects[2].get()));

    ZStore::SetNode* root = implOf(set.get())->root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->value.get(), static_cast<ZUtils::Unknown*>(objects[1].get()));
    EXPECT_EQ(heightChecked(root, nullptr), 2);
    EXPECT_EQ(root->balance, 0);
    EXPECT_EQ(root->left()->balance, 0);
    EXPECT_EQ(root->right()->balance, 0);

    ZUtils::Unknown* found = nullptr;
    EXPECT_TRUE(set->contains(objects[2].get(), &found));
    EXPECT_EQ(found, static_cast<ZUtils::Unknown*>(objects[2].get()));
    // A successful contains hands out a reference that the caller must release.
    found->release();
    auto stranger = plainNode(9);
    EXPECT_FALSE(set->contains(stranger.get(), &found));
    // A miss must set the output to null, as the variable still holds the pointer released above.
    EXPECT_EQ(found, nullptr);

    // Removing the root of three: the other two keep their order.
    EXPECT_TRUE(set->remove(objects[1].get()));
    // Removing the same element again finds nothing and reports false.
    EXPECT_FALSE(set->remove(objects[1].get()));
    EXPECT_EQ(walk(set.get()), (std::vector<ZUtils::Unknown*>{objects[0].get(), objects[2].get()}));
    heightChecked(implOf(set.get())->root(), nullptr);
}

TEST(SetTest, StaysBalancedAndOrderedThroughRandomInsertsAndRemovals)
{
    ZStore::CSet set;
    ZUtils::Ptr<ZStore::Comparison> order;
    ASSERT_EQ(order.create(kValueOrderClass), ZUtils::kSuccess);
    // The order is set while the set is empty, so every element is placed by value from the start.
    set->setComparison(order.get());
    std::vector<ZUtils::Ptr<ZIO::Persistent>> objects;
    for (uint32_t i = 0; i < 200; ++i)
        objects.push_back(plainNode(i));

    // The fixed seed gives the same steps on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // The standard set is the model: it tells what each add or remove must return and which values
    // must remain at the end.
    std::set<uint32_t> expected;
    // With 3000 steps over 200 values, each value is drawn about 15 times, so repeated adds and
    // removals of absent elements occur as well as the successful ones.
    for (int step = 0; step < 3000; ++step) {
        const uint32_t value = random() % objects.size();
        const bool present = expected.count(value) != 0;
        if (random() % 2) {
            EXPECT_EQ(set->add(objects[value].get()), !present);
            expected.insert(value);
        } else {
            EXPECT_EQ(set->remove(objects[value].get()), present);
            expected.erase(value);
        }
        // The whole tree is checked at every hundredth step only, from 0 to 2900, which is why
        // another check follows the loop.
        if (step % 100 == 0)
            heightChecked(implOf(set.get())->root(), nullptr);
    }
    heightChecked(implOf(set.get())->root(), nullptr);
    EXPECT_EQ(valuesOf(set.get()), std::vector<uint32_t>(expected.begin(), expected.end()));

    // After clear there must be no root left, not merely nothing to walk.
    set->clear();
    EXPECT_TRUE(walk(set.get()).empty());
    EXPECT_EQ(implOf(set.get())->root(), nullptr);
}

TEST(SetTest, IteratorNextSkipResetAndClone)
{
    ZStore::CSet set;
    ZUtils::Ptr<ZStore::Comparison> order;
    order.create(kValueOrderClass);
    set->setComparison(order.get());
    std::vector<ZUtils::Ptr<ZIO::Persistent>> objects;
    // The values are added out of order, so the iterator's 1, 2, 3 comes from the comparison and
    // not from the order of adding.
    for (uint32_t value : {3u, 1u, 2u}) {
        objects.push_back(plainNode(value));
        set->add(objects.back().get());
    }
    ZUtils::Ptr<ZUtils::EnumUnknown> items;
    set->iterate(items.put());
    ZUtils::Unknown* got[3] = {};
    EXPECT_EQ(items->next(2, got, nullptr), 1); // a count above 1 needs a fetched pointer
    // The refused call above must not have moved the iterator: this skip passes value 1, and the
    // next fetch starts at 2.
    EXPECT_EQ(items->skip(1), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::EnumUnknown> copy;
    ASSERT_EQ(items->clone(copy.put()), ZUtils::kSuccess);
    uint32_t fetched = 0;
    // Three are asked for and two remain, so the result is 1 although two elements were delivered.
    // The caller must go by the fetched count here, not by the result alone.
    EXPECT_EQ(items->next(3, got, &fetched), 1);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(nodeOf(got[0])->value, 2u);
    EXPECT_EQ(nodeOf(got[1])->value, 3u);
    // Elements from a partial fetch carry references too and have to be released.
    got[0]->release();
    got[1]->release();
    // At the end both next and skip report 1, even for a single element.
    EXPECT_EQ(items->next(1, got, nullptr), 1);
    EXPECT_EQ(items->skip(1), 1);

    ASSERT_EQ(copy->next(1, got, nullptr), ZUtils::kSuccess); // the clone is where the original was
    EXPECT_EQ(nodeOf(got[0])->value, 2u);
    got[0]->release();
    // Reset takes the clone to the first element of the set, not to the place where it was cloned.
    ASSERT_EQ(copy->reset(), ZUtils::kSuccess);
    ASSERT_EQ(copy->next(1, got, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(nodeOf(got[0])->value, 1u);
    got[0]->release();
}

TEST(SetTest, RefusesUnknownStoredVersionsBeforeCoding)
{
    ZStore::CSet set;
    // The codec is null, so the version must be checked before the codec is touched; otherwise
    // this call would crash instead of failing.
    EXPECT_EQ(implOf(set.get())->persist(nullptr, 3), ZUtils::kFailure);
    ZUtils::Ptr<ZIO::Persistent> node;
    ASSERT_EQ(node.create(ZStore::SetNode::kCLSID), ZUtils::kSuccess);
    for (uint32_t version : {0u, 2u})
        EXPECT_EQ(node->persist(nullptr, version), ZUtils::kFailure) << version;
}

uint32_t storedCount(ZStore::Database* database)
{
    // The flush comes first so that objects just created or deleted are reflected in the stored
    // ones counted below.
    database->flush();
    ZUtils::Ptr<ZStore::EnumOID> stored;
    EXPECT_EQ(database->enumStoredObjects(stored.put()), ZUtils::kSuccess);
    uint32_t count = 0;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (stored->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1)
        ++count;
    return count;
}

TEST(SetTest, StoredSetKeepsNodesInItsDatabaseAndDeletesThemOnRemoveAndClear)
{
    auto database = openMemoryDatabase();
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Set> set;
    // The set is created as a database object, which is what makes its tree nodes stored objects
    // as well.
    ASSERT_EQ(database->createObject(0, nullptr, ZStore::CSet::kCLSID, ZStore::Set::kIID, set.putVoid()),
              ZUtils::kSuccess);
    std::vector<ZUtils::Ptr<ZIO::Persistent>> objects;
    for (uint32_t i = 0; i < 5; ++i) {
        objects.push_back(plainNode(i));
        ASSERT_TRUE(set->add(objects.back().get()));
    }
    ZStore::SetNode* root = implOf(set.get())->root();
    // A node that yields a storable belongs to the database, unlike the nodes of a set outside
    // one.
    ASSERT_TRUE(storableOf(root));
    // The five elements are plain nodes outside the database, so they add nothing to the count.
    EXPECT_EQ(storedCount(database.get()), 6u); // the set and its five nodes

    EXPECT_TRUE(set->remove(objects[2].get()));
    // Removing one element deletes one tree node: the set and four nodes remain.
    EXPECT_EQ(storedCount(database.get()), 5u);
    set->clear();
    // Clear deletes the remaining four nodes and leaves only the set itself.
    EXPECT_EQ(storedCount(database.get()), 1u);
    EXPECT_TRUE(walk(set.get()).empty());
    EXPECT_TRUE(set->add(objects[2].get())); // still usable after clear
}

TEST(SetTest, StoredSetReadsBackItsElementsInOrder)
{
    TempFolder folder;
    const std::string uri = "file://" + folder.file("sets.zml2");
    const std::vector<uint32_t> values{40, 10, 30, 20, 50};
    // A fatal assertion inside the lambda leaves only the lambda, so the outer check is needed to
    // stop the test before it opens a database that was not fully written.
    ASSERT_NO_FATAL_FAILURE(writeDatabase(uri, [&](ZStore::Database* database) {
        ZUtils::Ptr<ZStore::Set> set;
        ASSERT_EQ(database->createObject(0, "set", ZStore::CSet::kCLSID, ZStore::Set::kIID, set.putVoid()),
                  ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Comparison> order;
        ASSERT_EQ(order.create(kValueOrderClass), ZUtils::kSuccess);
        // The comparison must be in place before the first add, as it decides where each element
        // goes.
        set->setComparison(order.get());
        for (uint32_t value : values) {
            ZUtils::Ptr<ZIO::Persistent> element;
            // These elements are created in the database, so they are stored objects of their own,
            // unlike the plain nodes of the previous test.
            ASSERT_EQ(database->createObject(0, nullptr, kTestNodeClass, ZIO::Persistent::kIID, element.putVoid()),
                      ZUtils::kSuccess);
            // The value is assigned before the add because the comparison reads it to find the
            // element's place.
            nodeOf(element.get())->value = value;
            ASSERT_TRUE(set->add(element.get()));
        }
        storableOf(set.get())->setModified(true);
    }));
    // A second database object opened on the same file makes the set come from what was written,
    // not from the objects used above.
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Set> set = storedNamed<ZStore::Set>(database.get(), "set");
    ASSERT_TRUE(set);
    EXPECT_EQ(valuesOf(set.get()), (std::vector<uint32_t>{10, 20, 30, 40, 50}));
    ZUtils::Ptr<ZStore::Comparison> order;
    set->getComparison(order.put());
    // The comparison has to come back with the set, or later adds would not follow the order of
    // the elements read.
    EXPECT_TRUE(order);
    heightChecked(implOf(set.get())->root(), nullptr);
}

// An unnamed entry of an XML database holding a version 1 object of the class, coded
// as `fields`.
std::string entryOf(uint32_t oid, const char* clsid, const char* className, const std::string& fields)
{
    // The stream id is one above the object id, so object 1 gets 2, while the header written in
    // the test has 1. The name has size 0, which is what leaves the entry unnamed.
    return "<entry><oid>" + std::to_string(oid) +
           "</oid><name><size_t name=\"size\">0</size_t></name>"
           "<object name=\"obj\" isRef=\"false\" streamId=\"" +
           std::to_string(oid + 1) + "\" clsid=\"" + clsid + "\" version=\"1\" className=\"" + className + "\">" +
           fields + "</object></entry>";
}

std::string testNodeEntry(uint32_t oid, uint32_t value)
{
    // Kind 0 stands for a null reference. Apart from its value, the test node is empty: every
    // reference is null and the plain id is 0.
    const std::string none = "<object-reference><uint8 name=\"kind\">0</uint8></object-reference>";
    const std::string noWeak = "<weak-reference><uint8 name=\"kind\">0</uint8></weak-reference>";
    return entryOf(oid, "5d0a1c10-7e2b-4c38-9f11-3a2b1c0d0e01", "StoreTest::TestNode",
                   "<uint32 name=\"value\">" + std::to_string(value) + "</uint32>" + none + none +
                       "<oid name=\"plain\">0</oid>" + noWeak + none + none + noWeak + none);
}

std::string reference(const char* name, uint32_t oid)
{
    // Id 0 gives a null reference, which has no id element, so the name is not used. Any other id
    // gives kind 2 followed by the id under that name.
    if (oid == 0)
        return "<object-reference><uint8 name=\"kind\">0</uint8></object-reference>";
    return std::string("<object-reference><uint8 name=\"kind\">2</uint8><oid name=\"") + name + "\">" +
           std::to_string(oid) + "</oid></object-reference>";
}

std::string setNodeEntry(uint32_t oid, int32_t balance, uint32_t value, uint32_t left, uint32_t right)
{
    // The value, left and right arguments are object ids, not the numbers being ordered. No parent
    // is written, so the links checked after loading have to be rebuilt by the reader.
    return entryOf(oid, "602ba673-b809-11d9-93f5-0003c923bd89", "ZStore::SetNode",
                   "<node><int32 name=\"balance\">" + std::to_string(balance) + "</int32>" + reference("value", value) +
                       reference("left", left) + reference("right", right) + "</node>");
}

// A set in the older stored form: its tree (root first) rather than its elements.
TEST(SetTest, ReadsTheOlderFormThatStoresTheTree)
{
    TempFolder folder;
    const std::string path = folder.file("old.zml2");
    {
        // The block closes the stream, so the file is complete before the database opens it.
        std::ofstream out(path, std::ios::binary);
        // The header must agree with the entries: eight objects follow with ids 1 to 8, so the
        // next id is 9. Object 1 is the reverse index, 2 the set, 3, 5 and 7 the elements, and 4,
        // 6 and 8 the tree nodes, with 4 at the top.
        out << "<?xml version=\"1.0\"?><database><object name=\"header\" isRef=\"false\" streamId=\"1\" "
               "clsid=\"045756eb-a2f3-498c-b5f0-d239eb46a6c7\" version=\"1\" className=\"ZStore::DatabaseHeader\">"
               "<uuid name=\"databaseId\">5d0a1c10-7e2b-4c38-9f11-3a2b1c0d0e31</uuid><lastSavedURI>"
               "<size_t name=\"size\">0</size_t></lastSavedURI><uint32 name=\"nextId\">9</uint32>"
               "<uint32 name=\"objectsWritten\">8</uint32><classRegistries><size_t name=\"size\">0</size_t>"
               "</classRegistries><dbrefs><size_t name=\"size\">0</size_t></dbrefs><xrefs>"
               "<size_t name=\"size\">0</size_t></xrefs></object><size_t name=\"numObjects\">8</size_t>"
            << entryOf(1, "82208e60-aa5a-11d8-8853-000a3a50670e", "ZStore::CReverseIndex", reference("", 0))
            << "<entry><oid>2</oid><name><size_t name=\"size\">3</size_t><string name=\"value\">set</string>"
               "</name><object name=\"obj\" isRef=\"false\" streamId=\"3\" "
               "clsid=\"600c16da-b897-11d9-93f5-0003c923bd89\" version=\"1\" className=\"ZStore::CSet\">"
            << reference("top", 4)
            << "<object-reference><uint8 name=\"kind\">1</uint8><object name=\"comparison\" isRef=\"false\" "
               "streamId=\"4\" clsid=\"5d0a1c10-7e2b-4c38-9f11-3a2b1c0d0e30\" version=\"1\" "
               "className=\"StoreTest::ValueOrder\"/></object-reference></object></entry>"
            << testNodeEntry(3, 10) << setNodeEntry(4, 0, 5, 6, 8) << testNodeEntry(5, 20)
            << setNodeEntry(6, 0, 3, 0, 0) << testNodeEntry(7, 30) << setNodeEntry(8, 0, 7, 0, 0) << "</database>";
    }
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Set> set = storedNamed<ZStore::Set>(database.get(), "set");
    ASSERT_TRUE(set);
    // In order the tree visits nodes 6, 4 and 8, which refer to elements 3, 5 and 7 with the
    // values 10, 20 and 30.
    EXPECT_EQ(valuesOf(set.get()), (std::vector<uint32_t>{10, 20, 30}));
    heightChecked(implOf(set.get())->root(), nullptr);
    // The tree read is a working tree.
    ZUtils::Unknown* first = walk(set.get()).front();
    // The first element, 10, sits in the left leaf. Removing it leaves 20 at the root with 30 on
    // its right, and needs the comparison read from the file to find it.
    EXPECT_TRUE(set->remove(first));
    EXPECT_EQ(valuesOf(set.get()), (std::vector<uint32_t>{20, 30}));
}

} // namespace
} // namespace StoreTest
