// Mip-map textures on the null device: levels set in order, the first load of the
// coarse tail on the background work queue, base levels moved finer and coarser, an
// out-of-memory answer of the device making the texture manager lower another
// texture's detail, and the stored form; the cube texture loading its six faces the
// same way.
#include <gtest/gtest.h>

#include <string>

#include "CacheSource.h"
#include "RenderTestSupport.h"
#include "TextureLoaders.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/DrawAllocation.h"
#include "zimagetools/ImageTools.h"
#include "zio/BinaryCodec.h"
#include "zio/Redirector.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/DamagedCount.h"
#include "ziotest/StoredVersions.h"
#include "zrender/RenderManager.h"
#include "zrender/Texture.h"
#include "zrendertest/NullRendererTest.h"
#include "zrendertest/StoredPng.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

class MipMapTextureTest : public ZRenderTest::NullRendererTest {
protected:
    void TearDown() override
    {
        ZDraw::refuseAllocations(0);
        NullRendererTest::TearDown();
    }

    // A PNG of size x size texels (size x height when given) of one grey (the size
    // unless given), as a stored image.
    Ptr<ZIO::MediaObject> image(uint32_t size, uint32_t grey = 0, uint32_t height = 0)
    {
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        Ptr<ZImageTools::Image> pixels;
        height = height ? height : size;
        EXPECT_EQ(format->createImage(size, height, pixels.put()), ZUtils::kSuccess);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < size; ++x)
                format->setPixel(pixels.get(), x, y, 0xFF000000u | (grey ? grey : size));
        const std::string path = folder / ("level" + std::to_string(++images) + ".png");
        return ZRenderTest::storedPng(path, pixels.get());
    }

    // Moves the base level of a drawn texture: it is the loaded level afterwards, and
    // the sampler shows a device texture of `levelCount` levels.
    void moveBaseLevel(ZRender::MipMapTexture* levels, ZDraw::Sampler* sampler, uint32_t level, uint32_t levelCount)
    {
        ASSERT_TRUE(ZUtils::succeeded(levels->setBaseLevel(level)));
        EXPECT_EQ(levels->getLoadedLevel(), level);
        Ptr<ZDraw::TextureBase> bound;
        ASSERT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
        EXPECT_EQ(bound->getLevelCount(), levelCount);
    }

    // A texture of `levels` stored levels, level 0 of size x size.
    Ptr<ZRender::MipMapTexture> texture(uint32_t size, uint32_t levels)
    {
        ZRender::CMipMapTexture made;
        made->setLevelCount(levels);
        for (uint32_t level = 0; level < levels; ++level)
            EXPECT_EQ(made->setLevel(level, image(size >> level).get()), ZUtils::kSuccess);
        return made;
    }

    // A cube texture of `levels` stored levels per face, level 0 of size x size.
    Ptr<ZRender::CubeTexture> cube(uint32_t size, uint32_t levels)
    {
        ZRender::CCubeTexture made;
        made->setLevelCount(levels);
        for (uint32_t face = 0; face < 6; ++face)
            for (uint32_t level = 0; level < levels; ++level)
                EXPECT_EQ(made->setFaceLevel(face, level, image(size >> level).get()), ZUtils::kSuccess);
        return made;
    }

    ZTest::TempFolder folder;
    int images = 0;
};

