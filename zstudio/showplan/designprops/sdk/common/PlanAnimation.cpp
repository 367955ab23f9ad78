/*
 * Walks from a play-animation element to its binding, on to the animation set and then to the
 * named animation, giving null where a step yields nothing.
 */
#include "PlanAnimation.h"

#include "zanimation/Chain.h"

namespace ZShowPlan {

ZUtils::Ptr<ZShell::ObjectSet> animationSetOf(PlayAnimationElement* element)
{
    ZUtils::Ptr<ZAnimation::AnimationSetLink> binding;
    ZUtils::Ptr<ZShell::ObjectSet> set;
    if (element)
        element->getBinding(binding.put());
    if (binding)
        binding->getAnimationSet(set.put());
    return set;
}

ZUtils::Ptr<ZAnimation::Animation> animationOf(PlayAnimationElement* element)
{
    ZUtils::Ptr<ZShell::ObjectSet> set = animationSetOf(element);
    ZUtils::Ptr<ZAnimation::Animation> animation;
    // A set was found only if element is not null, so the call through element needs no check of
    // its own.
    if (set &&
        (ZUtils::failed(set->getObject(element->getAnimation(), ZAnimation::Animation::kIID, animation.putVoid())) ||
         !animation))
        animation = nullptr;
    return animation;
}

} // namespace ZShowPlan
