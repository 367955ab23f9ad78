// The star node: the distance at which it switches from its field's sprite to its
// surface (where its disc covers 5/1024 of the screen height), the brightness that
// the surface takes over from the sprite, the surface shader values and the stored form.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>

#include <memory>

#include "StarFieldImpl.h"
#include "StarImpl.h"
#include "planettest/StoredObject.h"
#include "stars/StarsSymbols.h"
#include "zdraw/DrawTypes.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/StoredCount.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/StepContext.h"
#include "zstore/Database.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZMath::Vec3;
using ZUtils::Ptr;

// Every expected distance scales with this radius: SetUp gives it to the star, expectedTransition
// divides it, and the surface state test counts camera distances in multiples of it.
constexpr float kRadius = 6.955e8f;

// A scene with a 1024-pixel-high back buffer, the objects "Camera" and
// "CameraTransform" in an open database, and a star with its field.
class StarTest : public testing::Test {
protected:
    // One screen serves the whole suite. Its height of 1024 is what turns the share 5/1024 into
    // five whole pixels, and the brightness test repeats the same 1024 in its own formula.
    static void SetUpTestSuite() { sScreen = std::make_unique<ZSceneTest::RunningScreen>(1280, 1024); }
    // Releases the screen when the suite ends; otherwise the static pointer would keep it until
    // the process tears down its statics.
    static void TearDownTestSuite() { sScreen.reset(); }

