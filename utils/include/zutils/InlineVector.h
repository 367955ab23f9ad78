// A vector of trivially copyable values whose first few values live inside the object
// itself, in the place a heap block's pointer takes once there are more: a scene node
// record's links to other records, or the nodes drawing from one planet chunk slot, are
// mostly one or two, and keeping them beside their owner's other fields spares a walk
// over them a memory load per owner.
//
//     ZUtils::InlineVector<NodeRecord*, 2> links;
//     links.push_back(record);                // a third value moves them all to the heap
//     links.erase(std::remove(links.begin(), links.end(), record), links.end());
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <iterator>
#include <type_traits>

namespace ZUtils {

template <class T, uint32_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");
    static_assert(N > 0, "at least one value inside");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    InlineVector() = default;
    InlineVector(const InlineVector& other) { append(other.begin(), other.size()); }
    InlineVector(InlineVector&& other) noexcept { take(other); }
    InlineVector& operator=(const InlineVector& other)
    {
        if (this != &other) {
            clear();
            append(other.begin(), other.size());
        }
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~InlineVector() { release(); }

    T* begin() { return data(); }
    T* end() { return data() + mSize; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + mSize; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    T* data() { return onHeap() ? mStorage.heap : mStorage.inlined; }
    const T* data() const { return onHeap() ? mStorage.heap : mStorage.inlined; }
    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }
    T& back() { return data()[mSize - 1]; }

    void push_back(const T& value)
    {
        const T copy = value; // the value may live in this vector
        if (mSize == mCapacity)
            grow(mSize * 2);
        data()[mSize++] = copy;
    }
    void pop_back() { --mSize; }
    // Removes [first, last), keeping the order of the values after it.
    T* erase(T* first, T* last)
    {
        memmove(static_cast<void*>(first), last, size_t(end() - last) * sizeof(T));
        mSize -= uint32_t(last - first);
        return first;
    }
    // Empties the vector; the storage is kept.
    void clear() { mSize = 0; }

private:
    bool onHeap() const { return mCapacity > N; }
    void grow(uint32_t wanted)
    {
        T* bigger = new T[wanted];
        memcpy(static_cast<void*>(bigger), data(), mSize * sizeof(T));
        freeHeap();
        mStorage.heap = bigger;
        mCapacity = wanted;
    }
    void append(const T* values, size_t count)
    {
        if (count > mCapacity)
            grow(uint32_t(count));
        memcpy(static_cast<void*>(data()), values, count * sizeof(T));
        mSize = uint32_t(count);
    }
    // Leaves other empty, with its values inside again.
    void take(InlineVector& other)
    {
        memcpy(static_cast<void*>(&mStorage), &other.mStorage, sizeof mStorage);
        mCapacity = other.mCapacity;
        mSize = other.mSize;
        other.mSize = 0;
        other.mCapacity = N;
    }
    void freeHeap()
    {
        if (onHeap())
            delete[] mStorage.heap;
    }
    void release()
    {
        freeHeap();
        mSize = 0;
        mCapacity = N;
    }

    uint32_t mSize = 0;
    uint32_t mCapacity = N;
    union Storage {
        T inlined[N];
        T* heap;
    } mStorage{};
};

} // namespace ZUtils
