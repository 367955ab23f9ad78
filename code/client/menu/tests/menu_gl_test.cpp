// The menu drawn by the UI manager on the OpenGL device offscreen: nothing while every
// page is closed, the main menu page's back button once it is open; a marker panel as a
// dark bubble with its arrow towards the marker; with no display mode selected, the
// overlays laid out for the device's window at the first tick; the data notice while
// its data is missing.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "MenuTestSupport.h"
#include "menu/MarkerPanel.h"
#include "menu/MenuSymbols.h"
#include "misc/DataNotice.h"
#include "uiframetest/CalloutFrameImages.h"
#include "uihelp/UIAttributeAccess.h"
#include "uitest/UIProfile.h"
#include "zdrawnull/NullRenderer.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"

namespace OpenGLTest {
namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// The UI manager's controls drawn on a device through a render context with the UI's
// profile.
struct UIDrawing {
    explicit UIDrawing(ZDraw::Renderer* device)
        : manager(ZTest::create<HV::UIManager>(HV::kUIManagerClass)),
          context(ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID))
    {
        if (!manager || !context)
            return;
        context->setRenderer(device);
        context->setShaderProfile(profile.get());
        renderable.query(manager.get());
    }
    // Whether the manager, the context and the manager's renderable were all made.
    bool ready() const { return renderable.get() != nullptr; }
    ZUtils::Result render() { return context->render(renderable.get()); }

    UITest::UIProfile& profile = UITest::mainProfile("halvoran-profile-glsl");
    Ptr<HV::UIManager> manager;
    Ptr<ZRender::RenderContext> context;
    Ptr<ZRender::Renderable> renderable;
};

// How many of the frame's pixels `lit` takes for lit.
template <class Lit>
uint32_t countLit(const Frame& frame, Lit lit)
{
    uint32_t count = 0;
    for (const Rgba& p : frame.pixels)
        count += lit(p) ? 1u : 0u;
    return count;
}

TEST_F(OpenGLDeviceTest, TheOpenMainMenuPageIsDrawn)
{
    ZScene::CScreen screen;
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    {
        UIDrawing drawing(device.get());
        ASSERT_TRUE(drawing.ready());
        auto menu = ZUtils::make<HV::HalvoranUIImpl>();
        // The small window shows the page's top-left corner: its arrow, frame and back button.
        HV::UIPanel* page = MenuTest::findPage(*menu, HV::PageMainMenu);
        ASSERT_TRUE(page);
        HV::setUIVec2f(page, HV::UIAttrPosition, Vec2(12, 4));
        // The logo icon (10, 10 to 90, 90) would cover the small window: it is hidden here.
        ASSERT_TRUE(menu->logoIcon());
        HV::setUIFloat(menu->logoIcon(), HV::UIAttrAlpha, 0.0f);

        auto drawn = [&] {
            clear(ZDraw::Vec4f(0, 0, 0, 1));
            EXPECT_EQ(drawing.render(), ZUtils::kSuccess);
            const Frame frame = readFrame();
            return std::make_pair(frame,
                                  countLit(frame, [](const Rgba& p) { return p[0] > 8 || p[1] > 8 || p[2] > 8; }));
        };
        EXPECT_EQ(drawn().second, 0u) << "every page is closed";
        menu->togglePage(HV::PageMainMenu);
        const auto [open, lit] = drawn();
        writePng(open, "menu_main_page.png");
        // The back button's text is drawn inside the button; the pictures of the panel's
        // frame are not in this test's database, so nothing is drawn left of the page.
        HV::UIButton* back = MenuTest::findButton(page, "< Main Menu");
        ASSERT_TRUE(back);
        const ZMath::Box2f box = HV::getUIBox2f(back, HV::UIAttrRectangle);
        uint32_t inButton = 0, leftOfPage = 0;
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const bool isLit = open.at(x, y)[0] > 128;
                inButton += isLit && x >= box.min.x && x < box.max.x && y >= box.min.y && y < box.max.y;
                leftOfPage += isLit && x < 12;
            }
        EXPECT_GT(lit, 0u);
        EXPECT_GT(inButton, 10u) << "the text of the back button, at " << box.min.x << "," << box.min.y;
        EXPECT_EQ(leftOfPage, 0u);
        menu->togglePage(0);
        EXPECT_EQ(drawn().second, 0u) << "closed again";
    }
    screen->end();
}

