// Implementation templates: reference counting, interface look-up and allocation
// for component classes.
//
//     class Circle : public ZUtils::Implement<Shape, Persistable> {
//     public:
//         float area() override;
//         ZUtils::Result scale(float f) override;
//         ...
//     };
//     Circle* c = new (ZUtils::CAllocator::theAllocator()) Circle;  // count 1
//
// - Interfaces<I...> derives from every listed interface and answers queryInterface
//   in list order; the Unknown identifier answers with the first listed interface.
// - Implement<I...> adds the reference count (1 at construction). Objects are created
//   with the class-level operator new given an allocator (normally the process
//   allocator) and their storage returns to the process allocator when the last
//   reference is released.
// - ImplementInt<I...> is the same but returns the storage to the internal allocator.
// - ImplementAggregatable<I...> is for objects that can live inside an outer object:
//   construct it with the outer object (or null) and hand the outer object its
//   NDUnknown (see AggregatableFactoryImpl).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <atomic>
#include <type_traits>

#include "zutils/Unknown.h"

namespace ZUtils {

class Allocator;

namespace InterfaceChain {

// Checks at compile time that I declared itself with Z_INTERFACE (an interface that
// forgets it would silently take its base's identifier).
template <class I>
constexpr bool declared()
{
    if constexpr (std::is_same_v<I, Unknown>)
        return true;
    else
        return std::is_same_v<typename I::InterfaceSelf, I> && std::is_base_of_v<typename I::InterfaceBase, I> &&
               declared<typename I::InterfaceBase>();
}

// Whether I declares an identifier of its own (Z_INTERFACE_WITHOUT_ID does not).
template <class I>
constexpr bool hasOwnId()
{
    return std::is_same_v<typename I::IdentifiedInterface, I>;
}

// Whether `id` names I or one of its bases, most derived first.
template <class I>
bool answers(const UUID& id)
{
    if constexpr (hasOwnId<I>())
        if (id == I::kIID)
            return true;
    if constexpr (std::is_same_v<I, Unknown>)
        return false;
    else
        return answers<typename I::InterfaceBase>(id);
}

// Reports the identifiers of I's chain from Unknown down to I.
template <class I>
void report(IIDAccumulator* accumulator)
{
    if constexpr (!std::is_same_v<I, Unknown>)
        report<typename I::InterfaceBase>(accumulator);
    if constexpr (hasOwnId<I>())
        accumulator->add(I::kIID);
}

} // namespace InterfaceChain

// Derives from every listed interface (one interface table each).
template <class... I>
class Interfaces : public I... {
    static_assert(sizeof...(I) > 0, "a component implements at least one interface");
    static_assert((InterfaceChain::declared<I>() && ...), "every interface needs Z_INTERFACE");

public:
    // The object's pointer for `id`, or null; adds no reference. The listed
    // interfaces are tried in order, each with its chain from the most derived
    // interface to Unknown.
    void* _queryInterface(const UUID& id)
    {
        void* found = nullptr;
        (void)((InterfaceChain::answers<I>(id) && (found = static_cast<I*>(this), true)) || ...);
        return found;
    }

    // Reports the identifiers of every listed interface and its bases, for each
    // listed interface from Unknown down to itself, in list order (an identifier
    // shared by two chains is reported twice).
    static void _getIds(IIDAccumulator* accumulator) { (InterfaceChain::report<I>(accumulator), ...); }

protected:
    Interfaces() = default;
    Interfaces(const Interfaces&) = default;
    Interfaces& operator=(const Interfaces&) { return *this; }
    ~Interfaces() = default;
};

// Class-level allocation of components. Storage comes from the allocator given to
// operator new and is returned, when the object is destroyed, to the process
// allocator. A null result from the allocator skips the constructor and makes the
// new-expression null.
class ComponentMemory {
public:
    static void* operator new(size_t size, Allocator* allocator) noexcept;
    static void* operator new(size_t size, Allocator* allocator, const char* typeName, const char* file,
                              uint32_t line) noexcept;
    static void operator delete(void* p) noexcept;
    // Used only when a constructor throws: back to the allocator that gave the storage.
    static void operator delete(void* p, Allocator* allocator) noexcept;
    static void operator delete(void* p, Allocator* allocator, const char* typeName, const char* file,
                                uint32_t line) noexcept;

protected:
    static void freeToInternalAllocator(void* p) noexcept;
};

// An object's reference count: 1 at construction; the release that takes it to 0
// deletes the object.
class ReferenceCount {
public:
    uint32_t add() { return mCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    template <class Object>
    uint32_t release(Object* object)
    {
        uint32_t count = mCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0)
            delete object;
        return count;
    }

private:
    std::atomic<uint32_t> mCount{1};
};

// The end of a queryInterface: hands out the interface pointer found (null when there is
// none: kNoInterface) with a reference added through the object's own addRef.
template <class Object>
Result answerInterface(Object* object, void* found, void** out)
{
    *out = found;
    if (!found)
        return kNoInterface;
    object->addRef();
    return kSuccess;
}

template <class... I>
class Implement : public Interfaces<I...>, public ComponentMemory {
public:
    Implement() = default;
    // A copy is a new object, owned by the one who made it.
    Implement(const Implement& other) : Interfaces<I...>(other) {}
    // Each object keeps its own count.
    Implement& operator=(const Implement&) { return *this; }
    virtual ~Implement() = default;

    Result queryInterface(const UUID& id, void** out) override
    {
        return answerInterface(this, this->_queryInterface(id), out);
    }
    uint32_t addRef() override { return mRefCount.add(); }
    uint32_t release() override { return mRefCount.release(this); }

private:
    ReferenceCount mRefCount;
};

// Implement for objects whose storage comes from the internal allocator (give
// ZUtils::internalAllocator() to operator new).
template <class... I>
class ImplementInt : public Implement<I...> {
public:
    using Implement<I...>::operator delete;
    static void operator delete(void* p) noexcept { ComponentMemory::freeToInternalAllocator(p); }
};

// An object that can be aggregated. Its Unknown operations, reached through any of
// its interfaces, go to the controlling unknown: the outer object when there is one,
// otherwise the object's own NDUnknown operations. The NDUnknown operations always
// act on the object itself, except that the reference added by ndQueryInterface goes,
// like every call through the interface it hands out, to the controlling unknown.
template <class... I>
class ImplementAggregatable : public Interfaces<I...>, public NDUnknown, public ComponentMemory {
public:
    explicit ImplementAggregatable(Unknown* outer) : mOuter(outer) {}
    ImplementAggregatable(const ImplementAggregatable&) = delete;
    ImplementAggregatable& operator=(const ImplementAggregatable&) = delete;
    virtual ~ImplementAggregatable() = default;

    Result queryInterface(const UUID& id, void** out) override
    {
        return mOuter ? mOuter->queryInterface(id, out) : ndQueryInterface(id, out);
    }
    uint32_t addRef() override { return mOuter ? mOuter->addRef() : ndAddRef(); }
    uint32_t release() override { return mOuter ? mOuter->release() : ndRelease(); }

    Result ndQueryInterface(const UUID& id, void** out) override
    {
        return answerInterface(this, this->_queryInterface(id), out);
    }
    uint32_t ndAddRef() override { return mRefCount.add(); }
    uint32_t ndRelease() override { return mRefCount.release(this); }

protected:
    // The outer object, or null when the object stands alone.
    Unknown* outer() const { return mOuter; }

private:
    ReferenceCount mRefCount;
    Unknown* mOuter;
};

} // namespace ZUtils
