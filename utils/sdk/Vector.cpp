/*
 * Implements a growable array once for all element types. The count lives in VectorBase, while
 * capacity and data pointer lie in the typed vector, found through the offsets in the element
 * table; the table's functions also allocate, copy and destroy elements. Each call must therefore
 * pass the table and typed vector that belong to this object. Additions run through insert, which
 * calls resizeFor and, when room is short, moveToNewStorage. Growth replaces the storage, so
 * element pointers taken earlier no longer hold.
 */
#include "zutils/Vector.h"

#include <string.h>

namespace ZUtils {

namespace {

// The typed vector's capacity and data fields, reached through the element table.
uint32_t& capacityOf(void* vector, const TemplOps& ops)
{
    // Returned by reference, so that callers can also store a new capacity through it.
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(vector) + ops.capacityOffset);
}

char* dataOf(void* vector, const TemplOps& ops)
{
    void* data;
    // The field is a pointer to the element type; copying its bytes avoids reading it through an
    // unrelated pointer type.
    memcpy(&data, static_cast<char*>(vector) + ops.dataOffset, sizeof data);
    return static_cast<char*>(data);
}

void setData(void* vector, const TemplOps& ops, void* data)
{
    memcpy(static_cast<char*>(vector) + ops.dataOffset, &data, sizeof data);
}

char* slot(char* data, const TemplOps& ops, uint32_t index)
{
    // The index is widened first, so the byte offset is not cut to 32 bits.
    return data + static_cast<size_t>(index) * ops.elementSize;
}

// The largest element count whose storage size fits in 32 bits.
uint32_t maxElements(const TemplOps& ops)
{
    return 0xFFFFFFFFu / ops.elementSize;
}

// The capacity the growth rule gives for room for `count` elements.
uint32_t grownCapacity(uint32_t count, uint32_t capacity, bool exact, const TemplOps& ops)
{
    uint64_t grown;
    if (exact) {
        // An exact request gets no spare room.
        grown = count;
    } else if (count > 16) {
        // Above 16 elements the room grows by about a tenth: 100 gives 101 * 110 / 100 = 111. The
        // 64-bit product cannot overflow.
        grown = (static_cast<uint64_t>(count) + 1) * 110 / 100;
    } else {
        // Small vectors double from their present capacity, or from 4: count 5 with capacity 4
        // gives 8.
        grown = capacity ? capacity : 4;
        while (grown < count)
            grown *= 2;
    }
    uint64_t limit = maxElements(ops);
    // The limit cuts only the spare room, since resizeFor has already refused counts above it.
    return static_cast<uint32_t>(grown < limit ? grown : limit);
}

// Moves the first `kept` elements into new storage for `wanted` elements, makes
// elements of the room the allocator gives beyond them too, and frees the old storage;
// false, with the vector as it was, when no storage could be had.
bool moveToNewStorage(void* vector, const TemplOps& ops, uint32_t wanted, uint32_t kept)
{
    char* storage = static_cast<char*>(ops.allocate(wanted));
    if (!storage)
        return false;
    uint32_t& capacity = capacityOf(vector, ops);
    char* old = dataOf(vector, ops);
    for (uint32_t i = 0; i < kept; ++i)
        ops.copy(slot(storage, ops, i), slot(old, ops, i));
    // The old capacity must be passed here, before it is overwritten below.
    ops.free(old, capacity);

    // For 4-byte elements, wanted 5 and 24 usable bytes give 6, so one extra element is
    // constructed and the capacity becomes 6.
    uint32_t usable = ops.usableBytes(storage) / ops.elementSize;
    if (usable < wanted)
        usable = wanted;
    for (uint32_t i = wanted; i < usable; ++i)
        ops.construct(slot(storage, ops, i));
    capacity = usable;
    setData(vector, ops, storage);
    return true;
}

// Whether `items` lie inside the vector's storage (so that growing would free them).
bool overlapsStorage(const void* items, void* vector, const TemplOps& ops)
{
    const char* data = dataOf(vector, ops);
    const char* p = static_cast<const char*>(items);
    return data && p >= data && p < data + static_cast<size_t>(capacityOf(vector, ops)) * ops.elementSize;
}

// A temporary copy of n elements, for items that lie in the storage being changed.
class ElementCopy {
public:
    // When allocation fails nothing is copied and items() returns null, which callers must test.
    // The element table is held by reference and must outlive the copy.
    ElementCopy(const void* items, uint32_t n, const TemplOps& ops) : mOps(ops), mCount(n)
    {
        mStorage = static_cast<char*>(ops.allocate(n));
        if (mStorage)
            for (uint32_t i = 0; i < n; ++i)
                ops.copy(slot(mStorage, ops, i),
                         static_cast<const char*>(items) + static_cast<size_t>(i) * ops.elementSize);
    }
    ~ElementCopy() { mOps.free(mStorage, mCount); }
    // A second owner would free the same storage again.
    ElementCopy(const ElementCopy&) = delete;
    ElementCopy& operator=(const ElementCopy&) = delete;
    const void* items() const { return mStorage; }

private:
    const TemplOps& mOps;
    uint32_t mCount;
    char* mStorage;
};

} // namespace

