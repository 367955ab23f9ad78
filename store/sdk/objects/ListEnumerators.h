// The list-backed enumerators of object ids and of names that the store's parts
// fill and hand out.
//
//     ZStore::EnumOIDImpl* ids = new (ZUtils::CAllocator::theAllocator()) ZStore::EnumOIDImpl;
//     ids->addUnique(4);
//     *out = ids;                      // handed out with its creation reference
#pragma once

#include <stdint.h>

#include "zstore/Enumerators.h"
#include "zstore/Text.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

namespace ZStore {

// The enumeration half of a list-backed enumerator: the items in the order they were
// added, handed out from a cursor. `Item` is what the list holds; Derived hands one
// out as the T that Enum's next gives (handOut) and is what clone makes.
template <class Derived, class Enum, class T, class Item>
class ListEnum : public ZUtils::Implement<Enum> {
public:
    ZUtils::Result next(uint32_t n, T* out, uint32_t* fetched) override
    {
        uint32_t given = 0;
        ZUtils::Result result = ZUtils::kSuccess;
        for (; given < n; ++given) {
            if (mPosition >= mItems.count()) {
                result = ZUtils::kEnd;
                break;
            }
            out[given] = Derived::handOut(mItems[mPosition++]);
        }
        if (fetched)
            *fetched = given;
        return result;
    }

    ZUtils::Result skip(uint32_t n) override
    {
        if (n > mItems.count() - mPosition) {
            mPosition = mItems.count();
            return ZUtils::kEnd;
        }
        mPosition += n;
        return ZUtils::kSuccess;
    }

    ZUtils::Result reset() override
    {
        mPosition = 0;
        return ZUtils::kSuccess;
    }

    // A copy of the list, its cursor at the first item.
    ZUtils::Result clone(Enum** out) override
    {
        Derived* copy = new (ZUtils::CAllocator::theAllocator()) Derived;
        if (!copy) {
            *out = nullptr;
            return ZUtils::kFailure;
        }
        copy->mItems = mItems;
        *out = copy;
        return ZUtils::kSuccess;
    }

protected:
    ZUtils::Vector<Item> mItems;
    uint32_t mPosition = 0;
};

class EnumOIDImpl final : public ListEnum<EnumOIDImpl, EnumOID, uint32_t, uint32_t> {
public:
    // Appends the id; false when no memory can be had.
    bool add(uint32_t oid);
    // Appends the id unless the list holds it already; whether it was added.
    bool addUnique(uint32_t oid);

    static uint32_t handOut(uint32_t oid) { return oid; }
};

class EnumTextImpl final : public ListEnum<EnumTextImpl, EnumText, Text*, ZUtils::Ptr<Text>> {
public:
    // Appends the text (a reference is kept).
    void add(Text* text);

    // Texts are handed out with a reference for the caller.
    static Text* handOut(const ZUtils::Ptr<Text>& text)
    {
        text->addRef();
        return text.get();
    }
};

} // namespace ZStore
