/*
 * Builds the small scene that cascade tests draw in and takes it down again. SetUp opens the
 * database first because make creates every object in it, then brings up the device and context,
 * and last joins depth texture, target and cast pass. Tests choose a view with setView and then
 * call frame.
 */
#include "zrendertest/CascadeFixture.h"

#include "zimagetools/ImageTools.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderTarget.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"

namespace ZRenderTest {

CascadeFixture::CascadeFixture(const float (&viewport)[4])
    : NullContextTest(64, 48), mViewport{viewport[0], viewport[1], viewport[2], viewport[3]}
{}

void CascadeFixture::SetUp()
{
    database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
    // A default view, so a test that sets none still has a range of 1 to 151 to split.
    setView(1.0f, 151.0f);

    depth = make<ZRender::RenderTexture>(ZRender::CRenderTexture::kCLSID);
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatD32F);
    depth->setFormat(format.get());
    depth->setExtent(16, 16);
    depth->setLevels(1);
    ZUtils::Ptr<ZRender::RenderBuffer> level;
    // Asked for only after format, extent and level count are set, since they describe the buffer.
    ASSERT_EQ(depth->getBuffer(0, level.put()), ZUtils::kSuccess);
    auto target = make<ZRender::RenderTarget>(ZRender::CRenderTarget::kCLSID);
    target->attach(ZRender::kDepthAttachment, 0, level.get());
    cast = make<ZRender::ProfileRenderable>(ZRender::CProfileRenderable::kCLSID);
    cast->setTarget(target.get());
}

void CascadeFixture::TearDown()
{
    // A stored texture and its level buffers hold each other.
    if (depth)
        depth->setLevels(0);
    NullContextTest::TearDown();
}

void CascadeFixture::setView(float nearClip, float farClip)
{
    context->setNearClip(nearClip);
    context->setFarClip(farClip);
    context->setViewport(mViewport);
}

void CascadeFixture::frame(ZRender::Renderable* render)
{
    // Calls render directly, without the context's scheduling, so profile and extra are null.
    render->render(context.get(), device.get(), nullptr, 0, nullptr);
}

} // namespace ZRenderTest
