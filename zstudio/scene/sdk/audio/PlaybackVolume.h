// The "Volume" row of the sounds that play back (Sound and Sound2D): their playback
// volume in decibels with the help that tells how it is attenuated.
#pragma once

#include "zsdescriptions/HostControls.h"
#include "zutils/Ptr.h"

namespace ZStudio {

ZUtils::Ptr<ControlDesc> createPlaybackVolumeDesc(const char* key);

} // namespace ZStudio
