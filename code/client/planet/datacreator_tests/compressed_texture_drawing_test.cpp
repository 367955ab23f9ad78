// The compressed video render texture on the OpenGL device offscreen: DXT5 blocks drawn
// into its block target by the data creators' normal map compressor, resolved into its
// compressed texture and read back, and drawn from that texture; its device textures
// counted; its texels kept through a device reset; and, with S3TC hidden from the
// device, the blocks expanded on the processor into a plain texture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "CompressedMaps.h"
#include "DataCreatorsDrawing.h"
#include "TextureMemory.h"
#include "planet/FixedSymbols.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zdraw/StateBlock.h"
#include "zmessage/MessageManager.h"

namespace {

using PlanetTest::Texel;
using PlanetTest::Texels;
using ZUtils::Ptr;

constexpr uint32_t kSide = 32;

// Smooth slopes in red and green, a ripple in blue, alpha rising along the diagonal,
// and one sharp edge across the middle.
Texel sourceAt(uint32_t x, uint32_t y)
{
    const uint8_t edge = x >= kSide / 2 ? 60 : 0;
    return {uint8_t(x * 6 + edge), uint8_t(255 - y * 7), uint8_t(128 + 90 * std::sin(x * 0.4 + y * 0.2)),
            uint8_t((x + y) * 4)};
}

Ptr<HV::CompressedVideoRenderTexture> makeCompressed(uint32_t width, uint32_t height)
{
    Ptr<HV::CompressedVideoRenderTexture> texture(HV::kCompressedVideoRenderTextureClass);
    EXPECT_TRUE(texture);
    Ptr<HV::Texture> plain;
    if (!texture || ZUtils::failed(plain.query(texture.get())))
        return {};
    texture->setPrestructuredFormat(Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA32UI).get());
    plain->initialise(width, height, Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatDXT5).get());
    return texture;
}

// The drawing both suites share: blocks drawn into a compressed texture, and what the
// texture gives when drawn.
class CompressedDrawing : public PlanetTest::DataCreatorsDrawing {
protected:
    // Draws the source's DXT5 blocks with the normal map compressor's phase into the
    // texture's block target.
    static ZUtils::Result drawBlocks(HV::CompressedVideoRenderTexture* texture, HV::Texture* source)
    {
        Ptr<ZDraw::RenderTarget> target;
        const ZUtils::Result got = texture->getRenderTarget(target.put());
        if (ZUtils::failed(got))
            return got;
        return drawSourceSprite("up-compress-normalmap-dxt5", source, HV::kCompressNormalSourceMapEntry, target.get(),
                                [](ZDraw::Shader*) { return ZUtils::kSuccess; });
    }

    // A compressed texture of kSide x kSide whose blocks are drawn from the source and
    // resolved; `plain` its texture face.
    static void drawAndResolve(HV::Texture* source, Ptr<HV::CompressedVideoRenderTexture>& texture,
                               Ptr<HV::Texture>& plain)
    {
        texture = makeCompressed(kSide, kSide);
        ASSERT_EQ(plain.query(texture.get()), ZUtils::kSuccess);
        ASSERT_EQ(drawBlocks(texture.get(), source), ZUtils::kSuccess);
        ASSERT_EQ(texture->resolve(), ZUtils::kSuccess);
    }

    // The texels the texture gives when drawn: copied at the nearest texel through its
    // sampler ("up-copy") into an 8-bit render texture, read back.
    static Texels drawnTexels(HV::Texture* texture)
    {
        const auto [width, height] = texture->getSize();
        Ptr<HV::Texture> copy(HV::kVideoRenderTextureClass);
        copy->initialise(width, height, Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA8).get());
        Ptr<ZDraw::RenderTarget> target;
        EXPECT_EQ(HV::getTextureRenderTarget(copy.get(), target), ZUtils::kSuccess);
        EXPECT_EQ(drawSourceSprite("up-copy", texture, HV::kPlanetScaledCopySourceEntry, target.get(),
                                   [&, width = width, height = height](ZDraw::Shader* parameters) {
                                       return parameters->setState(
                                           ZDraw::StateUserVec4f, 0,
                                           ZMath::Vec4f(float(width), float(height), float(width), float(height)));
                                   }),
                  ZUtils::kSuccess);
        return texelsOf(copy.get());
    }
};

