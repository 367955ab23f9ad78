// The render textures: "ZRender::CRenderTexture" and "ZRender::CRenderCubeTexture"
// (stored form version 3 each).
//
// The 2D render texture is a
// texture the program draws into, level by level through its level buffers, and then
// samples. Its device textures are made per extent of the drawing render context (or
// per render-context owner, or once for a fixed extent); a double-buffered one is
// drawn into through its back texture while the sampler shows the front one.
#pragma once

#include <stdint.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "DrawnTexture.h"
#include "RenderTextureBase.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderBuffer.h"
#include "zrender/Texture.h"
#include "zstore/Ref.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

// Clears `count` device surfaces of a new render texture to zero: as depth for the
// depth formats, else as colour; the device's bound target and clear colour are kept.
ZUtils::Result clearSurfaces(ZDraw::Renderer* device, const ZUtils::UUID& formatId, uint32_t count,
                             const std::function<ZUtils::Result(uint32_t, ZDraw::Buffer**)>& surface);

// The version of the stored form of the render textures (flat and cube) this build writes.
inline constexpr uint32_t kRenderTextureVersion = 3;

class RenderTextureImpl final
    : public RenderTextureBase<ZUtils::ImplementAggregatable<RenderTexture, DynamicTexture, ZIO::Persistent>> {
public:
    explicit RenderTextureImpl(ZUtils::Unknown* outer);

    // Texture
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out) override;
    ZUtils::Result recreate(RenderContext* context) override;
    ZUtils::Result setUnorderedAccess(bool on) override;

    // RenderTexture
    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result setExtent(int32_t width, int32_t height) override;
    ZUtils::Result setExtentScale(float scale) override;
    ZUtils::Result setScaleOptions(uint32_t options) override;
    ZUtils::Result setDoubleBuffered(bool on) override;
    bool isDoubleBuffered() override { return mDoubleBuffered; }
    ZUtils::Result flip(RenderContext* context) override;
    ZUtils::Result getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext* context, uint32_t level,
                                      ZDraw::Buffer** out) override;
    ZUtils::Result releaseDrawObjects() override;

    // DynamicTexture: points the sampler at the device texture of the context.
    ZUtils::Result update(RenderContext* context, ZDraw::Renderer* device) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CRenderTexture::kCLSID, kRenderTextureVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    struct DevicePair {
        ZUtils::Ptr<ZDraw::RenderTexture> front;
        ZUtils::Ptr<ZDraw::RenderTexture> back;
    };

    // The device textures of the context's key, made empty when new; null when the key
    // needs a context that is missing.
    DevicePair* entryFor(RenderContext* context);
    ZUtils::Result createDeviceObjects(ZDraw::Renderer* device, RenderContext* context, DevicePair& entry);

    bool mDoubleBuffered = false;
    std::map<std::pair<int32_t, int32_t>, DevicePair> mByExtent;
    std::map<ZUtils::Unknown*, DevicePair> mByOwner;
};

class RenderCubeTextureImpl final
    : public DrawnTexture<ZUtils::ImplementAggregatable<RenderCubeTexture, ZIO::Persistent>> {
public:
    static constexpr uint32_t kFaces = 6;

    explicit RenderCubeTextureImpl(ZUtils::Unknown* outer);
    ~RenderCubeTextureImpl() override;

    // Texture
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out) override;
    ZUtils::Result recreate(RenderContext* context) override;
    ZUtils::Result setUnorderedAccess(bool on) override;

    // RenderCubeTexture
    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result setEdge(uint16_t edge) override;
    uint16_t getEdge() override { return mEdge; }
    ZUtils::Result setLevels(uint32_t levels) override;
    uint32_t getLevels() override { return mLevels; }
    ZUtils::Result setDoubleBuffered(bool on) override;
    bool isDoubleBuffered() override { return mDoubleBuffered; }
    ZUtils::Result flip() override;
    ZUtils::Result getBuffer(uint32_t level, uint32_t face, RenderBuffer** out) override;
    ZUtils::Result getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext* context, uint32_t level, uint32_t face,
                                      ZDraw::Buffer** out) override;
    ZUtils::Result releaseDrawObjects() override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CRenderCubeTexture::kCLSID, kRenderTextureVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Result createDeviceObjects(ZDraw::Renderer* device);
    void unbindBuffers();

    uint16_t mEdge = 0;
    uint16_t mLevels = 0;
    bool mDoubleBuffered = false;
    std::vector<ZStore::Ref<RenderCubeTextureBuffer>> mBuffers[kFaces];
    ZUtils::Ptr<ZDraw::CubeRenderTexture> mFront;
    ZUtils::Ptr<ZDraw::CubeRenderTexture> mBack;
};

} // namespace ZRender
