// The data creators on the draw device: the planet's render textures, and the
// clip-unpack extrapolator drawing a chunk's part of its ancestor's map scaled up, read
// back and compared with the same scaling computed on the processor.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "CachedClips.h"
#include "ChunkAssetMaking.h"
#include "ChunkRuntimeImpl.h"
#include "DataCreatorsDrawing.h"
#include "GPUClipUnpackExtrapolator.h"
#include "UnstoredMaker.h"
#include "planet/DataCreators.h"
#include "planet/FixedSymbols.h"
#include "planet/GridSampling.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetTextureCache.h"
#include "planetcreatorbase/GPUPhase.h"
#include "planetcreatorbase/GPUTaskBase.h"
#include "zdraw/StateBlock.h"
#include "ztest/LogRecorder.h"

namespace {

using HV::ChunkKey;
using PlanetTest::Texel;
using ZUtils::Ptr;

// The category and name that the tests give their drawn destination. The pattern that serves as a
// source in the last test has the same category but the name 0x1000035, so both can live in one
// chunk.
constexpr uint32_t kDrawnCategory = 0x1000033, kDrawnName = 0x1000034;

TEST(ClipUnpackExtrapolatorDrawing, EachDataTypeHasItsShaderClassOrNone)
{
    const struct {
        uint32_t type;
        const char* name;
    } cases[] = {{0, "up-scaled-copy"}, {1, "up-procedural"}, {2, nullptr}, {0xFFFFFFFFu, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const char* name = HV::GPUClipUnpackExtrapolator::shaderName(c.type);
        // A type without a class must give a null pointer, which is checked apart from the names
        // because EXPECT_STREQ compares characters.
        if (c.name)
            EXPECT_STREQ(name, c.name);
        else
            EXPECT_EQ(name, nullptr);
    }
}

TEST(ClipUnpackExtrapolatorDrawing, TheUserMatrixMapsTheUnitSquareOntoTheSourceRectangle)
{
    // Each rectangle is left, top, right, bottom as fractions of the source map. The edges are
    // sums of powers of two, so floats hold them exactly; the last one is a sixteenth of the map
    // on each side.
    const float rects[][4] = {{0, 0, 1, 1}, {0.25f, 0.5f, 0.5f, 0.75f}, {0.75f, 0.125f, 0.8125f, 0.1875f}};
    for (const auto& rect : rects) {
        SCOPED_TRACE(rect[0]);
        const ZMath::Matrix4f m = HV::GPUClipUnpackExtrapolator::sourceMatrix(rect);
        // Row vectors: (u, v, 0, 1) times the matrix, the translation in the fourth row.
        for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, std::pair{1.0f, 1.0f}, std::pair{0.5f, 0.25f}}) {
            // The z of the vector is 0, so the third row drops out. The second rectangle at (0.5,
            // 0.25) gives x = 0.25 + 0.5 * 0.25 = 0.375 and y = 0.5 + 0.25 * 0.25 = 0.5625.
            // Unequal u and v show swapped matrix elements, which (0, 0) and (1, 1) alone would
            // not.
            const float x = u * m[0][0] + v * m[1][0] + m[3][0];
            const float y = u * m[0][1] + v * m[1][1] + m[3][1];
            EXPECT_FLOAT_EQ(x, rect[0] + u * (rect[2] - rect[0]));
            EXPECT_FLOAT_EQ(y, rect[1] + v * (rect[3] - rect[1]));
        }
        EXPECT_FLOAT_EQ(m[2][2], 1.0f);
        EXPECT_FLOAT_EQ(m[3][3], 1.0f);
    }
}

