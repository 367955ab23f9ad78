// The star field drawn on the OpenGL device offscreen with its GLSL shaders, compiled
// from the kept profile text: a star far away (parallax 0) and a near one, each alone
// in its catalogue, show where the camera looks as round glows, brighter and larger the
// smaller their magnitude, and fade in the day sky of a planet around the camera.
#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "StarFieldImpl.h"
#include "misctest/MainProfileRenderHelper.h"
#include "planet/Atmosphere.h"
#include "planet/Planet.h"
#include "planettest/StarDouble.h"
#include "stars/StarField.h"
#include "zrendertest/ViewRoot.h"
#include "zrendertoolstest/ProfileDrawTest.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using ZMath::Vec3;
using ZUtils::Ptr;

using RenderHelperDouble = HVTest::MainProfileRenderHelper;

constexpr float kAspect = float(kWidth) / float(kHeight);

const HVTest::MainProfileRegistration sHelper;

// The view from `eye` along the direction.
ZMath::Matrix4f viewAlong(const Vec3<float>& direction, const Vec3<float>& eye)
{
    const Vec3<float> up = fabsf(direction.y) > 0.9f ? Vec3<float>(0.0f, 0.0f, 1.0f) : Vec3<float>(0.0f, 1.0f, 0.0f);
    ZMath::Matrix4f camera = ZMath::Matrix4f::identity;
    camera.setRotation(direction, up);
    camera[3] = ZMath::Vec4f(eye, 1.0f);
    ZMath::Matrix4f view;
    view.invert(camera);
    return view;
}

// What the stars added to the black frame: the sum of the brightest channel of every
// pixel, how many pixels were lit, how far the lit pixels' middle lies from the
// frame's, the brightest channel of all and of the pixel nearest that middle, and the
// farthest a lit pixel lies from it.
struct Light {
    double total = 0.0;
    int lit = 0;
    double offset = 0.0;
    int brightest = 0;
    int middle = 0;
    double reach = 0.0;
};

Light measure(const OpenGLTest::Frame& frame)
{
    Light light;
    double x = 0.0;
    double y = 0.0;
    auto brightestOf = [](const OpenGLTest::Rgba& pixel) { return int(std::max({pixel[0], pixel[1], pixel[2]})); };
    for (uint32_t row = 0; row < kHeight; ++row) {
        for (uint32_t column = 0; column < kWidth; ++column) {
            const int brightest = brightestOf(frame.at(column, row));
            if (brightest == 0)
                continue;
            light.total += brightest;
            ++light.lit;
            light.brightest = std::max(light.brightest, brightest);
            x += column;
            y += row;
        }
    }
    if (light.lit == 0)
        return light;
    x /= light.lit;
    y /= light.lit;
    light.offset = hypot(x - (kWidth - 1) / 2.0, y - (kHeight - 1) / 2.0);
    light.middle = brightestOf(frame.at(uint32_t(lround(x)), uint32_t(lround(y))));
    for (uint32_t row = 0; row < kHeight; ++row)
        for (uint32_t column = 0; column < kWidth; ++column)
            if (brightestOf(frame.at(column, row)) > 0)
                light.reach = std::max(light.reach, hypot(column - x, row - y));
    return light;
}

