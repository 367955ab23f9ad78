/*
 * Compares drawn pictures with PNG references, allowing each channel a small tolerance and the
 * whole picture a share of differing pixels. Files are read into and written from tightly packed
 * RGBA pixels. One comparison just answers yes or no; the other records test failures and leaves
 * the drawn frame and a difference picture behind.
 */
#include "ztest/ReferencePicture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>

namespace ZTest {

namespace {

// Alpha is left out: two pixels that differ only there count as equal.
bool differs(const Rgba& a, const Rgba& b)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > kChannelTolerance)
            return true;
    return false;
}

// Differing pixels turn solid red and the rest go to a third of their brightness, 240 becoming 80,
// so the red stands out. Both pictures must have the same size, as one index serves both.
Picture differencePicture(const Picture& drawn, const Picture& reference)
{
    Picture picture{reference.width, reference.height, std::vector<Rgba>(reference.pixels.size())};
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const Rgba& r = reference.pixels[i];
        picture.pixels[i] = differs(drawn.pixels[i], r)
                                ? Rgba{255, 0, 0, 255}
                                : Rgba{uint8_t(r[0] / 3), uint8_t(r[1] / 3), uint8_t(r[2] / 3), 255};
    }
    return picture;
}

} // namespace

Picture readPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGBA;
    // Sizes of the reference pictures are small; larger files are refused.
    if (image.width > 8192 || image.height > 8192) {
        // Reading has begun but will not be finished, so libpng's state has to be freed by hand;
        // png_image_finish_read does that itself on the other path.
        png_image_free(&image);
        return picture;
    }
    std::vector<Rgba> pixels(size_t(image.width) * image.height);
    // A row stride of 0 means rows without padding, which is how the vector is laid out. On
    // failure the empty picture goes back, and callers know it by its width of 0.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return picture;
    return Picture{image.width, image.height, std::move(pixels)};
}

bool writePng(const std::string& path, const Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, nullptr) != 0;
}

std::vector<uint32_t> whiteColumns(const Picture& picture)
{
    std::vector<uint32_t> white;
    for (uint32_t x = 0; x < picture.width; ++x) {
        bool all = true;
        // The scan of a column ends at its first pixel that is not pure white. Alpha is not looked
        // at.
        for (uint32_t y = 0; y < picture.height && all; ++y) {
            const Rgba& pixel = picture.pixels[size_t(y) * picture.width + x];
            all = pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
        }
        if (all)
            white.push_back(x);
    }
    return white;
}

namespace {

size_t differingPixels(const Picture& drawn, const Picture& reference)
{
    size_t differing = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i)
        differing += differs(drawn.pixels[i], reference.pixels[i]) ? 1 : 0;
    return differing;
}

size_t allowedPixels(const Picture& drawn)
{
    // The cast rounds down, so a picture small enough for the product to stay below 1 may not
    // differ in any pixel.
    return size_t(kDifferingShare * double(drawn.width) * double(drawn.height));
}

} // namespace

bool matchesReference(const Picture& drawn, const std::string& referencePath)
{
    const Picture reference = readPng(referencePath);
    // The order matters: an unreadable reference has width 0 and fails first, and the pixels are
    // indexed together only once both sizes agree.
    return reference.width > 0 && drawn.width == reference.width && drawn.height == reference.height &&
           differingPixels(drawn, reference) <= allowedPixels(drawn);
}

void expectMatchesReference(const Picture& drawn, const std::string& referencePath, const std::string& name,
                            const std::string& failureFolder)
{
    const Picture reference = readPng(referencePath);
    ASSERT_GT(reference.width, 0u) << "no reference " << referencePath;
    // A failed ASSERT returns from here, so the pixel count below never sees pictures of unequal
    // size.
    ASSERT_EQ(drawn.width, reference.width) << name;
    ASSERT_EQ(drawn.height, reference.height) << name;
    const size_t differing = differingPixels(drawn, reference);
    const size_t allowed = allowedPixels(drawn);
    // Files are written only on failure, and before the expectation whose message points to them.
    if (differing > allowed) {
        writePng(failureFolder + "/reference_" + name + ".png", drawn);
        writePng(failureFolder + "/reference_" + name + "_difference.png", differencePicture(drawn, reference));
    }
    EXPECT_LE(differing, allowed) << name << ": " << differing << " pixels differ; the frame and its difference are in "
                                  << failureFolder;
}

} // namespace ZTest