TEST(VideoRenderTexture, WithoutTheScreensDeviceItsTexelsStayInMemory)
{
    // Held until the end of the test and constructed before the texture, so that the texture is
    // created, locked and queried without the device.
    const PlanetTest::DataCreatorsDrawing::NoScreenDevice noDevice;
    Ptr<HV::Texture> texture(HV::kVideoRenderTextureClass);
    ASSERT_TRUE(texture);
    Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ASSERT_EQ(texture->initialise(4, 2, rgba.get()), ZUtils::kSuccess);
    EXPECT_TRUE(texture->isVideoMemory());
    // Both start at values other than the expected ones, so the call has to write both to pass.
    uint32_t system = 1, video = 0;
    ASSERT_EQ(texture->getMemoryUsage(&system, &video), ZUtils::kSuccess);
    // 4 x 2 texels of 4 bytes are 32 bytes, counted as video memory even though no device holds
    // them.
    EXPECT_EQ(std::make_pair(system, video), std::make_pair(0u, 32u));
    Ptr<ZImageTools::Image> texels;
    ASSERT_EQ(texture->lock(texels.put()), ZUtils::kSuccess);
    // Byte 5 is the green of the second texel in the first row: 1 * 4 + 1.
    texels->getData()[5] = 99;
    // The unlock reports the failed upload but still ends the lock and keeps the change: the lock
    // below succeeds and finds the 99.
    EXPECT_TRUE(ZUtils::failed(texture->unlock(texels.get()))) << "nothing to upload to";
    texels.reset();
    ASSERT_EQ(texture->lock(texels.put()), ZUtils::kSuccess);
    EXPECT_EQ(texels->getData()[5], 99);
    texture->unlock(texels.get());
    Ptr<ZDraw::TextureBase> drawTexture;
    EXPECT_TRUE(ZUtils::failed(texture->getDrawTexture(drawTexture.put())));
    Ptr<HV::VideoRenderTexture> renderTexture;
    // The texture offers the render interface without a device too; it is asking for the target
    // that fails.
    ASSERT_EQ(renderTexture.query(texture.get()), ZUtils::kSuccess);
    Ptr<ZDraw::RenderTarget> target;
    EXPECT_TRUE(ZUtils::failed(renderTexture->getRenderTarget(target.put())));
}

// An ancestor's map of 16 x 16 texels whose channels vary unlike one another along x
// and y, so that a part taken from the wrong place or transposed shows.
Texel ancestorTexel(uint32_t x, uint32_t y)
{
    // The factor 17 spreads 0 to 15 over the full byte, as 15 * 17 = 255, so coordinates must stay
    // below 16 or red and green wrap. Texel (3, 2) is red 51, green 34 and blue 85, from (15 + 22)
    // % 16 = 5.
    return {uint8_t(x * 17), uint8_t(y * 17), uint8_t(((x * 5 + y * 11) % 16) * 17), 255};
}

// The texels of a width x height map of the rectangle of the ancestor's map, each
// sampled bilinearly at its centre.
std::vector<Texel> scaledUpOnTheProcessor(uint32_t side, const float rect[4])
{
    // The size and texel access that sampleBilinear() asks of its grid and sampler, here answered
    // from the formula without an image.
    struct Grid {
        uint32_t side;
        uint32_t width() const { return side; }
        uint32_t height() const { return side; }
    };
    struct Sampler {
        void sample(uint32_t x, uint32_t y, ZMath::Vec4f& value, const Grid&)
        {
            const Texel t = ancestorTexel(x, y);
            // Channels stay in units of 0 to 255, so the blended value needs rounding but no
            // rescaling.
            value = ZMath::Vec4f(t[0], t[1], t[2], t[3]);
        }
    };
    std::vector<Texel> texels(size_t(side) * side);
    Grid grid{side};
    Sampler sampler;
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            // The half puts the sample at the texel's centre. With side 16 and a rectangle from
            // 0.25 to 0.5, x 0 gives s = 0.25 + 0.5 / 16 * 0.25 = 0.2578125.
            const float s = rect[0] + (float(x) + 0.5f) / float(side) * (rect[2] - rect[0]);
            const float t = rect[1] + (float(y) + 0.5f) / float(side) * (rect[3] - rect[1]);
            ZMath::Vec4f value;
            // Texel i has its centre at i + 0.5, so the half is taken off to count from centres.
            // The s of 0.2578125 becomes 3.625: red blends 51 and 68 to 61.625, which rounds to
            // 62. Without the shift the whole picture would be half a texel off.
            HV::sampleBilinear(value, ZMath::Vec2<float>(s * float(side) - 0.5f, t * float(side) - 0.5f), grid,
                               sampler);
            for (int c = 0; c < 4; ++c)
                texels[y * side + x][c] = uint8_t(std::lround(value[c]));
        }
    return texels;
}