struct StarFieldDrawTest : ZRenderToolsTest::ProfileDrawTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(shaders && screen);
        // The scene as large as the frame: a star's point size is in the frame's pixels.
        ASSERT_EQ(screen->getSceneContext(scene.put()), ZUtils::kSuccess);
        ASSERT_TRUE(scene);
        scene->getExtent(sceneExtent[0], sceneExtent[1]);
        scene->setExtent(float(kWidth), float(kHeight));
        ASSERT_NO_FATAL_FAILURE(drawWith(STARS_SHADERS "/stars-glsl.profile", 1.0f, 1000.0f));
        RenderHelperDouble::mainProfile() = profile.get();
        // The view's window at the near clip distance, as the view root projects it.
        const float window[4] = {-kAspect, -1.0f, kAspect, 1.0f};
        context->setViewport(window);
    }
    void TearDown() override
    {
        RenderHelperDouble::mainProfile() = nullptr;
        if (scene)
            scene->setExtent(sceneExtent[0], sceneExtent[1]);
        OpenGLDeviceTest::TearDown();
    }

    // The frame of a field holding one visible star, the camera looking at it. Every
    // cone of the star's group (and, with `bothGroups`, of the other) also holds stars
    // too faint to add any light. The depth buffer is cleared to `depth` before (as if
    // something had been drawn there at that depth).
    OpenGLTest::Frame drawStar(float magnitude, float parallax, const char* picture, bool bothGroups = true,
                               float depth = 1.0f)
    {
        HV::CStarFieldData catalogue;
        catalogue->setListCount(2);
        catalogue->addStar(0, "star", 101.28716f, -16.71612f, magnitude, 0.65f, parallax);
        std::vector<float> faintParallaxes{parallax};
        if (bothGroups)
            faintParallaxes.push_back(parallax > 0.0f ? 0.0f : 379.21f);
        for (const float faintParallax : faintParallaxes)
            for (float ra = 0.0f; ra < 360.0f; ra += 45.0f)
                for (const float dec : {-89.0f, -45.0f, 0.0f, 45.0f, 89.0f})
                    catalogue->addStar(1, "faint", ra, dec, 40.0f, 0.65f, faintParallax);
        catalogue->setMagnitudeRange(-1.5f, 40.0f);
        HV::CStarField field;
        EXPECT_EQ(field->setStarFieldData(catalogue.get()), ZUtils::kSuccess);
        EXPECT_EQ(field->setBatchLevel(4), ZUtils::kSuccess);
        const auto* impl = static_cast<const HV::StarFieldImpl*>(field.get());
        // The visible star is the brightest of its group.
        Vec3<float> direction(0.0f, 0.0f, 1.0f);
        float brightest = 0.0f;
        for (uint32_t cone = 0; cone < HV::kConeCount; ++cone) {
            const HV::StarBatch& batch = impl->batch(parallax > 0.005f, cone);
            EXPECT_GT(batch.count, 0u) << "cone " << cone;
            for (size_t i = 0; i < batch.count; ++i) {
                if (batch.brightness[i] > brightest) {
                    brightest = batch.brightness[i];
                    direction = batch.positions[i];
                }
            }
        }
        // Far stars lie some 1e22 metres away: their squares overflow a float.
        const double length = sqrt(double(direction.x) * direction.x + double(direction.y) * direction.y +
                                   double(direction.z) * direction.z);
        direction = Vec3<float>(float(direction.x / length), float(direction.y / length), float(direction.z / length));
        clear(ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
        ZDraw::gl.glDepthMask(GL_TRUE);
        ZDraw::gl.glClearDepth(depth);
        ZDraw::gl.glClear(GL_DEPTH_BUFFER_BIT);
        Ptr<ZRender::Renderable> drawn;
        drawn.query(field.get());
        Ptr<ZScene::Node> node;
        node.query(field.get());
        if (zone)
            zone->addNode(node.get());
        EXPECT_EQ(context->render(
                      ZUtils::make<ZRenderTest::ViewRoot>(drawn.get(), viewAlong(direction, eye), 1.0f, kAspect).get()),
                  ZUtils::kSuccess);
        if (zone)
            zone->removeNode(node.get());
        OpenGLTest::Frame frame = readFrame();
        writePng(frame, picture);
        return frame;
    }

    ZScene::CScreen screen;
    Ptr<ZScene::SceneContext> scene;
    float sceneExtent[2] = {};
    // The camera's place, and the zone the field is drawn in (none unless set).
    Vec3<float> eye{0.0f, 0.0f, 0.0f};
    Ptr<ZScene::Zone> zone;
};

