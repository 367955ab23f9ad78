// The cloud layer on the null device: its defaults, setters that mark the stored layer
// modified only on a change, the first planet kept, the noise textures given once, the
// stored form, the CLOUD symbols, the cloud states set for the shaders, the base map's
// group check, and drawing that leaves the device's states as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ChunkDouble.h"
#include "clouds/CloudRenderer.h"
#include "misc/AppServices.h"
#include "planet/ChunkRuntime.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "planettest/StoredObject.h"
#include "task/Task.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zrender/Texture.h"
#include "zscenetest/NullDevice.h"
#include "zstore/Storable.h"
#include "ztest/LogRecorder.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

using CloudsTest::ChunkDouble;

// Checks the cloud layer's parameters, storage, symbols, map slots and drawing. Parameter and
// codec tests create a layer alone, the modified-flag tests use one in a stored object, and the
// tests that draw or ask for maps put one on a planet beside a null device. There the user states
// are declared on the device before the layer sets them, and the shader and noise textures are
// given before it renders. That shader names a class no profile has, so render() goes through its
// state changes with the shader unresolved.
TEST(CloudRenderer, ANewLayerHasTheDefaultParameters)
{
    Ptr<HV::CloudRenderer> clouds(HV::kCloudRendererClass);
    ASSERT_TRUE(clouds);
    float colour[4] = {};
    clouds->getColour(colour[0], colour[1], colour[2], colour[3]);
    EXPECT_EQ(std::vector<float>(colour, colour + 4), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
    // The setter test below passes these same defaults as the values already held, so a changed
    // default has to change in both places.
    EXPECT_EQ(clouds->getHeight(), 200000.0f);
    EXPECT_EQ(clouds->getDepth(), 20000.0f);
    EXPECT_EQ(clouds->getNoiseMinimum(), 0.25f);
    EXPECT_EQ(clouds->getNoiseFrequency(), 14.5f);
    EXPECT_EQ(clouds->getNoiseAmplitude(), 1.0f);
    EXPECT_EQ(clouds->getNoiseSpeed(), 0.0f);
    EXPECT_EQ(clouds->getNoiseOctaves(), 6u);
}

// A layer stored in an open memory database.
struct StoredCloudsTest : testing::Test {
    // A fatal failure in SetUp keeps the test body from running with a null stored pointer.
    void SetUp() override { ASSERT_TRUE(layer.stored); }
    // Has to stay ahead of the two pointers below, which are initialised from it in declaration
    // order.
    PlanetTest::StoredObject<HV::CloudRenderer> layer{HV::kCloudRendererClass, "Clouds"};
    HV::CloudRenderer* clouds = layer.object.get();
    ZStore::Storable* stored = layer.stored.get();
};

TEST_F(StoredCloudsTest, ASetterMarksTheLayerModifiedOnlyWhenTheValueChanges)
{
    Ptr<ZRender::Shader> shader{ZRender::CProfileShaderClass::kCLSID};
    using Set = std::function<void(HV::CloudRenderer&, bool)>;
    // A false call passes the default of a new layer, a true call another value. Each row sets its
    // own property, so the rows do not depend on their order.
    struct Case {
        const char* name;
        Set set; // to the current value (false) or another (true)
    } cases[] = {
        {"colour", [](HV::CloudRenderer& c, bool o) { c.setColour(1.0f, 1.0f, o ? 0.5f : 1.0f, 1.0f); }},
        {"height", [](HV::CloudRenderer& c, bool o) { c.setHeight(o ? 1.0f : 200000.0f); }},
        {"depth", [](HV::CloudRenderer& c, bool o) { c.setDepth(o ? 1.0f : 20000.0f); }},
        {"noise minimum", [](HV::CloudRenderer& c, bool o) { c.setNoiseMinimum(o ? 0.5f : 0.25f); }},
        {"noise frequency", [](HV::CloudRenderer& c, bool o) { c.setNoiseFrequency(o ? 1.0f : 14.5f); }},
        {"noise amplitude", [](HV::CloudRenderer& c, bool o) { c.setNoiseAmplitude(o ? 2.0f : 1.0f); }},
        {"noise speed", [](HV::CloudRenderer& c, bool o) { c.setNoiseSpeed(o ? 0.1f : 0.0f); }},
        {"noise octaves", [](HV::CloudRenderer& c, bool o) { c.setNoiseOctaves(o ? 3u : 6u); }},
        {"shader", [&](HV::CloudRenderer& c, bool o) { c.setSource(o ? shader.get() : nullptr); }},
    };
    for (const Case& c : cases) {
        // Cleared for each row, because the row before has just marked the layer modified.
        stored->setModified(false);
        c.set(*clouds, false);
        EXPECT_FALSE(stored->isModified()) << c.name << " set to its value";
        c.set(*clouds, true);
        EXPECT_TRUE(stored->isModified()) << c.name << " changed";
    }
    // The flag alone would not show that the values arrived, so two are read back: the 0.5 given
    // for the third colour component and the 3 octaves.
    float colour[4] = {};
    clouds->getColour(colour[0], colour[1], colour[2], colour[3]);
    EXPECT_EQ(colour[2], 0.5f);
    EXPECT_EQ(clouds->getNoiseOctaves(), 3u);
}

TEST_F(StoredCloudsTest, TheNoiseTexturesAreGivenOnce)
{
    Ptr<ZRender::Texture> permutation, gradient;
    // Before textures are given, the getter fails instead of answering kSuccess with null ones.
    EXPECT_EQ(clouds->getNoiseTextures(permutation.put(), gradient.put()), ZUtils::kFailure) << "none held";
    Ptr<ZRender::Texture> first{ZRender::CMipMapTexture::kCLSID};
    Ptr<ZRender::Texture> second{ZRender::CMipMapTexture::kCLSID};
    ASSERT_TRUE(first && second);
    // Cleared so that the flag checked below comes from setNoiseTextures alone.
    stored->setModified(false);
    EXPECT_EQ(clouds->setNoiseTextures(first.get(), second.get()), ZUtils::kSuccess);
    EXPECT_TRUE(stored->isModified());
    ZTest::LogRecorder log;
    // The same two textures in swapped order, so an overwrite would show in the pointers compared
    // below.
    EXPECT_EQ(clouds->setNoiseTextures(second.get(), first.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("The cloud noise textures are set already"), 1u);
    ASSERT_EQ(clouds->getNoiseTextures(permutation.put(), gradient.put()), ZUtils::kSuccess);
    EXPECT_EQ(permutation.get(), first.get());
    EXPECT_EQ(gradient.get(), second.get());
}

class CloudStoredForms : public testing::TestWithParam<ZUtils::UUID> {};

TEST_P(CloudStoredForms, KeepTheParametersAndTheShader)
{
    Ptr<HV::CloudRenderer> clouds(HV::kCloudRendererClass);
    ZRender::CProfileShaderClass shader;
    ZUtils::CSymbolManager symbols;
    ASSERT_TRUE(clouds && shader && symbols);
    shader->setClassName(symbols->intern("CloudLayer"));
    clouds->setSource(shader.get());
    // Each value from here on differs from a new layer's default, so a parameter lost on the way
    // through the codec would come back as its default and fail the comparison.
    clouds->setColour(0.9f, 0.8f, 0.7f, 0.6f);
    clouds->setHeight(5000.0f);
    clouds->setDepth(700.0f);
    clouds->setNoiseMinimum(0.125f);
    clouds->setNoiseFrequency(3.0f);
    clouds->setNoiseAmplitude(0.5f);
    clouds->setNoiseSpeed(0.25f);
    clouds->setNoiseOctaves(4);
    Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(clouds.get()), ZUtils::kSuccess);
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(persistent.get(), GetParam());
    Ptr<HV::CloudRenderer> read;
    ASSERT_TRUE(copy);
    ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
    float colour[4] = {};
    read->getColour(colour[0], colour[1], colour[2], colour[3]);
    // Compared exactly, so the stored form has to keep enough digits for 0.9f to come back as the
    // same float.
    EXPECT_EQ(std::vector<float>(colour, colour + 4), (std::vector<float>{0.9f, 0.8f, 0.7f, 0.6f}));
    EXPECT_EQ(read->getHeight(), 5000.0f);
    EXPECT_EQ(read->getDepth(), 700.0f);
    EXPECT_EQ(read->getNoiseMinimum(), 0.125f);
    EXPECT_EQ(read->getNoiseFrequency(), 3.0f);
    EXPECT_EQ(read->getNoiseAmplitude(), 0.5f);
    EXPECT_EQ(read->getNoiseSpeed(), 0.25f);
    EXPECT_EQ(read->getNoiseOctaves(), 4u);
    // The shader is recognised by its class name, not by its pointer, since the copy's shader is
    // read from the stored form.
    Ptr<ZRender::Shader> readShader;
    read->getSource(readShader.put());
    Ptr<ZRender::ProfileShaderClass> profileShader;
    ASSERT_EQ(profileShader.query(readShader.get()), ZUtils::kSuccess);
    EXPECT_EQ(profileShader->getClassName(), symbols->intern("CloudLayer"));
}

// Runs the test once with the binary codec and once with the XML codec, whose class ids are the
// parameter.
INSTANTIATE_TEST_SUITE_P(Codecs, CloudStoredForms, testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
                         ZIOTest::codecCaseName);

TEST(CLOUDSymbols, MapTheTwentyTwoCloudNames)
{
    Ptr<ZUtils::SymbolProvider> provider(HV::kCLOUDSymbolProviderClass);
    ASSERT_TRUE(provider);
    ZUtils::CSymbolManager symbols;
    ASSERT_EQ(provider->addSymbols(symbols.get()), ZUtils::kSuccess);
    // Seven of the names are looked up, with ids between 0x5000001 and 0x5000016, a span of 22
    // values.
    struct Case {
        const char* name;
        uint32_t id;
    } cases[] = {{"CloudColour", 0x5000001},      {"CloudNoiseOctaves", 0x500000b}, {"cloudsmap", 0x500000d},
                 {"sourceCloudMap", 0x500000f},   {"CloudHeightMap", 0x5000012},    {"CloudNormalMap", 0x5000014},
                 {"CloudShadowOffset", 0x5000016}};
    for (const Case& c : cases)
        EXPECT_EQ(symbols->lookup(c.name), c.id) << c.name;
}

// The layer on a planet, drawn on the null device.
struct CloudsOnAPlanetTest : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(device && clouds && planet);
        // The octave count is declared as a float state like the others, which is why a test reads
        // 5.0 after setNoiseOctaves(5).
        for (uint32_t id : {HV::kCloudHeight, HV::kCloudMaxHeight, HV::kCloudNoiseMinimum, HV::kCloudNoiseFrequency,
                            HV::kCloudNoiseAmplitude, HV::kCloudNoiseSpeed, HV::kCloudNoiseOctaves,
                            HV::kCloudCurrentTime, HV::kCloudTransparency, HV::kCloudShadowOffset})
            device->declareUserState(id, 0, ZDraw::kStateFloat, "");
        device->declareUserState(HV::kCloudColour, 0, ZDraw::kStateVec4f, "");
        // The planet's group count decides which groups the layer accepts map requests for.
        clouds->setPlanet(planet.get());
    }
    // A shader class that resolves in no profile and both noise textures: what the layer
    // needs before it draws at all.
    void giveShaderAndNoise()
    {
        ZRender::CProfileShaderClass shader;
        ZUtils::CSymbolManager symbols;
        ASSERT_TRUE(shader && symbols);
        shader->setClassName(symbols->intern("NoSuchCloudShader"));
        clouds->setSource(shader.get());
        Ptr<ZRender::Texture> permutation{ZRender::CMipMapTexture::kCLSID};
        Ptr<ZRender::Texture> gradient{ZRender::CMipMapTexture::kCLSID};
        clouds->setNoiseTextures(permutation.get(), gradient.get());
    }
    float state(uint32_t id)
    {
        // Starts at -1, so that a state getState leaves unwritten is not mistaken for the 0 that
        // some tests expect.
        float value = -1.0f;
        device->getState(id, 0, value);
        return value;
    }

    // Members are destroyed in reverse order, so the planet and the layer go before the device.
    ZSceneTest::NullDevice device;
    Ptr<HV::CloudRenderer> clouds{HV::kCloudRendererClass};
    Ptr<HV::Planet> planet{HV::kPlanetClass};
};

