// What every driver's render target answers alike from its extent (TargetExtent): the
// extent, the viewport and the scissor. A driver's render target derives from it over
// its own interfaces and sets the viewport and scissor its own way.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zdrawstates/TargetExtent.h"
#include "zutils/Result.h"

namespace ZDraw {

template <class Base>
class RenderTargetFields : public Base {
public:
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override { return mExtent.getExtent(width, height); }
    ZUtils::Result getViewport(Viewport& viewport) override
    {
        viewport = mExtent.viewport();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getScissor(Viewport& scissor) override
    {
        scissor = mExtent.scissor();
        return ZUtils::kSuccess;
    }

protected:
    TargetExtent mExtent;
};

} // namespace ZDraw