// Never shrinks and leaves the count alone. False means the count is beyond the limit or storage
// could not be had; the vector is then unchanged.
bool VectorBase::resizeFor(uint32_t count, const TemplOps& ops, void* vector, bool exact)
{
    const uint32_t capacity = capacityOf(vector, ops);
    if (capacity >= count)
        return true;
    if (count > maxElements(ops))
        return false;
    return moveToNewStorage(vector, ops, grownCapacity(count, capacity, exact, ops), mCount);
}

uint32_t VectorBase::add(const void* item, const TemplOps& ops, void* vector)
{
    // Taken before the insertion, which raises the count.
    uint32_t index = mCount;
    return add(item, 1, ops, vector) ? index : kNoIndex;
}

bool VectorBase::add(const void* items, uint32_t n, const TemplOps& ops, void* vector)
{
    return insert(items, n, mCount, ops, vector);
}

bool VectorBase::insert(const void* item, uint32_t index, const TemplOps& ops, void* vector)
{
    return insert(item, 1, index, ops, vector);
}

bool VectorBase::insert(const void* items, uint32_t n, uint32_t index, const TemplOps& ops, void* vector)
{
    if (n == 0)
        return true;
    // Keeps mCount + n from wrapping round to a small number.
    if (n > 0xFFFFFFFFu - mCount)
        return false;
    // Growing would free the items and shifting would overwrite them, even when the capacity
    // suffices. The nested call works from separate storage and so does not come back here.
    if (overlapsStorage(items, vector, ops)) {
        ElementCopy copy(items, n, ops);
        return copy.items() && insert(copy.items(), n, index, ops, vector);
    }
    if (!resizeFor(mCount + n, ops, vector, false))
        return false;
    char* data = dataOf(vector, ops);
    if (index < mCount) {
        // Runs from the end down so that no element is overwritten before it is copied. Inserting
        // 2 at index 1 of 4 copies 3 to 5, 2 to 4 and 1 to 3, leaving slots 1 and 2 to fill.
        for (uint32_t i = mCount; i-- > index;)
            ops.copy(slot(data, ops, i + n), slot(data, ops, i));
    } else {
        // An index past the end appends, so no gap can arise.
        index = mCount;
    }
    for (uint32_t i = 0; i < n; ++i)
        ops.copy(slot(data, ops, index + i),
                 static_cast<const char*>(items) + static_cast<size_t>(i) * ops.elementSize);
    mCount += n;
    return true;
}

// Fills the gap with the last element, so the cost is constant but the order changes.
bool VectorBase::removeAtFast(uint32_t index, const TemplOps& ops, void* vector)
{
    if (index >= mCount)
        return false;
    char* data = dataOf(vector, ops);
    uint32_t last = mCount - 1;
    if (index != last)
        ops.copy(slot(data, ops, index), slot(data, ops, last));
    ops.destroy(slot(data, ops, last));
    mCount = last;
    return true;
}