TEST_F(CloudsOnAPlanetTest, AppliesTheCloudStatesItsShadersRead)
{
    clouds->setHeight(1000.0f);
    clouds->setDepth(250.0f);
    clouds->setNoiseOctaves(5);
    ASSERT_EQ(clouds->applyCloudStates(device.get(), nullptr), ZUtils::kSuccess);
    EXPECT_EQ(state(HV::kCloudHeight), 1000.0f);
    // The upper height is the height plus the depth: 1000 + 250 = 1250.
    EXPECT_EQ(state(HV::kCloudMaxHeight), 1250.0f);
    // The noise values from here to the speed were not set in this test and are a new layer's
    // defaults.
    EXPECT_EQ(state(HV::kCloudNoiseMinimum), 0.25f);
    EXPECT_EQ(state(HV::kCloudNoiseFrequency), 14.5f);
    EXPECT_EQ(state(HV::kCloudNoiseAmplitude), 1.0f);
    EXPECT_EQ(state(HV::kCloudNoiseSpeed), 0.0f);
    EXPECT_EQ(state(HV::kCloudNoiseOctaves), 5.0f);
}

TEST_F(CloudsOnAPlanetTest, KeepsTheFirstPlanet)
{
    Ptr<HV::Planet> other{HV::kPlanetClass};
    ASSERT_EQ(clouds->setPlanet(other.get()), ZUtils::kSuccess);
    // The first planet's group count decides which groups have maps.
    auto chunk = ZUtils::make<ChunkDouble>(planet->getShapeGroupCount());
    Ptr<HV::Texture> map;
    Ptr<HV::TaskHandle> task;
    EXPECT_EQ(clouds->getCloudMap(chunk.get(), map.put(), task.put()), ZUtils::kFailure);
}

