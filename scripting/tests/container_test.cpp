// What is where: arrays and multisets, then mappings: keys by hash and equality, colliding
// keys, string keys (one hash, texts held outside), then int keys and their walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RuntimeTestSupport.h"
#include "runtime/Containers.h"
#include "types/PrimitiveTypes.h"

using namespace RuntimeTest;
using ZScripting::Value;

namespace {

// Asks the object behind a value for the interface I. The data word is reinterpreted as an object
// pointer without a check of the value's type, so the value must have been initialised as a
// container first. The result is empty when the object does not offer I, which the callers test
// for.
template <class I>
ZUtils::Ptr<I> containerOf(Value* value)
{
    ZUtils::Ptr<I> container;
    container.query(reinterpret_cast<ZUtils::Unknown*>(value->getData()));
    return container;
}

// Hands each key and value of a mapping's walk to visit, in the walk's order.
template <class Mapping, class Visit>
void walkPairs(Mapping& mapping, Visit visit)
{
    ZUtils::Ptr<ZScripting::Iterator> it;
    mapping->iterator(it.put());
    // Key and value are taken into new pointers at every step and released after the visit. A
    // visitor that keeps a raw pointer relies on the mapping to hold that cell.
    for (; it->hasMore(); it->next()) {
        ZUtils::Ptr<Value> key;
        ZUtils::Ptr<Value> value;
        it->getKey(key.put());
        it->getValue(value.put());
        visit(key.get(), value.get());
    }
}

TEST(Containers, ArraysStoreCellsAndShareThemOnAssignment)
{
    auto a = ZScripting::newValue();
    // initAs answers 0 when it fails; the letter selects the container, 'a' for an array here.
    ASSERT_NE(Value::initAs(a.get(), 'a'), 0u);
    EXPECT_EQ(typeCharOf(a.get()), 'a');
    auto array = containerOf<ZScripting::Array>(a.get());
    ASSERT_TRUE(array);
    ZUtils::Ptr<Value> element;
    // append stores a null cell first and then hands it out. The element gets its value by writing
    // into that cell, so no second call is needed to put it into the array.
    ASSERT_EQ(array->append(element.put()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(element.get()), '0');
    element->setInt(4);
    ZUtils::Ptr<Value> first;
    ZUtils::Ptr<Value> again;
    array->get(0, first.put());
    array->get(0, again.put());
    EXPECT_EQ(first.get(), again.get()) << "the stored cell itself";
    EXPECT_EQ(first->toInt(), 4);
    ZUtils::Ptr<Value> beyond;
    // With one element, index 1 is the first invalid one. The call fails and leaves the pointer
    // empty.
    EXPECT_EQ(array->get(1, beyond.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(beyond);

    auto b = ZScripting::newValue();
    // Assigning an array shares the container and does not copy it, so the append through b below
    // makes the size seen through a 2.
    Value::assign(b.get(), a.get());
    ZUtils::Ptr<Value> viaB;
    containerOf<ZScripting::Array>(b.get())->append(viaB.put());
    EXPECT_EQ(array->size(), 2u) << "an element appended through b is seen through a";

    EXPECT_EQ(array->removeAt(0), ZUtils::kSuccess);
    EXPECT_EQ(array->size(), 1u);
    EXPECT_EQ(array->removeAt(5), ZUtils::kInvalidData);
}

// Nulls and ints stored without a cell: reads and writes of ints, the one stored cell made
// when first asked for (which later writes then change), elements of other types refused.
TEST(Containers, ElementsKeptWithoutCellsGiveOneStoredCellWhenAskedFor)
{
    auto a = ZScripting::newValue();
    Value::initAs(a.get(), 'a');
    // The int class is passed to the reads and writes below, which use it to tell int cells from
    // cells of other types.
    ZScripting::Class* ints = ZScripting::PrimitiveTypes::of('i');
    ASSERT_TRUE(ints);
    auto* array = ZScripting::ArrayImpl::of(a->getData());
    ASSERT_TRUE(array);
    // Makes the elements 0 to 2, all null and none with a cell yet.
    array->addNullElements(3);
    int32_t read = 0;
    EXPECT_FALSE(array->readInt(0, ints, read)) << "a null";
    EXPECT_TRUE(array->writeInt(0, ints, 5));
    EXPECT_TRUE(array->writeInt(1, ints, -7));
    EXPECT_FALSE(array->writeInt(3, ints, 1)) << "beyond the size";
    ASSERT_TRUE(array->readInt(1, ints, read));
    EXPECT_EQ(read, -7);
    ZUtils::Ptr<Value> first;
    ZUtils::Ptr<Value> again;
    array->get(0, first.put());
    array->get(0, again.put());
    ASSERT_EQ(first.get(), again.get());
    EXPECT_EQ(typeCharOf(first.get()), 'i');
    EXPECT_EQ(first->toInt(), 5);
    EXPECT_TRUE(array->writeInt(0, ints, 9));
    EXPECT_EQ(first->toInt(), 9) << "a write after the cell was given out changes that cell";
    // Changes the type of the stored cell from outside the array. From then on the int paths must
    // refuse this element, and the write of 1 must not replace the string.
    first->setString("x");
    EXPECT_FALSE(array->readInt(0, ints, read));
    EXPECT_FALSE(array->writeInt(0, ints, 1));
    EXPECT_STREQ(array->element(0)->toString(), "x");
    EXPECT_EQ(typeCharOf(array->element(2)), '0');
    EXPECT_TRUE(array->writeInt(2, ints, 4)) << "a null cell takes an int";
    EXPECT_EQ(array->element(2)->toInt(), 4);
    // The elements behind the removed one move down, so the -7 written at index 1 is now read at
    // index 0.
    EXPECT_EQ(array->removeAt(0), ZUtils::kSuccess);
    ASSERT_TRUE(array->readInt(0, ints, read));
    EXPECT_EQ(read, -7);

    auto m = ZScripting::newValue();
    Value::initAs(m.get(), 'm');
    auto* mapping = ZScripting::MappingImpl::of(m->getData());
    ASSERT_TRUE(mapping);
    // Both while the int index alone holds the pairs and once the pairs have buckets.
    for (const bool bucketed : {false, true}) {
        // A single string key ends the state in which the int index alone holds the pairs. The
        // second round therefore runs the same steps against buckets.
        if (bucketed) {
            ZUtils::Ptr<Value> text;
            mapping->lookupOrInsert(stringValue("text").get(), text.put());
            text->setString("t");
        }
        // Keeps the keys of the two rounds apart. The second round uses 100, 101, 98 and 100 + (1
        // << 20), while the values are still computed from the key without the base, so key 98
        // holds -20.
        const int32_t base = bucketed ? 100 : 0;
        for (int32_t key : {0, 1, -2, 1 << 20})
            EXPECT_TRUE(mapping->writeIntKey(key + base, ints, key * 10)) << key;
        EXPECT_FALSE(mapping->readIntKey(7 + base, ints, read)) << "a missing key";
        ASSERT_TRUE(mapping->readIntKey(-2 + base, ints, read));
        EXPECT_EQ(read, -20);
        ZUtils::Ptr<Value> cell;
        // The returned bool says that the mapping could answer by number; whether the key exists
        // is told by the cell. With false as second argument a missing key is not created.
        ASSERT_TRUE(mapping->intKeyCell(1 + base, false, cell.put()));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->toInt(), 10);
        EXPECT_TRUE(mapping->writeIntKey(1 + base, ints, 11));
        EXPECT_EQ(cell->toInt(), 11);
        ZUtils::Ptr<Value> found;
        ASSERT_EQ(mapping->find(intValue(1 + base).get(), found.put()), ZUtils::kSuccess);
        // The look-up by value and the look-up by number must give the same cell, or a write
        // through one would not be seen through the other.
        EXPECT_EQ(found.get(), cell.get());
        // As with the array, a cell that was handed out may turn into a string, after which the
        // int read and write have to refuse the key.
        cell->setString("one");
        EXPECT_FALSE(mapping->writeIntKey(1 + base, ints, 12));
        EXPECT_FALSE(mapping->readIntKey(1 + base, ints, read));
        EXPECT_EQ(mapping->remove(intValue(-2 + base).get()), ZUtils::kSuccess);
        EXPECT_FALSE(mapping->readIntKey(-2 + base, ints, read));
    }
    // Two rounds of four keys make eight. One was removed in each round, and the string key "text"
    // adds one: 8 - 2 + 1 = 7.
    EXPECT_EQ(mapping->size(), 7u);
    // The walk gives every pair, the ones stored without cells too.
    std::map<int32_t, int32_t> walked;
    walkPairs(mapping, [&](Value* key, Value* value) {
        // Skips the string key and the keys 1 and 101, whose values became strings, which leaves
        // four of the seven pairs.
        if (typeCharOf(key) == 'i' && typeCharOf(value) == 'i')
            walked[key->toInt()] = value->toInt();
    });
    EXPECT_EQ(walked, (std::map<int32_t, int32_t>{
                          {0, 0}, {1 << 20, (1 << 20) * 10}, {100, 0}, {100 + (1 << 20), (1 << 20) * 10}}));
}

TEST(Containers, IteratorsWalkAndStopAtTheEnd)
{
    auto a = ZScripting::newValue();
    Value::initAs(a.get(), 'a');
    auto array = containerOf<ZScripting::Array>(a.get());
    ZUtils::Ptr<ZScripting::Iterator> empty;
    ASSERT_EQ(array->iterator(empty.put()), ZUtils::kSuccess);
    EXPECT_FALSE(empty->hasMore());
    // Moving on at the end fails instead of wrapping round or running past it, and the value
    // cannot be read there either.
    EXPECT_EQ(empty->next(), ZUtils::kFailure);
    ZUtils::Ptr<Value> none;
    EXPECT_EQ(empty->getValue(none.put()), ZUtils::kFailure);
    for (int i = 0; i < 3; ++i) {
        ZUtils::Ptr<Value> element;
        array->append(element.put());
        element->setInt(10 * i);
    }
    ZUtils::Ptr<ZScripting::Iterator> it;
    array->iterator(it.put());
    std::vector<std::pair<int, int>> seen;
    for (; it->hasMore(); it->next()) {
        ZUtils::Ptr<Value> key;
        ZUtils::Ptr<Value> value;
        it->getKey(key.put());
        it->getValue(value.put());
        // For an array the key of a step is the index, so with values of 10 * i the pairs are (0,
        // 0), (1, 10) and (2, 20).
        seen.emplace_back(key->toInt(), value->toInt());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 10}, {2, 20}}));

