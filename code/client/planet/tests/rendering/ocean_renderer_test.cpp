// The ocean renderer without drawing: its defaults and setters, the wave detail
// attribute, the stored versions, the chunk maps it binds with and without type data,
// what scheduling queues when it is disabled or given a profile other than the main
// one, the displacement range it sets for the sea's shader, and the chunks it leaves
// out because their ground lies above the sea.
#include <gtest/gtest.h>

#include "OceanRendererImpl.h"
#include "PlanetImpl.h"
#include "RendererDoubles.h"
#include "planet/FixedSymbols.h"
#include "zdrawnull/NullRenderer.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Drives OceanRendererImpl on the null device, with doubles standing in for shaders, chunks and
// maps, and reads the outcome from getters, device states and the shader double's records. Setters
// fill the object, persist() carries it through a codec, and applyChunkStates() turns its values
// and the planet's into device states. Cases that depend on the sea level set the planet's base
// radius first and then call onLoaded(), since later levels are judged against the one held at
// that moment. Each test makes its own objects, so no state passes from one to another.
TEST(OceanRenderer, ANewRendererIsDisabledWithTheDefaultConstants)
{
    auto ocean = ZTest::make<HV::OceanRendererImpl>();
    EXPECT_FALSE(ocean->isEnabled());
    EXPECT_FALSE(ocean->hasShadows());
    EXPECT_TRUE(ocean->hasTypeData());
    float a = 0, b = 0, c = 0;
    ocean->getFalloff(a, b);
    EXPECT_EQ(a, 10000.0f);
    EXPECT_EQ(b, 5000000.0f);
    EXPECT_EQ(ocean->getOpacity(), 0.05f);
    EXPECT_EQ(ocean->getRefractionIndex(), 0.75f);
    ocean->getSpecular(a, b);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 50.0f);
    ocean->getWaveReduction(a, b, c);
    EXPECT_EQ(a, 0.1f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(c, 0.01f);
    EXPECT_EQ(ocean->getWaveBaseSize(), 50.0f);
    EXPECT_EQ(ocean->getWaveLengthScale(), 700.0f);
    EXPECT_EQ(ocean->getWaveSizeDecay(), 0.1f);
    EXPECT_EQ(ocean->waveCount(), 64u);
    ZMath::Vec3<float> blue, green;
    ocean->getColours(blue, green);
    EXPECT_EQ(blue.y, 0.05f);
    EXPECT_EQ(green.z, 0.7f);
}

// The attribute and the renderer are two views of one object: what is written through the
// attribute shows at once in waveCount() or the matching getter, with no step to apply it.
TEST(OceanRenderer, TheWaveDetailAttributeSetsTheWaveCountAndOtherValuesLeaveIt)
{
    auto ocean = ZTest::make<HV::OceanRendererImpl>();
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(static_cast<HV::OceanRenderer*>(ocean.get())), ZUtils::kSuccess);
    Ptr<ZShell::Attribute> detail;
    ASSERT_EQ(attributes->getAttribute(HV::kOceanWaveDetailAttribute, 0, detail.put()), ZUtils::kSuccess);
    // The order of the modes matters. The unknown mode 5 comes straight after 2, so the count it
    // must leave alone is 128; a fall back to the default of 64 would be noticed.
    for (const auto& [mode, count] : {std::pair{2u, 128u}, {5u, 128u}, {0u, 32u}, {1u, 64u}}) {
        // The write succeeds for mode 5 as well, so a caller learns only from the count that the
        // value was not taken.
        ASSERT_EQ(detail->setUInt(mode), ZUtils::kSuccess);
        EXPECT_EQ(ocean->waveCount(), count) << mode;
    }
    // The optical constants are writable attributes too.
    Ptr<ZShell::Attribute> opacity;
    // The same identifier serves as the attribute's name here and as a device state's in
    // applyChunkStates(), so changing it touches both uses.
    ASSERT_EQ(attributes->getAttribute(HV::kOceanOpacityState, 0, opacity.put()), ZUtils::kSuccess);
    opacity->setFloat(0.5f);
    EXPECT_EQ(ocean->getOpacity(), 0.5f);
}