// The window need not be of a display mode the resolution manager selected (it may
// select none): the menu's tick lays the overlays out for the device's back buffer, the
// help hint centred at the top, the real-date label 20 pixels in from the bottom right.
TEST_F(OpenGLDeviceTest, WithNoModeSelectedATickLaysTheOverlaysOutForTheWindow)
{
    ZScene::CScreen screen;
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    MenuTest::resolutions().selected = -1;
    {
        auto menu = ZUtils::make<HV::HalvoranUIImpl>();
        menu->tick(nullptr, 0, 0.0f);
        const Vec2 help = HV::getUIVec2f(menu->overlays().helpHint(), HV::UIAttrPosition);
        const Vec2 helpSize = HV::getUIVec2f(menu->overlays().helpHint(), HV::UIAttrSize);
        EXPECT_FLOAT_EQ(help.x + helpSize.x / 2.0f, float(kWidth) / 2.0f);
        EXPECT_FLOAT_EQ(help.y, 15.0f);
        const Vec2 date = HV::getUIVec2f(menu->overlays().realDateLabel(), HV::UIAttrPosition);
        const Vec2 dateSize = HV::getUIVec2f(menu->overlays().realDateLabel(), HV::UIAttrSize);
        EXPECT_FLOAT_EQ(date.x + dateSize.x, float(kWidth) - 20.0f);
        EXPECT_FLOAT_EQ(date.y + dateSize.y, float(kHeight) - 20.0f);
    }
    MenuTest::resolutions().selected = 0;
    screen->end();
}

// The notice of data that could not be fetched is drawn over the black screen, and
// nothing is left of it once the data has arrived.
TEST_F(OpenGLDeviceTest, TheDataNoticeIsDrawnUntilItsDataArrives)
{
    ZScene::CScreen screen;
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    {
        UIDrawing drawing(device.get());
        auto menu = ZUtils::make<HV::HalvoranUIImpl>();
        ASSERT_TRUE(drawing.ready() && menu->dataNotice() && menu->logoIcon());
        HV::setUIFloat(menu->logoIcon(), HV::UIAttrAlpha, 0.0f);
        HV::UILabel* label = menu->dataNotice()->label();
        ASSERT_TRUE(label);
        auto lit = [&] {
            clear(ZDraw::Vec4f(0, 0, 0, 1));
            EXPECT_EQ(drawing.render(), ZUtils::kSuccess);
            const Frame frame = readFrame();
            return std::make_pair(frame, countLit(frame, [](const Rgba& p) { return p[0] > 64 && p[1] > 32; }));
        };
        EXPECT_EQ(lit().second, 0u) << "no notice yet";
        HV::postDataUnavailable(HV::DataKind::Clips, "http://127.0.0.1:9/", "the server answered 500", true);
        ZMessage::CMessageManager()->dispatchPosted();
        // The small window shows the start of the notice.
        HV::setUIVec2f(label, HV::UIAttrSize, Vec2(60, 0));
        HV::setUIVec2f(label, HV::UIAttrPosition, Vec2(2, 2));
        const auto [shown, count] = lit();
        writePng(shown, "menu_data_notice.png");
        EXPECT_GT(count, 20u) << "the notice's text";
        HV::postDataArrived(HV::DataKind::Clips);
        ZMessage::CMessageManager()->dispatchPosted();
        EXPECT_EQ(lit().second, 0u) << "the data arrived";
    }
    screen->end();
}

TEST_F(OpenGLDeviceTest, AMarkerPanelIsADarkBubbleWithItsArrowTowardsTheMarker)
{
    // A 40 x 20 panel at (12, 25) under a marker at (32, 10), or at (12, 5) over one at
    // (32, 40). The test pieces' arrow shows its middle two columns (30 and 31) one row
    // out from the box and nothing in the tip row; the box's outer corner pixels are cut.
    struct Row {
        const char* what;
        bool labelBelow;
        ZMath::Vec3<float> point;
        uint32_t boxTop, boxBottom, arrowRow, tipRow;
        const char* png;
    };
    const Row rows[] = {
        {"label below", true, {32, 10, 0.5f}, 27, 44, 26, 25, "marker_panel_below.png"},
        {"label above", false, {32, 40, 0.5f}, 5, 22, 23, 24, "marker_panel_above.png"},
    };
    ZScene::CScreen screen;
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    {
        UIDrawing drawing(device.get());
        UIFrameTest::PieceDatabase pieces;
        ASSERT_TRUE(drawing.ready());
        Ptr<HV::UIControlContainer> root;
        ASSERT_EQ(drawing.manager->getRootControl(root.put()), ZUtils::kSuccess);
        auto dark = [](const Rgba& p) { return p[0] < 80 && p[1] < 80 && p[2] < 80; };
        auto light = [](const Rgba& p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            auto marker = ZUtils::make<MenuTest::MarkerDouble>();
            marker->labelBelow = row.labelBelow;
            marker->point = row.point;
            auto panel = ZTest::create<HV::MarkerPanel>(HV::kMarkerPanelClass);
            ASSERT_TRUE(panel);
            ASSERT_EQ(root->addControl(panel.get()), ZUtils::kSuccess);
            HV::setUIFloat(panel.get(), HV::UIAttrAlpha, 1.0f);
            HV::setUIVec2f(panel.get(), HV::UIAttrSize, Vec2(40, 20));
            panel->setMarker(marker.get());

            clear(ZDraw::Vec4f(0.8f, 0.8f, 0.8f, 1));
            EXPECT_EQ(drawing.render(), ZUtils::kSuccess);
            const Frame frame = readFrame();
            writePng(frame, row.png);
            const uint32_t middle = (row.boxTop + row.boxBottom) / 2;
            EXPECT_TRUE(dark(frame.at(32, middle))) << "the box";
            EXPECT_TRUE(dark(frame.at(14, row.boxTop))) << "the box's upper edge";
            EXPECT_TRUE(dark(frame.at(14, row.boxBottom))) << "the box's lower edge";
            EXPECT_TRUE(light(frame.at(12, row.boxTop))) << "a cut corner";
            EXPECT_TRUE(light(frame.at(51, row.boxBottom))) << "a cut corner";
            EXPECT_TRUE(dark(frame.at(30, row.arrowRow)) && dark(frame.at(31, row.arrowRow))) << "the arrow";
            EXPECT_TRUE(light(frame.at(14, row.arrowRow)) && light(frame.at(48, row.arrowRow))) << "beside the arrow";
            EXPECT_TRUE(light(frame.at(30, row.tipRow))) << "the arrow's empty tip row";
            EXPECT_TRUE(light(frame.at(11, middle)) && light(frame.at(52, middle))) << "beside the box";
            root->removeControl(panel.get());
        }
    }
    screen->end();
}