TEST_F(MipMapTextureTest, LevelsAreSetInOrderAndTheFirstLoadIsTheCoarsest)
{
    ZRender::CMipMapTexture made;
    made->setLevelCount(4);
    ZTest::LogRecorder log;
    EXPECT_EQ(made->setLevel(3, image(2).get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Can't set level 3 until level 2 has been set"), 1u);
    EXPECT_EQ(made->setLevel(4, image(1).get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Level index 4 greater than max level count 4"), 1u);
    for (uint32_t level = 0; level < 4; ++level)
        ASSERT_EQ(made->setLevel(level, image(16 >> level).get()), ZUtils::kSuccess);
    EXPECT_EQ(made->getFirstLoadLevel(), 3u);
    Ptr<ZIO::MediaObject> level;
    EXPECT_EQ(made->getLevel(4, level.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("texture level 4 out of range [0..3]"), 1u);
    uint32_t width = 0, height = 0;
    ASSERT_EQ(made->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 16u);
    EXPECT_EQ(height, 16u);
    EXPECT_EQ(made->getLoadedLevel(), ZRender::kNoLevelLoaded);
}

TEST_F(MipMapTextureTest, TheFirstDrawLoadsTheCoarseTailAndTheBaseLevelMovesOnRequest)
{
    Ptr<ZRender::MipMapTexture> levels = texture(32, 6);
    ASSERT_EQ(levels->setFirstLoadLevel(3), ZUtils::kSuccess);
    Ptr<ZDraw::Sampler> sampler;
    ASSERT_TRUE(ZUtils::succeeded(levels->getDrawTexture(device.get(), nullptr, sampler.put())));
    ASSERT_TRUE(sampler);
    // The background queue has run the loader (a submission from the main task waits
    // for the queue to run empty).
    EXPECT_EQ(levels->getLoadedLevel(), 3u);
    Ptr<ZDraw::TextureBase> bound;
    ASSERT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->getLevelCount(), 3u) << "levels 3 to 5";
    Ptr<ZDraw::Texture> plain;
    ASSERT_EQ(plain.query(bound.get()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    plain->getLevelExtent(0, width, height);
    EXPECT_EQ(width, 4u);

    EXPECT_EQ(levels->setBaseLevel(3), ZUtils::kSuccess) << "the loaded level: nothing to do";
    moveBaseLevel(levels.get(), sampler.get(), 1, 5);
    moveBaseLevel(levels.get(), sampler.get(), 4, 2);
}

// Drawn on another device, while the first lives or once it has shut down, the texture
// hands out a sampler of that device, reading a texture of that device that holds the
// first load again.
TEST_F(MipMapTextureTest, DrawnOnAnotherDeviceTheTextureIsLoadedAgainOntoIt)
{
    for (bool firstShutDown : {false, true}) {
        SCOPED_TRACE(firstShutDown);
        Ptr<ZRender::MipMapTexture> levels = texture(32, 6);
        ASSERT_EQ(levels->setFirstLoadLevel(3), ZUtils::kSuccess);
        Ptr<ZDraw::Renderer> first;
        ASSERT_EQ(ZDraw::createNullRenderer(first.put()), ZUtils::kSuccess);
        Ptr<ZDraw::Sampler> sampler;
        ASSERT_TRUE(ZUtils::succeeded(levels->getDrawTexture(first.get(), nullptr, sampler.put())));
        ASSERT_TRUE(ZUtils::succeeded(levels->setBaseLevel(1)));
        if (firstShutDown)
            first->shutdown();

        ASSERT_TRUE(ZUtils::succeeded(levels->getDrawTexture(device.get(), nullptr, sampler.put())));
        ASSERT_TRUE(sampler);
        Ptr<ZDraw::Renderer> owner;
        ASSERT_EQ(sampler->getRenderer(owner.put()), ZUtils::kSuccess);
        EXPECT_EQ(owner.get(), device.get());
        Ptr<ZDraw::TextureBase> bound;
        ASSERT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
        ASSERT_TRUE(bound);
        owner = nullptr;
        ASSERT_EQ(bound->getRenderer(owner.put()), ZUtils::kSuccess);
        EXPECT_EQ(owner.get(), device.get());
        EXPECT_EQ(bound->getLevelCount(), 3u) << "levels 3 to 5";
        EXPECT_EQ(levels->getLoadedLevel(), 3u);
        // Drawn on it again, the texture keeps what it has.
        Ptr<ZDraw::Sampler> again;
        ASSERT_TRUE(ZUtils::succeeded(levels->getDrawTexture(device.get(), nullptr, again.put())));
        EXPECT_EQ(again.get(), sampler.get());
        if (!firstShutDown)
            first->shutdown();
    }
}

// One level of the wrong size ends the whole load: of a plain texture, or on any face
// of a cube (every face's levels are read).
TEST_F(MipMapTextureTest, ALevelOfTheWrongSizeEndsTheLoad)
{
    ZRender::CMipMapTexture plain;
    plain->setLevelCount(2);
    plain->setLevel(0, image(8).get());
    plain->setLevel(1, image(8).get()); // should be 4 x 4
    Ptr<ZRender::CubeTexture> faces = cube(8, 2);
    faces->setFaceLevel(4, 1, image(8).get()); // should be 4 x 4
    faces->setFirstLoadLevel(1);
    ZRender::MipMapTexture* const textures[] = {plain.get(), faces.get()};
    for (ZRender::MipMapTexture* made : textures) {
        ZTest::LogRecorder log;
        Ptr<ZDraw::Sampler> sampler;
        made->getDrawTexture(device.get(), nullptr, sampler.put());
        EXPECT_EQ(made->getLoadedLevel(), ZRender::kNoLevelLoaded);
        EXPECT_EQ(log.count("was expected to be 4x4"), 1u);
    }
}

TEST_F(MipMapTextureTest, RunningOutOfDeviceMemoryLowersTheLeastDeservingTexture)
{
    // The first texture is loaded in full and drawn, so that it competes for memory.
    Ptr<ZRender::MipMapTexture> loaded = texture(64, 7);
    Ptr<ZDraw::Sampler> sampler;
    loaded->getDrawTexture(device.get(), nullptr, sampler.put());
    ASSERT_TRUE(ZUtils::succeeded(loaded->setBaseLevel(0)));
    ASSERT_EQ(loaded->getLoadedLevel(), 0u);
    loaded->getDrawTexture(device.get(), nullptr, sampler.put());

    // The device refuses the next texture once: the manager frees memory by moving the
    // loaded texture one level coarser, and the new texture loads one level coarser.
    // (Its sampler is made first, while it has no levels to load.)
    ZRender::CMipMapTexture next;
    Ptr<ZDraw::Sampler> nextSampler;
    ASSERT_EQ(next->getDrawTexture(device.get(), nullptr, nextSampler.put()), ZUtils::kSuccess);
    next->setLevelCount(5);
    for (uint32_t level = 0; level < 5; ++level)
        ASSERT_EQ(next->setLevel(level, image(16 >> level).get()), ZUtils::kSuccess);
    ASSERT_EQ(next->setFirstLoadLevel(2), ZUtils::kSuccess);
    ZDraw::refuseAllocations(1);
    ASSERT_TRUE(ZUtils::succeeded(next->recreate(nullptr)));
    EXPECT_EQ(loaded->getLoadedLevel(), 1u);
    EXPECT_EQ(next->getLoadedLevel(), 3u);
}

// Levels are stored media objects of a database; here they are left empty.
TEST_F(MipMapTextureTest, StoredThroughTheBinaryCodec)
{
    ZRender::CMipMapTexture levels;
    levels->setLevelCount(4);
    levels->setFilter(2, 2);
    levels->setPriority(7);
    Ptr<ZRender::MipMapTexture> read =
        ZIOTest::roundTripAs<ZRender::MipMapTexture>(levels.get(), ZIO::CBinaryCodec::kCLSID);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getLevelCount(), 4u);
    EXPECT_EQ(read->getPriority(), 7u);
    uint32_t minification = 0, magnification = 0;
    read->getFilter(minification, magnification);
    EXPECT_EQ(minification, 2u);
    EXPECT_EQ(magnification, 2u);
}

// A texture whose extent is not stored reads it from level 0 when drawn, and is stored
// as it was: a database saved after drawing it leaves the texture unchanged.
TEST_F(MipMapTextureTest, AnExtentReadFromLevelZeroIsNotStored)
{
    // Levels stored as links to the test's image files.
    const auto linkTo = [&](uint32_t size) {
        image(size);
        Ptr<ZIO::MediaRedirector> link(ZIO::MediaRedirector::kCLSID);
        EXPECT_EQ(link->setTarget((folder / ("level" + std::to_string(images) + ".png")).c_str()), ZUtils::kSuccess);
        return link;
    };
    ZRender::CMipMapTexture levels;
    levels->setLevelCount(1);
    ASSERT_EQ(levels->setLevel(0, linkTo(32).get()), ZUtils::kSuccess);
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(levels.get()), ZUtils::kSuccess);
    const auto storedForm = [&] {
        return ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID,
                                    [&](ZIO::Codec* codec) { return stored->persist(codec, 2); });
    };
    const std::string before = storedForm();
    EXPECT_NE(before.find("<uint16 name=\"width\">0</uint16>"), std::string::npos) << before;

    Ptr<ZDraw::Sampler> sampler;
    ASSERT_TRUE(ZUtils::succeeded(levels->getDrawTexture(device.get(), nullptr, sampler.put())));
    uint32_t width = 0, height = 0;
    ASSERT_EQ(levels->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 32u);
    EXPECT_EQ(height, 32u);
    EXPECT_EQ(storedForm(), before);

    // A new level 0 forgets the extent read from the one before.
    ASSERT_EQ(levels->setLevel(0, linkTo(16).get()), ZUtils::kSuccess);
    ASSERT_EQ(levels->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 16u);
}

// Stored data may come from downloads: a level count far beyond any texture is refused
// before it drives the reading loop.
TEST_F(MipMapTextureTest, AStoredLevelCountOutOfRangeIsRefused)
{
    ZRender::CMipMapTexture levels;
    levels->setLevelCount(3);
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(levels.get()), ZUtils::kSuccess);
    ZIO::Persistent* root = stored.get();
    const std::string text = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) {
        return codec->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&root),
                                 ZIOTest::kRootObject);
    });
    ASSERT_FALSE(text.empty());
    ZIOTest::expectCountOutOfRangeRefused(text, "levels");
}

} // namespace

