// An owned interface pointer that a codec can code in place.
//
// Persist operations hand codecs the address of the pointer they hold (codeObject
// reads through it when writing, and decodes into the object it holds, or stores a
// new object, when reading), so the pointer must be a plain interface pointer that is
// not emptied first, as Ptr::put would do.
#pragma once

#include "zutils/Unknown.h"

namespace ZStore {

template <class T>
class ObjectSlot {
public:
    ObjectSlot() = default;
    ObjectSlot(const ObjectSlot&) = delete;
    ObjectSlot& operator=(const ObjectSlot&) = delete;
    ~ObjectSlot() { reset(); }

    T* get() const { return mPointer; }
    T* operator->() const { return mPointer; }
    explicit operator bool() const { return mPointer != nullptr; }

    // Holds `p` (a reference is added), releasing what was held.
    void reset(T* p = nullptr)
    {
        if (p)
            p->addRef();
        T* old = mPointer;
        mPointer = p;
        if (old)
            old->release();
    }

    // The pointer's address, for codeObject and getObjectLater.
    void** address() { return reinterpret_cast<void**>(&mPointer); }

private:
    T* mPointer = nullptr;
};

} // namespace ZStore
