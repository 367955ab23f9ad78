// The console render texture on the console device: its device texture made through
// the console from the component, levels and extent (the context's when it has none,
// or the context's times the scale), the sampler carrying the settings, the component
// locked once the texture is registered with the render manager, nothing made on a
// device that is no console, and the stored form.
#include <gtest/gtest.h>

#include "../tests/RenderTestSupport.h"
#include "ConsoleDevice.h"
#include "zdrawnull/NullRenderer.h"
#include "zimagetools/ImageTools.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/WiiRenderTexture.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace ShaderTest {
namespace {

using ZUtils::Ptr;

class WiiRenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texture && context);
        context->setRenderer(device.get());
        context->setExtent(64, 32);
    }
    void TearDown() override { device->shutdown(); }

    ZRender::CWiiRenderTexture texture;
    Ptr<ConsoleDevice> device = ZUtils::make<ConsoleDevice>();
    Ptr<ZRender::RenderContext> context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
};

TEST_F(WiiRenderTextureTest, TheConsoleMakesTheDeviceTextureOnceForTheSampler)
{
    ASSERT_EQ(texture->setLevels(2), ZUtils::kSuccess);
    ASSERT_EQ(texture->setComponent(3), ZUtils::kSuccess);
    ASSERT_EQ(texture->setFilter(0, 0), ZUtils::kSuccess);
    ASSERT_EQ(texture->setWrap(0, 1), ZUtils::kSuccess);

    Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(texture->getDrawTexture(device.get(), context.get(), sampler.put()), ZUtils::kSuccess);
    ASSERT_TRUE(sampler);
    EXPECT_EQ(device->renderTextures, (std::vector<RenderTextureRequest>{{3, 64, 32, 2}}))
        << "an unset extent is the context's";
    int32_t width = 0, height = 0;
    texture->getExtent(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    Ptr<ZDraw::TextureBase> bound;
    EXPECT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
    EXPECT_TRUE(bound);
    uint32_t minification = 9, magnification = 9, u = 9, v = 9, w = 9;
    sampler->getFilter(minification, magnification);
    sampler->getAddressMode(u, v, w);
    EXPECT_EQ(std::vector<uint32_t>({minification, magnification, u, v}), std::vector<uint32_t>({0, 0, 0, 1}));

    // Drawn again: the same sampler, no new device texture; the component is locked.
    Ptr<ZDraw::Sampler> again;
    ASSERT_EQ(texture->getDrawTexture(device.get(), context.get(), again.put()), ZUtils::kSuccess);
    EXPECT_EQ(again.get(), sampler.get());
    EXPECT_EQ(device->renderTextures.size(), 1u);
    ZTest::LogRecorder log;
    EXPECT_EQ(texture->setComponent(4), ZUtils::kFailure);
    EXPECT_EQ(log.count("can't change the BufferComponent on an active WiiRenderTexture"), 1u);
    EXPECT_EQ(texture->getComponent(), 3);

    // The level buffers draw into the device texture's levels.
    Ptr<ZRender::RenderBuffer> level;
    ASSERT_EQ(texture->getBuffer(1, level.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Buffer> surface;
    EXPECT_EQ(level->getDrawBuffer(device.get(), context.get(), surface.put()), ZUtils::kSuccess);
    EXPECT_TRUE(surface);
    EXPECT_EQ(texture->getBuffer(2, level.put()), ZUtils::kFailure);

    // A scaled extent follows the context; released objects are made again before drawing.
    texture->setExtentScale(0.5f);
    ASSERT_EQ(texture->recreate(context.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->renderTextures.back(), (RenderTextureRequest{3, 32, 16, 2}));
    EXPECT_EQ(texture->recreate(nullptr), ZUtils::kFailure) << "a scaled extent needs the context";
    texture->releaseDrawObjects();
    Ptr<ZRender::DynamicTexture> dynamic;
    ASSERT_EQ(dynamic.query(texture.get()), ZUtils::kSuccess);
    EXPECT_EQ(dynamic->update(context.get(), device.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->renderTextures.size(), 3u);
    EXPECT_EQ(dynamic->update(context.get(), device.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->renderTextures.size(), 3u);
}

// Once drawn, the texture is kept by the render manager: when the draw device has
// released its objects (its message of type 7), the manager makes the texture again.
TEST_F(WiiRenderTextureTest, TheRenderManagerMakesTheTextureAgainAfterTheDeviceReleasedItsObjects)
{
    // The manager names no render context: the texture finds the console through its sampler.
    device->ownSamplers = true;
    ASSERT_EQ(texture->setLevels(1), ZUtils::kSuccess);
    ASSERT_EQ(texture->setComponent(2), ZUtils::kSuccess);
    ASSERT_EQ(texture->setExtent(16, 8), ZUtils::kSuccess);
    Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(texture->getDrawTexture(device.get(), context.get(), sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->renderTextures.size(), 1u);
    ZMessage::CMessageManager messages;
    ZMessage::CMessage released;
    ASSERT_TRUE(messages && released);
    released->setType(7);
    released->setInterfaceId(ZDraw::Renderer::kIID);
    ASSERT_EQ(messages->send(device.get(), nullptr, released.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->renderTextures, (std::vector<RenderTextureRequest>{{2, 16, 8, 1}, {2, 16, 8, 1}}));
}

TEST_F(WiiRenderTextureTest, OnADeviceThatIsNoConsoleNothingIsMade)
{
    Ptr<ZDraw::Renderer> null;
    ASSERT_EQ(ZDraw::createNullRenderer(null.put()), ZUtils::kSuccess);
    context->setRenderer(null.get());
    texture->setLevels(1);
    Ptr<ZDraw::Sampler> sampler;
    EXPECT_EQ(texture->getDrawTexture(null.get(), context.get(), sampler.put()), ZUtils::kFailure);
    EXPECT_FALSE(sampler);
    Ptr<ZDraw::Buffer> surface;
    EXPECT_EQ(texture->getLevelDrawBuffer(null.get(), context.get(), 0, surface.put()), ZUtils::kFailure);
    EXPECT_EQ(texture->recreate(nullptr), ZUtils::kFailure);
    EXPECT_EQ(texture->setComponent(2), ZUtils::kSuccess) << "never registered";
    null->shutdown();
}

TEST_F(WiiRenderTextureTest, TheStoredFormKeepsTheSettings)
{
    EXPECT_EQ(texture->setUnorderedAccess(true), ZUtils::kInvalidData);
    EXPECT_EQ(texture->setDoubleBuffered(true), ZUtils::kFailure);
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatD16);
    ASSERT_TRUE(format);
    texture->setFormat(format.get());
    texture->setLevels(3);
    texture->setComponent(7);
    texture->setFilter(2, 0);
    texture->setAnisotropy(4);
    texture->setWrap(1, 0);
    texture->setBorderColor(ZDraw::Vec4f(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(texture->setExtent(128, 96), ZUtils::kSuccess);
    texture->setExtentScale(0.25f);
    texture->setScaleOptions(ZRender::kScalePowerOfTwoAbove);

    Ptr<ZRender::WiiRenderTexture> copy =
        ZIOTest::roundTripAs<ZRender::WiiRenderTexture>(texture.get(), ZIO::CBinaryCodec::kCLSID);
    ASSERT_TRUE(copy);
    Ptr<ZImageTools::PixelFormat> readFormat;
    copy->getFormat(readFormat.put());
    ZUtils::UUID formatId;
    ASSERT_TRUE(readFormat && ZUtils::succeeded(readFormat->getClassId(formatId)));
    EXPECT_EQ(formatId, ZImageTools::kFormatD16);
    uint32_t minification = 0, magnification = 0, x = 0, y = 0;
    copy->getFilter(minification, magnification);
    copy->getWrap(x, y);
    ZDraw::Vec4f border;
    copy->getBorderColor(border);
    int32_t width = 0, height = 0;
    copy->getExtent(width, height);
    EXPECT_EQ(std::vector<uint32_t>({copy->getLevels(), copy->getComponent(), minification, magnification,
                                     copy->getAnisotropy(), x, y, uint32_t(width), uint32_t(height),
                                     copy->getScaleOptions()}),
              std::vector<uint32_t>({3, 7, 2, 0, 4, 1, 0, 128, 96, ZRender::kScalePowerOfTwoAbove}));
    EXPECT_FLOAT_EQ(copy->getExtentScale(), 0.25f);
    EXPECT_FLOAT_EQ(border.z, 0.75f);

    // The first form keeps the scale as a divisor and no extent; a divisor of 0 is no scale.
    for (float scale : {0.25f, 0.0f}) {
        texture->setExtentScale(scale);
        ZRender::CWiiRenderTexture old;
        old->setExtentScale(0.5f);
        ASSERT_EQ(ZIOTest::persistInto(texture.get(), old.get(), 1), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(old->getExtentScale(), scale);
        EXPECT_EQ(old->getComponent(), 7);
        old->getExtent(width, height);
        EXPECT_EQ(width, 0) << "no extent in the first form";
    }
}

} // namespace
} // namespace ShaderTest
