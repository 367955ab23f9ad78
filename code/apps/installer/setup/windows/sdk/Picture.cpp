#include "zsetupwindows/Picture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "zimagetools/ReadImage.h"
#include "zio/URIManager.h"

namespace ZSetupWindows {
namespace {

// Larger pictures are no installer skin: a skin is shown at the size of the
// installer's window, and a picture of at most 4 million pixels (16 MiB once decoded)
// covers that many times over. The size is taken from the file's header, before
// anything is decoded.
constexpr int kMaxSide = 8192;
constexpr uint64_t kMaxPixels = uint64_t{2048} * 2048;

bool sizeAllowed(uint64_t width, uint64_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

uint32_t read32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

uint16_t read16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// A PNG or JPEG file, decoded by the image tools (the source the URI manager gives the
// file); any pixel format they read comes out as its colour words.
std::shared_ptr<const Picture> decodedByImageTools(const std::string& path)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ZUtils::Ptr<ZImageTools::Source> source;
    if (!uris || ZUtils::failed(uris->resolve(path.c_str(), object.put())) || !object ||
        ZUtils::failed(uris->createMediaHandler(object.get(), ZImageTools::Source::kIID, source.putVoid())) || !source)
        return nullptr;
    uint32_t width = source->getWidth();
    uint32_t height = source->getHeight();
    if (!sizeAllowed(width, height))
        return nullptr;
    ZUtils::Ptr<ZImageTools::Image> image = ZImageTools::readWholeImage(source.get());
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (!image || ZUtils::failed(image->getPixelFormat(format.put())) || !format)
        return nullptr;
    std::vector<uint32_t> pixels(size_t{width} * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            pixels[size_t{y} * width + x] = format->getPixel(image.get(), x, y) & 0xFFFFFFu;
    return std::make_shared<Picture>(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

bool isPngOrJpeg(const std::string& bytes)
{
    return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 || bytes.compare(0, 3, "\xFF\xD8\xFF") == 0;
}

} // namespace

Picture::Picture(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels))
{}

std::shared_ptr<const Picture> loadPicture(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (isPngOrJpeg(bytes))
        return decodedByImageTools(path);
    // The file header (14 bytes) and an information header of at least 40 bytes.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return nullptr;
    uint32_t dataOffset = read32(bytes, 10);
    int32_t width = static_cast<int32_t>(read32(bytes, 18));
    int32_t height = static_cast<int32_t>(read32(bytes, 22));
    uint16_t planes = read16(bytes, 26);
    uint16_t bits = read16(bytes, 28);
    uint32_t compression = read32(bytes, 30);
    bool topDown = height < 0;
    // -2^31 has no positive counterpart: it is no height this loader takes.
    if (topDown)
        height = height == INT32_MIN ? 0 : -height;
    if (read32(bytes, 14) < 40 || planes != 1 || (bits != 24 && bits != 32) || compression != 0 || width <= 0 ||
        height <= 0 || !sizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height)))
        return nullptr;
    size_t bytesPerPixel = bits / 8u;
    size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) & ~size_t{3};
    if (dataOffset > bytes.size() || (bytes.size() - dataOffset) / stride < static_cast<size_t>(height))
        return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row) {
        size_t source = dataOffset + stride * static_cast<size_t>(topDown ? row : height - 1 - row);
        for (int32_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + source + bytesPerPixel * x);
            pixels[static_cast<size_t>(row) * width + x] = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
    }
    return std::make_shared<Picture>(width, height, std::move(pixels));
}

} // namespace ZSetupWindows
