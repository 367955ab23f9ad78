// The growable array of the whole system.
//
//     ZUtils::Vector<uint32_t> ids;
//     ids.add(7);
//     ids.insert(3, 0);                  // at index 0
//     for (uint32_t id : ids) ...
//     ids.removeAt(1);                   // keeps the order
//
// The algorithms live once, untyped, in VectorBase; each element type supplies a
// constant TemplOps table that says how to construct, copy, reset, allocate and
// free its elements and where the typed vector keeps its capacity and data. Every
// slot of the storage up to the capacity holds a constructed element; slots from
// count() on are spare, in their default state.
//
// Growth: room for n elements gives the capacity n exactly when asked for exact
// room; otherwise, up to 16 elements, the capacity doubles from 4, and above 16 it
// becomes (n + 1) * 110 / 100. The allocator may round the storage up; the extra
// slots count as capacity. Storage comes from the process allocator.
//
// Element types need a default constructor (the spare state: null pointers, zero
// identifiers) and copy assignment. Operations that need more room fail (return
// false, or kNoIndex) only when the storage cannot be had or the element count
// would not fit in 32 bits; the vector is then unchanged.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <initializer_list>
#include <new>

#include "zutils/Allocator.h"

namespace ZUtils {

// How the untyped vector code handles one element type.
struct TemplOps {
    uint32_t elementSize;
    // Default-constructs one element in place.
    void (*construct)(void* slot);
    // Storage for `count` default-constructed elements, or null.
    void* (*allocate)(uint32_t count);
    // Destroys `count` elements and returns the storage to the process allocator.
    void (*free)(void* storage, uint32_t count);
    // The usable size of the storage block in bytes.
    uint32_t (*usableBytes)(void* storage);
    // Copy-assigns one element into a constructed slot.
    void (*copy)(void* destination, const void* source);
    // Returns one element to its default state.
    void (*destroy)(void* slot);
    // Where the typed vector keeps its capacity (uint32_t) and data (pointer).
    uint32_t capacityOffset;
    uint32_t dataOffset;
};

// The layout every typed vector has: the count (in VectorBase), then capacity and data.
struct VectorLayout {
    uint32_t count;
    uint32_t capacity;
    void* data;
};

// The untyped half of every vector: it owns the count. Each operation takes the
// element table and the address of the whole typed vector.
class VectorBase {
public:
    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

    VectorBase() = default;
    // Copies only the count; typed vectors copy their elements with vectorCopyOp.
    VectorBase& operator=(const VectorBase& other)
    {
        mCount = other.mCount;
        return *this;
    }

    // Sets the count to 0 without touching any element.
    void init() { mCount = 0; }
    uint32_t count() const { return mCount; }

    // Makes room for `count` elements (see the growth rule above).
    bool resizeFor(uint32_t count, const TemplOps& ops, void* vector, bool exact);
    // Appends a copy of the item; its index, or kNoIndex.
    uint32_t add(const void* item, const TemplOps& ops, void* vector);
    // Appends copies of n consecutive items.
    bool add(const void* items, uint32_t n, const TemplOps& ops, void* vector);
    // Inserts before `index`, moving later elements up; appends when `index` is
    // not below the count. Items may lie in this vector's own storage.
    bool insert(const void* item, uint32_t index, const TemplOps& ops, void* vector);
    bool insert(const void* items, uint32_t n, uint32_t index, const TemplOps& ops, void* vector);
    // Moves the last element into the gap (the order is not kept).
    bool removeAtFast(uint32_t index, const TemplOps& ops, void* vector);
    // Moves the later elements down one slot.
    bool removeAtOrdered(uint32_t index, const TemplOps& ops, void* vector);
    bool removeAt(uint32_t index, const TemplOps& ops, void* vector);
    // Removes elements first up to but excluding last (last is limited to the count).
    bool removeAt(uint32_t first, uint32_t last, const TemplOps& ops, void* vector);
    // Sets the count; a smaller count resets the dropped elements and keeps the storage.
    bool sizeTo(uint32_t count, const TemplOps& ops, void* vector);
    // Sets the count and reallocates the storage to exactly `count` elements
    // (before the allocator's rounding); 0 frees the storage.
    bool sizeToExact(uint32_t count, const TemplOps& ops, void* vector);
    // Frees the storage: count, capacity and data become 0.
    void purge(void* vector, const TemplOps& ops);
    // Resets the elements from the last to the first; the storage is kept.
    void clear(void* vector, const TemplOps& ops);
    // Replaces the contents with copies of n items.
    bool vectorCopyOp(const void* items, uint32_t n, const TemplOps& ops, void* vector);

protected:
    uint32_t mCount = 0;
};

// The element table of a type: default construction, copy assignment and the
// process allocator.
template <typename T>
struct VectorElementOps {
    static void construct(void* slot) { new (slot) T(); }

