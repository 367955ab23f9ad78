// libFuzzer target: random bytes as the stored levels of a texture, loaded the way
// a drawing loads them: the texture reads each level's size and format through the
// image source of its MIME type, then the first draw on the null device fills the
// device texture level by level on the work queue, and the base level is moved finer
// and coarser. Whatever the bytes, the texture must refuse them or load what they
// hold, never crash, read or write out of bounds, or size anything beyond the caps.
//
// Input: byte 0 picks the MIME type (PNG, JPEG, J2K, tile image); byte 1 the shape:
// its low two bits the level count (1 to 4, every level the same bytes, so that a
// level of the wrong size is met as well), bit 2 a cube texture (the six faces the
// same); the rest is the stored image.
//
// The seed corpus holds a small image of each MIME type as its destination writes it,
// in each shape; it is made by this program:
//   Z_FUZZ_WRITE_SEEDS=render/fuzz/corpus build-fuzz/bin/texture_load_fuzz
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "FuzzMedia.h"
#include "FuzzStart.h"
#include "zdraw/Renderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace {

constexpr const char* kMimeTypes[] = {"image/png", "image/jpeg", "image/j2k", "image/kedg"};

ZUtils::Ptr<ZRender::MipMapTexture> textureOf(ZIO::MediaObject* media, uint32_t levels, bool cube)
{
    if (cube) {
        ZRender::CCubeTexture made;
        if (!made || ZUtils::failed(made->setLevelCount(levels)))
            return nullptr;
        for (uint32_t face = 0; face < 6; ++face)
            for (uint32_t level = 0; level < levels; ++level)
                made->setFaceLevel(face, level, media);
        return made;
    }
    ZRender::CMipMapTexture made;
    if (!made || ZUtils::failed(made->setLevelCount(levels)))
        return nullptr;
    for (uint32_t level = 0; level < levels; ++level)
        made->setLevel(level, media);
    return made;
}

// Writes an 8 x 8 image of each MIME type, in three shapes, into the folder.
int writeSeeds(const std::string& folder)
{
    const char* extensions[] = {"png", "jpg", "j2k", "kedg"};
    ZIO::CURIManager uris;
    for (uint8_t type = 0; type < 4; ++type) {
        // Tile images keep exact borders of grey images only.
        ZUtils::Ptr<ZImageTools::PixelFormat> format(type == 3 ? ZImageTools::kFormatL8 : ZImageTools::kFormatRGBA8);
        ZUtils::Ptr<ZImageTools::Image> pixels;
        if (!format || ZUtils::failed(format->createImage(8, 8, pixels.put())))
            return 1;
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                format->setPixel(pixels.get(), x, y, 0xFF000000u | (x * 32u) << 8 | y * 32u);
        const std::string image = folder + "/image." + extensions[type];
        ZUtils::Ptr<ZIO::MediaObject> media;
        ZUtils::Ptr<ZImageTools::Destination> destination;
        ZUtils::Result result = uris ? uris->resolve(image.c_str(), media.put()) : ZUtils::kFailure;
        if (ZUtils::succeeded(result))
            result = uris->createMediaHandler(media.get(), ZImageTools::Destination::kIID, destination.putVoid());
        if (ZUtils::succeeded(result))
            result = destination->write(pixels.get());
        if (ZUtils::failed(result)) {
            fprintf(stderr, "No %s seed: %s\n", extensions[type], ZUtils::resultToString(result));
            continue;
        }
        destination = nullptr;
        media = nullptr;
        const std::vector<uint8_t> bytes = FuzzStart::fileBytes(image);
        remove(image.c_str());
        for (uint8_t shape : {0, 2, 4}) {
            const char head[2] = {char(type), char(shape)};
            FuzzStart::writeSeed(folder + "/" + extensions[type] + "_" + std::to_string(shape), {head, 2}, bytes);
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzStart::initialize(writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ZUtils::ErrorSuppression quietFailure(ZUtils::kFailure);
    static ZUtils::ErrorSuppression quietInvalid(ZUtils::kInvalidData);
    if (size < 2)
        return 0;
    static ZUtils::Ptr<ZDraw::Renderer> device = [] {
        ZUtils::Ptr<ZDraw::Renderer> made;
        ZDraw::createNullRenderer(made.put());
        return made;
    }();
    if (!device)
        return 0;
    const char* mimeType = kMimeTypes[data[0] % (sizeof kMimeTypes / sizeof kMimeTypes[0])];
    auto media = ZUtils::make<FuzzMedia::InputMedia>(data + 2, size - 2, mimeType);
    ZUtils::Ptr<ZRender::MipMapTexture> texture = textureOf(media.get(), (data[1] & 3) + 1, data[1] & 4);
    if (!texture)
        return 0;
    uint32_t width = 0, height = 0;
    texture->getExtent(width, height);
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    texture->getFormat(format.put());
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    if (ZUtils::succeeded(texture->getDrawTexture(device.get(), nullptr, sampler.put()))) {
        texture->setBaseLevel(0);
        texture->setBaseLevel(texture->getLevelCount() - 1);
    }
    return 0;
}
