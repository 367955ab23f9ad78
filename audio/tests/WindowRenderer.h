// A draw device for the audio tests that only shows its window: visitWindow hands the
// visitor the window record (whose first word is the window handle); every other
// operation refuses.
#pragma once

#include "zdraw/Renderer.h"
#include "zdrawwindow/DrawWindow.h"
#include "zutils/Implement.h"

namespace ZAudioTest {

using namespace ZDraw;

class WindowRenderer : public ZUtils::Implement<ZDraw::Renderer> {
public:
    explicit WindowRenderer(ZDraw::WindowHandle window) { mWindow.window = window; }

    ZUtils::Result visitWindow(ZDraw::NativeWindowVisitor visitor, void* argument) override
    {
        return visitor(&mWindow, argument);
    }

    ZUtils::Result init(WindowSetup*, const char*, uint32_t, uint32_t, PixelFormat*, PixelFormat*, bool) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result shutdown() override { return ZUtils::kFailure; }
    ZUtils::Result getColorFormat(PixelFormat**) override { return ZUtils::kFailure; }
    ZUtils::Result getDepthFormat(PixelFormat**) override { return ZUtils::kFailure; }
    ZUtils::Result getBackBuffer(Buffer**) override { return ZUtils::kFailure; }
    ZUtils::Result getDepthBuffer(Buffer**) override { return ZUtils::kFailure; }
    ZUtils::Result createBuffer(PixelFormat*, uint32_t, uint32_t, Buffer**) override { return ZUtils::kFailure; }
    ZUtils::Result createRenderTarget(RenderTarget**) override { return ZUtils::kFailure; }
    ZUtils::Result createVertexArray(uint32_t, VertexArray**) override { return ZUtils::kFailure; }
    ZUtils::Result createMultiVertexArray(uint32_t, MultiVertexArray**) override { return ZUtils::kFailure; }
    ZUtils::Result createModel(uint32_t, uint32_t, bool, MultiVertexArray*, Model**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createModel(uint32_t, uint32_t, bool, VertexArray*, Model**) override { return ZUtils::kFailure; }
    ZUtils::Result createStateBlock(StateBlock**) override { return ZUtils::kFailure; }
    ZUtils::Result createShader(const ZUtils::UUID&, void**) override { return ZUtils::kFailure; }
    ZUtils::Result createSampler(Sampler**) override { return ZUtils::kFailure; }
    ZUtils::Result createTexture(PixelFormat*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                 RenderTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createTexture(PixelFormat*, uint32_t, uint32_t, uint32_t, uint32_t, RenderTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createVolumeTexture(PixelFormat*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                       VolumeTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createVolumeTexture(PixelFormat*, uint32_t, uint32_t, uint32_t, uint32_t, VolumeTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createCubeTexture(PixelFormat*, uint32_t, uint32_t, uint32_t, CubeRenderTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createCubeTexture(PixelFormat*, uint32_t, uint32_t, CubeRenderTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createRenderTexture(PixelFormat*, uint32_t, uint32_t, uint32_t, uint32_t, RenderTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createRenderTexture(PixelFormat*, uint32_t, uint32_t, uint32_t, RenderTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createCubeRenderTexture(PixelFormat*, uint32_t, uint32_t, uint32_t, CubeRenderTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createCubeRenderTexture(PixelFormat*, uint32_t, uint32_t, CubeRenderTexture**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result createLight(uint32_t, Light**) override { return ZUtils::kFailure; }
    ZUtils::Result createLightList(LightList**) override { return ZUtils::kFailure; }
    ZUtils::Result createOcclusionQuery(OcclusionQuery**) override { return ZUtils::kFailure; }
    bool isBoxVisible(const ZMath::Box3f&) override { return false; }
    ZUtils::Result setRenderTarget(RenderTarget*) override { return ZUtils::kFailure; }
    ZUtils::Result getRenderTarget(RenderTarget**) override { return ZUtils::kFailure; }
    ZUtils::Result getDefaultRenderTarget(RenderTarget**) override { return ZUtils::kFailure; }
    ZUtils::Result setFrontFace(uint32_t) override { return ZUtils::kFailure; }
    uint32_t getFrontFace() override { return 0; }
    ZUtils::Result setDriverOption(uint32_t) override { return ZUtils::kFailure; }
    uint32_t getDriverOption() override { return 0; }
    ZUtils::Result visitWindowCallback(NativeWindowCallback*) override { return ZUtils::kFailure; }
    ZUtils::Result present() override { return ZUtils::kFailure; }
    ZUtils::Result clear(uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result spareHookA() override { return ZUtils::kFailure; }
    ZUtils::Result resize(uint32_t, uint32_t) override { return ZUtils::kFailure; }
    bool isFullscreen() override { return false; }
    ZUtils::Result setFullscreen(bool) override { return ZUtils::kFailure; }
    uint32_t getPrimitiveCount() override { return 0; }
    void resetPrimitiveCount() override {}
    uint32_t getDrawCallCount() override { return 0; }
    void resetDrawCallCount() override {}
    uint32_t getMatrixChangeCount() override { return 0; }
    void resetMatrixChangeCount() override {}
    uint32_t getFrameCount() override { return 0; }
    void resetFrameCount() override {}
    uint32_t spareHookB() override { return 0; }
    void spareHookC(uint32_t) override {}
    ZUtils::Result setLightList(ZUtils::Unknown*) override { return ZUtils::kFailure; }
    ZUtils::Result getLightList(LightList**) override { return ZUtils::kFailure; }
    ZUtils::Result enableState(uint32_t, uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result disableState(uint32_t, uint32_t) override { return ZUtils::kFailure; }
    bool isStateEnabled(uint32_t, uint32_t) override { return false; }
    ZUtils::Result setState(uint32_t, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result getState(uint32_t, uint32_t, bool&) override { return ZUtils::kFailure; }
    ZUtils::Result setState(uint32_t, uint32_t, int32_t) override { return ZUtils::kFailure; }
    ZUtils::Result getState(uint32_t, uint32_t, int32_t&) override { return ZUtils::kFailure; }
    ZUtils::Result setState(uint32_t, uint32_t, float) override { return ZUtils::kFailure; }
    ZUtils::Result getState(uint32_t, uint32_t, float&) override { return ZUtils::kFailure; }
    ZUtils::Result setState(uint32_t, uint32_t, const Vec4f&) override { return ZUtils::kFailure; }
    ZUtils::Result getState(uint32_t, uint32_t, Vec4f&) override { return ZUtils::kFailure; }
    ZUtils::Result setState(uint32_t, uint32_t, const Vec4i&) override { return ZUtils::kFailure; }
    ZUtils::Result getState(uint32_t, uint32_t, Vec4i&) override { return ZUtils::kFailure; }
    ZUtils::Result setState(uint32_t, uint32_t, const Matrix4f&) override { return ZUtils::kFailure; }
    ZUtils::Result getState(uint32_t, uint32_t, Matrix4f&) override { return ZUtils::kFailure; }
    ZUtils::Result addOverride(StateBlock*) override { return ZUtils::kFailure; }
    ZUtils::Result removeOverride(StateBlock*) override { return ZUtils::kFailure; }
    ZUtils::Result getOverrides(ZUtils::UnknownCollector**) override { return ZUtils::kFailure; }
    ZUtils::Result setSampler(uint32_t, uint32_t, Sampler*) override { return ZUtils::kFailure; }
    ZUtils::Result getSampler(uint32_t, uint32_t, Sampler**) override { return ZUtils::kFailure; }
    ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector**) override { return ZUtils::kFailure; }
    ZUtils::Result declareUserState(uint32_t, uint32_t, uint32_t, const char*) override { return ZUtils::kFailure; }
    ZUtils::Result undeclareUserState(uint32_t, uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result getUserStateInfo(uint32_t, uint32_t, uint32_t&, const char*&) override { return ZUtils::kFailure; }
    ZUtils::Result setUserStateDefault(uint32_t, uint32_t, const Matrix4f&) override { return ZUtils::kFailure; }
    ZUtils::Result setUserStateDefault(uint32_t, uint32_t, const Vec4i&, const Vec4i&, const Vec4i&) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result setUserStateDefault(uint32_t, uint32_t, const Vec4f&, const Vec4f&, const Vec4f&) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result setUserStateDefault(uint32_t, uint32_t, float, float, float) override { return ZUtils::kFailure; }
    ZUtils::Result setUserStateDefault(uint32_t, uint32_t, int32_t, int32_t, int32_t) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result setUserStateDefault(uint32_t, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result getUserStateDefault(uint32_t, uint32_t, Matrix4f&) override { return ZUtils::kFailure; }
    ZUtils::Result getUserStateDefault(uint32_t, uint32_t, Vec4i&, Vec4i&, Vec4i&) override { return ZUtils::kFailure; }
    ZUtils::Result getUserStateDefault(uint32_t, uint32_t, Vec4f&, Vec4f&, Vec4f&) override { return ZUtils::kFailure; }
    ZUtils::Result getUserStateDefault(uint32_t, uint32_t, float&, float&, float&) override { return ZUtils::kFailure; }
    ZUtils::Result getUserStateDefault(uint32_t, uint32_t, int32_t&, int32_t&, int32_t&) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result getUserStateDefault(uint32_t, uint32_t, bool&) override { return ZUtils::kFailure; }

private:
    ZDraw::WindowSetup mWindow;
};

} // namespace ZAudioTest