    static void* allocate(uint32_t count)
    {
        if (count == 0 || count > 0xFFFFFFFFu / sizeof(T))
            return nullptr;
        void* storage = CAllocator::theAllocator()->allocateTraced(static_cast<uint32_t>(count * sizeof(T)), "T*",
                                                                   __FILE__, __LINE__);
        if (storage) {
            T* elements = static_cast<T*>(storage);
            for (uint32_t i = 0; i < count; ++i)
                new (elements + i) T();
        }
        return storage;
    }

    static void free(void* storage, uint32_t count)
    {
        if (!storage)
            return;
        T* elements = static_cast<T*>(storage);
        for (uint32_t i = 0; i < count; ++i)
            elements[i].~T();
        CAllocator::theAllocator()->free(storage);
    }

    static uint32_t usableBytes(void* storage) { return CAllocator::theAllocator()->sizeOf(storage); }

    static void copy(void* destination, const void* source)
    {
        *static_cast<T*>(destination) = *static_cast<const T*>(source);
    }

    static void destroy(void* slot) { *static_cast<T*>(slot) = T(); }

    static constexpr TemplOps table = {
        static_cast<uint32_t>(sizeof(T)),
        &construct,
        &allocate,
        &free,
        &usableBytes,
        &copy,
        &destroy,
        static_cast<uint32_t>(offsetof(VectorLayout, capacity)),
        static_cast<uint32_t>(offsetof(VectorLayout, data)),
    };
};

template <typename T>
class Vector : public VectorBase {
public:
    Vector() = default;
    Vector(const Vector& other) { vectorCopyOp(other.mData, other.mCount, ops(), this); }
    Vector(Vector&& other) noexcept : mCapacity(other.mCapacity), mData(other.mData)
    {
        mCount = other.mCount;
        other.mCount = 0;
        other.mCapacity = 0;
        other.mData = nullptr;
    }
    Vector(std::initializer_list<T> items) { add(items.begin(), static_cast<uint32_t>(items.size())); }
    ~Vector() { VectorBase::purge(this, ops()); }

    Vector& operator=(const Vector& other)
    {
        vectorCopyOp(other.mData, other.mCount, ops(), this);
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept
    {
        if (this != &other) {
            VectorBase::purge(this, ops());
            mCount = other.mCount;
            mCapacity = other.mCapacity;
            mData = other.mData;
            other.mCount = 0;
            other.mCapacity = 0;
            other.mData = nullptr;
        }
        return *this;
    }

    uint32_t capacity() const { return mCapacity; }
    bool empty() const { return mCount == 0; }
    T* data() { return mData; }
    const T* data() const { return mData; }
    // Unchecked: index must be below count().
    T& operator[](uint32_t index) { return mData[index]; }
    const T& operator[](uint32_t index) const { return mData[index]; }
    T* begin() { return mData; }
    T* end() { return mData + mCount; }
    const T* begin() const { return mData; }
    const T* end() const { return mData + mCount; }

    // The index of the first element equal to the item, or kNoIndex.
    uint32_t indexOf(const T& item) const
    {
        for (uint32_t i = 0; i < mCount; ++i)
            if (mData[i] == item)
                return i;
        return kNoIndex;
    }

    uint32_t add(const T& item) { return VectorBase::add(&item, ops(), this); }
    bool add(const T* items, uint32_t n) { return VectorBase::add(items, n, ops(), this); }
    bool insert(const T& item, uint32_t index) { return VectorBase::insert(&item, index, ops(), this); }
    bool insert(const T* items, uint32_t n, uint32_t index) { return VectorBase::insert(items, n, index, ops(), this); }
    bool removeAtFast(uint32_t index) { return VectorBase::removeAtFast(index, ops(), this); }
    bool removeAtOrdered(uint32_t index) { return VectorBase::removeAtOrdered(index, ops(), this); }
    bool removeAt(uint32_t index) { return VectorBase::removeAt(index, ops(), this); }
    bool removeAt(uint32_t first, uint32_t last) { return VectorBase::removeAt(first, last, ops(), this); }
    bool resizeFor(uint32_t count, bool exact = false) { return VectorBase::resizeFor(count, ops(), this, exact); }
    bool sizeTo(uint32_t count) { return VectorBase::sizeTo(count, ops(), this); }
    bool sizeToExact(uint32_t count) { return VectorBase::sizeToExact(count, ops(), this); }
    void purge() { VectorBase::purge(this, ops()); }
    void clear() { VectorBase::clear(this, ops()); }

    static const TemplOps& ops()
    {
        static_assert(sizeof(Vector) == sizeof(VectorLayout), "typed vectors keep the common layout");
        return VectorElementOps<T>::table;
    }

private:
    uint32_t mCapacity = 0;
    T* mData = nullptr;
};

} // namespace ZUtils
