// The editor objects of the render layer's textures and render targets in zsscene:
// - ZRender::Texture: the page "Texture" of every texture's sampling settings (the two
//   filters, anisotropy, the wrap modes in x and y, the border colour); interface only;
// - ZRender::MipMapTexture and ZRender::CMipMapTexture: the page "MipMapTexture" of
//   its first load level, largest level, priority and the list of its levels with the
//   media object of each ("Levels"), and the class description of ZRender::CCubeTexture;
// - ZRender::RenderTarget with its stored, current and default classes: no page;
// - ZRender::RenderTexture and ZRender::RenderCubeTexture: pages of their extent (or
//   edge length), scale, scale choices, levels and double buffering, and the class
//   descriptions of their level buffers;
// - ZRender::SimpleRenderTexture: the page of its extent, scale, scale choices,
//   automatic update, background colour and the node it renders.
// Every change made on a page is one undoable step of the host.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kTextureMinificationKey = "zstudio:scene:TextureMinification";
inline constexpr const char* kTextureMagnificationKey = "zstudio:scene:TextureMagnification";
inline constexpr const char* kTextureAnisotropyKey = "zstudio:scene:TextureAnisotropy";
inline constexpr const char* kTextureWrapModeXKey = "zstudio:scene:TextureWrapModeX";
inline constexpr const char* kTextureWrapModeYKey = "zstudio:scene:TextureWrapModeY";
inline constexpr const char* kTextureBorderColorKey = "zstudio:scene:TextureBorderColor";

inline constexpr const char* kMipMapTextureFirstLoadLevelKey = "zstudio:scene:MipMapTextureFirstLoadLevel";
inline constexpr const char* kMipMapTextureLargestLevelKey = "zstudio:scene:MipMapTextureLargestLevelToUse";
inline constexpr const char* kMipMapTexturePriorityKey = "zstudio:scene:MipMapTexturePriority";
// The object name of the levels list on the page.
inline constexpr const char* kMipMapLevelListName = "levelList";

inline constexpr const char* kRenderTextureExtentKey = "zstudio:scene:RenderTextureExtent";
inline constexpr const char* kRenderTextureExtentScaledKey = "zstudio:scene:RenderTextureExtentScaled";
inline constexpr const char* kRenderTextureScaleRoundingKey = "zstudio:scene:RenderTextureScaleRounding";
inline constexpr const char* kRenderTextureScaleSquaringKey = "zstudio:scene:RenderTextureScaleSquaring";
inline constexpr const char* kRenderTextureLevelsKey = "zstudio:scene:RenderTextureLevels";
inline constexpr const char* kRenderTextureDoubleBufferedKey = "zstudio:scene:RenderTextureDoubleBuffered";
inline constexpr const char* kRenderCubeTextureEdgeLengthKey = "zstudio:scene:RenderCubeTextureEdgeLength";
inline constexpr const char* kRenderCubeTextureLevelsKey = "zstudio:scene:RenderCubeTextureLevels";
inline constexpr const char* kRenderCubeTextureDoubleBufferedKey = "zstudio:scene:RenderCubeTextureDoubleBuffered";

inline constexpr const char* kSimpleRenderTextureExtentKey = "zstudio:scene:SimpleRenderTextureExtent";
inline constexpr const char* kSimpleRenderTextureExtentScaledKey = "zstudio:scene:SimpleRenderTextureExtentScaled";
inline constexpr const char* kSimpleRenderTextureScaleRoundingKey = "zstudio:scene:SimpleRenderTextureScaleRounding";
inline constexpr const char* kSimpleRenderTextureScaleSquaringKey = "zstudio:scene:SimpleRenderTextureScaleSquaring";
inline constexpr const char* kSimpleRenderTextureAutomaticUpdateKey =
    "zstudio:scene:SimpleRenderTextureAutomaticUpdate";
inline constexpr const char* kSimpleRenderTextureBackgroundColorKey =
    "zstudio:scene:SimpleRenderTextureBackgroundColor";
inline constexpr const char* kSimpleRenderTextureNodeKey = "zstudio:scene:SimpleRenderTextureNode";

inline constexpr ZUtils::UUID kTextureHandlerClass = ZUtils::UUID::literal("{3C1F9741-4D02-11D8-80D0-000D6104A52E}");
inline constexpr ZUtils::UUID kMipMapTextureHandlerClass =
    ZUtils::UUID::literal("{38F7A8EE-342B-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kRenderTargetHandlerClass =
    ZUtils::UUID::literal("{7F22F520-7E4A-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kRenderTextureHandlerClass =
    ZUtils::UUID::literal("{C509CDF5-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kRenderCubeTextureHandlerClass =
    ZUtils::UUID::literal("{098C4DB0-8003-11DD-A3EA-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kSimpleRenderTextureHandlerClass =
    ZUtils::UUID::literal("{45D8A910-1338-11DB-AFDA-00FFE4CA8D1F}");

// The name-based ids of the descriptions.
const ZUtils::UUID& cubeTextureClassDescClass();
const ZUtils::UUID& renderTextureBufferClassDescClass();
const ZUtils::UUID& renderCubeTextureBufferClassDescClass();

} // namespace ZStudio