    void SetUp() override
    {
        // The camera and its transform are made under fixed names in the database, and the star is
        // never handed either of them. A failed assertion here keeps the test body from running,
        // so no test sees a null camera.
        ASSERT_EQ(database->createObject(0, "Camera", ZScene::CCamera::kCLSID, ZScene::Camera::kIID, camera.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(database->createObject(0, "CameraTransform", ZScene::CTransform::kCLSID, ZScene::Transform::kIID,
                                         cameraTransform.putVoid()),
                  ZUtils::kSuccess);
        camera->setVAngle(0.8f);
        star->setRadius(kRadius);
        star->setParallax(100.0f);
        star->setMagnitude(4.0f);
        star->setStarField(field.get());
        // Plain pointers to the implementations behind the two members, for the calls that the
        // interfaces lack. They hold nothing themselves and stay valid only as long as star and
        // field do.
        starImpl = static_cast<HV::StarImpl*>(star.get());
        fieldImpl = static_cast<HV::StarFieldImpl*>(field.get());
    }

    // Moves the camera and updates the star.
    void cameraAt(float distance)
    {
        // No test moves the star, so the z coordinate alone serves as the camera's distance. The
        // transform is updated before the star, so that the new place is in force when the star
        // looks at it.
        cameraTransform->setPosition(Vec3<float>(0.0f, 0.0f, distance));
        ZScene::UpdateState state;
        cameraTransform->update(context.get(), state, 0);
        // A second, fresh state, so that wantsUpdate can only have been set by the star's update
        // and not by the transform's.
        ZScene::UpdateState starState;
        star->update(context.get(), starState, 0);
        EXPECT_TRUE(starState.wantsUpdate);
    }

    // A disc of radius r at distance d covers r / (d * tan(vAngle / 2)) of the screen height;
    // solved here for d. With 0.8 the tangent is 0.4228, which gives about 3.37e11, or some 484
    // star radii.
    static float expectedTransition(float vAngle) { return kRadius / (HV::kSurfaceScreenShare * tanf(vAngle * 0.5f)); }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> sScreen;
    // Declared before the camera and its transform: members are destroyed in reverse order, so
    // those two references are dropped before this one to the database.
    Ptr<ZStore::Database> database = ZStoreTest::openMemoryDatabase();
    Ptr<ZScene::Camera> camera;
    Ptr<ZScene::Transform> cameraTransform;
    HV::CStar star;
    HV::CStarField field;
    HV::StarImpl* starImpl = nullptr;
    HV::StarFieldImpl* fieldImpl = nullptr;
    Ptr<ZSceneTest::StepContext> context = ZUtils::make<ZSceneTest::StepContext>(0.1f);
};

TEST_F(StarTest, SwitchesToItsSurfaceWhereItsDiscCoversFivePixelsOfTheScreenHeight)
{
    // Far outside the transition of about 3.37e11, so the star starts out as a sprite. This first
    // update also comes before any reading of the transition distance.
    cameraAt(1e20f);
    const float transition = expectedTransition(0.8f);
    EXPECT_NEAR(starImpl->getTransitionDistance(), transition, transition * 1e-6f);
    EXPECT_FALSE(starImpl->isSurfaceMode());
    EXPECT_TRUE(fieldImpl->hasSprite(star.get()));

    struct Step {
        float distance;
        bool surface;
    };
    const float at = starImpl->getTransitionDistance();
    // Crosses the border in both directions. The exact transition distance counts as surface, and
    // it is reached twice from the sprite side, so a switch back to the sprite must not stop a
    // later one to the surface.
    const Step steps[] = {{at * 1.001f, false}, {at, true}, {at * 0.5f, true}, {at * 1.5f, false}, {at, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.distance);
        cameraAt(step.distance);
        EXPECT_EQ(starImpl->isSurfaceMode(), step.surface);
        // The two forms exclude each other: the field holds the star's sprite exactly while the
        // surface is off, so the star is neither drawn twice nor missing.
        EXPECT_EQ(fieldImpl->hasSprite(star.get()), !step.surface);
    }
}

TEST_F(StarTest, HalvingTheViewAngleRoughlyDoublesTheTransitionDistance)
{
    cameraAt(1e20f);
    float wide = starImpl->getTransitionDistance();
    camera->setVAngle(0.4f);
    // Called directly because no update follows the new view angle: the getter below must already
    // return the recomputed distance.
    starImpl->resolutionChanged(HV::ModeSize{});
    float narrow = starImpl->getTransitionDistance();
    EXPECT_NEAR(narrow, expectedTransition(0.4f), narrow * 1e-6f);
    // The tangent is not linear, hence the wide tolerance: tan(0.4) / tan(0.2) is 0.4228 / 0.2027,
    // about 2.086.
    EXPECT_NEAR(narrow / wide, 2.0f, 0.1f);
}

TEST_F(StarTest, DerivesTheUnsetSurfaceSettingsOnceAndKeepsSetOnes)
{
    // Set before the first update, because that is when unset settings are derived; this one must
    // come through unchanged.
    star->setNoiseScale(3.0f);
    cameraAt(1e20f);
    // For magnitude 4 the flux is 10^-1.6, about 0.0251. The parallax of 100 enters the distance
    // as 0.1, giving 3.09e17. The logarithm of their product is about 36.59, so the noise speed
    // comes to 0.305 and the maximum brightness to 3659.
    const float flux = powf(10.0f, -0.4f * 4.0f);
    const float distance = 3.0856802e16f / 0.1f;
    const float logarithm = logf(flux * distance);
    const float t = 1.0f - 0.4f / 2.4f;
    EXPECT_NEAR(star->getNoiseSpeed(), logarithm * t / 100.0f, 1e-4f);
    EXPECT_EQ(star->getNoiseScale(), 3.0f);
    EXPECT_NEAR(star->getMaxSurfaceBrightness(), logarithm * 100.0f, 1e-2f);
    // At the transition the surface is as bright as the sprite over the disc's pixels,
    // at most the maximum.
    const float transition = starImpl->getTransitionDistance();
    // The disc's radius in pixels, not its width: half of five is 2.5, so the light is spread over
    // 2.5 * 2.5 * pi, about 19.6 pixels.
    const float pixels = 1024.0f * HV::kSurfaceScreenShare * 0.5f;
    float brightness = flux * (distance / transition) * (distance / transition) / (pixels * pixels * 3.1415927f) *
                       20.0f * 1024.0f * 1024.0f;
    EXPECT_NEAR(starImpl->getTransitionBrightness(), fminf(brightness, star->getMaxSurfaceBrightness()),
                1e-3f * brightness);
    // Zero stands for "not set": putting it back lets the next resolution change derive the speed
    // again.
    star->setNoiseSpeed(0.0f);
    starImpl->resolutionChanged(HV::ModeSize{});
    EXPECT_GT(star->getNoiseSpeed(), 0.0f);
}

TEST_F(StarTest, ParallaxZeroGivesInfiniteDerivedSettings)
{
    // Dividing by a zero parallax puts the star at an infinite distance. The logarithm and both
    // settings derived from it become infinite as well, and so does the cap, which therefore no
    // longer limits the transition brightness.
    star->setParallax(0.0f);
    cameraAt(1e20f);
    EXPECT_TRUE(isinf(star->getNoiseSpeed()));
    EXPECT_TRUE(isinf(star->getMaxSurfaceBrightness()));
    EXPECT_TRUE(isinf(starImpl->getTransitionBrightness()));
}

TEST(Star, IntensityIsCappedNearTheStar)
{
    HV::CStar star;
    struct Case {
        float distance;
        float intensity;
    };
    // The values follow 1e26 / d², capped at 60000: 1e12 gives 100 and 1e13 gives 1. At 4e10 the
    // quotient would be 62500, just over the cap, and distance zero must yield the cap instead of
    // an infinity.
    const Case cases[] = {{0.0f, 60000.0f}, {4.0e10f, 60000.0f}, {1e12f, 100.0f}, {1e13f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(star->getIntensityAtDistance(c.distance), c.intensity);
    }
}

// The parameter is the class id of the codec that writes and reads the star.
class StarStoredForms : public testing::TestWithParam<ZUtils::UUID> {};

TEST_P(StarStoredForms, KeepsItsSettingsAndStarField)
{
    HV::CStar star;
    HV::CStarField field;
    // The nine numbers all differ, so two fields swapped between writing and reading would show.
    // They are compared exactly afterwards: the XML text must also bring back the same float.
    star->setRadius(2.0e9f);
    star->setMagnitude(-26.7f);
    star->setBV(0.65f);
    star->setParallax(379.21f);
    star->setSurfaceBrightness(2.5f);
    star->setNoiseScale(1.25f);
    star->setNoiseSpeed(0.5f);
    star->setNoiseMultiplier(3.0f);
    star->setMaxSurfaceBrightness(900.0f);
    star->setStarField(field.get());
    Ptr<ZIO::Persistent> stored;
    stored.query(star.get());
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), GetParam());
    ASSERT_TRUE(copy);
    Ptr<HV::Star> read;
    ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
    EXPECT_EQ(read->getRadius(), 2.0e9f);
    EXPECT_EQ(read->getMagnitude(), -26.7f);
    EXPECT_EQ(read->getBV(), 0.65f);
    EXPECT_EQ(read->getParallax(), 379.21f);
    EXPECT_EQ(read->getSurfaceBrightness(), 2.5f);
    EXPECT_EQ(read->getNoiseScale(), 1.25f);
    EXPECT_EQ(read->getNoiseSpeed(), 0.5f);
    EXPECT_EQ(read->getNoiseMultiplier(), 3.0f);
    EXPECT_EQ(read->getMaxSurfaceBrightness(), 900.0f);
}

INSTANTIATE_TEST_SUITE_P(Codecs, StarStoredForms, testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
                         ZIOTest::codecCaseName);

TEST(StarStoredForm, RefusesVersionOne)
{
    HV::CStar star;
    Ptr<ZIO::Persistent> stored;
    stored.query(star.get());
    // Written as version 5 and then read as version 1 by the same object, so persist has real data
    // before it when it turns the version down.
    std::string bytes =
        ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return stored->persist(codec, 5); });
    EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return stored->persist(codec, 1); }),
              ZUtils::kFailure);
}

