// The texture packer: combines several mip-map textures of a database into one atlas
// texture, a copy of the first input named "<name>:packed" whose three levels are PNG
// images kept in clips ("image/<name>:packed<width>"), and reports the rectangle each
// input occupies in the atlas in texture coordinates.
//
//     ZScene::CTexturePacker packer;
//     packer->setDatabase(database);
//     std::vector<float> mapping(count * 4);   // u0, v0, u1, v1 per input
//     packer->pack(atlas.put(), inputs[0], count, mapping.data(), inputs);
//
// The "pack" command of the database console (class kPackCommandClass) does the same
// with textures found by name.
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStore {
class Database;
}

namespace ZRender {
class MipMapTexture;
}

namespace ZScene {

class TexturePacker : public ZUtils::Unknown {
public:
    Z_INTERFACE(TexturePacker, ZUtils::Unknown, "{6962A17C-C8ED-11DB-B0AA-00FF11E0B59E}");

    // The margin around every packed image, in texels (the image packer's).
    virtual uint32_t getMargin() = 0;
    virtual ZUtils::Result setMargin(uint32_t margin) = 0;
    // The largest atlas, 4096 x 4096 unless set.
    virtual ZUtils::Result getMaxSize(ZMath::Vec2<unsigned>& size) = 0;
    virtual ZUtils::Result setMaxSize(const ZMath::Vec2<unsigned>& size) = 0;
    // The image packer's options.
    virtual ZUtils::Result getPackerOption(uint32_t option, uint32_t& value) = 0;
    virtual ZUtils::Result setPackerOption(uint32_t option, uint32_t value) = 0;
    // Keeps the database that receives the atlas and its clips, with a reference.
    virtual ZUtils::Result setDatabase(ZStore::Database* database) = 0;
    virtual ZUtils::Result getDatabase(ZStore::Database** out) = 0;
    // Packs the level-0 images of the `count` inputs (a null entry stands for one
    // white texel) into an atlas copied from `first`, writing u0, v0, u1, v1 of each
    // input to `mapping` (count x 4 floats). 0, or a failure with the reason logged
    // in category "scene"; an atlas or clips made before a failure stay.
    virtual ZUtils::Result pack(ZRender::MipMapTexture** atlas, ZRender::MipMapTexture* first, uint32_t count,
                                float* mapping, ZRender::MipMapTexture* const* inputs) = 0;
};

class CTexturePacker : public ZUtils::Ptr<TexturePacker> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{15C97566-C90D-11DB-B0AA-00FF11E0B59E}");
    CTexturePacker() : Ptr(kCLSID) {}
};

// The console's "pack" command (ZStore::EditCommand).
inline constexpr ZUtils::UUID kPackCommandClass = ZUtils::UUID::literal("{18433670-CB28-11DB-B0AA-00FF11E0B59E}");

} // namespace ZScene
