// The 3D sound's editor objects in zsscene: the handler of ZScene::Sound with
// ZScene::CSound, whose page edits the sound's falloff, range, fade-in and fade-out
// times, multi-channel switch, volume in decibels (-100 to 0) and the node it removes
// when it has played (falloff and fades are animatable), and which offers the sound's
// create tool in the host's tool bar; the interface and class descriptions beside it.
// The page's last row, "Samples", is the table of the sound's named samples: a media
// object chosen for a name, or names removed, are each an undoable step kept in the
// project archive (kSetSampleActionClass); a typed new name is added at once.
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
// The pitch, animated but not on the page: the key of its value's description.
inline constexpr const char* kSoundPitchKey = "zstudio:scene:SoundPitch";
// The sample table's widget: columns "Name", "Sample", "Duration" and "Voice", the
// typed-name row last; its action "removeSamples" removes the selected names.
inline constexpr const char* kSoundSamplesTable = "Samples";

inline constexpr ZUtils::UUID kSoundHandlerClass = ZUtils::UUID::literal("{7E86482F-B62B-11D9-8001-000EA6B57523}");
// The step that sets (or removes) one named sample of a sound, stored at version 2.
inline constexpr ZUtils::UUID kSetSampleActionClass = ZUtils::UUID::literal("{373ED1B0-7437-11DD-A3EA-00FFF7E4FA55}");

} // namespace ZStudio
