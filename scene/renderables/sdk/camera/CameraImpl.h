// The camera node class ("ZScene::CCamera"); stored form version 1.
#pragma once

#include <stdint.h>

#include "zattributes/AttributeProviderBase.h"
#include "zattributes/ObjectRef.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLens.h"
#include "zutils/Implement.h"

namespace ZScene {

class CameraImpl final : public ZShell::AttributeProviderBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
                             Camera, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit CameraImpl(ZUtils::Unknown* outer);

    // Node: a camera has no box and needs no update.
    void update(UpdateContext*, UpdateState&, uint32_t) override {}
    ZUtils::Result setContainer(Container* container) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override;

    // Camera
    float getFrontClip() override { return mLens.frontClip; }
    float getBackClip() override { return mLens.backClip; }
    float getHAngle() override { return mLens.hAngle; }
    float getVAngle() override { return mLens.vAngle; }
    ZUtils::Result getFrustumScreen(ZMath::Box2f& out) override;
    bool isOrthographic() override { return mLens.orthographic; }
    float getScreenScale() override { return mLens.screenScale; }
    ZUtils::Result setFrontClip(float distance) override;
    ZUtils::Result setBackClip(float distance) override;
    ZUtils::Result setHAngle(float radians) override;
    ZUtils::Result setVAngle(float radians) override;
    ZUtils::Result setFrustumScreen(const ZMath::Box2f& frustum) override;
    ZUtils::Result setOrthographic(bool orthographic) override;
    ZUtils::Result applyToRenderer(ZDraw::Renderer* device, const ZMath::Vec2<float>& extent, bool uniform) override;
    ZUtils::Result getWorldMatrix(ZMath::Matrix4f& out) override;
    ZUtils::Result getViewMatrix(ZMath::Matrix4f& out) override;
    ZUtils::Result getProjectionMatrix(ZMath::Matrix4f& out, const ZMath::Vec2<float>& extent,
                                       const ZMath::Vec2<float>& bufferScale, bool uniform) override;
    ZUtils::Result getContainer(Container** out) override { return NodeBaseExt::getContainer(out); }
    ZUtils::Result getContainer(Container** out, ZUtils::WorkItem** pending) override;
    ZUtils::Result getContainerRef(uint32_t& oid, ZUtils::UUID& databaseId) override;

    // Copies the lens and the parent link, not the owner.
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Marks the camera modified, then keeps frustum, angles and scale in step.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CCamera::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    void declareAttributes() override;

private:
    ZUtils::Result setFloat(float& field, float value, uint32_t id);
    // The lens's rectangle into the attribute's box (after a recomputation).
    void showFrustum();

    CameraLens mLens;
    // The frustum rectangle as its attribute holds it.
    ZMath::Box2f mFrustum;
    // The stored container last placed in (by its ids; empty for any other).
    ObjectRef mOwner;
};

} // namespace ZScene
