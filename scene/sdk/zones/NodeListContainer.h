// NodeListContainer<Impl>: what the zone and the level share as containers over a node
// list: the list itself, the root made with the first node, the container operations the
// list answers, the render list and the overlaps of foreign nodes. `Impl` is the class's
// component base; it lists Zone (or Level), ZRender::Renderable and Overlappable. The
// class gives the list's host side (placeRoot, nodesChanged).
#pragma once

#include "NodeList.h"
#include "zio/Persistent.h"
#include "zrender/Renderable.h"
#include "zscene/RenderList.h"
#include "zscene/Root.h"
#include "zscenehelp/NewRoot.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"

namespace ZScene {

template <class Impl>
class NodeListContainer : public ScheduleOnlyRenderable<Impl>, protected NodeListHost {
public:
    explicit NodeListContainer(ZUtils::Unknown* outer) : ScheduleOnlyRenderable<Impl>(outer), mNodes(this, this) {}

    // Container
    ZUtils::Result findDependentNodes(Node* node, ZUtils::UnknownCollector** out) override
    {
        return mNodes.findDependentNodes(node, out);
    }
    ZUtils::Result getRoot(Node** out) override
    {
        *out = nullptr;
        ZUtils::Result result = ensureRoot();
        if (ZUtils::failed(result))
            return result;
        *out = mRoot.get();
        mRoot->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result releaseRenderable(Node* node) override { return mNodes.releaseRenderable(node); }
    ZUtils::Result refreshRenderable(Node* node) override { return mNodes.refreshRenderable(node); }
    ZUtils::Result releaseIntersectable(Node* node) override { return mNodes.releaseIntersectable(node); }
    ZUtils::Result refreshIntersectable(Node* node) override { return mNodes.refreshIntersectable(node); }

    // Zone
    ZUtils::Result getRenderList(RenderList** out) override
    {
        *out = mNodes.renderList();
        if (*out)
            (*out)->addRef();
        return ZUtils::kSuccess;
    }

    // Renderable: the nodes are scheduled and drawn by themselves.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile*,
                                  ZUtils::Unknown* extra, uint32_t flags) override
    {
        return mNodes.render(context, device, extra, flags);
    }

    // Overlappable: another zone's node tracked for overlaps with these nodes.
    ZUtils::Result trackOverlap(Overlappable* other) override { return mNodes.trackForeign(other); }
    ZUtils::Result untrackOverlap(Overlappable* other) override { return mNodes.untrackForeign(other); }

protected:
    // Before the nodes are written: the list's records marked stale and the dependencies
    // rebuilt, so that the stored order is the dependency order.
    void prepareNodes(ZIO::Codec* codec)
    {
        if (!codec->isReading()) {
            mNodes.markStale();
            mNodes.rebuildDependencies();
        }
    }

    // The list's update of `node`, with the container active for it: one that is not
    // (`inactive`) is activated for the update and deactivated after it.
    void updateWhileActive(Node* node, bool inactive)
    {
        if (inactive)
            this->activate();
        UpdateState state;
        mNodes.updateNodes(node, state);
        if (inactive)
            this->deactivate();
    }

    // The root, made and added as the first node on first need.
    ZUtils::Result ensureRoot()
    {
        if (mRoot)
            return ZUtils::kSuccess;
        ZUtils::Result result = makeRoot(this, mRoot);
        return ZUtils::succeeded(result) ? mNodes.addNode(mRoot.get(), false) : result;
    }

    ZUtils::Ptr<Root> mRoot;
    NodeList mNodes;
};

} // namespace ZScene
