// Buffers and render targets on the Direct3D 10 device: the default target over the
// swap chain, viewports in whole pixels, colour slots with gaps, clears, the buffers of
// render textures' levels and faces, and faces drawn through a plain copy.
#include "DX10Buffer.h"
#include "DX10TestSupport.h"
#include "DX10Texture.h"
#include "zdrawd3dtest/ClassIdFormat.h"

namespace DX10Test {
namespace {

using namespace ZDraw;
using ZDrawD3DTest::formatOf;

// Attaches buffers to render targets, makes the targets current and compares the calls recorded
// for the device. The usual path is makeTarget, attach by kind and slot, then setRenderTarget,
// after which the record shows the views, viewports, scissors and clears. Which target is current
// matters beyond drawing: a resize is refused while a target other than the default one is set,
// and leaving a cube face's target is what brings its drawn pixels into the cube. The record is
// held by reference, so one taken early in a test shows later calls as well.
class DX10RenderTargetTest : public DX10DeviceTest {
protected:
    ZUtils::Ptr<Buffer> makeBuffer(const ZUtils::UUID& format, uint32_t width, uint32_t height)
    {
        ZUtils::Ptr<Buffer> buffer;
        EXPECT_EQ(device->createBuffer(formatOf(format).get(), width, height, buffer.put()), ZUtils::kSuccess);
        return buffer;
    }
    ZUtils::Ptr<RenderTarget> makeTarget()
    {
        ZUtils::Ptr<RenderTarget> target;
        EXPECT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
        return target;
    }
};

TEST_F(DX10RenderTargetTest, TheDefaultTargetHoldsTheBackAndDepthBuffersAndFollowsAResizeWhileItIsCurrent)
{
    ZUtils::Ptr<RenderTarget> fallback;
    ASSERT_EQ(device->getDefaultRenderTarget(fallback.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> current;
    ASSERT_EQ(device->getRenderTarget(current.put()), ZUtils::kSuccess);
    // With nothing set yet, the current target is the default one itself and not a copy of it.
    EXPECT_EQ(current.get(), fallback.get());
    ZUtils::Ptr<Buffer> back;
    ZUtils::Ptr<Buffer> depth;
    ASSERT_EQ(device->getBackBuffer(back.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->getDepthBuffer(depth.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> attached;
    ASSERT_EQ(fallback->getAttachment(kAttachColor, 0, attached.put()), ZUtils::kSuccess);
    // The target holds the very buffer the device hands out, so a change of size made through the
    // device is seen from both.
    EXPECT_EQ(attached.get(), back.get());
    ASSERT_EQ(fallback->getAttachment(kAttachDepth, 0, attached.put()), ZUtils::kSuccess);
    EXPECT_EQ(attached.get(), depth.get());
    const ZD3D11::ContextRecord& calls = record(*device);
    ASSERT_EQ(calls.renderTargets.size(), 1u);
    EXPECT_NE(calls.renderTargets[0], nullptr);
    EXPECT_NE(calls.depthView, nullptr);

    ASSERT_EQ(device->resize(320, 200), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    // The target and depth pointers were fetched before the resize and are still used after it;
    // the objects stay and take the new size.
    ASSERT_EQ(fallback->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 200u);
    ASSERT_EQ(depth->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 320u) << "the depth buffer is made again at the new size";
    // The resize also sets a viewport again, so drawing covers the new width without a call from
    // the user.
    ASSERT_EQ(calls.viewports.size(), 1u);
    EXPECT_EQ(calls.viewports[0].Width, 320.0f);

    // Only while the default target is current.
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ZUtils::Ptr<Buffer> colour = makeBuffer(kDefaultColorFormatClass, 16, 16);
    ASSERT_EQ(target->attach(kAttachColor, 0, colour.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    // Both calls are refused as a whole: afterwards the user's target is still current and the
    // default target still reports 320, not 400.
    EXPECT_EQ(device->resize(400, 300), ZUtils::kFailure);
    EXPECT_EQ(device->setFullscreen(true), ZUtils::kFailure);
    ASSERT_EQ(device->getRenderTarget(current.put()), ZUtils::kSuccess);
    EXPECT_EQ(current.get(), target.get());
    ASSERT_EQ(fallback->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 320u);
}

TEST_F(DX10RenderTargetTest, ViewportsAndScissorsAreSetInWholePixels)
{
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ZUtils::Ptr<Buffer> colour = makeBuffer(kDefaultColorFormatClass, 1024, 768);
    ASSERT_EQ(target->attach(kAttachColor, 0, colour.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    // Each of the four numbers loses its fraction separately: 10.7, 20.2, 100.9 and 50.5 become
    // 10, 20, 100 and 50.
    ASSERT_EQ(target->setViewport(Viewport{10.7f, 20.2f, 100.9f, 50.5f}, false), ZUtils::kSuccess);
    ASSERT_EQ(target->setScissor(Viewport{12.9f, 30.5f, 40.6f, 10.9f}), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& calls = record(*device);
    ASSERT_EQ(calls.viewports.size(), 1u);
    const D3D11_VIEWPORT& viewport = calls.viewports[0];
    EXPECT_EQ(viewport.TopLeftX, 10.0f);
    EXPECT_EQ(viewport.TopLeftY, 20.0f);
    EXPECT_EQ(viewport.Width, 100.0f);
    EXPECT_EQ(viewport.Height, 50.0f);
    EXPECT_EQ(viewport.MaxDepth, 1.0f);
    ASSERT_EQ(calls.scissors.size(), 1u);
    EXPECT_EQ(calls.scissors[0].left, 12);
    // The right edge is cut after the sum, 12.9 + 40.6 = 53.5, giving 53; cutting both parts first
    // would give 12 + 40 = 52.
    EXPECT_EQ(calls.scissors[0].right, 53);
    EXPECT_TRUE(device->states().rasterizer().ScissorEnable);

    // A viewport past the buffer is clamped to it; a scissor equal to it is off.
    ASSERT_EQ(target->setViewport(Viewport{-10, -10, 2010, 2010}, true), ZUtils::kSuccess);
    Viewport kept;
    target->getViewport(kept);
    EXPECT_EQ(kept, (Viewport{0, 0, 1024, 768}));
    EXPECT_FALSE(device->states().rasterizer().ScissorEnable);
}

TEST_F(DX10RenderTargetTest, AnEmptySlotBetweenColourBuffersIsPassedAsNoneAndClearsReachEveryView)
{
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ZUtils::Ptr<Buffer> first = makeBuffer(kDefaultColorFormatClass, 64, 32);
    ZUtils::Ptr<Buffer> third = makeBuffer(kDefaultColorFormatClass, 64, 32);
    ZUtils::Ptr<Buffer> depth = makeBuffer(kDefaultDepthFormatClass, 64, 32);
    ASSERT_EQ(target->attach(kAttachColor, 0, first.get()), ZUtils::kSuccess);
    ASSERT_EQ(target->attach(kAttachColor, 2, third.get()), ZUtils::kSuccess);
    ASSERT_EQ(target->attach(kAttachDepth, 0, depth.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& calls = record(*device);
    // The array reaches up to the highest used slot, 2, so it has three places. The null keeps the
    // third buffer at index 2, since Direct3D matches shader outputs to targets by position.
    ASSERT_EQ(calls.renderTargets.size(), 3u);
    EXPECT_NE(calls.renderTargets[0], nullptr);
    EXPECT_EQ(calls.renderTargets[1], nullptr);
    EXPECT_NE(calls.renderTargets[2], nullptr);
    // Two colour buffers are attached, yet the count is 1: the buffer beyond the gap is not
    // counted.
    EXPECT_EQ(static_cast<DX10RenderTarget*>(target.get())->countColourAttachments(), 1u);

    // Compared as a difference, so clears recorded before this point do not matter.
    const size_t before = calls.clears.size();
    ASSERT_EQ(device->clear(kClearColor), ZUtils::kSuccess);
    EXPECT_EQ(calls.clears.size(), before + 2) << "both colour views";
    // The value to clear with is a device state and clear takes just the mask, so the state must
    // be set first.
    ASSERT_EQ(device->setState(StateClearStencil, 0, int32_t{7}), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(kClearStencil), ZUtils::kSuccess);
    ASSERT_EQ(calls.clears.size(), before + 3);
    EXPECT_EQ(calls.clears.back().flags, UINT{D3D10_CLEAR_STENCIL}) << "the stencil only";
    EXPECT_EQ(calls.clears.back().stencil, 7);
}

TEST_F(DX10RenderTargetTest, AFaceOfACubeWithAPlainDepthBufferIsDrawnThroughACopiedBackTwin)
{
    ZUtils::Ptr<CubeRenderTexture> cube;
    // Edge 4 with 2 levels; the level count enters the subresource numbers below.
    ASSERT_EQ(device->createCubeRenderTexture(formatOf(kDefaultColorFormatClass).get(), 4, 2, cube.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> face;
    ASSERT_EQ(cube->getLevelBuffer(3, 0, face.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> again;
    ASSERT_EQ(cube->getLevelBuffer(3, 0, again.put()), ZUtils::kSuccess);
    EXPECT_EQ(again.get(), face.get()) << "made once";
    // Faces run from 0 to 5, so 6 is the first one refused.
    EXPECT_EQ(cube->getLevelBuffer(6, 0, again.put()), ZUtils::kFailure);
    // This depth buffer is a separate one of the face's size and not part of the cube, the pairing
    // for which the face gets its private copy.
    ZUtils::Ptr<Buffer> depth = makeBuffer(kDefaultDepthFormatClass, 4, 4);
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ASSERT_EQ(target->attach(kAttachColor, 0, face.get()), ZUtils::kSuccess);
    ASSERT_EQ(target->attach(kAttachDepth, 0, depth.get()), ZUtils::kSuccess);

    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    auto* faceBuffer = static_cast<DX10Buffer*>(face.get());
    ASSERT_NE(faceBuffer->privateCopy(), nullptr);
    // Subresource is level + face * levels, here 0 + 3 * 2 = 6.
    EXPECT_EQ(faceBuffer->subresource(), 6u) << "level 0 of face 3 of two levels";
    ASSERT_EQ(device->setState(StateClearColor, 0, Vec4f(0, 1, 0, 1)), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(kClearColor), ZUtils::kSuccess);
    auto* texture = static_cast<DX10CubeTexture*>(cube.get())->texture();
    // Byte 1 is green, which the clear sets to full; the cube still reads 0 because the copy back
    // waits until the target is left.
    EXPECT_EQ(ZD3D11::bytesOf(texture, 6)[1], 0) << "drawn into the twin only";

    ZUtils::Ptr<RenderTarget> fallback;
    device->getDefaultRenderTarget(fallback.put());
    // Switching targets triggers the copy back. Reading the cube before this point gives its old
    // contents.
    ASSERT_EQ(device->setRenderTarget(fallback.get()), ZUtils::kSuccess);
    const std::vector<uint8_t>& bytes = ZD3D11::bytesOf(texture, 6);
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<uint8_t>{0, 255, 0, 255}));
    // Subresource 4 is level 0 of face 2, by 0 + 2 * 2.
    EXPECT_EQ(ZD3D11::bytesOf(texture, 4)[1], 0) << "other faces stay";
}

} // namespace
} // namespace DX10Test
