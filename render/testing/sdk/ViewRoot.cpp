/*
 * Puts the view and a perspective projection on the device, then passes the scheduling on to the
 * drawn object. The clip distances are read from the context at each call, so a change there shows
 * at the next one.
 */
#include "zrendertest/ViewRoot.h"

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"

namespace ZRenderTest {

ZUtils::Result ViewRoot::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                        ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    const float n = context->getNearClip();
    const float f = context->getFarClip();
    ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
    projection[0] = ZMath::Vec4f(mZoom / mAspect, 0.0f, 0.0f, 0.0f);
    projection[1] = ZMath::Vec4f(0.0f, mZoom, 0.0f, 0.0f);
    // Depth z becomes (z * f - n * f) / (f - n), divided by w = z. With n = 1 and f = 2, z = 1
    // gives 0 and z = 2 gives 2 / 2 = 1; f must differ from n.
    projection[2] = ZMath::Vec4f(0.0f, 0.0f, f / (f - n), 1.0f);
    projection[3] = ZMath::Vec4f(0.0f, 0.0f, -n * f / (f - n), 0.0f);
    device->setState(ZDraw::StateViewMatrix, 0, mView);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    return mDrawn->scheduleRender(context, device, profile, nullptr, flags);
}

} // namespace ZRenderTest
