// The compressed video render texture without a draw device and on the null device
// (which keeps no texels and copies nothing): what it refuses, the block texture's
// extent and count, a failed copy that keeps the blocks, the draw getters, the stored
// form with its format written twice, and the clone.
#include <gtest/gtest.h>

#include <memory>

#include "CompressedVideoRenderTextureImpl.h"
#include "StoredTextureFields.h"
#include "TextureMemory.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscene/CloneContext.h"
#include "zscenetest/NullDevice.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

Ptr<ZImageTools::PixelFormat> format(const ZUtils::UUID& classId)
{
    return Ptr<ZImageTools::PixelFormat>(classId);
}

ZUtils::Ptr<HV::CompressedVideoRenderTextureImpl> makeTexture(uint32_t width, uint32_t height)
{
    auto texture = ZTest::make<HV::CompressedVideoRenderTextureImpl>();
    texture->setPrestructuredFormat(format(ZImageTools::kFormatRGBA32UI).get());
    texture->initialise(width, height, format(ZImageTools::kFormatDXT5).get());
    return texture;
}

TEST(CompressedVideoRenderTextureWithoutDevice, RefusesEveryDeviceOperationAndCountsNothing)
{
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    auto texture = makeTexture(64, 64);
    EXPECT_TRUE(texture->isVideoMemory());
    ZTest::LogRecorder log;
    Ptr<ZDraw::TextureBase> device;
    Ptr<ZDraw::Sampler> sampler;
    Ptr<ZDraw::RenderTarget> target;
    EXPECT_EQ(texture->getDrawTexture(device.put()), ZUtils::kFailure);
    EXPECT_EQ(texture->getDrawSampler(sampler.put()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Cannot use CompressedVideoRenderTexture as there is no renderer"), 2u);
    EXPECT_EQ(texture->getRenderTarget(target.put()), ZUtils::kFailure);
    EXPECT_EQ(texture->resolve(), ZUtils::kFailure);
    EXPECT_FALSE(device || sampler || target);
    EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount);
}

// Texels come only from drawing: lock and unlock fail quietly, read-back is not there.
TEST(CompressedVideoRenderTextureWithoutDevice, LockAndReadBackAreRefused)
{
    auto texture = makeTexture(8, 8);
    ZTest::LogRecorder log;
    Ptr<ZImageTools::Image> image;
    EXPECT_EQ(texture->lock(image.put()), ZUtils::kFailure);
    EXPECT_EQ(texture->unlock(nullptr), ZUtils::kFailure);
    EXPECT_FALSE(image);
    EXPECT_TRUE(log.messages.empty()) << "lock and unlock log nothing";
    Ptr<ZImageTools::Image> read;
    format(ZImageTools::kFormatRGBA8)->createImage(8, 8, read.put());
    EXPECT_EQ(texture->readBack(read.get()), ZUtils::kNotImplemented);
}

class CompressedVideoRenderTexture : public ::testing::Test {
protected:
    // The Screen runs once a process: on one null device for the whole suite.
    static void SetUpTestSuite() { sScreen = std::make_unique<ZSceneTest::RunningScreen>(64, 48); }
    static void TearDownTestSuite() { sScreen.reset(); }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> sScreen;
};

// The block texture has a texel for every whole 4 x 4 block (the remainder dropped),
// four 32-bit words each; it is made and counted once, with the render target.
TEST_F(CompressedVideoRenderTexture, TheBlockTextureIsAQuarterOfTheExtentAndCounted)
{
    const struct {
        uint32_t width, height, blocksAcross, blocksDown;
    } cases[] = {{1024, 1024, 256, 256}, {1026, 8, 256, 2}, {7, 13, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
        {
            auto texture = makeTexture(c.width, c.height);
            Ptr<ZDraw::RenderTarget> target, again;
            ASSERT_EQ(texture->getRenderTarget(target.put()), ZUtils::kSuccess);
            uint32_t width = 0, height = 0;
            target->getExtent(width, height);
            EXPECT_EQ(width, c.blocksAcross);
            EXPECT_EQ(height, c.blocksDown);
            const uint64_t blockBytes = uint64_t(c.blocksAcross) * c.blocksDown * 16;
            EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount + 1);
            EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes + blockBytes);
            ASSERT_EQ(texture->getRenderTarget(again.put()), ZUtils::kSuccess);
            EXPECT_EQ(again.get(), target.get());
            EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount + 1);
            uint32_t system = 1, video = 1;
            texture->getMemoryUsage(&system, &video);
            EXPECT_EQ(system, 0u);
            EXPECT_EQ(video, c.width * c.height) << "the compressed texture's bytes only";
        }
        EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount);
        EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes);
    }
}

