// The marker drawn on the OpenGL device offscreen with its GLSL shader, compiled from
// the kept profile text: the ball keeps its size on the screen at two camera
// distances, lit and highlighted colours, the fade as opacity, the label placed at
// the ball's centre, counted from the top left, the ball's depth pixel by pixel, and
// the markers of one pass drawn together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClickableTestSupport.h"
#include "misctest/MainProfileRenderHelper.h"
#include "navigator/Clickables.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zrendertoolstest/ProfileDrawTest.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"

namespace {

using namespace ClickableTest;
using OpenGLTest::kHeight;
using OpenGLTest::kWidth;

// The render helper: the profile under test is the main one.
using RenderHelperDouble = HVTest::MainProfileRenderHelper;

const HVTest::MainProfileRegistration sHelper;

// Schedules each of the renderables, as a scene's container does.
class Group final : public ZUtils::Implement<ZRender::Renderable> {
public:
    explicit Group(std::vector<ZRender::Renderable*> members) : mMembers(std::move(members)) {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        for (ZRender::Renderable* member : mMembers)
            member->scheduleRender(context, device, profile, extra, flags);
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

private:
    std::vector<ZRender::Renderable*> mMembers;
};

// The camera on the -z axis at the distance given, looking along +z.
ZMath::Matrix4f viewFrom(float distance)
{
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    view[3] = ZMath::Vec4f(0.0f, 0.0f, distance, 1.0f);
    return view;
}

struct MarkerDrawTest : ZRenderToolsTest::ProfileDrawTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_TRUE(scene && screen);
        // The world radius follows the screen's back buffer.
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        ASSERT_NO_FATAL_FAILURE(drawWith(CLICKABLE_SHADERS "/marker-glsl.profile", 1.0f, 1000.0f));
        RenderHelperDouble::mainProfile() = profile.get();

