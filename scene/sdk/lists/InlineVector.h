// A vector of trivially copyable values whose first few values live inside the object
// itself: a node record's links to other records are mostly one or two, and keeping
// them beside the record's flags spares a walk over the links one memory load per
// record.
//
//     ZScene::InlineVector<NodeRecord*, 2> links;
//     links.push_back(record);                // a third value moves them all to the heap
//     links.erase(std::remove(links.begin(), links.end(), record), links.end());
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <iterator>
#include <memory>
#include <type_traits>

namespace ZScene {

template <class T, uint32_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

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

    T* data() { return mHeap ? mHeap.get() : mInline; }
    const T* data() const { return mHeap ? mHeap.get() : mInline; }
    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }

    void push_back(const T& value)
    {
        const T copy = value; // the value may live in this vector
        if (mSize == capacity())
            grow(mSize * 2);
        data()[mSize++] = copy;
    }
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
    uint32_t capacity() const { return mHeap ? mCapacity : N; }
    void grow(uint32_t wanted)
    {
        std::unique_ptr<T[]> bigger(new T[wanted]);
        memcpy(static_cast<void*>(bigger.get()), data(), mSize * sizeof(T));
        mHeap = std::move(bigger);
        mCapacity = wanted;
    }
    void append(const T* values, size_t count)
    {
        if (count > capacity())
            grow(uint32_t(count));
        memcpy(static_cast<void*>(data()), values, count * sizeof(T));
        mSize = uint32_t(count);
    }
    void take(InlineVector& other)
    {
        mHeap = std::move(other.mHeap);
        mCapacity = other.mCapacity;
        mSize = other.mSize;
        memcpy(static_cast<void*>(mInline), other.mInline, sizeof mInline);
        other.mSize = 0;
        other.mCapacity = 0;
    }
    void release()
    {
        mHeap.reset();
        mSize = 0;
        mCapacity = 0;
    }

    std::unique_ptr<T[]> mHeap;
    uint32_t mSize = 0;
    uint32_t mCapacity = 0;
    T mInline[N]{};
};

} // namespace ZScene
