// The hoop and pole drawers on the OpenGL device offscreen with their GLSL shaders,
// compiled from the kept profile text: a hoop seen from above is a faint ring round its
// transform, a pole a faint line from end to end; a hidden item draws nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup/Markups.h"
#include "misctest/MainProfileRenderHelper.h"
#include "zrendertoolstest/ProfileDrawTest.h"
#include "zscenetest/PlacedTransform.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using ZMath::Vec3;
using ZSceneTest::placedAt;
using ZUtils::Ptr;

// The render helper: the profile under test is the main one.
using RenderHelperDouble = HVTest::MainProfileRenderHelper;

const HVTest::MainProfileRegistration sHelper;

// A camera 10 above the origin looking down: x to the right, z up the picture.
ZMath::Matrix4f lookingDown()
{
    ZMath::Matrix4f camera = ZMath::Matrix4f::identity;
    camera.setRotation(Vec3<float>(0.0f, -1.0f, 0.0f), Vec3<float>(0.0f, 0.0f, 1.0f));
    camera.setPosition(Vec3<float>(0.0f, 10.0f, 0.0f));
    ZMath::Matrix4f view;
    view.invert(camera);
    return view;
}

// The brightest green within a pixel of (x, y).
int brightestNear(const OpenGLTest::Frame& frame, uint32_t x, uint32_t y)
{
    int brightest = 0;
    for (uint32_t row = y - 1; row <= y + 1; ++row)
        for (uint32_t column = x - 1; column <= x + 1; ++column)
            brightest = std::max(brightest, int(frame.at(column, row)[1]));
    return brightest;
}

struct MarkupDrawTest : ZRenderToolsTest::ProfileDrawTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(drawWith(MARKUP_SHADERS "/markup-glsl.profile", 1.0f, 100.0f));
        RenderHelperDouble::mainProfile() = profile.get();
    }
    void TearDown() override
    {
        // The hoop drawer is the process's and keeps every hoop added to it: the test's
        // hoops are hidden again, so that a later test draws only its own.
        for (const Ptr<HV::SimpleHoop>& hoop : hoops)
            hoop->setFade(0.0f);
        RenderHelperDouble::mainProfile() = nullptr;
        OpenGLDeviceTest::TearDown();
    }

    OpenGLTest::Frame draw(ZUtils::Unknown* drawer)
    {
        Ptr<ZRender::Renderable> drawn;
        drawn.query(drawer);
        return drawSeen(drawn.get(), lookingDown(), 10.0f);
    }

    // A hidden hoop of radius 1 round the origin, hidden again as the test ends.
    Ptr<HV::SimpleHoop> hoopRoundTheOrigin()
    {
        Ptr<HV::SimpleHoop> hoop(HV::CSimpleHoop::kCLSID);
        EXPECT_TRUE(hoop);
        if (!hoop)
            return nullptr;
        hoop->setPositionTransform(place.get());
        hoop->setRadius(1.0f);
        hoops.push_back(hoop);
        return hoop;
    }

    Ptr<ZScene::Transform> place = placedAt(Vec3<float>(0.0f, 0.0f, 0.0f));
    std::vector<Ptr<HV::SimpleHoop>> hoops;
};

// White at a tenth of the fade over black: 25 at full fade.
constexpr int kShown = 25;

TEST_F(MarkupDrawTest, AHoopSeenFromAboveIsARingRoundItsTransform)
{
    Ptr<HV::SimpleHoop> hoop = hoopRoundTheOrigin();
    Ptr<HV::HoopRenderer> drawer(HV::CHoopRenderer::kCLSID);
    ASSERT_TRUE(hoop && drawer);
    EXPECT_EQ(draw(drawer.get()).at(kWidth / 2 + 24, kHeight / 2)[1], 0) << "a new hoop is hidden";

    hoop->setFade(1.0f);
    const OpenGLTest::Frame frame = draw(drawer.get());
    writePng(frame, "hoop_from_above.png");
    // Radius 1 at 10 with a tenfold zoom: 24 pixels right and left, 32 up and down
    // (halved for the width's aspect).
    EXPECT_NEAR(brightestNear(frame, kWidth / 2 + 24, kHeight / 2), kShown, 4) << "right";
    EXPECT_NEAR(brightestNear(frame, kWidth / 2 - 24, kHeight / 2), kShown, 4) << "left";
    EXPECT_EQ(frame.at(kWidth / 2, kHeight / 2)[1], 0) << "nothing inside the ring";
    EXPECT_EQ(frame.at(2, 2)[1], 0) << "nothing outside it";
}

// The hoop drawer is the process's: a ring drawn on one device is drawn again once that
// device has shut down and another draws, with the same profile (kept as a program keeps
// its main profile).
TEST_F(MarkupDrawTest, TheHoopDrawerDrawsTheRingAgainOnTheNextDevice)
{
    Ptr<HV::SimpleHoop> hoop = hoopRoundTheOrigin();
    Ptr<HV::HoopRenderer> drawer(HV::CHoopRenderer::kCLSID);
    ASSERT_TRUE(hoop && drawer);
    hoop->setFade(1.0f);
    EXPECT_NEAR(brightestNear(draw(drawer.get()), kWidth / 2 + 24, kHeight / 2), kShown, 4) << "the first device";

    OpenGLDeviceTest::TearDown();
    setup = ZDraw::WindowSetup{}; // the window it named has gone with the device
    ASSERT_NO_FATAL_FAILURE(OpenGLDeviceTest::SetUp());
    context->setRenderer(device.get());
    const OpenGLTest::Frame frame = draw(drawer.get());
    writePng(frame, "hoop_on_the_next_device.png");
    EXPECT_NEAR(brightestNear(frame, kWidth / 2 + 24, kHeight / 2), kShown, 4) << "right";
    EXPECT_NEAR(brightestNear(frame, kWidth / 2 - 24, kHeight / 2), kShown, 4) << "left";
}

TEST_F(MarkupDrawTest, APoleIsALineFromEndToEnd)
{
    Ptr<HV::PoleRenderer> drawer(HV::CPoleRenderer::kCLSID);
    Ptr<HV::PoleData> pole(HV::CPoleData::kCLSID);
    ASSERT_TRUE(drawer && pole);
    Ptr<ZScene::Transform> left = placedAt(Vec3<float>(-0.5f, 0.0f, 0.0f));
    Ptr<ZScene::Transform> right = placedAt(Vec3<float>(0.5f, 0.0f, 0.0f));
    pole->setStartTransform(left.get());
    pole->setEndTransform(right.get());
    pole->setFade(1.0f);
    drawer->addPole(pole.get());
    const OpenGLTest::Frame frame = draw(drawer.get());
    writePng(frame, "pole_from_above.png");
    // From x = -0.5 to 0.5: 12 pixels either side of the middle.
    EXPECT_NEAR(brightestNear(frame, kWidth / 2, kHeight / 2), kShown, 4);
    EXPECT_NEAR(brightestNear(frame, kWidth / 2 + 10, kHeight / 2), kShown, 4);
    EXPECT_EQ(frame.at(kWidth / 2 + 16, kHeight / 2)[1], 0) << "nothing past the end";
    EXPECT_EQ(frame.at(kWidth / 2, kHeight / 2 + 8)[1], 0) << "nothing beside the line";

    pole->setFade(0.0f);
    EXPECT_EQ(draw(drawer.get()).at(kWidth / 2, kHeight / 2)[1], 0) << "a hidden pole draws nothing";
}

} // namespace
