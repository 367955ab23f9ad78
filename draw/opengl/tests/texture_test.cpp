// Textures filled from memory and read back, and samplers whose filters and address
// modes show in the pixels of a textured quad.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cmath>
#include <cstring>

#include "GLPixelFormats.h"
#include "OGLSampler.h"
#include "zdraw/TextureFormats.h"
#include "zdrawnull/NullRenderer.h"
#include "zimagetools/ImageTools.h"
#include "ztest/LogRecorder.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// The entry that drawWith fills and then binds. Some tests spell its index as a literal 0 next to
// kEntry.id, so a change of the index here must be made there too.
const StateKey kEntry{1, 0};

// The helpers that return a value check with EXPECT, because the ASSERT macros can only return
// from void functions. A failed step is therefore recorded and the helper runs on.
class OpenGLTextureTest : public OpenGLDeviceTest {
protected:
    // The pointer returned may be null when creation fails, so a test that goes on to use the
    // texture should ASSERT it first.
    ZUtils::Ptr<RenderTexture> makeTexture(const ZUtils::UUID& format, uint32_t width, uint32_t height, uint32_t levels)
    {
        ZUtils::Ptr<PixelFormat> pixelFormat(format);
        EXPECT_TRUE(pixelFormat);
        ZUtils::Ptr<RenderTexture> texture;
        EXPECT_EQ(device->createTexture(pixelFormat.get(), 0, width, height, levels, texture.put()), ZUtils::kSuccess);
        return texture;
    }

    // A 2 x 2 RGBA texture: red, green on the top row; blue, white below.
    ZUtils::Ptr<RenderTexture> makeCheckers()
    {
        ZUtils::Ptr<RenderTexture> texture = makeTexture(ZImageTools::kFormatRGBA8, 2, 2, 1);
        ZUtils::Ptr<Image> image;
        EXPECT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
        // Writing through the image's own format keeps the helper free of any assumption about the
        // byte order of the texels.
        ZUtils::Ptr<PixelFormat> format;
        image->getPixelFormat(format.put());
        format->writePixel(image.get(), 0, 0, {1, 0, 0, 1});
        format->writePixel(image.get(), 1, 0, {0, 1, 0, 1});
        format->writePixel(image.get(), 0, 1, {0, 0, 1, 1});
        format->writePixel(image.get(), 1, 1, {1, 1, 1, 1});
        // True hands the written texels to the texture. Locks in these tests that only read the
        // image pass false.
        EXPECT_EQ(texture->unlockLevel(0, true), ZUtils::kSuccess);
        return texture;
    }

    // The whole window as a white quad whose texture coordinates run from 0 to
    // `repeat` (image row 0 at the top).
    ZUtils::Ptr<Model> makeQuad(float repeat)
    {
        // Two triangles written out as six vertices of x, y, z, u, v. The v coordinate runs
        // against y: the bottom edge (y = -1) gets `repeat` and the top edge gets 0. Swapping them
        // would turn the picture over and break the pixel positions the tests check.
        return texturedTriangles({{-1, -1, 0, 0, repeat},
                                  {-1, 1, 0, 0, 0},
                                  {1, 1, 0, repeat, 0},
                                  {-1, -1, 0, 0, repeat},
                                  {1, 1, 0, repeat, 0},
                                  {1, -1, 0, repeat, repeat}});
    }

    Frame drawWith(Sampler* sampler, float repeat)
    {
        // The sampler is put in the entry first and the units are bound from the entry afterwards,
        // on each call, so a changed filter, address mode or texture is in force for this draw.
        EXPECT_EQ(device->setSampler(kEntry.id, kEntry.index, sampler), ZUtils::kSuccess);
        device->bindSamplerUnits(1, &kEntry);
        // Opaque black differs from the four checker colours, so a quad that fails to cover the
        // window cannot pass for a texel.
        clear(Vec4f(0, 0, 0, 1));
        EXPECT_EQ(device->drawModel(makeQuad(repeat).get()), ZUtils::kSuccess);
        return readFrame();
    }
};

