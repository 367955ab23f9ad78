// The render context (class "ZRender::CRenderContext").
#pragma once

#include <stdint.h>

#include <vector>

#include "RenderQueue.h"
#include "lights/FrameLights.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderQueuePins.h"
#include "zrender/RenderTarget.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZRender {

// Queues and draws frames for renderables, and lets containers pin themselves so that their
// children can be queued without a reference. render must not be entered again on the same context
// from a scheduleRender or a draw: it reopens queueing and clears the root, pins and light state
// that the outer call still uses.
class RenderContextImpl final : public ZUtils::Implement<RenderContext, RenderQueuePins> {
public:
    RenderContextImpl();
    ~RenderContextImpl() override;

    ZUtils::Result setRenderer(ZDraw::Renderer* device) override;
    ZUtils::Result getRenderer(ZDraw::Renderer** out) override { return ZUtils::handOut(mDevice, out); }
    ZUtils::Result getRootRenderable(Renderable** out) override { return ZUtils::handOut(mRoot.get(), out); }
    ZUtils::Result setOwner(ZUtils::Unknown* owner) override { return ZUtils::setMember(mOwner, owner); }
    ZUtils::Result getOwner(ZUtils::Unknown** out) override { return ZUtils::handOut(mOwner, out); }
    ZUtils::Result setInheritedObject(ZUtils::Unknown* object) override
    {
        return ZUtils::setMember(mInherited, object);
    }
    ZUtils::Result getInheritedObject(ZUtils::Unknown** out) override { return ZUtils::handOut(mInherited, out); }
    ZUtils::Result setExtent(int32_t width, int32_t height) override;
    ZUtils::Result getExtent(int32_t& width, int32_t& height) override;
    ZUtils::Result setShaderProfile(ShaderProfile* profile) override;
    ZUtils::Result getShaderProfile(ShaderProfile** out) override { return ZUtils::handOut(mProfile.get(), out); }
    ZUtils::Result setLights(ZUtils::Unknown* key, Light** lights, uint32_t count) override;
    uint32_t getLightCount() override;
    ZUtils::Result getLight(uint32_t index, Light** out) override;
    uint32_t getContextObjectState() override;
    ZUtils::Result findLightData(uint32_t index, Light** out) override;
    ZUtils::Result queueRenderable(Renderable* renderable, uint32_t phase, uint32_t sortKey, ZUtils::Unknown* extra,
                                   uint8_t clipping, uint8_t once) override;
    ZUtils::Result copySettings(RenderContext* other) override;
    void resetQueuedCount() override { mQueuedCount = 0; }
    ZUtils::Result render(Renderable* root) override;
    ZUtils::Result setLodScale(float scale) override { return ZUtils::setMember(mLodScale, scale); }
    float getLodScale() override { return mLodScale; }
    ZUtils::Result setNearClip(float distance) override { return ZUtils::setMember(mNearClip, distance); }
    float getNearClip() override { return mNearClip; }
    ZUtils::Result setFarClip(float distance) override { return ZUtils::setMember(mFarClip, distance); }
    float getFarClip() override { return mFarClip; }
    ZUtils::Result setViewport(const float viewport[4]) override;
    ZUtils::Result getViewport(float viewport[4]) override;
    // While nonzero, setLights ignores its lights and drawList keeps the active list;
    // runPerLightBatch turns it on for its replays.
    ZUtils::Result setOverrideMode(uint8_t on) override { return ZUtils::setMember(mOverrideMode, on); }
    uint8_t getOverrideMode() override { return mOverrideMode; }
    ZUtils::Result setUserValue(int32_t value) override { return ZUtils::setMember(mUserValue, value); }
    int32_t getUserValue() override { return mUserValue; }
    uint32_t getQueuedCount() override { return mQueuedCount; }
    ZUtils::Result pushRenderTarget() override;
    ZUtils::Result popRenderTarget() override;
    ZUtils::Result setRenderTarget(RenderTarget* target) override;
    ZUtils::Result getRenderTarget(RenderTarget** out) override;
    bool pin(ZUtils::Unknown* holder, PinnedContainer* container) override;
    // Hands out the slot itself, for the caller to write the child it is about to schedule.
    // queueRenderable then takes no reference on that child, so it has to stay alive by other
    // means until frameDrawn.
    Renderable** scheduledChild() override { return &mScheduledChild; }

private:
    // Draws every phase of the map in ascending order; with `deferPerLight` the
    // per-light phases are gathered and replayed per light.
    void executePhases(PhaseMap& phases, bool deferPerLight);
    // queueRenderable with every check, for the entries its inline path does not take.
    [[gnu::noinline]] ZUtils::Result queueChecked(Renderable* renderable, uint32_t phase, uint32_t sortKey,
                                                  ZUtils::Unknown* extra, uint8_t clipping, uint8_t once);
    // Draws and empties one phase list, choosing each entry's lights from its own set or the phase
    // default unless override mode is on.
    void drawList(uint32_t phase, PhaseList& list);
    // Replays the gathered per-light phases once per shadow-casting light.
    void runPerLightBatch();
    // Inline: the draw asks for every entry, and the state seldom changes.
    void setClipping(bool on)
    {
        if (on != mClipping)
            changeClipping(on);
    }
    void changeClipping(bool on);
    void activateLightList(ZDraw::LightList* list);
    void postRenderedCount();
    // Tells the containers pinned to this frame that it has been drawn, and lets them go.
    void releasePins();

    // Assigned without addRef in setRenderer, so whoever sets the device keeps it alive.
    ZDraw::Renderer* mDevice = nullptr;
    ZUtils::Unknown* mOwner = nullptr;
    ZUtils::Unknown* mInherited = nullptr;
    ZUtils::Ptr<Renderable> mRoot;
    ZUtils::Ptr<ShaderProfile> mProfile;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    // Set during drawing and null again when render returns. setLights, called while scheduling,
    // changes the device's list but not this one.
    ZUtils::Ptr<ZDraw::LightList> mActiveLightList;
    FrameLights mLights;
    // This value, the scale and the two clip distances are stored for others to read and taken
    // over by copySettings; this class computes nothing from them.
    int32_t mUserValue = 0;
    float mLodScale = 1.0f;
    float mNearClip = 0.0f;
    float mFarClip = 0.0f;
    // Kept at these extremes until setViewport; copySettings does not touch it.
    float mViewport[4] = {3.4028235e38f, 3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    uint8_t mOverrideMode = 0;
    // True just while render runs the scheduleRender calls; queueRenderable, setLights and pin
    // refuse work at other times.
    bool mBuilding = false;
    bool mClipping = true;
    PhaseMap mPhases;
    // Filled and emptied while executePhases walks mPhases, so it is empty again when render
    // returns.
    std::vector<std::pair<uint32_t, PhaseList>> mPerLightBatch;
    // render does not zero this, so it adds up over frames until resetQueuedCount or copySettings:
    // frames of 40 and 60 entries post 40, then 100.
    uint32_t mQueuedCount = 0;
    // The containers pinned to the frame, each held through its object.
    std::vector<std::pair<ZUtils::Ptr<ZUtils::Unknown>, PinnedContainer*>> mPins;
    Renderable* mScheduledChild = nullptr;
    // Null until getRenderTarget makes the default or setRenderTarget assigns one.
    ZUtils::Ptr<RenderTarget> mTarget;
    std::vector<ZUtils::Ptr<RenderTarget>> mTargetStack;
    // Null when the manager could not be created; the count is then not posted.
    ZUtils::Ptr<ZMessage::MessageManager> mMessages;
    uint32_t mRenderedCountSymbol = 0;
};

} // namespace ZRender
