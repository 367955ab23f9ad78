// What every driver's compute model keeps: the numbers of thread groups in x, y and z
// of its dispatch. A driver's compute model derives from it over its own interfaces.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"

namespace ZDraw {

template <class Base>
class ComputeFields : public Base {
public:
    ZUtils::Result setGroupCount(uint32_t x, uint32_t y, uint32_t z) override
    {
        mX = x;
        mY = y;
        mZ = z;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getGroupCount(uint32_t& x, uint32_t& y, uint32_t& z) override
    {
        x = mX;
        y = mY;
        z = mZ;
        return ZUtils::kSuccess;
    }
    // Every count above 0.
    bool isReady() const { return mX != 0 && mY != 0 && mZ != 0; }

protected:
    uint32_t mX = 0;
    uint32_t mY = 0;
    uint32_t mZ = 0;
};

} // namespace ZDraw
