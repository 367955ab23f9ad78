/*
 * Fills a table with one model node per scene node, then links the models in two passes: inputs
 * read from the scene first, outputs gathered from those inputs second. The table owns the models,
 * and the models point back to the builder without owning it, so teardown has to cut that pointer.
 * Nodes added after the build are linked as they enter the table.
 */
#include "SceneGraphBuilderImpl.h"

#include <algorithm>

#include "OptimizerLog.h"
#include "SceneGraphConnection.h"
#include "SceneGraphNodeImpl.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/EnumWalk.h"

namespace ZScene {

SceneGraphBuilderImpl::SceneGraphBuilderImpl() : mMetaLoader(ZToolMeta::kDatabaseMetaLoaderClass) {}

SceneGraphBuilderImpl::~SceneGraphBuilderImpl()
{
    // The table is emptied before the models are freed, so a lookup made during teardown finds
    // nothing. freeNode drops each model's links; links hold both ends, so models would otherwise
    // keep one another alive.
    std::map<Node*, ZUtils::Ptr<SceneGraphNode>> table;
    table.swap(mTable);
    for (auto& [node, model] : table) {
        model->freeNode();
        mDetached.push_back(model.get());
    }
    // Nodes destroyed now leave the detach list through forgetSceneGraphNode.
    table.clear();
    // What is left in the list is still held by someone else and outlives the builder, so its
    // pointer back is cleared.
    for (SceneGraphNode* model : mDetached)
        model->setBuilder(nullptr);
    mDetached.clear();
    mMetaLoader = nullptr;
}

ZUtils::Ptr<SceneGraphNode> SceneGraphBuilderImpl::model(Node* node)
{
    auto created = ZUtils::make<SceneGraphNodeImpl>();
    created->setBuilder(this);
    // Passes false because the node is not in the table yet; addSceneGraphNode refreshes the links
    // once it is.
    created->setNode(node, false);
    ZUtils::Ptr<SceneGraphNode> result(created.get());
    if (ZUtils::failed(addSceneGraphNode(result.get())))
        return {};
    return result;
}

void SceneGraphBuilderImpl::expand(Node* node)
{
    ZUtils::Ptr<Container> container;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    if (!node || ZUtils::failed(container.query(node)) || ZUtils::failed(container->getNodes(nodes.put())) || !nodes ||
        nodes->remaining() == 0)
        return;
    ZUtils::Ptr<Node> root;
    container->getRoot(root.put());
    if (root && !mTable.count(root.get()))
        model(root.get());
    // A child enters the table before it is expanded, so a node met a second time is skipped and
    // the recursion ends.
    ZUtils::forEachOffering<Node>(nodes.get(), [&](Node* child) {
        if (child != root.get() && !mTable.count(child) && model(child))
            expand(child);
    });
}

ZUtils::Result SceneGraphBuilderImpl::build(ZUtils::Unknown* container, SceneGraphNode** root)
{
    ZUtils::TraceSection trace("SceneGraphBuilder::build");
    ZUtils::Ptr<Container> top;
    if (!container || !root || ZUtils::failed(top.query(container)))
        return ZUtils::kInvalidData;
    // While this is set addSceneGraphNode does not refresh links, since sources not yet in the
    // table would be left out.
    mBuilding = true;
    if (!mTable.count(top.get()))
        model(top.get());
    expand(top.get());
    for (auto& [node, model] : mTable)
        model->refreshInputConnections();
    // Needs every input list complete, because findConnectionsFrom searches them for links leaving
    // a node.
    for (auto& [node, model] : mTable)
        model->refreshOutputConnections();
    mBuilding = false;
    return getSceneGraphNode(top.get(), root);
}

ZUtils::Result SceneGraphBuilderImpl::findConnectionsFrom(SceneGraphNode* source, ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector || !out)
        return ZUtils::kFailure;
    for (auto& [node, model] : mTable) {
        ZUtils::Ptr<ZUtils::UnknownCollector> inputs;
        if (ZUtils::failed(model->getInputConnections(inputs.put())) || !inputs)
            continue;
        ZUtils::Unknown* item = nullptr;
        while (inputs->next(1, &item, nullptr) == ZUtils::kSuccess) {
            if (connectionOf(item)->source() == source)
                collector->add(1, &item);
            item->release();
        }
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphBuilderImpl::getSceneGraphNode(Node* node, SceneGraphNode** out)
{
    if (!node || !out)
        return ZUtils::kInvalidData;
    auto found = mTable.find(node);
    if (found == mTable.end())
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<SceneGraphNode>(found->second).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphBuilderImpl::addSceneGraphNode(SceneGraphNode* node)
{
    if (!node)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::Ptr<Node> scene;
    if (ZUtils::failed(node->getNode(scene.put())) || !scene)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    if (mTable.count(scene.get())) {
        static ZUtils::LogCategory category(kOptimizerCategory);
        return ZUtils::raiseError(ZUtils::kInvalidData, "Node already has a SceneGraphNode object for it",
                                  category.id());
    }
    mTable.emplace(scene.get(), ZUtils::Ptr<SceneGraphNode>(node));
    if (!mBuilding) {
        node->refreshInputConnections();
        node->refreshOutputConnections();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphBuilderImpl::removeSceneGraphNode(SceneGraphNode* node)
{
    for (auto entry = mTable.begin(); entry != mTable.end(); ++entry) {
        if (entry->second.get() != node)
            continue;
        // The table may hold the last reference, so this one keeps the model alive through
        // freeNode.
        ZUtils::Ptr<SceneGraphNode> held = entry->second;
        mTable.erase(entry);
        held->freeNode();
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphBuilderImpl::forgetSceneGraphNode(SceneGraphNode* node)
{
    mDetached.erase(std::remove(mDetached.begin(), mDetached.end(), node), mDetached.end());
    return ZUtils::kSuccess;
}

} // namespace ZScene
