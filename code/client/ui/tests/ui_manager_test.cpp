// The UI manager: the root made with the fonts, the pointer turned into motion, press,
// release and click calls (a click only for less than three pixels of motion), the
// keyboard focus, and the draw lists on the null device: one entry per layer, and at
// most a line, a coloured and one textured model per texture drawn for each control.
#include <gtest/gtest.h>

#include "UIButtonImpl.h"
#include "UIDrawBlockImpl.h"
#include "UIManagerImpl.h"
#include "UITestSupport.h"
#include "misc/ScreenOverlays.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIButton.h"
#include "zrender/RenderContext.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zscenetest/NullDevice.h"
#include "ztest/TestSupport.h"

namespace {

using UITest::EventLog;
using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// The manager with a root holding a group at (10, 10) and, in it, a button at (20, 30):
// the button covers (30, 40) to (130, 65) on the screen.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = ZTest::create<HV::UIManager>(HV::kUIManagerClass);
        ASSERT_TRUE(manager);
        impl = static_cast<HV::UIManagerImpl*>(manager.get());
        ASSERT_EQ(manager->getRootControl(root.put()), ZUtils::kSuccess);
        group = ZTest::create<HV::UIControlContainer>(HV::kUIGroupClass);
        button = ZTest::create<HV::UIButton>(HV::kUIButtonClass);
        ASSERT_TRUE(group && button);
        ASSERT_EQ(root->addControl(group.get()), ZUtils::kSuccess);
        ASSERT_EQ(group->addControl(button.get()), ZUtils::kSuccess);
        HV::setUIVec2f(group.get(), HV::UIAttrPosition, Vec2(10, 10));
        HV::setUIVec2f(button.get(), HV::UIAttrPosition, Vec2(20, 30));
        log = ZUtils::make<EventLog>();
        log->listen(button.get(), "button");
    }
    // The manager is the process's: its controls go, and both buttons are pressed and
    // released where only the root is, so no press of this test is still a control's
    // and no button is left down for the next test.
    void TearDown() override
    {
        if (button)
            button->removeEventHandler(log.get());
        if (root && group)
            root->removeControl(group.get());
        if (impl) {
            impl->routePointer(Vec2(0, 0), true, true);
            impl->routePointer(Vec2(0, 0), false, false);
        }
    }

    Ptr<HV::UIManager> manager;
    HV::UIManagerImpl* impl = nullptr;
    Ptr<HV::UIControlContainer> root;
    Ptr<HV::UIControlContainer> group;
    Ptr<HV::UIButton> button;
    Ptr<EventLog> log;
};

TEST_F(UIManagerTest, TheRootAndTheThreeFontsAreMadeOnce)
{
    Ptr<HV::UIControlContainer> again;
    manager->getRootControl(again.put());
    EXPECT_EQ(again.get(), root.get());
    for (uint32_t index = 0; index < 3; ++index) {
        Ptr<ZScene::Font> font;
        manager->getFont(index, font.put());
        EXPECT_TRUE(font) << index;
    }
    Ptr<ZScene::Font> none;
    EXPECT_EQ(manager->getFont(3, none.put()), ZUtils::kSuccess);
    EXPECT_FALSE(none);
}

TEST_F(UIManagerTest, APressAndReleaseLessThanThreePixelsApartClick)
{
    struct Case {
        float moved;
        bool clicks;
    };
    const Case cases[] = {{0.0f, true}, {2.9f, true}, {3.0f, false}, {10.0f, false}};
    for (const Case& c : cases) {
        log->clear();
        impl->routePointer(Vec2(50, 50), true, false);
        impl->routePointer(Vec2(50 + c.moved, 50), false, false);
        EXPECT_EQ(log->only(HV::UIEventPointerPressed).size(), 1u) << c.moved;
        EXPECT_EQ(log->only(HV::UIEventPointerReleased).size(), 1u) << c.moved;
        EXPECT_EQ(log->only(HV::UIEventPointerClicked).size(), c.clicks ? 1u : 0u) << c.moved;
        impl->routePointer(Vec2(50, 50), false, false);
    }
}

TEST_F(UIManagerTest, TheTwoButtonsClickIndependently)
{
    impl->routePointer(Vec2(40, 45), true, false);
    impl->routePointer(Vec2(40, 45), true, true);
    impl->routePointer(Vec2(40, 45), true, false);
    impl->routePointer(Vec2(40, 45), false, false);
    std::vector<std::string> buttons;
    for (const std::string& line : log->lines())
        if (line.find(":2(") == std::string::npos)
            buttons.push_back(line);
    EXPECT_EQ(buttons, (std::vector<std::string>{"button:0(40,45)", "button:4(40,45 0)", "button:4(40,45 1)",
                                                 "button:5(40,45 1)", "button:3(40,45 1)", "button:5(40,45 0)",
                                                 "button:3(40,45 0)"}))
        << "entered, pressed 0, pressed 1, released and clicked 1, released and clicked 0";
}

