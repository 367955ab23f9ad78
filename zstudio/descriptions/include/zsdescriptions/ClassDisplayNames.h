// The names a person reads for the classes whose descriptions name themselves as the
// code does ("CNullShaderClass", "HLSL4ShaderProgram"): the create commands and the
// tree's class column show these.
#pragma once

#include <string>

namespace ZStudio {

// The display name of a class whose description is named `name`: the table's name for
// it, else the name itself; without the spaces a name may end with. Empty for null.
std::string classDisplayName(const char* name);

} // namespace ZStudio
