// Images written as PNG files, for the tests of what reads images from files and of
// what draws frames to be looked at.
//
//     ZUtils::Ptr<ZIO::MediaObject> file = ZRenderTest::storedPng(folder.file("a.png"), image.get());
#pragma once

#include <string>

#include "zimagetools/ImageTools.h"
#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace ZRenderTest {

// The image written as a PNG file at the path (a failed step is a test failure), and
// the file as a stored media object (null on failure).
ZUtils::Ptr<ZIO::MediaObject> storedPng(const std::string& path, ZImageTools::Image* image);

} // namespace ZRenderTest