TEST_F(CloudsOnAPlanetTest, RefusesTheMapOfAGroupThePlanetLacks)
{
    const uint32_t groups = planet->getShapeGroupCount();
    ASSERT_GT(groups, 0u);
    // Groups count from 0, so the group count itself is the first one outside. The largest 32-bit
    // value also covers a check that adds one before comparing, where the sum would wrap to 0.
    for (const uint32_t group : {groups, groups + 1, 0xFFFFFFFFu}) {
        auto chunk = ZUtils::make<ChunkDouble>(group);
        Ptr<HV::Texture> map;
        Ptr<HV::TaskHandle> task;
        // A new recorder for each group keeps the expected count at one.
        ZTest::LogRecorder log;
        EXPECT_EQ(clouds->getCloudMap(chunk.get(), map.put(), task.put()), ZUtils::kFailure) << group;
        EXPECT_EQ(log.count("Cloud map requested for a texture group the planet lacks"), 1u) << group;
        EXPECT_FALSE(map || task);
    }
}

TEST_F(CloudsOnAPlanetTest, AMapIsTakenOnlyForAGroupAMapRequestMadeRoomFor)
{
    Ptr<HV::Texture> given(HV::kVideoRenderTextureClass);
    ASSERT_TRUE(given);
    ZTest::LogRecorder log;
    EXPECT_EQ(clouds->setCloudMap(0, given.get()), ZUtils::kFailure) << "no slots before a request";
    EXPECT_EQ(log.count("Cloud map given for a texture group without a slot"), 1u);
    // A refused request makes no room.
    auto outside = ZUtils::make<ChunkDouble>(planet->getShapeGroupCount());
    Ptr<HV::Texture> map;
    Ptr<HV::TaskHandle> task;
    clouds->getCloudMap(outside.get(), map.put(), task.put());
    EXPECT_EQ(clouds->setCloudMap(0, given.get()), ZUtils::kFailure) << "the refused request sized nothing";
    // The request below gives this highest group its slot, while last + 1 is still refused: with a
    // count of 6, group 5 takes a map and group 6 does not.
    const uint32_t last = planet->getShapeGroupCount() - 1;
    auto chunk = ZUtils::make<ChunkDouble>(last);
    // The map given before the request's task runs is the group's map; the task is dropped.
    ASSERT_EQ(clouds->getCloudMap(chunk.get(), map.put(), task.put()), HV::kTaskNotFinished);
    ASSERT_EQ(clouds->setCloudMap(last, given.get()), ZUtils::kSuccess);
    EXPECT_EQ(clouds->setCloudMap(last + 1, given.get()), ZUtils::kFailure);
    // A separate handle, because task still holds the one from the request and is needed for the
    // cancel at the end.
    Ptr<HV::TaskHandle> none;
    ASSERT_EQ(clouds->getCloudMap(chunk.get(), map.put(), none.put()), ZUtils::kSuccess);
    EXPECT_EQ(map.get(), given.get());
    EXPECT_FALSE(none);
    clouds->rebuildCloudMaps();
    // Nothing has waited for the request's task, so it is cancelled here and not left to itself
    // when the test ends.
    task->cancel();
}

