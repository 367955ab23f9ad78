// The controllable transform ("HV::CControllableTransform"): a transform node whose
// update first brings its world matrix up to date, then lets the camera controller
// plugged into it move it, and computes the world matrix again, so that the
// controller's pose shows in the same frame. The controller is not stored.
#pragma once

#include "navigator/Clickables.h"
#include "zio/Persistent.h"
#include "zscenehelp/TransformNodeBase.h"
#include "zutils/Implement.h"

namespace HV {

class ControllableTransformImpl final
    : public ZScene::TransformNodeBase<
          ZUtils::ImplementAggregatable<ControllableTransform, ZScene::Cloneable, ZShell::AttributeProvider,
                                        ZShell::AttributeOwner, ZIO::Persistent>> {
public:
    explicit ControllableTransformImpl(ZUtils::Unknown* outer) : TransformNodeBase(outer) {}

    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;

    ZUtils::Result getLocalMatrix(ZMath::Matrix4f& out) override;

    ZUtils::Result getWorldPosition(ZMath::Vec3<float>& out) override;
    ZUtils::Result getWorldOrientation(ZMath::Quat4f& out) override;
    ZUtils::Result getWorldMatrix(ZMath::Matrix4f& out) override;
    ZUtils::Result setParent(ZScene::Node* parent) override;
    ZUtils::Result setLocalPosition(const ZMath::Vec3<float>& position) override { return setPosition(position); }
    ZUtils::Result setLocalOrientation(const ZMath::Quat4f& orientation) override
    {
        return setOrientation(orientation);
    }
    // Always kSuccess, whatever the controllers' attach answers.
    ZUtils::Result setController(CameraPatroller* controller, ZUtils::Unknown* camera) override;
    ZUtils::Result getController(CameraPatroller** out) override { return ZUtils::handOut(mController, out); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    // The parent link ("parent"), then the group "transform"; codec failures are not
    // reported.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    void computeWorld();

    ZUtils::Ptr<CameraPatroller> mController;
};

} // namespace HV
