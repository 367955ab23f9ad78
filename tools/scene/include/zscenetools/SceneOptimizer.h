// The scene optimiser: rewrites a stored container into a leaner scene that draws the
// same. It loads every optimisation module (each a class registered as implementing
// SceneOptimizerModule), builds a model of the container's scene graph and runs the
// modules on it, in ascending priority, until none asks to run again:
//
//     ZScene::CSceneOptimizer optimizer;
//     optimizer->loadModules();
//     optimizer->optimize(container);      // the container's databases are changed
//
// The same object is the database console's "optimizecontainer" command.
//
// The model (SceneGraphBuilder, SceneGraphNode, SceneGraphNodeConnection) has one node
// per scene node of the container, its sub-containers and the scene's root node, and
// one connection object per link: an attribute link (an input of the target bound to an
// attribute of the source) or a containment (the source container holds the target).
// Every rewiring operation changes the scene nodes and containers at once and keeps the
// connection lists of both ends in step; a removed node has already left its database.
// Which stored objects refer to a node (SceneNodeReference) comes from the databases'
// tool metadata and decides whether the node may be removed.
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStore {
class Database;
class Text;
} // namespace ZStore

namespace ZScene {

class Node;
class SceneGraphNode;

// Connection kinds.
inline constexpr uint32_t kConnectionAttribute = 0;
inline constexpr uint32_t kConnectionContainment = 1;

class SceneGraphNodeConnection : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneGraphNodeConnection, ZUtils::Unknown, "{E687686A-E8A4-11D9-9B2D-0020188C4E9A}");

    // A non-zero kind clears the names and slots, whose accessors then fail.
    virtual ZUtils::Result setKind(uint32_t kind) = 0;
    virtual ZUtils::Result getKind(uint32_t* out) = 0;
    virtual ZUtils::Result setSourceNode(SceneGraphNode* node) = 0;
    // With a reference; *out is left alone when no node is set.
    virtual ZUtils::Result getSourceNode(SceneGraphNode** out) = 0;
    virtual ZUtils::Result setTargetNode(SceneGraphNode* node) = 0;
    virtual ZUtils::Result getTargetNode(SceneGraphNode** out) = 0;
    // Same kind and ends, and for attribute links the same names and slots.
    virtual bool isEqual(SceneGraphNodeConnection* other) = 0;
    virtual ZUtils::Result setAttributeName(uint32_t name) = 0;
    virtual ZUtils::Result getAttributeName(uint32_t* out) = 0;
    virtual ZUtils::Result setAttributeSlot(uint32_t slot) = 0;
    virtual ZUtils::Result getAttributeSlot(uint32_t* out) = 0;
    virtual ZUtils::Result setInputName(uint32_t name) = 0;
    virtual ZUtils::Result getInputName(uint32_t* out) = 0;
    virtual ZUtils::Result setInputSlot(uint32_t slot) = 0;
    virtual ZUtils::Result getInputSlot(uint32_t* out) = 0;
};

// A stored object that refers to a modelled node.
class SceneNodeReference : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneNodeReference, ZUtils::Unknown, "{FB24DF2C-3009-11DA-8001-0013D41A2C89}");

    // Keeps the ids and resolves the object at once when its database is open.
    virtual ZUtils::Result setReference(uint32_t oid, const ZUtils::UUID& databaseId) = 0;
    // kFailure for a reference without an object id.
    virtual ZUtils::Result getObjectId(uint32_t* out) = 0;
    virtual ZUtils::Result getDatabaseId(ZUtils::UUID* out) = 0;
    // The referring object with a reference, loaded when needed.
    virtual ZUtils::Result getObject(ZUtils::Unknown** out) = 0;
};

class SceneGraphBuilder : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneGraphBuilder, ZUtils::Unknown, "{E6876863-E8A4-11D9-9B2D-0020188C4E9A}");

    // Models the container and answers its model node.
    virtual ZUtils::Result build(ZUtils::Unknown* container, SceneGraphNode** root) = 0;
    // Every connection, among the inputs of the modelled nodes, whose source is `source`.
    virtual ZUtils::Result findConnectionsFrom(SceneGraphNode* source, ZUtils::UnknownCollector** out) = 0;
    // The model node of a scene node; kFailure when it has none.
    virtual ZUtils::Result getSceneGraphNode(Node* node, SceneGraphNode** out) = 0;
    // Enters the model node under its scene node (kInvalidData, raised, when that
    // scene node has one already); outside a build its connections are refreshed.
    virtual ZUtils::Result addSceneGraphNode(SceneGraphNode* node) = 0;
    // Drops the node's entry and frees the node.
    virtual ZUtils::Result removeSceneGraphNode(SceneGraphNode* node) = 0;
    // Called by a model node that is destroyed while it still knows its builder.
    virtual ZUtils::Result forgetSceneGraphNode(SceneGraphNode* node) = 0;
};

