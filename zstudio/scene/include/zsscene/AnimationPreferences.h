// The animation editors' preferences (one plug-in object per process, made by class
// id): the switch "Always start simulation when playing animations." (a bool, off
// unless the person turns it on; key "zstudio:animation:autostart"), shown in the
// host's Preferences dialog once the plug-in is made.
//
//     ZUtils::Ptr<ZStudio::PreferencePlugin> animation(ZStudio::kAnimationPreferencesClass);
//     ZUtils::Ptr<ZStudio::Value> autostart;
//     ZUtils::Ptr<ZStudio::PreferenceRegistry>(ZStudio::kPreferenceManagerClass)
//         ->findPreference(ZStudio::kAnimationAutostartPreference, autostart.put());
#pragma once

#include "zsframework/AnimationPlayback.h"
#include "zutils/UUID.h"

namespace ZStudio {

// The playback control reads the switch (zsframework/AnimationPlayback.h).
inline constexpr ZUtils::UUID kAnimationPreferencesClass = StdObjAnimationHelpers::kPreferencesClass;
inline constexpr ZUtils::UUID kAnimationAutostartPreference = StdObjAnimationHelpers::kAutostartPreference;

} // namespace ZStudio