        ASSERT_EQ(scene->createObject(0, "CameraTransform", ZScene::CTransform::kCLSID, ZScene::Transform::kIID,
                                      camera.putVoid()),
                  ZUtils::kSuccess);
        place = placedAt(Vec3<float>(0.0f, 0.0f, 0.0f));
        Ptr<ZScene::Node> node;
        node.query(marker.get());
        node->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
        markup.query(marker.get());
        markup->setFade(1.0f);
    }
    void TearDown() override
    {
        RenderHelperDouble::mainProfile() = nullptr;
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    // The frame with the camera at the distance (and the light source there).
    OpenGLTest::Frame draw(float distance) { return drawAll(distance, {marker.get()}); }
    // The same with the markers given, over a depth buffer cleared to `depth`.
    OpenGLTest::Frame drawAll(float distance, const std::vector<HV::Marker*>& markers, float depth = 1.0f)
    {
        camera->setPosition(Vec3<float>(0.0f, 0.0f, -distance));
        ZScene::UpdateState state;
        camera->update(nullptr, state, 0);
        std::vector<ZRender::Renderable*> drawn;
        for (HV::Marker* each : markers) {
            Ptr<ZScene::Node> node;
            node.query(each);
            node->update(nullptr, state, 0);
            each->setLightSource(camera.get());
            Ptr<ZRender::Renderable> renderable;
            renderable.query(each);
            drawn.push_back(renderable.get());
        }
        return drawSeen(ZUtils::make<Group>(drawn).get(), viewFrom(distance), 10.0f, depth);
    }
    // Another marker at the position, shown, with its colours.
    Ptr<HV::Marker> another(const Vec3<float>& position, const Vec3<float>& diffuse)
    {
        Ptr<HV::Marker> made(HV::CMarker::kCLSID);
        places.push_back(placedAt(position));
        Ptr<ZScene::Node> node;
        node.query(made.get());
        node->setInput(ZScene::kAttrWorldMatrix, 0, places.back().get(), ZScene::kAttrWorldMatrix, 0);
        made->setDiffuse(diffuse);
        made->setAmbient(Vec3<float>(0.0f, 0.0f, 0.0f));
        Ptr<HV::Markup> shown;
        shown.query(made.get());
        shown->setFade(1.0f);
        return made;
    }
    // How many pixels of the middle row the ball covers.
    static int width(const OpenGLTest::Frame& frame)
    {
        int covered = 0;
        for (uint32_t x = 0; x < kWidth; ++x)
            covered += frame.at(x, kHeight / 2)[1] > 8;
        return covered;
    }

    ZTest::TempFolder folder;
    std::string uri = "file://" + folder.file("scene.zml2");
    ZStore::CDatabase scene{uri.c_str(), ZStore::ReadWrite};
    ZScene::CScreen screen;
    Ptr<ZScene::Transform> camera;
    Ptr<ZScene::Transform> place;
    std::vector<Ptr<ZScene::Transform>> places;
    Ptr<HV::Marker> marker{HV::CMarker::kCLSID};
    Ptr<HV::Markup> markup;
};

TEST_F(MarkerDrawTest, TheBallKeepsItsScreenSizeAtTwoCameraDistances)
{
    // 0.05 × distance × 48 / 64 at a tenfold zoom: 9 pixels of radius at any distance.
    const OpenGLTest::Frame near = draw(10.0f);
    writePng(near, "marker_at_10.png");
    const OpenGLTest::Frame far = draw(40.0f);
    writePng(far, "marker_at_40.png");
    EXPECT_NEAR(width(near), 18, 2);
    EXPECT_NEAR(width(far), width(near), 1);
    EXPECT_EQ(far.at(2, 2)[1], 0) << "nothing drawn away from the ball";

    Vec3<float> label;
    ASSERT_EQ(marker->getLabelScreenPosition(label), ZUtils::kSuccess);
    EXPECT_NEAR(label.x, kWidth / 2.0f, 0.5f);
    EXPECT_NEAR(label.y, kHeight / 2.0f, 0.5f);
}

// The label's place counts from the top left, as the user interface's controls do: a
// marker above the middle has its label above the middle, not mirrored below it.
TEST_F(MarkerDrawTest, TheLabelOfAMarkerAboveTheMiddleIsAboveTheMiddle)
{
    place->setPosition(Vec3<float>(1.0f, 2.0f, 0.0f));
    ZScene::UpdateState placed;
    place->update(nullptr, placed, 0);
    draw(10.0f);
    Vec3<float> label;
    ASSERT_EQ(marker->getLabelScreenPosition(label), ZUtils::kSuccess);
    EXPECT_LT(label.y, kHeight / 2.0f - 1.0f) << "above the middle";
    EXPECT_GT(label.x, kWidth / 2.0f + 1.0f) << "right of the middle";
}

TEST_F(MarkerDrawTest, LitHighlightedAndFadedColours)
{
    struct Case {
        bool highlighted;
        float fade;
        OpenGLTest::Rgba centre;
    };
    // Facing the light: ambient + diffuse, (0, 0.4, 0); highlighted each 10 % toward
    // white, (0.2, 0.56, 0.2); blended over black by the fade.
    for (const Case& c :
         {Case{false, 1.0f, {0, 102, 0, 0}}, Case{true, 1.0f, {51, 143, 51, 0}}, Case{false, 0.5f, {0, 51, 0, 0}}}) {
        marker->setHighlighted(c.highlighted);
        markup->setFade(c.fade);
        const OpenGLTest::Frame frame = draw(10.0f);
        const OpenGLTest::Rgba& got = frame.at(kWidth / 2, kHeight / 2);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(got[channel], c.centre[channel], 3)
                << "highlighted " << c.highlighted << ", fade " << c.fade << ", channel " << channel;
    }
    markup->setFade(0.0f);
    EXPECT_EQ(draw(10.0f).at(kWidth / 2, kHeight / 2)[1], 0) << "a marker faded out draws nothing";
}

// The ball is round in depth too: with the depth buffer cleared to lie 0.3 in front of
// its centre (its radius is 0.375 at 10), only its front cap shows, about 0.6 of its
// width, where a flat disc at its centre would not show at all.
TEST_F(MarkerDrawTest, TheBallsDepthIsItsFrontsPixelByPixel)
{
    const int full = width(draw(10.0f));
    ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateProjectionMatrix, 0, projection);
    const ZMath::Vec4f cut = ZMath::Vec4f(0.0f, 0.0f, 9.7f, 1.0f) * projection;
    const OpenGLTest::Frame capped = drawAll(10.0f, {marker.get()}, 0.5f * cut.z / cut.w + 0.5f);
    writePng(capped, "marker_front_cap.png");
    EXPECT_NEAR(width(capped), 0.6f * float(full), 2.0f);
}

