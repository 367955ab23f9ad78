// The planet texture whose texels live in a memory image, made at the first lock and
// kept for the texture's life. Only its size, pixel format and filter modes are
// stored.
#pragma once

#include <stdint.h>

#include "TextureFields.h"
#include "planet/Texture.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Node.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class SystemTextureImpl
    : public TextureFieldsExt<ZUtils::ImplementAggregatable<Texture, ZIO::Persistent, ZScene::Cloneable>> {
public:
    explicit SystemTextureImpl(ZUtils::Unknown* outer = nullptr);
    ~SystemTextureImpl() override;

    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    bool isVideoMemory() override { return false; }
    // 0x80000000 (nothing handed out) when no memory image can be made.
    ZUtils::Result lock(ZImageTools::Image** image) override;
    ZUtils::Result unlock(ZImageTools::Image*) override { return ZUtils::kSuccess; }
    ZUtils::Result getDrawTexture(ZDraw::TextureBase**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getDrawSampler(ZDraw::Sampler**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result readBack(ZImageTools::Image*) override { return ZUtils::kNotImplemented; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kSystemTextureClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

private:
    void dropImage();

    ZUtils::Ptr<ZImageTools::Image> mImage;
    uint32_t mSystemBytes = 0;
};

} // namespace HV
