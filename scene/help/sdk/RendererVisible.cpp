/*
 * Tests a box against the view projection matrix the device holds at the time of the call, with
 * the square from -1 to 1 in x and y as the visible area.
 */
#include "zscenehelp/RendererVisible.h"

#include "zdrawstates/States.h"

namespace ZScene {

int32_t RendererVisible::isVisible(const ZMath::Box4f& box)
{
    return isBoxVisible(ZMath::Box3f(box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z));
}

int32_t RendererVisible::isBoxVisible(const ZMath::Box3f& box)
{
    ZMath::Matrix4f viewProjection = ZMath::Matrix4f::identity;
    mDevice->getState(ZDraw::StateViewProjectionMatrix, 0, viewProjection);
    return viewProjection.visible(box, ZMath::Box2f(-1.0f, -1.0f, 1.0f, 1.0f));
}

} // namespace ZScene
