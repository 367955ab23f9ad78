/*
 * Reads back the current GL frame, collects GL errors and stores pixels as a picture. Frames pass
 * between captureFrame and writePng with their top row first. The GL functions are looked up
 * through SDL on each call and need a current context: without one, captureFrame returns nothing
 * and takeGLError reports no error.
 */
#include "demoplanet/FrameCapture.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"

namespace DemoPlanet {

namespace {

constexpr uint32_t kGLRGBA = 0x1908;
constexpr uint32_t kGLUnsignedByte = 0x1401;
constexpr uint32_t kGLNoError = 0;

} // namespace

std::vector<Rgba> captureFrame(uint32_t width, uint32_t height)
{
    using ReadPixels = void (*)(int, int, int, int, uint32_t, uint32_t, void*);
    auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    if (!readPixels || !SDL_GL_GetCurrentContext())
        return {};
    std::vector<Rgba> rows(size_t(width) * height);
    readPixels(0, 0, int(width), int(height), kGLRGBA, kGLUnsignedByte, rows.data());
    std::vector<Rgba> frame(rows.size());
    // GL delivers the bottom row first; of 3 rows, row 0 is taken from row 2.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(&frame[size_t(y) * width], &rows[size_t(height - 1 - y) * width], width * sizeof(Rgba));
    return frame;
}

uint32_t takeGLError()
{
    using GetError = uint32_t (*)();
    auto getError = reinterpret_cast<GetError>(SDL_GL_GetProcAddress("glGetError"));
    if (!getError || !SDL_GL_GetCurrentContext())
        return kGLNoError;
    uint32_t first = kGLNoError;
    // GL can hold several error flags. Draining them all leaves none to be blamed on later calls,
    // and the first is kept.
    for (uint32_t error = getError(); error != kGLNoError; error = getError())
        if (first == kGLNoError)
            first = error;
    return first;
}

bool writePng(const std::string& path, const std::vector<Rgba>& pixels, uint32_t width, uint32_t height)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (!format || pixels.size() != size_t(width) * height ||
        ZUtils::failed(format->createImage(width, height, image.put())) || !image)
        return false;
    // Row by row, since the image's pitch may be wider than width * 4.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(image->getData() + size_t(y) * image->getPitch(), pixels[size_t(y) * width].data(), width * 4);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> file;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    // Each step uses what the one before filled in, so the order matters and the first failure
    // ends the chain.
    return uris && ZUtils::succeeded(uris->resolve(path.c_str(), file.put())) && file &&
           ZUtils::succeeded(
               uris->createMediaHandler(file.get(), ZImageTools::Destination::kIID, destination.putVoid())) &&
           destination && ZUtils::succeeded(destination->write(image.get()));
}

} // namespace DemoPlanet
