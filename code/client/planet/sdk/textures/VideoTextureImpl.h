// The planet texture whose texels live in a texture of the Screen's draw device, made
// at first need (a lock or a request for the device texture or sampler) and kept for
// the texture's life. Texels are written between lock and unlock, which uploads them;
// a texture filtered linearly then gets the full chain of mip levels made from them
// on the device and is drawn through its nearest level, so that a map shrunk on the
// screen reads few texels far apart (when the device cannot make the chain, the one
// level is kept).
// Its stored form is the "expendable" flag and the fields of every planet texture.
#pragma once

#include <stdint.h>

#include "DeviceTextures.h"
#include "TextureFields.h"
#include "planet/Texture.h"
#include "zio/Persistent.h"
#include "zscene/Node.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class VideoTextureImpl
    : public TextureFieldsExt<ZUtils::ImplementAggregatable<Texture, ZIO::Persistent, ZScene::Cloneable>> {
public:
    explicit VideoTextureImpl(ZUtils::Unknown* outer = nullptr);
    ~VideoTextureImpl() override;

    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    bool isVideoMemory() override { return true; }
    // Raises 0x80040301 while locked; the device's result otherwise.
    ZUtils::Result lock(ZImageTools::Image** image) override;
    ZUtils::Result unlock(ZImageTools::Image* image) override;
    // 0x80000000 while locked or without a draw device.
    ZUtils::Result getDrawTexture(ZDraw::TextureBase** texture) override;
    ZUtils::Result getDrawSampler(ZDraw::Sampler** sampler) override;
    // The device texture's texels; raises 0x80000000 when there is none (none is made).
    ZUtils::Result readBack(ZImageTools::Image* image) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

private:
    // Makes the device texture on the Screen's draw device (none made without one:
    // success); the create call's failure otherwise.
    ZUtils::Result makeDeviceTexture();
    ZUtils::Result makeSampler();
    // Replaces the uploaded one-level device texture by one with the full mip chain
    // made from it, counted with all its levels; the one level stays when the device
    // cannot derive it.
    void addMipChain();
    // Logs why there is no device texture and gives 0x80000000.
    ZUtils::Result noDeviceFailure();
    // The device texture, made when there is none; 0x80000000 with its log line while
    // locked (the message names the operation).
    ZUtils::Result needDeviceTexture(const char* lockedMessage);

    CountedRenderTexture mDeviceTexture;
    ZUtils::Ptr<ZDraw::Sampler> mSampler;
    bool mLocked = false;
    bool mExpendable = false;
};

} // namespace HV
