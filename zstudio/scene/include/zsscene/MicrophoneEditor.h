// The microphone's editor objects in zsscene: the handler of ZScene::Microphone with
// ZScene::CMicrophone, whose page edits the microphone's type ("Simple" or "Head") and
// its volume in decibels (-100 to 0, animatable), and which offers the microphone's
// create tool in the host's tool bar; the interface and class descriptions beside it.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kMicrophoneTypeKey = "zstudio:scene:MicrophoneType";
inline constexpr const char* kMicrophoneVolumeKey = "zstudio:scene:MicrophoneVolume";

inline constexpr ZUtils::UUID kMicrophoneHandlerClass = ZUtils::UUID::literal("{7E86482E-B62B-11D9-8001-000EA6B57523}");

} // namespace ZStudio
