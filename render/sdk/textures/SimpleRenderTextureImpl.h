// The simple render texture (class "ZRender::CSimpleRenderTexture", stored form
// version 4): a renderable drawn into a texture of one level with a depth buffer,
// every frame while update is set, else once after invalidate.
#pragma once

#include <stdint.h>

#include "DrawnTexture.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZRender {

class SimpleRenderTextureImpl final
    : public DrawnTexture<ZUtils::ImplementAggregatable<SimpleRenderTexture, DynamicTexture, ZIO::Persistent>> {
public:
    // The version of the stored form this build writes.
    static constexpr uint32_t kVersion = 4;

    explicit SimpleRenderTextureImpl(ZUtils::Unknown* outer);

    // Texture
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out) override;
    ZUtils::Result recreate(RenderContext* context) override;
    ZUtils::Result setUnorderedAccess(bool on) override;

    // SimpleRenderTexture
    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result setExtent(uint32_t width, uint32_t height) override;
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override;
    ZUtils::Result setExtentScale(float scale, uint32_t options) override;
    float getExtentScale() override { return mExtent.scale; }
    uint32_t getScaleOptions() override { return mExtent.options; }
    ZUtils::Result setUpdate(bool on) override;
    bool getUpdate() override { return mUpdate; }
    ZUtils::Result setColor(const ZDraw::Vec4f& color) override;
    ZUtils::Result getColor(ZDraw::Vec4f& color) override;
    ZUtils::Result setNode(Renderable* node) override;
    ZUtils::Result getNode(Renderable** out) override;
    ZUtils::Result invalidate() override { return ZUtils::setMember(mDirty, true); }
    ZUtils::Result renderNow(ZDraw::Renderer* device) override;
    ZUtils::Result readPixels(ZImageTools::Image** out) override;

    // DynamicTexture: draws the node when due, once per frame of the outer context.
    ZUtils::Result update(RenderContext* context, ZDraw::Renderer* device) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSimpleRenderTexture::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Result renderNode(RenderContext* context, ZDraw::Renderer* device);

    ZUtils::Ptr<Renderable> mNode;
    TextureExtent mExtent{512, 512, 0.0f, 0};
    ZDraw::Vec4f mColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool mUpdate = true;
    bool mDirty = true;
    int32_t mLastFrame = -1;
    ZUtils::Ptr<ZDraw::RenderTexture> mTexture;
    ZUtils::Ptr<ZDraw::Buffer> mDepth;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
};

} // namespace ZRender
