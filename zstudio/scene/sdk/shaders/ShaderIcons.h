// The icons of the shader and state editors: one 16 by 16 picture per kind (a lit
// ball for shaders, a stack of cards for state blocks, a page of lines for programs
// and filters), each type tinted with a colour of its own.
#pragma once

#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

enum class IconPicture { Ball, Cards, Lines };

// The icon registered under the key, drawn in the colour ("#RRGGBB").
ZUtils::Ptr<Icon> registerShaderIcon(const char* key, IconPicture picture, const char* colour);

} // namespace ZStudio
