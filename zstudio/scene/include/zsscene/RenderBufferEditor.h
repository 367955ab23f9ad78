// The render buffer's editor objects in zsscene: the handler of ZRender::RenderBuffer
// and ZRender::CRenderBuffer, whose page holds one group "RenderBuffer" with the
// buffer's absolute extent, its extent as a multiple of the back buffer, and two
// choices read from and written into the buffer's scale-option word (bits 0-1 the
// rounding to a power of two, bits 2-3 the squaring); and the interface and class
// descriptions, whose class ids are name-based.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kRenderBufferExtentKey = "zstudio:scene:RenderBufferExtent";
inline constexpr const char* kRenderBufferExtentScaledKey = "zstudio:scene:RenderBufferExtentScaled";
inline constexpr const char* kRenderBufferScaleRoundingKey = "zstudio:scene:RenderBufferScaleRounding";
inline constexpr const char* kRenderBufferScaleSquaringKey = "zstudio:scene:RenderBufferScaleSquaring";

inline constexpr ZUtils::UUID kRenderBufferHandlerClass =
    ZUtils::UUID::literal("{CE1354C0-7E5B-11DD-A3EA-00FFF7E4FA55}");

} // namespace ZStudio
