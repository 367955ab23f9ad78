// The key animation capture element: its keys, capturing and viewing them on the
// provider, the playback and its stored form.
#include "KeyAnimationCaptureElementImpl.h"

#include <stdio.h>

#include <cmath>

#include "zio/StoredVersion.h"
#include "zscene/Transform.h"
#include "zscenehelp/CodedReference.h"

namespace HV {

namespace {

// Catmull-Rom segments through the neighbouring keys.
constexpr uint8_t kKeySmooth = 2;

} // namespace

// Both default keys lie at time 0, so a new element has a duration of 0.
KeyAnimationCaptureElementImpl::KeyAnimationCaptureElementImpl(ZUtils::Unknown* outer) : StandardElementBase(outer)
{
    updateKeyDuration();
}

// At least two keys are kept, the same lower limit persist applies. Added keys start at the
// origin, unrotated, at time 0.
ZUtils::Result KeyAnimationCaptureElementImpl::setKeyCount(uint32_t count)
{
    if (count < 2)
        return ZUtils::kFailure;
    const size_t before = mKeys.size();
    mKeys.resize(count);
    // Keeps the current index inside the shortened list: with key 4 current, a count of 3 makes
    // key 2 current.
    if (mCurrentKey >= count)
        setCurrentKeyIndex(count - 1);
    // Added keys have time 0 and cannot become the latest, so only a cut can change the duration.
    if (count <= before)
        updateKeyDuration();
    modified();
    return ZUtils::kSuccess;
}

// Which key is current is not part of the stored form, so no change is reported.
ZUtils::Result KeyAnimationCaptureElementImpl::setCurrentKeyIndex(uint32_t index)
{
    if (index >= mKeys.size())
        return ZUtils::kFailure;
    mCurrentKey = index;
    return ZUtils::kSuccess;
}

ZUtils::Result KeyAnimationCaptureElementImpl::setCurrentKeyPosition(const ZMath::Vec3<float>& position)
{
    if (mCurrentKey >= mKeys.size())
        return ZUtils::kFailure;
    mKeys[mCurrentKey].position = position;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result KeyAnimationCaptureElementImpl::getCurrentKeyPosition(ZMath::Vec3<float>& out)
{
    if (mCurrentKey >= mKeys.size())
        return ZUtils::kFailure;
    out = mKeys[mCurrentKey].position;
    return ZUtils::kSuccess;
}

ZUtils::Result KeyAnimationCaptureElementImpl::setCurrentKeyOrientation(const ZMath::Quat4f& orientation)
{
    if (mCurrentKey >= mKeys.size())
        return ZUtils::kFailure;
    mKeys[mCurrentKey].orientation = orientation;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result KeyAnimationCaptureElementImpl::getCurrentKeyOrientation(ZMath::Quat4f& out)
{
    if (mCurrentKey >= mKeys.size())
        return ZUtils::kFailure;
    out = mKeys[mCurrentKey].orientation;
    return ZUtils::kSuccess;
}

// The negated comparison also refuses NaN, which a plain test for less than 0 would let through.
// Moving a key can move the element's end, so the duration is worked out again.
ZUtils::Result KeyAnimationCaptureElementImpl::setCurrentKeyTime(float seconds)
{
    if (mCurrentKey >= mKeys.size() || !(seconds >= 0.0f))
        return ZUtils::kFailure;
    mKeys[mCurrentKey].time = seconds;
    updateKeyDuration();
    modified();
    return ZUtils::kSuccess;
}

// Returns -1 when there is no current key, a value setCurrentKeyTime does not accept as a time.
float KeyAnimationCaptureElementImpl::getCurrentKeyTime()
{
    return mCurrentKey < mKeys.size() ? mKeys[mCurrentKey].time : -1.0f;
}

// On false, position may already be filled while orientation is not, so callers use neither.
bool KeyAnimationCaptureElementImpl::findAttributes(ZUtils::Ptr<ZShell::Attribute>& position,
                                                    ZUtils::Ptr<ZShell::Attribute>& orientation)
{
    return mProvider && ZUtils::succeeded(mProvider->getAttribute(ZScene::kAttrPosition, 0, position.put())) &&
           position && ZUtils::succeeded(mProvider->getAttribute(ZScene::kAttrOrientation, 0, orientation.put())) &&
           orientation;
}

// Takes the provider's pose into the current key and leaves the key's time alone. An attribute
// that exists but cannot be read as the wanted type gives the origin or no rotation, and the
// capture still succeeds.
ZUtils::Result KeyAnimationCaptureElementImpl::captureCurrentKey()
{
    ZUtils::Ptr<ZShell::Attribute> position, orientation;
    if (mCurrentKey >= mKeys.size() || !findAttributes(position, orientation))
        return ZUtils::kFailure;
    Key& key = mKeys[mCurrentKey];
    if (ZUtils::failed(position->getVec3f(key.position)))
        key.position = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
    if (ZUtils::failed(orientation->getQuat4f(key.orientation)))
        key.orientation = ZMath::Quat4f::identity();
    modified();
    return ZUtils::kSuccess;
}

// Works as a button: each change of the value, on or off, captures once, and setting the same
// value again does nothing. The toggle changes and kSuccess is returned even if the capture fails.
ZUtils::Result KeyAnimationCaptureElementImpl::setCaptureToggle(bool on)
{
    if (on != mCaptureToggle) {
        mCaptureToggle = on;
        captureCurrentKey();
    }
    return ZUtils::kSuccess;
}

// The reverse of captureCurrentKey: it moves the provider to the key's pose. The element itself
// stays the same, so no change is reported.
ZUtils::Result KeyAnimationCaptureElementImpl::viewCurrentKey()
{
    ZUtils::Ptr<ZShell::Attribute> position, orientation;
    if (mCurrentKey >= mKeys.size() || !findAttributes(position, orientation))
        return ZUtils::kFailure;
    position->setVec3f(mKeys[mCurrentKey].position);
    orientation->setQuat4f(mKeys[mCurrentKey].orientation);
    return ZUtils::kSuccess;
}

// As with the capture toggle, a change in either direction shows the key once, and the outcome of
// viewing is not passed on.
ZUtils::Result KeyAnimationCaptureElementImpl::setViewToggle(bool on)
{
    if (on != mViewToggle) {
        mViewToggle = on;
        viewCurrentKey();
    }
    return ZUtils::kSuccess;
}

void KeyAnimationCaptureElementImpl::updateKeyDuration()
{
    float latest = 0.0f;
    for (const Key& key : mKeys)
        if (key.time > latest)
            latest = key.time;
    mCore.setDuration(ZShowPlan::Time::fromSeconds(latest));
}

ZUtils::Result KeyAnimationCaptureElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZUtils::kFailure;
    persistBase(codec, true);
    ZScene::codeHeldObject(codec, "attributeprovider", mProvider, 4);
    // Version 1 data carries no key count and has exactly two keys.
    size_t count = version >= 2 ? mKeys.size() : 2;
    if (version >= 2)
        codec->codeSizeT("keyCount", &count);
    // The count comes from the stream: one the element cannot hold is refused before
    // any key is made for it.
    if (count < 2 || count > kMostKeys)
        return ZUtils::kFailure;
    if (codec->isReading()) {
        mKeys.resize(count);
        if (mCurrentKey >= count)
            mCurrentKey = static_cast<uint32_t>(count - 1);
    }
    // Read after persistBase, because keys older than version 3 take their times from the
    // duration: 6 s over 4 keys gives 0, 2, 4 and 6. The lower limit of two keys keeps count - 1
    // from being 0.
    ZShowPlan::Time duration;
    getDuration(&duration);
    // Large enough for the longest name: the highest index is 999999, and "orientation999999" has
    // 17 characters.
    char name[32];
    for (size_t i = 0; i < count; ++i) {
        Key& key = mKeys[i];
        snprintf(name, sizeof(name), "position%zu", i);
        codec->codeVec3f(name, &key.position);
        snprintf(name, sizeof(name), "orientation%zu", i);
        codec->codeQuat4f(name, &key.orientation);
        if (version == 3) {
            snprintf(name, sizeof(name), "time%zu", i);
            codec->codeFloat(name, &key.time);
        } else if (codec->isReading()) {
            // Older data spreads the keys evenly over the stored duration.
            key.time = static_cast<float>(static_cast<double>(duration.toSeconds()) / double(count - 1) * double(i));
        }
    }
    return ZUtils::kSuccess;
}

// The tracks are built anew from the keys at each start, so edits to the keys are heard at the
// next start and not by a running animator.
ZUtils::Result KeyAnimationCaptureElementImpl::startPlayback(ZShowPlan::Time offset)
{
    ZAnimation::CVec3fKeyTrack positions;
    ZAnimation::CQuat4fKeyTrack orientations;
    ZAnimation::CTrackSet tracks;
    mAnimation = nullptr;
    if (positions && orientations && tracks) {
        for (const Key& key : mKeys) {
            positions->addKey(kKeySmooth, key.time, key.position, nullptr);
            orientations->addKey(kKeySmooth, key.time, key.orientation, nullptr);
        }
        tracks->setTrack(ZScene::kAttrPosition, 0, positions.get());
        tracks->setTrack(ZScene::kAttrOrientation, 0, orientations.get());
        ZAnimation::CTrackAnimation animation;
        if (animation) {
            ZShowPlan::Time duration;
            getDuration(&duration);
            animation->setTrackSet(tracks.get());
            // The animation runs from 0 to the element's duration, on the same scale as the key
            // times, so an offset from the element's start is also a place in the animation.
            animation->setStart(0.0f);
            animation->setEnd(duration.toSeconds());
            mAnimation = animation.get();
        }
    }
    if (mAnimator || !mAnimation || !mProvider)
        return ZUtils::kFailure;
    ZAnimation::CAnimator animator;
    if (!animator)
        return ZUtils::kFailure;
    mAnimator = animator.get();
    // The animator writes straight to the provider; tick does not advance it and only watches for
    // the end.
    mAnimator->setAnimating(mProvider.get());
    const ZUtils::Result result = mAnimator->play(mAnimation.get(), 1.0f);
    // The position is a fraction of the length: an offset of 1 s in 4 s gives 0.25.
    const float length = mAnimation->getDuration();
    // An element without length starts at its only place.
    if (ZUtils::succeeded(result) && length > 0.0f)
        mAnimator->setPosition(static_cast<float>(double(offset.toSeconds()) / double(length)));
    return result;
}

// An element that starts at 10 s and lasts 4 s stops at the first tick at or after 14 s. With a
// duration of 0, the first tick from its start on stops it.
ZUtils::Result KeyAnimationCaptureElementImpl::tick(ZShowPlan::Time time)
{
    ZShowPlan::Time duration;
    getDuration(&duration);
    const float elapsed = time.toSeconds() - mCore.startTime().toSeconds();
    if (elapsed >= duration.toSeconds())
        stop();
    return ZUtils::kSuccess;
}

// Clearing the animator lets startPlayback succeed again; the provider keeps its last pose.
ZUtils::Result KeyAnimationCaptureElementImpl::stop()
{
    if (!mAnimator)
        return ZUtils::kSuccess;
    mAnimator->stop();
    mAnimator = nullptr;
    return ZUtils::kSuccess;
}

} // namespace HV
