// Raw and simple shaders on the null device: drawing through their class with their
// state block applied and restored, textures bound (the null texture's white texel for
// an empty entry), the simple shader's state build and its transparency analysis of
// small generated images, and their stored forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "TextureStub.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/BinaryCodec.h"
#include "zio/Media.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/StoredVersions.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderInstances.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zrendertest/NullContextTest.h"
#include "zrendertest/StoredPng.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::ShaderClass;
using ZUtils::Ptr;

// Draws raw, simple and UI shaders through the shader class with this ID and reads the device's
// states between beginning and ending a phase. Beginning applies the shader's states and hands out
// a draw shader and a state object; ending needs that object to put saved states back.
// ShaderInstanceTest holds both between the two calls, while drawnStates does a whole cycle for
// simple shaders and returns what it saw. Small PNG images with chosen alphas feed the
// transparency analysis through StoredImageTexture. The stored forms are checked by reading copies
// back, by refused versions and by one damaged text.
constexpr ZUtils::UUID kFixedFunctionClass = ZUtils::UUID::literal("{B0273A76-9407-11DA-8F00-000FEAE922AD}");

// A mip-map texture whose level 0 is a stored image, in the image's pixel format.
class StoredImageTexture final : public RenderTest::MipMapTextureStub {
public:
    // Holds on to the stored level, so the image remains available for as long as the texture
    // does, after the local that made it is gone.
    StoredImageTexture(Ptr<ZIO::MediaObject> level, ZUtils::UUID format) : mLevel(level), mFormat(format) {}

    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override
    {
        // The format object is made anew from its class ID on each call, and detach passes the
        // reference to the caller. If it cannot be made, the output is null and the result a
        // failure.
        Ptr<ZImageTools::PixelFormat> format(mFormat);
        *out = format.detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result recreate(ZRender::RenderContext*) override { return ZUtils::kSuccess; }
    // Succeeds without writing either value, so the size of the image has to come from level 0.
    ZUtils::Result getExtent(uint32_t&, uint32_t&) override { return ZUtils::kSuccess; }
    // Copies the holder before detaching, so the caller gets a reference of its own and the
    // texture keeps its level for the next call. Index 1 and up give null with success: a missing
    // level is not an error here.
    ZUtils::Result getLevel(uint32_t index, ZIO::MediaObject** out) override
    {
        *out = index == 0 ? Ptr<ZIO::MediaObject>(mLevel).detach() : nullptr;
        return ZUtils::kSuccess;
    }

private:
    Ptr<ZIO::MediaObject> mLevel;
    ZUtils::UUID mFormat;
};

// Shared by the raw, simple and UI shader tests. It keeps the results of the last begin as
// members, so that a test can inspect them and then pass the state on to endPhase.
struct ShaderInstanceTest : ZRenderTest::NullContextTest {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        fixed = ZTest::create<ShaderClass>(kFixedFunctionClass);
        ASSERT_TRUE(fixed);
    }

    // Begins a phase without a profile. The earlier draw shader and state are dropped first, so
    // after a begin that does not draw a test can rely on finding null and not the previous
    // result.
    ZUtils::Result begin(ZRender::Shader* shader, uint32_t phase = 0)
    {
        drawShader = nullptr;
        state = nullptr;
        // Starts as true, so beginPhase has to write false itself. The check also runs for begins
        // that fail or do not draw, so those paths must write it too.
        bool rebuilt = true;
        ZUtils::Result result =
            shader->beginPhase(context.get(), device.get(), nullptr, phase, drawShader.put(), state.put(), rebuilt);
        EXPECT_FALSE(rebuilt) << "instances bind their textures themselves";
        return result;
    }