// Damaged catalogues whose one star name announces more than it holds: 2.2 GB is
// refused before it sizes anything (the star is not kept); 16 MiB, the largest a
// stream may announce, sizes no more than the stream holds and the name that is there
// is read, through either codec.
TEST(StarFieldDataStoredForm, ANameLengthIsBoundedBeforeItSizesAnything)
{
    // The announced length, how often the range message must be logged, and how many stars must
    // remain. 0x83000000 is 2197815296 bytes; the second case sits exactly on the limit, which is
    // still allowed.
    struct Case {
        uint32_t length;
        size_t refusals;
        uint32_t stars;
    } cases[] = {{0x83000000u, 1, 0}, {uint32_t(ZIO::kMaxStoredCount), 0, 1}};
    for (const ZUtils::UUID& codecId : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.length);
            const std::string bytes = ZIOTest::writeFields(codecId, [&](ZIO::Codec* codec) {
                // Variables rather than constants, because the codec takes pointers: the same
                // calls serve for reading and writing.
                size_t lists = 1, stars = 1;
                uint32_t length = c.length;
                char name[] = "Sirius";
                float value = 1.0f;
                // One group around the fields: an XML document holds one item.
                codec->beginGroup("star");
                codec->beginGroup("starInfos");
                codec->codeSizeT("size", &lists);
                codec->beginGroup("element");
                codec->codeSizeT("size", &stars);
                // The record is written by hand since a name added through addStar would carry its
                // true length. Here the size field can claim anything, while the value holds just
                // the seven bytes of "Sirius" with its terminator.
                codec->beginGroup("hip");
                codec->codeUInt32("size", &length);
                codec->codeString("value", sizeof name, name);
                codec->endGroup("hip");
                for (const char* field : {"RA", "dec", "mag", "BV", "plx"})
                    codec->codeFloat(field, &value);
                codec->endGroup("element");
                codec->endGroup("starInfos");
                codec->codeFloat("minMag", &value);
                codec->codeFloat("maxMag", &value);
                return codec->endGroup("star");
            });
            ASSERT_NE(bytes, "");
            HV::CStarFieldData data;
            Ptr<ZIO::Persistent> stored;
            ASSERT_EQ(stored.query(data.get()), ZUtils::kSuccess);
            // The object is asked for its current version, which is then passed to persist, so the
            // reading does not depend on a number fixed here.
            ZIO::PersistentInfo info{};
            ASSERT_EQ(stored->getPersistentInfo(&info), ZUtils::kSuccess);
            // Created after the writing and anew for each case, so the count below covers this one
            // reading.
            ZTest::LogRecorder log;
            // The result is not looked at: the log count and the number of stars kept tell the two
            // cases apart.
            ZIOTest::readFields(codecId, bytes, [&](ZIO::Codec* codec) {
                ZUtils::Result result = codec->beginGroup("star");
                if (ZUtils::succeeded(result))
                    result = stored->persist(codec, info.version);
                // The group is closed only after a successful read, so an earlier failure is
                // returned as it is.
                return ZUtils::succeeded(result) ? codec->endGroup("star") : result;
            });
            EXPECT_EQ(log.count("Stored count out of range"), c.refusals) << log.matching("");
            ASSERT_EQ(data->getStarCount(0), c.stars);
            if (c.stars) {
                const char* name = nullptr;
                float ra, dec, mag, bv, plx;
                ASSERT_EQ(data->getStar(0, 0, &name, &ra, &dec, &mag, &bv, &plx), ZUtils::kSuccess);
                EXPECT_STREQ(name, "Sirius");
            }
        }
}