// Runs the whole round trip once for the binary codec and once for the XML codec, with a new
// source object each time, so neither form can lean on the other.
TEST(OceanRenderer, TheStoredFormKeepsEveryConstantAndBothShaders)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        auto ocean = ZTest::make<HV::OceanRendererImpl>();
        // The switches and single numbers set from here on differ from the defaults of a new
        // renderer. A field that persist() forgot would therefore come back as its default and
        // fail below.
        ocean->setEnabled(true);
        ocean->setShadows(true);
        ocean->setHasTypeData(false);
        ocean->setFalloff(1.0f, 2.0f);
        ocean->setOpacity(0.3f);
        ocean->setRefractionIndex(0.6f);
        ocean->setSpecular(3.0f, 4.0f);
        ocean->setColours(ZMath::Vec3<float>(0.1f, 0.2f, 0.3f), ZMath::Vec3<float>(0.4f, 0.5f, 0.6f));
        ocean->setWaveReduction(0.2f, 20.0f, 0.5f);
        ocean->setWaveBaseSize(0.2f);
        ocean->setWaveSizeDecay(0.3f);
        ocean->setWaveLengthScale(40.0f);
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(static_cast<ZIO::Persistent*>(ocean.get()), codec);
        ASSERT_TRUE(copy);
        Ptr<HV::OceanRenderer> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        EXPECT_TRUE(read->isEnabled());
        EXPECT_TRUE(read->hasShadows());
        EXPECT_FALSE(read->hasTypeData());
        float a = 0, b = 0, c = 0;
        read->getFalloff(a, b);
        // One sum covers both ends of the falloff: 1 + 2 gives 3, where the defaults would give
        // 5010000. The specular product works in the same way, 3 * 4 = 12 against 5 * 50 = 250.
        EXPECT_EQ(a + b, 3.0f);
        // The comparison is exact, so the XML text has to carry enough digits to give back the
        // same float.
        EXPECT_EQ(read->getOpacity(), 0.3f);
        EXPECT_EQ(read->getRefractionIndex(), 0.6f);
        read->getSpecular(a, b);
        EXPECT_EQ(a * b, 12.0f);
        read->getWaveReduction(a, b, c);
        EXPECT_EQ(a, 0.2f);
        EXPECT_EQ(b, 20.0f);
        EXPECT_EQ(c, 0.5f);
        ZMath::Vec3<float> blue, green;
        read->getColours(blue, green);
        EXPECT_EQ(blue.z, 0.3f);
        EXPECT_EQ(green.x, 0.4f);
        EXPECT_EQ(read->getWaveBaseSize(), 0.2f);
        EXPECT_EQ(read->getWaveSizeDecay(), 0.3f);
        EXPECT_EQ(read->getWaveLengthScale(), 40.0f);
    }
}

// Written as the present version, read as an older one: what that version lacks keeps
// its default.
TEST(OceanRenderer, OlderVersionsReadWhatTheyHold)
{
    auto stored = ZTest::make<HV::OceanRendererImpl>();
    stored->setEnabled(true);
    stored->setWaveReduction(0.2f, 20.0f, 0.5f);
    stored->setOpacity(0.3f);
    stored->setWaveBaseSize(0.2f);
    // The rows show where each value enters the stored form. At version 1 all four keep their
    // defaults; at 5 the wave reduction and the opacity are read; the enabled switch joins at 6
    // and the wave base size at 8. Rows 6 and 7 expect the same, as none of these four values
    // changes between them.
    struct Case {
        uint32_t version;
        bool enabled;
        float reduction;
        float opacity;
        float waveBaseSize;
    } cases[] = {{1, false, 0.1f, 0.05f, 50.0f},
                 {5, false, 0.2f, 0.3f, 50.0f},
                 {6, true, 0.2f, 0.3f, 50.0f},
                 {7, true, 0.2f, 0.3f, 50.0f},
                 {8, true, 0.2f, 0.3f, 0.2f}};
    for (const Case& c : cases) {
        // persist() serves both directions, and here both sides get the same version number, so
        // the reader asks for the same fields that were written.
        const std::string bytes = ZIOTest::writeFields(
            ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return stored->persist(codec, c.version); });
        // A new object for each version, because a value left from the round before would hide
        // that the version lacks it.
        auto read = ZTest::make<HV::OceanRendererImpl>();
        ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                      [&](ZIO::Codec* codec) { return read->persist(codec, c.version); }),
                  ZUtils::kSuccess)
            << c.version;
        float factor = 0, depth = 0, size = 0;
        read->getWaveReduction(factor, depth, size);
        EXPECT_EQ(read->isEnabled(), c.enabled) << c.version;
        EXPECT_EQ(factor, c.reduction) << c.version;
        EXPECT_EQ(read->getOpacity(), c.opacity) << c.version;
        EXPECT_EQ(read->getWaveBaseSize(), c.waveBaseSize) << c.version;
    }
    // Version 2 holds an ocean height after the type-data switch, read and dropped.
    const std::string bytes = ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        // Spells out the version 2 layout field by field: shader link, type-data switch, height,
        // six floats, two colours. persist() has to read them in this order when it is given
        // version 2.
        Ptr<ZRender::Shader> noShader;
        bool typeData = false;
        float height = 7.0f, constant = 0.25f;
        ZMath::Vec3<float> colour(0.5f, 0.5f, 0.5f);
        ZUtils::Result r = HV::codeChunkLink(codec, "shader", noShader);
        // Each step runs only if all before it succeeded, so the result returned is that of the
        // first failure.
        if (ZUtils::succeeded(r))
            r = codec->codeBool("hasTypeData", &typeData);
        if (ZUtils::succeeded(r))
            r = codec->codeFloat("oceanHeight", &height);
        for (const char* name :
             {"falloffStart", "falloffEnd", "opacity", "refractionIndex", "specularModulation", "specularShininess"})
            if (ZUtils::succeeded(r))
                r = codec->codeFloat(name, &constant);
        for (const char* name : {"blueColour", "greenColour"})
            if (ZUtils::succeeded(r))
                r = codec->codeVec3f(name, &colour);
        return r;
    });
    auto read = ZTest::make<HV::OceanRendererImpl>();
    ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return read->persist(codec, 2); }),
              ZUtils::kSuccess);
    // A new renderer starts with type data on, so false can only have come from the bytes.
    EXPECT_FALSE(read->hasTypeData());
    EXPECT_EQ(read->getOpacity(), 0.25f);
    EXPECT_EQ(read->getRefractionIndex(), 0.25f);
}