// The markers of a pass draw together (the nearest draws them all): each ball in its
// own colour at its own place, each label placed; one faded out is not even queued.
TEST_F(MarkerDrawTest, TheMarkersOfAPassDrawTogetherAndOnlyTheShownAreQueued)
{
    marker->setDiffuse(Vec3<float>(0.0f, 0.0f, 0.0f));
    marker->setAmbient(Vec3<float>(0.0f, 0.4f, 0.0f));
    const Ptr<HV::Marker> left = another(Vec3<float>(-0.8f, 0.0f, -1.0f), Vec3<float>(0.8f, 0.0f, 0.0f));
    const Ptr<HV::Marker> right = another(Vec3<float>(0.8f, 0.0f, 1.0f), Vec3<float>(0.0f, 0.0f, 0.8f));
    context->resetQueuedCount();
    const OpenGLTest::Frame frame = drawAll(10.0f, {marker.get(), left.get(), right.get()});
    const uint32_t allQueued = context->getQueuedCount();
    writePng(frame, "markers_together.png");
    const struct {
        HV::Marker* marker;
        int channel;
    } cases[] = {{marker.get(), 1}, {left.get(), 0}, {right.get(), 2}};
    for (const auto& c : cases) {
        Vec3<float> label;
        ASSERT_EQ(c.marker->getLabelScreenPosition(label), ZUtils::kSuccess) << c.channel;
        const OpenGLTest::Rgba& got = frame.at(uint32_t(label.x), uint32_t(label.y));
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(got[channel] > 60, channel == c.channel) << "ball " << c.channel << ", channel " << channel;
    }

    Ptr<HV::Markup> hidden;
    hidden.query(left.get());
    hidden->setFade(0.0f);
    context->resetQueuedCount();
    const OpenGLTest::Frame without = drawAll(10.0f, {marker.get(), left.get(), right.get()});
    EXPECT_EQ(context->getQueuedCount(), allQueued - 1) << "the faded-out marker is not queued";
    Vec3<float> label;
    ASSERT_EQ(right->getLabelScreenPosition(label), ZUtils::kSuccess);
    EXPECT_GT(without.at(uint32_t(label.x), uint32_t(label.y))[2], 60) << "the others still draw";
}

TEST_F(MarkerDrawTest, EachMarkerGetsARenderPhaseByDepthOnlyInTheMainProfile)
{
    marker->setRadius(0.0f);
    context->setFarClip(1001.0f);
    struct Case {
        float distance;
        uint32_t phase;
    };
    // 5 from the camera between 1 and 1001: 0x06070000 plus (1 - 0.996) × 65535.
    for (const Case& c : {Case{5.0f, 0x06070106u}, Case{2000.0f, 0x0607FFFFu}, Case{0.5f, 0x06070001u}}) {
        draw(c.distance);
        EXPECT_EQ(marker->getRenderPhase(), c.phase) << c.distance;
    }
    marker->setRadius(0.05f);
    RenderHelperDouble::mainProfile() = nullptr;
    EXPECT_EQ(draw(10.0f).at(kWidth / 2, kHeight / 2)[1], 0) << "not queued outside the main profile";
    EXPECT_EQ(marker->getRenderPhase(), 0x06070001u);
}

// A marker made while the Screen's scene has a profile with a pass shader tells that
// shader the phase it draws in, at each draw.
TEST_F(MarkerDrawTest, ThePassShaderOfTheScenesProfileIsToldTheRenderPhase)
{
    constexpr uint32_t kPassShader = 0x1000161;
    Ptr<ZRender::SinglePhaseShaderClass> pass(ZRender::CFixedFunctionClass::kCLSID);
    ASSERT_TRUE(pass);
    ZRender::CShaderFilter always;
    ASSERT_EQ(profile->addShaderClass(kPassShader, kPassShader, 0, always.get(), pass.get()), ZUtils::kSuccess);
    Ptr<ZScene::SceneContext> scene(ZScene::CSceneContext::kCLSID);
    ASSERT_TRUE(scene);
    scene->setProfile(profile.get());
    Ptr<ZScene::SceneContext> before;
    screen->getSceneContext(before.put());
    ASSERT_EQ(screen->setSceneContext(scene.get()), ZUtils::kSuccess);
    marker = Ptr<HV::Marker>(HV::CMarker::kCLSID);
    screen->setSceneContext(before.get());
    Ptr<ZScene::Node> node;
    node.query(marker.get());
    node->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    markup.query(marker.get());
    markup->setFade(1.0f);
    for (float distance : {10.0f, 40.0f}) {
        draw(distance);
        EXPECT_NE(marker->getRenderPhase(), 0xFFFFFFFFu);
        EXPECT_EQ(pass->getPhase(), marker->getRenderPhase()) << distance;
    }
}

} // namespace