// One scene node in the model. Operations other than the plain accessors fail with
// kFailure (after an error message) on a node that was removed or freed.
class SceneGraphNode : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneGraphNode, ZUtils::Unknown, "{E6876865-E8A4-11D9-9B2D-0020188C4E9A}");

    // The builder is not counted.
    virtual ZUtils::Result setBuilder(SceneGraphBuilder* builder) = 0;
    virtual ZUtils::Result getBuilder(SceneGraphBuilder** out) = 0;
    // The database that stores the scene node; 0 and nothing when it is not stored.
    virtual ZUtils::Result getDatabase(ZStore::Database** out) = 0;
    virtual ZUtils::Result setNode(Node* node, bool refresh) = 0;
    virtual ZUtils::Result getNode(Node** out) = 0;
    virtual bool isContainer() = 0;
    // Whether every stored object referring to the node is a persistent scene node.
    virtual bool canBeRemoved() = 0;
    // Disconnects the node everywhere, takes it out of its container and its database.
    virtual ZUtils::Result removeFromScene() = 0;
    virtual bool isRemoved() = 0;
    // Binds this node's input (name, slot) to the source's attribute.
    virtual ZUtils::Result connectInput(uint32_t inputName, uint32_t inputSlot, SceneGraphNode* source,
                                        uint32_t attributeName, uint32_t attributeSlot) = 0;
    virtual ZUtils::Result disconnectInput(uint32_t inputName, uint32_t inputSlot) = 0;
    virtual ZUtils::Result disconnectInputsFromNode(SceneGraphNode* source) = 0;
    // Moves this node's links with `from` over to `to` (inputs first; outputs only
    // when no input came from `from`). A link that `to` cannot take is dropped.
    virtual ZUtils::Result remapConnections(SceneGraphNode* from, SceneGraphNode* to) = 0;
    virtual ZUtils::Result connectOutput(uint32_t attributeName, uint32_t attributeSlot, SceneGraphNode* target,
                                         uint32_t inputName, uint32_t inputSlot) = 0;
    // The link to that input of the target.
    virtual ZUtils::Result disconnectOutput(SceneGraphNode* target, uint32_t inputName, uint32_t inputSlot) = 0;
    // Every link from that attribute of this node to the target.
    virtual ZUtils::Result disconnectOutputAttribute(SceneGraphNode* target, uint32_t attributeName,
                                                     uint32_t attributeSlot) = 0;
    virtual ZUtils::Result disconnectOutputsToNode(SceneGraphNode* target) = 0;
    virtual ZUtils::Result removeFromContainer() = 0;
    virtual ZUtils::Result removeContainedNode(SceneGraphNode* node) = 0;
    virtual ZUtils::Result addToThisContainer(SceneGraphNode* node) = 0;
    virtual ZUtils::Result addToOtherContainer(SceneGraphNode* container) = 0;
    virtual ZUtils::Result getInputConnections(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getOutputConnections(ZUtils::UnknownCollector** out) = 0;
    // kFailure when no attribute input has that name and slot.
    virtual ZUtils::Result getInputConnectionByName(uint32_t inputName, uint32_t inputSlot,
                                                    SceneGraphNodeConnection** out) = 0;
    virtual ZUtils::Result getOutputConnectionByAttributeAndSlot(uint32_t attributeName, uint32_t attributeSlot,
                                                                 ZUtils::UnknownCollector** out) = 0;
    // The SceneNodeReference objects of the stored objects that refer to the node.
    virtual ZUtils::Result getReferencingObjects(ZUtils::UnknownCollector** out) = 0;
    // The source of the parent-transform input; kFailure when it is not bound.
    virtual ZUtils::Result getParent(SceneGraphNode** out) = 0;
    // The nodes whose parent is this one, each once.
    virtual ZUtils::Result getChildren(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getContainedNodes(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result refreshConnections() = 0;
    virtual ZUtils::Result refreshInputConnections() = 0;
    virtual ZUtils::Result refreshOutputConnections() = 0;
    virtual ZUtils::Result getNodeName(ZStore::Text** out) = 0;
    virtual ZUtils::Result getNodeType(ZStore::Text** out) = 0;
    virtual ZUtils::Result nodeCLSID(ZUtils::UUID* out) = 0;
    // This node (when it matches) and every node reached through its outputs, each once.
    virtual ZUtils::Result getDownstreamNodesWithCLSID(const ZUtils::UUID& classId, ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getDownstreamNodesWithIID(const ZUtils::UUID& interfaceId,
                                                     ZUtils::UnknownCollector** out) = 0;
    // Drops the lists and the scene node; the node is unusable afterwards.
    virtual ZUtils::Result freeNode() = 0;
};

class SceneOptimizerModule : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneOptimizerModule, ZUtils::Unknown, "{E6876862-E8A4-11D9-9B2D-0020188C4E9A}");

    // Runs the module's rule on the model whose top node is `root`. Negative: failure;
    // 1: nothing changed; any other non-negative value: the scene changed. `runAgain`
    // (false on entry) asks for another run after the modules still waiting.
    virtual ZUtils::Result optimizeScene(SceneGraphNode* root, bool* runAgain) = 0;
    // Modules run in ascending order of it.
    virtual uint32_t getPriority() = 0;
    virtual const char* getName() = 0;
    virtual ZUtils::Result getClassId(ZUtils::UUID* out) = 0;
};

class SceneOptimizer : public ZUtils::Unknown {
public:
    Z_INTERFACE(SceneOptimizer, ZUtils::Unknown, "{E6876861-E8A4-11D9-9B2D-0020188C4E9A}");

    // One instance of every installed module class, by priority; kFailure when none.
    virtual ZUtils::Result loadModules() = 0;
    // Runs the enabled modules on the container; 0 whatever the modules answer, kFailure
    // without modules.
    virtual ZUtils::Result optimize(ZUtils::Unknown* container) = 0;
    virtual ZUtils::Result enableAllModules() = 0;
    virtual ZUtils::Result disableModule(SceneOptimizerModule* module) = 0;
    virtual ZUtils::Result enableModule(SceneOptimizerModule* module) = 0;
    virtual ZUtils::Result getEnabledModules(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getDisabledModules(ZUtils::UnknownCollector** out) = 0;
};

class CSceneOptimizer : public ZUtils::Ptr<SceneOptimizer> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E6876860-E8A4-11D9-9B2D-0020188C4E9A}");
    CSceneOptimizer() : Ptr(kCLSID) {}
};

