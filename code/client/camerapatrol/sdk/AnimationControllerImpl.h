// The animation controller ("HV::CAnimationController"): an animator, ticked by the
// controller itself at rate 0, writes the sampled values of the animation into the
// attributes of the rig and the mount, which it reaches under the two slots given at
// play; each update then writes the mount's pose relative to the rig, positions
// scaled, into the controllable transform.
#pragma once

#include "CameraAttachment.h"
#include "camerapatrol/AnimationController.h"
#include "misc/ScreenOverlays.h"
#include "zscene/Transform.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace HV {

// The rig and the mount under the slots the playing animation addresses them by: what
// the animator animates. Held apart from the controller so that the animator, which
// the controller holds, does not hold the controller.
class SlotAttributes final : public ZUtils::Implement<ZShell::AttributeProvider> {
public:
    SlotAttributes();

    // The rig's attribute under the rig slot, the mount's under the mount slot.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    // The mount's attributes under the mount slot, then the rig's under the rig slot.
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;

    ZUtils::Ptr<ZScene::Transform> rig;
    ZUtils::Ptr<ZScene::Transform> mount;
    uint32_t rigSlot = 0;
    uint32_t mountSlot = 0;
};

class AnimationControllerImpl final
    : public ZUtils::ImplementAggregatable<AnimationController, ZShell::AttributeProvider> {
public:
    explicit AnimationControllerImpl(ZUtils::Unknown* outer);

    ZUtils::Result attach(ZUtils::Unknown* camera, ZScene::Transform* transform) override
    {
        return mAttachment.attach(camera, transform);
    }
    ZUtils::Result detach() override;
    void update(float timeStep) override;
    ZUtils::Result play(ZAnimation::Animation* animation, uint32_t rigSlot, uint32_t mountSlot, float positionScale,
                        float fadeInSeconds, float fadeOutSeconds) override;
    bool isPlaying() override { return mPlaying; }
    ZUtils::Result stop() override;
    void setSpeed(float speed) override { mSpeed = speed; }
    float getSpeed() override { return mSpeed; }

    // The rig's and the mount's attributes, under their slots.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override
    {
        return mNodes->getAttribute(id, slot, out);
    }
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override { return mNodes->getAttributes(out); }

private:
    void endPlayback();

    CameraAttachment<ZUtils::Unknown> mAttachment;
    ZUtils::Ptr<SlotAttributes> mNodes;
    ZUtils::Ptr<ZAnimation::Animator> mAnimator;
    bool mPlaying = false;
    float mTime = 0.0f;
    float mFadeIn = 0.0f;
    float mFadeOut = 0.0f;
    ZUtils::Ptr<Fader> mFader;
    float mPositionScale = 1.0f;
    float mSpeed = 1.0f;
};

} // namespace HV
