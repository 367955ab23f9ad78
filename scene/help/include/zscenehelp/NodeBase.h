// The node bases of the node classes.
//
// NodeBaseExt<Impl> gives the Node operations every node shares: the container entry
// and the container, requestUpdate through the container, and kNotImplemented for
// the inputs, the bounding box and clone. ChildNodeBaseExt<Impl> adds the parent link
// (ChildHelper) and answers the input operations with it:
//
//     class LampImpl final : public ZScene::ChildNodeBaseExt<
//                                ZUtils::ImplementAggregatable<ZScene::Node, ZScene::Cloneable, ...>> {
//     public:
//         using ChildNodeBaseExt::ChildNodeBaseExt;
//         void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override;
//         ...  // place the lamp by *mInput.parentMatrix()
//     };
//
// `Impl` is the class's component base; it lists Node (or an interface derived from
// it) and Cloneable among its interfaces.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zscenehelp/ChildHelper.h"

namespace ZScene {

template <class Impl>
class NodeBaseExt : public Impl {
public:
    using Impl::Impl;

    void setContainerEntry(ContainerEntry* entry) override { mEntry = entry; }
    ContainerEntry* getContainerEntry() override { return mEntry; }
    ZUtils::Result setContainer(Container* container) override
    {
        mContainer = container;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getContainer(Container** out) override
    {
        *out = mContainer;
        if (mContainer)
            mContainer->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getInput(uint32_t, uint32_t, Node** sourceNode, uint32_t*, uint32_t*) override
    {
        *sourceNode = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result setInput(uint32_t, uint32_t, Node*, uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getBoundingBox(ZMath::Box3f&, ZMath::Matrix4f&) override { return ZUtils::kNotImplemented; }
    void activate() override {}
    void deactivate() override {}
    void invalidate() override {}
    void requestUpdate() override
    {
        if (mContainer)
            mContainer->updateNode(this);
    }
    ZUtils::Result clone(CloneContext*, ZUtils::Unknown** copy) override
    {
        *copy = nullptr;
        return ZUtils::kNotImplemented;
    }

protected:
    ContainerEntry* mEntry = nullptr;
    Container* mContainer = nullptr;
};

template <class Impl>
class ChildNodeBaseExt : public NodeBaseExt<Impl> {
public:
    using NodeBaseExt<Impl>::NodeBaseExt;

    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override { return mInput.getInputs(out); }
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override
    {
        return mInput.getInput(id, slot, sourceNode, sourceId, sourceSlot);
    }
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override
    {
        return mInput.setInput(this, id, slot, source, sourceId, sourceSlot);
    }
    void activate() override { mInput.refreshParentMatrix(); }

protected:
    ChildHelper mInput;
};

} // namespace ZScene
