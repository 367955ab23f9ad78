// The screen fader and the mouse cursor drawn on the OpenGL device offscreen: each layer
// draws in its own phase, the fader's colour over the whole scene, the cursor at its
// place.
#include <gtest/gtest.h>

#include "FaderImpl.h"
#include "MouseCursorImpl.h"
#include "misctest/OverlaySceneTest.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zscenerenderables/ImageLayer.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"

namespace {

using ZUtils::Ptr;

struct ScreenOverlayDrawing : MiscTest::OverlaySceneTest {
    OpenGLTest::Frame drawPhase(uint32_t phase)
    {
        std::vector<ZUtils::Unknown*> layers;
        std::vector<Ptr<ZScene::ImageLayer>> found = layersIn<ZScene::ImageLayer>(phase);
        for (auto& layer : found)
            layers.push_back(layer.get());
        EXPECT_EQ(layers.size(), 1u) << "phase " << std::hex << phase;
        return draw(layers);
    }
};

TEST_F(ScreenOverlayDrawing, TheFadersColourCoversTheScene)
{
    auto fader = ZUtils::make<HV::FaderImpl>();
    fader->setColor({1.0f, 0.0f, 0.0f, 0.0f});
    fader->fadeTo({1.0f, 0.0f, 0.0f, 0.5f}, 0.0f);
    ticks->tick(0.0f);
    OpenGLTest::Frame frame = drawPhase(HV::FaderImpl::kPhase);
    for (auto [x, y] : {std::pair{0u, 0u},
                        {OpenGLTest::kWidth / 2, OpenGLTest::kHeight / 2},
                        {OpenGLTest::kWidth - 1, OpenGLTest::kHeight - 1}}) {
        const OpenGLTest::Rgba& pixel = frame.at(x, y);
        EXPECT_NEAR(pixel[0], 128, 2) << x << "," << y << ": half red over black";
        EXPECT_EQ(pixel[1], 0);
        EXPECT_EQ(pixel[2], 0);
    }
}

// The cursor atlas, stored by name in a memory database: one opaque white image, so
// that every shape of it shows as a square.
Ptr<ZStore::Database> storeCursorAtlas()
{
    auto database = ZStoreTest::openMemoryDatabase();
    Ptr<ZStore::Clip> clip;
    EXPECT_EQ(database->createObject(0, "ui-mouse-cursors", ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    Ptr<ZImageTools::Image> image;
    format->createImage(8, 8, image.put());
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            format->writePixel(image.get(), x, y, ZImageTools::Texel{1, 1, 1, 1});
    clip->setMimeType("image/png");
    ZIO::CURIManager uris;
    Ptr<ZImageTools::Destination> destination;
    uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid());
    EXPECT_TRUE(destination && ZUtils::succeeded(destination->write(image.get())));
    return database;
}

size_t litPixels(const OpenGLTest::Frame& frame)
{
    size_t lit = 0;
    for (const OpenGLTest::Rgba& pixel : frame.pixels)
        lit += pixel[0] + pixel[1] + pixel[2] > 0;
    return lit;
}

TEST_F(ScreenOverlayDrawing, WithoutItsAtlasTheCursorDrawsNothing)
{
    auto cursor = ZUtils::make<HV::MouseCursorImpl>();
    ticks->tick(0.0f);
    EXPECT_EQ(litPixels(drawPhase(HV::MouseCursorImpl::kPhase)), 0u) << "no blank square in place of a cursor";
}

TEST_F(ScreenOverlayDrawing, TheCursorDrawsAtItsPlace)
{
    // The cursor is 128 pixels wide, twice the test's window: centred 40 pixels beyond
    // a corner, it covers the 24 by 24 pixels next to that corner.
    Ptr<ZStore::Database> atlas = storeCursorAtlas();
    auto cursor = ZUtils::make<HV::MouseCursorImpl>();
    const float place[2] = {-40.0f, -40.0f};
    cursor->setPosition(place);
    ticks->tick(0.0f);
    EXPECT_EQ(litPixels(drawPhase(HV::MouseCursorImpl::kPhase)), 24u * 24u);
}

} // namespace
