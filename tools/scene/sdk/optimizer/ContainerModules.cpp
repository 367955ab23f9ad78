/*
 * Removes zones that wrap a single node, and supplies a second module that leaves the scene alone.
 * For each removable zone below the root, optimizeScene() compares the node count with the one
 * kept in mSeenZones to decide on another run, then calls tryCondensingNode(). That method makes
 * its checks before it rewires the node, removes the zone and passes the zone's name on.
 */
#include "ContainerModules.h"

#include "OptimizerLog.h"
#include "zscene/LODHolder.h"
#include "zscene/Zone.h"
#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"

namespace ZScene {

namespace {

// A failure gives an empty list, which callers cannot tell from a container without nodes.
std::vector<ZUtils::Ptr<Node>> nodesOf(Container* container)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> list;
    if (!container || ZUtils::failed(container->getNodes(list.put())) || !list)
        return {};
    return ZUtils::objectsOf<Node>(list.get());
}

} // namespace

ContainerCondenser::ContainerCondenser() : OptimizerModuleBase(60, "Container Condenser", kContainerCondenserClass) {}

ZUtils::Result ContainerCondenser::optimizeScene(SceneGraphNode* root, bool* runAgain)
{
    ZUtils::TraceSection trace("ContainerCondenser::optimizeScene");
    *runAgain = false;
    bool changed = false;
    for (auto& zone : downstreamNodes(root, CZone::kCLSID)) {
        if (zone->isRemoved() || !zone->canBeRemoved())
            continue;
        ZUtils::Ptr<Container> container;
        container.query(sceneNodeOf(zone.get()).get());
        const uint32_t count = uint32_t(nodesOf(container.get()).size());
        auto seen = mSeenZones.find(container.get());
        // The count is taken before this zone is condensed. A zone first met with 3 nodes asks for
        // another run; if it still has 3 in that run it does not ask again, so the requests stop
        // once the counts settle.
        if (seen == mSeenZones.end() || seen->second != count) {
            mSeenZones[container.get()] = count;
            *runAgain = true;
        }
        if (tryCondensingNode(zone.get()))
            changed = true;
    }
    return changed ? ZUtils::kSuccess : ZUtils::kFalse;
}

bool ContainerCondenser::tryCondensingNode(SceneGraphNode* zoneModel)
{
    ZUtils::TraceSection trace("ContainerCondenser::tryCondensingNode");
    zoneModel->refreshConnections();
    ZUtils::Ptr<Container> zone;
    if (ZUtils::failed(zone.query(sceneNodeOf(zoneModel).get())))
        return false;
    ZUtils::Ptr<Container> outer;
    zone->getContainer(outer.put());
    if (!outer)
        return false;
    ZUtils::Ptr<LODHolder> lod;
    if (ZUtils::succeeded(lod.query(outer.get()))) {
        Z_LOG_WARNING(kOptimizerCategory, "Cannot optimize out containers within a LODHolder");
        return false;
    }
    if (!modelNodes([&](ZUtils::UnknownCollector** out) { return zoneModel->getChildren(out); }).empty())
        return false;
    ZUtils::Ptr<Node> zoneRoot;
    zone->getRoot(zoneRoot.put());
    ZUtils::Ptr<Node> single;
    // The root is skipped, so a zone with its root and one other node passes. A second other node
    // ends the attempt, and finding none leaves single null for the check that follows.
    for (auto& node : nodesOf(zone.get())) {
        if (node.get() == zoneRoot.get())
            continue;
        if (single)
            return false;
        single = node;
    }
    ZUtils::Ptr<SceneGraphNode> parent;
    if (!single || ZUtils::failed(zoneModel->getParent(parent.put())) || !parent)
        return false;
    ZUtils::Ptr<SceneGraphBuilder> builder;
    zoneModel->getBuilder(builder.put());
    ZUtils::Ptr<SceneGraphNode> singleModel;
    ZUtils::Ptr<SceneGraphNode> outerModel;
    if (!builder || ZUtils::failed(builder->getSceneGraphNode(single.get(), singleModel.put())) ||
        ZUtils::failed(builder->getSceneGraphNode(outer.get(), outerModel.put())))
        return false;
    // The rewiring starts here; the returns above leave the zone in place. The node's connections
    // to the zone go over to the outer container before the zone is removed.
    singleModel->remapConnections(zoneModel, outerModel.get());
    ZUtils::Ptr<Node> parentNode = sceneNodeOf(parent.get());
    // The node now takes its world matrix from the zone's parent, which gives it the zone's place
    // in the hierarchy.
    single->setInput(kAttrWorldMatrix, 0, parentNode.get(), kAttrWorldMatrix, 0);
    singleModel->refreshConnections();
    outerModel->refreshConnections();
    parent->refreshConnections();
    // Read while the zone is still in the scene, because the rename needs it after the removal.
    const std::string zoneName = nodeNameOf(zoneModel);
    Z_LOG_INFO(kOptimizerCategory, "Removing condensed container '%s'", zoneName.c_str());
    zoneModel->removeFromScene();
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZStore::Index> names;
    if (ZUtils::succeeded(stored.query(single.get())) && ZUtils::succeeded(stored->getDatabase(database.put())) &&
        database && ZUtils::succeeded(database->getNameIndex(names.put())) && names) {
        const char* oldName = names->getName(stored->getOid());
        if (oldName && *oldName) {
            // Copied because the pointer comes from the index, and removing the entry may
            // invalidate it. A node without a name does not get here and stays unnamed.
            const std::string old = oldName;
            Z_LOG_INFO(kOptimizerCategory, "Renaming node '%s' to '%s'", old.c_str(), zoneName.c_str());
            names->remove(old.c_str());
            names->add(zoneName.c_str(), stored->getOid());
        }
    }
    return true;
}

LODChildZoneCollapser::LODChildZoneCollapser()
    : OptimizerModuleBase(30, "LOD Zone Collapser", kLODChildZoneCollapserClass)
{}

ZUtils::Result LODChildZoneCollapser::optimizeScene(SceneGraphNode*, bool*)
{
    ZUtils::TraceSection trace("LODChildZoneCollapser::optimizeScene");
    // The same "no change" result as the condenser's; runAgain is not written, so the caller's
    // value stands.
    return ZUtils::kFalse;
}

} // namespace ZScene
