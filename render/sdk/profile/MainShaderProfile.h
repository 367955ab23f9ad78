// Finding the shader profile an application without a named profile draws with: the
// first stored shader profile of the open databases that no profile renderable names
// as the profile of its sub-scene.
#pragma once

#include "zrender/ShaderProfile.h"

namespace ZRender {

// The profile with a reference, or null when there is none; always kSuccess.
ZUtils::Result findMainShaderProfile(ShaderProfile** out);

} // namespace ZRender
