// The controllable transform ("HV::CControllableTransform"): a transform node whose
// update first brings its world matrix up to date, then lets the camera controller
// plugged into it move it, and computes the world matrix again, so that the
// controller's pose shows in the same frame. The controller is not stored.
#pragma once

#include "navigator/Clickables.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/TransformBase.h"
#include "zutils/Implement.h"

namespace HV {

class ControllableTransformImpl final
    : public ZShell::AttributeProviderBase<ZScene::ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<ControllableTransform, ZScene::Cloneable, ZShell::AttributeProvider,
                                        ZShell::AttributeOwner, ZIO::Persistent>>>,
      private ZScene::TransformBase {
public:
    explicit ControllableTransformImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    ZUtils::Result getPosition(ZMath::Vec3<float>& out) override;
    ZUtils::Result getOrientation(ZMath::Quat4f& out) override;
    ZUtils::Result getScale(ZMath::Vec3<float>& out) override;
    ZUtils::Result setPosition(const ZMath::Vec3<float>& position) override;
    ZUtils::Result setOrientation(const ZMath::Quat4f& orientation) override;
    ZUtils::Result setScale(const ZMath::Vec3<float>& scale) override;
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
    ZUtils::Result getController(CameraPatroller** out) override;

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    // The parent link ("parent"), then the group "transform"; codec failures are not
    // reported.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

protected:
    void declareAttributes() override;

private:
    void computeWorld();

    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    ZUtils::Ptr<CameraPatroller> mController;
    // Cleared while the update runs, so that its own changes do not schedule the node.
    bool mReportChanges = true;
};

} // namespace HV