    auto m = ZScripting::newValue();
    Value::initAs(m.get(), 'm');
    ZUtils::Ptr<ZScripting::Iterator> emptyMapping;
    containerOf<ZScripting::Mapping>(m.get())->iterator(emptyMapping.put());
    EXPECT_FALSE(emptyMapping->hasMore());
    EXPECT_EQ(emptyMapping->next(), ZUtils::kFailure);
}

// A walk hands out copies of the keys: writing into one leaves the mapping's key, which
// its bucket was chosen by, as it was.
TEST(Containers, AMappingWalkHandsOutCopiesOfItsKeys)
{
    auto m = ZScripting::newValue();
    Value::initAs(m.get(), 'm');
    auto mapping = containerOf<ZScripting::Mapping>(m.get());
    // One int and one string key, as the two kinds are stored in different ways.
    for (auto key : {intValue(7), stringValue("seven")}) {
        ZUtils::Ptr<Value> slot;
        ASSERT_EQ(mapping->lookupOrInsert(key.get(), slot.put()), ZUtils::kSuccess);
        slot->setInt(1);
    }
    // Overwrites every key that is handed out. If these were the stored keys, both would now read
    // 99 but still lie in the buckets of their old hashes, and the look-ups below would miss them.
    walkPairs(mapping, [](Value* key, Value*) { key->setInt(99); });
    for (auto key : {intValue(7), stringValue("seven")}) {
        ZUtils::Ptr<Value> found;
        EXPECT_EQ(mapping->find(key.get(), found.put()), ZUtils::kSuccess);
    }
    ZUtils::Ptr<Value> none;
    EXPECT_TRUE(ZUtils::failed(mapping->find(intValue(99).get(), none.put())));
    std::vector<std::string> keys;
    walkPairs(mapping, [&keys](Value* key, Value*) {
        // toString gives null for the int key, so its number is turned into text instead. The sort
        // makes the comparison independent of the walk's order.
        keys.push_back(key->toString() ? key->toString() : std::to_string(key->toInt()));
    });
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"7", "seven"}));
}

