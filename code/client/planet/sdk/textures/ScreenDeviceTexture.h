// What the planet textures drawn from one texture of the Screen's draw device share:
// that device texture, made at first need and counted in the video texture totals, the
// sampler they draw it with (made at first request), the bytes they report, and the
// log line and failure when there is no device texture. A texture class derives from it
// over its implementation base, says how its device texture is made and may refuse to
// be drawn for a while (a locked texture).
#pragma once

#include <stdint.h>

#include "DeviceTextures.h"
#include "PlanetLog.h"
#include "TextureFields.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zdraw/Renderer.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace HV {

template <class Base>
class ScreenDeviceTextureExt : public TextureFieldsExt<Base> {
public:
    // `className` names the texture in the log lines.
    ScreenDeviceTextureExt(const char* className, ZUtils::Unknown* outer)
        : TextureFieldsExt<Base>(outer), mClassName(className)
    {}

    // The device texture's bytes, in the format the device holds it in.
    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override
    {
        *systemBytes = 0;
        *videoBytes = deviceTextureBytes(this->mWidth, this->mHeight, this->mFormat.get(), mDeviceTexture.get());
        return ZUtils::kSuccess;
    }
    bool isVideoMemory() override { return true; }
    // The device texture, made when there is none; 0x80000000 without a draw device.
    ZUtils::Result getDrawTexture(ZDraw::TextureBase** texture) override
    {
        *texture = nullptr;
        const ZUtils::Result result = needDrawableTexture("getDrawTexture()");
        if (ZUtils::failed(result))
            return result;
        *texture = ZUtils::Ptr<ZDraw::Texture>(mDeviceTexture.get()).detach();
        return ZUtils::kSuccess;
    }
    // The sampler over the device texture, made at the first request.
    ZUtils::Result getDrawSampler(ZDraw::Sampler** sampler) override
    {
        *sampler = nullptr;
        ZUtils::Result result = needDrawableTexture("getDrawSampler()");
        if (ZUtils::failed(result))
            return result;
        if (!mSampler) {
            result = makeDeviceSampler(mDeviceTexture.get(), this->mFilterModes[1], mSampler);
            if (ZUtils::failed(result))
                return result;
            if (!mSampler)
                return ZUtils::kFailure;
        }
        *sampler = ZUtils::Ptr<ZDraw::Sampler>(mSampler.get()).detach();
        return ZUtils::kSuccess;
    }

protected:
    // Makes the device texture on the Screen's draw device (none made without one:
    // success); the create call's failure otherwise.
    virtual ZUtils::Result makeDeviceTexture() = 0;
    // Success when the texture may be drawn now; a failure, with its log line naming
    // the operation, when not.
    virtual ZUtils::Result checkDrawable(const char*) { return ZUtils::kSuccess; }

    // Replaces the device texture by an empty one of the format, of the texture's
    // extent and one level, made on `renderer` and counted at the bytes reported.
    ZUtils::Result createDeviceTexture(ZDraw::Renderer* renderer, ZImageTools::PixelFormat* format)
    {
        const ZUtils::Result result =
            renderer->createTexture(format, 0, this->mWidth, this->mHeight, 1, mDeviceTexture.put());
        mDeviceTexture.count(this->reportedVideoBytes());
        return result;
    }
    // The device texture, made when there is none; the no-device failure when still
    // none.
    ZUtils::Result needDeviceTexture()
    {
        if (!mDeviceTexture) {
            const ZUtils::Result made = makeDeviceTexture();
            if (ZUtils::failed(made))
                return made;
        }
        return mDeviceTexture ? ZUtils::kSuccess : noDeviceFailure();
    }
    // Logs why there is no device texture and gives 0x80000000.
    ZUtils::Result noDeviceFailure()
    {
        ZUtils::Ptr<ZDraw::Renderer> renderer;
        if (ZUtils::failed(getScreenRenderer(renderer)))
            Z_LOG_ERROR(kPlanetCategory, "Cannot use %s as there is no renderer", mClassName);
        else
            Z_LOG_ERROR(kPlanetCategory, "%s not initialized", mClassName);
        return ZUtils::kFailure;
    }

    CountedRenderTexture mDeviceTexture;
    ZUtils::Ptr<ZDraw::Sampler> mSampler;

private:
    ZUtils::Result needDrawableTexture(const char* operation)
    {
        const ZUtils::Result drawable = checkDrawable(operation);
        return ZUtils::failed(drawable) ? drawable : needDeviceTexture();
    }

    const char* mClassName;
};

} // namespace HV
