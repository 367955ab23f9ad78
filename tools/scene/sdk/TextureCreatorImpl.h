// The texture creator (class "ZScene::CTextureCreator"): finds image files along the
// application's search path (remembering every lookup), copies them into clips and
// builds mip-map or cube textures whose levels refer to those clips.
#pragma once

#include <stdint.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "OutputDatabaseImplBase.h"
#include "zio/Media.h"
#include "zrender/Texture.h"
#include "zscenetools/TextureCreator.h"
#include "zstore/Clip.h"
#include "zutils/Ptr.h"

namespace ZScene {

class TextureCreatorImpl final : public OutputDatabaseImplBase<TextureCreator> {
public:
    // Sizes 2^0 to 2^14: one entry per level size.
    static constexpr uint32_t kLevelSizes = 15;
    using LevelTable = std::array<ZUtils::Ptr<ZStore::Clip>, kLevelSizes>;

    ZUtils::Result addListener(TextureCreatorListener* listener) override;
    ZUtils::Result getTexture(const char* name, uint32_t levels, ZRender::MipMapTexture** out) override;

private:
    struct ImageInfo {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t images = 0;
    };

    // The media object found for the name (cached, misses too); with `probe`, also
    // the name with each image extension.
    ZUtils::Ptr<ZIO::MediaObject> findImage(const std::string& name, bool probe);
    // Whether the media object holds an image the image tools decode.
    static bool validateImage(ZIO::MediaObject* media, ImageInfo& info);
    // The clip "image/<name>" (or "<name>") when one exists.
    static ZUtils::Ptr<ZStore::Clip> findClip(const std::string& name);
    // The clip holding a copy of the image file.
    ZUtils::Ptr<ZStore::Clip> importImage(const std::string& name, ZIO::MediaObject* media);
    // Fills the table with the files "<stem>_<size>"; whether any was found.
    bool collectLevels(const std::string& stem, uint32_t sizeHint, LevelTable& table);
    ZUtils::Ptr<ZRender::MipMapTexture> createFromLevels(LevelTable& table, const std::string& base, uint32_t levels);
    ZUtils::Ptr<ZStore::Clip> locateImage(const std::string& base, const std::string& folder,
                                          const std::string& extension);
    ZUtils::Ptr<ZRender::MipMapTexture> createFromImage(ZStore::Clip* clip, const std::string& name, uint32_t levels);
    // The texture of that name with that level count: an existing one, or a new one.
    ZUtils::Ptr<ZRender::MipMapTexture> createTexture(const std::string& path, uint32_t count, bool cube);
    void tell(ZUtils::Unknown* object);

    std::vector<TextureCreatorListener*> mListeners;
    std::map<std::string, ZUtils::Ptr<ZIO::MediaObject>> mFound;
};

} // namespace ZScene
