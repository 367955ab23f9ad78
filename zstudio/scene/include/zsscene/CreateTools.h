// The create tools of the plug-in: viewport tools that create a light, microphone,
// particle source, region, sound, spot light or transform where the user clicks in a
// 3D view (inside the container of the node clicked on, at the point hit, or else in
// the view's creation target at the point the click maps to), one undo step each.
// Each is a singleton answering Tool, ToggleCommand and EventHandler; running its
// command makes it the viewports' current tool, or puts it away.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kCreateLightToolClass = ZUtils::UUID::literal("{7E864822-B62B-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kCreateMicrophoneToolClass =
    ZUtils::UUID::literal("{7E86482C-B62B-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kCreateParticleSourceToolClass =
    ZUtils::UUID::literal("{7E86482A-B62B-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kCreateRegionToolClass = ZUtils::UUID::literal("{7E864820-B62B-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kCreateSoundToolClass = ZUtils::UUID::literal("{7E86482B-B62B-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kCreateSpotLightToolClass =
    ZUtils::UUID::literal("{7E864824-B62B-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kCreateTransformToolClass =
    ZUtils::UUID::literal("{7E86481E-B62B-11D9-8001-000EA6B57523}");

// The stored steps of the tools' creations: a created node put into its container and
// at its point, and a created node given the new transform that places it (version 1
// each).
inline constexpr ZUtils::UUID kPlaceNodeActionClass = ZUtils::UUID::literal("{5B2E9C47-81D3-4F6A-9E05-C3A17D48B2F9}");
inline constexpr ZUtils::UUID kSetNodeParentActionClass =
    ZUtils::UUID::literal("{A91F3D62-0C7B-4E58-B4A3-6D2E85F10C7E}");

} // namespace ZStudio
