// "ZStore::CSet": a set of distinct objects kept in an AVL tree of SetNode objects.
// Its stored form is the flat list of its elements in order; the tree is built
// again when it is loaded.
#pragma once

#include <stdint.h>

#include <deque>

#include "ObjectSlot.h"
#include "SetNode.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/Set.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class SetImpl final : public ZUtils::ImplementAggregatable<Set, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit SetImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ~SetImpl() override;

    // Set
    bool add(ZUtils::Unknown* object) override;
    bool remove(ZUtils::Unknown* object) override;
    void clear() override;
    bool contains(ZUtils::Unknown* object, ZUtils::Unknown** element) override;
    void iterate(ZUtils::EnumUnknown** out) override;
    void setComparison(Comparison* comparison) override { mComparison.reset(comparison); }
    void getComparison(Comparison** out) override;

    // Persistent: version 2 "contents" ("size" and each "element") then
    // "comparison"; version 1 (read only) "top" (the root node) then "comparison".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSet::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Adds the elements read from "contents", in their stored order.
    ZUtils::Result onLoaded() override;

    SetNode* root() const { return mRoot.get() ? static_cast<SetNode*>(mRoot.get()) : nullptr; }
    static SetNode* leftmost(SetNode* node);
    static SetNode* successor(SetNode* node);

private:
    void releaseTree(bool deleteNodes);
    int32_t compare(ZUtils::Unknown* a, ZUtils::Unknown* b);
    // The node holding an element equal to the object, or null with the last node
    // visited in *last.
    SetNode* find(ZUtils::Unknown* object, SetNode** last);
    SetNode* newNode();
    void setRoot(SetNode* node) { mRoot.reset(node); }
    // Puts `replacement` where `old` hangs under `parent` (or at the root).
    void replaceChild(SetNode* parent, SetNode* old, SetNode* replacement);
    void rotateLeft(SetNode* node);
    void rotateRight(SetNode* node);
    // Rotates a node whose balance reached -2 or 2; gives the subtree's new top and
    // whether the subtree lost height.
    SetNode* rebalance(SetNode* node, bool* shorter);
    void balanceAfterInsert(SetNode* node);
    void balanceAfterRemove(SetNode* parent, bool fromLeft);
    ZUtils::Result persistContents(ZIO::Codec* codec);

    // Slots a codec may fill after persist returns (references to later objects),
    // so the element list keeps its slots in place as it grows.
    ObjectSlot<ZIO::Persistent> mRoot;
    ObjectSlot<Comparison> mComparison;
    std::deque<ObjectSlot<ZUtils::Unknown>> mLoaded;
};

} // namespace ZStore
