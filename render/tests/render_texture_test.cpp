// Render textures on the null device: device textures per context extent, the
// sampler's settings, level buffers, front and back textures of a double-buffered
// texture, and the buffer-changed messages of released device objects.
#include <gtest/gtest.h>

#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/DamagedCount.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/Texture.h"
#include "zrendertest/NullContextTest.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Fixture for the texture tests, with an 800 by 600 context. Messages are delivered after set-up
// and before tear-down, so the counts in a test cover its own calls.
class RenderTextureTest : public ZRenderTest::NullContextTest {
protected:
    RenderTextureTest() : NullContextTest(800, 600) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        context->setExtent(800, 600);
        messages->dispatchPosted();
    }
    void TearDown() override
    {
        messages->dispatchPosted();
        NullContextTest::TearDown();
    }

    // The device texture the sampler shows.
    Ptr<ZDraw::Texture> shown(ZDraw::Sampler* sampler)
    {
        // The sampler hands out only the common texture base, so the result has to be queried for
        // the two-dimensional interface that knows level extents. The returned pointer holds a
        // reference of its own, so a texture stays comparable after the sampler has moved on to
        // another.
        Ptr<ZDraw::TextureBase> bound;
        sampler->getTexture(bound.put());
        Ptr<ZDraw::Texture> texture;
        texture.query(bound.get());
        return texture;
    }

    ZMessage::CMessageManager messages;
};

TEST_F(RenderTextureTest, ANewTextureIsTheSizeOfTheContextWithTheDefaultSampler)
{
    ZRender::CRenderTexture texture;
    Ptr<ZDraw::Sampler> sampler;
    // A new texture takes its size from the context, so without one it cannot be made.
    EXPECT_EQ(texture->getDrawTexture(device.get(), nullptr, sampler.put()), ZUtils::kFailure);
    ASSERT_EQ(texture->getDrawTexture(device.get(), context.get(), sampler.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Texture> first = shown(sampler.get());
    ASSERT_TRUE(first);
    uint32_t width = 0, height = 0;
    first->getLevelExtent(0, width, height);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    uint32_t minification = 0, magnification = 0, u = 0, v = 0, w = 0;
    sampler->getFilter(minification, magnification);
    sampler->getAddressMode(u, v, w);
    // The colour starts out as the opposite of what is expected, so a getter that wrote nothing
    // would be noticed.
    float r = 1, g = 1, b = 1, a = 0;
    sampler->getBorderColor(r, g, b, a);
    EXPECT_EQ(minification, 5u);
    EXPECT_EQ(magnification, 1u);
    EXPECT_EQ(sampler->getMaxAnisotropy(), 1u);
    EXPECT_EQ(u + v + w, 6u);
    EXPECT_EQ(r + g + b, 0.0f);
    EXPECT_EQ(a, 1.0f);

    // Another extent gets a device texture of its own; the sampler shows the last asked.
    ZRender::CRenderContext small;
    small->setRenderer(device.get());
    small->setExtent(320, 200);
    Ptr<ZDraw::Sampler> again;
    ASSERT_EQ(texture->getDrawTexture(device.get(), small.get(), again.put()), ZUtils::kSuccess);
    // A texture has one sampler for all contexts. Asking for another context changes what the
    // sampler obtained earlier shows, so whoever draws with two contexts has to ask again before
    // each use.
    EXPECT_EQ(again.get(), sampler.get());
    Ptr<ZDraw::Texture> second = shown(sampler.get());
    EXPECT_NE(second.get(), first.get());
    second->getLevelExtent(0, width, height);
    EXPECT_EQ(width, 320u);
    // The dynamic texture's update points the sampler back at the first context's one.
    Ptr<ZRender::DynamicTexture> dynamic;
    ASSERT_EQ(dynamic.query(texture.get()), ZUtils::kSuccess);
    dynamic->update(context.get(), device.get());
    // Getting the very same device texture back shows that the one for 800 by 600 was kept while
    // the one for 320 by 200 was in use, and was not made again.
    EXPECT_EQ(shown(sampler.get()).get(), first.get());
}

TEST_F(RenderTextureTest, LevelBuffersAreMadeOncePerLevelCount)
{
    ZRender::CRenderTexture texture;
    ASSERT_EQ(texture->setLevels(3), ZUtils::kSuccess);
    Ptr<ZRender::RenderBuffer> buffers[3];
    for (uint32_t level = 0; level < 3; ++level) {
        ASSERT_EQ(texture->getBuffer(level, buffers[level].put()), ZUtils::kSuccess);
        Ptr<ZRender::RenderTextureBuffer> levelBuffer;
        ASSERT_EQ(levelBuffer.query(buffers[level].get()), ZUtils::kSuccess);
        EXPECT_EQ(levelBuffer->getLevel(), level);
    }
    Ptr<ZRender::RenderBuffer> none;
    // Three levels have the indices 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(texture->getBuffer(3, none.put()), ZUtils::kFailure);
    // Setting the count it already has must keep the level buffers, since render targets may hold
    // on to them.
    ASSERT_EQ(texture->setLevels(3), ZUtils::kSuccess);
    Ptr<ZRender::RenderBuffer> same;
    ASSERT_EQ(texture->getBuffer(1, same.put()), ZUtils::kSuccess);
    EXPECT_EQ(same.get(), buffers[1].get());
    // A level buffer's extent is the texture's shifted by its level.
    texture->setExtent(64, 32);
    // The texture is 64 by 32, so level 2 gives 64 >> 2 = 16 and 32 >> 2 = 8. The buffers were
    // fetched before the extent was set, so they read it from the texture when asked and keep no
    // copy.
    int32_t w = 0, h = 0;
    ASSERT_EQ(buffers[2]->getExtent(w, h), ZUtils::kSuccess);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
}

TEST_F(RenderTextureTest, ADoubleBufferedTextureIsDrawnIntoItsBackAndFlipped)
{
    ZRender::CRenderTexture single;
    // A texture that is not double-buffered has no back to exchange with its front.
    EXPECT_EQ(single->flip(context.get()), ZUtils::kFailure);

    ZRender::CRenderTexture texture;
    texture->setLevels(1);
    texture->setDoubleBuffered(true);
    Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(texture->getDrawTexture(device.get(), context.get(), sampler.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Texture> front = shown(sampler.get());
    Ptr<ZDraw::Buffer> drawnInto;
    // The surface drawing goes into belongs to the back texture, while the sampler goes on showing
    // the front one.
    ASSERT_EQ(texture->getLevelDrawBuffer(device.get(), context.get(), 0, drawnInto.put()), ZUtils::kSuccess);

    // A render target of the level re-attaches its buffers on every call (its device
    // target stays the same), so it follows the flips.
    Ptr<ZRender::RenderBuffer> level;
    texture->getBuffer(0, level.put());
    ZRender::CRenderTarget target;
    target->attach(ZRender::kColorAttachment, 0, level.get());
    Ptr<ZDraw::RenderTarget> drawTarget, again;
    ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), drawTarget.put()), ZUtils::kSuccess);

    ASSERT_EQ(texture->flip(context.get()), ZUtils::kSuccess);
    // The sampler is not fetched again: flip itself points the existing one at the other texture.
    Ptr<ZDraw::Texture> flipped = shown(sampler.get());
    EXPECT_NE(flipped.get(), front.get());
    ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), again.put()), ZUtils::kSuccess);
    EXPECT_EQ(again.get(), drawTarget.get());
    ASSERT_EQ(texture->flip(context.get()), ZUtils::kSuccess);
    // A second flip leads back to the first texture, so two textures change places and no third
    // one is made.
    EXPECT_EQ(shown(sampler.get()).get(), front.get());
}

