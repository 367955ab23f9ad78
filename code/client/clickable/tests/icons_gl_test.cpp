// Clickable icons over a camera layer drawn once on the OpenGL device offscreen: the
// picture found by the lower-cased class name, the fade that becomes the picture's
// alpha, the icon placed at its clickable's projection (hidden behind the camera), and
// the manager picking the first icon within 16 pixels of a point.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "ClickableIconImpl.h"
#include "ClickableIconManagerImpl.h"
#include "ClickableTestSupport.h"
#include "clickable/ClickableIcons.h"
#include "navigatortest/InertClickable.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zrender/RenderContext.h"
#include "zrendertest/PartsRoot.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/ImageLayer.h"
#include "zscenetest/StepContext.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using namespace ClickableTest;
using ZMath::Vec2;

// A clickable of a class at a world position.
class PlaceDouble final : public NavigatorTest::InertClickable {
public:
    PlaceDouble(uint32_t clickableClass, const Vec3<float>& position) : mClass(clickableClass), mPosition(position) {}
    // Succeeds with whatever position it was given, so an icon in these tests hides because of
    // where the camera stands, not because its place could not be had.
    ZUtils::Result getWorldPosition(Vec3<float>& out) override
    {
        out = mPosition;
        return ZUtils::kSuccess;
    }
    // The class is a symbol, not a string: the icon derives its picture's key from the symbol's
    // name, so "MoonBase" leads to "ui-moonbase".
    uint32_t getClickableClass() override { return mClass; }

private:
    uint32_t mClass;
    Vec3<float> mPosition;
};

// The screen runs on the device with a zone as its main container; the camera sits 10
// units before the origin looking along +z, its layer covering the window.
struct IconTest : OpenGLTest::OpenGLDeviceTest {
    // The order matters: the base fixture comes first because the screen begins on its device, the
    // picture is stored before an icon looks for it, and the icon manager gets its camera layer
    // last, once that layer has been drawn.
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_TRUE(screen && zone && database);
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        // The screen's own scene context is used if it has one. Otherwise a new one is made and
        // handed over, so that the fixture and the screen share one context either way.
        screen->getSceneContext(scene.put());
        if (!scene) {
            scene = Ptr<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
            screen->setSceneContext(scene.get());
        }
        ASSERT_TRUE(scene);
        scene->setExtent(OpenGLTest::kWidth, OpenGLTest::kHeight);
        scene->setRenderNode(zone.get());
        // Has to be in the database before an icon gets a clickable, since setClickable fails when
        // the class has no picture.
        storePicture("ui-moonbase");