TEST_F(StarFieldDrawTest, StarsShowWhereTheCameraLooksInTheOrderOfTheirBrightness)
{
    // The brightness is 20 x 2.512^-magnitude: magnitude -1 has a point of
    // 3 x (1.01 x 50.2)^0.6 = 32 pixels, magnitude 2 of 6 pixels (both fully opaque),
    // magnitude 5 one pixel at 0.2 of its colour. A point wider than a pixel is a glow:
    // its middle at the star's full brightness, dimmer outward and round (a square's
    // corners would lie 0.71 of its side away from the middle).
    struct Case {
        float magnitude;
        int side;
        int brightest;
    } cases[] = {{-1.0f, 32, 255}, {2.0f, 6, 255}, {5.0f, 1, 51}};
    for (const float parallax : {0.0f, 379.21f}) {
        const std::string group = parallax > 0.0f ? "near" : "far";
        Light previous;
        for (const Case& c : cases) {
            const std::string what = group + " star of magnitude " + std::to_string(int(c.magnitude));
            const std::string picture =
                "star_field_" + group + "_magnitude_" + std::to_string(int(c.magnitude)) + ".png";
            const Light light = measure(drawStar(c.magnitude, parallax, picture.c_str()));
            ASSERT_GT(light.lit, 0) << what;
            EXPECT_NEAR(light.brightest, c.brightest, 1) << what;
            EXPECT_NEAR(light.middle, c.brightest, 1) << what << ": the brightest in the middle";
            EXPECT_LE(light.reach, 0.5 * c.side + 0.5) << what << ": lit beyond a round point";
            if (c.side == 1) {
                EXPECT_EQ(light.lit, 1) << what;
            } else {
                EXPECT_GT(light.lit, c.side * c.side / 4) << what << ": a glow, not a dot";
                EXPECT_LT(light.total, 0.5 * c.side * c.side * c.brightest) << what << ": dimmer outward";
            }
            EXPECT_LT(light.offset, 1.0) << what << " away from the middle";
            if (previous.lit > 0) {
                EXPECT_LT(light.total, previous.total) << what;
            }
            previous = light;
        }
    }
}

// A catalogue of stars at infinity alone (the Bright Star Catalogue's kind) leaves the
// near group's batches empty: the far stars still show.
TEST_F(StarFieldDrawTest, FarStarsShowWithoutNearOnes)
{
    const Light light = measure(drawStar(2.0f, 0.0f, "star_field_far_alone.png", false));
    EXPECT_GT(light.lit, 9);
    EXPECT_LT(light.offset, 1.0);
}

