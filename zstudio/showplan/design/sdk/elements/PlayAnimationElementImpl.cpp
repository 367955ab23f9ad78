// The play-animation element: its duration, settings, run and stored form.
#include "PlayAnimationElementImpl.h"

#include "zscenehelp/CodedReference.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace ZShowPlan {

namespace {

// What a saved attribute held: its generator, or a value of one of the three kinds.
constexpr uint32_t kSavedGenerator = 0;
// All three value kinds are saved in the same four-float field, so the kind is what tells stop
// which setter to use.
constexpr uint32_t kSavedVec3f = 1;
constexpr uint32_t kSavedVec4f = 2;
constexpr uint32_t kSavedQuat4f = 3;

} // namespace

ZUtils::Result PlayAnimationElementImpl::getAnimationLength(Time* out)
{
    *out = mLength;
    return ZUtils::kSuccess;
}

ZUtils::Result PlayAnimationElementImpl::setAnimation(const uint32_t& name)
{
    if (name == mAnimation)
        return ZUtils::kSuccess;
    // The name has to be stored first, because measure finds the animation through it.
    mAnimation = name;
    playWhole(measure());
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result PlayAnimationElementImpl::setBinding(ZAnimation::AnimationSetLink* binding)
{
    if (binding == mBinding.get())
        return ZUtils::kSuccess;
    // The binding is stored before the names are read, since setAnimation below measures through
    // it. A null binding ends here and leaves the animation name as it is.
    mBinding = binding;
    if (!mBinding)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZShell::ObjectSet> set;
    mBinding->getAnimationSet(set.put());
    ZUtils::Ptr<ZUtils::SymbolIDCollector> names;
    if (set)
        set->getKeys(names.put());
    uint32_t first = 0;
    // The first name the set offers becomes the animation, whatever was chosen before.
    uint32_t fetched = 0;
    // A set without names leaves the animation as it is.
    if (names && names->next(1, &first, &fetched) == ZUtils::kSuccess && fetched == 1)
        setAnimation(first);
    return ZUtils::kSuccess;
}

ZUtils::Ptr<ZAnimation::Animation> PlayAnimationElementImpl::findAnimation()
{
    // Any missing link, be it the binding, its set or the named object, ends in a null animation,
    // which measure turns into a length of 0 and startAt into a failure.
    ZUtils::Ptr<ZShell::ObjectSet> set;
    ZUtils::Ptr<ZAnimation::Animation> animation;
    if (mBinding)
        mBinding->getAnimationSet(set.put());
    if (set)
        set->getObject(mAnimation, ZAnimation::Animation::kIID, animation.putVoid());
    return animation;
}

Time PlayAnimationElementImpl::measure()
{
    ZUtils::Ptr<ZAnimation::Animation> animation = findAnimation();
    return animation ? Time::fromSeconds(animation->getDuration()) : Time(0);
}

ZUtils::Result PlayAnimationElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    return persistVersion1(codec, version, true, [&] {
        int64_t startOffset = mStartOffset.value();
        int64_t endOffset = mEndOffset.value();
        ZUtils::Result result = codec->codeInt64("startOffset", &startOffset);
        if (ZUtils::succeeded(result))
            result = codec->codeInt64("endOffset", &endOffset);
        if (ZUtils::succeeded(result))
            result = ZScene::codeHeldObject(codec, "binding", mBinding, 4);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("speed", &mSpeed);
        if (ZUtils::succeeded(result))
            result = codec->codeSymbol("animation", &mAnimation);
        // Both offsets pass through integer locals, so only a read copies them back; speed and
        // animation are coded in place.
        if (codec->isReading()) {
            mStartOffset = Time(startOffset);
            mEndOffset = Time(endOffset);
        }
        return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    });
}

ZUtils::Result PlayAnimationElementImpl::onLoaded()
{
    mCore.rebind();
    // The length is not part of the stored form, so it is worked out again once the binding and
    // name are loaded.
    mLength = measure();
    return ZUtils::kSuccess;
}

ZUtils::Result PlayAnimationElementImpl::resume(Time current)
{
    return startAt(current - mCore.startTime());
}

