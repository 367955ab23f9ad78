// Reports a failed Direct3D or DXGI call in one form, in category "draw".
#pragma once

#include <stdint.h>

#include "zutils/Result.h"

namespace ZDraw {

// Lock protocol and device-object codes of the driver's resources.
inline constexpr ZUtils::Result kAlreadyLocked = ZUtils::resultCode(0x80040301);
inline constexpr ZUtils::Result kNotLocked = ZUtils::resultCode(0x80040302);
inline constexpr ZUtils::Result kNoDeviceObject = ZUtils::resultCode(0x80040303);

// Logs "<file>:<line> in <operation>: <text>" at error level; codes without a text
// are written as "0x" and lower-case hexadecimal digits.
void reportDX11Error(int32_t result, const char* operation, const char* file, int line);

} // namespace ZDraw

#define Z_REPORT_DX11(result, operation) ::ZDraw::reportDX11Error((result), (operation), __FILE__, __LINE__)
