// The animation a play-animation element plays: its binding's set, the object under
// the element's animation name, as an animation.
#pragma once

#include "zanimation/Animation.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

// The binding's set; null without an element, binding or set.
ZUtils::Ptr<ZShell::ObjectSet> animationSetOf(PlayAnimationElement* element);
// Null when any link of the way is missing.
ZUtils::Ptr<ZAnimation::Animation> animationOf(PlayAnimationElement* element);

} // namespace ZShowPlan