// Declared ahead because the task's constructor takes the maker, while the maker's base class
// takes the task as a template argument. The constructor is therefore defined after both classes.
class PatternMaker;

// With a shader class: draws source 0 into the destination on the draw device, the
// scaled copy with the identity as its user matrix (or fails to set its parameters,
// when its maker says so). Without: writes the ancestor pattern on the processor.
class PatternTask final : public HV::GPUTaskBase {
public:
    PatternTask(PatternMaker* maker, HV::ChunkRuntime* chunk);

protected:
    const char* getShaderName() override { return mShader; }
    ZUtils::Result setShaderParameters(ZDraw::Shader*, ZDraw::Renderer* renderer) override
    {
        // Fails before any state is set, which lets a test look at what the base class does when
        // drawing stops at this step.
        if (mFailParameters)
            return ZUtils::kFailure;
        return renderer->setState(ZDraw::StateUserMatrix, 0, ZMath::Matrix4f::identity);
    }
    ZUtils::Result makeOnCPU(HV::TaskContext*) override
    {
        for (uint32_t y = 0; y < mHeight; ++y)
            for (uint32_t x = 0; x < mWidth; ++x) {
                // Rows are found by the image's pitch, which may exceed width * 4. The four bytes
                // of a Texel are written as they stand, so the destination must have a four-byte
                // format such as RGBA8.
                const Texel texel = ancestorTexel(x, y);
                std::copy(texel.begin(), texel.end(),
                          mDestinationImage->getData() + y * mDestinationImage->getPitch() + x * 4);
            }
        return ZUtils::kSuccess;
    }

private:
    // Copied from the maker when the task is constructed, as is the flag below. The characters are
    // not copied, so the string must outlive the task; the tests pass literals.
    const char* mShader;
    bool mFailParameters;
};

class PatternMaker final : public PlanetTest::UnstoredMaker<PatternTask, PatternMaker> {
public:
    PatternMaker(uint32_t name, const char* shader) : UnstoredMaker(name, kDrawnCategory), shader(shader) {}
    uint32_t name() const { return mName; }

    // Size, format and sources of the destination, to be filled in before makeAsset(). The pattern
    // is given a size and a format, the copier just a source, and its result is expected at the
    // source's 16 x 16.
    HV::GPUMakerBase gpu;
    const char* shader;
    // Read when a task is constructed; a later change does not reach that task.
    bool failParameters = false;
};

PatternTask::PatternTask(PatternMaker* maker, HV::ChunkRuntime* chunk)
    : GPUTaskBase(chunk), mShader(maker->shader), mFailParameters(maker->failParameters)
{
    setUpDestination(maker->gpu, maker->name(), kDrawnCategory);
    // Ties source 0 to the sampler entry through which the scaled copy reads. It is set for the
    // pattern's task too, which draws nothing.
    mSamplerBindings[0] = HV::kPlanetScaledCopySourceEntry;
}

// Every drawing test of the program is in this one suite (see DataCreatorsDrawing).
class DataCreatorsOnTheDevice : public PlanetTest::DataCreatorsDrawing {
protected:
    void SetUp() override
    {
        // The base fixture goes first, before this one touches the planet, the cache or the maker.
        // A fatal failure in SetUp() keeps the test body from running.
        DataCreatorsDrawing::SetUp();
        ASSERT_TRUE(mPlanet && mManager);
        ASSERT_EQ(mManager->getTextureCache(mCache.put()), ZUtils::kSuccess);
        // The budget is per data type and this one is for type 0. Tests that store maps of type 1
        // or 2 set a budget for theirs first.
        mCache->setBudget(0, 1u << 24);
        mMaker->setClipStore(mClips.store());
        mMaker->setDestination(kDrawnName, kDrawnCategory, 0, HV::kVideoRenderTextureClass, mFormat.get());
    }
    void TearDown() override
    {
        // TearDown() also runs after a failed SetUp(), when the cache may not have been obtained.
        // Maps are stored under the planet, so they are dropped while it still exists.
        if (mCache)
            mCache->forgetPlanet(mPlanet.get());
    }