TEST_F(CloudsOnAPlanetTest, DrawingLeavesTheDevicesStatesAsTheyWere)
{
    giveShaderAndNoise();
    // Known values for the states read back after the draw, so that a change left behind would
    // show.
    device->setState(ZDraw::StateBlending, 0, false);
    device->setState(ZDraw::StateDepthWrite, 0, true);
    device->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(2));
    device->setState(HV::kCloudShadowOffset, 0, -1.0f);
    Ptr<ZRender::RenderContext> context{ZRender::CRenderContext::kCLSID};
    context->setRenderer(device.get());
    // A profile that is not the transparent shadow-map cast one.
    ZRender::CShaderProfile profile;
    ASSERT_TRUE(profile);
    // The result is kSuccess even though the shader class resolves in no profile.
    EXPECT_EQ(clouds->render(context.get(), device.get(), profile.get(), 1, nullptr), ZUtils::kSuccess);
    // Not all states go back: the layer's own transparency state holds 0.2 after the draw.
    EXPECT_EQ(state(HV::kCloudTransparency), 0.2f);
    EXPECT_EQ(state(HV::kCloudShadowOffset), -1.0f) << "set only in the transparent shadow-map pass";
    // Starts as the opposite of the expected blending value. After that read it is false, the
    // opposite of the expected depth-write value, so neither check passes on a value that was not
    // written.
    bool flag = true;
    device->getState(ZDraw::StateBlending, 0, flag);
    EXPECT_FALSE(flag);
    device->getState(ZDraw::StateDepthWrite, 0, flag);
    EXPECT_TRUE(flag);
    int32_t factor = 0;
    device->getState(ZDraw::StateSourceBlendFactor, 0, factor);
    EXPECT_EQ(factor, 2);
}