class CompressedTextureDrawing : public CompressedDrawing {
protected:
    void SetUp() override
    {
        CompressedDrawing::SetUp();
        if (!sDevice->hasExtension("GL_EXT_texture_compression_s3tc") ||
            !sDevice->hasExtension("GL_EXT_texture_integer"))
            GTEST_SKIP() << "no S3TC or integer textures on this GL";
    }

    Ptr<HV::Texture> source = makeTexture(kSide, kSide, sourceAt);
    Texels sourceTexels = texelsOf(source.get());
};

// The blocks drawn on the device come back from the compressed texture within the
// error the image tools' encoder makes on the same map, and GL draws what they hold.
TEST_F(CompressedTextureDrawing, DrawnBlocksResolveIntoADXT5TextureWithinTheFormatsError)
{
    Ptr<HV::CompressedVideoRenderTexture> texture;
    Ptr<HV::Texture> plain;
    ASSERT_NO_FATAL_FAILURE(drawAndResolve(source.get(), texture, plain));

    Ptr<ZDraw::TextureBase> deviceTexture;
    ASSERT_EQ(plain->getDrawTexture(deviceTexture.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Texture> compressed;
    ASSERT_EQ(compressed.query(deviceTexture.get()), ZUtils::kSuccess);
    Ptr<ZImageTools::PixelFormat> held;
    compressed->getFormat(held.put());
    EXPECT_EQ(held.get(), Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatDXT5).get()) << "held as DXT5 blocks";
    const Texels decoded = PlanetTest::texelsOfLevel(compressed.get());
    const PlanetTest::MapError error = PlanetTest::mapError(decoded, sourceTexels, 4);
    const PlanetTest::MapError reference =
        PlanetTest::mapError(PlanetTest::throughCPUCodec(sourceTexels, kSide), sourceTexels, 4);
    EXPECT_LE(error.largest, reference.largest + 4) << "the image tools' encoder errs by " << reference.largest;
    EXPECT_LE(error.mean, reference.mean + 0.5) << "the image tools' encoder errs by " << reference.mean;
    EXPECT_LE(error.largest, 24);

    const Texels drawn = drawnTexels(plain.get());
    EXPECT_LE(PlanetTest::mapError(drawn, decoded, 4).largest, 2) << "GL's decoder draws what the blocks hold";
    writeSideBySide({sourceTexels, decoded, drawn}, kSide, 4, "compressed_texture_source_decoded_drawn.png");
}

// A 1024 x 1024 DXT5 texture (8 bits a texel) with blocks of four 32-bit words: the
// block texture is counted while it lives, the compressed texture from the resolve on.
TEST_F(CompressedTextureDrawing, TheBlockAndCompressedTexturesAreCountedWhileTheyLive)
{
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    {
        Ptr<HV::CompressedVideoRenderTexture> texture = makeCompressed(1024, 1024);
        Ptr<ZDraw::RenderTarget> target;
        ASSERT_EQ(texture->getRenderTarget(target.put()), ZUtils::kSuccess);
        uint32_t width = 0, height = 0;
        target->getExtent(width, height);
        EXPECT_EQ(width, 256u);
        EXPECT_EQ(height, 256u);
        EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount + 1);
        EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes + 1048576);
        ASSERT_EQ(texture->resolve(), ZUtils::kSuccess);
        EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount + 1);
        EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes + 1048576);
        Ptr<HV::Texture> plain;
        plain.query(texture.get());
        uint32_t system = 1, video = 0;
        plain->getMemoryUsage(&system, &video);
        EXPECT_EQ(system, 0u);
        EXPECT_EQ(video, 1048576u);
        EXPECT_EQ(texture->resolve(), ZUtils::kFailure) << "the blocks went with the first resolve";
    }
    EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount);
    EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes);
}

