// The 3D sound's editor objects in zsscene: the handler of ZScene::Sound with
// ZScene::CSound, whose page edits the sound's falloff, range, fade-in and fade-out
// times, multi-channel switch, volume in decibels (-100 to 0) and the node it removes
// when it has played (falloff and fades are animatable), and which offers the sound's
// create tool in the host's tool bar; the interface and class descriptions beside it.
// The table of the sound's named samples is not on the page.
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

// The interface that marks the handler (answered by the handler itself).
class SoundHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(SoundHandler, ZUtils::Unknown, "{7E864828-B62B-11D9-8001-000EA6B57523}");
};

inline constexpr const char* kSoundFalloffKey = "zstudio:scene:SoundFalloff";
inline constexpr const char* kSoundRangeKey = "zstudio:scene:SoundRange";
inline constexpr const char* kSoundFadeInKey = "zstudio:scene:SoundFadeIn";
inline constexpr const char* kSoundFadeOutKey = "zstudio:scene:SoundFadeOut";
inline constexpr const char* kSoundMultiChannelKey = "zstudio:scene:SoundMultiChannel";
inline constexpr const char* kSoundVolumeKey = "zstudio:scene:SoundVolume";
inline constexpr const char* kSoundAutoRemoveKey = "zstudio:scene:SoundAutoRemove";

inline constexpr ZUtils::UUID kSoundHandlerClass = ZUtils::UUID::literal("{7E86482F-B62B-11D9-8001-000EA6B57523}");

} // namespace ZStudio
