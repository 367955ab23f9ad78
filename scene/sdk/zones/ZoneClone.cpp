// Cloning a zone: a new zone with the same radius and overlap flag, the parent link,
// root and nodes mapped through the clone context (links inside the copied nodes follow
// the copies), the propagate list, the keyed entries (object references to copied
// objects follow them) and the bindings (copied sources followed).
#include "ZoneImpl.h"

#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"

namespace ZScene {

ZUtils::Result ZoneImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    if (!context)
        return ZUtils::kFailure;
    return cloneWith<ZoneImpl>(context, CZone::kCLSID, static_cast<Zone*>(this), copy,
                               [&](ZoneImpl& other, Zone* made) {
                                   other.mInput.cloneFrom(made, mInput, context);
                                   ZUtils::Result result = mNodes.rebuildDependencies();
                                   if (ZUtils::failed(result))
                                       return result;
                                   result = cloneNodes(other, context);
                                   if (ZUtils::failed(result))
                                       return result;
                                   cloneZoneInto(other, context);
                                   return ZUtils::kSuccess;
                               });
}

ZUtils::Result ZoneImpl::cloneNodes(ZoneImpl& copy, CloneContext* context)
{
    if (!mRoot)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Node> root;
    ZUtils::Result result = copy.getRoot(root.put());
    if (ZUtils::failed(result))
        return result;
    context->addMapping(mRoot.get(), root.get());
    const bool copiesTransient = context->getFlag();
    // The order is copied first: cloning a node may change this zone.
    std::vector<NodeRecord*> order = mNodes.dependencyOrder();
    std::vector<std::pair<ZUtils::Ptr<Node>, bool>> nodes;
    for (size_t i = 1; i < order.size(); ++i)
        nodes.emplace_back(order[i]->node, (order[i]->flags & kRecordTransient) != 0);
    for (auto& [node, transient] : nodes) {
        if (!node || (transient && !copiesTransient))
            continue;
        ZUtils::Ptr<ZUtils::Unknown> cloned;
        if (context->getClone(node.get(), cloned.put()) == ZUtils::kFailure) {
            cloned = nullptr;
            ZUtils::Ptr<Cloneable> cloneable;
            if (ZUtils::failed(cloneable.query(node.get())))
                continue;
            ZUtils::Result made = cloneable->clone(context, cloned.put());
            if (made == ZUtils::kNotImplemented)
                continue;
            if (ZUtils::failed(made) || !cloned)
                return ZUtils::kFailure;
        }
        ZUtils::Ptr<Node> copied;
        if (!cloned || ZUtils::failed(copied.query(cloned.get())))
            return ZUtils::kFailure;
        result = transient ? copy.addTransientNode(copied.get()) : copy.addNode(copied.get());
        if (ZUtils::failed(result))
            return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
