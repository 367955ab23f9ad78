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

#include "ScreenDeviceTexture.h"
#include "planet/Texture.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Node.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class VideoTextureImpl
    : public ScreenDeviceTextureExt<ZUtils::ImplementAggregatable<Texture, ZIO::Persistent, ZScene::Cloneable>> {
public:
    explicit VideoTextureImpl(ZUtils::Unknown* outer = nullptr);

    // Raises 0x80040301 while locked; the device's result otherwise.
    ZUtils::Result lock(ZImageTools::Image** image) override;
    ZUtils::Result unlock(ZImageTools::Image* image) override;
    // The device texture's texels; raises 0x80000000 when there is none (none is made).
    ZUtils::Result readBack(ZImageTools::Image* image) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kVideoTextureClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

private:
    ZUtils::Result makeDeviceTexture() override;
    // 0x80000000 with its log line while locked.
    ZUtils::Result checkDrawable(const char* operation) override;
    // Replaces the uploaded one-level device texture by one with the full mip chain
    // made from it, counted with all its levels; the one level stays when the device
    // cannot derive it.
    void addMipChain();

    bool mLocked = false;
    bool mExpendable = false;
};

} // namespace HV
