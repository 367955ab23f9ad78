// The container data of the language: arrays and multisets (sequences of value cells)
// and mappings (key cells to value cells, found through the keys' hash and equality).
// Containers store cells, not copies: a cell read from a container is the stored one.
//
// A mapping's buckets are ordered by the keys' "__hash", which for strings is the sum of
// their code points: many texts share a bucket. Keys of the stock string type are
// therefore also indexed by their shared text in a hash table of their own; while every
// key is such a string, that index alone answers, without walking a bucket. Keys of the
// stock int type are indexed by their number in the same way, so that a mapping of int
// keys answers without a walk of the ordered buckets. A mapping that has held nothing but
// stock int keys keeps its pairs in that index alone: its buckets (and the key cells in
// them) are made when first needed, for an iterator or a key of another type, and kept
// from then on.
//
// A string key's value cell is also noted in its text's shared entry (see
// SharedStrings::note), which the look-up of the text has just read: a look-up that finds
// the note of its own mapping reads no index. The notes a mapping makes carry its current
// note name, a new one whenever a pair leaves the text index, so that every note under the
// current name is of a pair the index holds.
#pragma once

#include <stdint.h>

#include <map>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ElementSlot.h"
#include "IntKeyIndex.h"
#include "OpenHashTable.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class ArrayImpl final : public ZUtils::Implement<Array> {
public:
    // A multiset stores and removes like an array but refuses appending and iterators.
    explicit ArrayImpl(bool multiset = false) : mMultiset(multiset) {}

    uint32_t size() override { return static_cast<uint32_t>(mElements.size()); }
    ZUtils::Result clear() override;
    // kInvalidData for an index at or beyond the size.
    ZUtils::Result get(uint32_t index, Value** out) override;
    ZUtils::Result append(Value** out) override;
    ZUtils::Result removeAt(uint32_t index) override;
    ZUtils::Result iterator(Iterator** out) override;
    // Appends a new null cell, to a multiset too: the multiset built-ins fill them.
    ZUtils::Ptr<Value> addElement();
    // Appends `count` null elements, making room for them at once (their cells are made
    // when first asked for).
    void addNullElements(uint32_t count);
    // The stored cell at `index` (not counted: the array holds it), null beyond the size.
    Value* element(uint32_t index) { return index < mElements.size() ? mElements[index].cell() : nullptr; }
    // The element at `index` when it is an int of `ints` (the stock int type).
    bool readInt(uint32_t index, Class* ints, int32_t& value) const
    {
        return index < mElements.size() && mElements[index].readInt(ints, value);
    }
    // Makes the element at `index` the int `value` of `ints` when it is null or an int
    // (see ElementSlot::writeInt); false, with nothing changed, otherwise.
    bool writeInt(uint32_t index, Class* ints, int32_t value)
    {
        return index < mElements.size() && mElements[index].writeInt(ints, value);
    }
    // The array a value of the array type holds, when it is one of ours; else null.
    static ArrayImpl* of(DataWord data)
    {
        auto* object = reinterpret_cast<ZUtils::Unknown*>(data);
        return object && typeid(*object) == typeid(ArrayImpl) ? static_cast<ArrayImpl*>(object) : nullptr;
    }

private:
    bool mMultiset;
    std::vector<ElementSlot> mElements;
};

class MappingImpl final : public ZUtils::Implement<Mapping> {
public:
    MappingImpl() = default;
    // A copy would answer for the notes the original makes in shared texts.
    MappingImpl(const MappingImpl&) = delete;
    MappingImpl& operator=(const MappingImpl&) = delete;

    // The number of stored pairs.
    uint32_t size() override { return static_cast<uint32_t>(mPairs); }
    ZUtils::Result clear() override;
    ZUtils::Result lookupOrInsert(Value* key, Value** out) override;
    ZUtils::Result find(Value* key, Value** out) override;
    ZUtils::Result remove(Value* key) override;
    ZUtils::Result iterator(Iterator** out) override;
    // The value cell under a stock int key (null when missing and not `insert`; a new null
    // cell when `insert`), found without a key value. False, with nothing done, when the
    // key's bucket holds a key of another type: only a key value can ask its equality.
    bool intKeyCell(int32_t key, bool insert, Value** out);
    // The same cell not counted (the mapping holds it).
    bool intKeyValue(int32_t key, bool insert, Value*& cell);
    // The value under the stock int key when it is an int of `ints` (the stock int type).
    bool readIntKey(int32_t key, Class* ints, int32_t& value);
    // Makes the value under the stock int key the int `value` of `ints`, adding the key
    // when missing, when that value is null or an int; false, with nothing changed,
    // otherwise (and when only a key value could find the key, see intKeyCell).
    bool writeIntKey(int32_t key, Class* ints, int32_t value);

    // The mapping a value of the mapping type holds, when it is one of ours; else null.
    static MappingImpl* of(DataWord data)
    {
        auto* object = reinterpret_cast<ZUtils::Unknown*>(data);
        return object && typeid(*object) == typeid(MappingImpl) ? static_cast<MappingImpl*>(object) : nullptr;
    }

    using Pair = std::pair<ZUtils::Ptr<Value>, ZUtils::Ptr<Value>>;
    using Buckets = std::map<int32_t, std::vector<Pair>>;
    const Buckets& buckets() const { return mBuckets; }

private:
    // A stock string key's shared text and its value cell, in the text index.
    struct TextKey {
        uintptr_t text;
        Value* cell;
    };
    struct TextKeyTraits {
        static size_t hash(const TextKey& key) { return hashText(key.text); }
        static bool isEmpty(const TextKey& key) { return key.text == 0; }
        static TextKey empty() { return {0, nullptr}; }
    };
    static size_t hashText(uintptr_t text);
    // A note name no mapping had before.
    static uint64_t newNoteOwner();

    // The bucket of the key's hash (null when none) and the matching pair's index.
    std::vector<Pair>* bucketOf(Value* key, size_t* match);
    // Whether the key is a stock string and every stored key too: the text index alone
    // then answers for it.
    bool textIndexAnswers(Value* key) const;
    // The value cell under the stock string key, through the text index; null when missing.
    Value* textValue(Value* key) const;
    // Stores a new pair under `hash` (the key cell already holds the key, of the stock
    // key type `keyType`, see stockKeyType); its value cell.
    Value* addPair(int32_t hash, ZUtils::Ptr<Value> keyCell, int32_t keyType);

    // Takes the pair of `key` and `valueCell` out of the text index or the int index when
    // it is there.
    void unindexText(Value* key, Value* valueCell);
    void unindexInt(Value* key, Value* valueCell);
    // Files the pairs of the int index in buckets, with a key cell each, when they are
    // not there yet.
    void makeBuckets();

    Buckets mBuckets;
    // Whether the buckets hold the pairs; until then every key is a stock int.
    bool mBucketed = false;
    OpenHashTable<TextKey, TextKeyTraits> mTextIndex; // shared texts to value cells
    IntKeyIndex mIntIndex;                            // stock int keys to value cells
    size_t mPairs = 0;
    size_t mTextKeys = 0;                 // the stored keys of the stock string type
    uint64_t mNoteOwner = newNoteOwner(); // the name of the notes of the text index's pairs
};

} // namespace ZScripting
