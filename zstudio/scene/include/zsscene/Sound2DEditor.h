// The 2D sound's editor objects in zsscene: the handler of ZScene::Sound2D with
// ZScene::CSound2D, whose page edits the sound's fade-in and fade-out times, its volume
// in decibels (-100 to 0) and its sample, chosen among the media objects of an "audio/"
// MIME type; the interface and class descriptions beside it.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kSound2DFadeInKey = "zstudio:scene:Sound2DFadeIn";
inline constexpr const char* kSound2DFadeOutKey = "zstudio:scene:Sound2DFadeOut";
inline constexpr const char* kSound2DVolumeKey = "zstudio:scene:Sound2DVolume";
inline constexpr const char* kSound2DSampleKey = "zstudio:scene:Sound2DSample";

inline constexpr ZUtils::UUID kSound2DHandlerClass = ZUtils::UUID::literal("{C509CDEF-DC19-11D9-8001-000EA6B57523}");

} // namespace ZStudio