    // A PNG of w x h texels of the given alphas (row by row), as a texture.
    Ptr<ZRender::Texture> imageTexture(uint32_t width, uint32_t height, std::vector<uint8_t> alphas)
    {
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        Ptr<ZImageTools::Image> image;
        EXPECT_EQ(format->createImage(width, height, image.put()), ZUtils::kSuccess);
        // Walks the alphas row by row, so the vector needs width * height entries. In a 2 x 2
        // image entry 3 lands at x = 1, y = 1, and an alpha of 128 gives the pixel 0x80808080:
        // alpha in the top byte over a fixed grey.
        for (uint32_t i = 0; i < width * height; ++i)
            format->setPixel(image.get(), i % width, i / width, (uint32_t{alphas[i]} << 24) | 0x808080u);
        // The counter gives each image its own file, level1.png, level2.png and so on, so a later
        // image does not overwrite one that an earlier texture still reads from.
        const std::string path = folder / ("level" + std::to_string(++images) + ".png");
        return ZUtils::make<StoredImageTexture>(ZRenderTest::storedPng(path, image.get()), ZImageTools::kFormatRGBA8);
    }

    // Declared before the other members, so it is destroyed after the shaders' objects that refer
    // to symbols.
    ZUtils::CSymbolManager symbols;
    Ptr<ShaderClass> fixed;
    Ptr<ZDraw::Shader> drawShader;
    Ptr<ZUtils::Unknown> state;
    ZTest::TempFolder folder;
    int images = 0;
};

TEST_F(ShaderInstanceTest, ARawShaderWithoutAClassDrawsNothing)
{
    ZRender::CRawShader raw;
    Ptr<ZUtils::UInt32Collector> phases;
    EXPECT_EQ(raw->getPhases(context.get(), device.get(), nullptr, phases.put()), ZUtils::kFailure);
    EXPECT_EQ(begin(raw.get()), ZUtils::kFailure);
    // Ending succeeds even though the begin failed and there is no state to give back, so a caller
    // can end without tracking whether it drew.
    EXPECT_EQ(raw->endPhase(context.get(), device.get(), nullptr, 0, nullptr), ZUtils::kSuccess);
}

