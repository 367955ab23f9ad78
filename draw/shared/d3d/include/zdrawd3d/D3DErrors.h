// The result codes of the Direct3D devices' resources, and the report of a failed
// Direct3D or DXGI call in one form, in category "draw".
#pragma once

#include <stdint.h>

#include "zutils/Result.h"

namespace ZDraw {

// Lock protocol and device-object codes of the drivers' resources.
inline constexpr ZUtils::Result kAlreadyLocked = ZUtils::resultCode(0x80040301);
inline constexpr ZUtils::Result kNotLocked = ZUtils::resultCode(0x80040302);
inline constexpr ZUtils::Result kNoDeviceObject = ZUtils::resultCode(0x80040303);

// The text of a failed call's code, or null for a code without one.
const char* hresultText(uint32_t result);

// Logs "<file>:<line> in <operation>: <text>" at error level; codes without a text
// are written as "0x" and lower-case hexadecimal digits.
void reportHResult(int32_t result, const char* operation, const char* file, int line);
// The same at info level, for a device that does not exist on this machine (no adapter,
// or a feature level or driver type it does not support): the caller goes on to the
// next driver, so this is no error.
void reportNoD3DDevice(int32_t result, const char* operation, const char* file, int line);

} // namespace ZDraw

#define Z_REPORT_D3D(result, operation) ::ZDraw::reportHResult((result), (operation), __FILE__, __LINE__)
#define Z_REPORT_NO_D3D_DEVICE(result, operation) ::ZDraw::reportNoD3DDevice((result), (operation), __FILE__, __LINE__)