namespace {

TEST_F(MipMapTextureTest, ACubeTextureKeepsItsLevelsPerFace)
{
    ZRender::CCubeTexture faces;
    ASSERT_TRUE(faces);
    faces->setLevelCount(2);
    EXPECT_EQ(faces->getLevelCount(), 2u);
    Ptr<ZIO::MediaObject> media = image(4);
    EXPECT_EQ(faces->setLevel(0, media.get()), ZUtils::kNotImplemented);
    Ptr<ZIO::MediaObject> level;
    EXPECT_EQ(faces->getLevel(0, level.put()), ZUtils::kNotImplemented);
    EXPECT_EQ(faces->setFaceLevel(6, 0, media.get()), ZUtils::kInvalidData);
    ASSERT_EQ(faces->setFaceLevel(5, 0, media.get()), ZUtils::kSuccess);
    EXPECT_EQ(faces->getFaceLevel(4, 0, level.put()), ZUtils::kInvalidData) << "face 4 is still empty";
    ASSERT_EQ(faces->getFaceLevel(5, 0, level.put()), ZUtils::kSuccess);
    EXPECT_EQ(level.get(), media.get());

    // Only the cube answers the cube interface.
    ZRender::CMipMapTexture plain;
    Ptr<ZRender::CubeTexture> asCube;
    EXPECT_EQ(asCube.query(plain.get()), ZUtils::kNoInterface);
    Ptr<ZRender::MipMapTexture> asMipMap;
    EXPECT_EQ(asMipMap.query(faces.get()), ZUtils::kSuccess);
}

TEST_F(MipMapTextureTest, TheFirstDrawLoadsEveryFaceOfACubeAndTheBaseLevelMoves)
{
    Ptr<ZRender::CubeTexture> faces = cube(16, 5);
    ASSERT_EQ(faces->setFirstLoadLevel(2), ZUtils::kSuccess);
    Ptr<ZDraw::Sampler> sampler;
    ASSERT_TRUE(ZUtils::succeeded(faces->getDrawTexture(device.get(), nullptr, sampler.put())));
    EXPECT_EQ(faces->getLoadedLevel(), 2u);
    Ptr<ZDraw::TextureBase> bound;
    ASSERT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
    Ptr<ZDraw::CubeTexture> deviceCube;
    ASSERT_EQ(deviceCube.query(bound.get()), ZUtils::kSuccess);
    EXPECT_EQ(deviceCube->getLevelCount(), 3u) << "levels 2 to 4";
    uint32_t width = 0, height = 0;
    deviceCube->getLevelExtent(0, width, height);
    EXPECT_EQ(width, 4u);

    moveBaseLevel(faces.get(), sampler.get(), 0, 5);
    moveBaseLevel(faces.get(), sampler.get(), 3, 2);
}

// The device makes square faces: a wide image would be scaled up to its width squared,
// and a face without its levels would fail only after the whole cube was made.
TEST_F(MipMapTextureTest, WhatIsNotACubeIsRefusedBeforeADeviceCubeIsMade)
{
    struct Case {
        const char* name;
        uint32_t width, height;
        uint32_t emptyFace; // 6: every face has its level
        const char* error;
    };
    const Case cases[] = {
        {"wide", 64, 4, 6, "its faces are 64x4, not square"},
        {"tall", 2, 32, 6, "its faces are 2x32, not square"},
        {"five faces", 8, 8, 3, "face 3 has no level 0"},
    };
    for (const Case& c : cases) {
        ZRender::CCubeTexture faces;
        faces->setLevelCount(1);
        for (uint32_t face = 0; face < 6; ++face)
            if (face != c.emptyFace)
                faces->setFaceLevel(face, 0, image(c.width, 0, c.height).get());
        ZTest::LogRecorder log;
        Ptr<ZDraw::Sampler> sampler;
        EXPECT_TRUE(ZUtils::failed(faces->getDrawTexture(device.get(), nullptr, sampler.put()))) << c.name;
        EXPECT_EQ(faces->getLoadedLevel(), ZRender::kNoLevelLoaded) << c.name;
        EXPECT_EQ(log.count(c.error), 1u) << c.name << log.matching("render");
    }
}

TEST_F(MipMapTextureTest, ACubeTextureIsStoredFaceByFace)
{
    ZRender::CCubeTexture faces;
    faces->setLevelCount(3);
    faces->setPriority(5);
    Ptr<ZRender::CubeTexture> read = ZIOTest::roundTripAs<ZRender::CubeTexture>(faces.get(), ZIO::CBinaryCodec::kCLSID);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getLevelCount(), 3u);
    EXPECT_EQ(read->getPriority(), 5u);

