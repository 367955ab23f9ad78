// The planet texture on the draw device: no device, the lock cycle and its refusals,
// the device texture and sampler, memory counters, read-back and stored form; and the
// clones of both planet textures.
#include <gtest/gtest.h>

#include <memory>

#include "StoredTextureFields.h"
#include "SystemTextureImpl.h"
#include "TextureMemory.h"
#include "VideoTextureImpl.h"
#include "zscene/CloneContext.h"
#include "zscenetest/NullDevice.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Takes the draw-device texture through initialising, locking, unlocking, reading back, storing
// and cloning, and compares the process-wide memory counters before and after. The case without a
// device stands outside the fixture, whose suite setup starts the screen with its null device. In
// the other tests the order is fixed: initialise gives size and format, lock hands out an image,
// and only after unlock can the device texture and sampler be had. Copies, whether stored or
// cloned, are checked for what they leave out as much as for what they carry.
TEST(VideoTextureWithoutDevice, FailsEveryDeviceOperationAndMakesNothing)
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    Ptr<HV::Texture> texture(HV::kVideoTextureClass);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isVideoMemory());
    texture->initialise(4, 4, format.get());
    Ptr<ZImageTools::Image> image;
    Ptr<ZDraw::TextureBase> device;
    Ptr<ZDraw::Sampler> sampler;
    EXPECT_EQ(texture->lock(image.put()), ZUtils::kFailure);
    EXPECT_EQ(texture->getDrawTexture(device.put()), ZUtils::kFailure);
    EXPECT_EQ(texture->getDrawSampler(sampler.put()), ZUtils::kFailure);
    EXPECT_EQ(texture->unlock(nullptr), ZUtils::kFailure);
    EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount);
}

class VideoTexture : public ::testing::Test {
protected:
    // The Screen runs once a process: on one null device for the whole suite.
    static void SetUpTestSuite() { sScreen = std::make_unique<ZSceneTest::RunningScreen>(64, 48); }
    // Ends the screen while the test program is still running. Left alone, the static pointer
    // would keep it until static objects are destroyed, in an order that is hard to rely on.
    static void TearDownTestSuite() { sScreen.reset(); }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> sScreen;
    // Made anew for each test, by which time the suite's screen is already running.
    Ptr<ZImageTools::PixelFormat> format{ZImageTools::kFormatRGBA8};
};

// An 8 by 4 texture with 4 bytes a texel takes 8 * 4 * 4 = 128 bytes, the figure expected in the
// counters and in the usage.
TEST_F(VideoTexture, LocksOnceAtATimeAndUploadsWithTheDeviceTextureCounted)
{
    // The counters are shared by the whole process, so the test compares with their values at the
    // start and does not expect zero. The inner block makes the texture and every pointer to its
    // device objects go away before the last comparison.
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    {
        auto texture = ZTest::make<HV::VideoTextureImpl>();
        texture->initialise(8, 4, format.get());
        Ptr<ZImageTools::Image> image;
        ASSERT_EQ(texture->lock(image.put()), ZUtils::kSuccess);
        ASSERT_TRUE(image);
        // The device texture is already counted while the lock is held, not first at unlock.
        EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount + 1);
        EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes + 128);

        Ptr<ZImageTools::Image> second;
        Ptr<ZDraw::TextureBase> device;
        Ptr<ZDraw::Sampler> sampler;
        // A second lock gets a result code of its own, distinct from the plain kFailure that the
        // device texture and sampler give while the lock is held.
        EXPECT_EQ(texture->lock(second.put()), ZUtils::resultCode(0x80040301));
        EXPECT_EQ(texture->getDrawTexture(device.put()), ZUtils::kFailure);
        EXPECT_EQ(texture->getDrawSampler(sampler.put()), ZUtils::kFailure);

        // Unlock takes the image that lock handed out, and opens the way to the device texture and
        // sampler refused just above.
        ASSERT_EQ(texture->unlock(image.get()), ZUtils::kSuccess);
        EXPECT_EQ(texture->getDrawTexture(device.put()), ZUtils::kSuccess);
        EXPECT_TRUE(device);
        EXPECT_EQ(texture->getDrawSampler(sampler.put()), ZUtils::kSuccess);
        EXPECT_TRUE(sampler);
        // The starting values are the wrong way round on purpose of the check: a call that wrote
        // nothing would leave system at 1 and video at 0, and both expectations would fail.
        uint32_t system = 1, video = 0;
        texture->getMemoryUsage(&system, &video);
        EXPECT_EQ(system, 0u);
        EXPECT_EQ(video, 128u);

        // The null device keeps no texels: the read-back goes through, into an image
        // of the texture's extent, or an empty one that it sizes, only.
        Ptr<ZImageTools::Image> read, small, empty(ZImageTools::kCLSIDImage);
        format->createImage(8, 4, read.put());
        format->createImage(4, 4, small.put());
        EXPECT_EQ(texture->readBack(read.get()), ZUtils::kSuccess);
        EXPECT_EQ(texture->readBack(small.get()), ZUtils::kInvalidData);
        ASSERT_EQ(texture->readBack(empty.get()), ZUtils::kSuccess);
        EXPECT_EQ(empty->getWidth(), 8u);
        EXPECT_EQ(empty->getHeight(), 4u);
        EXPECT_NE(empty->getData(), nullptr);
    }
    // Both counters must fall back, so releasing the texture undoes exactly what was added for it.
    EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount);
    EXPECT_EQ(HV::textureMemoryTotals().videoBytes, before.videoBytes);
}