    // Declared before the maker, which is given its store, and so destroyed after it: members go
    // in reverse order of declaration.
    PlanetTest::CachedClips mClips;
    Ptr<HV::Planet> mPlanet{HV::kPlanetClass};
    Ptr<HV::PlanetManager> mManager{HV::kPlanetManagerClass};
    Ptr<HV::PlanetTextureCache> mCache;
    Ptr<HV::GPUClipUnpackExtrapolatorMakerAsset> mMaker{HV::kGPUClipUnpackExtrapolatorMakerAssetClass};
    Ptr<ZImageTools::PixelFormat> mFormat{ZImageTools::kFormatRGBA8};
};

TEST_F(DataCreatorsOnTheDevice, TexelsWrittenThroughALockAreOnTheDevice)
{
    Ptr<HV::Texture> texture = makeTexture(4, 2, [](uint32_t x, uint32_t y) {
        return Texel{uint8_t(x * 60), uint8_t(y * 200), 7, 255};
    });
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isVideoMemory());
    Ptr<ZDraw::TextureBase> drawTexture;
    ASSERT_EQ(texture->getDrawTexture(drawTexture.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Texture> plainTexture;
    ASSERT_EQ(plainTexture.query(drawTexture.get()), ZUtils::kSuccess);
    Ptr<ZImageTools::Image> level;
    ASSERT_EQ(plainTexture->readLevel(0, level.put()), ZUtils::kSuccess) << "read from the device";
    // One pitch leads to the second row and 3 * 4 to its fourth texel. Red is 3 * 60 = 180 and
    // green 1 * 200 = 200, so swapped coordinates or a wrong row would show.
    EXPECT_EQ(level->getData()[level->getPitch() + 3 * 4], 180) << "x 3, y 1: red";
    EXPECT_EQ(level->getData()[level->getPitch() + 3 * 4 + 1], 200) << "green";

    Ptr<ZImageTools::Image> locked, again;
    ASSERT_EQ(texture->lock(locked.put()), ZUtils::kSuccess);
    EXPECT_EQ(locked->getData()[2], 7) << "a lock holds the texels";
    // A texture takes one lock at a time; the second is refused with this code and leaves the
    // first in force.
    EXPECT_EQ(texture->lock(again.put()), ZUtils::resultCode(0x80040301));
    {
        // Recording is confined to this block, so the count covers the one refused call.
        ZTest::LogRecorder log;
        EXPECT_TRUE(ZUtils::failed(texture->getDrawTexture(drawTexture.put())));
        EXPECT_EQ(log.count("getDrawTexture() failed as the texture is locked"), 1u);
    }
    EXPECT_EQ(texture->unlock(locked.get()), ZUtils::kSuccess);
    Ptr<HV::VideoRenderTexture> renderTexture;
    ASSERT_EQ(renderTexture.query(texture.get()), ZUtils::kSuccess);
    Ptr<ZDraw::RenderTarget> target;
    // Once unlocked, the texture hands out its device side again, with a target of the size it was
    // initialised with.
    ASSERT_EQ(renderTexture->getRenderTarget(target.put()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    target->getExtent(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(4u, 2u));
}

// A chunk's colour map (a video texture, read with linear filtering) drawn four times
// enlarged through its sampler: the columns by each edge take that edge's texels only,
// never the opposite edge's, which would draw a line of the chunk's far side along
// every edge where chunks meet.
TEST_F(DataCreatorsOnTheDevice, AChunkMapsEdgesAreDrawnFromTheirOwnTexels)
{
    // Each texel of the map covers four columns of the drawing, enough for the outermost column to
    // lie outside the centre of the edge texel, where filtering reaches past the edge.
    constexpr uint32_t kSide = 4, kDrawn = 16;
    Ptr<HV::Texture> map(HV::kVideoTextureClass);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->initialise(kSide, kSide, mFormat.get()), ZUtils::kSuccess);
    Ptr<ZImageTools::Image> texels;
    ASSERT_EQ(map->lock(texels.put()), ZUtils::kSuccess);
    // Black in the left column, white in the right one, grey between.
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            // The two edges are as far apart as a byte allows, so even a small share of the
            // opposite edge moves the outermost column off 0 or 255.
            const uint8_t grey = x == 0 ? 0 : (x == kSide - 1 ? 255 : 128);
            const Texel texel{grey, grey, grey, 255};
            std::copy(texel.begin(), texel.end(), texels->getData() + y * texels->getPitch() + x * 4);
        }
    ASSERT_EQ(map->unlock(texels.get()), ZUtils::kSuccess);

    Ptr<HV::Texture> drawn(HV::kVideoRenderTextureClass);
    ASSERT_EQ(drawn->initialise(kDrawn, kDrawn, mFormat.get()), ZUtils::kSuccess);
    Ptr<ZDraw::RenderTarget> target;
    ASSERT_EQ(HV::getTextureRenderTarget(drawn.get(), target), ZUtils::kSuccess);
    ASSERT_EQ(drawSourceSprite("up-scaled-copy", map.get(), HV::kPlanetScaledCopySourceEntry, target.get(),
                               [](ZDraw::Shader* parameters) {
                                   // The destination's unit square onto the whole map.
                                   return parameters->setState(ZDraw::StateUserMatrix, 0,
                                                               ZMath::Matrix4f(ZMath::Vec4f(1.0f, 0.0f, 0.0f, 0.0f),
                                                                               ZMath::Vec4f(0.0f, 1.0f, 0.0f, 0.0f),
                                                                               ZMath::Vec4f(0.0f, 0.0f, 1.0f, 0.0f),
                                                                               ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f)));
                               }),
              ZUtils::kSuccess);
    const std::vector<Texel> read = texelsOf(drawn.get());
    // Fatal, since the loop below indexes the texels by the drawn size.
    ASSERT_EQ(read.size(), size_t(kDrawn) * kDrawn);
    // Column 0 samples at 0.5 / 16 * 4 - 0.5 = -0.375, so three eighths come from beyond the left
    // edge. Repeating the map would bring in white there and give about 96 in place of 0; column
    // 15, at 3.375, would fall to about 159.
    for (uint32_t y = 0; y < kDrawn; ++y) {
        EXPECT_EQ(read[y * kDrawn][0], 0) << "the left edge, row " << y;
        EXPECT_EQ(read[y * kDrawn + kDrawn - 1][0], 255) << "the right edge, row " << y;
    }
}

