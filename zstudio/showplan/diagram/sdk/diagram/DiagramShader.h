// The flat-colour shading of diagram parts: the colour as the surface's own light, so
// that a part shows its colour whatever lights the scene has.
#pragma once

#include "zmath/Vec4f.h"
#include "zrender/Shader.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Null when the render library's classes cannot be made.
ZUtils::Ptr<ZRender::Shader> createDiagramShader(const ZMath::Vec4f& colour);

} // namespace ZStudio
