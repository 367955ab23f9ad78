/*
 * Builds the control description of a sound's playback volume by handing the caller's key, two
 * fixed captions and an HTML help text to createVolumeValueDesc.
 */
#include "PlaybackVolume.h"

#include "NumericValueDescs.h"

namespace ZStudio {

ZUtils::Ptr<ControlDesc> createPlaybackVolumeDesc(const char* key)
{
    return createVolumeValueDesc(key, "Volume", "Playback volume",
                                 "<H3>Volume</H3><P>The volume at which the sound is played back. This volume is "
                                 "attenuated by the master playback volume and the volume of any microphones "
                                 "picking up the sound.</P>");
}

} // namespace ZStudio
