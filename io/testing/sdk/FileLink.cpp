/*
 * Writes the file, then points a new redirector at it.
 */
#include "ziotest/FileLink.h"

#include <gtest/gtest.h>

#include <fstream>

#include "zio/Redirector.h"

namespace ZIOTest {

ZUtils::Ptr<ZIO::MediaObject> fileLink(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the link is made.
    std::ofstream(path, std::ios::binary) << text;
    ZUtils::Ptr<ZIO::MediaRedirector> link(ZIO::MediaRedirector::kCLSID);
    EXPECT_TRUE(link);
    if (link) {
        EXPECT_EQ(link->setTarget(("file://" + path).c_str()), ZUtils::kSuccess);
    }
    return ZUtils::Ptr<ZIO::MediaObject>(link.get());
}

} // namespace ZIOTest
