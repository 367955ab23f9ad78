// The texts of DirectSound's result codes, for the driver's log messages.
#pragma once

#include "zdsound/DSound.h"

namespace ZAudio {

// "Unknown error code" for a code outside the table.
const char* errorText(DSound::HRESULT code);

} // namespace ZAudio
