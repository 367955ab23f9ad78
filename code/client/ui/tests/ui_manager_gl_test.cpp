// The UI manager on the OpenGL device offscreen: a button of a group under the root
// is drawn where its layout puts it, read back pixel by pixel; a draw block tells the
// profile steps of the Screen's scene profile the phase it draws in, and draws no
// fully transparent rectangle and none without its picture.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <algorithm>

#include "UIDrawBlockImpl.h"
#include "UIManagerGLTest.h"
#include "UIManagerImpl.h"
#include "UITestSupport.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIButton.h"
#include "uihelp/UILabel.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderFilter.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "ztest/TestSupport.h"

namespace OpenGLTest {
namespace {

using UITest::UIManagerGLTest;
using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

TEST_F(UIManagerGLTest, TheHoveredButtonIsDrawnWhereItsLayoutPutsIt)
{
    auto group = ZTest::create<HV::UIControlContainer>(HV::kUIGroupClass);
    auto button = ZTest::create<HV::UIButton>(HV::kUIButtonClass);
    root->addControl(group.get());
    group->addControl(button.get());
    // The button covers (14, 12) to (44, 32) of the screen.
    HV::setUIVec2f(group.get(), HV::UIAttrPosition, Vec2(4, 4));
    HV::setUIVec2f(button.get(), HV::UIAttrPosition, Vec2(10, 8));
    HV::setUIVec2f(button.get(), HV::UIAttrSize, Vec2(30, 20));
    static_cast<HV::UIManagerImpl*>(manager.get())->routePointer(Vec2(20, 20), false, false);
    ASSERT_EQ(drawUI(), ZUtils::kSuccess);
    const Frame got = readFrame();
    writePng(got, "ui_hovered_button.png");

    // The hover colour (0.2, 0.3, 0.45) inside, the cleared black outside.
    auto isBlue = [](const Rgba& pixel) {
        return std::abs(pixel[0] - 51) <= 2 && std::abs(pixel[1] - 77) <= 2 && std::abs(pixel[2] - 115) <= 2;
    };
    auto isBlack = [](const Rgba& pixel) { return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0; };
    struct Case {
        uint32_t x, y;
        bool inside;
    };
    const Case cases[] = {{14, 12, true},  {43, 31, true},  {28, 20, true},  {13, 12, false},
                          {14, 11, false}, {44, 31, false}, {43, 32, false}, {2, 2, false}};
    for (const Case& c : cases) {
        const Rgba& pixel = got.at(c.x, c.y);
        EXPECT_TRUE(c.inside ? isBlue(pixel) : isBlack(pixel))
            << c.x << "," << c.y << ": " << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
    }
    root->removeControl(group.get());
}

// The manager and its fonts outlive the device they were first drawn on: a label's text
// is drawn alike on a device made once that one has gone.
TEST_F(UIManagerGLTest, ALabelsTextIsDrawnAlikeOnADeviceMadeAfterTheFirst)
{
    auto drawLabel = [&] {
        auto label = ZTest::create<HV::UILabel>(HV::kUILabelClass);
        EXPECT_TRUE(label);
        if (!label)
            return Frame();
        root->addControl(label.get());
        label->setText("Hg");
        HV::setUIVec2f(label.get(), HV::UIAttrPosition, Vec2(6, 8));
        HV::setUIVec2f(label.get(), HV::UIAttrSize, Vec2(52, 32));
        EXPECT_EQ(drawUI(), ZUtils::kSuccess);
        Frame got = readFrame();
        root->removeControl(label.get());
        return got;
    };
    const Frame first = drawLabel();
    const auto lit = std::count_if(first.pixels.begin(), first.pixels.end(), [](const Rgba& pixel) {
        return pixel[0] > 150 && pixel[1] > 150 && pixel[2] > 150;
    });
    ASSERT_GT(lit, 20) << "the text is drawn";

    restartOnANewDevice();
    const Frame again = drawLabel();
    writePng(again, "ui_label_on_a_new_device.png");
    expectFrame(again, first);
}

// The phase the coloured (or textured) profile step of the Screen's scene profile was
// told while the block drew in phase 0x0600002A (1 when it was told none).
uint32_t phaseToldDrawing(ZDraw::Renderer* device, HV::UIDrawBlockImpl* block,
                          uint32_t step = HV::kUIColoredProfileStep)
{
    ZScene::CScreen screen;
    EXPECT_EQ(screen->begin(device), ZUtils::kSuccess);
    uint32_t told = 0;
    {
        UITest::UIProfile profile("halvoran-profile-glsl");
        Ptr<ZRender::SinglePhaseShaderClass> coloured(ZRender::CFixedFunctionClass::kCLSID);
        EXPECT_TRUE(coloured);
        coloured->setPhase(1);
        ZRender::CShaderFilter always;
        EXPECT_EQ(profile.get()->addShaderClass(step, step, 0, always.get(), coloured.get()), ZUtils::kSuccess);
        ZScene::CSceneContext scene;
        scene->setProfile(profile.get());
        Ptr<ZScene::SceneContext> before;
        screen->getSceneContext(before.put());
        screen->setSceneContext(scene.get());

        auto context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        EXPECT_TRUE(context);
        context->setRenderer(device);
        context->setShaderProfile(profile.get());
        EXPECT_EQ(block->render(context.get(), device, profile.get(), 0x0600002Au, 1.0f), ZUtils::kSuccess);
        told = coloured->getPhase();
        screen->setSceneContext(before.get());
    }
    screen->end();
    return told;
}

// The coloured profile step of the scene's profile is told the phase before the block
// draws its rectangle and its line with it.
TEST_F(OpenGLDeviceTest, ADrawBlockTellsTheScenesProfileStepsItsPhase)
{
    auto block = ZUtils::make<HV::UIDrawBlockImpl>();
    block->addRect(ZMath::Box2f(10, 10, 30, 20), ZMath::Vec4f(1, 0, 0, 1));
    block->addLine(Vec2(0, 40), Vec2(60, 40), ZMath::Vec4f(0, 1, 0, 1), ZMath::Vec4f(0, 1, 0, 1));
    EXPECT_EQ(phaseToldDrawing(device.get(), block.get()), 0x0600002Au);
}

// A rectangle whose corners are all fully transparent (a button's background away from
// the pointer) would change no pixel: it is not drawn at all, and no profile step is
// told a phase for it. One corner of any opacity draws the rectangle.
TEST_F(OpenGLDeviceTest, AFullyTransparentRectangleIsNotDrawn)
{
    const ZMath::Vec4f clear(0, 0, 0, 0), faint(0.2f, 0.3f, 0.45f, 0.25f);
    const struct {
        ZMath::Vec4f lastCorner;
        uint32_t told;
    } cases[] = {{clear, 1u}, {faint, 0x0600002Au}};
    for (const auto& c : cases) {
        auto block = ZUtils::make<HV::UIDrawBlockImpl>();
        block->addRect(ZMath::Box2f(0, 0, 8, 8), clear);
        block->addGradientRect(ZMath::Box2f(10, 10, 30, 20), clear, clear, clear, c.lastCorner);
        EXPECT_EQ(phaseToldDrawing(device.get(), block.get()), c.told) << c.lastCorner.w;
    }
}

// A rectangle queued without a picture (a tick the menu's data lack) is not drawn: its
// sampler would show the texture bound before it, a font's glyphs. With a picture it is.
TEST_F(OpenGLDeviceTest, ARectangleWithoutAPictureIsNotDrawn)
{
    auto picture = ZTest::create<ZRender::Texture>(ZRender::CMipMapTexture::kCLSID);
    ASSERT_TRUE(picture);
    const struct {
        ZRender::Texture* texture;
        uint32_t told;
    } cases[] = {{nullptr, 1u}, {picture.get(), 0x0600002Au}};
    for (const auto& c : cases) {
        auto block = ZUtils::make<HV::UIDrawBlockImpl>();
        block->addTexturedRect(ZMath::Box2f(0, 0, 8, 8), ZMath::Box2f(0, 0, 1, 1), ZMath::Vec4f(1, 1, 1, 1), c.texture);
        EXPECT_EQ(phaseToldDrawing(device.get(), block.get(), HV::kUITexturedProfileStep), c.told) << c.texture;
    }
}

} // namespace
} // namespace OpenGLTest
