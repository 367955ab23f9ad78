// The editor objects of the 2D layers and fonts in zsscene:
// - the layer (ZScene::Layer, no class description): position, extent, origin, angle
//   in degrees, render phase (written with the layer's own sort key) and visibility,
//   all animatable; every layer type shows this page beside its own;
// - the camera layer (ZScene::CameraLayer, ZScene::CCameraLayer): its camera, whose
//   chooser also offers a new camera ("Create a new Camera"), and uniform scaling;
// - the image layer (ZScene::ImageLayer, ZScene::CImageLayer): shader, the colour and
//   texture coordinate of each corner, intersectable and camera-aligned switches;
// - the text layer (ZScene::TextLayer, ZScene::CTextLayer) and the statistics layer
//   (ZScene::StatsLayer, ZScene::CStatsLayer): font ("Create a new Font"), character
//   size, line spacing and margin (none below 0), colour, the text layer's text,
//   justification and switches;
// - the font (ZScene::Font, ZScene::CFont): names, ascender, descender and height (0 to
//   1000), texture, and a preview of every glyph drawn by a text layer through the
//   engine into a 300 by 200 render texture.
// Each type has its handler, its interface description (based on ZScene::Layer, the
// layer's on ZScene::Node) and its class description with name-based ids.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kLayerPositionKey = "zstudio:scene:LayerPosition";
inline constexpr const char* kLayerExtentKey = "zstudio:scene:LayerExtent";
inline constexpr const char* kLayerOriginKey = "zstudio:scene:LayerOrigin";
inline constexpr const char* kLayerAngleKey = "zstudio:scene:LayerAngle";
inline constexpr const char* kLayerRenderPhaseKey = "zstudio:scene:LayerRenderPhase";
inline constexpr const char* kLayerVisibleKey = "zstudio:scene:LayerVisible";

inline constexpr const char* kCameraLayerCameraKey = "zstudio:scene:CameraLayerCamera";
inline constexpr const char* kCameraLayerUniformScalingKey = "zstudio:scene:CameraLayerUniformScaling";

inline constexpr const char* kImageLayerShaderKey = "zstudio:scene:ImageLayerShader";
// The corner colours, numbered by corner: 0 bottom-left, 1 top-left, 2 top-right, 3
// bottom-right.
inline constexpr const char* kImageLayerColorKeys[4] = {
    "zstudio:scene:ImageLayerColor0", "zstudio:scene:ImageLayerColor1", "zstudio:scene:ImageLayerColor2",
    "zstudio:scene:ImageLayerColor3"};
// The corner texture coordinates, in the same order (each row needs a key of its own on
// the page, so the corners are numbered as the colours are).
inline constexpr const char* kImageLayerTexcoKeys[4] = {
    "zstudio:scene:ImageLayerTexco0", "zstudio:scene:ImageLayerTexco1", "zstudio:scene:ImageLayerTexco2",
    "zstudio:scene:ImageLayerTexco3"};
inline constexpr const char* kImageLayerIntersectableKey = "zstudio:scene:ImageLayerIntersectable";
inline constexpr const char* kImageLayerCameraAlignedKey = "zstudio:scene:ImageLayerCameraAligned";

inline constexpr const char* kStatsLayerFontKey = "zstudio:scene:StatsLayerFont";
inline constexpr const char* kStatsLayerSizeKey = "zstudio:scene:StatsLayerSize";
inline constexpr const char* kStatsLayerLineSpacingKey = "zstudio:scene:StatsLayerLineSpacing";
inline constexpr const char* kStatsLayerMarginKey = "zstudio:scene:StatsLayerMargin";
inline constexpr const char* kStatsLayerColorKey = "zstudio:scene:StatsLayerColor";

inline constexpr const char* kTextLayerTextKey = "zstudio:scene:TextLayerText";
inline constexpr const char* kTextLayerFontKey = "zstudio:scene:TextLayerFont";
inline constexpr const char* kTextLayerSizeKey = "zstudio:scene:TextLayerSize";
inline constexpr const char* kTextLayerLineSpacingKey = "zstudio:scene:TextLayerLineSpacing";
inline constexpr const char* kTextLayerMarginKey = "zstudio:scene:TextLayerMargin";
inline constexpr const char* kTextLayerJustificationKey = "zstudio:scene:TextLayerJustification";
inline constexpr const char* kTextLayerColorKey = "zstudio:scene:TextLayerColor";
inline constexpr const char* kTextLayerIntersectableKey = "zstudio:scene:TextLayerIntersectable";
inline constexpr const char* kTextLayerCameraAlignedKey = "zstudio:scene:TextLayerCameraAligned";

inline constexpr const char* kFontFamilyKey = "zstudio:scene:FontFamily";
inline constexpr const char* kFontStyleKey = "zstudio:scene:FontStyle";
inline constexpr const char* kFontAscenderKey = "zstudio:scene:FontAscender";
inline constexpr const char* kFontDescenderKey = "zstudio:scene:FontDescender";
inline constexpr const char* kFontHeightKey = "zstudio:scene:FontHeight";
inline constexpr const char* kFontTextureKey = "zstudio:scene:FontTexture";
// The object name of the font preview's label, and the size of its picture.
inline constexpr const char* kFontRenderName = "render";
inline constexpr int kFontPreviewWidth = 300;
inline constexpr int kFontPreviewHeight = 200;

inline constexpr ZUtils::UUID kLayerHandlerClass = ZUtils::UUID::literal("{C509CDF6-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kCameraLayerHandlerClass =
    ZUtils::UUID::literal("{C509CDF7-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kImageLayerHandlerClass = ZUtils::UUID::literal("{C509CDF8-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kStatsLayerHandlerClass = ZUtils::UUID::literal("{C509CDF9-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kTextLayerHandlerClass = ZUtils::UUID::literal("{C509CDFA-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kFontHandlerClass = ZUtils::UUID::literal("{C509CDED-DC19-11D9-8001-000EA6B57523}");

} // namespace ZStudio
