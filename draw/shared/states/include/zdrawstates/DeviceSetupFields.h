// What the null and OpenGL devices keep of their set-up and answer alike: the colour
// and depth formats, the default colour and depth buffers (of the driver's buffer
// class, OwnBuffer), the default and the current render target (of its target class,
// OwnTarget), the front face and the driver option. A getter fails while there is
// nothing to give. The device derives from it over its own interfaces and sets the
// front face its own way.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class Base, class OwnBuffer, class OwnTarget>
class DeviceSetupFields : public Base {
public:
    ZUtils::Result getColorFormat(PixelFormat** format) override { return give(mColorFormat, format); }
    ZUtils::Result getDepthFormat(PixelFormat** format) override { return give(mDepthFormat, format); }
    ZUtils::Result getBackBuffer(Buffer** buffer) override { return give(mBackBuffer, buffer); }
    ZUtils::Result getDepthBuffer(Buffer** buffer) override { return give(mDepthBuffer, buffer); }
    ZUtils::Result getRenderTarget(RenderTarget** target) override { return give(mCurrentTarget, target); }
    ZUtils::Result getDefaultRenderTarget(RenderTarget** target) override { return give(mDefaultTarget, target); }
    uint32_t getFrontFace() override { return mFrontFace; }
    ZUtils::Result setDriverOption(uint32_t option) override
    {
        mDriverOption = option;
        return ZUtils::kSuccess;
    }
    uint32_t getDriverOption() override { return mDriverOption; }

protected:
    // Lets the targets and the default buffers go (at shutdown); the formats stay.
    void dropTargets()
    {
        mCurrentTarget = nullptr;
        mDefaultTarget = nullptr;
        mBackBuffer = nullptr;
        mDepthBuffer = nullptr;
    }

    ZUtils::Ptr<PixelFormat> mColorFormat;
    ZUtils::Ptr<PixelFormat> mDepthFormat;
    ZUtils::Ptr<OwnBuffer> mBackBuffer;
    ZUtils::Ptr<OwnBuffer> mDepthBuffer;
    ZUtils::Ptr<OwnTarget> mDefaultTarget;
    ZUtils::Ptr<OwnTarget> mCurrentTarget;
    uint32_t mFrontFace = 0;
    uint32_t mDriverOption = 0;

private:
    template <class T, class Held>
    static ZUtils::Result give(const ZUtils::Ptr<Held>& held, T** out)
    {
        ZUtils::handOut(held.get(), out);
        return held ? ZUtils::kSuccess : ZUtils::kFailure;
    }
};

} // namespace ZDraw
