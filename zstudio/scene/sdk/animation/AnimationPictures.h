// The icons of the animation editors, as XPM texts at the small (1) or large (2)
// scale: one picture per edited type, drawn in the colours of the animation family.
#pragma once

#include <string>

namespace ZStudio {

enum class AnimationPicture { Animation, BlendPoint, BlendSpace, SetLink, TrackSet, Playback, Puppet, Machine };

std::string animationXpm(AnimationPicture picture, int scale);

} // namespace ZStudio
