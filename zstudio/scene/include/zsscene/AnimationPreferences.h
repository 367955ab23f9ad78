// The animation editors' preferences (one plug-in object per process, made by class
// id): the switch "Always start simulation when playing animations." (a bool, off
// unless the person turns it on; key "zstudio:animation:autostart"), shown in the
// host's Preferences dialog once the plug-in is made, in the plug-in's one preference
// group: "Scene", "Animations", titled "Simulation".
//
//     ZUtils::Ptr<ZStudio::PreferencePlugin> animation(ZStudio::kAnimationPreferencesClass);
//     ZUtils::Ptr<ZStudio::Value> autostart;
//     ZUtils::Ptr<ZStudio::PreferenceRegistry>(ZStudio::kPreferenceManagerClass)
//         ->findPreference(ZStudio::kAnimationAutostartPreference, autostart.put());
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kAnimationPreferencesClass =
    ZUtils::UUID::literal("{9EB73580-C6DA-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kAnimationAutostartPreference =
    ZUtils::UUID::literal("{33E6B230-C6DA-11DD-A3EA-00FFF7E4FA55}");

} // namespace ZStudio
