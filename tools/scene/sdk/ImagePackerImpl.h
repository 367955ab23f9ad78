// The image packer (class "ZScene::CImagePacker"): places the images with the
// mathematics library's rectangle packer in growing power-of-two squares and copies
// them into the atlas.
#pragma once

#include "zscenetools/ImagePacker.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZScene {

class ImagePackerImpl final : public ZUtils::Implement<ImagePacker> {
public:
    uint32_t getMargin() override { return mMargin; }
    ZUtils::Result setMargin(uint32_t margin) override { return ZUtils::setMember(mMargin, margin); }
    ZUtils::Result getOption(uint32_t option, uint32_t& value) override;
    ZUtils::Result setOption(uint32_t option, uint32_t value) override;
    ZUtils::Result pack(ZImageTools::Image** atlas, ZImageTools::PixelFormat* format,
                        const ZMath::Vec2<unsigned>& maximum, uint32_t count, ZMath::Vec2<unsigned>* placements,
                        ZImageTools::Image* const* images) override;

private:
    uint32_t mMargin = 0;
};

} // namespace ZScene