// The compressed-maps switch in the main and the data creators' profiles of the
// device's shading language (`suffix`), after one click on "DXT5 Compressed Maps" with
// the screen begun on `drawDevice`. The main profile is the run's (the render helper
// keeps the one it found while its database is open); the data creators' is in a
// database of the call's own, which leaves with it.
std::vector<bool> compressedMapsAfterAClick(ZDraw::Renderer* drawDevice, const char* suffix)
{
    std::vector<bool> values;
    ZScene::CScreen screen;
    EXPECT_EQ(screen->begin(drawDevice), ZUtils::kSuccess);
    auto database = ZStoreTest::openMemoryDatabase();
    {
        Ptr<ZRender::ShaderProfile> creators;
        EXPECT_EQ(database->createObject(0, (std::string("datacreators-profile") + suffix).c_str(),
                                         ZRender::CShaderProfile::kCLSID, ZRender::ShaderProfile::kIID,
                                         creators.putVoid()),
                  ZUtils::kSuccess);
        const std::vector<Ptr<ZRender::ShaderProfile>> profiles{
            UITest::mainProfile((std::string("halvoran-profile") + suffix).c_str()).get(), creators};
        // The switch starts off in both.
        for (const auto& profile : profiles) {
            EXPECT_TRUE(profile);
            bool before = false;
            if (!profile) {
                continue;
            } else if (ZUtils::succeeded(profile->getVariable(HV::SwitchCompressedMaps, before))) {
                EXPECT_EQ(profile->setVariable(HV::SwitchCompressedMaps, false), ZUtils::kSuccess);
            } else {
                EXPECT_EQ(profile->addVariable(HV::SwitchCompressedMaps, "compressed maps", false), ZUtils::kSuccess);
            }
        }
        auto menu = ZUtils::make<HV::HalvoranUIImpl>();
        menu->runMenuCommand(HV::SwitchCompressedMaps, nullptr, nullptr);
        for (const auto& profile : profiles) {
            bool value = false;
            EXPECT_TRUE(profile && ZUtils::succeeded(profile->getVariable(HV::SwitchCompressedMaps, value)));
            values.push_back(value);
        }
    }
    ZStore::CDatabaseManager()->disconnect(database.get());
    screen->end();
    return values;
}

// Compressed maps are switched on only on a device that keeps DXT5 textures as they are.
TEST_F(OpenGLDeviceTest, TheCompressedMapsSwitchFlipsWhereTheDeviceTakesDXT5)
{
    const bool takesDXT5 = device->hasExtension("GL_EXT_texture_compression_s3tc");
    EXPECT_EQ(compressedMapsAfterAClick(device.get(), "-glsl"), std::vector<bool>(2, takesDXT5));
}

// The null device keeps no compressed textures: the click changes nothing.
TEST(MenuCompressedMaps, TheSwitchStaysOffOnTheNullDevice)
{
    auto nullDevice = ZTest::create<ZDraw::Renderer>(ZDraw::kNullRendererClass);
    ASSERT_TRUE(nullDevice);
    EXPECT_EQ(compressedMapsAfterAClick(nullDevice.get(), "-hlsl4"), std::vector<bool>(2, false));
}

} // namespace
} // namespace OpenGLTest
