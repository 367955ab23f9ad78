// The navigator ("CNavigator"): action slots bound to the input mapping, the six axis
// inputs they set, and the frame-rate independent movement and turning of each update.
#pragma once

#include <stdint.h>

#include <vector>

#include "zattributes/AttributeProviderBase.h"
#include "zscenehelp/NodeBase.h"
#include "ztoolsmodes/Navigator.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZScene {

class NavigatorImpl final
    : public ZShell::AttributeProviderBase<ChildNodeBaseExt<
          ZUtils::Implement<Navigator, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner>>> {
public:
    NavigatorImpl();

    // Navigator
    ZUtils::Result setSpeed(float speed) override { return ZUtils::setMember(mSpeed, speed); }
    float getSpeed() override { return mSpeed; }
    ZUtils::Result setInputMapping(ZInput::InputMapping* mapping) override;
    ZUtils::Result getInputMapping(ZInput::InputMapping** out) override { return ZUtils::handOut(mMapping, out); }

    // Transform
    ZUtils::Result getPosition(ZMath::Vec3<float>& out) override;
    ZUtils::Result getOrientation(ZMath::Quat4f& out) override;
    ZUtils::Result getScale(ZMath::Vec3<float>& out) override;
    ZUtils::Result setPosition(const ZMath::Vec3<float>& position) override
    {
        return ZUtils::setMember(mPosition, position);
    }
    // Split into pitch, yaw and roll angles.
    ZUtils::Result setOrientation(const ZMath::Quat4f& orientation) override;
    ZUtils::Result setScale(const ZMath::Vec3<float>&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getLocalMatrix(ZMath::Matrix4f& out) override;

    // Node: updated every frame while held; no extent; never copied.
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;

protected:
    void declareAttributes() override;

private:
    struct ActionSlot {
        bool lastState = false;
        ZUtils::Ptr<ZShell::Attribute> attribute;
    };

    void bindActions();
    void applyAction(uint32_t index, bool pressed);
    void scaleSpeed(float factor);

    ZUtils::Ptr<ZInput::InputMapping> mMapping;
    bool mActionsBound = false;
    std::vector<ActionSlot> mActions;
    ZMath::Vec3<float> mPosition{0.0f, 0.0f, 0.0f};
    ZMath::Quat4f mYaw{0.0f, 0.0f, 0.0f, 1.0f};
    ZMath::Quat4f mPitch{0.0f, 0.0f, 0.0f, 1.0f};
    ZMath::Quat4f mRoll{0.0f, 0.0f, 0.0f, 1.0f};
    ZMath::Matrix4f mLocal;
    ZMath::Matrix4f mWorld;
    float mSpeed = 3.0f;
    float mTurnRate = 1.0f;
    // Each -1, 0 or +1.
    float mSide = 0.0f, mUp = 0.0f, mForward = 0.0f;
    float mPitchRate = 0.0f, mYawRate = 0.0f, mRollRate = 0.0f;
};

} // namespace ZScene
