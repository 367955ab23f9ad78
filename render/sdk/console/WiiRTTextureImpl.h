// The console render texture (class "ZRender::CWiiRenderTexture", stored form version
// 2): one device texture, made by the console draw device from a frame-buffer
// component, with an extent of its own, taken from the first render context that
// needs it, or the context's extent times a scale. Its level buffers are those of the
// render textures.
#pragma once

#include <stdint.h>

#include "RenderTextureBase.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderBuffer.h"
#include "zrender/WiiRenderTexture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

class WiiRTTextureImpl final
    : public RenderTextureBase<ZUtils::ImplementAggregatable<WiiRenderTexture, DynamicTexture, ZIO::Persistent>> {
public:
    static constexpr uint32_t kVersion = 2;
    static constexpr uint8_t kDefaultComponent = 5;

    explicit WiiRTTextureImpl(ZUtils::Unknown* outer);

    // Texture
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out) override;
    ZUtils::Result recreate(RenderContext* context) override;
    // The console draws into no shader-writable texture.
    ZUtils::Result setUnorderedAccess(bool on) override { return on ? ZUtils::kInvalidData : ZUtils::kSuccess; }

    // RenderTexture
    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result setExtent(int32_t width, int32_t height) override;
    ZUtils::Result setExtentScale(float scale) override;
    ZUtils::Result setScaleOptions(uint32_t options) override;
    ZUtils::Result getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext* context, uint32_t level,
                                      ZDraw::Buffer** out) override;
    ZUtils::Result releaseDrawObjects() override;

    // WiiRenderTexture
    ZUtils::Result setComponent(uint8_t component) override;
    uint8_t getComponent() override { return mComponent; }

    // DynamicTexture: makes the sampler and the device texture when missing.
    ZUtils::Result update(RenderContext* context, ZDraw::Renderer* device) override
    {
        return makeDeviceObjects(device, context);
    }

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CWiiRenderTexture::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    // The sampler and the device texture, each made when missing.
    ZUtils::Result makeDeviceObjects(ZDraw::Renderer* device, RenderContext* context);

    uint8_t mComponent = kDefaultComponent;
    ZUtils::Ptr<ZDraw::RenderTexture> mDeviceTexture;
};

} // namespace ZRender
