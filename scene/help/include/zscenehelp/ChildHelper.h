// The parent link of a child node: its one input, (kAttrWorldMatrix, 0) unless the
// node names another id (flat layers take theirs as kAttrMatrix), bound to a matrix
// attribute of a source node. The link survives storage (the source is kept by
// object id and database id until it is resolved), resolves and loads the source on
// demand, keeps a pointer to the source attribute's matrix (the identity while there
// is no source), persists itself as a group and reports bad bindings.
//
//     ZScene::ChildHelper mInput;
//     mInput.setInput(this, id, slot, source, sourceId, sourceSlot);
//     const ZMath::Matrix4f& parent = *mInput.parentMatrix();
//     mInput.persist(codec, "parent");
#pragma once

#include <stdint.h>

#include "zattributes/ObjectRef.h"
#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZIO {
class Codec;
}
namespace ZShell {
class Attribute;
}

namespace ZScene {

class CloneContext;

class ChildHelper {
public:
    explicit ChildHelper(uint32_t inputId = kAttrWorldMatrix) : mInputId(inputId) {}
    ChildHelper(const ChildHelper&) = delete;
    ChildHelper& operator=(const ChildHelper&) = delete;

    // The source's matrix value, or the identity while there is none.
    const ZMath::Matrix4f* parentMatrix() const { return mParentMatrix; }
    // The source node when it is held (not counted).
    Node* sourceNode() const { return mSource.get(); }
    const ObjectRef& reference() const { return mReference; }
    uint32_t sourceAttribute() const { return mAttribute; }
    uint32_t sourceSlot() const { return mSlot; }

    // True when the source node is held or can be taken from its database, which
    // holds it in memory already.
    bool resolveParent();
    // 0 when the source node is held afterwards (it is loaded when needed).
    ZUtils::Result loadParent();
    // The source attribute of the link.
    ZUtils::Result getParentAttribute(ZShell::Attribute** out);
    // Points the parent matrix at the source attribute's value when the source is
    // resolved and has the attribute; otherwise nothing changes.
    void refreshParentMatrix();

    // The node operations of the input. `node` is the node that owns the link.
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out);
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId, uint32_t* sourceSlot);
    ZUtils::Result setInput(Node* node, uint32_t id, uint32_t slot, Node* source, uint32_t sourceId,
                            uint32_t sourceSlot);

    // Links `node` like `source` links its own node, the source node mapped through the
    // clone context: a copied source is followed to its copy, any other stays. A link
    // whose source cannot be loaded is left unbound.
    ZUtils::Result cloneFrom(Node* node, ChildHelper& source, CloneContext* context);
    // Codes the link as the group `group`: "input" (weak reference, then the source
    // itself when it lives in no database), "input_name", "input_slot".
    ZUtils::Result persist(ZIO::Codec* codec, const char* group);

private:
    // Holds the source node and its ids (null clears both).
    void assignSource(Node* source);
    // Takes the node the reference resolves to, loading it when `load`; the failure
    // otherwise.
    ZUtils::Result openSource(bool load);

    // The id under which the node offers the link.
    uint32_t mInputId;
    ObjectRef mReference;
    ZUtils::Ptr<Node> mSource;
    uint32_t mAttribute = 0;
    uint32_t mSlot = 0;
    const ZMath::Matrix4f* mParentMatrix = &ZMath::Matrix4f::identity;
};

} // namespace ZScene
