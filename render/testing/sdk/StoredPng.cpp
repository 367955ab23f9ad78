/*
 * Writes an image to a path through the handler the URI manager makes for it, then resolves the
 * path a second time and returns that media object.
 */
#include "zrendertest/StoredPng.h"

#include <gtest/gtest.h>

#include "zio/URIManager.h"

namespace ZRenderTest {

ZUtils::Ptr<ZIO::MediaObject> storedPng(const std::string& path, ZImageTools::Image* image)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess) << path;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    EXPECT_EQ(uris->createMediaHandler(media.get(), ZImageTools::Destination::kIID, destination.putVoid()),
              ZUtils::kSuccess);
    // The expectations above do not return, so a null handler is caught here before write is
    // called through it.
    if (!destination)
        return nullptr;
    EXPECT_EQ(destination->write(image), ZUtils::kSuccess);
    destination = nullptr;
    ZUtils::Ptr<ZIO::MediaObject> stored;
    EXPECT_EQ(uris->resolve(path.c_str(), stored.put()), ZUtils::kSuccess);
    return stored;
}

} // namespace ZRenderTest