// A multiset offers the Array interface, but append and iterator are not implemented for it.
// Callers have to expect kNotImplemented even though the query succeeds.
TEST(Containers, MultisetsRefuseAppendingAndIterators)
{
    auto u = ZScripting::newValue();
    Value::initAs(u.get(), 'u');
    EXPECT_EQ(typeCharOf(u.get()), 'u');
    auto multiset = containerOf<ZScripting::Array>(u.get());
    ZUtils::Ptr<Value> element;
    EXPECT_EQ(multiset->append(element.put()), ZUtils::kNotImplemented);
    ZUtils::Ptr<ZScripting::Iterator> it;
    EXPECT_EQ(multiset->iterator(it.put()), ZUtils::kNotImplemented);
}

TEST(Containers, MappingsFindKeysByHashAndEquality)
{
    auto m = ZScripting::newValue();
    Value::initAs(m.get(), 'm');
    auto mapping = containerOf<ZScripting::Mapping>(m.get());
    ASSERT_TRUE(mapping);
    auto one = intValue(1);
    auto sameOne = intValue(1);
    ZUtils::Ptr<Value> slot;
    // For a new key lookupOrInsert stores the pair at once with a null value. The caller fills the
    // slot, and the pair exists even when it does not.
    ASSERT_EQ(mapping->lookupOrInsert(one.get(), slot.put()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(slot.get()), '0');
    slot->setString("first");
    ZUtils::Ptr<Value> found;
    ASSERT_EQ(mapping->find(sameOne.get(), found.put()), ZUtils::kSuccess) << "equal ints are one key";
    EXPECT_STREQ(found->toString(), "first");

    auto a = stringValue("a");
    auto b = stringValue("b");
    ZUtils::Ptr<Value> va;
    ZUtils::Ptr<Value> vb;
    // b goes in before a, so that the walk below cannot be in order just because the insertions
    // were.
    mapping->lookupOrInsert(b.get(), vb.put());
    mapping->lookupOrInsert(a.get(), va.put());
    EXPECT_EQ(mapping->size(), 3u);
    ZUtils::Ptr<Value> fromFind;
    ASSERT_EQ(mapping->find(stringValue("a").get(), fromFind.put()), ZUtils::kSuccess);
    // Two different string objects with the text "a" lead to one cell: keys are compared by
    // content and not by identity.
    EXPECT_EQ(fromFind.get(), va.get());

    // Iteration follows the hashes, not the insertion order.
    ZUtils::Ptr<ZScripting::Iterator> it;
    mapping->iterator(it.put());
    // The lowest int, so that the first hash passes the comparison whatever it is.
    int32_t previous = INT32_MIN;
    size_t count = 0;
    for (; it->hasMore(); it->next(), ++count) {
        ZUtils::Ptr<Value> key;
        it->getKey(key.put());
        auto hashed = ZScripting::newValue();
        // Asks the key itself for its hash through the member a mapping's keys are hashed with, so
        // the test does not repeat the hash computation.
        ZScripting::Value::invokeNoArguments(key.get(), "__hash", hashed.get());
        int32_t hash = hashed->toInt();
        // Equal neighbours are allowed, since different keys may have one hash.
        EXPECT_LE(previous, hash);
        previous = hash;
    }
    EXPECT_EQ(count, 3u);

    auto missing = intValue(99);
    // Removing a missing key must report it and leave the count alone. The next removal uses
    // sameOne, a different object than the one stored, and still finds the pair.
    EXPECT_EQ(mapping->remove(missing.get()), ZScripting::kNotFound);
    EXPECT_EQ(mapping->size(), 3u);
    EXPECT_EQ(mapping->remove(sameOne.get()), ZUtils::kSuccess);
    EXPECT_EQ(mapping->find(one.get(), found.put()), ZScripting::kNotFound);
    EXPECT_EQ(mapping->size(), 2u);
}

// Keys whose "__hash" always answers 7: they collide.
void collide(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    result->setInt(7);
}

TEST(Containers, CollidingKeysStayApartAndAreCounted)
{
    // The empty entry at the end closes the member list.
    const ZScripting::MemberDefinition members[] = {{"__hash", nullptr, "(:int)", collide}, {}};
    ZScripting::ClassDefinition definition;
    definition.name = "Colliding";
    // The data words of these keys are addresses of plain ints. The flag keeps the runtime from
    // counting references on them as if they were objects.
    definition.flags = ZScripting::kUncountedData;
    definition.members = members;
    auto colliding = ZScripting::createClass(definition);
    // Two variables give two distinct addresses, which makes the keys different although both hash
    // to 7. They are static so that the addresses remain valid for the whole run.
    static int first = 1, second = 2;
    auto k1 = ZScripting::newValue();
    auto k2 = ZScripting::newValue();
    k1->set(colliding.get(), reinterpret_cast<ZScripting::DataWord>(&first));
    k2->set(colliding.get(), reinterpret_cast<ZScripting::DataWord>(&second));
    auto m = ZScripting::newValue();
    Value::initAs(m.get(), 'm');
    auto mapping = containerOf<ZScripting::Mapping>(m.get());
    ZUtils::Ptr<Value> v1;
    ZUtils::Ptr<Value> v2;
    // The second insertion finds the bucket of 7 occupied by another key and has to add a pair to
    // it, not return the first one's cell.
    mapping->lookupOrInsert(k1.get(), v1.put());
    mapping->lookupOrInsert(k2.get(), v2.put());
    v1->setInt(1);
    v2->setInt(2);
    EXPECT_EQ(mapping->size(), 2u) << "every pair counts";
    ZUtils::Ptr<Value> found;
    ASSERT_EQ(mapping->find(k2.get(), found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found->toInt(), 2);
    ASSERT_EQ(mapping->remove(k1.get()), ZUtils::kSuccess);
    ASSERT_EQ(mapping->find(k2.get(), found.put()), ZUtils::kSuccess) << "the other key of the bucket stays";
    EXPECT_EQ(found->toInt(), 2);
    // After k1 left, its bucket still exists with k2 in it. Finding the bucket is not enough; the
    // key has to be compared as well.
    EXPECT_EQ(mapping->remove(k1.get()), ZScripting::kNotFound) << "a missing key of a one-pair bucket";
    EXPECT_EQ(mapping->size(), 1u);
}

// Texts with one code point sum share a bucket; every one stays its own key while the
// mapping holds only strings, after an int joins and after keys leave.
TEST(Containers, StringKeysOfOneHashStayApart)
{
    auto m = ZScripting::newValue();
    Value::initAs(m.get(), 'm');
    auto mapping = containerOf<ZScripting::Mapping>(m.get());
    // For example 97 + 100 for "ad" and 98 + 99 for "bc".
    const char* const texts[] = {"ad", "bc", "cb", "da"}; // all sum to 197
    for (int32_t i = 0; i < 4; ++i) {
        ZUtils::Ptr<Value> cell;
        ASSERT_EQ(mapping->lookupOrInsert(stringValue(texts[i]).get(), cell.put()), ZUtils::kSuccess);
        cell->setInt(i);
    }
    // Looks the text up through a newly made string value, so a match must come from the text and
    // not from the object that was stored. The stored number is the text's position in the table.
    auto expectFound = [&](const char* text, int32_t value) {
        ZUtils::Ptr<Value> found;
        ASSERT_EQ(mapping->find(stringValue(text).get(), found.put()), ZUtils::kSuccess) << text;
        EXPECT_EQ(found->toInt(), value) << text;
    };
    for (int32_t i = 0; i < 4; ++i)
        expectFound(texts[i], i);
    ZUtils::Ptr<Value> found;
    // This text sums to 194, so it misses by its hash already, unlike the removed "bc" below,
    // which misses in a bucket that still has pairs.
    EXPECT_EQ(mapping->find(stringValue("aa").get(), found.put()), ZScripting::kNotFound);
    ASSERT_EQ(mapping->remove(stringValue("bc").get()), ZUtils::kSuccess);
    EXPECT_EQ(mapping->find(stringValue("bc").get(), found.put()), ZScripting::kNotFound);
    expectFound("cb", 2);

    // An int key of the same hash joins: strings are still told apart from it.
    ZUtils::Ptr<Value> intCell;
    // The int 197 lands among the strings of that sum, and the mapping no longer holds only
    // strings. The look-ups before and after this line are repeated to cover both states.
    mapping->lookupOrInsert(intValue(197).get(), intCell.put());
    intCell->setInt(99);
    expectFound("da", 3);
    EXPECT_EQ(mapping->find(stringValue("bc").get(), found.put()), ZScripting::kNotFound);
    ASSERT_EQ(mapping->find(intValue(197).get(), found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found->toInt(), 99);
    ASSERT_EQ(mapping->remove(intValue(197).get()), ZUtils::kSuccess);
    ZUtils::Ptr<Value> again;
    mapping->lookupOrInsert(stringValue("ad").get(), again.put());
    EXPECT_EQ(again->toInt(), 0) << "an existing key gives its cell";
    // Four texts without "bc" leave three. The int has gone again, and looking up "ad" has added
    // no pair.
    EXPECT_EQ(mapping->size(), 3u);
    ASSERT_EQ(mapping->clear(), ZUtils::kSuccess);
    EXPECT_EQ(mapping->find(stringValue("ad").get(), found.put()), ZScripting::kNotFound);
    EXPECT_EQ(mapping->size(), 0u);
}

// A text that values outside the mappings hold finds in each mapping that stores it that
// mapping's own value cell: while look-ups alternate between them, and after its pair or
// another pair left one of them, it was stored anew or that mapping was emptied.
TEST(Containers, AStringKeyHeldElsewhereFindsEachMappingsOwnCell)
{
    // Both texts stay held by these pointers for the whole test, and the same value objects are
    // passed to each look-up. Whatever is remembered for a text must therefore not lead from one
    // mapping to the other's cell.
    auto key = stringValue("a key of two mappings");
    auto other = stringValue("another key");
    ZUtils::Ptr<ZScripting::Mapping> mappings[2];
    // The values that own the two containers; mappings holds the interfaces queried from them.
    ZUtils::Ptr<Value> holders[2];
    for (int32_t i = 0; i < 2; ++i) {
        holders[i] = ZScripting::newValue();
        Value::initAs(holders[i].get(), 'm');
        mappings[i] = containerOf<ZScripting::Mapping>(holders[i].get());
    }
    ZUtils::Ptr<ZScripting::Mapping>& first = mappings[0];
    ZUtils::Ptr<ZScripting::Mapping>& second = mappings[1];
    const auto store = [](ZScripting::Mapping* mapping, Value* text, int32_t value) {
        ZUtils::Ptr<Value> cell;
        ASSERT_EQ(mapping->lookupOrInsert(text, cell.put()), ZUtils::kSuccess);
        cell->setInt(value);
    };
    // The value under the key, -1 when it is missing.
    const auto read = [](ZScripting::Mapping* mapping, Value* text) {
        ZUtils::Ptr<Value> found;
        // -1 is distinct from the stored numbers 1 to 4, so a missing key cannot be taken for a
        // value.
        return mapping->find(text, found.put()) == ZUtils::kSuccess ? found->toInt() : -1;
    };
    store(first.get(), key.get(), 1);
    store(second.get(), key.get(), 2);
    store(first.get(), other.get(), 3);
    // In two rounds each mapping is asked again directly after the other one was, which a single
    // round would test in one direction only.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(read(first.get(), key.get()), 1);
        EXPECT_EQ(read(second.get(), key.get()), 2);
    }
    // Removing a different pair must leave the cell of key reachable, even if the storage of the
    // pairs was rearranged.
    ASSERT_EQ(first->remove(other.get()), ZUtils::kSuccess);
    EXPECT_EQ(read(first.get(), key.get()), 1) << "another pair left";
    EXPECT_EQ(read(first.get(), other.get()), -1);
    ASSERT_EQ(first->remove(key.get()), ZUtils::kSuccess);
    EXPECT_EQ(read(first.get(), key.get()), -1) << "the pair left";
    // The removal concerned the first mapping only, so the second one still answers 2 for the same
    // text.
    EXPECT_EQ(read(second.get(), key.get()), 2);
    store(first.get(), key.get(), 4);
    EXPECT_EQ(read(first.get(), key.get()), 4) << "stored anew";
    // Emptying drops the pair without naming the key, so a later look-up has to notice it by
    // itself. The earlier value 4 must not come back.
    ASSERT_EQ(first->clear(), ZUtils::kSuccess);
    EXPECT_EQ(read(first.get(), key.get()), -1) << "emptied";
    EXPECT_EQ(read(second.get(), key.get()), 2);
    ZUtils::Ptr<Value> inserted;
    ASSERT_EQ(first->lookupOrInsert(key.get(), inserted.put()), ZUtils::kSuccess);
    EXPECT_EQ(inserted->toInt(), 0) << "a key stored after the mapping was emptied gets a new cell";
}

// The interpreter's int-keyed reads and writes find their cells by number while every key
// is an int, and through the buckets once another key joins; removed keys are gone both ways.
TEST(Containers, IntKeysAreFoundByNumberAndThroughTheirBuckets)
{
    auto m = ZScripting::newValue();
    Value::initAs(m.get(), 'm');
    // The test needs intKeyCell, which is called on the implementation class, so the data word is
    // cast down to that class instead of queried for an interface.
    auto* mapping = dynamic_cast<ZScripting::MappingImpl*>(reinterpret_cast<ZUtils::Unknown*>(m->getData()));
    ASSERT_TRUE(mapping);
    for (int32_t key : {5, -3, 1000000, 0}) {
        ZUtils::Ptr<Value> cell;
        // With true the cell is made when the key is missing, so it must never be null here.
        ASSERT_TRUE(mapping->intKeyCell(key, true, cell.put()));
        ASSERT_TRUE(cell);
        cell->setInt(key * 2);
    }
    // Checks one key both ways, by number and by value. For a missing key both pointers must be
    // null, so the final comparison holds in either case. Present keys are expected to hold twice
    // their number.
    auto expectCell = [&](int32_t key, bool present) {
        ZUtils::Ptr<Value> cell;
        ASSERT_TRUE(mapping->intKeyCell(key, false, cell.put())) << key;
        ASSERT_EQ(cell.get() != nullptr, present) << key;
        if (present) {
            EXPECT_EQ(cell->toInt(), key * 2) << key;
        }
        ZUtils::Ptr<Value> found;
        EXPECT_EQ(mapping->find(intValue(key).get(), found.put()), present ? ZUtils::kSuccess : ZScripting::kNotFound)
            << key;
        EXPECT_EQ(found.get(), cell.get()) << "the index and the buckets hold the same cell";
    };
    expectCell(-3, true);
    expectCell(7, false);
    // Removed before any other kind of key joins. The same key is checked again after the string
    // key has been added, as a pair that was dropped must not reappear when the buckets are
    // filled.
    ASSERT_EQ(mapping->remove(intValue(5).get()), ZUtils::kSuccess);
    expectCell(5, false);
    expectCell(1000000, true);

    ZUtils::Ptr<Value> text;
    mapping->lookupOrInsert(stringValue("five").get(), text.put());
    expectCell(0, true);
    expectCell(5, false);
    ZUtils::Ptr<Value> again;
    ASSERT_TRUE(mapping->intKeyCell(5, true, again.put()));
    // Twice the key, to follow the rule that expectCell checks.
    again->setInt(10);
    expectCell(5, true);
    ASSERT_EQ(mapping->remove(stringValue("five").get()), ZUtils::kSuccess);
    expectCell(5, true);
    // -3, 1000000, 0 and the 5 that was added again; the string key has been removed.
    EXPECT_EQ(mapping->size(), 4u);
    mapping->clear();
    expectCell(0, false);
}

// Int keys stored, found and removed in every order find the cells a model of the pairs
// holds: keys counted up from 0 or down to it, negative and far keys, keys taken off the
// top and added again.
TEST(Containers, IntKeysInAnyOrderFindTheirCells)
{
    // Counting up, counting down, a start in the middle with a negative and a very far key, and an
    // order that repeats 3 and 2 and jumps to 100 before it returns to 4.
    const std::vector<std::vector<int32_t>> orders = {
        {0, 1, 2, 3, 4, 5},
        {5, 4, 3, 2, 1, 0},
        {2, 0, 1, 4, 3, -1, 1 << 30, 6},
        {0, 1, 2, 3, -3, 3, 2, 100, 4},
    };
    for (const auto& order : orders) {
        auto m = ZScripting::newValue();
        Value::initAs(m.get(), 'm');
        auto* mapping = dynamic_cast<ZScripting::MappingImpl*>(reinterpret_cast<ZUtils::Unknown*>(m->getData()));
        ASSERT_TRUE(mapping);
        // Holds the cell expected for each key. The pointers are raw because the mapping owns the
        // cells, and an entry is erased together with its pair.
        std::map<int32_t, Value*> model;
        auto expectModel = [&](const char* when) {
            EXPECT_EQ(mapping->size(), model.size()) << when;
            // Probes every number from -4 to 11, the missing ones included. The far keys 100 and 1
            // << 30 lie outside and take part only through the size.
            for (int32_t key = -4; key < 12; ++key) {
                ZUtils::Ptr<Value> cell;
                ASSERT_TRUE(mapping->intKeyCell(key, false, cell.put()));
                auto stored = model.find(key);
                // Compares the cells themselves and not their contents, which are never set in
                // this test.
                EXPECT_EQ(cell.get(), stored == model.end() ? nullptr : stored->second) << when << " key " << key;
            }
        };
        for (int32_t key : order) {
            ZUtils::Ptr<Value> cell;
            ASSERT_TRUE(mapping->intKeyCell(key, true, cell.put()));
            if (auto stored = model.find(key); stored != model.end()) {
                EXPECT_EQ(cell.get(), stored->second) << "an existing key gives its cell";
            }
            // emplace leaves an existing entry alone, so a repeated key keeps the cell from its
            // first insertion.
            model.emplace(key, cell.get());
        }
        expectModel("after adding");
        // The highest counted keys go, then come back as new cells.
        for (int32_t key : {3, 2}) {
            EXPECT_EQ(mapping->remove(intValue(key).get()),
                      model.count(key) ? ZUtils::kSuccess : ZScripting::kNotFound);
            model.erase(key);
        }
        EXPECT_EQ(mapping->remove(intValue(2).get()), ZScripting::kNotFound);
        expectModel("after removing");
        // 2 and 3 were erased from the model and get the addresses of their new cells. 7 occurs in
        // none of the orders, so it is a new key each time.
        for (int32_t key : {2, 3, 7}) {
            ZUtils::Ptr<Value> cell;
            ASSERT_TRUE(mapping->intKeyCell(key, true, cell.put()));
            model.emplace(key, cell.get());
        }
        expectModel("after adding again");
    }
}

TEST(Containers, IntKeysAreWalkedInTheirOrderOnceTheyHaveBuckets)
{
    auto m = ZScripting::newValue();
    Value::initAs(m.get(), 'm');
    auto* mapping = dynamic_cast<ZScripting::MappingImpl*>(reinterpret_cast<ZUtils::Unknown*>(m->getData()));
    ASSERT_TRUE(mapping);
    std::map<int32_t, Value*> cells;
    // 3 occurs twice, and the second look-up returns the existing cell. The six steps leave five
    // pairs, and four once 40 is removed.
    for (int32_t key : {40, -7, 3, 1 << 20, 0, 3}) {
        ZUtils::Ptr<Value> cell;
        ASSERT_EQ(mapping->lookupOrInsert(intValue(key).get(), cell.put()), ZUtils::kSuccess);
        // Each value is its key plus one, which lets the walk check that a key and a value belong
        // together.
        cell->setInt(key + 1);
        cells[key] = cell.get();
    }
    EXPECT_EQ(mapping->remove(intValue(40).get()), ZUtils::kSuccess);
    EXPECT_EQ(mapping->remove(intValue(40).get()), ZScripting::kNotFound);
    cells.erase(40);
    EXPECT_EQ(mapping->size(), cells.size());
    // The walk gives the stored value cells under key cells of their numbers, by key.
    using Walked = std::vector<std::pair<int32_t, Value*>>;
    // The std::map is sorted by key, so it gives the expected order of the walk directly: -7, 0,
    // 3, 1 << 20.
    auto stored = [&] { return Walked(cells.begin(), cells.end()); };
    auto walk = [&] {
        Walked seen;
        walkPairs(mapping, [&](Value* key, Value* value) {
            EXPECT_EQ(typeCharOf(key), 'i');
            EXPECT_EQ(value->toInt(), key->toInt() + 1);
            seen.emplace_back(key->toInt(), value);
        });
        return seen;
    };
    EXPECT_EQ(walk(), stored());
    // Pairs added and taken after the first walk are in the buckets as well.
    ZUtils::Ptr<Value> added;
    // Goes in by number after a walk has taken place, and as the lowest key it must come first in
    // the next one. With 3 removed, that walk gives -100, -7, 0, 1 << 20.
    ASSERT_TRUE(mapping->intKeyCell(-100, true, added.put()));
    added->setInt(-99);
    cells[-100] = added.get();
    EXPECT_EQ(mapping->remove(intValue(3).get()), ZUtils::kSuccess);
    cells.erase(3);
    EXPECT_EQ(walk(), stored());
    // Nothing from the earlier walks may survive the emptying: the last walk gives the single new
    // pair.
    mapping->clear();
    ZUtils::Ptr<Value> after;
    ASSERT_EQ(mapping->lookupOrInsert(intValue(5).get(), after.put()), ZUtils::kSuccess);
    after->setInt(6);
    EXPECT_EQ(walk(), (Walked{{5, after.get()}}));
}

} // namespace
