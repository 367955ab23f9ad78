// The editor objects of the shader programs and shader profiles in zsscene: the pages
// of the Cg, GLSL, HLSL and HLSL4 programs (one stage at a time, with its entry point,
// profile and program text), the shader profile's page (its variables, shader classes
// and renderables) with the commands "Select As Main Shader Profile" and "Rebuild",
// the profile renderable's page and the profile shader class's page. Each type has its
// scene handler and name-based interface and class descriptions.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

// The handlers' class ids.
inline constexpr ZUtils::UUID kCgShaderProgramHandlerClass =
    ZUtils::UUID::literal("{76143140-44C0-11DB-BC7F-00FF5209ED8B}");
inline constexpr ZUtils::UUID kGLSLShaderProgramHandlerClass =
    ZUtils::UUID::literal("{19F58610-44C1-11DB-BC7F-00FF5209ED8B}");
inline constexpr ZUtils::UUID kHLSLShaderProgramHandlerClass =
    ZUtils::UUID::literal("{257829EF-4894-11DB-84F3-00FF5209ED8B}");
inline constexpr ZUtils::UUID kHLSL4ShaderProgramHandlerClass =
    ZUtils::UUID::literal("{D71AE570-A62F-11DB-AB63-0010C64F1AAE}");
inline constexpr ZUtils::UUID kShaderProfileHandlerClass =
    ZUtils::UUID::literal("{09F185B0-44B4-11DB-BC7F-00FF5209ED8B}");
inline constexpr ZUtils::UUID kProfileRenderableHandlerClass =
    ZUtils::UUID::literal("{6E5BEAF0-48EF-11DB-84F3-00FF5209ED8B}");
inline constexpr ZUtils::UUID kProfileShaderClassHandlerClass =
    ZUtils::UUID::literal("{2E04EA40-4941-11DB-84F3-00FF5209ED8B}");
// The shader profile's commands.
inline constexpr ZUtils::UUID kSelectAsMainProfileCommandClass =
    ZUtils::UUID::literal("{276AE5D8-8140-11DB-AB63-0010C64F1AAE}");
inline constexpr ZUtils::UUID kShaderProfileRebuildCommandClass =
    ZUtils::UUID::literal("{EA3CD730-6785-11DD-A3EA-00FFF7E4FA55}");
// The host's preference "Shader Profile" (key "zstudio:scene:selectAsMainProfile"): the
// main shader profile, one of the open database's profiles or none. Choosing one there
// makes it the main profile; "Select As Main Shader Profile" shows in it.
inline constexpr ZUtils::UUID kMainShaderProfilePreference =
    ZUtils::UUID::literal("{4EA11110-09FC-11DD-A3E9-00FFF7E4FA55}");

// The names of the widgets inside the program text control, of the program pages'
// combo boxes and of the shader profile's lists.
inline constexpr const char* kProgramTextName = "programText";
inline constexpr const char* kProgramApplyName = "programApply";
inline constexpr const char* kProgramMessageName = "programMessage";
inline constexpr const char* kShaderTypeName = "shaderType";
inline constexpr const char* kShaderSourceName = "shaderSource";
inline constexpr const char* kProfileVariableListName = "variableList";
inline constexpr const char* kProfileShaderClassListName = "shaderClassList";
inline constexpr const char* kProfileRenderableListName = "renderableList";

} // namespace ZStudio
