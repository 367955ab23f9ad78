// "ZStore::SetNode": one node of a set's AVL tree, holding one element. The parent
// link is not counted (the parent holds its children).
#pragma once

#include <stdint.h>

#include "ObjectSlot.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class SetNode final : public ZUtils::ImplementAggregatable<ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{602BA673-B809-11D9-93F5-0003C923BD89}");
    static constexpr uint32_t kVersion = 1;

    explicit SetNode(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // The node behind any interface of a set node (stored or not), or null.
    static SetNode* from(ZUtils::Unknown* object);

    SetNode* left() const { return mLeft.get() ? static_cast<SetNode*>(mLeft.get()) : nullptr; }
    SetNode* right() const { return mRight.get() ? static_cast<SetNode*>(mRight.get()) : nullptr; }
    void setLeft(SetNode* node) { mLeft.reset(node); }
    void setRight(SetNode* node) { mRight.reset(node); }
    // Drops every link and the value.
    void unlink();

    // Persistent: a group "node" holding "balance", "value", "left" and "right".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Makes this node the parent of its children (a child that is not a set node is
    // dropped).
    ZUtils::Result onLoaded() override;

    int32_t balance = 0; // height of the right subtree minus that of the left
    SetNode* parent = nullptr;
    // Slots a codec may fill after persist returns (a reference to a later object).
    ObjectSlot<ZUtils::Unknown> value;

private:
    ObjectSlot<ZIO::Persistent> mLeft;
    ObjectSlot<ZIO::Persistent> mRight;
};

} // namespace ZStore