TEST_F(DataCreatorsOnTheDevice, TheExtrapolatorScalesUpALevel8ChunksPartOfItsLevel6Ancestor)
{
    // x 181 = 0b10110101, y 110 = 0b01101110: at level 6 the chunk is (1, 2) of the
    // ancestor's 4 x 4 grandchildren.
    const ChunkKey key{2, 8, 181, 110}, ancestor{2, 6, 45, 27};
    // The last two bits of the coordinates choose the part: 181 & 3 = 1 gives 0.25 to 0.5 across,
    // and 110 & 3 = 2 gives 0.5 to 0.75 down. The ancestor is what remains, 181 >> 2 = 45 and 110
    // >> 2 = 27.
    const float rect[4] = {0.25f, 0.5f, 0.5f, 0.75f};
    constexpr uint32_t kSide = 16;
    mClips.add(ancestor, 2, 2, 0, 1);
    Ptr<HV::Texture> ancestorMap = makeTexture(kSide, kSide, ancestorTexel);
    ASSERT_TRUE(ancestorMap);
    // Flags that differ from the default show below that the made map takes them over from its
    // ancestor.
    ancestorMap->setFlags(3);
    ancestorMap->setChunkKey(ancestor);
    ASSERT_EQ(mCache->store(mPlanet.get(), 0, ancestor, ancestorMap.get()), ZUtils::kSuccess);
    Ptr<HV::PlanetFirstExtrapolatedMap> extrapolated;
    ASSERT_EQ(mPlanet->getFirstExtrapolatedMap(extrapolated.put()), ZUtils::kSuccess);
    // Halving 181 and 110 gives the parent (90, 55), and halving again gives the stored ancestor
    // (45, 27). The chunk asked for is thus one level below the recorded one, and the map drawn
    // from is one level above it.
    ASSERT_EQ(extrapolated->record(0, {2, 7, 90, 55}), ZUtils::kSuccess) << "the chunk's parent";
    // Taken before anything is made, to be compared with the target that is current after the
    // drawing.
    Ptr<ZDraw::RenderTarget> windowTarget, current;
    device()->getRenderTarget(windowTarget.put());

    Ptr<HV::Texture> made;
    ASSERT_EQ(PlanetTest::makeChunkTexture(mPlanet.get(), mMaker.get(), key, kDrawnCategory, kDrawnName, made),
              ZUtils::kSuccess);
    ASSERT_TRUE(made);
    EXPECT_EQ(*made->getChunkKey(), key);
    // The ancestor's 3 with 4 added, which the extrapolated map carries on top of what it
    // inherits.
    EXPECT_EQ(made->getFlags(), 3u | 4u);
    EXPECT_EQ(made->getSize(), std::make_pair(kSide, kSide));
    device()->getRenderTarget(current.put());
    EXPECT_EQ(current.get(), windowTarget.get()) << "the render target is restored";

    const std::vector<Texel> drawn = texelsOf(made.get());
    const std::vector<Texel> expected = scaledUpOnTheProcessor(kSide, rect);
    writeSideBySide({drawn, expected, texelsOf(ancestorMap.get())}, kSide, 4, "planet_extrapolated_map.png");
    size_t wrong = 0;
    std::string first;
    // A difference of up to 2 in 255 is allowed, because the device may filter and round a little
    // differently from the processor. All larger ones are counted, but just the first is
    // described, to keep the message short.
    for (size_t i = 0; i < drawn.size(); ++i)
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(drawn[i][c]) - int(expected[i][c])) > 2 && wrong++ == 0)
                first = "texel " + std::to_string(i) + " channel " + std::to_string(c) + ": " +
                        std::to_string(drawn[i][c]) + " for " + std::to_string(expected[i][c]);
    EXPECT_EQ(wrong, 0u) << first;
}

