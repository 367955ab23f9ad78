// Vectors whose dimension is known only at run time.
//
//     ZMath::VecN<float> p(3, 0.0f);              // (0, 0, 0), owned storage
//     p[1] = 2.0f;
//     ZMath::VecN<float> q(p);                    // a copy
//     q.subtract(p, q).normalize();               // q = normalize(p - q)
//     float d = ZMath::dot<float>(p, q);
//
// Three types share one layout, a 32-bit count followed by a pointer to the elements:
// - VecNBase<T const>: a read-only view; it owns nothing. Every VecN<T> and RefVecN<T>
//   is one, so any of them can be passed where a VecNBase<T const> is expected.
// - VecN<T>: owns its elements (storage from the process allocator); copying copies
//   them, destruction frees them. An empty vector has count 0 and no storage.
// - RefVecN<T>, RefVecN<T const>: a non-owning reference to elements kept elsewhere
//   (a sample point inside an interpolator, a row of a matrix, a range of a vector).
//
// Operations that write into a destination first give it the needed count,
// reallocating only when the count differs (the old contents are then lost). Binary
// element-wise operations run over the first operand's count; the second operand must
// have at least as many elements. A destination may be one of the operands.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <cmath>
#include <type_traits>
#include <utility>

#include "zmath/Scalar.h"
#include "zutils/Allocator.h"

namespace ZMath {

// Storage of the run-time sized vectors and matrices.
namespace NumericStorage {

// The numeric types have no way to report a failed allocation through their
// operations, so running out of memory ends the process with a message instead of
// writing through a null pointer.
[[noreturn]] inline void outOfMemory(uint64_t bytes)
{
    fprintf(stderr, "Out of memory: cannot allocate %llu bytes of numeric storage\n",
            static_cast<unsigned long long>(bytes));
    abort();
}

// Storage for `count` elements from the process allocator; null for 0.
template <typename T>
T* allocate(uint64_t count)
{
    static_assert(std::is_trivially_copyable_v<T>, "numeric storage holds plain values");
    if (count == 0)
        return nullptr;
    uint64_t bytes = count * sizeof(T);
    if (count > 0xFFFFFFFFu / sizeof(T))
        outOfMemory(bytes);
    void* block = ZUtils::CAllocator::theAllocator()->allocate(static_cast<uint32_t>(bytes));
    if (!block)
        outOfMemory(bytes);
    return static_cast<T*>(block);
}

template <typename T>
void release(T* block)
{
    if (block)
        ZUtils::CAllocator::theAllocator()->free(const_cast<std::remove_const_t<T>*>(block));
}

} // namespace NumericStorage

template <typename T>
class VecNBase {
public:
    constexpr VecNBase() = default;
    constexpr VecNBase(uint32_t count, T* data) : mCount(count), mData(data) {}

    uint32_t count() const { return mCount; }
    bool empty() const { return mCount == 0; }
    T* data() const { return mData; }
    // Unchecked: index must be below count().
    T& operator[](uint32_t index) const { return mData[index]; }
    T* begin() const { return mData; }
    T* end() const { return mData + mCount; }

protected:
    // Whether [first, first + count) overlaps this vector's elements.
    bool overlaps(const void* first, uint32_t count) const
    {
        auto* begin = static_cast<const std::remove_const_t<T>*>(first);
        return mCount && count && begin < mData + mCount && mData < begin + count;
    }

    uint32_t mCount = 0;
    T* mData = nullptr;
};

template <typename T>
class RefVecN;

template <typename T>
class VecN : public VecNBase<const T> {
    static_assert(!std::is_const_v<T>, "VecN owns modifiable elements");
    using Base = VecNBase<const T>;

public:
    VecN() = default;
    // `count` elements, all equal to value.
    VecN(uint32_t count, T value)
    {
        setCount(count);
        fill(value);
    }
    // A copy of the viewed elements.
    VecN(const Base& other) { copyFrom(other); }
    VecN(const VecN& other) : VecN(static_cast<const Base&>(other)) {}
    VecN(VecN&& other) noexcept { take(other); }
    ~VecN() { NumericStorage::release(this->mData); }

