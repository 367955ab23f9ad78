// A link of the scene graph model ("ZScene::CSceneGraphNodeConnection"): an attribute
// link (kind 0) from an attribute of the source to an input of the target, or a
// containment (kind 1) of the target in the source container. It holds both ends.
#pragma once

#include "zscenetools/SceneOptimizer.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZScene {

class SceneGraphConnection final : public ZUtils::Implement<SceneGraphNodeConnection> {
public:
    // A connection of that kind and those ends, names and slots.
    static ZUtils::Ptr<SceneGraphNodeConnection> make(uint32_t kind, SceneGraphNode* source, SceneGraphNode* target,
                                                      uint32_t attributeName = 0, uint32_t attributeSlot = 0,
                                                      uint32_t inputName = 0, uint32_t inputSlot = 0);

    ZUtils::Result setKind(uint32_t kind) override;
    ZUtils::Result getKind(uint32_t* out) override;
    ZUtils::Result setSourceNode(SceneGraphNode* node) override { return ZUtils::setMember(mSource, node); }
    ZUtils::Result getSourceNode(SceneGraphNode** out) override;
    ZUtils::Result setTargetNode(SceneGraphNode* node) override { return ZUtils::setMember(mTarget, node); }
    ZUtils::Result getTargetNode(SceneGraphNode** out) override;
    bool isEqual(SceneGraphNodeConnection* other) override;
    ZUtils::Result setAttributeName(uint32_t name) override;
    ZUtils::Result getAttributeName(uint32_t* out) override;
    ZUtils::Result setAttributeSlot(uint32_t slot) override;
    ZUtils::Result getAttributeSlot(uint32_t* out) override;
    ZUtils::Result setInputName(uint32_t name) override;
    ZUtils::Result getInputName(uint32_t* out) override;
    ZUtils::Result setInputSlot(uint32_t slot) override;
    ZUtils::Result getInputSlot(uint32_t* out) override;

    // Direct reads for the model's own searches.
    uint32_t kind() const { return mKind; }
    SceneGraphNode* source() const { return mSource.get(); }
    SceneGraphNode* target() const { return mTarget.get(); }
    uint32_t attributeName() const { return mAttributeName; }
    uint32_t attributeSlot() const { return mAttributeSlot; }
    uint32_t inputName() const { return mInputName; }
    uint32_t inputSlot() const { return mInputSlot; }

private:
    ZUtils::Result setField(uint32_t& field, uint32_t value);
    ZUtils::Result getField(uint32_t field, uint32_t* out);

    uint32_t mKind = kConnectionAttribute;
    ZUtils::Ptr<SceneGraphNode> mSource;
    ZUtils::Ptr<SceneGraphNode> mTarget;
    uint32_t mAttributeName = 0;
    uint32_t mAttributeSlot = 0;
    uint32_t mInputName = 0;
    uint32_t mInputSlot = 0;
};

// The connection object behind the interface (every connection of the model is one).
inline SceneGraphConnection* connectionOf(ZUtils::Unknown* item)
{
    return static_cast<SceneGraphConnection*>(static_cast<SceneGraphNodeConnection*>(item));
}

} // namespace ZScene