        cameraPlace = placedAt({0.0f, 0.0f, -10.0f});
        camera = Ptr<ZScene::Camera>(ZScene::CCamera::kCLSID);
        ASSERT_TRUE(cameraPlace && camera);
        // The camera takes its world matrix from the transform, so cameraPlace is what decides
        // where the view stands.
        camera->setInput(ZScene::kAttrWorldMatrix, 0, cameraPlace.get(), ZScene::kAttrWorldMatrix, 0);
        zone->addNode(cameraPlace.get());
        zone->addNode(camera.get());
        view = Ptr<ZScene::CameraLayer>(ZScene::CCameraLayer::kCLSID);
        ASSERT_TRUE(view);
        view->setCamera(camera.get());
        // With the layer at the origin and as large as the window, its local coordinates are
        // screen pixels as well, which screenPointOf depends on.
        view->setPosition({0.0f, 0.0f});
        view->setExtent({float(OpenGLTest::kWidth), float(OpenGLTest::kHeight)});
        drawOnce();
        icons = ZUtils::make<HV::ClickableIconManagerImpl>();
        icons->setCameraLayer(view.get());
    }
    // Every node goes off the zone: the icons and their pictures as well as the camera
    // (a picture reads the zone's root, so the zone and its pictures hold each other).
    void TearDown() override
    {
        // The manager is released while the zone, the screen and the device are still up.
        icons = nullptr;
        Ptr<ZUtils::UnknownCollector> nodes;
        if (ZUtils::succeeded(zone->getNodes(nodes.put())))
            for (const Ptr<ZScene::Node>& node : ZUtils::objectsOf<ZScene::Node>(nodes.get()))
                zone->removeNode(node.get());
        view = nullptr;
        // gtest runs TearDown even after a fatal failure in SetUp, so the scene may not have been
        // set yet.
        if (scene)
            scene->setRenderNode(nullptr);
        // The screen was begun on the device of the base fixture, so it has to end before that
        // fixture is torn down.
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    void storePicture(const char* name)
    {
        Ptr<ZStore::Clip> clip;
        ASSERT_EQ(database->createObject(0, name, ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid()),
                  ZUtils::kSuccess);
        clip->setMimeType("image/png");
        Ptr<ZIO::WriteStream> out;
        uint32_t written = 0;
        // A byte pattern is enough as content: the tests look at the picture layer's visibility,
        // phase and colour and read no pixels back.
        const std::vector<uint8_t> bytes = ZTest::pattern(64);
        ASSERT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
        out->write(bytes.data(), uint32_t(bytes.size()), &written, true);
    }
    void drawOnce()
    {
        // A step of zero seconds: the view is brought up to date without any time passing.
        auto frame = ZUtils::make<ZSceneTest::StepContext>(0.0f, scene.get());
        ZScene::UpdateState state;
        view->update(frame.get(), state, 0);
        Ptr<ZRender::Renderable> drawn;
        ASSERT_EQ(drawn.query(view.get()), ZUtils::kSuccess);
        Ptr<ZRender::RenderContext> context(ZRender::CRenderContext::kCLSID);
        ASSERT_TRUE(context);
        context->setRenderer(device.get());
        ASSERT_EQ(context->render(ZUtils::make<ZRenderTest::PartsRoot>(drawn.get()).get()), ZUtils::kSuccess);
    }
    // The newest icon, raised at once and placed by one update.
    Ptr<HV::ClickableIcon> shown(HV::Clickable* clickable)
    {
        // EXPECT and not ASSERT, because ASSERT leaves the function with a plain return, which
        // does not compile where a value is returned.
        EXPECT_EQ(icons->createIcon(clickable, zone.get()), ZUtils::kSuccess);
        Ptr<HV::ClickableIcon> icon;
        // Relies on the manager appending: the icon just made has the highest index.
        icons->getIconAt(icons->getIconCount() - 1, icon.put());
        // A new icon starts at fade 0. The fade lasts 0.5 s and the update below steps 0.5 s, so a
        // single update ends it at exactly 1 and also places the icon.
        icon->fadeTo(1.0f, 0.5f);
        ZScene::UpdateState state;
        icon->update(ZUtils::make<ZSceneTest::StepContext>(0.5f, scene.get()).get(), state, 0);
        return icon;
    }
    // Where the view shows a scene point, in screen pixels.
    Vec2<float> screenPointOf(const Vec3<float>& point)
    {
        Vec2<float> local;
        EXPECT_EQ(view->projectPoint(point, local), ZUtils::kSuccess);
        return local;
    }
    static ZScene::ImageLayer* pictureOf(HV::ClickableIcon* icon)
    {
        // The picture is reached through the implementation class, so the cast holds only for
        // icons that really are a ClickableIconImpl. The result is null while the icon has no
        // picture.
        return static_cast<HV::ClickableIconImpl*>(icon)->picture();
    }

    // The order of declaration counts: the folder gives the path, the path opens the database, and
    // destruction runs the other way, so the database goes before its folder.
    ZTest::TempFolder folder;
    std::string uri = "file://" + folder.file("icons.zml2");
    ZStore::CDatabase database{uri.c_str(), ZStore::ReadWrite};
    ZScene::CScreen screen;
    Ptr<ZScene::SceneContext> scene;
    Ptr<ZScene::Zone> zone{ZScene::CZone::kCLSID};
    Ptr<ZScene::Transform> cameraPlace;
    Ptr<ZScene::Camera> camera;
    Ptr<ZScene::CameraLayer> view;
    Ptr<HV::ClickableIconManager> icons;
    uint32_t moonBase = symbol("MoonBase");
};

