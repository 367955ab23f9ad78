// "ZScene::CSceneGraphNode": one scene node in the optimiser's model, with the
// connections whose target (inputs) or source (outputs) it is, its name, class and
// the stored objects that refer to it. Attribute links are made and broken from either
// end; each end calls the other, and the re-entry flags stop the second call.
#pragma once

#include <string>
#include <vector>

#include "zscene/Node.h"
#include "zscenetools/SceneOptimizer.h"
#include "zutils/Implement.h"

namespace ZScene {

class SceneGraphConnection;

class SceneGraphNodeImpl final : public ZUtils::Implement<SceneGraphNode> {
public:
    ~SceneGraphNodeImpl() override;

    ZUtils::Result setBuilder(SceneGraphBuilder* builder) override;
    ZUtils::Result getBuilder(SceneGraphBuilder** out) override;
    ZUtils::Result getDatabase(ZStore::Database** out) override;
    ZUtils::Result setNode(Node* node, bool refresh) override;
    ZUtils::Result getNode(Node** out) override;
    bool isContainer() override;
    bool canBeRemoved() override;
    ZUtils::Result removeFromScene() override;
    bool isRemoved() override { return mRemoved; }
    ZUtils::Result connectInput(uint32_t inputName, uint32_t inputSlot, SceneGraphNode* source, uint32_t attributeName,
                                uint32_t attributeSlot) override;
    ZUtils::Result disconnectInput(uint32_t inputName, uint32_t inputSlot) override;
    ZUtils::Result disconnectInputsFromNode(SceneGraphNode* source) override;
    ZUtils::Result remapConnections(SceneGraphNode* from, SceneGraphNode* to) override;
    ZUtils::Result connectOutput(uint32_t attributeName, uint32_t attributeSlot, SceneGraphNode* target,
                                 uint32_t inputName, uint32_t inputSlot) override;
    ZUtils::Result disconnectOutput(SceneGraphNode* target, uint32_t inputName, uint32_t inputSlot) override;
    ZUtils::Result disconnectOutputAttribute(SceneGraphNode* target, uint32_t attributeName,
                                             uint32_t attributeSlot) override;
    ZUtils::Result disconnectOutputsToNode(SceneGraphNode* target) override;
    ZUtils::Result removeFromContainer() override;
    ZUtils::Result removeContainedNode(SceneGraphNode* node) override;
    ZUtils::Result addToThisContainer(SceneGraphNode* node) override;
    ZUtils::Result addToOtherContainer(SceneGraphNode* container) override;
    ZUtils::Result getInputConnections(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getOutputConnections(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getInputConnectionByName(uint32_t inputName, uint32_t inputSlot,
                                            SceneGraphNodeConnection** out) override;
    ZUtils::Result getOutputConnectionByAttributeAndSlot(uint32_t attributeName, uint32_t attributeSlot,
                                                         ZUtils::UnknownCollector** out) override;
    ZUtils::Result getReferencingObjects(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getParent(SceneGraphNode** out) override;
    ZUtils::Result getChildren(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getContainedNodes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result refreshConnections() override;
    ZUtils::Result refreshInputConnections() override;
    ZUtils::Result refreshOutputConnections() override;
    ZUtils::Result getNodeName(ZStore::Text** out) override;
    ZUtils::Result getNodeType(ZStore::Text** out) override;
    ZUtils::Result nodeCLSID(ZUtils::UUID* out) override;
    ZUtils::Result getDownstreamNodesWithCLSID(const ZUtils::UUID& classId, ZUtils::UnknownCollector** out) override;
    ZUtils::Result getDownstreamNodesWithIID(const ZUtils::UUID& interfaceId, ZUtils::UnknownCollector** out) override;
    ZUtils::Result freeNode() override;

    const std::string& name() const { return mName; }

private:
    using Connections = std::vector<ZUtils::Ptr<SceneGraphNodeConnection>>;
    bool checkIsValid();
    void updateNodeInfo();
    // The first connection of the list that answers `match`, or the end.
    template <class Match>
    static Connections::iterator find(Connections& list, Match&& match);
    // The attribute connection feeding the input slot, or the end of the inputs.
    Connections::iterator findAttributeInput(uint32_t inputName, uint32_t inputSlot);
    // The containment output that holds `node`, or the end of the outputs.
    Connections::iterator findContainment(SceneGraphNode* node);
    // The scene node as a container, or null.
    ZUtils::Ptr<Container> sceneContainer();
    // This node and every node reached through its outputs, each once, depth first.
    void collectDownstream(std::vector<SceneGraphNode*>& found);
    static ZUtils::Result handOut(const std::vector<ZUtils::Unknown*>& items, ZUtils::UnknownCollector** out);
    static ZUtils::Result handOut(const Connections& connections, ZUtils::UnknownCollector** out);
    // Hands out the nodes downstream of this one (itself included) that answer `match`.
    template <class Match>
    ZUtils::Result handOutDownstream(Match&& match, ZUtils::UnknownCollector** out);
    // Has `target` drop the input that the output connection `c` fed (taken off the
    // outputs already), with this node's own disconnectOutput kept out of it.
    void dropTargetInput(SceneGraphNode* target, SceneGraphConnection* c);
    // Runs `undo`, which takes the output connection `c` off from its other end, and
    // takes `c` off the outputs here when that end no longer knew it.
    template <class Undo>
    void dropOutput(SceneGraphConnection* c, Undo&& undo);

    Connections mInputs;
    Connections mOutputs;
    SceneGraphBuilder* mBuilder = nullptr;
    ZUtils::Ptr<Node> mNode;
    std::string mName;
    std::string mType;
    ZUtils::UUID mClassId{};
    std::vector<ZUtils::Ptr<SceneNodeReference>> mReferences;
    bool mRemoved = false;
    bool mInDisconnectInput = false;
    bool mInDisconnectOutput = false;
    bool mIsContainer = false;
};

inline SceneGraphNodeImpl* modelNodeOf(SceneGraphNode* node)
{
    return static_cast<SceneGraphNodeImpl*>(node);
}

} // namespace ZScene
