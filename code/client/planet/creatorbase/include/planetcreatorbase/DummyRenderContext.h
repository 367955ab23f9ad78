// A render context that queues nothing and draws nothing of its own: it hands out the
// draw device it was made with and, when told to render immediately, draws a queued
// renderable at once with the screen's shader profile. Shaders and renderables that
// expect a render context are given one outside the frame's render queue:
//
//     ZUtils::Ptr<HV::DummyRenderContext> context = ZUtils::make<HV::DummyRenderContext>(device);
//     shader->beginPhase(context.get(), device, ...);
//
// Settings it does not keep answer kNotImplemented, 0 or 0.0.
#pragma once

#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class DummyRenderContext final : public ZUtils::Implement<ZRender::RenderContext> {
public:
    explicit DummyRenderContext(ZDraw::Renderer* device) : mDevice(device) {}

    void setRenderImmediately(bool immediately) { mRenderImmediately = immediately; }
    bool isRenderImmediately() const { return mRenderImmediately; }

    ZUtils::Result setRenderer(ZDraw::Renderer*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getRenderer(ZDraw::Renderer** out) override;
    ZUtils::Result getRootRenderable(ZRender::Renderable**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setOwner(ZUtils::Unknown*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getOwner(ZUtils::Unknown**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setInheritedObject(ZUtils::Unknown*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getInheritedObject(ZUtils::Unknown**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setExtent(int32_t, int32_t) override { return ZUtils::kNotImplemented; }
    // The extent of the device's back buffer.
    ZUtils::Result getExtent(int32_t& width, int32_t& height) override;
    ZUtils::Result setShaderProfile(ZRender::ShaderProfile*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getShaderProfile(ZRender::ShaderProfile**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setLights(ZUtils::Unknown*, ZRender::Light**, uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getLightCount() override { return 0; }
    ZUtils::Result getLight(uint32_t, ZRender::Light**) override { return ZUtils::kNotImplemented; }
    uint32_t getContextObjectState() override { return 0; }
    ZUtils::Result findLightData(uint32_t, ZRender::Light**) override { return ZUtils::kNotImplemented; }
    // Renders the renderable at once when told to render immediately; else nothing.
    ZUtils::Result queueRenderable(ZRender::Renderable* renderable, uint32_t phase, uint32_t sortKey,
                                   ZUtils::Unknown* extra, uint8_t clipping, uint8_t once) override;
    ZUtils::Result copySettings(ZRender::RenderContext*) override { return ZUtils::kSuccess; }
    void resetQueuedCount() override {}
    ZUtils::Result render(ZRender::Renderable*) override { return ZUtils::kSuccess; }
    ZUtils::Result setLodScale(float) override { return ZUtils::kNotImplemented; }
    float getLodScale() override { return 0.0f; }
    ZUtils::Result setNearClip(float) override { return ZUtils::kNotImplemented; }
    float getNearClip() override { return 0.0f; }
    ZUtils::Result setFarClip(float) override { return ZUtils::kNotImplemented; }
    float getFarClip() override { return 0.0f; }
    ZUtils::Result setViewport(const float[4]) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getViewport(float[4]) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setOverrideMode(uint8_t) override { return ZUtils::kNotImplemented; }
    uint8_t getOverrideMode() override { return 0; }
    ZUtils::Result setUserValue(int32_t) override { return ZUtils::kSuccess; }
    int32_t getUserValue() override { return 0; }
    uint32_t getQueuedCount() override { return 0; }
    ZUtils::Result pushRenderTarget() override { return ZUtils::kNotImplemented; }
    ZUtils::Result popRenderTarget() override { return ZUtils::kNotImplemented; }
    ZUtils::Result setRenderTarget(ZRender::RenderTarget*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getRenderTarget(ZRender::RenderTarget**) override { return ZUtils::kNotImplemented; }

private:
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
    bool mRenderImmediately = false;
};

} // namespace HV
