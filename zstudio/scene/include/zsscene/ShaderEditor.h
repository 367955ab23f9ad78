// The common page "Shader" of every engine shader (ZRender::Shader: simple, complex,
// user-interface and raw shaders, shader classes) in zsscene: the handler, which also
// describes the page's "Render" control, and the interface description. The page
// shows the shader's identifier, read-only, and, for shaders that are no shader class,
// a picture of the shader on a lit sphere, drawn by the engine into a 100 by 100
// render texture and drawn again whenever the shader's entry changes.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kShaderIdentifierKey = "zstudio:ShaderIdentifier";
// The object name of the preview's label on the page.
inline constexpr const char* kShaderRenderName = "render";
// The side of the preview picture in pixels.
inline constexpr unsigned kShaderPreviewSide = 100;

inline constexpr ZUtils::UUID kShaderHandlerClass = ZUtils::UUID::literal("{FD52C2A0-425C-11DB-BC7F-00FF5209ED8B}");

} // namespace ZStudio
