// The editor objects of the Wii console's texture-environment descriptions in
// zsscene: for the Wii shader program, the TEV stage and the indirect TEV stage a
// handler (named, described, with the icon "zstudio:scene:wiishader" the three share,
// and no page), an interface description and a class description.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kWiiShaderTevStageHandlerClass =
    ZUtils::UUID::literal("{394AC230-8007-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kWiiShaderProgramHandlerClass =
    ZUtils::UUID::literal("{39EC8070-8007-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kWiiShaderIndirectTevStageHandlerClass =
    ZUtils::UUID::literal("{3A80AA20-8007-11DD-A3EA-00FFF7E4FA55}");

} // namespace ZStudio