TEST(StarFieldDataStoredForm, KeepsItsStarsInBothCodecs)
{
    for (const ZUtils::UUID& codecId : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        HV::CStarFieldData data;
        // The lists must exist before a star can go into list 1. List 0 stays empty and has to
        // keep its place in the stored form, or the stars would come back under another index.
        data->setListCount(2);
        data->addStar(1, "Sirius", 101.3f, -16.7f, -1.46f, 0.0f, 379.2f);
        data->addStar(1, "", 1.0f, 2.0f, 3.0f, 4.0f, 5.0f);
        Ptr<ZIO::Persistent> stored;
        ASSERT_EQ(stored.query(data.get()), ZUtils::kSuccess);
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), codecId);
        ASSERT_TRUE(copy);
        Ptr<HV::StarFieldData> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        ASSERT_EQ(read->getStarCount(1), 2u);
        const char* name = nullptr;
        float ra, dec, mag, bv, plx;
        ASSERT_EQ(read->getStar(1, 0, &name, &ra, &dec, &mag, &bv, &plx), ZUtils::kSuccess);
        EXPECT_STREQ(name, "Sirius");
        EXPECT_EQ(plx, 379.2f);
        ASSERT_EQ(read->getStar(1, 1, &name, &ra, &dec, &mag, &bv, &plx), ZUtils::kSuccess);
        // An empty name must come back as an empty string: EXPECT_STREQ treats a null pointer as
        // different from "".
        EXPECT_STREQ(name, "");
    }
}