// Keeps the order by copying each later element down one slot, then destroys the duplicate left at
// the end.
bool VectorBase::removeAtOrdered(uint32_t index, const TemplOps& ops, void* vector)
{
    if (index >= mCount)
        return false;
    char* data = dataOf(vector, ops);
    for (uint32_t i = index + 1; i < mCount; ++i)
        ops.copy(slot(data, ops, i - 1), slot(data, ops, i));
    ops.destroy(slot(data, ops, mCount - 1));
    --mCount;
    return true;
}

bool VectorBase::removeAt(uint32_t index, const TemplOps& ops, void* vector)
{
    return removeAtOrdered(index, ops, vector);
}

// Removes first up to but not including last. The end is cut to the count, and an empty range
// succeeds without change.
bool VectorBase::removeAt(uint32_t first, uint32_t last, const TemplOps& ops, void* vector)
{
    if (last > mCount)
        last = mCount;
    if (first >= last)
        return true;
    char* data = dataOf(vector, ops);
    uint32_t removed = last - first;
    // Removing 1 to 3 from six elements copies 3 to 1, 4 to 2 and 5 to 3; slots 4 and 5 are then
    // destroyed.
    for (uint32_t i = last; i < mCount; ++i)
        ops.copy(slot(data, ops, i - removed), slot(data, ops, i));
    for (uint32_t i = mCount - removed; i < mCount; ++i)
        ops.destroy(slot(data, ops, i));
    mCount -= removed;
    return true;
}

// Shrinking keeps the storage. Growing constructs nothing here beyond what new storage brings, and
// a failed growth leaves the count as it was.
bool VectorBase::sizeTo(uint32_t count, const TemplOps& ops, void* vector)
{
    if (count < mCount) {
        char* data = dataOf(vector, ops);
        uint32_t capacity = capacityOf(vector, ops);
        for (uint32_t i = count; i < capacity; ++i)
            ops.destroy(slot(data, ops, i));
    } else if (!resizeFor(count, ops, vector, false)) {
        return false;
    }
    mCount = count;
    return true;
}

// Reallocates whenever the count differs from the capacity, even to shrink. The capacity can still
// end above the count when the allocator gives more room.
bool VectorBase::sizeToExact(uint32_t count, const TemplOps& ops, void* vector)
{
    const uint32_t capacity = capacityOf(vector, ops);
    if (count == capacity) {
        mCount = count;
        return true;
    }
    // Zero elements means no storage at all, so the old block is given back instead of replaced.
    if (count == 0) {
        purge(vector, ops);
        return true;
    }
    if (count > maxElements(ops))
        return false;
    if (!moveToNewStorage(vector, ops, count, mCount < count ? mCount : count))
        return false;
    mCount = count;
    return true;
}

// Frees the storage and returns to the empty state, where the next growth starts from capacity 0.
void VectorBase::purge(void* vector, const TemplOps& ops)
{
    uint32_t& capacity = capacityOf(vector, ops);
    ops.free(dataOf(vector, ops), capacity);
    capacity = 0;
    setData(vector, ops, nullptr);
    mCount = 0;
}

// Unlike purge, keeps storage and capacity for reuse. Elements go from last to first.
void VectorBase::clear(void* vector, const TemplOps& ops)
{
    char* data = dataOf(vector, ops);
    if (!data)
        return;
    while (mCount > 0) {
        --mCount;
        ops.destroy(slot(data, ops, mCount));
    }
}

bool VectorBase::vectorCopyOp(const void* items, uint32_t n, const TemplOps& ops, void* vector)
{
    char* data = dataOf(vector, ops);
    // Source and target are the same storage, which the purge below would free before it was read.
    if (items == data && data)
        return true;
    if (overlapsStorage(items, vector, ops)) {
        // Copy the items out before the storage that holds them is freed.
        ElementCopy copy(items, n, ops);
        // Nothing has been changed yet, so this failure keeps the old contents; a failure after
        // the purge leaves the vector empty.
        if (!copy.items())
            return false;
        purge(vector, ops);
        return insert(copy.items(), n, 0, ops, vector);
    }
    purge(vector, ops);
    return insert(items, n, 0, ops, vector);
}

} // namespace ZUtils