// The null device copies nothing: the resolve fails with its code, both textures stay
// counted, and the blocks stay to be resolved again.
TEST_F(CompressedVideoRenderTexture, AFailedCopyKeepsTheBlocks)
{
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    auto texture = makeTexture(16, 16);
    Ptr<ZDraw::RenderTarget> target;
    ASSERT_EQ(texture->getRenderTarget(target.put()), ZUtils::kSuccess);
    EXPECT_EQ(texture->resolve(), ZUtils::kNotImplemented);
    EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount + 2);
    EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes + 16 * 16 + 4 * 4 * 16);
    EXPECT_EQ(texture->resolve(), ZUtils::kNotImplemented) << "not 0x80000000: the blocks are still there";
    Ptr<ZDraw::RenderTarget> again;
    ASSERT_EQ(texture->getRenderTarget(again.put()), ZUtils::kSuccess);
    EXPECT_EQ(again.get(), target.get());
}

// Without a resolve the draw getters give an empty compressed texture, the same one
// each time, and a sampler bound to it.
TEST_F(CompressedVideoRenderTexture, TheDrawGettersGiveTheCompressedTexture)
{
    auto texture = makeTexture(16, 8);
    texture->setFilterMode(1, 0);
    Ptr<ZDraw::TextureBase> first, second;
    ASSERT_EQ(texture->getDrawTexture(first.put()), ZUtils::kSuccess);
    ASSERT_EQ(texture->getDrawTexture(second.put()), ZUtils::kSuccess);
    EXPECT_EQ(first.get(), second.get());
    Ptr<ZImageTools::PixelFormat> held;
    first->getFormat(held.put());
    EXPECT_EQ(held.get(), format(ZImageTools::kFormatDXT5).get());
    Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(texture->getDrawSampler(sampler.put()), ZUtils::kSuccess);
    Ptr<ZDraw::TextureBase> bound;
    ASSERT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
    EXPECT_EQ(bound.get(), first.get());
    uint32_t minification = 9, magnification = 9;
    sampler->getFilter(minification, magnification);
    EXPECT_EQ(minification, 0u) << "render filter mode 0: nearest";
    EXPECT_EQ(texture->resolve(), ZUtils::kFailure) << "nothing drawn";
}

TEST_F(CompressedVideoRenderTexture, StoresTheFormatTwiceThenThePrestructuredFormat)
{
    auto texture = makeTexture(64, 32);
    texture->setFilterMode(0, 0);
    const std::string text =
        ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) { return texture->persist(codec, 1); });
    const size_t first = text.find("\"formatUUID\"");
    const size_t second = text.find("\"formatUUID\"", first + 1);
    const size_t prestructured = text.find("\"prestructuredFormatUUID\"");
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(second, prestructured);
    EXPECT_LT(prestructured, text.find("\"renderFilterMode\""));

    auto copy = ZTest::make<HV::CompressedVideoRenderTextureImpl>();
    ASSERT_EQ(PlanetTest::rewriteTexture(texture.get(), copy.get()), ZUtils::kSuccess);
    PlanetTest::expectSizeAndFormat(copy.get(), 64, 32, format(ZImageTools::kFormatDXT5).get());
    EXPECT_EQ(copy->getFilterMode(0), 0);
    EXPECT_EQ(copy->getFilterMode(1), 1);
    // The prestructured format came back: the block texture is one of 16-byte texels.
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    Ptr<ZDraw::RenderTarget> target;
    ASSERT_EQ(copy->getRenderTarget(target.put()), ZUtils::kSuccess);
    EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes + 16 * 8 * 16);
}

TEST_F(CompressedVideoRenderTexture, ClonesCopySizeFormatsAndFilterModesOnly)
{
    auto texture = makeTexture(16, 8);
    texture->setFilterMode(1, 0);
    texture->setChunkKey({1, 2, 3, 4});
    auto context = ZTest::create<ZScene::CloneContext>(ZScene::CDBCloneContext::kCLSID);
    Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(texture->clone(context.get(), made.put()), ZUtils::kSuccess);
    Ptr<HV::Texture> copy;
    ASSERT_EQ(copy.query(made.get()), ZUtils::kSuccess);
    Ptr<HV::CompressedVideoRenderTexture> compressed;
    EXPECT_EQ(compressed.query(made.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getSize(), std::make_pair(16u, 8u));
    EXPECT_EQ(copy->getFilterMode(1), 0);
    EXPECT_EQ(*copy->getChunkKey(), HV::ChunkKey{});
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    Ptr<ZDraw::RenderTarget> target;
    ASSERT_EQ(compressed->getRenderTarget(target.put()), ZUtils::kSuccess);
    EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes + 4 * 2 * 16) << "the prestructured format";
}

} // namespace