TEST(STARSSymbols, MapsTheElevenSurfaceValues)
{
    Ptr<ZUtils::SymbolProvider> provider(HV::kSTARSSymbolProviderClass);
    ASSERT_TRUE(provider);
    ZUtils::CSymbolManager symbols;
    // The provider only fills the manager; the names are then looked up in the manager itself.
    provider->addSymbols(symbols.get());
    EXPECT_EQ(symbols->lookup("StarSurfaceCurrentTime"), HV::kStarSurfaceCurrentTime);
    EXPECT_EQ(symbols->lookup("permsampler"), HV::kStarPermSampler);
    EXPECT_EQ(symbols->lookup("gradsampler"), HV::kStarGradSampler);
    EXPECT_EQ(symbols->lookup("StarSurfaceNoiseOctaves"), HV::kStarSurfaceNoiseOctaves);
    EXPECT_EQ(symbols->lookup("StarSurfaceDisplacementRange"), HV::kStarSurfaceDisplacementRange);
}

} // namespace

namespace {

// The surface shader's values, read back from the null device that keeps them.
TEST_F(StarTest, AppliesTheSurfaceStatesItsShadersRead)
{
    ZDraw::Renderer* device = sScreen->device();
    // Each id is given its type on the device before the star writes to it: six single floats
    // here, two four-part colours below.
    for (uint32_t id : {HV::kStarSurfaceCurrentTime, HV::kStarSurfaceNoiseSpeed, HV::kStarSurfaceNoiseScale,
                        HV::kStarSurfaceNoiseMultiplier, HV::kStarSurfaceBrightness, HV::kStarSurfaceNoiseOctaves})
        device->declareUserState(id, 0, ZDraw::kStateFloat, "");
    for (uint32_t id : {HV::kStarSurfaceColour, HV::kStarSurfaceBaseColour})
        device->declareUserState(id, 0, ZDraw::kStateVec4f, "");
    star->setBV(0.0f);
    star->setNoiseSpeed(0.25f);
    star->setNoiseScale(2.0f);
    field->setBatchLevel(2);
    Ptr<ZRender::RenderContext> renderContext(ZRender::CRenderContext::kCLSID);
    ASSERT_TRUE(renderContext);
    // The context's value 90 must reach the shader as a time of 3.0, a thirtieth of it.
    renderContext->setUserValue(90);

    struct Case {
        float radii; // camera distance in star radii
        bool detailed;
    };
    // Detail ends at 16 radii, and that distance itself already counts as not detailed.
    // Multiplying by 16 is exact in floating point, so the last case lands on the border.
    const Case cases[] = {{4.0f, true}, {15.9f, true}, {16.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radii);
        cameraAt(c.radii * kRadius);
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails.
        bool detailed = !c.detailed;
        ASSERT_EQ(star->applySurfaceStates(renderContext.get(), device, detailed), ZUtils::kSuccess);
        EXPECT_EQ(detailed, c.detailed);
        float value = 0.0f;
        device->getState(HV::kStarSurfaceCurrentTime, 0, value);
        EXPECT_FLOAT_EQ(value, 3.0f);
        device->getState(HV::kStarSurfaceNoiseSpeed, 0, value);
        EXPECT_EQ(value, 0.25f);
        device->getState(HV::kStarSurfaceNoiseOctaves, 0, value);
        EXPECT_EQ(value, 4.0f);
        // Within four radii plus the transition distance the surface fades from its own
        // brightness towards the sprite's.
        float f = std::clamp((c.radii * kRadius - 4.0f * kRadius) / starImpl->getTransitionDistance(), 0.0f, 1.0f);
        device->getState(HV::kStarSurfaceBrightness, 0, value);
        // 1.5 is the star's own brightness, left at its default here. At 4 radii f is 0 and the
        // result is 1.5. At 16 radii f is 12 / 484, about 0.025, so with a transition brightness
        // of 3659 the sum is about 2.25 + 1.50 = 3.74.
        EXPECT_NEAR(value, f * f * starImpl->getTransitionBrightness() + (1.0f - f * f) * 1.5f, 1e-3f);
        ZDraw::Vec4f colour;
        device->getState(HV::kStarSurfaceColour, 0, colour);
        EXPECT_FLOAT_EQ(colour.x, float(0xD3) / 255.0f);
        EXPECT_FLOAT_EQ(colour.z, 1.0f);
    }
}

} // namespace
