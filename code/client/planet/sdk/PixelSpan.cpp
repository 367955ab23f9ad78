/*
 * Derives the span from the vertical scale of the projection and the viewport height: a scale of 1
 * on 1000 rows gives 0.002.
 */
#include "PixelSpan.h"

#include "zdraw/DrawTypes.h"
#include "zdrawstates/States.h"
#include "zmath/Matrix.h"

namespace HV {

float pixelSpanPerDistance(ZDraw::Renderer* device)
{
    ZMath::Matrix4f projection;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZDraw::Viewport viewport;
    if (ZUtils::failed(device->getState(ZDraw::StateProjectionMatrix, 0, projection)) ||
        ZUtils::failed(device->getRenderTarget(target.put())) || !target)
        return 0.0f;
    target->getViewport(viewport);
    const float scale = projection[1][1] * float(viewport.height);
    // A perspective matrix has 0 in this element. The negated comparison also refuses a NaN scale,
    // so the division below never sees one.
    if (projection[3][3] != 0.0f || !(scale > 0.0f))
        return 0.0f;
    return 2.0f / scale;
}

} // namespace HV
