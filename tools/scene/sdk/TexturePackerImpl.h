// The texture packer (class "ZScene::CTexturePacker"): reads the level-0 image of each
// input, has the image packer place and compose them, halves the atlas twice for its
// two smaller levels and stores the three levels as PNG clips of a copy of the first
// input.
#pragma once

#include "OutputDatabaseImplBase.h"
#include "zscenetools/ImagePacker.h"
#include "zscenetools/TexturePacker.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZScene {

class TexturePackerImpl final : public OutputDatabaseImplBase<TexturePacker> {
public:
    // The atlas's three levels: the packed one and two halvings.
    static constexpr uint32_t kAtlasLevels = 3;

    TexturePackerImpl();

    uint32_t getMargin() override;
    ZUtils::Result setMargin(uint32_t margin) override;
    ZUtils::Result getMaxSize(ZMath::Vec2<unsigned>& size) override;
    ZUtils::Result setMaxSize(const ZMath::Vec2<unsigned>& size) override { return ZUtils::setMember(mMaxSize, size); }
    ZUtils::Result getPackerOption(uint32_t option, uint32_t& value) override;
    ZUtils::Result setPackerOption(uint32_t option, uint32_t value) override;
    ZUtils::Result pack(ZRender::MipMapTexture** atlas, ZRender::MipMapTexture* first, uint32_t count, float* mapping,
                        ZRender::MipMapTexture* const* inputs) override;

private:
    ZMath::Vec2<unsigned> mMaxSize{4096, 4096};
    CImagePacker mPacker;
};

} // namespace ZScene