// The chunk offers three maps, but at most two handles are collected: two with type data and one
// without. The colour map is on offer in both rounds, so a renderer that simply took everything
// would give three.
TEST(OceanRenderer, WithoutTypeDataOnlyTheHeightMapIsCollected)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    auto chunk = ZTest::make<PlanetTest::MapChunkDouble>(HV::ChunkKey{0, 0, 0, 0});
    std::vector<ZUtils::Ptr<PlanetTest::MapTextureDouble>> textures;
    for (uint32_t name : {HV::kHeightMapKey, HV::kTypeMapKey, HV::kColourMapKey}) {
        // The null last argument is where a double would note the names it is asked for. Handles
        // are only collected here and no map is bound, so there is nothing to note.
        textures.push_back(ZTest::make<PlanetTest::MapTextureDouble>(device.get(), name, nullptr));
        chunk->maps[name] = ZTest::make<PlanetTest::MapHandleDouble>(static_cast<HV::Texture*>(textures.back().get()),
                                                                     ZUtils::kSuccess);
    }
    for (const auto& [typeData, collected] : {std::pair{true, 2u}, {false, 1u}}) {
        auto ocean = ZTest::make<HV::OceanRendererImpl>();
        ocean->setHasTypeData(typeData);
        ZUtils::CUnknownCollector handles;
        ASSERT_EQ(ocean->collectAttributes(chunk.get(), handles.get()), ZUtils::kSuccess);
        EXPECT_EQ(handles->remaining(), collected) << typeData;
    }
}

// Two separate reasons keep the sea out of the queue, and they answer differently. A disabled
// renderer gives kFalse; an enabled one with a foreign profile gives kSuccess though it drew
// nothing, so success must not be read as a sign that something was queued.
TEST(OceanRenderer, ADisabledRendererOrAProfileOtherThanTheMainOneQueuesNothing)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    auto shader = ZUtils::make<PlanetTest::PhaseShaderDouble>(device.get());
    // The shader offers a phase, so the empty record below is not for want of one.
    shader->phases = {1};
    auto ocean = ZTest::make<HV::OceanRendererImpl>();
    ocean->setPlanet(planet.get());
    ocean->setOceanShaders(shader.get(), shader.get());
    ZRender::CRenderContext context;
    context->setRenderer(device.get());
    // A profile of its own: not the application's main one.
    ZRender::CShaderProfile profile;
    ASSERT_TRUE(profile);
    EXPECT_EQ(ocean->scheduleRender(context.get(), device.get(), profile.get(), nullptr, 0), ZUtils::kFalse);
    // From here the profile alone is the reason for queueing nothing, since the renderer is now
    // enabled and has its planet and both shaders.
    ocean->setEnabled(true);
    EXPECT_EQ(ocean->scheduleRender(context.get(), device.get(), profile.get(), nullptr, 0), ZUtils::kSuccess);
    EXPECT_TRUE(shader->begun.empty());
    EXPECT_EQ(ocean->waveMaps().waveTime(), 0.0f) << "no waves are made for another profile";
}