TEST_F(ShaderInstanceTest, AnEmptyEntryIsDrawnWithTheNullTexturesWhiteTexel)
{
    ZRender::CRawShader raw;
    raw->setShaderClass(fixed.get());
    // Setting null still creates the entry. It is listed among the texture entries, and drawing
    // has to bind something for it.
    ASSERT_EQ(raw->setTexture(ZDraw::kDiffuseMapEntry, nullptr), ZUtils::kSuccess);
    Ptr<ZUtils::SymbolIDCollector> entries;
    raw->getTextureEntries(entries.put());
    EXPECT_EQ(ZUtils::itemsOf(entries.get()), (std::vector<uint32_t>{ZDraw::kDiffuseMapEntry}));
    Ptr<ZRender::Texture> texture;
    // Two kinds of miss are kept apart: an entry that exists without a texture gives a plain
    // failure, while an entry the shader does not have gives invalid data and a message.
    EXPECT_EQ(raw->getTexture(ZDraw::kDiffuseMapEntry, texture.put()), ZUtils::kFailure);
    ZTest::LogRecorder log;
    EXPECT_EQ(raw->getTexture(symbols->intern("testEntry"), texture.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("No such entry for testEntry in this shader: <unnamed>"), 1u);

    ASSERT_EQ(begin(raw.get()), ZUtils::kSuccess);
    ASSERT_TRUE(drawShader);
    Ptr<ZDraw::Sampler> sampler;
    // A sampler is present although no texture was set for the entry, which means the shader bound
    // a substitute.
    ASSERT_EQ(drawShader->getSampler(ZDraw::kDiffuseMapEntry, 0, sampler.put()), ZUtils::kSuccess);
    ASSERT_TRUE(sampler);
    Ptr<ZDraw::TextureBase> bound;
    ASSERT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Texture> white;
    ASSERT_EQ(white.query(bound.get()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    white->getLevelExtent(0, width, height);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 1u);
    // The null device keeps no texels, so the white value itself is not read back here;
    // the texture is one texel of 32-bit colour with alpha.
    Ptr<ZImageTools::PixelFormat> format;
    ASSERT_EQ(white->getFormat(format.put()), ZUtils::kSuccess);
    ZUtils::UUID formatClass;
    format->getClassId(formatClass);
    EXPECT_EQ(formatClass, ZImageTools::kFormatBGRA8);
    // Both start at a value other than the expected one, so the nearest filter must have been
    // reported by the sampler.
    uint32_t minification = 9, magnification = 9;
    sampler->getFilter(minification, magnification);
    EXPECT_EQ(minification, uint32_t{ZDraw::kFilterNearest});
    raw->endPhase(context.get(), device.get(), nullptr, 0, state.get());

    // Another device gets a white texel of its own.
    Ptr<ZDraw::Renderer> second;
    ASSERT_EQ(ZDraw::createNullRenderer(second.put()), ZUtils::kSuccess);
    ZRender::CRawShader other;
    // The shader class object is shared with the first shader, so what differs between the two
    // draws is the device and the entry.
    other->setShaderClass(fixed.get());
    other->setTexture(ZDraw::kSpecularMapEntry, nullptr);
    bool rebuilt = false;
    Ptr<ZDraw::Shader> secondShader;
    // No render context is passed, so the null texture has to be obtained from the renderer alone.
    ASSERT_EQ(other->beginPhase(nullptr, second.get(), nullptr, 0, secondShader.put(), state.put(), rebuilt),
              ZUtils::kSuccess);
    Ptr<ZDraw::Sampler> secondSampler;
    secondShader->getSampler(ZDraw::kSpecularMapEntry, 0, secondSampler.put());
    ASSERT_TRUE(secondSampler);
    Ptr<ZDraw::Renderer> owner;
    // Compares the owner by identity. A texel kept once for the whole process would bring a
    // sampler of the first device here.
    secondSampler->getRenderer(owner.put());
    EXPECT_EQ(owner.get(), second.get());
    // The test created this renderer itself, so it also shuts it down; the fixture's device is
    // separate.
    second->shutdown();
}

TEST_F(ShaderInstanceTest, StatesAreAppliedForTheClassAndRestoredWhenItDoesNotDraw)
{
    ZRender::CStateBlock block;
    block->disableState(ZDraw::StateDepthWrite, 0);
    // Disabling a state and saving it are separate requests. The save is what makes the old value
    // available for putting back later.
    block->addSavedState(ZDraw::StateDepthWrite, 0);
    ZRender::CRawShader raw;
    raw->setShaderClass(fixed.get());
    raw->setStateBlock(block.get());
    // Turned on beforehand, the opposite of what the block asks for, so both applying and
    // restoring leave a visible change.
    device->enableState(ZDraw::StateDepthWrite, 0);
    // The fixed-function class does not draw in the foreground phase. As no endPhase follows here,
    // begin itself has to leave depth writing as it found it when it returns kFalse.
    EXPECT_EQ(begin(raw.get(), ZRender::kPhaseForeground), ZUtils::kFalse);
    EXPECT_FALSE(drawShader);
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
    // In phase 0 the class does draw, so the block stays in force until endPhase receives the
    // state object from this begin.
    ASSERT_EQ(begin(raw.get()), ZUtils::kSuccess);
    EXPECT_FALSE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
    raw->endPhase(context.get(), device.get(), nullptr, 0, state.get());
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
    // The low byte of the class's key becomes the second byte of the shader's key, above the
    // shader's own low byte. A class key of 0x1234 would contribute 0x3400, so sorting by key
    // groups shaders by class byte first.
    EXPECT_EQ(raw->getSortKey(), ((fixed->getSortKey() & 0xFFu) << 8) + (raw->getSortKey() & 0xFFu));
}

TEST_F(ShaderInstanceTest, RawShadersAreStoredThroughBothCodecs)
{
    ZRender::CRawShader raw;
    ZRender::CStateBlock block;
    block->setState(ZDraw::StateShininess, 0, 4.0f);
    raw->setShaderClass(fixed.get());
    raw->setStateBlock(block.get());
    // Both entries are empty, and both must survive storing: an entry without a texture is part of
    // the shader's form, so two are expected after reading.
    raw->setTexture(ZDraw::kDiffuseMapEntry, nullptr);
    raw->setTexture(symbols->intern("normalMap"), nullptr);
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::RawShader> copy = ZIOTest::roundTripAs<ZRender::RawShader>(raw.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<ZUtils::SymbolIDCollector> entries;
        copy->getTextureEntries(entries.put());
        EXPECT_EQ(ZUtils::itemsOf(entries.get()).size(), 2u);
        Ptr<ZRender::StateBlock> readBlock;
        copy->getStateBlock(readBlock.put());
        ASSERT_TRUE(readBlock);
        // Starts at 0 so that the 4 must come from the state block that was read.
        float shininess = 0.0f;
        readBlock->getState(ZDraw::StateShininess, 0, shininess);
        EXPECT_EQ(shininess, 4.0f);
        Ptr<ShaderClass> readClass;
        copy->getShaderClass(readClass.put());
        EXPECT_TRUE(readClass);
    }
}

// The device states while a simple shader draws: begun on a device reset to known
// values (blending, alpha test and lighting off, depth writing on, replace combine).
struct Drawn {
    // The defaults are placeholders that drawnStates overwrites. The -1 values stand out in a
    // failed check if a state was not delivered.
    bool blending = false, depthWrite = true, alphaTest = false, lighting = false;
    int32_t source = -1, destination = -1, alphaCombine = -1, alphaFunction = -1;
    float shininess = -1.0f;
    // Read after the phase has ended, unlike the other members, which describe the device while
    // the phase is open.
    bool restoredDepthWrite = false;
};

// Takes the shader as a parameter so that it serves both the fixture's own shader and those that a
// test makes for itself. It runs one complete begin and end and returns a snapshot.
Drawn drawnStates(ZRender::SimpleShader* shader, ZRender::RenderContext* context, ZDraw::Renderer* device)
{
    // Whatever an earlier draw left on the device is cleared first. Without this, a state that the
    // shader leaves alone would show the previous case's value and not a known one.
    device->disableState(ZDraw::StateBlending, 0);
    device->disableState(ZDraw::StateAlphaTest, 0);
    device->disableState(ZDraw::StateLighting, 0);
    device->enableState(ZDraw::StateDepthWrite, 0);
    device->setState(ZDraw::StateAlphaCombine, 0, int32_t{0});
    device->setState(ZDraw::StateSourceBlendFactor, 0, int32_t{0});
    device->setState(ZDraw::StateDestinationBlendFactor, 0, int32_t{0});
    Ptr<ZDraw::Shader> drawShader;
    Ptr<ZUtils::Unknown> state;
    bool rebuilt = false;
    Drawn drawn;
    EXPECT_EQ(shader->beginPhase(context, device, nullptr, 0, drawShader.put(), state.put(), rebuilt),
              ZUtils::kSuccess);
    // Sampling has to happen before endPhase, which puts saved states back and would hide what the
    // shader had applied.
    drawn.blending = device->isStateEnabled(ZDraw::StateBlending, 0);
    drawn.depthWrite = device->isStateEnabled(ZDraw::StateDepthWrite, 0);
    drawn.alphaTest = device->isStateEnabled(ZDraw::StateAlphaTest, 0);
    drawn.lighting = device->isStateEnabled(ZDraw::StateLighting, 0);
    device->getState(ZDraw::StateSourceBlendFactor, 0, drawn.source);
    device->getState(ZDraw::StateDestinationBlendFactor, 0, drawn.destination);
    device->getState(ZDraw::StateAlphaCombine, 0, drawn.alphaCombine);
    device->getState(ZDraw::StateAlphaFunction, 0, drawn.alphaFunction);
    device->getState(ZDraw::StateShininess, 0, drawn.shininess);
    // The state object from the begin carries what is to be restored, so it must be this one and
    // not null.
    shader->endPhase(context, device, nullptr, 0, state.get());
    drawn.restoredDepthWrite = device->isStateEnabled(ZDraw::StateDepthWrite, 0);
    return drawn;
}

// Gives the simple shader the fixed-function class once the base fixture has created it. Without a
// class there would be nothing to draw through.
struct SimpleShaderTest : ShaderInstanceTest {
    void SetUp() override
    {
        ShaderInstanceTest::SetUp();
        simple->setShaderClass(fixed.get());
    }
    Drawn drawn() { return drawnStates(simple.get(), context.get(), device.get()); }

    ZRender::CSimpleShader simple;
};

TEST_F(SimpleShaderTest, ANewShaderDrawsLitAndOpaqueWithTheDefaultSurface)
{
    EXPECT_FALSE(simple->isTransparent());
    Drawn d = drawn();
    EXPECT_TRUE(d.lighting);
    EXPECT_FALSE(d.blending);
    EXPECT_TRUE(d.depthWrite);
    EXPECT_EQ(d.shininess, 0.0f) << "no specular colour: no shininess";
    // Starts with zero alpha, so the 1 checked below comes from the shader's default colour.
    ZDraw::Vec4f ambient(0.0f);
    simple->getAmbientColor(ambient);
    EXPECT_EQ(ambient.w, 1.0f);
    Ptr<ZRender::Texture> map;
    EXPECT_EQ(simple->getNormalMap(map.put()), ZUtils::kFailure);
    // Vertex alpha is enough to make the shader transparent; neither the colour nor a map has
    // changed, and no draw is needed for the answer.
    simple->setVertexAlpha(true);
    EXPECT_TRUE(simple->isTransparent());
}

TEST_F(SimpleShaderTest, BlendingFollowsTheDiffuseAlphaAndTheAdditiveSwitch)
{
    // Half alpha in the diffuse colour turns on blending with no map involved. The blend factors
    // were reset to 0, so 6 and 7 are written by the shader.
    ASSERT_EQ(simple->setDiffuseColor(ZDraw::Vec4f(1.0f, 1.0f, 1.0f, 0.5f)), ZUtils::kSuccess);
    Drawn d = drawn();
    EXPECT_TRUE(d.blending);
    EXPECT_EQ(d.source, 6);
    EXPECT_EQ(d.destination, 7);
    EXPECT_FALSE(d.depthWrite);
    EXPECT_EQ(d.alphaCombine, 1);
    EXPECT_TRUE(d.restoredDepthWrite) << "saved states are put back after drawing";

    // Full alpha removes the first reason for blending, so what follows is due to the additive
    // switch alone. Both ways of blending turn depth writing off, but their factors differ: 6 and
    // 7 before, 1 and 1 now.
    simple->setDiffuseColor(ZDraw::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
    simple->setAdditiveBlend(true);
    d = drawn();
    EXPECT_TRUE(d.blending);
    EXPECT_EQ(d.source, 1);
    EXPECT_EQ(d.destination, 1);
    EXPECT_FALSE(d.depthWrite);
    EXPECT_EQ(d.alphaCombine, 0) << "additive blending alone leaves the alpha combine";
}

TEST_F(SimpleShaderTest, AMapWithAlphaIsMaskedOrBlended)
{
    // The map holds one partial and one full alpha. The same map is drawn twice, and the mask flag
    // alone decides between alpha testing and blending.
    simple->setDiffuseMap(imageTexture(2, 1, {128, 255}).get());
    // The masked draw comes first because a blended draw changes the shader's own depth writing
    // flag, as the last check shows, and that would spoil the depth writing expected here.
    simple->setAlphaMask(true);
    Drawn d = drawn();
    EXPECT_TRUE(d.alphaTest);
    EXPECT_EQ(d.alphaFunction, 4);
    EXPECT_TRUE(d.depthWrite);
    EXPECT_FALSE(d.blending);
    simple->setAlphaMask(false);
    d = drawn();
    EXPECT_TRUE(d.blending);
    EXPECT_FALSE(d.depthWrite);
    EXPECT_FALSE(simple->getDepthWrite()) << "blending turned depth writing off in the flags";
}

TEST_F(SimpleShaderTest, TheAlphaAnalysisSortsMapsIntoMaskedOpaqueAndBlended)
{
    // Transparency and blending are separate columns because a masked map counts as transparent
    // and is still drawn without blending.
    struct Case {
        const char* what;
        std::vector<uint8_t> alphas;
        bool masked, transparent, blendsWhenDrawn;
    };
    // The analysis looks at which alphas occur. Just 0 and 255 together make a mask; 255 alone
    // means opaque. A single 128 among them is enough for blending, and so is 0 alone, since a
    // mask needs opaque texels as well.
    const Case cases[] = {
        {"transparent and opaque texels: a mask", {0, 255, 255, 0}, true, true, false},
        {"only opaque texels: no alpha", {255, 255, 255, 255}, false, false, false},
        {"partial alpha: blended", {0, 128, 255, 255}, false, true, true},
        {"only transparent texels: alpha kept", {0, 0, 0, 0}, false, true, true},
    };
    for (const Case& c : cases) {
        // A new shader for each row, because the analysis and a blended draw both change flags
        // that would carry over into the next row.
        ZRender::CSimpleShader shader;
        shader->setShaderClass(fixed.get());
        shader->setDiffuseMap(imageTexture(2, 2, c.alphas).get());
        // Here the shader sets its mask from the image, where the previous test set it by hand.
        ASSERT_EQ(shader->updateAlphaMask(), ZUtils::kSuccess);
        EXPECT_EQ(shader->getAlphaMask(), c.masked) << c.what;
        EXPECT_EQ(shader->isTransparent(), c.transparent) << c.what;
        Drawn d = drawnStates(shader.get(), context.get(), device.get());
        EXPECT_EQ(d.blending, c.blendsWhenDrawn) << c.what;
        // The alpha test follows the mask in all four rows: on for the first and off for the
        // others.
        EXPECT_EQ(d.alphaTest, c.masked) << c.what;
    }
}

TEST_F(SimpleShaderTest, StoredThroughBothCodecs)
{
    // The three colour components differ, so a component read in the wrong place would not give
    // 0.5 for y.
    simple->setDiffuseColor(ZDraw::Vec4f(0.25f, 0.5f, 0.75f, 1.0f));
    simple->setVertexColor(true);
    simple->setDiffuseMap(nullptr);
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::SimpleShader> copy = ZIOTest::roundTripAs<ZRender::SimpleShader>(simple.get(), codec);
        ASSERT_TRUE(copy);
        ZDraw::Vec4f diffuse(0.0f);
        copy->getDiffuseColor(diffuse);
        EXPECT_EQ(diffuse.y, 0.5f);
        EXPECT_TRUE(copy->getVertexColor());
        EXPECT_TRUE(copy->getDepthTest());
    }
    // Version 3 is not accepted for the simple shader's stored form.
    ZIOTest::expectVersionsRefused(simple.get(), {3u});
}

// A stored shader whose texture entries claim a million with two behind them: the
// entries end at the first that fails to read, with one failure, not a million.
TEST_F(SimpleShaderTest, ADamagedTextureCountEndsTheEntriesAtTheFirstFailure)
{
    simple->setDiffuseMap(nullptr);
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(simple.get()), ZUtils::kSuccess);
    std::string written;
    // The XML codec is used because its output is text, in which the count can be changed without
    // disturbing the entries around it.
    ASSERT_TRUE(ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &written));
    // The search text includes the "<" after the digit, so it matches a count of exactly 2 and not
    // a longer number that starts with 2.
    const std::string two = "<textures><size_t name=\"size\">2<";
    const size_t at = written.find(two);
    // If the stored layout changes, the test stops here and prints the text instead of calling
    // replace with a position that does not exist.
    ASSERT_NE(at, std::string::npos) << written;
    written.replace(at, two.size(), "<textures><size_t name=\"size\">1000000<");
    // Started after the valid text was written, so the single message counted comes from reading
    // the damaged one.
    ZTest::LogRecorder log;
    Ptr<ZIO::Persistent> read = ZIOTest::readBack(written, ZIO::CXMLCodec::kCLSID);
    EXPECT_EQ(log.count("Format error"), 1u);
}