TEST_F(RenderTextureTest, ReleasingDeviceObjectsTellsEveryLevelBuffersTargets)
{
    ZRender::CRenderTexture texture;
    texture->setLevels(2);
    // Setting the levels may post messages of its own. They are delivered first so that the count
    // below covers only the release.
    messages->dispatchPosted();
    ASSERT_EQ(messages->getPostedCount(), 0u);
    ASSERT_EQ(texture->releaseDrawObjects(), ZUtils::kSuccess);
    // One message for each of the two levels: a target listens to the buffers attached to it, so
    // one that uses only level 1 has to hear from that level.
    EXPECT_EQ(messages->getPostedCount(), 2u);
}

TEST_F(RenderTextureTest, ACubeTextureIsDrawnIntoFaceByFaceAndLevelByLevel)
{
    ZRender::CRenderCubeTexture cube;
    ASSERT_TRUE(cube);
    cube->setEdge(32);
    ASSERT_EQ(cube->setLevels(2), ZUtils::kSuccess);
    for (uint32_t face = 0; face < 6; ++face) {
        for (uint32_t level = 0; level < 2; ++level) {
            Ptr<ZRender::RenderBuffer> buffer;
            // The level comes first and the face second, both here and in the failing calls below.
            ASSERT_EQ(cube->getBuffer(level, face, buffer.put()), ZUtils::kSuccess);
            Ptr<ZRender::RenderCubeTextureBuffer> faceBuffer;
            ASSERT_EQ(faceBuffer.query(buffer.get()), ZUtils::kSuccess);
            EXPECT_EQ(faceBuffer->getFace(), face);
            EXPECT_EQ(faceBuffer->getLevel(), level);
            // Through a render target, as drawing goes there.
            ZRender::CRenderTarget target;
            // Each face and level gets a new target, so nothing cached for an earlier pair can
            // stand in for this one.
            target->attach(ZRender::kColorAttachment, 0, buffer.get());
            Ptr<ZDraw::RenderTarget> drawTarget;
            ASSERT_EQ(target->getDrawTarget(device.get(), context.get(), drawTarget.put()), ZUtils::kSuccess);
            uint32_t width = 0, height = 0;
            drawTarget->getExtent(width, height);
            // The edge halves with each level: 32 >> 0 = 32 and 32 >> 1 = 16, the same on all six
            // faces.
            EXPECT_EQ(width, 32u >> level);
            EXPECT_EQ(height, 32u >> level);
        }
    }
    Ptr<ZRender::RenderBuffer> none;
    // Faces run from 0 to 5 and levels from 0 to 1, so each of the two calls goes just one past
    // the end. The flip fails because the cube is not double-buffered yet.
    EXPECT_EQ(cube->getBuffer(0, 6, none.put()), ZUtils::kFailure);
    EXPECT_EQ(cube->getBuffer(2, 0, none.put()), ZUtils::kFailure);
    EXPECT_EQ(cube->flip(), ZUtils::kFailure);

    // Double-buffered: the sampler shows the front, flip exchanges the two.
    cube->setDoubleBuffered(true);
    Ptr<ZDraw::Sampler> sampler;
    // The cube has a fixed edge, so neither this call nor flip needs a context.
    ASSERT_EQ(cube->getDrawTexture(device.get(), nullptr, sampler.put()), ZUtils::kSuccess);
    // The base interface is enough here, as only the identity of the two textures is compared.
    Ptr<ZDraw::TextureBase> front, flipped;
    sampler->getTexture(front.put());
    ASSERT_EQ(cube->flip(), ZUtils::kSuccess);
    sampler->getTexture(flipped.put());
    EXPECT_NE(front.get(), flipped.get());
}

