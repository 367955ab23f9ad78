// Reports a failed Direct3D or DXGI call in one form, in category "draw".
#pragma once

#include <stdint.h>

namespace ZDraw {

// Logs "<file>:<line> in <operation>: <text>" at error level; codes without a text
// are written as "0x" and lower-case hexadecimal digits.
void reportDX11Error(int32_t result, const char* operation, const char* file, int line);

} // namespace ZDraw

#define Z_REPORT_DX11(result, operation) ::ZDraw::reportDX11Error((result), (operation), __FILE__, __LINE__)
