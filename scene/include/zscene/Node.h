// The node model: every scene-graph object is a Node; an object that holds other nodes
// is a Container as well.
//
// A container keeps one ContainerEntry per child and one reference to the child; the
// child keeps plain pointers to its entry and its container. Nodes are activated
// (counted) while they take part in a running scene and updated once per frame with an
// UpdateContext and a fresh UpdateState:
//
//     ZScene::UpdateState state;              // empty box, both flags false
//     node->update(context, state, 0);
//     if (state.hasBox) ... state.box is the node's world box ...
//
// A placeable node has exactly one input, (kAttrWorldMatrix, 0): the world matrix of
// the node that places it; unbound, the identity applies.
#pragma once

#include <float.h>
#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Ray.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Time.h"
#include "zutils/Unknown.h"

namespace ZRender {
class Renderable;
}

namespace ZScene {

class Container;
class Intersectable;
class UpdateContext;

// The world-matrix attribute of placeable nodes, and their one input.
inline constexpr uint32_t kAttrWorldMatrix = 0x30004;
inline constexpr uint32_t kAttrMatrix = 0x30003;
// The reach of sounds and lights.
inline constexpr uint32_t kAttrRange = 0x3001f;
// The front clip distance of cameras and of shadow-casting lights.
inline constexpr uint32_t kAttrFrontClip = 0x30010;
// The box of nodes that offer one as an attribute (regions, level-of-detail groups).
inline constexpr uint32_t kAttrBox = 0x3000f;

// A node that is in no container where one is needed, or is no child of this one.
inline constexpr ZUtils::Result kNotAChild = ZUtils::resultCode(0x80040b02);

// What update hands back: the node's world box and whether it wants another update.
struct UpdateState {
    // Starts as the empty box, which any addition replaces.
    ZMath::Box3f box{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    bool hasBox = false;
    bool wantsUpdate = false;
};

struct ContainerEntry;

class Node : public ZUtils::Unknown {
public:
    Z_INTERFACE(Node, ZUtils::Unknown, "{E88FFE36-F323-44C2-87AB-1ED2FEDF946D}");

    // The record the owning container keeps for this node (not owned by the node).
    virtual void setContainerEntry(ContainerEntry* entry) = 0;
    virtual ContainerEntry* getContainerEntry() = 0;
    // The owning container (not held). 0.
    virtual ZUtils::Result setContainer(Container* container) = 0;
    // The owning container with a reference, or null. 0.
    virtual ZUtils::Result getContainer(Container** out) = 0;
    virtual ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) = 0;
    // The source of an input: node (with a reference), attribute id and slot.
    virtual ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                    uint32_t* sourceSlot) = 0;
    virtual ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* sourceNode, uint32_t sourceId,
                                    uint32_t sourceSlot) = 0;
    virtual void update(UpdateContext* context, UpdateState& state, uint32_t flags) = 0;
    // The node's box and the matrix that places it.
    virtual ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void invalidate() = 0;
    // Asks the owning container for an update of this node outside the frame loop.
    virtual void requestUpdate() = 0;
};

// The record a container keeps per child. The container owns it and the references.
struct ContainerEntry {
    ZUtils::Ptr<Node> node;
    ZUtils::Ptr<Intersectable> intersectable;
    ZUtils::Ptr<ZRender::Renderable> renderable;
    // The child is not stored with the container.
    bool transient = false;
};

class Container : public Node {
public:
    Z_INTERFACE(Container, Node, "{D2FF0F20-1C26-11D9-B445-009096F0E24A}");

    // A child changed; `attributesChanged` says whether its attribute values may have.
    virtual ZUtils::Result onChildChanged(Node* child, uint32_t attributesChanged, ContainerEntry* entry) = 0;
    virtual ZUtils::Result inputChanged(Node* node, Node* oldSource, Node* newSource, ContainerEntry* entry) = 0;
    virtual ZUtils::Result getNodes(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result addNode(Node* node) = 0;
    virtual ZUtils::Result addTransientNode(Node* node) = 0;
    virtual ZUtils::Result removeNode(Node* node) = 0;
    virtual ZUtils::Result findDependentNodes(Node* node, ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getRoot(Node** out) = 0;
    virtual ZUtils::Result releaseRenderable(Node* node) = 0;
    virtual ZUtils::Result refreshRenderable(Node* node) = 0;
    virtual ZUtils::Result releaseIntersectable(Node* node) = 0;
    virtual ZUtils::Result refreshIntersectable(Node* node) = 0;
    virtual ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) = 0;
    virtual ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) = 0;
    virtual ZUtils::Result addListener(Node* child) = 0;
    virtual ZUtils::Result removeListener(Node* child) = 0;
    virtual void updateNode(Node* node) = 0;
};

class CloneContext;

class Cloneable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Cloneable, ZUtils::Unknown, "{B1D0B2AE-F25D-11D7-80CF-000D6104A52E}");

    virtual ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) = 0;
};

class Overlappable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Overlappable, ZUtils::Unknown, "{1C8ACB72-4629-11DA-8F03-000FEAE922AD}");

    // This object now overlaps `other` / no longer does.
    virtual ZUtils::Result trackOverlap(Overlappable* other) = 0;
    virtual ZUtils::Result untrackOverlap(Overlappable* other) = 0;
    virtual ZUtils::Result setOverlaps(bool overlaps) = 0;
    virtual bool getOverlaps() = 0;
};

class Intersection;
class IntersectionFilter;

// What a ray meets; ray queries travel through it (see zscene/Intersection.h).
class Intersectable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Intersectable, ZUtils::Unknown, "{1C8ACB71-4629-11DA-8F03-000FEAE922AD}");

    // `ray` is in the space the object is placed in. The low 8 bits of `flags` zero:
    // any hit will do, else the nearest. 0 with a new hit record; 1 without a hit
    // (*out untouched); a failure code on error. `filter` (may be null) is passed on.
    virtual ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                     Intersection** out) = 0;
};

// The per-frame object handed to every update.
class UpdateContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(UpdateContext, ZUtils::Unknown, "{B1D0B2A9-F25D-11D7-80CF-000D6104A52E}");

    virtual float getTimeStep() = 0;
    // The object driving the update, with a reference (kNotImplemented where none is kept).
    virtual ZUtils::Result getSource(ZUtils::Unknown** out) = 0;
    virtual uint32_t getFrameNumber() = 0;
    virtual bool isForced() = 0;
    virtual ZUtils::Result getTime(ZUtils::Time& out) = 0;
    // Node updates counted in this frame.
    virtual uint32_t getUpdateCount() = 0;
    virtual ZUtils::Result setUpdateCount(uint32_t count) = 0;
};

} // namespace ZScene
