// Counted interface pointers and creation of components by class identifier.
//
//     ZUtils::Ptr<Shape> shape(kCircleClass);     // creates; null on failure
//     if (!shape) return ZUtils::lastError();
//     ZUtils::Ptr<Persistable> p;
//     if (ZUtils::succeeded(p.query(shape.get()))) ...
//     factory->createInstance(nullptr, Shape::kIID, shape.putVoid());  // out-parameters
//
// A Ptr holds one reference to its pointee (or nothing). Copying adds a reference to
// the new pointee before releasing the old one; destruction releases.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "zutils/Allocator.h"
#include "zutils/Unknown.h"

namespace ZUtils {

class PtrBase {
public:
    // Creates an instance of class `clsid` through the process-wide factory manager
    // (starting it on first use) and stores its `iid` interface, with one reference,
    // in `out` (null on failure). Returns the factory manager's result, for example
    // kClassNotAvailable, raised by the manager, when no factory serves the class.
    static Result createInstance(const UUID& clsid, Unknown* outer, const UUID& iid, void** out);

protected:
    PtrBase() = default;
    PtrBase(const PtrBase&) = default;
    PtrBase& operator=(const PtrBase&) { return *this; }
    ~PtrBase() = default;
};

template <class T>
class Ptr : public PtrBase {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    // Adds a reference to `p`.
    Ptr(T* p) : mPointer(p)
    {
        if (mPointer)
            mPointer->addRef();
    }
    // Creates an instance of the class; the pointer stays null when that fails.
    explicit Ptr(const UUID& clsid) { create(clsid); }
    Ptr(const Ptr& other) : Ptr(other.mPointer) {}
    Ptr(Ptr&& other) noexcept : mPointer(other.detach()) {}
    // Takes over the reference of a pointer to a derived class.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ptr(Ptr<U>&& other)
    noexcept : mPointer(other.detach()) {}
    ~Ptr() { reset(); }

    Ptr& operator=(const Ptr& other)
    {
        reset(other.mPointer);
        return *this;
    }
    Ptr& operator=(Ptr&& other) noexcept
    {
        if (this != &other)
            attach(other.detach());
        return *this;
    }
    Ptr& operator=(T* p)
    {
        reset(p);
        return *this;
    }
    Ptr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    // Replaces the pointee with a new instance of the class (null on failure).
    Result create(const UUID& clsid, Unknown* outer = nullptr)
    {
        return createInstance(clsid, outer, T::kIID, putVoid());
    }

    // Replaces the pointee with `from`'s T interface (null and kNoInterface when it
    // has none).
    Result query(Unknown* from) { return from->queryInterface(T::kIID, putVoid()); }

    T* get() const { return mPointer; }
    T* operator->() const { return mPointer; }
    T& operator*() const { return *mPointer; }
    explicit operator bool() const { return mPointer != nullptr; }

    // Releases the pointee and gives the address of the emptied pointer, for an
    // operation that hands out a reference.
    T** put()
    {
        reset();
        return &mPointer;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    // Gives up the reference without releasing it.
    T* detach()
    {
        T* p = mPointer;
        mPointer = nullptr;
        return p;
    }
    // Takes over a reference that the caller owns.
    void attach(T* p)
    {
        T* old = mPointer;
        mPointer = p;
        if (old)
            old->release();
    }
    // Adds a reference to `p` (may be null), then releases the old pointee.
    void reset(T* p = nullptr)
    {
        if (p)
            p->addRef();
        attach(p);
    }

private:
    T* mPointer = nullptr;
};

// Hands an object out through an out-parameter with a reference of the caller's own
// (null when there is none); kSuccess. The usual body of a getter of a held object:
//     ZUtils::Result getCamera(ZScene::Node** out) { return ZUtils::handOut(mCamera, out); }
template <class T, class U>
Result handOut(U* object, T** out)
{
    *out = object;
    if (object)
        object->addRef();
    return kSuccess;
}
template <class T>
Result handOut(const Ptr<T>& held, T** out)
{
    return handOut(held.get(), out);
}
// As handOut, for a getter that fails when it holds nothing: kFailure then.
template <class T>
Result handOutOrFail(const Ptr<T>& held, T** out)
{
    handOut(held, out);
    return held ? kSuccess : kFailure;
}

// A new component of class T, made from the process allocator, with its creation
// reference handed to the pointer (null when the allocation fails):
//     ZUtils::Ptr<Shape> shape = ZUtils::make<CircleImpl>(radius);
template <class T, class... Args>
Ptr<T> make(Args&&... args)
{
    Ptr<T> object;
    object.attach(new (CAllocator::theAllocator()) T(std::forward<Args>(args)...));
    return object;
}

} // namespace ZUtils
