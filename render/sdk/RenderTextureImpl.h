// The render texture (class "ZRender::CRenderTexture", stored form version 3): a
// texture the program draws into, level by level through its level buffers, and then
// samples. Its device textures are made per extent of the drawing render context (or
// per render-context owner, or once for a fixed extent); a double-buffered one is
// drawn into through its back texture while the sampler shows the front one.
#pragma once

#include <stdint.h>

#include <map>
#include <utility>
#include <vector>

#include "TextureSettings.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderManager.h"
#include "zrender/Texture.h"
#include "zstore/Ref.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

class RenderTextureImpl final
    : public ZUtils::ImplementAggregatable<RenderTexture, DynamicTexture, ZIO::Persistent> {
public:
    explicit RenderTextureImpl(ZUtils::Unknown* outer);
    ~RenderTextureImpl() override;

    // Texture
    ZUtils::Result setFilter(uint32_t minification, uint32_t magnification) override;
    ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) override;
    ZUtils::Result setAnisotropy(uint32_t anisotropy) override;
    uint32_t getAnisotropy() override { return mSettings.anisotropy; }
    ZUtils::Result setWrap(uint32_t x, uint32_t y) override;
    ZUtils::Result getWrap(uint32_t& x, uint32_t& y) override;
    ZUtils::Result setBorderColor(const ZDraw::Vec4f& color) override;
    ZUtils::Result getBorderColor(ZDraw::Vec4f& color) override;
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out) override;
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override;
    ZUtils::Result recreate(RenderContext* context) override;
    ZUtils::Result setUnorderedAccess(bool on) override;
    bool getUnorderedAccess() override { return mSettings.unorderedAccess; }

    // RenderTexture
    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result setExtent(int32_t width, int32_t height) override;
    ZUtils::Result getExtent(int32_t& width, int32_t& height) override;
    ZUtils::Result setExtentScale(float scale) override;
    float getExtentScale() override { return mExtentScale; }
    ZUtils::Result setScaleOptions(uint32_t options) override;
    uint32_t getScaleOptions() override { return mScaleOptions; }
    ZUtils::Result setLevels(uint32_t levels) override;
    uint32_t getLevels() override { return mLevels; }
    ZUtils::Result setDoubleBuffered(bool on) override;
    bool isDoubleBuffered() override { return mDoubleBuffered; }
    ZUtils::Result flip(RenderContext* context) override;
    ZUtils::Result getBuffer(uint32_t level, RenderBuffer** out) override;
    ZUtils::Result getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext* context, uint32_t level,
                                      ZDraw::Buffer** out) override;
    ZUtils::Result releaseDrawObjects() override;

    // DynamicTexture: points the sampler at the device texture of the context.
    ZUtils::Result update(RenderContext* context, ZDraw::Renderer* device) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct DevicePair {
        ZUtils::Ptr<ZDraw::RenderTexture> front;
        ZUtils::Ptr<ZDraw::RenderTexture> back;
    };

    void markModified();
    // The device textures of the context's key, made empty when new; null when the key
    // needs a context that is missing.
    DevicePair* entryFor(RenderContext* context);
    ZUtils::Result createDeviceObjects(ZDraw::Renderer* device, RenderContext* context, DevicePair& entry);
    ZUtils::Result clearLevels(ZDraw::Renderer* device, ZDraw::RenderTexture* texture);
    // A new level buffer: in the database that holds the texture, else a plain one
    // that refers back to the texture without holding it.
    ZUtils::Result makeLevelBuffer(uint32_t level, ZUtils::Ptr<RenderTextureBuffer>& out);

    TextureSettings mSettings;
    ZUtils::UUID mFormatId;
    uint16_t mLevels = 0;
    bool mDoubleBuffered = false;
    uint16_t mExtentX = 0;
    uint16_t mExtentY = 0;
    float mExtentScale = 1.0f;
    uint32_t mScaleOptions = 0;
    std::vector<ZStore::Ref<RenderTextureBuffer>> mBuffers;
    std::map<std::pair<int32_t, int32_t>, DevicePair> mByExtent;
    std::map<ZUtils::Unknown*, DevicePair> mByOwner;
    ZUtils::Ptr<ZDraw::Sampler> mSampler;
    ZUtils::Ptr<RenderManager> mManager;
    uint32_t mManagerHandle = 0;
};

} // namespace ZRender
