// The colours the UI's controls draw with.
#pragma once

#include "zmath/Vec4f.h"

namespace HV {

inline const ZMath::Vec4f kUIWhite(1.0f, 1.0f, 1.0f, 1.0f);
inline const ZMath::Vec4f kUIGrey(0.5f, 0.5f, 0.5f, 1.0f);

} // namespace HV
