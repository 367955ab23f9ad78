// The editor objects of scripted objects in zsscene (sdk/scripts): every object that
// answers ZScripting::Scriptable gets a box on its page with its "Script" (a text clip
// it runs), the host's script editor on that script, with breakpoints kept in the
// project, and the object's stub script under "Skeleton"; a lifetime event of the
// object compiles its script again. The script container's own page adds nothing.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kScriptableScriptKey = "zstudio:scene:ScriptableScript";
// The object names of the script's box and of the skeleton box inside it (its text
// "skeletonText").
inline constexpr const char* kScriptableBox = "scriptableBox";
inline constexpr const char* kScriptableSkeletonBox = "scriptableSkeleton";

inline constexpr ZUtils::UUID kScriptableHandlerClass = ZUtils::UUID::literal("{724C73F0-42C0-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kScriptContainerHandlerClass =
    ZUtils::UUID::literal("{D3E03130-7FE0-11DD-A3EA-00FFF7E4FA55}");
// The breakpoints of the scripts (stored at version 1), and the "Go to source" command
// of the breakpoint named in kEntryField of its context.
inline constexpr ZUtils::UUID kScriptableBreakpointClass =
    ZUtils::UUID::literal("{FEFCCE70-45B9-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kGoToSourceCommandClass = ZUtils::UUID::literal("{3D9A61E2-5B7C-4F13-8E0A-2C6B94D1F705}");

} // namespace ZStudio
