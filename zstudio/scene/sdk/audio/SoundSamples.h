// The sound page's "Samples" row: the table of the sound's named samples and the
// stored step that sets or removes one of them (kSetSampleActionClass).
#pragma once

#include "zsdescriptions/HostControls.h"
#include "zutils/Ptr.h"

namespace ZStudio::StdObjSoundHelpers {

// The description of the "Samples" control, whose handler shows the table of the
// sound entry that the control carries (an entry control).
ZUtils::Ptr<ControlDesc> createSamplesControlDesc();

} // namespace ZStudio::StdObjSoundHelpers