// A press on a control is the control's: the manager tells so for each button, until
// the next press of that button, which on the screen behind the controls (the root
// itself) or on a hidden control is nobody's.
TEST_F(UIManagerTest, TellsWhetherAButtonsLastPressWentToAControl)
{
    const struct {
        const char* name;
        Vec2 at;
        bool groupVisible;
        bool taken;
    } kCases[] = {
        {"on the button", Vec2(40, 45), true, true},
        {"beside it, in its group", Vec2(200, 200), true, true},
        {"on the button of the hidden group", Vec2(40, 45), false, false},
        {"outside the group", Vec2(500, 500), true, false},
    };
    HV::setUIVec2f(group.get(), HV::UIAttrSize, Vec2(300, 300));
    for (const auto& c : kCases) {
        HV::setUIBool(group.get(), HV::UIAttrVisible, c.groupVisible);
        impl->routePointer(c.at, false, true);
        impl->routePointer(c.at, false, false);
        EXPECT_EQ(manager->isPressTaken(1), c.taken) << c.name;
        EXPECT_FALSE(manager->isPressTaken(0)) << c.name << ": the primary button was not pressed";
    }
}

TEST_F(UIManagerTest, MotionComesBeforeThePressOfTheSameFrame)
{
    impl->routePointer(Vec2(200, 200), false, false);
    log->clear();
    impl->routePointer(Vec2(60, 50), true, false);
    ASSERT_EQ(log->lines().size(), 3u);
    EXPECT_EQ(log->lines()[0], "button:0(60,50)");
    EXPECT_EQ(log->lines()[1], "button:2(200,200 60,50)");
    EXPECT_EQ(log->lines()[2], "button:4(60,50 0)");
    Vec2 pointer;
    manager->getPointerPosition(pointer);
    EXPECT_EQ(pointer.x, 60.0f);
    impl->routePointer(Vec2(60, 50), false, false);
}

TEST_F(UIManagerTest, NothingMovesWhileThePointerStandsStill)
{
    impl->routePointer(Vec2(60, 50), false, false);
    log->clear();
    impl->routePointer(Vec2(60, 50), false, false);
    EXPECT_TRUE(log->lines().empty());
}

class Receiver final : public ZUtils::Implement<HV::FocusReceiver> {
public:
    ZUtils::Result setFocused(bool focused) override
    {
        calls.push_back(focused);
        return ZUtils::kSuccess;
    }
    std::vector<bool> calls;
};

