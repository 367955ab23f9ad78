// "ZScene::CSceneGraphBuilder": makes the optimiser's model of one container (a model
// node for every node of the container and of its sub-containers, depth first), keeps
// the table from scene node to model node, and tears the model down when it goes.
// While it lives, the tool metadata of every database open when it was made is loaded.
#pragma once

#include <map>
#include <vector>

#include "zscene/Node.h"
#include "zscenetools/SceneOptimizer.h"
#include "zutils/Implement.h"

namespace ZScene {

class SceneGraphBuilderImpl final : public ZUtils::Implement<SceneGraphBuilder> {
public:
    SceneGraphBuilderImpl();
    ~SceneGraphBuilderImpl() override;

    ZUtils::Result build(ZUtils::Unknown* container, SceneGraphNode** root) override;
    ZUtils::Result findConnectionsFrom(SceneGraphNode* source, ZUtils::UnknownCollector** out) override;
    ZUtils::Result getSceneGraphNode(Node* node, SceneGraphNode** out) override;
    ZUtils::Result addSceneGraphNode(SceneGraphNode* node) override;
    ZUtils::Result removeSceneGraphNode(SceneGraphNode* node) override;
    ZUtils::Result forgetSceneGraphNode(SceneGraphNode* node) override;

private:
    // The new model node of the scene node, or null when it has one already.
    ZUtils::Ptr<SceneGraphNode> model(Node* node);
    void expand(Node* node);

    bool mBuilding = false;
    std::map<Node*, ZUtils::Ptr<SceneGraphNode>> mTable;
    ZUtils::Ptr<ZUtils::Unknown> mMetaLoader;
    std::vector<SceneGraphNode*> mDetached;
};

} // namespace ZScene