    VecN& operator=(const Base& other)
    {
        if (this->overlaps(other.data(), other.count()) && other.count() != this->mCount) {
            VecN copy(other);
            return *this = std::move(copy);
        }
        copyFrom(other);
        return *this;
    }
    VecN& operator=(const VecN& other) { return *this = static_cast<const Base&>(other); }
    VecN& operator=(VecN&& other) noexcept
    {
        if (this != &other) {
            NumericStorage::release(this->mData);
            take(other);
        }
        return *this;
    }

    T* data() { return mutableData(); }
    const T* data() const { return this->mData; }
    // Unchecked: index must be below count().
    T& operator[](uint32_t index) { return mutableData()[index]; }
    const T& operator[](uint32_t index) const { return this->mData[index]; }
    T* begin() { return mutableData(); }
    T* end() { return mutableData() + this->mCount; }
    const T* begin() const { return this->mData; }
    const T* end() const { return this->mData + this->mCount; }

    // Gives the vector `count` elements; the storage is replaced (contents lost) only
    // when the count differs.
    void setCount(uint32_t count)
    {
        if (count == this->mCount)
            return;
        NumericStorage::release(this->mData);
        this->mData = NumericStorage::allocate<T>(count);
        this->mCount = count;
    }
    // Frees the storage: count 0.
    void clear() { setCount(0); }
    void fill(T value)
    {
        for (T& element : *this)
            element = value;
    }

    // New storage of `count` elements: the first min(old, new) are kept, the rest
    // set to value.
    void resize(uint32_t count, T value)
    {
        T* storage = NumericStorage::allocate<T>(count);
        for (uint32_t i = 0; i < count; ++i)
            storage[i] = i < this->mCount ? this->mData[i] : value;
        replaceStorage(storage, count);
    }
    // One more element: value at index, later elements shifted up. Unchecked: index
    // must not exceed the count.
    void insertCoordinate(uint32_t index, T value)
    {
        uint32_t count = this->mCount + 1;
        T* storage = NumericStorage::allocate<T>(count);
        for (uint32_t i = 0; i < count; ++i)
            storage[i] = i < index ? this->mData[i] : (i == index ? value : this->mData[i - 1]);
        replaceStorage(storage, count);
    }
    // One element less: the element at index dropped. Unchecked: index must be below
    // the count.
    void removeCoordinate(uint32_t index)
    {
        uint32_t count = this->mCount - 1;
        T* storage = NumericStorage::allocate<T>(count);
        for (uint32_t i = 0; i < count; ++i)
            storage[i] = this->mData[i < index ? i : i + 1];
        replaceStorage(storage, count);
    }

    // Elements [first, last) as a reference into this vector's storage.
    RefVecN<T> range(uint32_t first, uint32_t last) { return RefVecN<T>(last - first, mutableData() + first); }

    // Each element x becomes -0 - x.
    VecN& negate() { return negate(*this); }
    VecN& negate(const Base& a)
    {
        return apply(a, a, [](T x, T) { return T(-0.0) - x; });
    }
    // this = a + b, a - b, a * b element-wise.
    VecN& add(const Base& a, const Base& b)
    {
        return apply(a, b, [](T x, T y) { return x + y; });
    }
    VecN& subtract(const Base& a, const Base& b)
    {
        return apply(a, b, [](T x, T y) { return x - y; });
    }
    VecN& multiply(const Base& a, const Base& b)
    {
        return apply(a, b, [](T x, T y) { return x * y; });
    }
    // In place: this += b, this -= b, this *= b element-wise.
    VecN& add(const Base& b) { return add(*this, b); }
    VecN& subtract(const Base& b) { return subtract(*this, b); }
    VecN& multiply(const Base& b) { return multiply(*this, b); }
    // this += b * factor.
    VecN& addScaled(const Base& b, T factor)
    {
        return apply(*this, b, [factor](T x, T y) { return x + y * factor; });
    }
    // Each element times s.
    VecN& scale(T s)
    {
        for (T& element : *this)
            element *= s;
        return *this;
    }
    // this = a * s.
    VecN& scale(const Base& a, T s)
    {
        return apply(a, a, [s](T x, T) { return x * s; });
    }
    // Element i becomes s / x[i].
    VecN& divideScalar(T s)
    {
        for (T& element : *this)
            element = s / element;
        return *this;
    }
    // Each element times invSqrtf(squared length): a zero vector stays zero.
    VecN& normalize();

private:
    T* mutableData() const { return const_cast<T*>(this->mData); }

