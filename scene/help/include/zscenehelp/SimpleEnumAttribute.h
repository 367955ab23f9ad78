// An enumerator over a fixed list of (attribute, slot) pairs of one attribute provider:
// each step hands out the provider's attribute for the next pair. Nodes that offer many
// attributes give it out from their attribute enumeration:
//
//     static const uint32_t ids[] = {kAttrWorldMatrix, kAttrBox};
//     static const uint32_t slots[] = {0, 0};
//     auto items = ZUtils::make<ZScene::SimpleEnumAttribute>(provider, ids, slots, 2);
//
// The id and slot arrays belong to the creator and must outlive the enumerator and its
// clones (which share them).
#pragma once

#include <stdint.h>

#include "zutils/Enumerators.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShell {
class AttributeProvider;
}

namespace ZScene {

class SimpleEnumAttribute final : public ZUtils::Implement<ZUtils::EnumUnknown> {
public:
    SimpleEnumAttribute(ZShell::AttributeProvider* provider, const uint32_t* ids, const uint32_t* slots, uint32_t size);

    // A provider failure ends the walk at once, the cursor after the last pair handed out.
    ZUtils::Result next(uint32_t count, ZUtils::Unknown** out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t count) override;
    ZUtils::Result reset() override;
    // A copy at the same position.
    ZUtils::Result clone(ZUtils::EnumUnknown** out) override;

private:
    ZUtils::Ptr<ZShell::AttributeProvider> mProvider;
    const uint32_t* mIds;
    const uint32_t* mSlots;
    uint32_t mSize;
    uint64_t mPosition = 0;
};

} // namespace ZScene
