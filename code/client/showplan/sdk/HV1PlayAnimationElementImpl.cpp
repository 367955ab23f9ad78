// The HV1 play animation element: its window and duration, the two inner transforms it
// offers as its attributes, the placing of the target and its stored form.
#include "HV1PlayAnimationElementImpl.h"

#include "zattributes/TypedAttributes.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/CodedReference.h"
#include "zutils/Collectors.h"

namespace HV {

namespace {

// Puts an inner transform back to the neutral pose, so that a channel the next animation has no
// track for does not keep the value an earlier run left in it.
void resetTransform(ZScene::Transform* transform)
{
    transform->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    transform->setOrientation(ZMath::Quat4f::identity());
    transform->setScale(ZMath::Vec3<float>(1.0f, 1.0f, 1.0f));
}

} // namespace

HV1PlayAnimationElementImpl::HV1PlayAnimationElementImpl(ZUtils::Unknown* outer)
    : PlayWindowBase(outer), mTransform1(ZScene::CTransform::kCLSID), mTransform0(ZScene::CTransform::kCLSID)
{}

// A null animation is accepted and measures as 0. An animator already running is not touched here:
// it goes on with the animation that startAt gave it.
ZUtils::Result HV1PlayAnimationElementImpl::setAnimation(ZAnimation::Animation* animation)
{
    mAnimation = animation;
    playWhole(measure());
    modified();
    return ZUtils::kSuccess;
}

// Answers from the stored length and does not measure again; onLoaded refreshes that length after
// a load.
ZUtils::Result HV1PlayAnimationElementImpl::getAnimationDuration(ZShowPlan::Time* out)
{
    *out = mLength;
    return ZUtils::kSuccess;
}

ZShowPlan::Time HV1PlayAnimationElementImpl::measure()
{
    return mAnimation ? ZShowPlan::Time::fromSeconds(mAnimation->getDuration()) : ZShowPlan::Time(0);
}

// The slot only picks the inner transform, which is then asked for its own slot 0. Slot 1 with the
// position id thus gives transform 1's position; slot 2 picks nothing and gives kFailure, with the
// out pointer already null.
ZUtils::Result HV1PlayAnimationElementImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    ZScene::Transform* transform = slot == 1 ? mTransform1.get() : slot == 0 ? mTransform0.get() : nullptr;
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    if (!transform || ZUtils::failed(attributes.query(transform)))
        return ZUtils::kFailure;
    return attributes->getAttribute(id, 0, out);
}

// Lists slot 0's attributes, then slot 1's. A transform that cannot list its attributes is passed
// over, so the result is kSuccess even with an empty list.
ZUtils::Result HV1PlayAnimationElementImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector all;
    for (uint32_t slot : {0u, 1u}) {
        ZUtils::Ptr<ZShell::AttributeProvider> attributes;
        ZUtils::Ptr<ZUtils::UnknownCollector> own;
        if (ZUtils::failed(attributes.query(slot == 0 ? mTransform0.get() : mTransform1.get())) ||
            ZUtils::failed(attributes->getAttributes(own.put())) || !own)
            continue;
        ZUtils::Unknown* item = nullptr;
        // Each item arrives with a reference, which the release at the end of the pass gives back;
        // the query holds its own.
        while (own->next(1, &item, nullptr) == ZUtils::kSuccess) {
            ZUtils::Ptr<ZShell::Attribute> attribute;
            if (ZUtils::succeeded(attribute.query(item))) {
                // The listed slot has to be the one getAttribute takes for this transform, or a
                // lookup by the listed id and slot would reach the other transform.
                attribute->setSlot(slot);
                // An attribute that keeps its own slot is listed under a mapping.
                if (attribute->getSlot() != slot)
                    attribute =
                        ZUtils::make<ZShell::MappedAttribute>(attribute->getId(), slot, attribute.get(), nullptr);
                ZUtils::Unknown* listed = attribute.get();
                all->add(1, &listed);
            }
            item->release();
        }
    }
    *out = all.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result HV1PlayAnimationElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    // This element keeps its taggable base under the time base's group name.
    persistBase(codec, true, "TimeElementImplBase");
    // The codec works on plain integers, so the offsets pass through locals and go back into the
    // members only when reading.
    int64_t startOffset = mStartOffset.value(), endOffset = mEndOffset.value();
    codec->codeInt64("startOffset", &startOffset);
    codec->codeInt64("endOffset", &endOffset);
    if (codec->isReading()) {
        mStartOffset = ZShowPlan::Time(startOffset);
        mEndOffset = ZShowPlan::Time(endOffset);
    }
    // A failed reference ends the method before speed and scale are coded; offsets read above stay
    // in place.
    ZUtils::Result result = ZScene::codeHeldObject(codec, "animation", mAnimation, 4);
    if (ZUtils::succeeded(result))
        result = ZScene::codeHeldObject(codec, "attributeProvider", mTarget, 4);
    if (ZUtils::failed(result))
        return result;
    codec->codeFloat("speed", &mSpeed);
    codec->codeFloat("scale", &mScale);
    return ZUtils::kSuccess;
}

