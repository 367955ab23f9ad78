// The jovian: the planet operations it passes to its render planet or refuses, what it
// answers without a render planet, the noise settings, the surface made at the first
// scheduling (a drawn seed kept, a given texture used as it is), the per-frame surface
// values and near decision, and the stored form.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "JovianImpl.h"
#include "jovian/Jovian.h"
#include "jovian/JovianSymbols.h"
#include "planettest/StoredObject.h"
#include "zdraw/DrawTypes.h"
#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/BinaryCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/Texture.h"
#include "zscene/Transform.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/StepContext.h"
#include "zstore/Database.h"
#include "zstoretest/MemoryDatabase.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// The jovian starts without its render planet, and each test that needs one sets it, so the
// behaviour with and without a planet can be checked on the same fixture.
struct JovianTest : testing::Test {
    void SetUp() override { ASSERT_TRUE(jovian && planet && device && context); }

    // Scheduling goes through the jovian's Renderable interface. The result is returned unchecked,
    // because some tests expect it to fail.
    ZUtils::Result schedule(HV::Jovian* body)
    {
        Ptr<ZRender::Renderable> renderable;
        EXPECT_EQ(renderable.query(body), ZUtils::kSuccess);
        return renderable->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0);
    }

    Ptr<HV::Jovian> jovian{HV::kJovianClass};
    Ptr<HV::Planet> planet{HV::kPlanetClass};
    ZSceneTest::NullDevice device;
    Ptr<ZRender::RenderContext> context{ZRender::CRenderContext::kCLSID};
};

// Without a render planet, operations that report a status fail, while getters still answer with a
// zero, false or null value that a caller can use without checking for the planet first.
TEST_F(JovianTest, WithoutARenderPlanetPassedOperationsFailAndValuesAreZero)
{
    EXPECT_EQ(schedule(jovian.get()), ZUtils::kFailure);
    // Each call is kept as a function beside its name, so that a failing entry is named in the
    // message and the rest are still run.
    struct Status {
        const char* name;
        std::function<ZUtils::Result()> call;
    } statuses[] = {
        {"setDisplacementRange", [&] { return jovian->setDisplacementRange(1.0f, 2.0f); }},
        {"setTessellation", [&] { return jovian->setTessellation(8); }},
        {"rebuild", [&] { return jovian->rebuild(); }},
        {"applyRenderStates", [&] { return jovian->applyRenderStates(device.get(), context.get(), nullptr); }},
        {"getBoundingBox",
         [&] {
             ZMath::Box3f box;
             ZMath::Matrix4f matrix;
             return jovian->getBoundingBox(box, matrix);
         }},
    };
    for (const Status& s : statuses)
        EXPECT_EQ(s.call(), ZUtils::kFailure) << s.name;
    EXPECT_EQ(jovian->getRadius(), 0.0f);
    EXPECT_EQ(jovian->getInitialRadius(), 0.0f);
    EXPECT_EQ(jovian->getGroupCount(), 0u);
    EXPECT_EQ(jovian->getTessellation(), 0);
    EXPECT_FALSE(jovian->isReady());
    EXPECT_EQ(jovian->getSlotRuntime(0, 0), nullptr);
    const ZMath::Vec3<float>* camera = jovian->getCameraPosition();
    // The camera position is the exception among the pointers: it points to a zero vector rather
    // than being null, so callers may read through it even without a planet.
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->length(), 0.0f);
    // These two report nothing; what is tested is that they can be called with no planet to pass
    // them to.
    jovian->activate();
    jovian->deactivate();
    // It starts as true so that the false afterwards shows the output is written even when the
    // call fails.
    bool near = true;
    EXPECT_EQ(jovian->applySurfaceStates(context.get(), device.get(), near), ZUtils::kFailure);
    EXPECT_FALSE(near);
}

