/*
 * Builds test images in memory and carries them to files and back for the other tests. Images are
 * made by their pixel format, which is looked up by class id, and filled either with a gradient or
 * with a byte pattern. Files go through the URI manager: a path resolves to a media object, and
 * that object yields the source or destination that reads or writes it. Failed expectations here
 * are recorded but do not stop the caller, so callers check for null or for a failed result.
 */
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "zimagetools/ReadImage.h"
#include "zio/URIManager.h"

namespace ImageTest {

ZUtils::Ptr<ZImageTools::PixelFormat> format(const ZUtils::UUID& classId)
{
    // The pointer's constructor creates the object from the class id and stays null when the id is
    // unknown.
    return ZUtils::Ptr<ZImageTools::PixelFormat>(classId);
}

ZUtils::Ptr<ZImageTools::Image> makeImage(const ZUtils::UUID& classId, uint32_t width, uint32_t height)
{
    ZUtils::Ptr<ZImageTools::Image> image;
    auto made = format(classId);
    // EXPECT and not ASSERT, since a gtest ASSERT can't be used in a function that returns a
    // value; the null image tells the caller.
    EXPECT_TRUE(made);
    if (made) {
        EXPECT_EQ(made->createImage(width, height, image.put()), ZUtils::kSuccess);
    }
    return image;
}

ZUtils::Ptr<ZImageTools::Image> gradientImage(const ZUtils::UUID& classId, uint32_t width, uint32_t height, float blue)
{
    ZUtils::Ptr<ZImageTools::Image> image = makeImage(classId, width, height);
    ZUtils::Ptr<ZImageTools::PixelFormat> texels = format(classId);
    if (!image || !texels)
        return image;
    // Dividing by the side less one puts 0 on the first texel and 1 on the last, as 63 / 63 for a
    // width of 64, so both sides must be at least 2.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            texels->writePixel(image.get(), x, y,
                               ZImageTools::Texel{x / float(width - 1), y / float(height - 1), blue, 1});
    return image;
}

void fillPattern(ZImageTools::Image* image, uint32_t seed)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> f;
    image->getPixelFormat(f.put());
    // Bytes of texels in a row, without the padding the pitch may add: 37 texels of 24 bits are
    // 111 bytes.
    size_t row = size_t(image->getWidth()) * f->getBitsPerPixel() / 8;
    for (uint32_t y = 0; y < image->getHeight(); ++y) {
        uint8_t* p = image->getData() + size_t(y) * image->getPitch();
        // The last term makes rows differ by more than a constant shift. Byte 10 of row 2 with
        // seed 1 is 70 + 26 + 31 + 4 = 131.
        for (size_t i = 0; i < row; ++i)
            p[i] = static_cast<uint8_t>((i * 7 + y * 13 + seed * 31 + (i * y) / 5) & 0xFF);
    }
}

bool sameTexels(ZImageTools::Image* a, ZImageTools::Image* b)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> f;
    a->getPixelFormat(f.put());
    // Checked before the bytes, so that the loop stays inside both images. The row length comes
    // from the format of `a` alone, so the caller must pass images of equal texel width.
    if (a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight())
        return false;
    size_t row = size_t(a->getWidth()) * f->getBitsPerPixel() / 8;
    // Each image is stepped by its own pitch, so padding may differ in size and content.
    for (uint32_t y = 0; y < a->getHeight(); ++y)
        if (std::memcmp(a->getData() + size_t(y) * a->getPitch(), b->getData() + size_t(y) * b->getPitch(), row))
            return false;
    return true;
}

namespace {

ZUtils::Ptr<ZIO::MediaObject> media(const std::string& path)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    EXPECT_EQ(uris->resolve(path.c_str(), object.put()), ZUtils::kSuccess) << path;
    return object;
}

} // namespace

ZUtils::Result writeImage(const std::string& path, ZImageTools::Image* image, uint32_t quality)
{
    ZIO::CURIManager uris;
    auto object = media(path);
    ZUtils::Ptr<ZImageTools::Destination> destination;
    ZUtils::Result result =
        uris->createMediaHandler(object.get(), ZImageTools::Destination::kIID, destination.putVoid());
    // Handed back without an expectation, because some tests want the write to fail.
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::CompressionSettings> settings;
    // Quality is optional: a destination without compression settings is written just the same.
    if (ZUtils::succeeded(settings.query(destination.get())))
        settings->setQuality(quality);
    return destination->write(image);
}

ZUtils::Ptr<ZImageTools::Source> openSource(const std::string& path, ZUtils::Result* result)
{
    ZIO::CURIManager uris;
    auto object = media(path);
    ZUtils::Ptr<ZImageTools::Source> source;
    ZUtils::Result got = uris->createMediaHandler(object.get(), ZImageTools::Source::kIID, source.putVoid());
    if (result)
        *result = got;
    return ZUtils::failed(got) ? nullptr : source;
}

ZUtils::Ptr<ZImageTools::Image> readImage(const std::string& path)
{
    // The temporary pointer lives until the end of the full expression, which keeps the source
    // alive during the read.
    return ZImageTools::readWholeImage(openSource(path).get());
}

} // namespace ImageTest