TEST(OceanRenderer, EachChunkGetsTheOceansStatesOnTheDevice)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    // Only the group colour is declared by the test. The ocean's own states are read back further
    // down without a declaration here.
    device->declareUserState(HV::kGroupColourState, 0, ZDraw::kStateVec4f, "group colour");
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    planet->setBaseRadius(0.25f);
    auto shader = ZUtils::make<PlanetTest::PhaseShaderDouble>(device.get());
    auto ocean = ZTest::make<HV::OceanRendererImpl>();
    ocean->setPlanet(planet.get());
    ocean->setOpacity(0.5f);
    ocean->setWaveBaseSize(40.0f);
    auto chunk = ZTest::make<PlanetTest::MapChunkDouble>(HV::ChunkKey{0, 0, 0, 0});
    // The second pass meets a device that already knows and holds the states from the first, and
    // must succeed all the same.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(ocean->applyChunkStates(chunk.get(), shader->drawShader.get(), device.get(), nullptr),
                  ZUtils::kSuccess);
    // The values come from three sources: the sea level from the planet's base radius, the opacity
    // and base size from the setters above, and others from the renderer's defaults, such as 10000
    // for the falloff start. The half base size is derived, 40 / 2 = 20.
    const std::pair<uint32_t, float> expected[] = {
        {HV::kOceanSeaLevelState, 0.25f},           {HV::kOceanOpacityState, 0.5f},
        {HV::kOceanFalloffStartState, 10000.0f},    {HV::kOceanSpecularShininessState, 50.0f},
        {HV::kOceanWaveFadeDistanceState, 1500.0f}, {HV::kOceanWaveBaseSizeState, 40.0f},
        {HV::kOceanWaveHalfBaseSizeState, 20.0f},   {HV::kOceanWaveMinimumSizeState, 0.01f},
    };
    for (const auto& [id, value] : expected) {
        // None of the expected values is negative, so a read that left this variable untouched
        // could not pass.
        float held = -1.0f;
        EXPECT_EQ(device->getState(id, 0, held), ZUtils::kSuccess) << std::hex << id;
        EXPECT_EQ(held, value) << std::hex << id;
    }
    ZDraw::Vec4f blue;
    ASSERT_EQ(device->getState(HV::kOceanBlueColourState, 0, blue), ZUtils::kSuccess);
    // The renderer keeps its colours with three parts while the state has four; the fourth is
    // filled with 1.
    EXPECT_EQ(blue, (ZDraw::Vec4f{0.0f, 0.05f, 0.5f, 1.0f}));
}

// The sea's shader finds the sea level in the displacement range state: the renderer
// sets the planet's scaled range for every chunk, over whatever range a data creator
// left there.
TEST(OceanRenderer, EachChunkGetsThePlanetsScaledDisplacementRange)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    device->declareUserState(HV::kGroupColourState, 0, ZDraw::kStateVec4f, "group colour");
    device->declareUserState(HV::kPlanetDisplacementRangeState, 0, ZDraw::kStateVec4f, "displacement range");
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    // The range and the base radius are set before onLoaded(): half way from 1000 to 1010 puts the
    // sea at 1005, the level about which the height scale then works.
    planet->setDisplacementRange(1000.0f, 1010.0f);
    planet->setBaseRadius(0.5f);
    planet->onLoaded();
    auto shader = ZUtils::make<PlanetTest::PhaseShaderDouble>(device.get());
    auto ocean = ZTest::make<HV::OceanRendererImpl>();
    ocean->setPlanet(planet.get());
    auto chunk = ZTest::make<PlanetTest::MapChunkDouble>(HV::ChunkKey{0, 0, 0, 0});
    // Scaling stretches the range about the level of 1005, not about zero. With a scale of 2 the
    // lower end is 1005 - 2 * 5 = 995 and the upper end 1005 + 2 * 5 = 1015.
    for (const auto& [scale, expected] : {std::pair{1.0f, ZMath::Vec4f(1000.0f, 1010.0f, 0.0f, 0.0f)},
                                          {2.0f, ZMath::Vec4f(995.0f, 1015.0f, 0.0f, 0.0f)}}) {
        planet->setHeightScale(scale);
        // A foreign range is put in place before every call, so the value read back must have been
        // written by applyChunkStates() in this round.
        device->setState(HV::kPlanetDisplacementRangeState, 0, ZMath::Vec4f(-5.0f, 5.0f, 0.0f, 0.0f));
        ASSERT_EQ(ocean->applyChunkStates(chunk.get(), shader->drawShader.get(), device.get(), nullptr),
                  ZUtils::kSuccess);
        ZMath::Vec4f held;
        ASSERT_EQ(device->getState(HV::kPlanetDisplacementRangeState, 0, held), ZUtils::kSuccess);
        EXPECT_EQ(held, expected) << scale;
    }
}

