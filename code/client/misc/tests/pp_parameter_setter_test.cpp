// The post-processing parameter setter: its defaults, the profile variables its
// settings switch, its stored form through the binary and XML codecs (three fields
// share one name), and a frame on the null device that hands it the draw states and
// switches the filters of the scene's 17 render textures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "misc/PPParameterSetter.h"
#include "misctest/MainProfileRenderHelper.h"
#include "zdraw/Renderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zrender/Texture.h"
#include "zrendertest/PartsRoot.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// The render helper of the tests: gives the profile the test set.

const HVTest::MainProfileRegistration sHelper;

constexpr uint32_t kGlareVariables[] = {0x1000148, 0x1000149, 0x100014A, 0x100014B, 0x100014C};
constexpr uint32_t kHdrOn = 0x100002A;
constexpr uint32_t kDownsampleVariables[] = {0x100014D, 0x100014E, 0x100014F};

const char* const kSceneTextures[] = {
    "scene-quarter-size-color",
    "scene-color-64x64",
    "scene-bright-pass-color-bloom-1",
    "scene-bright-pass-color-left-streak-1",
    "scene-bright-pass-color-right-streak-1",
    "scene-bright-pass-color-up-streak-1",
    "scene-bright-pass-color-down-streak-1",
    "scene-bright-pass-color-bloom-2",
    "scene-bright-pass-color-right-streak-2",
    "scene-bright-pass-color-left-streak-2",
    "scene-bright-pass-color-up-streak-2",
    "scene-bright-pass-color-down-streak-2",
    "scene-luminance-64x64",
    "scene-luminance-16x16",
    "scene-luminance-4x4",
    "scene-luminance-1x1",
    "adapted-luminance",
};

Ptr<HV::PPParameterSetter> newSetter()
{
    return ZTest::create<HV::PPParameterSetter>(HV::kPPParameterSetterClass);
}

Ptr<ZIO::Persistent> persistentOf(ZUtils::Unknown* object)
{
    Ptr<ZIO::Persistent> persistent;
    persistent.query(object);
    return persistent;
}

class PPParameterSetterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mProfile = ZTest::create<ZRender::ShaderProfile>(ZRender::CShaderProfile::kCLSID);
        ASSERT_TRUE(mProfile);
        ZUtils::CSymbolManager symbols;
        mHdrOff = symbols->intern("hdr-off");
        for (uint32_t id : kGlareVariables)
            mProfile->addVariable(id, "glare pass", false);
        for (uint32_t id : kDownsampleVariables)
            mProfile->addVariable(id, "downsample", false);
        mProfile->addVariable(kHdrOn, "hdr", false);
        mProfile->addVariable(mHdrOff, "hdr off", false);
        HVTest::MainProfileRenderHelper::mainProfile() = mProfile.get();
    }
    void TearDown() override { HVTest::MainProfileRenderHelper::mainProfile() = nullptr; }

    bool variable(uint32_t id)
    {
        bool value = false;
        EXPECT_EQ(mProfile->getVariable(id, value), ZUtils::kSuccess);
        return value;
    }
    std::vector<bool> glareVariables()
    {
        std::vector<bool> values;
        for (uint32_t id : kGlareVariables)
            values.push_back(variable(id));
        return values;
    }
    // hdr, hdr-off, then the three downsample choices.
    std::vector<bool> downsampleVariables()
    {
        std::vector<bool> values{variable(kHdrOn), variable(mHdrOff)};
        for (uint32_t id : kDownsampleVariables)
            values.push_back(variable(id));
        return values;
    }

    // An open memory database (connected to the database manager while it lives).
    Ptr<ZStore::Database> openMemoryDatabase()
    {
        auto database = ZStoreTest::openMemoryDatabase();
        return database;
    }
    // Stores the scene's render textures by name, all but `skipped`.
    std::vector<Ptr<ZRender::RenderTexture>> storeSceneTextures(ZStore::Database* database,
                                                                const char* skipped = nullptr)
    {
        std::vector<Ptr<ZRender::RenderTexture>> textures;
        for (const char* name : kSceneTextures) {
            if (skipped && std::string(name) == skipped)
                continue;
            Ptr<ZRender::RenderTexture> texture;
            EXPECT_EQ(database->createObject(0, name, ZRender::CRenderTexture::kCLSID, ZRender::RenderTexture::kIID,
                                             texture.putVoid()),
                      ZUtils::kSuccess);
            textures.push_back(texture);
        }
        return textures;
    }

    Ptr<ZRender::ShaderProfile> mProfile;
    uint32_t mHdrOff = 0;
};

