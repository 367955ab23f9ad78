// ContainerBase<Impl>: the defaults every container starts from, for containers that
// keep their children their own way (the zone): the node defaults of NodeBaseExt (the
// entry and container accessors, kNotImplemented for the inputs, the bounding box and
// clone), kNotImplemented for inputChanged and the listeners; update clears and
// invalidate sets the needs-update flag; child changes and subtree listeners are passed
// on to the own container.
//
// `Impl` is the class's component base; it lists Container and Cloneable.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zscenehelp/NodeBase.h"

namespace ZScene {

template <class Impl>
class ContainerBase : public NodeBaseExt<Impl> {
public:
    using NodeBaseExt<Impl>::NodeBaseExt;

    void update(UpdateContext*, UpdateState&, uint32_t) override { mNeedsUpdate = false; }
    void invalidate() override { mNeedsUpdate = true; }
    ZUtils::Result onChildChanged(Node*, uint32_t, ContainerEntry*) override
    {
        if (this->mContainer)
            this->mContainer->onChildChanged(this, 0, this->mEntry);
        return ZUtils::kSuccess;
    }
    ZUtils::Result inputChanged(Node*, Node*, Node*, ContainerEntry*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override
    {
        return this->mContainer ? this->mContainer->addSubtreeListener(overlappable) : ZUtils::kSuccess;
    }
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override
    {
        return this->mContainer ? this->mContainer->removeSubtreeListener(overlappable) : ZUtils::kSuccess;
    }
    ZUtils::Result addListener(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeListener(Node*) override { return ZUtils::kNotImplemented; }
    // An update outside the frame loop: a nested container that needs an update leaves
    // it to its own container.
    void updateNode(Node* node) override
    {
        if (this->mContainer && mNeedsUpdate)
            this->mContainer->updateNode(this);
        else
            updateNodeHere(node);
    }

protected:
    // The container's own update of one node outside the frame loop.
    virtual void updateNodeHere(Node* node) = 0;

    bool mNeedsUpdate = false;
};

} // namespace ZScene
