// The render context: the phase-ordered queue of one view's drawing work, with the
// settings of that view. Whoever draws a view makes one, gives it a draw device and
// the view's settings, and renders a root renderable through it each frame:
//
//     ZRender::CRenderContext context;
//     context->setRenderer(device);
//     context->setShaderProfile(profile);
//     context->resetQueuedCount();
//     context->render(root);       // schedules root (and the profile), then draws
//
// Inside render, renderables queue their pieces with queueRenderable; the context then
// draws the phases in ascending number, each phase's entries in ascending sort key
// (equal keys in queueing order). After each frame it posts one message (type
// kRenderedCountMessage about RenderContext::kIID) whose "renderedCount" field holds
// the number of entries queued.
//
// A queued renderable is held with a reference until it has been drawn, so that one
// removed from the scene while its frame is drawn stays alive until then.
#pragma once

#include <stdint.h>

#include "zrender/Renderable.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

class Light;
class RenderTarget;

inline constexpr uint32_t kRenderedCountMessage = 1;

class RenderContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(RenderContext, ZUtils::Unknown, "{B1D0B2A8-F25D-11D7-80CF-000D6104A52E}");

    // The draw device is not held with a reference: whoever sets it keeps it alive.
    virtual ZUtils::Result setRenderer(ZDraw::Renderer* device) = 0;
    virtual ZUtils::Result getRenderer(ZDraw::Renderer** out) = 0;
    // The root of the frame being rendered; null outside render.
    virtual ZUtils::Result getRootRenderable(Renderable** out) = 0;
    // The object the context draws for (not held).
    virtual ZUtils::Result setOwner(ZUtils::Unknown* owner) = 0;
    virtual ZUtils::Result getOwner(ZUtils::Unknown** out) = 0;
    // A second caller-defined object carried into nested contexts (not held).
    virtual ZUtils::Result setInheritedObject(ZUtils::Unknown* object) = 0;
    virtual ZUtils::Result getInheritedObject(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setExtent(int32_t width, int32_t height) = 0;
    // The stored extent when its width is not 0, else that of the device's back buffer.
    virtual ZUtils::Result getExtent(int32_t& width, int32_t& height) = 0;
    virtual ZUtils::Result setShaderProfile(ShaderProfile* profile) = 0;
    virtual ZUtils::Result getShaderProfile(ShaderProfile** out) = 0;
    virtual ZUtils::Result setLights(ZUtils::Unknown* key, Light** lights, uint32_t count) = 0;
    virtual uint32_t getLightCount() = 0;
    virtual ZUtils::Result getLight(uint32_t index, Light** out) = 0;
    // The number of lights in the active light list.
    virtual uint32_t getContextObjectState() = 0;
    virtual ZUtils::Result findLightData(uint32_t index, Light** out) = 0;
    // Queues one piece of drawing (only inside render's scheduling pass). `extra` is
    // handed back to the renderable's render; `clipping` says whether the device's
    // clipping state is on while it draws; with `once`, a renderable already queued
    // in the phase is not queued again.
    virtual ZUtils::Result queueRenderable(Renderable* renderable, uint32_t phase, uint32_t sortKey,
                                           ZUtils::Unknown* extra, uint8_t clipping, uint8_t once) = 0;
    // Takes over another context's view settings (not its owner, viewport, targets,
    // lights or queue).
    virtual ZUtils::Result copySettings(RenderContext* other) = 0;
    virtual void resetQueuedCount() = 0;
    virtual ZUtils::Result render(Renderable* root) = 0;
    virtual ZUtils::Result setLodScale(float scale) = 0;
    virtual float getLodScale() = 0;
    virtual ZUtils::Result setNearClip(float distance) = 0;
    virtual float getNearClip() = 0;
    virtual ZUtils::Result setFarClip(float distance) = 0;
    virtual float getFarClip() = 0;
    // (minimum x, minimum y, maximum x, maximum y)
    virtual ZUtils::Result setViewport(const float viewport[4]) = 0;
    virtual ZUtils::Result getViewport(float viewport[4]) = 0;
    virtual ZUtils::Result setOverrideMode(uint8_t on) = 0;
    virtual uint8_t getOverrideMode() = 0;
    virtual ZUtils::Result setUserValue(int32_t value) = 0;
    virtual int32_t getUserValue() = 0;
    // Entries queued since the last resetQueuedCount.
    virtual uint32_t getQueuedCount() = 0;
    virtual ZUtils::Result pushRenderTarget() = 0;
    virtual ZUtils::Result popRenderTarget() = 0;
    virtual ZUtils::Result setRenderTarget(RenderTarget* target) = 0;
    virtual ZUtils::Result getRenderTarget(RenderTarget** out) = 0;
};

// A new render context (null, with the failure raised, when the render layer is not
// installed).
class CRenderContext : public ZUtils::Ptr<RenderContext> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F260ABA2-6A1A-11DD-8658-001BFC65C205}");
    CRenderContext() : Ptr(kCLSID) {}
};

} // namespace ZRender