class CSceneGraphBuilder : public ZUtils::Ptr<SceneGraphBuilder> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E6876864-E8A4-11D9-9B2D-0020188C4E9A}");
    CSceneGraphBuilder() : Ptr(kCLSID) {}
};

struct CSceneGraphNode {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E6876866-E8A4-11D9-9B2D-0020188C4E9A}");
};
struct CSceneGraphNodeConnection {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E687686B-E8A4-11D9-9B2D-0020188C4E9A}");
};
struct CSceneNodeReference {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FD493C08-3009-11DA-8001-0013D41A2C89}");
};

// The modules the library installs (singletons), with their priorities.
inline constexpr ZUtils::UUID kTransformCondenserClass =
    ZUtils::UUID::literal("{09CFAA40-EE1C-11D9-9B2D-0020188C4E9A}");
inline constexpr ZUtils::UUID kMeshTransformAbsorberClass =
    ZUtils::UUID::literal("{09CFAA42-EE1C-11D9-9B2D-0020188C4E9A}");
inline constexpr ZUtils::UUID kLODChildZoneCollapserClass =
    ZUtils::UUID::literal("{09CFAA41-EE1C-11D9-9B2D-0020188C4E9A}");
inline constexpr ZUtils::UUID kSkinToSkinHolderClass = ZUtils::UUID::literal("{09CFAA44-EE1C-11D9-9B2D-0020188C4E9A}");
inline constexpr ZUtils::UUID kTransformRemoverClass = ZUtils::UUID::literal("{09CFAA43-EE1C-11D9-9B2D-0020188C4E9A}");
inline constexpr ZUtils::UUID kContainerCondenserClass =
    ZUtils::UUID::literal("{C3E1BE51-8087-11DB-8F56-0003C923BD89}");

} // namespace ZScene