TEST_F(ShaderInstanceTest, TheUIShaderPutsBackWhatItCaptured)
{
    ZRender::CUIShader ui;
    // Fails before a class is set, as the raw shader does.
    ASSERT_EQ(begin(ui.get()), ZUtils::kFailure) << "no class";
    ui->setShaderClass(fixed.get());
    ui->setMode(1);
    ui->setDepthTest(true);
    // The starting values are the opposite of what drawing should leave: blending goes from off to
    // on, depth writing and lighting from on to off, the alpha combine from 0 to 1. Depth testing
    // is the exception; it starts on and stays on because the shader asks for it.
    device->disableState(ZDraw::StateBlending, 0);
    device->enableState(ZDraw::StateDepthWrite, 0);
    device->enableState(ZDraw::StateDepthTest, 0);
    device->enableState(ZDraw::StateLighting, 0);
    device->setState(ZDraw::StateAlphaCombine, 0, int32_t{0});
    // Starts at 2, which differs from the 6 found after drawing, so the last check can tell a
    // changed factor from a restored one.
    device->setState(ZDraw::StateSourceBlendFactor, 0, int32_t{2});

    ASSERT_EQ(begin(ui.get()), ZUtils::kSuccess);
    ASSERT_TRUE(drawShader);
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateBlending, 0));
    EXPECT_FALSE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthTest, 0));
    EXPECT_FALSE(device->isStateEnabled(ZDraw::StateLighting, 0));
    int32_t value = -1;
    device->getState(ZDraw::StateAlphaCombine, 0, value);
    EXPECT_EQ(value, 1);
    Ptr<ZDraw::Sampler> sampler;
    // No entry was ever set on this shader, unlike the raw shader with an empty one, so no null
    // texture takes its place.
    drawShader->getSampler(ZDraw::kDiffuseMapEntry, 0, sampler.put());
    EXPECT_FALSE(sampler) << "no texture: no sampler bound";
    ASSERT_EQ(ui->endPhase(context.get(), device.get(), nullptr, 0, state.get()), ZUtils::kSuccess);

    // Blending, depth writing and the alpha combine return to their values from before the begin.
    // The checks further down show which states a caller has to set again after drawing with this
    // shader.
    EXPECT_FALSE(device->isStateEnabled(ZDraw::StateBlending, 0));
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
    device->getState(ZDraw::StateAlphaCombine, 0, value);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(device->isStateEnabled(ZDraw::StateLighting, 0)) << "lighting is not put back";
    device->getState(ZDraw::StateSourceBlendFactor, 0, value);
    EXPECT_EQ(value, 6) << "blend factors are not put back";

    // The shader is stored after a complete draw, so the mode and the depth test setting must also
    // have come through beginning and ending unchanged.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZRender::UIShader> copy = ZIOTest::roundTripAs<ZRender::UIShader>(ui.get(), codec);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getMode(), 1u);
        EXPECT_TRUE(copy->getDepthTest());
    }
    ZIOTest::expectVersionsRefused(ui.get(), {2u});
}

} // namespace
