// Orientations as three angles in radians (x pitch, y yaw, z roll), as the transform
// pages show them: the rotation matrix has the rows
//     side      = (cz·cy + sz·sx·sy, sz·cx, sz·sx·cy − cz·sy)
//     up        = (cz·sx·sy − sz·cy, cz·cx, cz·sx·cy + sz·sy)
//     direction = (cx·sy, −sx, cx·cy)
// in the row-vector convention of ZMath::Matrix3f. Going back, the pitch is reported
// in [-π/2, π/2]; within 0.001 of either pole the roll is folded into the yaw (z = 0).
#pragma once

#include "zmath/Quat.h"
#include "zmath/Vector.h"

namespace ZStudio {

ZMath::Quat4f fromEulerAngles(const ZMath::Vec3<float>& angles);
ZMath::Vec3<float> toEulerAngles(const ZMath::Quat4f& orientation);

} // namespace ZStudio