// A type map (data type 1) is enlarged without blending: each texel is the ancestor's
// texel its centre falls in.
TEST_F(DataCreatorsOnTheDevice, TheExtrapolatorEnlargesATypeMapTexelByTexel)
{
    const ChunkKey key{2, 8, 181, 110}, ancestor{2, 6, 45, 27};
    const float rect[4] = {0.25f, 0.5f, 0.5f, 0.75f};
    constexpr uint32_t kSide = 16;
    mClips.add(ancestor, 2, 2, 0, 1);
    // SetUp() prepared type 0, so the budget, the maker's destination, the stored map and the
    // record are all given again for type 1. They must agree on the type for the map to be found.
    mCache->setBudget(1, 1u << 24);
    mMaker->setDestination(kDrawnName, kDrawnCategory, 1, HV::kVideoRenderTextureClass, mFormat.get());
    Ptr<HV::Texture> ancestorMap = makeTexture(kSide, kSide, ancestorTexel);
    ASSERT_TRUE(ancestorMap);
    ancestorMap->setFlags(3);
    ancestorMap->setChunkKey(ancestor);
    ASSERT_EQ(mCache->store(mPlanet.get(), 1, ancestor, ancestorMap.get()), ZUtils::kSuccess);
    Ptr<HV::PlanetFirstExtrapolatedMap> extrapolated;
    ASSERT_EQ(mPlanet->getFirstExtrapolatedMap(extrapolated.put()), ZUtils::kSuccess);
    ASSERT_EQ(extrapolated->record(1, {2, 7, 90, 55}), ZUtils::kSuccess) << "the chunk's parent";

    Ptr<HV::Texture> made;
    ASSERT_EQ(PlanetTest::makeChunkTexture(mPlanet.get(), mMaker.get(), key, kDrawnCategory, kDrawnName, made),
              ZUtils::kSuccess);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getFlags(), 3u | 4u);

    std::vector<Texel> expected(size_t(kSide) * kSide);
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            const float s = rect[0] + (float(x) + 0.5f) / float(kSide) * (rect[2] - rect[0]);
            const float t = rect[1] + (float(y) + 0.5f) / float(kSide) * (rect[3] - rect[1]);
            // Converting to an integer drops the fraction and so picks the texel around the
            // centre. Columns 0 to 3 fall at 4.125 to 4.875 and take texel 4, column 4 falls at
            // 5.125 and takes 5. No centre lies on a border between texels, so rounding cannot tip
            // the choice.
            expected[y * kSide + x] = ancestorTexel(uint32_t(s * kSide), uint32_t(t * kSide));
        }
    const std::vector<Texel> drawn = texelsOf(made.get());
    writeSideBySide({drawn, expected, texelsOf(ancestorMap.get())}, kSide, 4, "planet_extrapolated_type_map.png");
    ASSERT_EQ(drawn.size(), expected.size());
    size_t wrong = 0;
    // Whole texels are compared with no tolerance: a blended type would be a value that the
    // ancestor never had there.
    for (size_t i = 0; i < drawn.size(); ++i)
        wrong += drawn[i] != expected[i];
    EXPECT_EQ(wrong, 0u) << "every texel is exactly an ancestor's texel";
}