    void take(VecN& other)
    {
        this->mCount = other.mCount;
        this->mData = other.mData;
        other.mCount = 0;
        other.mData = nullptr;
    }

    void copyFrom(const Base& other)
    {
        if (other.data() == this->mData)
            return;
        setCount(other.count());
        for (uint32_t i = 0; i < this->mCount; ++i)
            mutableData()[i] = other[i];
    }

    void replaceStorage(T* storage, uint32_t count)
    {
        NumericStorage::release(this->mData);
        this->mData = storage;
        this->mCount = count;
    }

    // this[i] = op(a[i], b[i]) over a's count; through a temporary when this must be
    // reallocated while an operand lies in its storage.
    template <class Op>
    VecN& apply(const Base& a, const Base& b, Op op)
    {
        if (a.count() != this->mCount && (this->overlaps(a.data(), a.count()) || this->overlaps(b.data(), a.count()))) {
            VecN result;
            result.apply(a, b, op);
            return *this = std::move(result);
        }
        setCount(a.count());
        T* out = mutableData();
        for (uint32_t i = 0; i < this->mCount; ++i)
            out[i] = op(a[i], b[i]);
        return *this;
    }
};

// A reference to elements owned elsewhere; T may be const.
template <typename T>
class RefVecN : public VecNBase<const std::remove_const_t<T>> {
    using Base = VecNBase<const std::remove_const_t<T>>;

public:
    constexpr RefVecN() = default;
    constexpr RefVecN(uint32_t count, T* data) : Base(count, data) {}
    // A read-only reference from a modifiable one.
    template <typename U, typename = std::enable_if_t<std::is_const_v<T> && std::is_same_v<const U, T>>>
    constexpr RefVecN(const RefVecN<U>& other) : Base(other.count(), other.data())
    {}

    // Designates other elements.
    void set(uint32_t count, T* data)
    {
        this->mCount = count;
        this->mData = data;
    }

    T* data() const { return const_cast<T*>(this->mData); }
    // Unchecked: index must be below count().
    T& operator[](uint32_t index) const { return data()[index]; }
    T* begin() const { return data(); }
    T* end() const { return data() + this->mCount; }
};

// Sum of a[i] * b[i] over a's count, accumulated from the last index down.
template <typename T>
T dot(const VecNBase<const T>& a, const VecNBase<const T>& b)
{
    T sum = T(0);
    for (uint32_t i = a.count(); i-- > 0;)
        sum += a[i] * b[i];
    return sum;
}

// Sum of squares, from the last index down; 0 for an empty vector.
template <typename T>
T squaredLength(const VecNBase<const T>& a)
{
    return dot(a, a);
}

template <typename T>
T length(const VecNBase<const T>& a)
{
    return std::sqrt(squaredLength(a));
}

// 1 when every element is strictly greater than x; -1 when every element is strictly
// less than x; 0 otherwise (an element equal to x, a NaN element, elements on both
// sides, or an empty vector).
template <typename T>
int compare(const VecNBase<const T>& a, T x)
{
    if (a.empty())
        return 0;
    bool allGreater = true, allLess = true;
    for (T element : a) {
        allGreater = allGreater && element > x;
        allLess = allLess && element < x;
    }
    return allGreater ? 1 : (allLess ? -1 : 0);
}

template <typename T>
VecN<T>& VecN<T>::normalize()
{
    return scale(static_cast<T>(invSqrtf(static_cast<float>(squaredLength<T>(*this)))));
}

static_assert(sizeof(VecNBase<const float>) == 16 && sizeof(VecN<float>) == 16 && sizeof(RefVecN<float>) == 16,
              "a count and a pointer");

} // namespace ZMath
