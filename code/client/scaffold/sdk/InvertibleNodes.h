// The two invertible node classes: the root, the top node of an invertible zone (its
// placement is not stored and is reset at each activation), and the transform, whose
// stored placement places a body relative to its parent invertible.
#pragma once

#include "InvertibleTransformBase.h"
#include "zio/Persistent.h"
#include "zscene/Root.h"
#include "zscene/Transform.h"
#include "zscenehelp/ChildHelper.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace HV {

class InvertibleRootImpl final
    : public InvertibleTransformBase<ZScene::NodeBaseExt<ZUtils::ImplementAggregatable<
                                         ZShell::AttributeProvider, ZShell::AttributeOwner, ZScene::Root,
                                         ZScene::Cloneable, Invertible, ZIO::Persistent>>,
                                     true> {
public:
    explicit InvertibleRootImpl(ZUtils::Unknown* outer) : InvertibleTransformBase(outer) {}

    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                            uint32_t sourceSlot) override;
    void activate() override;
    void setWorldMatrix(const ZMath::Matrix4f&) override {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    ZUtils::Ptr<Invertible> mParentInput;
};

class InvertibleTransformImpl final
    : public InvertibleTransformBase<ZScene::NodeBaseExt<ZUtils::ImplementAggregatable<
                                         ZShell::AttributeProvider, ZShell::AttributeOwner, ZScene::Transform,
                                         ZScene::Cloneable, Invertible, ZIO::Persistent>>,
                                     false> {
public:
    explicit InvertibleTransformImpl(ZUtils::Unknown* outer) : InvertibleTransformBase(outer) {}

    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override { return mInput.getInputs(out); }
    ZUtils::Result getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                            uint32_t sourceSlot) override;
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    ZUtils::Result getPosition(ZMath::Vec3<float>& out) override;
    ZUtils::Result getOrientation(ZMath::Quat4f& out) override;
    ZUtils::Result getScale(ZMath::Vec3<float>& out) override;
    ZUtils::Result setPosition(const ZMath::Vec3<float>& position) override;
    ZUtils::Result setOrientation(const ZMath::Quat4f& orientation) override;
    ZUtils::Result setScale(const ZMath::Vec3<float>& scale) override;
    // The local matrix as the last update left it.
    ZUtils::Result getLocalMatrix(ZMath::Matrix4f& out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Hangs the node on the stored parent once every object read with it is in memory.
    ZUtils::Result onLoaded() override;

private:
    // Hangs the node on the link's source when it is in memory and is an invertible.
    void parentFromLink();

    ZScene::ChildHelper mInput;
};

} // namespace HV