    ZTest::LogRecorder log;
    ZIOTest::expectVersionsRefused(faces.get(), {1u});
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

// A source of several faces (behind the level cache, as a texture keeps it) is read
// at the loader's face.
TEST_F(MipMapTextureTest, ALevelOfACubeSourceIsReadAtItsFace)
{
    Ptr<ZImageTools::CubeFaces> faces(ZImageTools::kCLSIDCubeSource);
    ASSERT_TRUE(faces);
    ZIO::CURIManager uris;
    for (uint32_t face = 0; face < 6; ++face) {
        Ptr<ZImageTools::Source> source;
        ASSERT_EQ(
            uris->createMediaHandler(image(4, 10 * (face + 1)).get(), ZImageTools::Source::kIID, source.putVoid()),
            ZUtils::kSuccess);
        ASSERT_EQ(faces->setFace(face, source.get()), ZUtils::kSuccess);
    }
    Ptr<ZImageTools::Source> cubeSource;
    ASSERT_EQ(cubeSource.query(faces.get()), ZUtils::kSuccess);
    Ptr<ZRender::CacheSource> cached = ZUtils::make<ZRender::CacheSource>(cubeSource.get());
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    for (uint32_t face : {0u, 3u, 5u}) {
        Ptr<ZImageTools::Image> texels;
        ASSERT_EQ(format->createImage(4, 4, texels.put()), ZUtils::kSuccess);
        Ptr<ZRender::PixmapWrapper> target = ZUtils::make<ZRender::PixmapWrapper>(texels.get(), nullptr, 0);
        Ptr<ZRender::LevelLoader> reader = ZUtils::make<ZRender::LevelLoader>(target.get(), cached.get(), face, 0);
        EXPECT_EQ(reader->process(nullptr, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(format->getPixel(texels.get(), 2, 2), 0xFF000000u | (10 * (face + 1))) << "face " << face;
    }
}

} // namespace
