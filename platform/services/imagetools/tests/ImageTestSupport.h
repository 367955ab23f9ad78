// Helpers of the image tools tests: images of a format, files written and read
// through the URI manager, texel comparisons.
#pragma once

#include <string>

#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"

namespace ImageTest {

ZUtils::Ptr<ZImageTools::PixelFormat> format(const ZUtils::UUID& classId);
ZUtils::Ptr<ZImageTools::Image> makeImage(const ZUtils::UUID& classId, uint32_t width, uint32_t height);
// An image of smooth gradients (what lossy codecs keep well): red rises from 0 to 1
// across, green from 0 to 1 down, blue is `blue` and alpha 1.
ZUtils::Ptr<ZImageTools::Image> gradientImage(const ZUtils::UUID& classId, uint32_t width, uint32_t height, float blue);
// Fills every byte of the texels with a pattern that depends on the position.
void fillPattern(ZImageTools::Image* image, uint32_t seed = 0);
// Whether the texel bytes of two images of the same size and texel width agree.
bool sameTexels(ZImageTools::Image* a, ZImageTools::Image* b);

// Writes the image to `path` through the destination of its extension.
ZUtils::Result writeImage(const std::string& path, ZImageTools::Image* image, uint32_t quality = 100);
// The source of `path`, or null (the result in *result).
ZUtils::Ptr<ZImageTools::Source> openSource(const std::string& path, ZUtils::Result* result = nullptr);
// Reads `path` into a new image of the source's format; null on failure.
ZUtils::Ptr<ZImageTools::Image> readImage(const std::string& path);

} // namespace ImageTest