// The sky lies behind everything drawn before it, whichever way the device uses the
// depth range (cleared to 1 and compared less-or-equal, or reversed: cleared to 0 and
// compared greater-or-equal): a star shows where the depth buffer holds the depth it
// was cleared to, and is hidden where something was drawn (the whole buffer at half
// depth), as the planet hides the stars behind it.
TEST_F(StarFieldDrawTest, StarsHideBehindWhatWasDrawnBefore)
{
    constexpr int32_t kLessEqual = 3, kGreaterEqual = 6;
    struct Case {
        const char* name;
        float cleared;
        int32_t comparison;
        float buffer;
        bool shows;
    } cases[] = {
        {"cleared to 1, nothing drawn", 1.0f, kLessEqual, 1.0f, true},
        {"cleared to 1, drawn over at half depth", 1.0f, kLessEqual, 0.5f, false},
        {"reversed: cleared to 0, nothing drawn", 0.0f, kGreaterEqual, 0.0f, true},
        {"reversed: drawn over at half depth", 0.0f, kGreaterEqual, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->setState(ZDraw::StateClearDepth, 0, c.cleared);
        device->setState(ZDraw::StateDepthFunction, 0, c.comparison);
        const Light light = measure(drawStar(2.0f, 0.0f, "star_field_behind.png", false, c.buffer));
        EXPECT_EQ(light.lit > 9, c.shows) << light.lit;
        EXPECT_EQ(light.lit == 0, !c.shows) << light.lit;
    }
    device->setState(ZDraw::StateClearDepth, 0, 1.0f);
    device->setState(ZDraw::StateDepthFunction, 0, kLessEqual);
}

// The catalogue's stars fade in the day sky around the camera: a planet of the field's
// zone (radius 1000, its atmosphere 50 higher) with its sun overhead hides them from a
// camera near its ground and just above its air, while they show there at night, in
// twilight dimmer, in space over the day side, and by day when the planet's atmosphere
// is off.
TEST_F(StarFieldDrawTest, TheDaySkyAroundTheCameraHidesTheStars)
{
    const double unfaded = measure(drawStar(2.0f, 0.0f, "star_field_daylight.png", false)).total;
    zone = Ptr<ZScene::Zone>(ZScene::CZone::kCLSID);
    Ptr<HV::Planet> planet(HV::kPlanetClass);
    Ptr<HV::Atmosphere> atmosphere(HV::kAtmosphereClass);
    ZScene::CTransform sunPlace;
    auto sun = ZUtils::make<PlanetTest::StarDouble>();
    Ptr<ZScene::Node> planetNode, sunPlaceNode;
    ASSERT_TRUE(zone && planet && atmosphere && sunPlace);
    // The planet's plug-in, loaded for the planet, registers the application's render
    // helper over the test's: the test's is registered again for the drawing.
    const HVTest::MainProfileRegistration helper;
    ASSERT_EQ(planetNode.query(planet.get()), ZUtils::kSuccess);
    ASSERT_EQ(sunPlaceNode.query(sunPlace.get()), ZUtils::kSuccess);
    planet->setDisplacementRange(1000.0f, 1100.0f);
    planet->setBaseRadius(0.0f);
    atmosphere->setAtmosphereSizeScale(1.05f);
    planet->setAtmosphere(atmosphere.get());
    sun->setInput(ZScene::kAttrWorldMatrix, 0, sunPlaceNode.get(), ZScene::kAttrWorldMatrix, 0);
    planet->setSun(sun.get());
    zone->addNode(planetNode.get());
    struct Case {
        const char* name;
        float height;    // of the camera over the planet's centre, along +y
        Vec3<float> sun; // the sun's place
        bool atmosphere;
        bool shows;
        bool dimmer; // than without the planet
    } cases[] = {
        {"by day near the ground", 1005.0f, {0.0f, 1e8f, 0.0f}, true, false, false},
        {"at night near the ground", 1005.0f, {0.0f, -1e8f, 0.0f}, true, true, false},
        {"in twilight near the ground", 1005.0f, {1e8f, 0.0f, 0.0f}, true, true, true},
        {"over the day side just above the air", 1080.0f, {0.0f, 1e8f, 0.0f}, true, false, false},
        {"in space over the day side", 3000.0f, {0.0f, 1e8f, 0.0f}, true, true, false},
        {"by day with the atmosphere off", 1005.0f, {0.0f, 1e8f, 0.0f}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eye = Vec3<float>(0.0f, c.height, 0.0f);
        sunPlace->setPosition(c.sun);
        ZScene::UpdateState state;
        sunPlaceNode->update(nullptr, state, 0);
        atmosphere->setEnabled(c.atmosphere);
        const Light light = measure(drawStar(2.0f, 0.0f, "star_field_daylight.png", false));
        EXPECT_EQ(light.lit > 0, c.shows) << light.lit;
        if (c.dimmer) {
            EXPECT_LT(light.total, 0.8 * unfaded);
        } else if (c.shows) {
            EXPECT_DOUBLE_EQ(light.total, unfaded);
        }
    }
    zone->removeNode(planetNode.get());
}

} // namespace