// The length can be measured only now that persist has brought the animation in. Unlike
// setAnimation this does not call playWhole, since the window's offsets came from the stored form.
ZUtils::Result HV1PlayAnimationElementImpl::onLoaded()
{
    PlayWindowBase::onLoaded();
    mLength = measure();
    return ZUtils::kSuccess;
}

// Shared by start (offset 0) and resume (the time since the element's start). A held animator
// means a run is in progress, and a second one is refused.
ZUtils::Result HV1PlayAnimationElementImpl::startAt(ZShowPlan::Time offset)
{
    if (mAnimator || !mAnimation || !mTarget || !mTransform0 || !mTransform1)
        return ZUtils::kFailure;
    ZAnimation::CAnimator animator;
    if (!animator)
        return ZUtils::kFailure;
    mAnimator = animator.get();
    // tick below advances the animator by the plan's own time steps, so it must not also advance
    // by itself.
    mAnimator->setTicking(false);
    mAnimator->setAnimating(static_cast<ZShell::AttributeProvider*>(this));
    resetTransform(mTransform1.get());
    resetTransform(mTransform0.get());
    const float position = playPosition(offset).toSeconds();
    const ZUtils::Result result = mAnimator->play(mAnimation.get(), mSpeed);
    // setPosition takes a fraction of the length, not seconds: a position of 1.5 s in an animation
    // of 6 s becomes 0.25. The length check also keeps the division from a zero divisor.
    const float length = mAnimation->getDuration();
    // An animation without length starts where it is.
    if (ZUtils::succeeded(result) && length > 0.0f)
        mAnimator->setPosition(position / length);
    mLastTickTime = mCore.startTime().toSeconds();
    return result;
}

// Only the translation is scaled; rotation stays as it is. With a scale of 2, a position of (1, 0,
// 3) becomes (2, 0, 6).
ZMath::Matrix4f HV1PlayAnimationElementImpl::scaledMatrix(ZScene::Transform* transform)
{
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    transform->getLocalMatrix(matrix);
    ZMath::Vec3<float> position = matrix.position();
    matrix.setPosition(ZMath::Vec3<float>(position.x * mScale, position.y * mScale, position.z * mScale));
    return matrix;
}

ZUtils::Result HV1PlayAnimationElementImpl::tick(ZShowPlan::Time time)
{
    if (!mAnimator)
        return ZUtils::kSuccess;
    const float now = time.toSeconds();
    const float step = now - mLastTickTime;
    mLastTickTime = now;
    // Checked before anything is advanced, so the target keeps the place the previous tick gave
    // it.
    if (isOver(time))
        return stop();

    // The order matters: the animator writes the transforms' attributes, update brings the
    // transforms up to date, and only then are their local matrices read.
    mAnimator->tick(nullptr, 0, step);
    for (ZScene::Transform* transform : {mTransform1.get(), mTransform0.get()}) {
        ZScene::UpdateState state;
        transform->update(nullptr, state, 0);
    }
    ZMath::Matrix4f placed;
    placed.product(scaledMatrix(mTransform0.get()), scaledMatrix(mTransform1.get()));

    // A target without one of the three attributes keeps going without that write.
    ZUtils::Ptr<ZShell::Attribute> position, orientation, scale;
    if (ZUtils::succeeded(mTarget->getAttribute(ZScene::kAttrPosition, 0, position.put())) && position)
        position->setVec3f(placed.position());
    if (ZUtils::succeeded(mTarget->getAttribute(ZScene::kAttrOrientation, 0, orientation.put())) && orientation)
        orientation->setQuat4f(ZMath::Quat4f(placed.direction(), placed.up()));
    // The target's scale is set to 1 on each tick, so neither the scale tracks nor mScale change
    // its size.
    if (ZUtils::succeeded(mTarget->getAttribute(ZScene::kAttrScale, 0, scale.put())) && scale)
        scale->setVec3f(ZMath::Vec3<float>(1.0f, 1.0f, 1.0f));
    return ZUtils::kSuccess;
}

// Letting go of the animator is what allows startAt to run again. The target is not moved back,
// and a call without a run does nothing.
ZUtils::Result HV1PlayAnimationElementImpl::stop()
{
    if (!mAnimator)
        return ZUtils::kSuccess;
    mAnimator->stop();
    mAnimator = nullptr;
    return ZUtils::kSuccess;
}

} // namespace HV