TEST_F(PPParameterSetterTest, FreshNodeReportsTheDefaults)
{
    auto setter = newSetter();
    ASSERT_TRUE(setter);
    EXPECT_FLOAT_EQ(setter->getDesiredLuminance(), 0.4f);
    EXPECT_FLOAT_EQ(setter->getBrightPassThreshold(), 3.0f);
    EXPECT_EQ(setter->getBloomRadius(), 16);
    EXPECT_FLOAT_EQ(setter->getBloomMix(), 0.8f);
    EXPECT_FLOAT_EQ(setter->getGlareAttenuation(), 0.975f);
    EXPECT_EQ(setter->getGlareRadius(), 10);
    EXPECT_EQ(setter->getGlareIterations(), 5u);
    EXPECT_FLOAT_EQ(setter->getGlareMix(), 0.9f);
    EXPECT_EQ(setter->getBlurDownsample(), 2);
    EXPECT_EQ(setter->getTextureCount(), 0u);
}

TEST_F(PPParameterSetterTest, EverySetterStoresAndMarksTheStoredObjectModified)
{
    auto database = openMemoryDatabase();
    Ptr<HV::PPParameterSetter> setter;
    ASSERT_EQ(database->createObject(0, "PPParameterSetter", HV::kPPParameterSetterClass, HV::PPParameterSetter::kIID,
                                     setter.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(setter.get()), ZUtils::kSuccess);

    struct Case {
        const char* name;
        std::function<void(HV::PPParameterSetter*)> set;
        std::function<bool(HV::PPParameterSetter*)> check;
    };
    const Case cases[] = {
        {"desiredLuminance", [](auto* s) { s->setDesiredLuminance(0.25f); },
         [](auto* s) { return s->getDesiredLuminance() == 0.25f; }},
        {"brightPassThreshold", [](auto* s) { s->setBrightPassThreshold(2.5f); },
         [](auto* s) { return s->getBrightPassThreshold() == 2.5f; }},
        {"bloomRadius", [](auto* s) { s->setBloomRadius(-3); }, [](auto* s) { return s->getBloomRadius() == -3; }},
        {"bloomMix", [](auto* s) { s->setBloomMix(0.5f); }, [](auto* s) { return s->getBloomMix() == 0.5f; }},
        {"glareAttenuation", [](auto* s) { s->setGlareAttenuation(0.75f); },
         [](auto* s) { return s->getGlareAttenuation() == 0.75f; }},
        {"glareRadius", [](auto* s) { s->setGlareRadius(4); }, [](auto* s) { return s->getGlareRadius() == 4; }},
        {"glareIterations", [](auto* s) { s->setGlareIterations(2); },
         [](auto* s) { return s->getGlareIterations() == 2u; }},
        {"glareMix", [](auto* s) { s->setGlareMix(0.125f); }, [](auto* s) { return s->getGlareMix() == 0.125f; }},
        {"blurDownsample", [](auto* s) { s->setBlurDownsample(3); },
         [](auto* s) { return s->getBlurDownsample() == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stored->setModified(false);
        c.set(setter.get());
        EXPECT_TRUE(c.check(setter.get()));
        EXPECT_TRUE(stored->isModified());
    }
}

TEST_F(PPParameterSetterTest, GlareIterationsSwitchOneVariablePerPass)
{
    auto setter = newSetter();
    const struct {
        uint32_t iterations;
        std::vector<bool> expected;
    } cases[] = {
        {0, {false, false, false, false, false}}, {1, {true, false, false, false, false}},
        {3, {true, true, true, false, false}},    {5, {true, true, true, true, true}},
        {7, {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iterations);
        EXPECT_EQ(setter->setGlareIterations(c.iterations), ZUtils::kSuccess);
        EXPECT_EQ(glareVariables(), c.expected);
    }
}

TEST_F(PPParameterSetterTest, BlurDownsampleChoosesExactlyOneVariableOrSwitchesTheEffectOff)
{
    auto setter = newSetter();
    const struct {
        int32_t downsample;
        std::vector<bool> expected; // hdr, hdr-off, downsample 1, 2, 3
    } cases[] = {
        {0, {false, true, false, false, false}}, // the other three are left as they were
        {1, {true, false, true, false, false}},  {2, {true, false, false, true, false}},
        {3, {true, false, false, false, true}},  {7, {true, false, false, false, true}},
        {-1, {true, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.downsample);
        EXPECT_EQ(setter->setBlurDownsample(c.downsample), ZUtils::kSuccess);
        EXPECT_EQ(downsampleVariables(), c.expected);
    }
}

TEST_F(PPParameterSetterTest, SettingTheCurrentDownsampleChangesNoVariable)
{
    auto setter = newSetter();
    ASSERT_EQ(setter->getBlurDownsample(), 2);
    EXPECT_EQ(setter->setBlurDownsample(2), ZUtils::kSuccess);
    EXPECT_EQ(downsampleVariables(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(PPParameterSetterTest, WithoutAMainProfileTheVariablesAreLeftAlone)
{
    HVTest::MainProfileRenderHelper::mainProfile() = nullptr;
    auto setter = newSetter();
    EXPECT_EQ(setter->setGlareIterations(3), ZUtils::kSuccess);
    EXPECT_EQ(setter->setBlurDownsample(0), ZUtils::kSuccess);
    EXPECT_EQ(glareVariables(), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(downsampleVariables(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(PPParameterSetterTest, ATextureIsListedOnceAndIndexesAreChecked)
{
    auto setter = newSetter();
    auto texture = ZTest::create<ZRender::RenderTexture>(ZRender::CRenderTexture::kCLSID);
    ASSERT_TRUE(texture);
    EXPECT_EQ(setter->addTexture(texture.get()), ZUtils::kSuccess);
    {
        ZTest::LogRecorder log;
        EXPECT_EQ(setter->addTexture(texture.get()), ZUtils::kFailure);
        EXPECT_EQ(log.matching("Attempting"), "misc|Attempting to add the same texture multiple times");
    }
    EXPECT_EQ(setter->getTextureCount(), 1u);
    Ptr<ZRender::RenderTexture> got;
    EXPECT_EQ(setter->getTexture(0, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), texture.get());
    EXPECT_EQ(setter->getTexture(1, got.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(got);
}

// Writes the node through a codec of the class at `version` and reads the result into
// `into`; "" when a step failed, else the bytes written.
std::string recode(const ZUtils::UUID& codecClass, HV::PPParameterSetter* from, uint32_t version,
                   HV::PPParameterSetter* into, ZUtils::Result* readResult = nullptr)
{
    auto source = persistentOf(from);
    auto target = persistentOf(into);
    std::string bytes;
    ZUtils::Result written = ZUtils::kFailure;
    ZUtils::Result result = ZIOTest::rewrite(
        codecClass,
        [&](ZIO::Codec* codec) {
            ZUtils::Result r = codec->beginGroup("object");
            if (ZUtils::succeeded(r))
                r = source->persist(codec, version);
            return written = ZUtils::succeeded(r) ? codec->endGroup("object") : r;
        },
        [&](ZIO::Codec* codec) {
            ZUtils::Result r = codec->beginGroup("object");
            return ZUtils::succeeded(r) ? target->persist(codec, version) : r;
        },
        &bytes);
    if (ZUtils::failed(written))
        return {};
    if (readResult)
        *readResult = result;
    return ZUtils::succeeded(result) ? bytes : std::string();
}

// Every field away from its default, with two textures.
Ptr<HV::PPParameterSetter> changedSetter()
{
    auto setter = newSetter();
    setter->setDesiredLuminance(0.25f);
    setter->setBrightPassThreshold(2.5f);
    setter->setBloomRadius(12);
    setter->setBloomMix(0.5f);
    setter->setGlareAttenuation(0.75f);
    setter->setGlareRadius(6);
    setter->setGlareIterations(3);
    setter->setGlareMix(0.125f);
    setter->setBlurDownsample(1);
    for (int i = 0; i < 2; ++i) {
        auto texture = ZTest::create<ZRender::RenderTexture>(ZRender::CRenderTexture::kCLSID);
        texture->setExtent(64 << i, 32);
        setter->addTexture(texture.get());
    }
    return setter;
}

TEST_F(PPParameterSetterTest, StoredFormRoundTripsThroughBothCodecs)
{
    auto setter = changedSetter();
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        SCOPED_TRACE(codec.toString().utf8());
        auto read = newSetter();
        ASSERT_FALSE(recode(codec, setter.get(), 3, read.get()).empty());
        EXPECT_FLOAT_EQ(read->getDesiredLuminance(), 0.25f);
        EXPECT_FLOAT_EQ(read->getBrightPassThreshold(), 2.5f);
        EXPECT_EQ(read->getBloomRadius(), 12);
        EXPECT_FLOAT_EQ(read->getBloomMix(), 0.5f);
        EXPECT_FLOAT_EQ(read->getGlareAttenuation(), 0.75f);
        EXPECT_EQ(read->getGlareRadius(), 6);
        EXPECT_EQ(read->getGlareIterations(), 3u);
        EXPECT_FLOAT_EQ(read->getGlareMix(), 0.125f);
        EXPECT_EQ(read->getBlurDownsample(), 1);
        ASSERT_EQ(read->getTextureCount(), 2u);
        for (uint32_t i = 0; i < 2; ++i) {
            Ptr<ZRender::RenderTexture> texture;
            ASSERT_EQ(read->getTexture(i, texture.put()), ZUtils::kSuccess);
            int32_t width = 0, height = 0;
            texture->getExtent(width, height);
            EXPECT_EQ(width, 64 << i);
        }
    }
}

TEST_F(PPParameterSetterTest, XmlKeepsThreeFieldsOfOneNameAndReadsThemInOrder)
{
    auto setter = changedSetter();
    auto read = newSetter();
    std::string xml = recode(ZIO::CXMLCodec::kCLSID, setter.get(), 3, read.get());
    ASSERT_FALSE(xml.empty());
    // The threshold, the glare iterations and the glare mix, in this order.
    std::vector<std::string> elements;
    for (size_t at = xml.find("name=\"brightPassThreshold\""); at != std::string::npos;
         at = xml.find("name=\"brightPassThreshold\"", at + 1)) {
        size_t open = xml.rfind('<', at);
        elements.push_back(xml.substr(open + 1, xml.find(' ', open) - open - 1));
    }
    EXPECT_EQ(elements, (std::vector<std::string>{"float", "uint32", "float"}));
    EXPECT_FLOAT_EQ(read->getBrightPassThreshold(), 2.5f);
    EXPECT_EQ(read->getGlareIterations(), 3u);
    EXPECT_FLOAT_EQ(read->getGlareMix(), 0.125f);
}

TEST_F(PPParameterSetterTest, OlderVersionsLeaveTheLaterFieldsAsTheyWere)
{
    auto setter = changedSetter();
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        SCOPED_TRACE(codec.toString().utf8());
        auto version1 = newSetter();
        ASSERT_FALSE(recode(codec, setter.get(), 1, version1.get()).empty());
        EXPECT_EQ(version1->getGlareIterations(), 3u);
        EXPECT_FLOAT_EQ(version1->getGlareMix(), 0.125f);
        EXPECT_EQ(version1->getTextureCount(), 0u);
        EXPECT_EQ(version1->getBlurDownsample(), 2);

        auto version2 = newSetter();
        ASSERT_FALSE(recode(codec, setter.get(), 2, version2.get()).empty());
        EXPECT_EQ(version2->getTextureCount(), 2u);
        EXPECT_EQ(version2->getBlurDownsample(), 2);
    }
}

TEST_F(PPParameterSetterTest, ANewerVersionFailsBeforeAnythingIsCoded)
{
    auto setter = newSetter();
    // The bytes of a stream into which nothing, or a refused version 4, was coded.
    auto written = [&setter](bool persist) {
        return ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID,
                                    [&](ZIO::Codec* codec) {
                                        if (persist) {
                                            EXPECT_EQ(persistentOf(setter.get())->persist(codec, 4), ZUtils::kFailure);
                                        }
                                        return ZUtils::kSuccess;
                                    })
            .size();
    };
    EXPECT_EQ(written(true), written(false));
}

TEST_F(PPParameterSetterTest, LoadingFindsTheSceneTexturesOnlyWhenAllSeventeenExist)
{
    auto database = openMemoryDatabase();
    storeSceneTextures(database.get(), "scene-luminance-4x4");
    auto setter = newSetter();
    ASSERT_EQ(persistentOf(setter.get())->onLoaded(), ZUtils::kSuccess);
    EXPECT_EQ(setter->getTextureCount(), 0u);

    auto complete = openMemoryDatabase();
    auto textures = storeSceneTextures(complete.get());
    ASSERT_EQ(persistentOf(setter.get())->onLoaded(), ZUtils::kSuccess);
    ASSERT_EQ(setter->getTextureCount(), 17u);
    // Loading also sets the profile variables from the (default) settings.
    EXPECT_EQ(glareVariables(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(downsampleVariables(), (std::vector<bool>{true, false, false, true, false}));
}

// Reads the filters of the textures when its earlier phase is drawn.
class FilterProbe final : public ZUtils::Implement<ZRender::Renderable> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        return context->queueRenderable(this, 0x6080225, 0, nullptr, 0, 0);
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        for (ZRender::RenderTexture* texture : textures) {
            uint32_t minification = 9, magnification = 9;
            texture->getFilter(minification, magnification);
            seen.push_back(minification * 10 + magnification);
        }
        return ZUtils::kSuccess;
    }
    std::vector<ZRender::RenderTexture*> textures;
    std::vector<uint32_t> seen;
};

TEST_F(PPParameterSetterTest, AFrameOnTheNullDeviceSetsTheStatesAndSwitchesTheSeventeenFilters)
{
    auto database = openMemoryDatabase();
    auto textures = storeSceneTextures(database.get());
    for (auto& texture : textures)
        texture->setFilter(2, 2);
    auto setter = newSetter();
    setter->setBloomRadius(12);
    setter->setGlareRadius(6);
    ASSERT_EQ(persistentOf(setter.get())->onLoaded(), ZUtils::kSuccess);
    ASSERT_EQ(setter->getTextureCount(), 17u);

    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    const uint32_t kFloatState = 3;
    const struct {
        uint32_t id;
        float value;
    } states[] = {{0x100013F, 0.4f}, {0x1000140, 3.0f}, {0x1000141, 12.0f}, {0x1000142, 0.8f}, {0x1000143, 0.975f},
                  {0x1000144, 6.0f}, {0x1000145, 0.9f}, {0x1000146, 1.0f},  {0x1000147, 0.5f}};
    for (const auto& state : states)
        ASSERT_EQ(device->declareUserState(state.id, 0, kFloatState, "post-processing"), ZUtils::kSuccess);

    auto context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    ASSERT_TRUE(context);
    context->setRenderer(device.get());
    Ptr<FilterProbe> probe;
    probe.attach(new (ZUtils::CAllocator::theAllocator()) FilterProbe);
    for (auto& texture : textures)
        probe->textures.push_back(texture.get());
    Ptr<ZRender::Renderable> node;
    ASSERT_EQ(node.query(setter.get()), ZUtils::kSuccess);
    auto pair = ZUtils::make<ZRenderTest::PartsRoot>();
    pair->parts = {node.get(), probe.get()};
    ASSERT_EQ(context->render(pair.get()), ZUtils::kSuccess);

    for (const auto& state : states) {
        SCOPED_TRACE(state.id);
        float value = -1.0f;
        EXPECT_EQ(device->getState(state.id, 0, value), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(value, state.value);
    }
    // Point filtering while the scene is drawn, linear again once the node's phase ran.
    EXPECT_EQ(probe->seen, std::vector<uint32_t>(17, 0));
    for (auto& texture : textures) {
        uint32_t minification = 9, magnification = 9;
        texture->getFilter(minification, magnification);
        EXPECT_EQ(minification, 1u);
        EXPECT_EQ(magnification, 1u);
    }
}

} // namespace