TEST_F(CloudsOnAPlanetTest, TheCloudTimeFollowsTheDateServicesClock)
{
    giveShaderAndNoise();
    Ptr<ZRender::RenderContext> context{ZRender::CRenderContext::kCLSID};
    context->setRenderer(device.get());
    ZRender::CShaderProfile profile;
    Ptr<HV::Date> date{HV::kDateClass};
    ASSERT_TRUE(profile && date);
    // Draws one frame at the given date and returns the time state it leaves. The date has to be
    // set before render(), which is what updates the state.
    auto timeAt = [&](double julian) {
        date->setJulianDate(julian);
        clouds->render(context.get(), device.get(), profile.get(), 1, nullptr);
        return state(HV::kCloudCurrentTime);
    };
    // The test's shader class resolves in no profile; five frames say so once.
    ZTest::LogRecorder log;
    const double start = 2461000.25;
    EXPECT_EQ(timeAt(start), 0.0f);
    // Julian dates count days, so 60 / 86400 of a day is 60 seconds after the first frame, which
    // set the zero point.
    EXPECT_EQ(timeAt(start + 60.0 / 86400.0), 60.0f) << "a minute of simulated time later";
    EXPECT_EQ(timeAt(start + 1.0), 86400.0f);
    // This date lies before the zero point, which moves to it; the next frame, 30 seconds on,
    // therefore gives 30 and not 30 - 86400.
    EXPECT_EQ(timeAt(start - 1.0), 0.0f) << "a date set back starts the count again";
    EXPECT_EQ(timeAt(start - 1.0 + 30.0 / 86400.0), 30.0f);
    EXPECT_EQ(log.count("Can't resolve shader class NoSuchCloudShader"), 1u);
}

} // namespace