TEST_F(IconTest, AnIconIsPickedWithinSixteenPixelsOfItsClickablesPlace)
{
    auto base = ZUtils::make<PlaceDouble>(moonBase, Vec3<float>(1.0f, 0.5f, 0.0f));
    Ptr<HV::ClickableIcon> icon = shown(base.get());
    const Vec2<float> at = screenPointOf(Vec3<float>(1.0f, 0.5f, 0.0f));
    struct Case {
        float dx, dy;
        bool hits;
    };
    // The area is a square, tested on each axis by itself: (-15.9, 15.9) hits although it lies
    // about 22.5 pixels from the centre. The edge is outside, so an offset of exactly 16 misses on
    // x as well as on y.
    for (const Case& c :
         {Case{0, 0, true}, Case{15.9f, 0, true}, Case{-15.9f, 15.9f, true}, Case{16, 0, false}, Case{0, -16, false}}) {
        Ptr<HV::Clickable> picked;
        const Vec2<float> point(at.x + c.dx, at.y + c.dy);
        EXPECT_EQ(icon->hitTest(point), c.hits) << c.dx << ", " << c.dy;
        // The manager has to agree with the icon's own test, and a miss must leave the result null
        // as well as fail.
        EXPECT_EQ(icons->pick(point, picked.put()), c.hits ? ZUtils::kSuccess : ZUtils::kFailure);
        EXPECT_EQ(picked.get(), c.hits ? static_cast<HV::Clickable*>(base.get()) : nullptr);
    }
}

TEST_F(IconTest, OverlappingIconsGiveTheFirstMade)
{
    auto first = ZUtils::make<PlaceDouble>(moonBase, Vec3<float>(0.0f, 0.0f, 0.0f));
    auto second = ZUtils::make<PlaceDouble>(moonBase, Vec3<float>(0.1f, 0.0f, 0.0f));
    // The returned pointer is dropped at once; the icon can still be picked afterwards because it
    // does not depend on the caller to keep it.
    shown(first.get());
    shown(second.get());
    Ptr<HV::Clickable> picked;
    // The point is the centre of the second icon, yet the first is expected: the order of making
    // decides, not the distance to the point.
    ASSERT_EQ(icons->pick(screenPointOf(Vec3<float>(0.1f, 0.0f, 0.0f)), picked.put()), ZUtils::kSuccess);
    EXPECT_EQ(picked.get(), static_cast<HV::Clickable*>(first.get()));
}