// A jovian has no terrain of its own to change. The displacement range reaches the render planet
// unaltered, whereas height, colour, road and fractal settings are refused at the jovian and leave
// the planet as it was.
TEST_F(JovianTest, PassesThePlanetOperationsToItsRenderPlanetAndRefusesTerrain)
{
    jovian->setRenderPlanet(planet.get());
    ASSERT_EQ(jovian->setDisplacementRange(7.0e7f, 7.2e7f), ZUtils::kSuccess);
    float minimum = 0.0f;
    float maximum = 0.0f;
    planet->getDisplacementRange(&minimum, &maximum);
    EXPECT_EQ(minimum, 7.0e7f);
    EXPECT_EQ(maximum, 7.2e7f);
    EXPECT_EQ(jovian->getRadius(), planet->getRadius());

    // Switching a height feature off succeeds, because that is the state the jovian is already in;
    // only switching it on is refused. Code that clears these flags on every planet therefore sees
    // no error from a jovian.
    struct Refused {
        const char* name;
        std::function<ZUtils::Result()> call;
        ZUtils::Result expected;
    } cases[] = {
        {"height on", [&] { return jovian->setHasHeight(true); }, ZUtils::kFailure},
        {"height off", [&] { return jovian->setHasHeight(false); }, ZUtils::kSuccess},
        {"fractal height on", [&] { return jovian->setFractalHeight(true); }, ZUtils::kFailure},
        {"fractal height off", [&] { return jovian->setFractalHeight(false); }, ZUtils::kSuccess},
        {"colour", [&] { return jovian->setColor(1.0f, 0.0f, 0.0f); }, ZUtils::kFailure},
        {"road render", [&] { return jovian->setRoadRender(true); }, ZUtils::kFailure},
        {"global renderer", [&] { return jovian->addGlobalRenderer(nullptr); }, ZUtils::kFailure},
        {"fractal seed", [&] { return jovian->setFractalSeed(3); }, ZUtils::kFailure},
        {"detail noise", [&] { return jovian->setHeightDetailNoiseFrequency(2.0f); }, ZUtils::kFailure},
        {"reset height", [&] { return jovian->resetFractalHeight(); }, ZUtils::kFailure},
    };
    for (const Refused& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.name;
    // Read after the whole table has run, these show that no refused call left a value behind: the
    // seed is still 0, not the 3 that was passed.
    EXPECT_FALSE(jovian->hasHeight());
    EXPECT_FALSE(jovian->isFractalHeight());
    EXPECT_EQ(jovian->getFractalSeed(), 0u);
    EXPECT_EQ(jovian->getHeightDetailNoiseFrequency(), 0.0f);
    EXPECT_FALSE(planet->isFractalHeight()) << "the render planet is left alone";
}

// The world matrix at index 0 is the one input accepted. Index 1 and the next attribute number are
// each refused, which checks both parts of the address separately. No render planet is set, so the
// jovian must keep the link itself.
TEST_F(JovianTest, OffersOnlyTheParentTransformInput)
{
    Ptr<ZScene::Node> source;
    EXPECT_EQ(jovian->getInput(ZScene::kAttrWorldMatrix, 1, source.put(), nullptr, nullptr), ZUtils::kFailure);
    EXPECT_EQ(jovian->getInput(ZScene::kAttrWorldMatrix + 1, 0, source.put(), nullptr, nullptr), ZUtils::kFailure);
    Ptr<ZScene::Transform> transform(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(transform);
    EXPECT_EQ(jovian->setInput(ZScene::kAttrWorldMatrix + 1, 0, transform.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kFailure);
    ASSERT_EQ(jovian->setInput(ZScene::kAttrWorldMatrix, 0, transform.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    ASSERT_EQ(jovian->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(transform.get()));
}

// The object is created in a store so that its modified flag can be watched: a change to a stored
// setting must raise it, and a call that changes nothing, or changes only an unstored value, must
// not.
TEST_F(JovianTest, NoiseTexturesChangeOnlyTogetherAndOctavesRefuseZero)
{
    PlanetTest::StoredObject<HV::Jovian> jupiter(HV::kJovianClass, "Jupiter");
    ASSERT_TRUE(jupiter.stored);
    Ptr<ZRender::Texture> perm(ZRender::CRenderTexture::kCLSID);
    Ptr<ZRender::Texture> grad(ZRender::CRenderTexture::kCLSID);
    Ptr<ZRender::Texture> other(ZRender::CRenderTexture::kCLSID);
    ASSERT_TRUE(perm && grad && other);

    Ptr<ZRender::Texture> outPerm;
    Ptr<ZRender::Texture> outGrad;
    // Both pointers start empty and must stay so, which makes them usable as the check that
    // nothing was written.
    jupiter->getNoiseTextures(outPerm.put(), outGrad.put());
    EXPECT_FALSE(outPerm || outGrad) << "none held: nothing written";

    ASSERT_EQ(jupiter->setNoiseTextures(perm.get(), grad.get()), ZUtils::kSuccess);
    EXPECT_TRUE(jupiter.stored->isModified());
    // The flag is lowered after the first real change, so that the later checks see only what the
    // calls after this point do.
    jupiter.stored->setModified(false);
    // One texture of the pair is new and the other is already held. The call reports success but
    // ignores both, so perm is still returned afterwards and other is not; a caller must not take
    // kSuccess to mean the pair was replaced.
    EXPECT_EQ(jupiter->setNoiseTextures(other.get(), grad.get()), ZUtils::kSuccess);
    EXPECT_FALSE(jupiter.stored->isModified()) << "the gradient texture is held already";
    jupiter->getNoiseTextures(outPerm.put(), outGrad.put());
    EXPECT_EQ(outPerm.get(), perm.get());
    EXPECT_EQ(outGrad.get(), grad.get());

    // Zero is refused and the count stays at its initial 3, while 6 is taken.
    EXPECT_EQ(jupiter->setNoiseOctaves(0), ZUtils::kInvalidData);
    EXPECT_EQ(jupiter->getNoiseOctaves(), 3u);
    EXPECT_EQ(jupiter->setNoiseOctaves(6), ZUtils::kSuccess);
    EXPECT_EQ(jupiter->getNoiseOctaves(), 6u);
    EXPECT_FALSE(jupiter.stored->isModified()) << "the octave count is not stored";

    ZUtils::CSymbolManager symbols;
    ASSERT_TRUE(symbols);
    // The symbol is that of the name the object was stored under, equal to what a separately made
    // symbol manager gives for the same text, and a second call returns the same one.
    const uint32_t name = jupiter->getNameSymbol();
    EXPECT_EQ(name, symbols->intern("Jupiter"));
    EXPECT_EQ(jupiter->getNameSymbol(), name);
}

// Seed 0 means that none is set. Only then, and only without a given texture, does scheduling draw
// a seed, and the drawn one is never left at 0 here; a set seed such as 77 comes through
// unchanged.
TEST_F(JovianTest, TheFirstSchedulingDrawsASeedOnlyWhenNoneIsSetAndNoTextureIsGiven)
{
    struct Case {
        const char* name;
        uint32_t seed;
        bool givenTexture;
        bool seedDrawn;
    } cases[] = {{"seed 0", 0, false, true}, {"seed set", 77, false, false}, {"texture given", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<HV::Jovian> body(HV::kJovianClass);
        Ptr<HV::Planet> sphere(HV::kPlanetClass);
        body->setRenderPlanet(sphere.get());
        body->setSurfaceTextureSeed(c.seed);
        Ptr<ZRender::Texture> given(ZRender::CRenderTexture::kCLSID);
        if (c.givenTexture)
            body->setSurfaceTexture(given.get());
        // The result is not checked, because the given texture has no format and scheduling fails
        // in that case; the seed must still be left alone.
        schedule(body.get());
        if (c.seedDrawn)
            EXPECT_NE(body->getSurfaceTextureSeed(), 0u);
        else
            EXPECT_EQ(body->getSurfaceTextureSeed(), c.seed);
        // The given texture has no device sampler to look at, so the ramp checks apply to the two
        // generated cases only.
        if (c.givenTexture)
            continue;
        // The generated ramp is bound for the surface shader.
        bool near = false;
        ASSERT_EQ(body->applySurfaceStates(context.get(), device.get(), near), ZUtils::kSuccess);
        Ptr<ZDraw::Sampler> sampler;
        Ptr<ZDraw::TextureBase> bound;
        ASSERT_EQ(device->getSampler(HV::kJovianSurfaceSampler, 0, sampler.put()), ZUtils::kSuccess);
        ASSERT_TRUE(sampler);
        ASSERT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
        Ptr<ZDraw::Texture> texture;
        ASSERT_EQ(texture.query(bound.get()), ZUtils::kSuccess);
        // The ramp is one texel high and 2048 = 2^11 wide, so halving down to a single texel takes
        // 11 steps and gives 12 levels with the first.
        EXPECT_EQ(texture->getLevelCount(), 12u);
        uint32_t width = 0;
        uint32_t height = 0;
        texture->getLevelExtent(0, width, height);
        EXPECT_EQ(width, 2048u);
        EXPECT_EQ(height, 1u);
    }
}

// The first scheduling fails and must leave nothing behind that would make the jovian think its
// surface is done. Once the texture has a format and an extent, the next scheduling has to pick it
// up without the texture being set again.
TEST_F(JovianTest, ASurfaceThatCannotBeMadeIsTriedAgainAtTheNextScheduling)
{
    // A given surface texture without a format has no device sampler yet.
    ZRender::CRenderTexture given;
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ASSERT_TRUE(given && format);
    jovian->setRenderPlanet(planet.get());
    jovian->setSurfaceTexture(given.get());
    const ZUtils::Result first = schedule(jovian.get());
    ASSERT_TRUE(ZUtils::failed(first));
    bool near = false;
    // Applying the states after the failure shows whether a sampler was kept, since it would be
    // bound on the device here.
    jovian->applySurfaceStates(context.get(), device.get(), near);
    Ptr<ZDraw::Sampler> bound;
    device->getSampler(HV::kJovianSurfaceSampler, 0, bound.put());
    EXPECT_FALSE(bound) << "no sampler kept";

    given->setFormat(format.get());
    given->setExtent(16, 1);
    schedule(jovian.get());
    jovian->applySurfaceStates(context.get(), device.get(), near);
    ASSERT_EQ(device->getSampler(HV::kJovianSurfaceSampler, 0, bound.put()), ZUtils::kSuccess);
    // The texture gives out its own sampler, and comparing the pointers proves that the given
    // texture is bound and not a generated ramp.
    Ptr<ZDraw::Sampler> own;
    ASSERT_EQ(given->getDrawTexture(device.get(), context.get(), own.put()), ZUtils::kSuccess);
    EXPECT_EQ(bound.get(), own.get());
    EXPECT_EQ(jovian->getSurfaceTextureSeed(), 0u) << "a given texture draws no seed";
}

// Near means strictly closer than 16 initial radii: 15.9 radii is near, exactly 16.0 is not. The
// values read afterwards mix settings made here with ones left at their defaults, so both are seen
// to reach the device.
TEST_F(JovianTest, SetsTheSurfaceValuesAndIsNearWithinSixteenRadii)
{
    const Ptr<ZStore::Database> database = ZStoreTest::openMemoryDatabase();
    Ptr<ZScene::Transform> camera;
    // The jovian is never passed this camera, so the stored name is what connects the two; under
    // another name the distances below would have no effect.
    ASSERT_EQ(database->createObject(0, "CameraTransform", ZScene::CTransform::kCLSID, ZScene::Transform::kIID,
                                     camera.putVoid()),
              ZUtils::kSuccess);
    planet->setDisplacementRange(1000.0f, 1000.0f);
    jovian->setRenderPlanet(planet.get());
    jovian->setNoiseFrequency(4.0f);
    jovian->setNoiseOctaves(7);
    // The time is this value divided by 30, so 90 gives the 3.0 read back below.
    context->setUserValue(90);
    // The surface shader's profile declares its values on the device.
    for (uint32_t id : {HV::kJovianCurrentTime, HV::kJovianNoiseFrequency, HV::kJovianNoiseAmplitude,
                        HV::kJovianNoiseSpeed, HV::kJovianNoiseOctaves})
        ASSERT_EQ(device->declareUserState(id, 0, ZDraw::kStateFloat, ""), ZUtils::kSuccess);
    // The level clamp is declared and read as an integer, unlike the five values above; the octave
    // count is set as an integer but reaches the device as a float, 7 becoming 7.0.
    ASSERT_EQ(device->declareUserState(HV::kJovianMaxNodeLevelClamp, 0, ZDraw::kStateInt, ""), ZUtils::kSuccess);
    Ptr<ZSceneTest::StepContext> step = ZUtils::make<ZSceneTest::StepContext>(0.1f);
    const float radius = planet->getInitialRadius();
    ASSERT_GT(radius, 0.0f);
    struct Case {
        float distance;
        bool near;
    } cases[] = {{0.0f, true}, {15.9f * radius, true}, {16.0f * radius, false}, {100.0f * radius, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The jovian has no parent transform here, so the camera's position gives the distance
        // directly. The camera is updated first, then the jovian, which works out its distance
        // from the result.
        camera->setPosition(ZMath::Vec3<float>(0.0f, c.distance, 0.0f));
        ZScene::UpdateState state;
        camera->update(step.get(), state, 0);
        jovian->update(step.get(), state, 0);
        // Starting from the opposite answer means a call that failed to write the output could not
        // pass.
        bool near = !c.near;
        ASSERT_EQ(jovian->applySurfaceStates(context.get(), device.get(), near), ZUtils::kSuccess);
        EXPECT_EQ(near, c.near);
    }
    float value = 0.0f;
    device->getState(HV::kJovianCurrentTime, 0, value);
    EXPECT_EQ(value, 3.0f);
    device->getState(HV::kJovianNoiseFrequency, 0, value);
    EXPECT_EQ(value, 4.0f);
    // Amplitude, speed and the level clamp are not set in this test, so 1.5, 0.01 and 5 are what a
    // new jovian starts with.
    device->getState(HV::kJovianNoiseAmplitude, 0, value);
    EXPECT_EQ(value, 1.5f);
    device->getState(HV::kJovianNoiseSpeed, 0, value);
    EXPECT_EQ(value, 0.01f);
    device->getState(HV::kJovianNoiseOctaves, 0, value);
    EXPECT_EQ(value, 7.0f);
    int32_t clamp = 0;
    device->getState(HV::kJovianMaxNodeLevelClamp, 0, clamp);
    EXPECT_EQ(clamp, 5);
}

// No scheduling is done here: the noise textures are bound by applySurfaceStates alone and do not
// depend on the surface having been made.
TEST_F(JovianTest, BindsTheNoiseTexturesRepeatingUnderTheirSamplerNames)
{
    ZUtils::CSymbolManager symbols;
    ZRender::CRenderTexture perm;
    ZRender::CRenderTexture grad;
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ASSERT_TRUE(symbols && perm && grad && format);
    // Both textures need a format and an extent before they can give a device sampler to bind.
    for (ZRender::RenderTexture* texture : {perm.get(), grad.get()}) {
        texture->setFormat(format.get());
        texture->setExtent(8, 8);
    }
    jovian->setRenderPlanet(planet.get());
    jovian->setNoiseTextures(perm.get(), grad.get());
    bool near = false;
    ASSERT_EQ(jovian->applySurfaceStates(context.get(), device.get(), near), ZUtils::kSuccess);
    struct Case {
        const char* name;
        ZRender::Texture* texture;
    } cases[] = {{"permsampler", perm.get()}, {"gradsampler", grad.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<ZDraw::Sampler> bound;
        // The samplers are looked up by interned name, unlike the surface sampler, which has a
        // fixed id.
        ASSERT_EQ(device->getSampler(symbols->intern(c.name), 0, bound.put()), ZUtils::kSuccess);
        Ptr<ZDraw::Sampler> own;
        ASSERT_EQ(c.texture->getDrawTexture(device.get(), context.get(), own.put()), ZUtils::kSuccess);
        EXPECT_EQ(bound.get(), own.get());
        uint32_t u = 0, v = 0, w = 0;
        ASSERT_TRUE(bound);
        bound->getAddressMode(u, v, w);
        EXPECT_EQ(u, uint32_t(ZDraw::kAddressWrap));
        EXPECT_EQ(v, uint32_t(ZDraw::kAddressWrap));
        EXPECT_EQ(w, uint32_t(ZDraw::kAddressWrap));
    }
}

// Amplitude and speed differ from their defaults of 1.5 and 0.01, so a setting missing from the
// stored form would show. The fractions used are exact in binary, which allows comparing for
// equality after the round trip.
TEST(JovianStoredForm, KeepsItsSettings)
{
    Ptr<HV::Jovian> jovian(HV::kJovianClass);
    ASSERT_TRUE(jovian);
    jovian->setSurfaceTextureSeed(4242);
    jovian->setNoiseFrequency(2.5f);
    jovian->setNoiseAmplitude(0.75f);
    jovian->setNoiseSpeed(0.125f);
    // Set to 9 only to show that it is lost: the copy reads back the initial 3, so whoever loads a
    // jovian has to set the count again.
    jovian->setNoiseOctaves(9);
    Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(jovian.get()), ZUtils::kSuccess);
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(persistent.get(), ZIO::CBinaryCodec::kCLSID);
    Ptr<HV::Jovian> read;
    ASSERT_TRUE(copy);
    ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
    EXPECT_EQ(read->getSurfaceTextureSeed(), 4242u);
    EXPECT_EQ(read->getNoiseFrequency(), 2.5f);
    EXPECT_EQ(read->getNoiseAmplitude(), 0.75f);
    EXPECT_EQ(read->getNoiseSpeed(), 0.125f);
    EXPECT_EQ(read->getNoiseOctaves(), 3u) << "the octave count is not stored";
    Ptr<HV::Planet> none;
    read->getRenderPlanet(none.put());
    EXPECT_FALSE(none);
}

} // namespace