TEST_F(DataCreatorsOnTheDevice, ADataTypeWithoutAShaderClassCannotBeExtrapolated)
{
    // Here the chunk asked for is itself the recorded one, directly below its ancestor: 90 >> 1 =
    // 45 and 55 >> 1 = 27.
    const ChunkKey key{2, 7, 90, 55}, ancestor{2, 6, 45, 27};
    mClips.add(ancestor, 2, 2, 0, 1);
    mCache->setBudget(2, 1u << 24);
    Ptr<HV::Texture> ancestorMap = makeTexture(4, 4, ancestorTexel);
    ASSERT_TRUE(ancestorMap);
    ancestorMap->setFlags(3);
    ASSERT_EQ(mCache->store(mPlanet.get(), 2, ancestor, ancestorMap.get()), ZUtils::kSuccess);
    // The clip, the stored map and the record are in place as in the tests that succeed, which
    // leaves the data type as the reason for the failure.
    mMaker->setDestination(kDrawnName, kDrawnCategory, 2, HV::kVideoRenderTextureClass, mFormat.get());
    Ptr<HV::PlanetFirstExtrapolatedMap> extrapolated;
    ASSERT_EQ(mPlanet->getFirstExtrapolatedMap(extrapolated.put()), ZUtils::kSuccess);
    ASSERT_EQ(extrapolated->record(2, key), ZUtils::kSuccess);
    Ptr<HV::Texture> made;
    EXPECT_EQ(PlanetTest::makeChunkTexture(mPlanet.get(), mMaker.get(), key, kDrawnCategory, kDrawnName, made),
              ZUtils::kFailure);
    // A failed making hands out no texture.
    EXPECT_FALSE(made);
}

