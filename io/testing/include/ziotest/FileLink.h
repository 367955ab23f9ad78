// A media object that links to a new file: the way a test hands a loader content that
// it stores by reference (a link's target is kept, the file is read through it).
#pragma once

#include <string>

#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace ZIOTest {

// Writes `text` into a new file at `path` and gives a media redirector linking to it
// ("file://" and the path); a step that fails fails the test (null when no redirector
// could be made).
ZUtils::Ptr<ZIO::MediaObject> fileLink(const std::string& path, const std::string& text);

} // namespace ZIOTest
