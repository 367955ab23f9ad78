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
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

namespace ZStore {

class EnumOIDImpl final : public ZUtils::Implement<EnumOID> {
public:
    // Appends the id; false when no memory can be had.
    bool add(uint32_t oid);
    // Appends the id unless the list holds it already; whether it was added.
    bool addUnique(uint32_t oid);

    ZUtils::Result next(uint32_t n, uint32_t* out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override;
    ZUtils::Result clone(EnumOID** out) override;

private:
    ZUtils::Vector<uint32_t> mIds;
    uint32_t mPosition = 0;
};

class EnumTextImpl final : public ZUtils::Implement<EnumText> {
public:
    // Appends the text (a reference is kept).
    void add(Text* text);

    // Texts are handed out with a reference for the caller.
    ZUtils::Result next(uint32_t n, Text** out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override;
    ZUtils::Result clone(EnumText** out) override;

private:
    ZUtils::Vector<ZUtils::Ptr<Text>> mTexts;
    uint32_t mPosition = 0;
};

} // namespace ZStore