// The choice between the two shaders is not final: the last row lowers the sea again and gets the
// first shader back. A level equal to the loaded one counts as not risen.
TEST(OceanRenderer, TheSecondShaderDrawsOnceTheSeaRoseAboveItsLoadedLevel)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    planet->setBaseRadius(0.5f);
    // Takes the base radius of 0.5 as the loaded level, so it has to come after setBaseRadius().
    planet->onLoaded();
    auto first = ZUtils::make<PlanetTest::PhaseShaderDouble>(device.get());
    auto second = ZUtils::make<PlanetTest::PhaseShaderDouble>(device.get());
    auto ocean = ZTest::make<HV::OceanRendererImpl>();
    ocean->setPlanet(planet.get());
    ocean->setOceanShaders(first.get(), second.get());
    ocean->setEnabled(true);
    ZRender::CRenderContext context;
    ZRender::CShaderProfile profile;
    // Even a rise of 0.00001 in the base radius is enough for the second shader, so the comparison
    // leaves no room for a wide tolerance.
    for (const auto& [base, expected] : {std::pair{0.5f, static_cast<ZRender::Shader*>(first.get())},
                                         {0.50001f, static_cast<ZRender::Shader*>(second.get())},
                                         {0.4f, static_cast<ZRender::Shader*>(first.get())}}) {
        planet->setBaseRadius(base);
        // Scheduling comes between the new level and getSource(), so the shader asked for is the
        // one that this frame's schedule settled on.
        ocean->scheduleRender(context.get(), device.get(), profile.get(), nullptr, 0);
        Ptr<ZRender::Shader> source;
        ocean->getSource(source.put());
        EXPECT_EQ(source.get(), expected) << base;
    }
}

// The shader drops the sea wherever the ground lies above it; a chunk whose lowest
// ground does is not drawn at all. Heights in thousandths of a metre above the
// reference sphere (radius 1005, where the planet was loaded with its sea).
TEST(OceanRenderer, AChunkWhoseLowestGroundLiesAboveTheSeaDrawsNoSea)
{
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    planet->setDisplacementRange(1000.0f, 1010.0f);
    planet->setBaseRadius(0.5f);
    planet->onLoaded();
    auto ocean = ZTest::make<HV::OceanRendererImpl>();
    // Has to be asked before setPlanet(): without a planet there is no sea level to compare with,
    // and even ground 1000 metres up does not rule the chunk out.
    EXPECT_TRUE(ocean->drawsChunkSlot(1000000, 1000000)) << "without a planet every chunk draws";
    ocean->setPlanet(planet.get());
    // Worked through: base 0.6 puts the sea at 1006, or 1000 in these units, so ground at 900
    // draws and ground at 1500 does not. With a height scale of 2 the range is 995 to 1015 and the
    // sea stands at 1007, or 2000; ground at 900 counts as 1800 and draws, ground at 1100 counts
    // as 2200 and does not. With the sea at 0, ground at 10 still draws and ground at 20 no longer
    // does, so the tolerance ends between them.
    struct Case {
        float base;
        float heightScale;
        int64_t lowest;
        bool drawn;
    } cases[] = {
        {0.5f, 1.0f, -2000, true}, {0.5f, 1.0f, 0, true},     {0.5f, 1.0f, 10, true}, // within the tolerance
        {0.5f, 1.0f, 20, false},   {0.6f, 1.0f, 900, true},   {0.6f, 1.0f, 1500, false},
        {0.6f, 2.0f, 900, true},   {0.6f, 2.0f, 1100, false}, // both the sea and the ground scaled
    };
    for (const Case& c : cases) {
        // One planet serves all rows, so both values are set in each round or the row before would
        // decide the outcome.
        planet->setBaseRadius(c.base);
        planet->setHeightScale(c.heightScale);
        // The highest ground is 5 metres above the lowest and stands above the sea in every row,
        // the first included (-2000 to 3000 with the sea at 0). Only the lowest ground can
        // therefore explain which chunks draw.
        EXPECT_EQ(ocean->drawsChunkSlot(c.lowest, c.lowest + 5000), c.drawn)
            << c.base << " " << c.heightScale << " " << c.lowest;
    }
}

} // namespace