TEST_F(IconTest, WithoutAPictureOrACameraLayerThereIsNothingToPick)
{
    auto unknown = ZUtils::make<PlaceDouble>(symbol("Nowhere"), Vec3<float>(0.0f, 0.0f, 0.0f));
    // Made by its class id, without a manager or a zone, to test the choice of picture alone.
    Ptr<HV::ClickableIcon> icon(HV::CClickableIcon::kCLSID);
    EXPECT_EQ(icon->setClickable(unknown.get()), ZUtils::kFailure) << "no picture \"ui-nowhere\"";
    EXPECT_FALSE(pictureOf(icon.get()));
    auto base = ZUtils::make<PlaceDouble>(moonBase, Vec3<float>(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(icon->setClickable(base.get()), ZUtils::kSuccess) << "the picture \"ui-moonbase\" of \"MoonBase\"";
    EXPECT_TRUE(pictureOf(icon.get()));
    // The clickable is replaced even though no picture is found for it: getClickable gives the new
    // one, and the icon no longer answers a hit.
    icon->setClickable(unknown.get());
    Ptr<HV::Clickable> kept;
    icon->getClickable(kept.put());
    EXPECT_EQ(kept.get(), static_cast<HV::Clickable*>(unknown.get()));
    EXPECT_FALSE(icon->hitTest(Vec2<float>(0.0f, 0.0f)));

    Ptr<HV::ClickableIconManager> bare = ZUtils::make<HV::ClickableIconManagerImpl>();
    EXPECT_EQ(bare->createIcon(unknown.get(), zone.get()), ZUtils::kFailure) << "no camera layer";
    // A failed createIcon must not leave a half-made icon in the manager's list.
    EXPECT_EQ(bare->getIconCount(), 0u);
    Ptr<HV::Clickable> picked;
    EXPECT_EQ(bare->pick(Vec2<float>(0.0f, 0.0f), picked.put()), ZUtils::kFailure);
}

TEST_F(IconTest, AnIconShowsItsFadeAndIsHiddenBehindTheCamera)
{
    auto before = ZUtils::make<PlaceDouble>(moonBase, Vec3<float>(0.0f, 0.0f, 0.0f));
    // The camera is at z = -10 and looks along +z, so z = -20 is 10 units behind it, while the
    // other clickable at z = 0 is 10 units in front.
    auto behind = ZUtils::make<PlaceDouble>(moonBase, Vec3<float>(0.0f, 0.0f, -20.0f));
    Ptr<HV::ClickableIcon> shownIcon = shown(before.get());
    Ptr<HV::ClickableIcon> hiddenIcon = shown(behind.get());
    ZScene::ImageLayer* visible = pictureOf(shownIcon.get());
    ZScene::ImageLayer* hidden = pictureOf(hiddenIcon.get());
    ASSERT_TRUE(visible && hidden);
    EXPECT_TRUE(visible->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(visible->getPhase(), view->getPhase() + 2) << "drawn after the view";
    ZMath::Vec4f colour;
    visible->getColor(3, colour);
    EXPECT_EQ(colour.w, 1.0f) << "the fade is the picture's alpha";

    // From 1 to 0 in 1 s, and a step of 0.25 s takes off a quarter: 1 - 0.25 / 1 = 0.75.
    shownIcon->fadeTo(0.0f, 1.0f);
    ZScene::UpdateState state;
    shownIcon->update(ZUtils::make<ZSceneTest::StepContext>(0.25f, scene.get()).get(), state, 0);
    visible->getColor(0, colour);
    EXPECT_FLOAT_EQ(colour.w, 0.75f);
}

// Needs no fixture: the fade depends on the step time alone, so the icon runs without a clickable,
// a scene or a device.
TEST(ClickableIcon, TheFadeMovesLinearlyAndStopsOnItsTarget)
{
    Ptr<HV::ClickableIcon> icon(HV::CClickableIcon::kCLSID);
    ASSERT_TRUE(icon);
    auto frame = ZUtils::make<ZSceneTest::StepContext>(0.5f);
    const auto fades = [&](int count) {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            ZScene::UpdateState state;
            icon->update(frame.get(), state, 0);
            out.push_back(icon->getFade());
        }
        return out;
    };
    // From 0 to 1 in 2 s at 0.5 s an update is 0.25 each time. The fifth update comes after the
    // end and must stay at 1 instead of overshooting.
    icon->fadeTo(1.0f, 2.0f);
    EXPECT_EQ(fades(5), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    // A duration of zero does not mean a jump to the target: the fade stays at 1, though 0 was
    // asked for.
    icon->fadeTo(0.0f, 0.0f);
    EXPECT_EQ(fades(2), (std::vector<float>{1.0f, 1.0f})) << "a fade of no time changes nothing";
    icon->setFade(0.3f);
    EXPECT_EQ(icon->getFade(), 0.3f);
}

} // namespace
