// The editor objects of the render layer's shaders and state blocks in zsscene: the
// state block's page of its held draw states (one row per state, its editor chosen by
// the state's value type), the raw shader's state block and texture table (texture
// changes are undoable, stored actions), the shader class's vertex fields and
// textures, the shader instance's class, the simple and user-interface shaders'
// surface values, the complex shader and the single-phase class, the shader filter's
// variables and comparators, and the shader program's macros. Each type has its scene
// handler and name-based interface and class descriptions.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace ZStudio {

// The handlers' class ids.
inline constexpr ZUtils::UUID kStateBlockHandlerClass = ZUtils::UUID::literal("{B6215FF0-48EE-11DB-84F3-00FF5209ED8B}");
inline constexpr ZUtils::UUID kRawShaderHandlerClass = ZUtils::UUID::literal("{4D1E9480-44A9-11DB-BC7F-00FF5209ED8B}");
inline constexpr ZUtils::UUID kShaderClassHandlerClass =
    ZUtils::UUID::literal("{0C85E7D0-7556-11DB-84F3-00FF5209ED8B}");
inline constexpr ZUtils::UUID kSinglePhaseShaderClassHandlerClass =
    ZUtils::UUID::literal("{34223810-7556-11DB-84F3-00FF5209ED8B}");
inline constexpr ZUtils::UUID kShaderInstanceHandlerClass =
    ZUtils::UUID::literal("{8E83D0E0-425E-11DB-BC7F-00FF5209ED8B}");
inline constexpr ZUtils::UUID kSimpleShaderHandlerClass =
    ZUtils::UUID::literal("{3C1F9742-4D02-11D8-80D0-000D6104A52E}");
inline constexpr ZUtils::UUID kComplexShaderHandlerClass =
    ZUtils::UUID::literal("{537954F0-48EE-11DB-84F3-00FF5209ED8B}");
inline constexpr ZUtils::UUID kUIShaderHandlerClass = ZUtils::UUID::literal("{24B0D890-41A3-11DB-BC7F-00FF5209ED8B}");
inline constexpr ZUtils::UUID kShaderFilterHandlerClass =
    ZUtils::UUID::literal("{500E15E0-44BE-11DB-BC7F-00FF5209ED8B}");
inline constexpr ZUtils::UUID kShaderProgramHandlerClass =
    ZUtils::UUID::literal("{2E33F910-44BB-11DB-BC7F-00FF5209ED8B}");
// The raw shader's stored set-texture action.
inline constexpr ZUtils::UUID kSetTextureActionClass = ZUtils::UUID::literal("{2E5D9560-F4E7-11DC-A3E9-00FFF7E4FA55}");

// The keys of the values (the names of their widgets in the host).
inline constexpr const char* kRawShaderStateBlockKey = "zstudio:scene:RawShaderStateBlock";
inline constexpr const char* kShaderInstanceClassKey = "zstudio:scene:ShaderInstanceClass";
inline constexpr const char* kUIShaderTextureKey = "zstudio:scene:UIShaderTexture";
inline constexpr const char* kUIShaderModeKey = "zstudio:scene:UIShaderMode";
inline constexpr const char* kUIShaderDepthTestKey = "zstudio:scene:UIShaderDepthTest";
inline constexpr const char* kSinglePhaseRenderPhaseKey = "zstudio:scene:SinglePhaseShaderClassRenderPhase";
// The names of the list widgets and of the state block's group box.
inline constexpr const char* kStateBlockBoxName = "stateBlock";
inline constexpr const char* kTextureTableName = "textureTable";
inline constexpr const char* kFieldListName = "fieldList";
inline constexpr const char* kTextureListName = "textureList";
inline constexpr const char* kMacroListName = "macroList";
inline constexpr const char* kVariableListName = "variableList";
inline constexpr const char* kStateFilterListName = "stateFilterList";

} // namespace ZStudio
