// The report of a failed Direct3D or DXGI call, and the result codes of the driver's
// resources (shared with the Direct3D 10 device).
#pragma once

#include "zdrawd3d/D3DErrors.h"

#define Z_REPORT_DX11(result, operation) Z_REPORT_D3D((result), (operation))
