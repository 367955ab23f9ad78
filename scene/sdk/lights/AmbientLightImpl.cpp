/*
 * Holds one colour, which setColor changes, persist stores and scheduleRender hands to the device
 * as its ambient state.
 */
#include "AmbientLightImpl.h"

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"

namespace ZScene {

ZUtils::Result AmbientLightImpl::getColor(float& red, float& green, float& blue)
{
    red = mColor.x;
    green = mColor.y;
    blue = mColor.z;
    return ZUtils::kSuccess;
}

ZUtils::Result AmbientLightImpl::setColor(float red, float green, float blue)
{
    mColor = ZMath::Vec4f(red, green, blue, 1.0f);
    // Sent after the write, so that an owner reading the colour during this call gets the new
    // value.
    ownerSide()->attributeChanged(kAttrColor, 0, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result AmbientLightImpl::scheduleRender(ZRender::RenderContext*, ZDraw::Renderer* device,
                                                ZRender::ShaderProfile*, ZUtils::Unknown*, uint32_t)
{
    // Without a device nothing is set, and the result stays the same.
    if (device)
        device->setState(ZDraw::StateAmbientLight, 0, mColor);
    return ZUtils::kFalse;
}

ZUtils::Result AmbientLightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    return codec->codeVec4f("color", &mColor);
}

} // namespace ZScene