// The pattern is written on the processor into a render texture, then copied by a task
// whose only source is that texture: on the draw device, with the source's flags.
TEST_F(DataCreatorsOnTheDevice, TheGPUTaskBaseDrawsItsSourceIntoTheDestination)
{
    const ChunkKey key{1, 2, 3, 1};
    // Differs from kDrawnName, as the pattern and its copy are looked up in the same chunk under
    // the same category.
    constexpr uint32_t kPatternName = 0x1000035;
    const struct {
        const char* shader;
        bool failParameters;
        ZUtils::Result expected;
        const char* message;
    } cases[] = {
        {"up-scaled-copy", false, ZUtils::kSuccess, nullptr},
        {"no-such-class", false, ZUtils::kFailure, "Could not activate shader"},
        // The destination's target was made current before the parameters failed.
        {"up-scaled-copy", true, ZUtils::kFailure, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + (c.failParameters ? ", its parameters failing" : ""));
        Ptr<ZDraw::RenderTarget> before, after;
        device()->getRenderTarget(before.put());
        // A new chunk for each case, so that no asset made in an earlier case is found under the
        // same names.
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), key, 0u, nullptr);
        auto library = static_cast<HV::AssetLibrary*>(chunk.get());
        // The null shader class sends this task down the processor path.
        auto pattern = ZUtils::make<PatternMaker>(kPatternName, nullptr);
        pattern->gpu.width = pattern->gpu.height = 16;
        pattern->gpu.format = mFormat;
        // The pattern is made before the copier, whose source refers to it by name and category in
        // this chunk.
        ASSERT_EQ(pattern->makeAsset(library), ZUtils::kSuccess);
        auto copier = ZUtils::make<PatternMaker>(kDrawnName, c.shader);
        copier->gpu.sources[0] = {kPatternName, kDrawnCategory};
        copier->failParameters = c.failParameters;
        // Making the asset succeeds even in the failing cases. The failure arises when the task
        // runs and comes out of getData().
        ASSERT_EQ(copier->makeAsset(library), ZUtils::kSuccess);
        Ptr<HV::AssetHandle> asset, patternAsset;
        ASSERT_EQ(chunk->getAsset(kDrawnCategory, kDrawnName, asset.put()), ZUtils::kSuccess);
        ASSERT_EQ(chunk->getAsset(kDrawnCategory, kPatternName, patternAsset.put()), ZUtils::kSuccess);
        Ptr<HV::TaskHandle> task;
        ASSERT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
        // Starts before the wait, during which the drawing is done and its messages are logged.
        ZTest::LogRecorder log;
        ASSERT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
        Ptr<ZUtils::Unknown> data;
        ASSERT_EQ(asset->getData(data.put()), c.expected) << log.matching("");
        device()->getRenderTarget(after.put());
        // Checked in the failing cases as well: a target left behind after an error would send
        // later drawing into the wrong texture.
        EXPECT_EQ(after.get(), before.get()) << "the render target is restored";
        if (c.message) {
            EXPECT_EQ(log.count(c.message), 1u);
        }
        // The failing cases have no texture to look at.
        if (c.expected != ZUtils::kSuccess)
            continue;
        Ptr<HV::Texture> made, source;
        ASSERT_EQ(made.query(data.get()), ZUtils::kSuccess);
        // The variable is used again for the pattern, after the drawn texture has been queried
        // from it.
        ASSERT_EQ(patternAsset->getData(data.put()), ZUtils::kSuccess);
        ASSERT_EQ(source.query(data.get()), ZUtils::kSuccess);
        EXPECT_EQ(source->getFlags(), 0u) << "made on the processor";
        EXPECT_EQ(made->getFlags(), 4u) << "the source's flags with 4";
        EXPECT_EQ(*made->getChunkKey(), key);
        const std::vector<Texel> copied = texelsOf(made.get());
        // With the whole map as the rectangle, sample positions fall on texel centres: x 5 gives
        // 5.5 / 16 * 16 - 0.5 = 5. Nothing is blended, so the copy must match exactly.
        EXPECT_EQ(copied, scaledUpOnTheProcessor(16, std::array<float, 4>{0, 0, 1, 1}.data()));
        // Compares with the texels actually read from the source as well, so a wrong pattern and a
        // wrong copy can be told apart.
        EXPECT_EQ(copied, texelsOf(source.get()));
    }
}

} // namespace