TEST_F(RenderTextureTest, ANewSimpleRenderTextureHasItsDefaults)
{
    ZRender::CSimpleRenderTexture texture;
    ASSERT_TRUE(texture);
    uint32_t width = 0, height = 0, minification = 0, magnification = 0, x = 0, y = 0;
    texture->getExtent(width, height);
    texture->getFilter(minification, magnification);
    texture->getWrap(x, y);
    ZDraw::Vec4f color, border;
    texture->getColor(color);
    texture->getBorderColor(border);
    EXPECT_EQ(width, 512u);
    EXPECT_EQ(height, 512u);
    EXPECT_EQ(minification, 5u);
    EXPECT_EQ(magnification, 1u);
    EXPECT_EQ(texture->getAnisotropy(), 1u);
    EXPECT_EQ(x + y, 4u);
    EXPECT_EQ(color, ZDraw::Vec4f(0, 0, 0, 1));
    EXPECT_EQ(border, ZDraw::Vec4f(0, 0, 0, 1));
    EXPECT_TRUE(texture->getUpdate());

    texture->setExtentScale(0.5f, 0);
    // With a scale of 0.5 the size depends on a context, and the null one leaves nothing to scale.
    EXPECT_EQ(texture->recreate(nullptr), ZUtils::kFailure) << "a scaled size needs a render context";
    texture->setExtent(64, 64);
    // A fixed extent sets the scale back to zero, which is why the next call works without a
    // context.
    EXPECT_EQ(texture->getExtentScale(), 0.0f);
    Ptr<ZDraw::Sampler> sampler;
    // The device texture is made on demand by this call; the one earlier attempt, through
    // recreate, had failed.
    ASSERT_EQ(texture->getDrawTexture(device.get(), nullptr, sampler.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Texture> made = shown(sampler.get());
    ASSERT_TRUE(made);
    made->getLevelExtent(0, width, height);
    EXPECT_EQ(width, 64u);
}

// Stored data may come from downloads: a level buffer count beyond the bound is refused
// before it drives the reading loop, which goes on past buffers that fail to read.
TEST(RenderTextureStored, ALevelBufferCountOutOfRangeIsRefused)
{
    ZRender::CRenderTexture texture;
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(texture.get()), ZUtils::kSuccess);
    std::string text;
    // The round trip supplies valid stored text of this texture. The next call takes that text and
    // the name of the list, so the refusal is tested on otherwise well-formed data.
    ASSERT_TRUE(ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &text));
    ZIOTest::expectCountOutOfRangeRefused(text, "buffers");
}

} // namespace
