// The texture creator: turns image files into textures of a database. A texture named
// "texture/" + base name gets as levels the clips "image/" + name that hold copies of
// the files: either one image file (its own stored levels, the rest derived by the
// texture), or a family of files with a size suffix, one per level (grass_256,
// grass_128, grass_64 ...). Existing textures and clips are reused.
//
//     ZScene::CTextureCreator creator;
//     creator->setDatabase(database);
//     ZUtils::Ptr<ZRender::MipMapTexture> texture;
//     creator->getTexture("grass.png", 0, texture.put());   // texture/grass
//
// The "texture" command of the database console (class kTextureCreatorCommandClass)
// does the same in the output database.
#pragma once

#include <stdint.h>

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

// Told of every clip the creator imports and every texture it makes or reuses.
class TextureCreatorListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(TextureCreatorListener, ZUtils::Unknown, "{6B0F1C52-3D3A-4E0B-8F0C-2A5D7E9C4B11}");

    virtual void objectCreated(ZUtils::Unknown* object) = 0;
};

class TextureCreator : public ZUtils::Unknown {
public:
    Z_INTERFACE(TextureCreator, ZUtils::Unknown, "{C23FCDD1-E505-11D7-9620-DB88BC783CF9}");

    // Adds a listener (held without a reference: it must outlive the creator's use).
    virtual ZUtils::Result addListener(TextureCreatorListener* listener) = 0;
    // Keeps the database (null: free objects) with a reference; 0.
    virtual ZUtils::Result setDatabase(ZStore::Database* database) = 0;
    // The kept database with a reference (the output untouched when none is kept); 0.
    virtual ZUtils::Result getDatabase(ZStore::Database** out) = 0;
    // The texture of a file name (folder, extension and size suffix allowed): an
    // existing "texture/<base>", else one made from the level family or the single
    // image. `levels` 0 derives the level count. 0, or kFailure.
    virtual ZUtils::Result getTexture(const char* name, uint32_t levels, ZRender::MipMapTexture** out) = 0;
};

class CTextureCreator : public ZUtils::Ptr<TextureCreator> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C23FCDD2-E505-11D7-9620-DB88BC783CF9}");
    CTextureCreator() : Ptr(kCLSID) {}
};

// The console's "texture" command (ZStore::EditCommand).
inline constexpr ZUtils::UUID kTextureCreatorCommandClass =
    ZUtils::UUID::literal("{37327CC7-2E65-11DD-8658-001BFC65C205}");

} // namespace ZScene
