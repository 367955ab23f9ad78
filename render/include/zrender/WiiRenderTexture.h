// The console render texture: a render texture whose device texture a console draw
// device (ZDraw::WiiRenderer) makes from one component of its frame buffer. It makes
// its sampler and device texture before the first drawing that samples it; on any
// other draw device it makes none and its operations fail.
//
//     ZRender::CWiiRenderTexture texture;
//     texture->setComponent(component);       // before the texture is first drawn
//     texture->setLevels(1);
//     texture->getDrawTexture(device, context, sampler.put());
#pragma once

#include <stdint.h>

#include "zrender/Texture.h"
#include "zutils/Ptr.h"

namespace ZRender {

class WiiRenderTexture : public RenderTexture {
public:
    Z_INTERFACE(WiiRenderTexture, RenderTexture, "{430D1770-E252-11DD-887D-0019D1EF34A9}");

    // The frame-buffer component the device texture is made from; it cannot change
    // once the texture has handed out its sampler (kFailure, logged).
    virtual ZUtils::Result setComponent(uint8_t component) = 0;
    virtual uint8_t getComponent() = 0;
};

class CWiiRenderTexture : public ZUtils::Ptr<WiiRenderTexture> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{430D1771-E252-11DD-887D-0019D1EF34A9}");
    CWiiRenderTexture() : Ptr(kCLSID) {}
};

} // namespace ZRender
