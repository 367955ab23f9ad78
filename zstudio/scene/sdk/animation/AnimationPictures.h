// The icons of the animation editors: one picture per edited type, drawn in the
// colours of the animation family, twice as large in the large image.
#pragma once

#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

enum class AnimationPicture { Animation, BlendPoint, BlendSpace, SetLink, TrackSet, Playback, Puppet, Machine };

// The icon of the picture registered under `key`; null when the host makes no icons.
ZUtils::Ptr<Icon> registerAnimationIcon(const char* key, AnimationPicture picture);

} // namespace ZStudio