// The texture does not listen for device resets: its compressed texture and sampler
// stay and draw the same texels; new blocks drawn afterwards resolve again.
TEST_F(CompressedTextureDrawing, ItsTexelsOutliveADeviceReset)
{
    Ptr<HV::CompressedVideoRenderTexture> texture;
    Ptr<HV::Texture> plain;
    ASSERT_NO_FATAL_FAILURE(drawAndResolve(source.get(), texture, plain));
    Ptr<ZDraw::TextureBase> compressed;
    Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(plain->getDrawTexture(compressed.put()), ZUtils::kSuccess);
    ASSERT_EQ(plain->getDrawSampler(sampler.put()), ZUtils::kSuccess);
    const Texels before = drawnTexels(plain.get());

    ZMessage::CMessageManager messages;
    ZMessage::CMessage reset;
    reset->setType(7);
    reset->setInterfaceId(ZDraw::Renderer::kIID);
    messages->send(nullptr, nullptr, reset.get());

    Ptr<ZDraw::TextureBase> compressedAfter;
    Ptr<ZDraw::Sampler> samplerAfter;
    ASSERT_EQ(plain->getDrawTexture(compressedAfter.put()), ZUtils::kSuccess);
    ASSERT_EQ(plain->getDrawSampler(samplerAfter.put()), ZUtils::kSuccess);
    EXPECT_EQ(compressedAfter.get(), compressed.get());
    EXPECT_EQ(samplerAfter.get(), sampler.get());
    EXPECT_EQ(drawnTexels(plain.get()), before);

    ASSERT_EQ(drawBlocks(texture.get(), source.get()), ZUtils::kSuccess);
    ASSERT_EQ(texture->resolve(), ZUtils::kSuccess);
    EXPECT_EQ(drawnTexels(plain.get()), before);
}

// The device's S3TC extension is hidden through Mesa's extension override, which
// takes effect in a process's first GL context (ctest runs each test in a process of
// its own).
class CompressedTextureWithoutS3TC : public CompressedDrawing {
protected:
    static void SetUpTestSuite()
    {
        setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_texture_compression_s3tc", 1);
        DataCreatorsDrawing::SetUpTestSuite();
    }
    static void TearDownTestSuite() { unsetenv("MESA_EXTENSION_OVERRIDE"); }
    void SetUp() override
    {
        CompressedDrawing::SetUp();
        if (sDevice->hasExtension("GL_EXT_texture_compression_s3tc"))
            GTEST_SKIP() << "S3TC stays visible: an earlier test of this process made a GL context";
        if (!sDevice->hasExtension("GL_EXT_texture_integer"))
            GTEST_SKIP() << "no integer textures on this GL";
    }
};

// Without S3TC the compressed texture is a plain 8-bit colour texture, four times the
// bytes, into which the drawn blocks are expanded on the processor.
TEST_F(CompressedTextureWithoutS3TC, TheBlocksAreExpandedOnTheProcessorIntoAPlainTexture)
{
    Ptr<HV::Texture> source = makeTexture(kSide, kSide, sourceAt);
    const Texels sourceTexels = texelsOf(source.get());
    Ptr<HV::CompressedVideoRenderTexture> texture;
    Ptr<HV::Texture> plain;
    ASSERT_NO_FATAL_FAILURE(drawAndResolve(source.get(), texture, plain));

    Ptr<ZDraw::TextureBase> compressed;
    ASSERT_EQ(plain->getDrawTexture(compressed.put()), ZUtils::kSuccess);
    Ptr<ZImageTools::PixelFormat> held;
    compressed->getFormat(held.put());
    EXPECT_EQ(held.get(), Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA8).get());
    uint32_t system = 1, video = 0;
    plain->getMemoryUsage(&system, &video);
    EXPECT_EQ(video, kSide * kSide * 4);

    const Texels expanded = PlanetTest::texelsOfLevel(compressed.get());
    const PlanetTest::MapError error = PlanetTest::mapError(expanded, sourceTexels, 4);
    const PlanetTest::MapError reference =
        PlanetTest::mapError(PlanetTest::throughCPUCodec(sourceTexels, kSide), sourceTexels, 4);
    EXPECT_LE(error.largest, reference.largest + 4);
    EXPECT_LE(error.mean, reference.mean + 0.5);
    const Texels drawn = drawnTexels(plain.get());
    EXPECT_EQ(PlanetTest::mapError(drawn, expanded, 4).largest, 0);
    writeSideBySide({sourceTexels, expanded, drawn}, kSide, 4, "compressed_texture_without_s3tc.png");
}

} // namespace
