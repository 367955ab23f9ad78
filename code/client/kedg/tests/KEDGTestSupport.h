// Helpers of the tile image tests: media objects by path, readers and writers made
// through the URI manager.
#pragma once

#include <string>

#include "kedg/KEDG.h"
#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace KEDGTest {

ZUtils::Ptr<ZIO::MediaObject> media(const std::string& path);
ZUtils::Ptr<ZImageTools::Destination> writer(const std::string& path);
// The reader of `path` (null when the URI manager refuses; the code in *result).
ZUtils::Ptr<ZImageTools::Source> reader(const std::string& path, ZUtils::Result* result = nullptr);
ZUtils::Ptr<ZImageTools::Image> makeImage(const ZUtils::UUID& format, uint32_t width, uint32_t height);

} // namespace KEDGTest