ZUtils::Result PlayAnimationElementImpl::startAt(Time intoElement)
{
    // The held animator marks a run under way; a second start fails until stop clears it.
    if (mAnimator)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZAnimation::Animation> animation = findAnimation();
    if (!animation)
        return ZUtils::kFailure;
    // This must come before the animator plays, so that what is saved is the state from before the
    // animation. The binding used below cannot be null, since findAnimation succeeded through it.
    saveAttributes();
    ZAnimation::CAnimator animator;
    if (!animator)
        return ZUtils::kFailure;
    mAnimator = animator.get();
    ZUtils::Ptr<ZShell::AttributeProvider> target;
    mBinding->getAttributes(target.put());
    mAnimator->setAnimating(target.get());
    Time position = playPosition(intoElement);
    ZUtils::Result result = mAnimator->play(animation.get(), mSpeed);
    float length = animation->getDuration();
    // The animator takes its position as a fraction of the animation: 1.5 s into a 6 s animation
    // gives 0.25. An animation of length 0 skips this, which avoids dividing by zero.
    if (ZUtils::succeeded(result) && length > 0.0f)
        mAnimator->setPosition(position.toSeconds() / length);
    return result;
}

ZUtils::Result PlayAnimationElementImpl::tick(Time current)
{
    // The element ends its own run here, which also restores the attributes. A stop called
    // afterwards finds no animator and does nothing.
    if (isOver(current))
        stop();
    return ZUtils::kSuccess;
}

ZUtils::Result PlayAnimationElementImpl::stop()
{
    if (!mAnimator)
        return ZUtils::kSuccess;
    // The animator is stopped before the attributes are put back, so that it is no longer driving
    // them when the saved state returns.
    mAnimator->stop();
    mAnimator = nullptr;
    for (auto& [key, saved] : mSaved) {
        switch (saved.kind) {
        case kSavedGenerator:
            saved.attribute->setGenerator(saved.generator.get());
            break;
        case kSavedVec3f:
            saved.attribute->setVec3f(saved.value.xyz());
            break;
        case kSavedVec4f:
            saved.attribute->setVec4f(saved.value);
            break;
        case kSavedQuat4f:
            saved.attribute->setQuat4f(ZMath::Quat4f(saved.value));
            break;
        }
    }
    return ZUtils::kSuccess;
}

void PlayAnimationElementImpl::saveAttributes()
{
    // Entries from an earlier run are dropped first; otherwise stop would also put back attributes
    // of a previous binding.
    mSaved.clear();
    ZUtils::Ptr<ZShell::AttributeProvider> target;
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    if (mBinding)
        mBinding->getAttributes(target.put());
    if (!target || ZUtils::failed(target->getAttributes(all.put())) || !all)
        return;
    ZUtils::forEachOffering<ZShell::Attribute>(all.get(), [&](ZShell::Attribute* attribute) {
        Saved saved;
        saved.attribute = attribute;
        uint32_t type = saved.attribute->getType();
        // Only these three types are saved, so stop does not touch attributes of any other type.
        if (type != ZShell::kAttributeVec3f && type != ZShell::kAttributeVec4f && type != ZShell::kAttributeQuat4f)
            return;
        saved.attribute->getGenerator(saved.generator.put());
        // A generator takes precedence: it is saved alone, without the current value, and stop
        // sets it again instead of a value.
        if (saved.generator) {
            saved.kind = kSavedGenerator;
        } else if (type == ZShell::kAttributeVec3f) {
            saved.kind = kSavedVec3f;
            ZMath::Vec3<float> value(0.0f);
            saved.attribute->getVec3f(value);
            // The fourth component is only filler; stop takes xyz() and drops it.
            saved.value = ZMath::Vec4f(value, 0.0f);
        } else if (type == ZShell::kAttributeVec4f) {
            saved.kind = kSavedVec4f;
            saved.attribute->getVec4f(saved.value);
        } else {
            saved.kind = kSavedQuat4f;
            // The value begins as the identity rotation and is stored in x, y, z, w order, from
            // which stop builds the quaternion again.
            ZMath::Quat4f value(0.0f, 0.0f, 0.0f, 1.0f);
            saved.attribute->getQuat4f(value);
            saved.value = ZMath::Vec4f(value.x, value.y, value.z, value.w);
        }
        ZShell::Attribute* key = saved.attribute.get();
        // Keying by the attribute's pointer gives an attribute offered twice a single entry, so it
        // is restored once.
        mSaved[key] = saved;
    });
}

} // namespace ZShowPlan
