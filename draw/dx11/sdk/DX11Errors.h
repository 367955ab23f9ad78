// The driver's own result codes, and the report of a failed Direct3D or DXGI call.
#pragma once

#include <stdint.h>

#include "zdrawd3d/D3DErrors.h"
#include "zutils/Result.h"

namespace ZDraw {

// Lock protocol and device-object codes of the driver's resources.
inline constexpr ZUtils::Result kAlreadyLocked = ZUtils::resultCode(0x80040301);
inline constexpr ZUtils::Result kNotLocked = ZUtils::resultCode(0x80040302);
inline constexpr ZUtils::Result kNoDeviceObject = ZUtils::resultCode(0x80040303);

} // namespace ZDraw

#define Z_REPORT_DX11(result, operation) Z_REPORT_D3D((result), (operation))