TEST_F(UIManagerTest, TheFocusMovesBetweenReceivers)
{
    auto first = ZUtils::make<Receiver>();
    auto second = ZUtils::make<Receiver>();
    manager->setFocus(first.get());
    manager->setFocus(first.get());
    EXPECT_EQ(first->calls, (std::vector<bool>{true, true})) << "told again without a false between";
    manager->setFocus(second.get());
    manager->setFocus(nullptr);
    EXPECT_EQ(first->calls, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(second->calls, (std::vector<bool>{true, false}));
}

// Schedules the manager into a render context on the null device under the main profile.
class UIManagerDrawTest : public UIManagerTest {
protected:
    void SetUp() override
    {
        UIManagerTest::SetUp();
        ASSERT_TRUE(profile.get());
        context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        ASSERT_TRUE(context);
        context->setRenderer(screen.device());
        context->setShaderProfile(profile.get());
        ASSERT_EQ(renderable.query(manager.get()), ZUtils::kSuccess);
    }

    ZSceneTest::RunningScreen screen{640, 480};
    UITest::UIProfile& profile = UITest::mainProfile("halvoran-profile-hlsl4");
    Ptr<ZRender::RenderContext> context;
    Ptr<ZRender::Renderable> renderable;
};

TEST_F(UIManagerDrawTest, TheRootTakesTheScreensSizeAndTheTreeIsListedInOrder)
{
    ASSERT_EQ(context->render(renderable.get()), ZUtils::kSuccess);
    const Vec2 size = HV::getUIVec2f(root.get(), HV::UIAttrSize);
    EXPECT_EQ(size.x, 640.0f);
    EXPECT_EQ(size.y, 480.0f);
    EXPECT_EQ(impl->drawLayers(), (std::vector<uint32_t>{HV::kUIDefaultDrawLayer}));
    EXPECT_EQ(impl->drawList(HV::kUIDefaultDrawLayer),
              (std::vector<HV::UIControl*>{root.get(), group.get(), button.get()}));
    // The projection maps the corners of the screen.
    const ZMath::Vec4f topLeft = ZMath::Vec4f(0, 0, 0, 1) * impl->projection();
    const ZMath::Vec4f bottomRight = ZMath::Vec4f(640, 480, 0, 1) * impl->projection();
    EXPECT_EQ(topLeft.x, -1.0f);
    EXPECT_EQ(topLeft.y, 1.0f);
    EXPECT_EQ(bottomRight.x, 1.0f);
    EXPECT_EQ(bottomRight.y, -1.0f);

    button->setDrawLayer(HV::kUIDefaultDrawLayer + 1);
    HV::setUIFloat(group.get(), HV::UIAttrAlpha, 1.0f);
    context->render(renderable.get());
    EXPECT_EQ(impl->drawLayers(), (std::vector<uint32_t>{HV::kUIDefaultDrawLayer, HV::kUIDefaultDrawLayer + 1}));
    EXPECT_EQ(impl->drawList(HV::kUIDefaultDrawLayer + 1), (std::vector<HV::UIControl*>{button.get()}));
}

TEST_F(UIManagerDrawTest, AButtonDrawsOneColouredModelAndOneModelPerTexture)
{
    button->setStyle(HV::UIButton::Toggleable);
    button->setValue(true);
    button->setLabel("Settings");
    impl->routePointer(Vec2(60, 50), false, false);
    ASSERT_EQ(context->render(renderable.get()), ZUtils::kSuccess);
    auto* buttonImpl = static_cast<HV::UIButtonImpl*>(button.get());
    auto* block = static_cast<HV::UIDrawBlockImpl*>(buttonImpl->cachedDrawBlock());
    ASSERT_TRUE(block);
    // The hovered background; the tick's texture and the caption's font texture.
    EXPECT_TRUE(block->lines().empty());
    EXPECT_EQ(block->coloredModel().triangles.size(), 2u);
    ASSERT_EQ(block->texturedModels().size(), 2u);
    EXPECT_EQ(block->texturedModels()[0].triangles.size(), 2u) << "the tick";
    EXPECT_EQ(block->texturedModels()[1].triangles.size(), 2u * 8u) << "eight glyphs";
    // No database here holds the tick's picture "ui-tick": its rectangle is not drawn.
    EXPECT_FALSE(block->texturedModels()[0].texture);
    EXPECT_FALSE(block->texturedModels()[0].deviceModel) << "the tick without its picture";
    const std::vector<ZDraw::Model*> built{block->coloredModel().deviceModel.get(),
                                           block->texturedModels()[1].deviceModel.get()};
    for (ZDraw::Model* model : built)
        EXPECT_TRUE(model) << "the background and the caption are on the device";

    ASSERT_EQ(context->render(renderable.get()), ZUtils::kSuccess);
    ASSERT_EQ(buttonImpl->cachedDrawBlock(), block) << "kept while the look stays";
    const std::vector<ZDraw::Model*> again{block->coloredModel().deviceModel.get(),
                                           block->texturedModels()[1].deviceModel.get()};
    EXPECT_EQ(again, built) << "uploaded once, drawn every frame";
}

// The node update reads the application's mouse cursor: its position in the scene's
// units, y up, becomes UI pixels, y down.
TEST_F(UIManagerDrawTest, TheUpdateRoutesTheMouseCursor)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto sceneContext = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    ASSERT_TRUE(zone && sceneContext);
    sceneContext->setExtent(1.0f, 0.75f);
    sceneContext->setRenderNode(zone.get());
    ASSERT_EQ(screen.screen()->setSceneContext(sceneContext.get()), ZUtils::kSuccess);
    Ptr<HV::MouseCursor> cursor(HV::kMouseCursorClass);
    ASSERT_TRUE(cursor);
    const float position[2] = {0.25f, 0.1875f};
    ASSERT_EQ(cursor->setPosition(position), ZUtils::kSuccess);
    Ptr<ZScene::Node> node;
    ASSERT_EQ(node.query(manager.get()), ZUtils::kSuccess);

    log->clear();
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    EXPECT_TRUE(state.wantsUpdate);
    Vec2 pointer;
    manager->getPointerPosition(pointer);
    EXPECT_EQ(pointer.x, 160.0f);
    EXPECT_EQ(pointer.y, 360.0f);

    HV::setUIVec2f(group.get(), HV::UIAttrPosition, Vec2(100, 310));
    cursor->setPrimaryButton(true);
    node->update(nullptr, state, 0);
    cursor->setPrimaryButton(false);
    node->update(nullptr, state, 0);
    EXPECT_EQ(log->only(HV::UIEventPointerClicked), (std::vector<std::string>{"button(160,360 0)"}));
    screen.screen()->setSceneContext(nullptr);
}

} // namespace