// Extents halve rounding down and stop at 1: 25 gives 12, 5 gives 2, and the height stays at 1
// from level 5 on. Level 6 is already 1 x 1, so the eighth level shows that a longer chain is
// accepted and repeats that size.
TEST_F(OpenGLTextureTest, LevelExtentsHalveDownToOneAndLevelsLockOnce)
{
    ZUtils::Ptr<RenderTexture> texture = makeTexture(ZImageTools::kFormatRGBA8, 100, 40, 8);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getLevelCount(), 8u);
    const uint32_t expected[8][2] = {{100, 40}, {50, 20}, {25, 10}, {12, 5}, {6, 2}, {3, 1}, {1, 1}, {1, 1}};
    for (uint32_t level = 0; level < 8; ++level) {
        uint32_t width = 0, height = 0;
        ASSERT_EQ(texture->getLevelExtent(level, width, height), ZUtils::kSuccess);
        EXPECT_EQ(width, expected[level][0]) << level;
        EXPECT_EQ(height, expected[level][1]) << level;
    }
    ZUtils::Ptr<Image> first, second;
    ASSERT_EQ(texture->lockLevel(0, first.put()), ZUtils::kSuccess);
    EXPECT_EQ(first->getWidth(), 100u);
    // A level that is already locked refuses a second lock, and level 8 is one past the last of
    // the levels 0 to 7. Both give the same result code.
    EXPECT_EQ(texture->lockLevel(0, second.put()), ZUtils::kInvalidData);
    EXPECT_EQ(texture->lockLevel(8, second.put()), ZUtils::kInvalidData);
    ASSERT_EQ(texture->unlockLevel(0, true), ZUtils::kSuccess);
    // The lock ends with unlockLevel and not with the release of the image: `first` still holds
    // its image here, and the new lock succeeds.
    EXPECT_EQ(texture->lockLevel(0, second.put()), ZUtils::kSuccess);
    EXPECT_EQ(texture->unlockLevel(0, false), ZUtils::kSuccess);
}

// Every row the device can use: texels written through the image's format come back
// from GL (within the format's precision).
// Volumes of RGBA texels; the pattern of a 4 x 4 x 2 level tells each texel apart by
// its channels (x in one, y in another, z in a third).
class OpenGLVolumeTextureTest : public OpenGLTextureTest {
protected:
    // The steps keep each channel within its byte: x and y reach 3 * 60 = 180, z reaches 120.
    // Texel (2, 1, 1) is 0xFF783C78. An x of 5 would give 300 and spill into the alpha bits, so
    // larger volumes need smaller steps.
    static uint32_t texel(uint32_t x, uint32_t y, uint32_t z)
    {
        return 0xFF000000u | (x * 60) << 16 | (y * 60) << 8 | z * 120;
    }

    ZUtils::Ptr<VolumeTexture> makeVolume(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels)
    {
        ZUtils::Ptr<PixelFormat> format(ZImageTools::kFormatRGBA8);
        ZUtils::Ptr<VolumeTexture> volume;
        EXPECT_EQ(device->createVolumeTexture(format.get(), width, height, depth, levels, volume.put()),
                  ZUtils::kSuccess);
        return volume;
    }
    // Works for levels of 4 x 4 x 2 only, as the loop bounds are fixed. A failed ASSERT leaves
    // this method but not the test that called it; the later call of differences is what shows
    // that the pattern is absent.
    void fill(VolumeTexture* volume)
    {
        ZUtils::Ptr<Image> image;
        ASSERT_EQ(volume->lockLevel(0, image.put()), ZUtils::kSuccess);
        ZUtils::Ptr<PixelFormat> format;
        image->getPixelFormat(format.put());
        // The locked image is flat, with the slices stacked below one another: slice z begins at
        // row z * 4, so texel (3, 2, 1) lies in column 3 of row 6.
        for (uint32_t z = 0; z < 2; ++z)
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 4; ++x)
                    format->setPixel(image.get(), x, z * 4 + y, texel(x, y, z));
        ASSERT_EQ(volume->unlockLevel(0, true), ZUtils::kSuccess);
    }
    // How many texels of level 0 differ from the pattern.
    uint32_t differences(VolumeTexture* volume)
    {
        ZUtils::Ptr<Image> image;
        EXPECT_EQ(volume->lockLevel(0, image.put()), ZUtils::kSuccess);
        // The largest count stands for a failed lock, since returning 0 would read as a perfect
        // match. A real count is at most 32.
        if (!image)
            return ~0u;
        ZUtils::Ptr<PixelFormat> format;
        image->getPixelFormat(format.put());
        uint32_t count = 0;
        for (uint32_t z = 0; z < 2; ++z)
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 4; ++x)
                    count += format->getPixel(image.get(), x, z * 4 + y) != texel(x, y, z) ? 1 : 0;
        // Nothing was changed, so the level is unlocked without an upload.
        EXPECT_EQ(volume->unlockLevel(0, false), ZUtils::kSuccess);
        return count;
    }
};