TEST_F(VideoTexture, ReadBackWithoutADeviceTextureFailsAndMakesNone)
{
    auto texture = ZTest::make<HV::VideoTextureImpl>();
    texture->initialise(8, 4, format.get());
    Ptr<ZImageTools::Image> read;
    format->createImage(8, 4, read.put());
    // Taken after initialise, so the comparison covers the read-back alone: it must fail without
    // creating a device texture on demand.
    const uint32_t count = HV::textureMemoryTotals().videoCount;
    EXPECT_EQ(texture->readBack(read.get()), ZUtils::kFailure);
    EXPECT_EQ(HV::textureMemoryTotals().videoCount, count);
}

// Only filter mode 0 is changed, so the copy shows both a stored value of 0 and an untouched mode
// that reads 1. The chunk key is set just to show that it does not travel: the copy has a default
// one.
TEST_F(VideoTexture, StoresExpendableSizeFormatAndFilterModesOnly)
{
    auto texture = ZTest::make<HV::VideoTextureImpl>();
    texture->initialise(16, 8, format.get());
    texture->setFilterMode(0, 0);
    texture->setChunkKey({1, 2, 3, 4});
    auto copy = ZTest::make<HV::VideoTextureImpl>();
    ASSERT_EQ(PlanetTest::rewriteTexture(texture.get(), copy.get()), ZUtils::kSuccess);
    PlanetTest::expectSizeAndFormat(copy.get(), 16, 8, format.get());
    EXPECT_EQ(copy->getFilterMode(0), 0);
    EXPECT_EQ(copy->getFilterMode(1), 1);
    EXPECT_EQ(*copy->getChunkKey(), HV::ChunkKey{});
}

TEST_F(VideoTexture, ClonesOfBothTexturesCopySizeFormatAndFilterModesOnly)
{
    for (const ZUtils::UUID& classId : {HV::kSystemTextureClass, HV::kVideoTextureClass}) {
        // Names the class in every failure message, since both run through the same lines.
        SCOPED_TRACE(classId == HV::kSystemTextureClass ? "system" : "video");
        Ptr<HV::Texture> texture(classId);
        ASSERT_TRUE(texture);
        texture->initialise(8, 4, format.get());
        texture->setFilterMode(1, 0);
        // The height range, chunk key and flags all get values that differ from those of a new
        // texture, so a clone that copied them would be noticed.
        texture->setHeightRange(-3, 9);
        texture->setChunkKey({1, 2, 3, 4});
        texture->setFlags(6);
        Ptr<ZImageTools::Image> texels;
        ASSERT_EQ(texture->lock(texels.put()), ZUtils::kSuccess);
        texture->unlock(texels.get());

        auto context = ZTest::create<ZScene::CloneContext>(ZScene::CDBCloneContext::kCLSID);
        Ptr<ZScene::Cloneable> cloneable;
        ASSERT_EQ(cloneable.query(texture.get()), ZUtils::kSuccess);
        Ptr<ZUtils::Unknown> made;
        ASSERT_EQ(cloneable->clone(context.get(), made.put()), ZUtils::kSuccess);
        Ptr<HV::Texture> copy;
        ASSERT_EQ(copy.query(made.get()), ZUtils::kSuccess);
        EXPECT_NE(copy.get(), texture.get());
        EXPECT_EQ(copy->isVideoMemory(), texture->isVideoMemory());
        EXPECT_EQ(copy->getSize(), std::make_pair(8u, 4u));
        Ptr<ZImageTools::PixelFormat> copied;
        copy->getPixelFormat(copied.put());
        EXPECT_EQ(copied.get(), format.get());
        EXPECT_EQ(copy->getFilterMode(1), 0);
        int64_t low = 0, high = 0;
        // No range came across, so the copy answers as a texture on which none was set: with a
        // failure, not with the source's -3 to 9.
        EXPECT_EQ(copy->getHeightRange(&low, &high), ZUtils::kFailure);
        EXPECT_EQ(*copy->getChunkKey(), HV::ChunkKey{});
        EXPECT_EQ(copy->getFlags(), 0u);
        Ptr<ZUtils::Unknown> source;
        // The context must know the new object after cloning, so that its source can be looked up
        // from the copy.
        EXPECT_EQ(context->getSource(made.get(), source.put()), ZUtils::kSuccess);
    }
}

} // namespace
