/*
 * Plays a recorded animation by letting an animator write into two private scene nodes, a rig and
 * a mount, and turning their combined pose into that of the attached transform. Playing needs an
 * attachment first; from then on update does the work: it samples at the current time, refreshes
 * both nodes, advances the clock, starts the fade-out when due and writes the pose. Playback ends
 * through stop or when the clock passes the animation's length, and both ways share endPlayback.
 */
#include "AnimationControllerImpl.h"

#include <algorithm>

#include "navigator/Startup.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zutils/Collectors.h"

namespace HV {

namespace {

constexpr ZUtils::UUID kAnimatorClass = ZUtils::UUID::literal("{0027853F-C0C5-11DA-8CCC-000A3A67CB55}");
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

void reset(ZScene::Transform* node)
{
    node->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    node->setOrientation(ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f));
    node->setScale(ZMath::Vec3<float>(1.0f, 1.0f, 1.0f));
}

// The node's local matrix with its position scaled.
ZMath::Matrix4f scaledLocal(ZScene::Transform* node, float scale)
{
    ZMath::Matrix4f local = ZMath::Matrix4f::identity;
    node->getLocalMatrix(local);
    local.setPosition(local.position() * scale);
    return local;
}

// Adds the node's attributes to the collector under the slot.
void collectUnder(ZScene::Transform* node, uint32_t slot, ZUtils::UnknownCollector* collector)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZUtils::UnknownCollector> attributes;
    if (!node || ZUtils::failed(provider.query(node)) || ZUtils::failed(provider->getAttributes(attributes.put())) ||
        !attributes)
        return;
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (ZUtils::succeeded(attributes->next(1, &item, &fetched)) && fetched == 1) {
        // Takes over the reference that next handed out, so it is released at the end of each
        // pass, even when the item is not an attribute.
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(item);
        ZUtils::Ptr<ZShell::Attribute> attribute;
        if (ZUtils::succeeded(attribute.query(item))) {
            attribute->setSlot(slot);
            ZUtils::Unknown* entry = attribute.get();
            collector->add(1, &entry);
        }
    }
}

} // namespace

SlotAttributes::SlotAttributes() : rig(ZScene::CTransform::kCLSID), mount(ZScene::CTransform::kCLSID) {}

ZUtils::Result SlotAttributes::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    // The slot only picks the node; the node itself is then asked under slot 0. If both slots are
    // equal, the rig wins.
    ZScene::Transform* node = slot == rigSlot ? rig.get() : slot == mountSlot ? mount.get() : nullptr;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (!node || ZUtils::failed(provider.query(node)))
        return ZUtils::kFailure;
    provider->getAttribute(id, 0, out);
    return ZUtils::kSuccess;
}

ZUtils::Result SlotAttributes::getAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    collectUnder(mount.get(), mountSlot, collector.get());
    collectUnder(rig.get(), rigSlot, collector.get());
    *out = collector.detach();
    return ZUtils::kSuccess;
}

AnimationControllerImpl::AnimationControllerImpl(ZUtils::Unknown* outer)
    : ImplementAggregatable(outer), mNodes(ZUtils::make<SlotAttributes>()), mAnimator(kAnimatorClass),
      mFader(kFaderClass)
{
    if (mAnimator) {
        // The animator must not advance by itself: update sets its position and ticks it by hand.
        mAnimator->setTicking(false);
        mAnimator->setAnimating(mNodes.get());
    }
}

ZUtils::Result AnimationControllerImpl::detach()
{
    // The result is ignored because stop fails when idle, and detaching must still go through.
    stop();
    mAttachment.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationControllerImpl::play(ZAnimation::Animation* animation, uint32_t rigSlot, uint32_t mountSlot,
                                             float positionScale, float fadeInSeconds, float fadeOutSeconds)
{
    // The fader is not required here; without one the animation plays unfaded.
    if (mPlaying || !animation || !mAttachment.attached || !mAnimator || !mNodes->rig || !mNodes->mount)
        return ZUtils::kFailure;
    // Clears the pose left by an earlier animation, which would otherwise remain in attributes the
    // new one does not drive.
    reset(mNodes->rig.get());
    reset(mNodes->mount.get());
    mNodes->rigSlot = rigSlot;
    mNodes->mountSlot = mountSlot;
    if (ZUtils::failed(mAnimator->play(animation, 0.0f)))
        return ZUtils::kFailure;
    // Set only once the animator has accepted the animation, so a refused play leaves the
    // controller idle.
    mPlaying = true;
    mFadeIn = fadeInSeconds;
    mFadeOut = fadeOutSeconds;
    if (mFadeIn > 0.0f && mFader) {
        mFader->setColor(kBlack);
        mFader->fadeTo(kClear, mFadeIn);
    }
    mTime = 0.0f;
    mPositionScale = positionScale;
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationControllerImpl::stop()
{
    // If the animator refuses to stop, the controller stays in the playing state.
    if (!mPlaying || ZUtils::failed(mAnimator->stop()))
        return ZUtils::kFailure;
    endPlayback();
    if (mFader)
        mFader->setColor(kClear);
    return ZUtils::kSuccess;
}

// Leaves the fader alone, so a fade to black is not undone when the animation runs out; only stop
// clears it.
void AnimationControllerImpl::endPlayback()
{
    mPlaying = false;
    if (ZUtils::Ptr<StartupService> startup = findStartupService())
        startup->setDeveloperCaption("");
}

void AnimationControllerImpl::update(float timeStep)
{
    if (!mPlaying)
        return;
    ZUtils::Ptr<ZAnimation::Animation> animation;
    const float length =
        ZUtils::succeeded(mAnimator->getAnimation(animation.put())) && animation ? animation->getDuration() : 0.0f;
    // The position is a fraction of the length: 2.5 s into a 10 s animation gives 0.25. Without a
    // length it goes straight to the end.
    mAnimator->setPosition(length > 0.0f ? std::min(mTime / length, 1.0f) : 1.0f);
    mAnimator->tick(nullptr, 0, timeStep);
    // Both nodes are updated here, after the tick and before their local matrices are read below.
    for (ZScene::Transform* node : {mNodes->rig.get(), mNodes->mount.get()}) {
        ZScene::UpdateState state;
        node->update(nullptr, state, 0);
    }

    const float previous = mTime;
    mTime += timeStep * mSpeed;
    if (mFadeOut > 0.0f && mFader && mSpeed != 0.0f) {
        const float fadeStart = length / mSpeed - mFadeOut;
        // True in the one step that crosses the start of the fade. At speed 1, with a length of 10
        // and a fade of 3, the step from 6.9 to 7.1 crosses 7 and fades over the remaining 2.9 s.
        if (previous < fadeStart && fadeStart <= mTime) {
            mFader->fadeTo(kBlack, length - mTime);
            mFadeOut = 0.0f;
        }
    }

    if (mAttachment.transform) {
        ZMath::Matrix4f pose;
        // Mount first, then rig, as vectors multiply from the left. With unrotated nodes, a rig at
        // (10, 0, 0), a mount at (0, 2, 0) and scale 0.5, the camera lands at (5, 1, 0).
        pose.product(scaledLocal(mNodes->mount.get(), mPositionScale), scaledLocal(mNodes->rig.get(), mPositionScale));
        mAttachment.transform->setPosition(pose.position());
        mAttachment.transform->setScale(ZMath::Vec3<float>(1.0f, 1.0f, 1.0f));
        mAttachment.transform->setOrientation(ZMath::Quat4f(pose.direction(), pose.up()));
    }
    if (length < mTime) {
        mAnimator->stop();
        endPlayback();
    }
}

} // namespace HV
