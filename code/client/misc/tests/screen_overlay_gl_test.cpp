// The screen fader and the mouse cursor drawn on the OpenGL device offscreen: each layer
// draws in its own phase, the fader's colour over the whole scene, the cursor at its
// place.
#include <gtest/gtest.h>

#include "FaderImpl.h"
#include "MouseCursorImpl.h"
#include "misctest/OverlaySceneTest.h"
#include "zscenerenderables/ImageLayer.h"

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

TEST_F(ScreenOverlayDrawing, TheCursorDrawsAtItsPlace)
{
    // The cursor is 128 pixels wide, twice the test's window: centred 40 pixels beyond
    // a corner, it covers the 24 by 24 pixels next to that corner.
    auto cursor = ZUtils::make<HV::MouseCursorImpl>();
    const float place[2] = {-40.0f, -40.0f};
    cursor->setPosition(place);
    ticks->tick(0.0f);
    OpenGLTest::Frame frame = drawPhase(HV::MouseCursorImpl::kPhase);
    size_t lit = 0;
    for (const OpenGLTest::Rgba& pixel : frame.pixels)
        lit += pixel[0] + pixel[1] + pixel[2] > 0;
    EXPECT_EQ(lit, 24u * 24u);
}

} // namespace
