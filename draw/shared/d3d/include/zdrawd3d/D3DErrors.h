// Reports a failed Direct3D or DXGI call in one form, in category "draw".
#pragma once

#include <stdint.h>

namespace ZDraw {

// The text of a failed call's code, or null for a code without one.
const char* d3dErrorText(uint32_t result);

// Logs "<file>:<line> in <operation>: <text>" at error level; codes without a text
// are written as "0x" and lower-case hexadecimal digits.
void reportD3DError(int32_t result, const char* operation, const char* file, int line);

} // namespace ZDraw

#define Z_REPORT_D3D(result, operation) ::ZDraw::reportD3DError((result), (operation), __FILE__, __LINE__)
