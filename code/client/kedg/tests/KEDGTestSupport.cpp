/*
 * Makes the media objects, readers, writers and images the tile tests work with. Failures are
 * reported as test expectations, except in reader, whose callers also open files that must be
 * refused.
 */
#include "KEDGTestSupport.h"

#include <gtest/gtest.h>

#include "zio/URIManager.h"

namespace KEDGTest {

ZUtils::Ptr<ZIO::MediaObject> media(const std::string& path)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    EXPECT_EQ(uris->resolve(path.c_str(), object.put()), ZUtils::kSuccess) << path;
    return object;
}

ZUtils::Ptr<ZImageTools::Destination> writer(const std::string& path)
{
    ZIO::CURIManager uris;
    auto object = media(path);
    // The file has to exist before a writer is attached to it.
    object->create(false);
    ZUtils::Ptr<ZImageTools::Destination> destination;
    EXPECT_EQ(uris->createMediaHandler(object.get(), ZImageTools::Destination::kIID, destination.putVoid()),
              ZUtils::kSuccess);
    return destination;
}

ZUtils::Ptr<ZImageTools::Source> reader(const std::string& path, ZUtils::Result* result)
{
    ZIO::CURIManager uris;
    auto object = media(path);
    ZUtils::Ptr<ZImageTools::Source> source;
    // No expectation here: a refusal is handed back through `result` for the caller to judge.
    ZUtils::Result got = uris->createMediaHandler(object.get(), ZImageTools::Source::kIID, source.putVoid());
    if (result)
        *result = got;
    return source;
}

ZUtils::Ptr<ZImageTools::Image> makeImage(const ZUtils::UUID& format, uint32_t width, uint32_t height)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> made(format);
    ZUtils::Ptr<ZImageTools::Image> image;
    EXPECT_TRUE(made);
    // EXPECT_TRUE records a failure but goes on, so a null format must be kept from the call.
    if (made) {
        EXPECT_EQ(made->createImage(width, height, image.put()), ZUtils::kSuccess);
    }
    return image;
}

} // namespace KEDGTest
