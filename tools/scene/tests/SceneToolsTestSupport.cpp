/*
 * Builds what the scene tool tests feed to the code they check: PNG files with tagged texels,
 * shuffled grid triangles, opened databases and stored transforms. The functions keep no state
 * between calls, so the same arguments describe the same input. Failures surface in two ways:
 * writePng reports them through gtest assertions, while openDatabase hands back a pointer that the
 * caller has to test.
 */
#include "SceneToolsTestSupport.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/CreateStored.h"

namespace SceneToolsTest {

uint32_t taggedTexel(uint32_t x, uint32_t y, uint32_t tag)
{
    // Each value is cut to its low byte, so coordinates repeat every 256 texels: (3, 2) with tag 1
    // gives 0xFF030201, and so does (259, 2).
    return 0xFF000000u | ((x & 0xFF) << 16) | ((y & 0xFF) << 8) | (tag & 0xFF);
}

void writePng(const std::string& path, uint32_t width, uint32_t height, uint32_t tag)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    // A failed ASSERT returns from this function only; the calling test goes on unless it checks
    // for the failure itself.
    ASSERT_EQ(format->createImage(width, height, image.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            format->setPixel(image.get(), x, y, taggedTexel(x, y, tag));
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> file;
    ASSERT_EQ(uris->resolve(path.c_str(), file.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZImageTools::Destination> destination;
    ASSERT_EQ(uris->createMediaHandler(file.get(), ZImageTools::Destination::kIID, destination.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(destination->write(image.get()), ZUtils::kSuccess);
}

std::vector<std::array<uint32_t, 3>> shuffledGridTriangles(uint32_t n, uint32_t seed)
{
    std::vector<std::array<uint32_t, 3>> triangles;
    for (uint32_t y = 0; y < n; ++y)
        for (uint32_t x = 0; x < n; ++x) {
            uint32_t v = y * (n + 1) + x;
            triangles.push_back({v, v + 1, v + n + 1});
            // Shares the edge v + 1, v + n + 1 with the triangle before and turns the same way.
            // For n = 2 the first quad gives {0, 1, 3} and {1, 4, 3}.
            triangles.push_back({v + 1, v + n + 2, v + n + 1});
        }
    std::mt19937 random(seed);
    // The engine's numbers are fixed by the standard but the way shuffle uses them is not, so a
    // seed repeats its order only with the same standard library.
    std::shuffle(triangles.begin(), triangles.end(), random);
    return triangles;
}

std::string fontFolder()
{
    const std::string path = Z_TEST_FONT;
    return path.substr(0, path.rfind('/'));
}

ZUtils::Ptr<ZStore::Database> openDatabase(const std::string& path, int32_t mode)
{
    const std::string uri = "file://" + path;
    ZStore::CDatabase database(uri.c_str(), mode);
    return ZUtils::Ptr<ZStore::Database>(database.get());
}

ZUtils::Ptr<ZScene::Transform> placedTransform(ZStore::Database* database, ZScene::Container* container,
                                               const char* name, ZScene::Node* parent,
                                               const ZMath::Vec3<float>& position, const ZMath::Quat4f& orientation,
                                               const ZMath::Vec3<float>& scale)
{
    auto node = ZStoreTest::createStored<ZScene::Transform>(database, name, ZScene::CTransform::kCLSID);
    node->setPosition(position);
    node->setOrientation(orientation);
    node->setScale(scale);
    if (parent)
        node->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0);
    container->addNode(node.get());
    return node;
}

} // namespace SceneToolsTest