// Locking a level hands out what the level holds, so a lock after an upload reads it back.
TEST_F(OpenGLVolumeTextureTest, ALockedLevelHoldsWhatWasUploaded)
{
    ZUtils::Ptr<VolumeTexture> volume = makeVolume(4, 4, 2, 1);
    ASSERT_TRUE(volume);
    fill(volume.get());
    EXPECT_EQ(differences(volume.get()), 0u);
}

TEST_F(OpenGLVolumeTextureTest, CopiesGoThroughTheGPUFromAVolumeOfTheSameExtent)
{
    ZUtils::Ptr<VolumeTexture> source = makeVolume(4, 4, 2, 1);
    ZUtils::Ptr<VolumeTexture> copy = makeVolume(4, 4, 2, 1);
    ASSERT_TRUE(source && copy);
    // A texture that was created but never filled cannot be copied from, so this check must come
    // before the fill below.
    EXPECT_EQ(copy->copyFrom(source.get()), ZUtils::kFailure) << "the source holds no image yet";
    fill(source.get());
    ASSERT_EQ(copy->copyFrom(source.get()), ZUtils::kSuccess);
    EXPECT_EQ(differences(copy.get()), 0u);

    // Each refused source differs in one respect: `deeper` has the width and height of the source
    // but twice its depth, and `flat` has the right format, width and height but is no volume.
    ZUtils::Ptr<VolumeTexture> deeper = makeVolume(4, 4, 4, 1);
    ZUtils::Ptr<RenderTexture> flat = makeTexture(ZImageTools::kFormatRGBA8, 4, 4, 1);
    // The recorder is made only now, so that the count of three stands for the three refused calls
    // that follow.
    ZTest::LogRecorder log;
    EXPECT_EQ(deeper->copyFrom(source.get()), ZUtils::kInvalidData);
    EXPECT_EQ(copy->copyFrom(flat.get()), ZUtils::kInvalidData);
    EXPECT_EQ(copy->copyFrom(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Texture::copyFrom called with"), 3u);
}

TEST_F(OpenGLVolumeTextureTest, ADerivedVolumeCopiesLevelZeroAndMakesTheOthers)
{
    ZUtils::Ptr<VolumeTexture> source = makeVolume(4, 4, 2, 1);
    ASSERT_TRUE(source);
    fill(source.get());
    ZUtils::Ptr<TextureBase> derived;
    // Three levels are the whole chain of this volume: 4 x 4 x 2, 2 x 2 x 1 and 1 x 1 x 1.
    ASSERT_EQ(source->deriveTexture(3, derived.put()), ZUtils::kSuccess);
    ZUtils::Ptr<VolumeTexture> volume;
    // The derived texture arrives as the base interface; the query proves that a volume derives a
    // volume and not a flat texture.
    ASSERT_EQ(volume.query(derived.get()), ZUtils::kSuccess);
    EXPECT_EQ(volume->getLevelCount(), 3u);
    EXPECT_EQ(differences(volume.get()), 0u);
    // Level 1 (2 x 2 x 1) averages level 0: its first texel lies between the four
    // texels of the first 2 x 2 x 2 block.
    ZUtils::Ptr<Image> level;
    ASSERT_EQ(volume->lockLevel(1, level.put()), ZUtils::kSuccess);
    ZUtils::Ptr<PixelFormat> format;
    level->getPixelFormat(format.put());
    const uint32_t first = format->getPixel(level.get(), 0, 0);
    // The low byte holds z * 120, and the block spans slices 0 and 1, so the mean is (0 + 120) / 2
    // = 60. Bits 16 to 23 hold x * 60 over columns 0 and 1, which gives 30. The margin of 2 leaves
    // room for rounding.
    EXPECT_NEAR(double(first & 0xFF), 60.0, 2.0);
    EXPECT_NEAR(double(first >> 16 & 0xFF), 30.0, 2.0);
    EXPECT_EQ(volume->unlockLevel(1, false), ZUtils::kSuccess);
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLTextureTest, EveryUsableFormatUploadsAndReadsBack)
{
    uint32_t count = 0;
    const GLPixelFormatRow* rows = pixelFormatRows(count);
    uint32_t tried = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const GLPixelFormatRow& row = rows[i];
        // A row that names no extension is tried on any device; one that names an extension is
        // tried only where the device has it.
        if (row.extension && !device->hasExtension(row.extension))
            continue;
        if (row.format == GL_DEPTH_COMPONENT || !ZUtils::Ptr<PixelFormat>(row.requested))
            continue; // depth texels are not colours: checked by their compare mode
        if (isBlockCompressed(row))
            continue; // whole 4 x 4 blocks only: checked by the compressed texture test
        SCOPED_TRACE(i);
        // The odd width gives rows of 5, 10 or 15 bytes for texels of one to three bytes, so a
        // mistake in pitch or row alignment would shift the second and third rows.
        ZUtils::Ptr<RenderTexture> texture = makeTexture(row.requested, 5, 3, 1);
        ASSERT_TRUE(texture);
        ZUtils::Ptr<Image> image;
        if (!ZUtils::Ptr<PixelFormat>(row.actual)) {
            // The image tools make no image of what GL stores: the level cannot be filled.
            EXPECT_TRUE(ZUtils::failed(texture->lockLevel(0, image.put())));
            continue;
        }
        ASSERT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
        ZUtils::Ptr<PixelFormat> format;
        ASSERT_EQ(image->getPixelFormat(format.put()), ZUtils::kSuccess);
        auto texel = [](uint32_t x, uint32_t y) {
            // All four channels stay within 0 to 1 over the 5 x 3 texels, so normalised formats do
            // not clamp them: texel (0, 0) is {0, 0, 0, 1} and texel (4, 2) is {1, 1, 1, 0}. Alpha
            // falls as red rises, which tells the two apart.
            return ZImageTools::Texel{x / 4.0f, y / 2.0f, (x + y) / 6.0f, 1.0f - x / 4.0f};
        };
        for (uint32_t y = 0; y < 3; ++y)
            for (uint32_t x = 0; x < 5; ++x)
                format->writePixel(image.get(), x, y, texel(x, y));
        // The bytes are kept before the unlock gives up the image. Comparing with what the format
        // stored, and not with the values of texel(), takes the format's own rounding and any
        // channel it lacks out of the comparison.
        ZUtils::Ptr<Image> written;
        ASSERT_EQ(format->createImage(5, 3, written.put()), ZUtils::kSuccess);
        // Copies three whole rows at the locked image's pitch, which relies on both images of this
        // format and size having the same pitch.
        std::memcpy(written->getData(), image->getData(), size_t(image->getPitch()) * 3);
        ASSERT_EQ(texture->unlockLevel(0, true), ZUtils::kSuccess);
        ZUtils::Ptr<Image> back;
        ASSERT_EQ(texture->readLevel(0, back.put()), ZUtils::kSuccess);
        for (uint32_t y = 0; y < 3; ++y) {
            for (uint32_t x = 0; x < 5; ++x) {
                const ZImageTools::Texel want = format->readPixel(written.get(), x, y);
                const ZImageTools::Texel got = format->readPixel(back.get(), x, y);
                // The margin of 0.02 is about 5 steps of an 8-bit channel.
                EXPECT_NEAR(got.r, want.r, 0.02f) << x << "," << y;
                EXPECT_NEAR(got.g, want.g, 0.02f) << x << "," << y;
                EXPECT_NEAR(got.b, want.b, 0.02f) << x << "," << y;
                EXPECT_NEAR(got.a, want.a, 0.02f) << x << "," << y;
            }
        }
        ++tried;
    }
    // Guards against an empty pass: if the conditions above skipped the rows, the loop would check
    // nothing and still succeed.
    EXPECT_GE(tried, 4u);
}

// BC3 blocks compressed on the CPU go to GL as they are, read back as they are, and
// are drawn by GL's own decoder as the CPU expands them: gradients inside blocks show
// the index layout, the flat orange the 5:6:5 endpoints.
TEST_F(OpenGLTextureTest, CompressedBlocksAreDrawnAsTheCPUExpandsThem)
{
    ZUtils::Ptr<PixelFormat> dxt5(ZImageTools::kFormatDXT5);
    ASSERT_TRUE(dxt5);
    ZUtils::Ptr<TextureFormatSupport> support;
    ASSERT_TRUE(ZUtils::succeeded(support.query(static_cast<Renderer*>(device.get()))));
    EXPECT_FALSE(support->canUseFormat(ZUtils::Ptr<PixelFormat>(ZImageTools::kFormatRGBA16F).get()))
        << "GL keeps half floats as floats";
    // Without the extension the refusal itself is tested: the support query and createTexture must
    // agree before the rest is skipped.
    if (!device->hasExtension("GL_EXT_texture_compression_s3tc")) {
        EXPECT_FALSE(support->canUseFormat(dxt5.get()));
        ZUtils::Ptr<RenderTexture> refused;
        EXPECT_EQ(device->createTexture(dxt5.get(), 0, 8, 8, 1, refused.put()), ZUtils::kNotImplemented);
        GTEST_SKIP() << "no S3TC on this GL";
    }
    EXPECT_TRUE(support->canUseFormat(dxt5.get()));

    auto source = [](uint32_t x, uint32_t y) -> ZImageTools::Texel {
        // Red falls 255, 170, 85, 0 from left to right while green rises. These are two endpoints
        // and the two colours at thirds between them, just what a block's four-colour palette can
        // hold.
        if (x < 4 && y < 4)
            return {(255 - 85 * float(x)) / 255, 85 * float(x) / 255, 0, 1};
        if (y < 4)
            return {200 / 255.f, 100 / 255.f, 50 / 255.f, 1};
        // The same steps of 85, now from top to bottom in blue: a mix-up of rows inside a block
        // shows here, one of columns in the block above.
        if (x < 4)
            return {0, 0, 85 * float(y - 4) / 255, 1};
        return {1, 1, 1, 1};
    };
    ZUtils::Ptr<PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<Image> plain;
    ASSERT_EQ(rgba->createImage(8, 8, plain.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            rgba->writePixel(plain.get(), x, y, source(x, y));

    ZUtils::Ptr<RenderTexture> texture = makeTexture(ZImageTools::kFormatDXT5, 8, 8, 1);
    ASSERT_TRUE(texture);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZImageTools::BlockCodec> codec;
    ASSERT_TRUE(ZUtils::succeeded(codec.query(dxt5.get())));
    // The codec writes straight into the locked level, so no uncompressed texels pass through the
    // texture.
    ASSERT_EQ(codec->compress(plain.get(), image.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> blocks;
    ASSERT_EQ(dxt5->createImage(8, 8, blocks.put()), ZUtils::kSuccess);
    // 8 x 8 texels are 2 x 2 blocks of 16 bytes, 64 bytes in all. This copy is the reference for
    // both the read-back and the drawn pixels.
    std::memcpy(blocks->getData(), image->getData(), 64);
    image = nullptr;
    ASSERT_EQ(texture->unlockLevel(0, true), ZUtils::kSuccess);

    ZUtils::Ptr<Image> back;
    ASSERT_EQ(texture->readLevel(0, back.put()), ZUtils::kSuccess);
    EXPECT_EQ(std::memcmp(back->getData(), blocks->getData(), 64), 0) << "the blocks come back as they went";

    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(sampler->setTexture(texture.get()), ZUtils::kSuccess);
    // Nearest filtering keeps neighbouring texels from blending, so a pixel can be compared with a
    // single decoded texel.
    sampler->setFilter(0, 0);
    const Frame frame = drawWith(sampler.get(), 1.0f);
    // The window is 64 x 48: a texel is 8 x 6 pixels.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            // The expected colour is decoded from the blocks and not taken from source(), because
            // compression loses precision: 200 / 255 of a 5-bit channel is 24.3 steps and cannot
            // be stored exactly.
            const ZImageTools::Texel want = dxt5->readPixel(blocks.get(), x, y);
            // Samples the middle of the texel's rectangle, away from its edges: texel (3, 5) is
            // read at pixel (28, 33).
            const Rgba got = frame.at(8 * x + 4, 6 * y + 3);
            // Decoders may round the in-between colours differently, hence the margin of 2.
            EXPECT_NEAR(got[0], want.r * 255, 2) << x << "," << y;
            EXPECT_NEAR(got[1], want.g * 255, 2) << x << "," << y;
            EXPECT_NEAR(got[2], want.b * 255, 2) << x << "," << y;
        }
}

// A compressed texture resolved from a texture of a texel a block (what a shader writes
// its blocks into) holds those blocks; other sources are refused.
TEST_F(OpenGLTextureTest, ACompressedTextureTakesItsBlocksFromATextureOfATexelABlock)
{
    if (!device->hasExtension("GL_EXT_texture_compression_s3tc") || !device->hasExtension("GL_EXT_texture_integer"))
        GTEST_SKIP() << "no S3TC or integer textures on this GL";
    ZUtils::Ptr<PixelFormat> dxt5(ZImageTools::kFormatDXT5), rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<Image> plain, blocks;
    ASSERT_EQ(rgba->createImage(8, 8, plain.put()), ZUtils::kSuccess);
    // Colour and alpha both vary, so the blocks have content in both halves, and blocks that were
    // lost or swapped would fail the comparison of bytes.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            rgba->writePixel(plain.get(), x, y, {x / 7.0f, y / 7.0f, (x * y % 5) / 4.0f, (x + y) / 14.0f});
    ASSERT_EQ(dxt5->createImage(8, 8, blocks.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZImageTools::BlockCodec> codec;
    ASSERT_TRUE(ZUtils::succeeded(codec.query(dxt5.get())));
    ASSERT_EQ(codec->compress(plain.get(), blocks.get()), ZUtils::kSuccess);

    // 2 x 2 texels of 16 bytes lie in memory as the 2 x 2 blocks do.
    ZUtils::Ptr<RenderTexture> words = makeTexture(ZImageTools::kFormatRGBA32UI, 2, 2, 1);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(words->lockLevel(0, image.put()), ZUtils::kSuccess);
    // Two texels of 16 bytes make 32, so the rows have no padding. The single copy of 64 bytes
    // below depends on it.
    ASSERT_EQ(image->getPitch(), 32u);
    std::memcpy(image->getData(), blocks->getData(), 64);
    image = nullptr;
    ASSERT_EQ(words->unlockLevel(0, true), ZUtils::kSuccess);

    ZUtils::Ptr<RenderTexture> compressed = makeTexture(ZImageTools::kFormatDXT5, 8, 8, 1);
    ASSERT_EQ(compressed->copyFrom(words.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> back;
    ASSERT_EQ(compressed->readLevel(0, back.put()), ZUtils::kSuccess);
    EXPECT_EQ(std::memcmp(back->getData(), blocks->getData(), 64), 0);

    // The texel size is right here but the extent is not: 4 x 4 texels would be the blocks of a 16
    // x 16 texture. The next check turns it round, with the right 2 x 2 extent but texels of 4
    // bytes where a block has 16.
    EXPECT_EQ(compressed->copyFrom(makeTexture(ZImageTools::kFormatRGBA32UI, 4, 4, 1).get()), ZUtils::kInvalidData)
        << "a block a texel: a quarter of the width and height";
    EXPECT_EQ(compressed->copyFrom(makeTexture(ZImageTools::kFormatRGBA8, 2, 2, 1).get()), ZUtils::kInvalidData)
        << "texels of another size than a block";
}

TEST_F(OpenGLTextureTest, DepthTexturesCompareLessOrEqual)
{
    ZUtils::Ptr<RenderTexture> texture = makeTexture(ZImageTools::kFormatD24S8, 4, 4, 1);
    ASSERT_TRUE(texture);
    ZUtils::Ptr<OGLTextureIdentity> ours;
    texture->queryInterface(OGLTextureIdentity::kIID, ours.putVoid());
    ASSERT_TRUE(ours);
    // The raw GL calls below act on whichever context is current, so the device's own must be made
    // current first.
    device->makeCurrent();
    gl.glBindTexture(GL_TEXTURE_2D, ours->glName());
    // Zero is neither of the expected values, so a query that writes nothing fails the test.
    GLint mode = 0, function = 0;
    gl.glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, &mode);
    gl.glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_ARB, &function);
    EXPECT_EQ(mode, GL_COMPARE_R_TO_TEXTURE_ARB);
    EXPECT_EQ(function, GL_LEQUAL);
    // Takes the texture off the unit again, since this binding was made behind the device's back.
    gl.glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(OpenGLTextureTest, SamplerKeepsItsSettingsAndRefusesForeignTextures)
{
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    uint32_t min = 0, mag = 0, u = 0, v = 0, w = 0;
    sampler->getFilter(min, mag);
    sampler->getAddressMode(u, v, w);
    EXPECT_EQ(min, 5u);
    EXPECT_EQ(mag, 1u);
    // Three axes at 2 add up to 6; 2 is the mode under which the texture repeats in the pixel test
    // further down.
    EXPECT_EQ(u + v + w, 6u);
    ZUtils::Ptr<TextureBase> none;
    EXPECT_EQ(sampler->getTexture(none.put()), ZUtils::kFailure);
    // A request far above any limit is cut down to what the device offers. Without the extension
    // `most` stays 1, and so must the sampler's value.
    sampler->setMaxAnisotropy(1000);
    GLint most = 1;
    if (device->hasExtension("GL_EXT_texture_filter_anisotropic"))
        gl.glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    EXPECT_EQ(sampler->getMaxAnisotropy(), uint32_t(most));

    // A second renderer supplies objects the OpenGL device did not make. Where it cannot be made
    // or started, this part is passed over without a failure.
    ZUtils::Ptr<Renderer> null(kNullRendererClass);
    if (null && ZUtils::succeeded(null->init(nullptr, "null", 4, 4, nullptr, nullptr, false))) {
        ZUtils::Ptr<RenderTexture> foreign;
        ZUtils::Ptr<PixelFormat> format(ZImageTools::kFormatRGBA8);
        ASSERT_EQ(null->createTexture(format.get(), 0, 4, 4, 1, foreign.put()), ZUtils::kSuccess);
        EXPECT_EQ(sampler->setTexture(foreign.get()), ZUtils::kInvalidData);
        // The refused texture must leave no trace: the sampler still holds none.
        EXPECT_EQ(sampler->getTexture(none.put()), ZUtils::kFailure);
        ZUtils::Ptr<Sampler> foreignSampler;
        ASSERT_EQ(null->createSampler(foreignSampler.put()), ZUtils::kSuccess);
        EXPECT_EQ(device->setSampler(kEntry.id, 0, foreignSampler.get()), ZUtils::kInvalidData);
        null->shutdown();
    }
}

// Nearest filtering shows the four texels as quadrants; linear filtering blends them
// towards the middle; clamping and repeating differ where the coordinates pass 1.
TEST_F(OpenGLTextureTest, FiltersAndAddressModesShowInThePixels)
{
    ZUtils::Ptr<RenderTexture> texture = makeCheckers();
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(sampler->setTexture(texture.get()), ZUtils::kSuccess);
    sampler->setFilter(0, 0);

    const Frame nearest = drawWith(sampler.get(), 1.0f);
    writePng(nearest, "opengl_textured_quad.png");
    // The quadrants are 32 x 24 pixels, and the four points lie well inside them, one in each.
    EXPECT_EQ(nearest.at(5, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(nearest.at(58, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(nearest.at(5, 42), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(nearest.at(58, 42), (Rgba{255, 255, 255, 255}));

    sampler->setFilter(1, 1);
    const Frame linear = drawWith(sampler.get(), 1.0f);
    // The middle of the window is the middle of the four texels: their mean.
    const Rgba middle = linear.at(32, 24);
    // Each channel is full in two of the four texels, so the mean is 127.5. The centre of pixel
    // (32, 24) lies half a pixel right of and below the true middle, which moves green to about
    // 131 and blue to about 133; the margin of 8 covers that.
    EXPECT_NEAR(middle[0], 128, 8);
    EXPECT_NEAR(middle[1], 128, 8);
    EXPECT_NEAR(middle[2], 128, 8);

    sampler->setFilter(0, 0);
    sampler->setAddressMode(2, 2, 2);
    const Frame repeated = drawWith(sampler.get(), 2.0f);
    writePng(repeated, "opengl_textured_quad_repeat.png");
    // Pixel 40 has u = 40.5 / 64 * 2 = 1.27 and v = 0.23. Repeating drops the whole part, and 0.27
    // falls in the first column: red.
    EXPECT_EQ(repeated.at(40, 5), (Rgba{255, 0, 0, 255})) << "the texture starts again";
    sampler->setAddressMode(0, 0, 0);
    const Frame clamped = drawWith(sampler.get(), 2.0f);
    // The same u of 1.27 is now held at the edge, so the right column of the top row shows: green.
    EXPECT_EQ(clamped.at(40, 5), (Rgba{0, 255, 0, 255})) << "the last column stretches";
    EXPECT_EQ(clamped.at(60, 46), (Rgba{255, 255, 255, 255}));

    // Without a sampler the unit is disabled again: the quad is plain white.
    EXPECT_EQ(device->setSampler(kEntry.id, 0, nullptr), ZUtils::kSuccess);
    // The units are bound again because emptying the entry is followed by no drawWith here, which
    // would have done it.
    device->bindSamplerUnits(1, &kEntry);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(makeQuad(1.0f).get()), ZUtils::kSuccess);
    // The checkers would show red at this point, so white proves that the texture no longer takes
    // part in the draw.
    EXPECT_EQ(readPixel(5, 5), (Rgba{255, 255, 255, 255}));
}

// Filling another texture binds it on unit 0: the texture a sampler keeps there is
// bound again for the next draw.
TEST_F(OpenGLTextureTest, AnUploadElsewhereDoesNotLeaveItsTextureOnTheUnit)
{
    ZUtils::Ptr<RenderTexture> checkers = makeCheckers();
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    sampler->setFilter(0, 0);
    sampler->setTexture(checkers.get());
    // This first draw puts the checkers on the unit; its picture is not needed. Without it the
    // second draw would be the first to bind the texture and would prove nothing.
    drawWith(sampler.get(), 1.0f);
    ZUtils::Ptr<RenderTexture> other = makeTexture(ZImageTools::kFormatRGBA8, 1, 1, 1);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(other->lockLevel(0, image.put()), ZUtils::kSuccess);
    // The upload itself matters here, not its content, so the texel is left as the lock gave it.
    ASSERT_EQ(other->unlockLevel(0, true), ZUtils::kSuccess);
    // The sampler and its texture are unchanged since the first draw. Were the binding skipped for
    // that reason, the quad would show the 1 x 1 texture in place of the red texel.
    const Frame frame = drawWith(sampler.get(), 1.0f);
    EXPECT_EQ(frame.at(5, 5), (Rgba{255, 0, 0, 255}));
}

} // namespace
} // namespace OpenGLTest
