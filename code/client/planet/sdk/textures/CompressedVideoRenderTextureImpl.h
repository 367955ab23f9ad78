// The planet texture whose block-compressed texels are made by drawing: a quarter-size
// render texture of the Screen's draw device (the block texture, one texel a 4 x 4
// block, in the prestructured format) is drawn into through the render target, and
// resolve has the device copy those blocks into the full-size compressed texture, the
// one the texture draws with. A device that cannot hold the compressed format (OpenGL
// without S3TC) gets a plain 8-bit colour texture instead, into which resolve expands
// the blocks on the processor. No texel is written through lock.
// Its stored form is the size, the compressed format (stored twice), the prestructured
// format and the filter modes.
#pragma once

#include <stdint.h>

#include "DeviceTextures.h"
#include "ScreenDeviceTexture.h"
#include "planet/Texture.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Node.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class CompressedVideoRenderTextureImpl
    : public ScreenDeviceTextureExt<
          ZUtils::ImplementAggregatable<Texture, CompressedVideoRenderTexture, ZIO::Persistent, ZScene::Cloneable>> {
public:
    explicit CompressedVideoRenderTextureImpl(ZUtils::Unknown* outer = nullptr);
    ~CompressedVideoRenderTextureImpl() override;

    // The device texture, drawn with and counted in the bytes reported, is the
    // compressed texture, made (empty) on first demand; the block texture is not
    // counted.
    // 0x80000000: texels come only from drawing.
    ZUtils::Result lock(ZImageTools::Image** image) override;
    ZUtils::Result unlock(ZImageTools::Image* image) override;
    // Raises 0x80000001.
    ZUtils::Result readBack(ZImageTools::Image* image) override;

    // The target whose colour is the block texture; both made when there is none.
    ZUtils::Result getRenderTarget(ZDraw::RenderTarget** target) override;
    // Keeps no mip chain: 0x80000001.
    ZUtils::Result makeMipChain() override { return ZUtils::kNotImplemented; }

    ZUtils::Result setPrestructuredFormat(ZImageTools::PixelFormat* format) override
    {
        return ZUtils::setMember(mPrestructuredFormat, format);
    }
    ZUtils::Result resolve() override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCompressedVideoRenderTextureClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

private:
    // Each makes its texture on the Screen's draw device, replacing the one held
    // (none made without a device: success); the create call's failure otherwise.
    ZUtils::Result makeDeviceTexture() override;
    ZUtils::Result makeBlockTexture();
    ZUtils::Result makeRenderTarget();
    // Expands the drawn blocks into the plain texture that stands in for the
    // compressed one.
    ZUtils::Result expandBlocks();
    // Drops the block texture with the render target over it.
    void dropBlockTexture();

    ZUtils::Ptr<ZImageTools::PixelFormat> mPrestructuredFormat;
    CountedRenderTexture mBlockTexture;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
    // The compressed texture is a plain colour texture that resolve expands into.
    bool mExpandsOnProcessor = false;
};

} // namespace HV
