// ContainerBase<Impl>: the defaults every container starts from, for containers that
// keep their children their own way (the zone): the entry and container accessors,
// kNotImplemented for the inputs, the bounding box, inputChanged, the listeners and
// clone; update clears and invalidate sets the needs-update flag; child changes and
// subtree listeners are passed on to the own container.
//
// `Impl` is the class's component base; it lists Container and Cloneable.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"

namespace ZScene {

template <class Impl>
class ContainerBase : public Impl {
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
    void update(UpdateContext*, UpdateState&, uint32_t) override { mNeedsUpdate = false; }
    void activate() override {}
    void deactivate() override {}
    void invalidate() override { mNeedsUpdate = true; }
    void requestUpdate() override
    {
        if (mContainer)
            mContainer->updateNode(this);
    }
    ZUtils::Result onChildChanged(Node*, uint32_t, ContainerEntry*) override
    {
        if (mContainer)
            mContainer->onChildChanged(this, 0, mEntry);
        return ZUtils::kSuccess;
    }
    ZUtils::Result inputChanged(Node*, Node*, Node*, ContainerEntry*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override
    {
        return mContainer ? mContainer->addSubtreeListener(overlappable) : ZUtils::kSuccess;
    }
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override
    {
        return mContainer ? mContainer->removeSubtreeListener(overlappable) : ZUtils::kSuccess;
    }
    ZUtils::Result addListener(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeListener(Node*) override { return ZUtils::kNotImplemented; }
    // An update outside the frame loop: a nested container that needs an update leaves
    // it to its own container.
    void updateNode(Node* node) override
    {
        if (mContainer && mNeedsUpdate)
            mContainer->updateNode(this);
        else
            updateNodeHere(node);
    }
    ZUtils::Result clone(CloneContext*, ZUtils::Unknown** copy) override
    {
        *copy = nullptr;
        return ZUtils::kNotImplemented;
    }

protected:
    // The container's own update of one node outside the frame loop.
    virtual void updateNodeHere(Node* node) = 0;

    ContainerEntry* mEntry = nullptr;
    Container* mContainer = nullptr;
    bool mNeedsUpdate = false;
};

} // namespace ZScene
