// What is where: the key helpers (stock key types, hashes), the array and mapping
// iterators, the array, then the mapping: its indexes, buckets, look-ups and removal.
#include "Containers.h"

#include <algorithm>
#include <atomic>

#include "ValueImpl.h"
#include "builtins/StringMembers.h"
#include "class/ClassImpl.h"
#include "types/PrimitiveTypes.h"
#include "types/SharedStrings.h"

namespace ZScripting {

namespace {

ZUtils::Result giveValue(Value* value, Value** out)
{
    *out = value;
    value->addRef();
    return ZUtils::kSuccess;
}

// The type character of a key of the stock int or string type, whose hash and equality
// are known without calling their members; else 0.
int32_t stockKeyType(Value* key)
{
    ValueImpl* cell = ValueImpl::of(key);
    if (!cell)
        return 0;
    for (int32_t typeChar : {'i', 's'})
        if (ClassImpl* type = PrimitiveTypes::of(typeChar);
            cell->type() == static_cast<Class*>(type) && PrimitiveTypes::isStock(type))
            return typeChar;
    return 0;
}

// The key's member "__hash", or its data word when it has none.
int32_t hashOf(Value* key)
{
    switch (stockKeyType(key)) {
    case 'i':
        return *reinterpret_cast<const int32_t*>(key->getData());
    case 's':
        return codePointSum(reinterpret_cast<const char*>(key->getData()));
    default:
        break;
    }
    ZUtils::Ptr<Value> hash = ZUtils::make<ValueImpl>();
    if (ValueImpl::heldTypeOf(key)->invoke(key, "__hash", 0, 0, nullptr, hash.get()) == kNotFound)
        return static_cast<int32_t>(key->getData());
    return hash->toInt();
}

class ArrayIterator final : public ZUtils::Implement<Iterator> {
public:
    explicit ArrayIterator(Array* array) : mArray(array) {}
    bool hasMore() override { return mIndex < mArray->size(); }
    ZUtils::Result next() override
    {
        if (!hasMore())
            return ZUtils::kFailure;
        ++mIndex;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getKey(Value** out) override
    {
        *out = nullptr;
        if (!hasMore())
            return ZUtils::kFailure;
        ZUtils::Ptr<Value> key = ZUtils::make<ValueImpl>();
        key->setInt(static_cast<int32_t>(mIndex));
        *out = key.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getValue(Value** out) override
    {
        *out = nullptr;
        return hasMore() ? mArray->get(mIndex, out) : ZUtils::kFailure;
    }

private:
    ZUtils::Ptr<Array> mArray;
    uint32_t mIndex = 0;
};

// Walks a mapping in the order of its hashes and, within a bucket, of insertion. The
// position is the current pair's hash and key cell, found again at every step, so the
// mapping may change under the iterator: when the current pair is removed there is no
// current item until next() moves on to the pair that followed it.
class MappingIterator final : public ZUtils::Implement<Iterator> {
public:
    explicit MappingIterator(MappingImpl* mapping) : mMapping(mapping)
    {
        if (!mapping->buckets().empty())
            moveTo(mapping->buckets().begin(), 0);
    }
    bool hasMore() override { return current() || successor() != mMapping->buckets().end(); }
    ZUtils::Result next() override
    {
        if (!current()) {
            // The current pair left the mapping: what followed it becomes current.
            Entry entry = successor();
            if (entry == mMapping->buckets().end())
                return ZUtils::kFailure;
            moveTo(entry, entry->first == mHash ? mIndex : 0);
            return ZUtils::kSuccess;
        }
        Entry entry = mMapping->buckets().find(mHash);
        if (mIndex + 1 < entry->second.size())
            moveTo(entry, mIndex + 1);
        else
            moveTo(std::next(entry), 0);
        return ZUtils::kSuccess;
    }
    // A new cell holding the key: the stored key cell is the mapping's own (its hash
    // places the pair), so a script writing into the key it was given changes nothing.
    ZUtils::Result getKey(Value** out) override
    {
        *out = nullptr;
        const MappingImpl::Pair* pair = current();
        if (!pair)
            return ZUtils::kFailure;
        ZUtils::Ptr<Value> key = ZUtils::make<ValueImpl>();
        const ZUtils::Result result = Value::assign(key.get(), pair->first.get());
        if (ZUtils::failed(result))
            return result;
        *out = key.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getValue(Value** out) override
    {
        *out = nullptr;
        const MappingImpl::Pair* pair = current();
        return pair ? giveValue(pair->second.get(), out) : ZUtils::kFailure;
    }

private:
    using Entry = MappingImpl::Buckets::const_iterator;

    void moveTo(Entry entry, size_t index)
    {
        if (entry == mMapping->buckets().end()) {
            mKey = nullptr;
            return;
        }
        mHash = entry->first;
        mIndex = index;
        mKey = entry->second[index].first;
    }

    // The pair at the position, found by its key cell (earlier pairs of the bucket may
    // have gone); null when it left the mapping or the walk has ended.
    const MappingImpl::Pair* current()
    {
        if (!mKey)
            return nullptr;
        auto entry = mMapping->buckets().find(mHash);
        if (entry == mMapping->buckets().end())
            return nullptr;
        const std::vector<MappingImpl::Pair>& bucket = entry->second;
        if (mIndex < bucket.size() && bucket[mIndex].first.get() == mKey.get())
            return &bucket[mIndex];
        for (size_t i = 0; i < bucket.size(); ++i)
            if (bucket[i].first.get() == mKey.get()) {
                mIndex = i;
                return &bucket[i];
            }
        return nullptr;
    }

    // After the current pair left the mapping: the entry of the pair that followed it,
    // which took its place in the bucket (same hash, same index) or is the first of the
    // next hash; the end when there is none or the walk has ended.
    Entry successor()
    {
        const MappingImpl::Buckets& buckets = mMapping->buckets();
        if (!mKey)
            return buckets.end();
        Entry entry = buckets.find(mHash);
        if (entry != buckets.end() && mIndex < entry->second.size())
            return entry;
        return buckets.upper_bound(mHash);
    }

    ZUtils::Ptr<MappingImpl> mMapping;
    int32_t mHash = 0;
    size_t mIndex = 0;
    ZUtils::Ptr<Value> mKey; // the current pair's key cell; null at the end
};

} // namespace

ZUtils::Result ArrayImpl::clear()
{
    mElements.clear();
    return ZUtils::kSuccess;
}

ZUtils::Result ArrayImpl::get(uint32_t index, Value** out)
{
    *out = nullptr;
    if (index >= mElements.size())
        return ZUtils::kInvalidData;
    return giveValue(mElements[index].cell(), out);
}

ZUtils::Result ArrayImpl::append(Value** out)
{
    *out = nullptr;
    if (mMultiset)
        return ZUtils::kNotImplemented;
    return giveValue(addElement().get(), out);
}

ZUtils::Ptr<Value> ArrayImpl::addElement()
{
    ZUtils::Ptr<Value> cell = ZUtils::make<ValueImpl>();
    mElements.emplace_back(cell);
    return cell;
}

void ArrayImpl::addNullElements(uint32_t count)
{
    mElements.reserve(mElements.size() + count);
    for (uint32_t i = 0; i < count; ++i)
        mElements.push_back(ElementSlot::null());
}

ZUtils::Result ArrayImpl::removeAt(uint32_t index)
{
    if (index >= mElements.size())
        return ZUtils::kInvalidData;
    mElements.erase(mElements.begin() + index);
    return ZUtils::kSuccess;
}

ZUtils::Result ArrayImpl::iterator(Iterator** out)
{
    *out = nullptr;
    if (mMultiset)
        return ZUtils::kNotImplemented;
    *out = ZUtils::make<ArrayIterator>(this).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MappingImpl::clear()
{
    // A mapping once bucketed stays so: an iterator may walk its buckets still.
    mBuckets.clear();
    mTextIndex.clear();
    mNoteOwner = newNoteOwner();
    mIntIndex.clear();
    mPairs = 0;
    mTextKeys = 0;
    return ZUtils::kSuccess;
}

namespace {

// Stock ints are equal by value and stock strings by their shared text, as their
// equality members answer; other keys ask the stored key's type.
bool keysEqual(Value* stored, Value* key)
{
    const int32_t storedType = stockKeyType(stored);
    if (storedType && storedType == stockKeyType(key)) {
        if (storedType == 'i')
            return *reinterpret_cast<const int32_t*>(stored->getData()) ==
                   *reinterpret_cast<const int32_t*>(key->getData());
        return stored->getData() == key->getData();
    }
    return ValueImpl::heldTypeOf(stored)->equals(stored, key);
}

} // namespace

size_t MappingImpl::hashText(uintptr_t text)
{
    // The finaliser of splitmix64: every bit of the word reaches every bit of the hash.
    uint64_t word = static_cast<uint64_t>(text) + 0x9e3779b97f4a7c15ull;
    word = (word ^ (word >> 30)) * 0xbf58476d1ce4e5b9ull;
    word = (word ^ (word >> 27)) * 0x94d049bb133111ebull;
    return static_cast<size_t>(word ^ (word >> 31));
}

bool MappingImpl::textIndexAnswers(Value* key) const
{
    return mTextKeys == mPairs && stockKeyType(key) == 's';
}

uint64_t MappingImpl::newNoteOwner()
{
    static std::atomic<uint64_t> owners{0};
    return owners.fetch_add(1, std::memory_order_relaxed) + 1;
}

Value* MappingImpl::textValue(Value* key) const
{
    const uintptr_t text = key->getData();
    const char* shared = reinterpret_cast<const char*>(text);
    if (Value* noted = SharedStrings::notedCell(shared, mNoteOwner))
        return noted;
    // A text every mapping files with a note: one never noted is the key of none.
    if (!SharedStrings::everNoted(shared))
        return nullptr;
    const TextKey* entry =
        mTextIndex.find(hashText(text), [text](const TextKey& stored) { return stored.text == text; });
    if (!entry)
        return nullptr;
    // The next look-up of the text finds the note, until another mapping notes its own.
    SharedStrings::note(shared, mNoteOwner, entry->cell);
    return entry->cell;
}

Value* MappingImpl::addPair(int32_t hash, ZUtils::Ptr<Value> keyCell, int32_t keyType)
{
    Value* key = keyCell.get();
    ZUtils::Ptr<Value> value = ZUtils::make<ValueImpl>();
    Value* valueCell = value.get();
    // Keys often come in the order of their hashes (counted int keys): a bucket after the
    // last one goes in at the end, without a search down the tree.
    auto bucket = !mBuckets.empty() && std::prev(mBuckets.end())->first < hash
                      ? mBuckets.emplace_hint(mBuckets.end(), hash, std::vector<Pair>())
                      : mBuckets.try_emplace(hash).first;
    bucket->second.emplace_back(std::move(keyCell), std::move(value));
    ++mPairs;
    if (keyType == 's') {
        ++mTextKeys;
        mTextIndex.insert(hashText(key->getData()), {key->getData(), valueCell});
        SharedStrings::note(reinterpret_cast<const char*>(key->getData()), mNoteOwner, valueCell);
    } else if (keyType == 'i') {
        mIntIndex.add(*reinterpret_cast<const int32_t*>(key->getData()), ElementSlot(ZUtils::Ptr<Value>(valueCell)));
    }
    return valueCell;
}

void MappingImpl::unindexText(Value* key, Value* valueCell)
{
    // The text index holds the pair when it was stored as a stock string, whatever the
    // string type is now.
    const uintptr_t text = key->getData();
    TextKey* indexed = mTextIndex.find(
        hashText(text), [&](const TextKey& stored) { return stored.text == text && stored.cell == valueCell; });
    if (!indexed)
        return;
    mTextIndex.erase(indexed);
    --mTextKeys;
    // The pair's note, wherever it is, goes out of date with every other one.
    mNoteOwner = newNoteOwner();
}

void MappingImpl::unindexInt(Value* key, Value* valueCell)
{
    if (stockKeyType(key) != 'i')
        return;
    mIntIndex.remove(*reinterpret_cast<const int32_t*>(key->getData()), valueCell);
}

void MappingImpl::makeBuckets()
{
    if (mBucketed)
        return;
    mBucketed = true;
    std::vector<std::pair<int32_t, Value*>> pairs;
    pairs.reserve(mIntIndex.size());
    mIntIndex.forEach([&](int32_t key, Value* value) { pairs.emplace_back(key, value); });
    std::sort(pairs.begin(), pairs.end());
    // A stock int key's hash is its number: in the order of the keys, each bucket goes at the end.
    for (const auto& [key, value] : pairs) {
        ZUtils::Ptr<Value> keyCell = ZUtils::make<ValueImpl>();
        keyCell->setInt(key);
        mBuckets.emplace_hint(mBuckets.end(), key, std::vector<Pair>())
            ->second.emplace_back(std::move(keyCell), ZUtils::Ptr<Value>(value));
    }
}

std::vector<MappingImpl::Pair>* MappingImpl::bucketOf(Value* key, size_t* match)
{
    auto entry = mBuckets.find(hashOf(key));
    if (entry == mBuckets.end())
        return nullptr;
    std::vector<Pair>& bucket = entry->second;
    *match = bucket.size();
    for (size_t i = 0; i < bucket.size(); ++i) {
        Value* stored = bucket[i].first.get();
        if (keysEqual(stored, key)) {
            *match = i;
            break;
        }
    }
    return &bucket;
}

ZUtils::Result MappingImpl::lookupOrInsert(Value* key, Value** out)
{
    if (!mBucketed) {
        if (stockKeyType(key) == 'i') {
            intKeyCell(*reinterpret_cast<const int32_t*>(key->getData()), true, out);
            return ZUtils::kSuccess;
        }
        makeBuckets();
    }
    if (textIndexAnswers(key)) {
        if (Value* value = textValue(key))
            return giveValue(value, out);
        // The new key's slot of the text index is fetched while its cells are made.
        mTextIndex.prefetch(hashText(key->getData()));
        // The key is a stock string: so is its copy, and its hash is its code point sum.
        ZUtils::Ptr<Value> stored = ZUtils::make<ValueImpl>();
        Value::assign(stored.get(), key);
        const int32_t hash = codePointSum(reinterpret_cast<const char*>(key->getData()));
        return giveValue(addPair(hash, std::move(stored), 's'), out);
    }
    size_t match = 0;
    std::vector<Pair>* bucket = bucketOf(key, &match);
    if (bucket && match < bucket->size()) {
        // An equal key of another type takes the stored key's place (and its index entry).
        // The text index lets go of a text the stored key held before the key cell does.
        Value* stored = (*bucket)[match].first.get();
        Value* value = (*bucket)[match].second.get();
        const bool indexedInt = stockKeyType(stored) == 'i';
        if (indexedInt && stockKeyType(key) != 'i')
            unindexInt(stored, value);
        if (stored->getData() != key->getData())
            unindexText(stored, value);
        Value::assign(stored, key);
        if (!indexedInt && stockKeyType(stored) == 'i')
            mIntIndex.add(*reinterpret_cast<const int32_t*>(stored->getData()), ElementSlot(ZUtils::Ptr<Value>(value)));
        return giveValue(value, out);
    }
    ZUtils::Ptr<Value> stored = ZUtils::make<ValueImpl>();
    Value::assign(stored.get(), key);
    const int32_t keyType = stockKeyType(stored.get());
    return giveValue(addPair(hashOf(key), std::move(stored), keyType), out);
}

bool MappingImpl::intKeyCell(int32_t key, bool insert, Value** out)
{
    Value* cell = nullptr;
    *out = nullptr;
    if (!intKeyValue(key, insert, cell))
        return false;
    if (cell)
        giveValue(cell, out);
    return true;
}

bool MappingImpl::intKeyValue(int32_t key, bool insert, Value*& cell)
{
    cell = nullptr;
    if (!mBucketed) {
        // The int index holds every pair.
        cell = mIntIndex.find(key);
        if (!cell && insert) {
            cell = mIntIndex.add(key, ElementSlot::null())->cell();
            ++mPairs;
        }
        return true;
    }
    // While every key is a stock int, the int index alone answers.
    if (mIntIndex.size() == mPairs) {
        if ((cell = mIntIndex.find(key)))
            return true;
    } else if (auto entry = mBuckets.find(key); entry != mBuckets.end()) {
        for (const Pair& pair : entry->second) {
            if (stockKeyType(pair.first.get()) != 'i')
                return false;
            if (*reinterpret_cast<const int32_t*>(pair.first->getData()) == key) {
                cell = pair.second.get();
                return true;
            }
        }
    }
    if (!insert)
        return true;
    ZUtils::Ptr<Value> stored = ZUtils::make<ValueImpl>();
    stored->setInt(key);
    const int32_t keyType = stockKeyType(stored.get());
    cell = addPair(key, std::move(stored), keyType);
    return true;
}

bool MappingImpl::readIntKey(int32_t key, Class* ints, int32_t& value)
{
    if (!mBucketed) {
        const ElementSlot* slot = mIntIndex.slot(key);
        return slot && slot->readInt(ints, value);
    }
    Value* cell = nullptr;
    return intKeyValue(key, false, cell) && cell && ElementSlot::readCellInt(cell, ints, value);
}

bool MappingImpl::writeIntKey(int32_t key, Class* ints, int32_t value)
{
    if (!mBucketed) {
        if (ElementSlot* slot = mIntIndex.slot(key))
            return slot->writeInt(ints, value);
        mIntIndex.add(key, ElementSlot::ofInt(value));
        ++mPairs;
        return true;
    }
    Value* cell = nullptr;
    return intKeyValue(key, true, cell) && cell && ElementSlot::writeCellInt(cell, ints, value);
}

ZUtils::Result MappingImpl::find(Value* key, Value** out)
{
    *out = nullptr;
    if (!mBucketed) {
        if (stockKeyType(key) == 'i') {
            intKeyCell(*reinterpret_cast<const int32_t*>(key->getData()), false, out);
            return *out ? ZUtils::kSuccess : kNotFound;
        }
        makeBuckets();
    }
    if (textIndexAnswers(key)) {
        Value* value = textValue(key);
        return value ? giveValue(value, out) : kNotFound;
    }
    size_t match = 0;
    std::vector<Pair>* bucket = bucketOf(key, &match);
    if (!bucket || match >= bucket->size())
        return kNotFound;
    return giveValue((*bucket)[match].second.get(), out);
}

ZUtils::Result MappingImpl::remove(Value* key)
{
    if (!mBucketed) {
        if (stockKeyType(key) == 'i') {
            if (!mIntIndex.remove(*reinterpret_cast<const int32_t*>(key->getData())))
                return kNotFound;
            --mPairs;
            return ZUtils::kSuccess;
        }
        makeBuckets();
    }
    size_t match = 0;
    std::vector<Pair>* bucket = bucketOf(key, &match);
    if (!bucket || match >= bucket->size())
        return kNotFound;
    const Pair& pair = (*bucket)[match];
    unindexText(pair.first.get(), pair.second.get());
    unindexInt(pair.first.get(), pair.second.get());
    --mPairs;
    if (bucket->size() < 2)
        mBuckets.erase(hashOf(key));
    else
        bucket->erase(bucket->begin() + static_cast<std::ptrdiff_t>(match));
    return ZUtils::kSuccess;
}

ZUtils::Result MappingImpl::iterator(Iterator** out)
{
    makeBuckets();
    *out = ZUtils::make<MappingIterator>(this).detach();
    return ZUtils::kSuccess;
}

} // namespace ZScripting
