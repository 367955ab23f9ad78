/*
 * Runs a frame in two stages: renderables are asked to schedule themselves, then what they queued
 * is drawn phase by phase. During scheduling they call back into setLights, queueRenderable and
 * pin, which refuse work unless mBuilding is set. Drawing empties the phase lists, switching
 * lights and clipping as entries need, and replays runs of per-light phases for the shadow-casting
 * lights. Pins, light sets and unused phases are let go after the last draw. Separately, a stack
 * of render targets lets a caller bind another target and return to the earlier one.
 */
#include "RenderContextImpl.h"

#include <string.h>

#include "RenderLog.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zmessage/Message.h"
#include "zrender/BackBufferExtent.h"
#include "zrender/RenderPhases.h"
#include "zutils/Symbol.h"

namespace ZRender {

namespace {} // namespace

RenderContextImpl::RenderContextImpl()
{
    mMessages.create(ZMessage::CMessageManager::kCLSID);
    ZUtils::CSymbolManager symbols;
    if (symbols)
        mRenderedCountSymbol = symbols->intern("renderedCount");
}

RenderContextImpl::~RenderContextImpl()
{
    // Queued entries go before the pins, because an entry with held false relies on a pinned
    // container to keep its renderable alive.
    mPerLightBatch.clear();
    mPhases.clear();
    releasePins();
}

ZUtils::Result RenderContextImpl::setRenderer(ZDraw::Renderer* device)
{
    mDevice = device;
    mLights.setDevice(device);
    return ZUtils::kSuccess;
}

ZUtils::Result RenderContextImpl::setExtent(int32_t width, int32_t height)
{
    mWidth = width;
    mHeight = height;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderContextImpl::getExtent(int32_t& width, int32_t& height)
{
    // Width 0 means no extent was set: after setExtent(0, 600) the height is ignored and the back
    // buffer's extent is answered.
    if (mWidth != 0) {
        width = mWidth;
        height = mHeight;
        return ZUtils::kSuccess;
    }
    return backBufferExtent(mDevice, width, height);
}

ZUtils::Result RenderContextImpl::setShaderProfile(ShaderProfile* profile)
{
    if (profile != mProfile.get())
        mProfile = profile;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderContextImpl::setLights(ZUtils::Unknown* key, Light** lights, uint32_t count)
{
    if (!mBuilding)
        return ZUtils::raiseError(ZUtils::kFailure, "Lights can only be set when building the render queue",
                                  renderCategory().id());
    if (mOverrideMode)
        return ZUtils::kSuccess;
    ZDraw::LightList* litList = nullptr;
    ZUtils::Result result = mLights.registerLights(key, lights, count, &litList);
    if (ZUtils::failed(result))
        return result;
    // The renderable, still scheduling, sees its lights on the device.
    if (mDevice)
        mDevice->setLightList(litList);
    return ZUtils::kSuccess;
}

uint32_t RenderContextImpl::getLightCount()
{
    return mLights.lightCount();
}

ZUtils::Result RenderContextImpl::getLight(uint32_t index, Light** out)
{
    Light* light = mLights.light(index);
    if (!light) {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    return ZUtils::handOut(light, out);
}

// Counts the lights of the list now active for drawing. render drops that list at its end, so
// between frames the answer is 0.
uint32_t RenderContextImpl::getContextObjectState()
{
    return mActiveLightList ? mActiveLightList->getLightCount() : 0;
}

// Takes an index into the active light list, as counted by getContextObjectState, and maps the
// device light found there back to the Light that mLights knows for it. A device light without
// such a counterpart gives kFailure.
ZUtils::Result RenderContextImpl::findLightData(uint32_t index, Light** out)
{
    *out = nullptr;
    if (!mActiveLightList)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::Light> drawLight;
    ZUtils::Result result = mActiveLightList->getLight(index, drawLight.put());
    if (ZUtils::failed(result))
        return result;
    Light* light = drawLight ? mLights.findByDrawLight(drawLight.get()) : nullptr;
    if (!light)
        return ZUtils::kFailure;
    return ZUtils::handOut(light, out);
}

ZUtils::Result RenderContextImpl::queueRenderable(Renderable* renderable, uint32_t phase, uint32_t sortKey,
                                                  ZUtils::Unknown* extra, uint8_t clipping, uint8_t once)
{
    // The usual entry (valid, not once, into the phase queued last, appended) is stored
    // here without a call; any other takes every check below.
    if (mBuilding && renderable && !once && phase != kPhaseQueue && phase != kPhaseInvalid) {
        PhaseList* list = mPhases.lastList(phase);
        if (list && list->append(renderable, extra, sortKey, clipping, renderable != mScheduledChild)) {
            ++mQueuedCount;
            return ZUtils::kSuccess;
        }
    }
    return queueChecked(renderable, phase, sortKey, extra, clipping, once);
}

ZUtils::Result RenderContextImpl::queueChecked(Renderable* renderable, uint32_t phase, uint32_t sortKey,
                                               ZUtils::Unknown* extra, uint8_t clipping, uint8_t once)
{
    if (!mBuilding)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Attempting to queue Renderable, outside of scheduleRender",
                                  renderCategory().id());
    if (phase == kPhaseQueue || phase == kPhaseInvalid)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid phase", renderCategory().id());
    if (!renderable)
        return ZUtils::raiseError(ZUtils::kFailure, "Attempting to queue a null Renderable", renderCategory().id());
    PhaseList& list = mPhases.list(phase);
    // A repeat under once succeeds without being counted. The first such test builds the list's
    // index, and from then on append refuses entries until the list is drained.
    if (once && list.contains(renderable))
        return ZUtils::kSuccess;
    list.insert(renderable, extra, sortKey, clipping, renderable != mScheduledChild);
    ++mQueuedCount;
    return ZUtils::kSuccess;
}

// Takes over the other context's device, profile, inherited object and scalar settings. Lights,
// viewport, owner and render targets are not copied. The extent comes from the target bound on the
// device; if that cannot be read, the old extent stays.
ZUtils::Result RenderContextImpl::copySettings(RenderContext* other)
{
    resetQueuedCount();
    ZUtils::Ptr<ZDraw::Renderer> device;
    other->getRenderer(device.put());
    setRenderer(device.get());
    mUserValue = other->getUserValue();
    mLodScale = other->getLodScale();
    ZUtils::Ptr<ShaderProfile> profile;
    other->getShaderProfile(profile.put());
    setShaderProfile(profile.get());
    mNearClip = other->getNearClip();
    mFarClip = other->getFarClip();
    ZUtils::Ptr<ZUtils::Unknown> inherited;
    other->getInheritedObject(inherited.put());
    mInherited = inherited.get();
    mOverrideMode = other->getOverrideMode();
    if (device) {
        ZUtils::Ptr<ZDraw::RenderTarget> bound;
        uint32_t width = 0;
        uint32_t height = 0;
        if (ZUtils::succeeded(device->getRenderTarget(bound.put())) && bound &&
            ZUtils::succeeded(bound->getExtent(width, height)))
            setExtent(static_cast<int32_t>(width), static_cast<int32_t>(height));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result RenderContextImpl::render(Renderable* root)
{
    if (!root)
        return ZUtils::raiseError(ZUtils::kFailure, "RenderContext::render needs a root", renderCategory().id());
    mRoot = root;
    // Opens queueing. It is closed again before drawing, since a new phase inserted into mPhases
    // would move the slots executePhases is walking.
    mBuilding = true;
    mScheduledChild = nullptr;
    // A profile that is itself a Renderable schedules ahead of the root, so its entries come first
    // among equal sort keys in a phase.
    if (mProfile) {
        ZUtils::Ptr<Renderable> profileRenderable;
        if (ZUtils::succeeded(profileRenderable.query(mProfile.get())))
            profileRenderable->scheduleRender(this, mDevice, mProfile.get(), nullptr, 0);
    }
    root->scheduleRender(this, mDevice, mProfile.get(), nullptr, Renderable::kTestVisibility);
    mBuilding = false;
    mScheduledChild = nullptr;
    // setClipping skips the device when mClipping already matches, so both are brought to the same
    // known state before the first entry.
    mClipping = true;
    if (mDevice) {
        mDevice->enableState(ZDraw::StateClipping, 0);
        // drawList activates no list in override mode; the one on the device is picked up so that
        // getContextObjectState and findLightData can answer from it.
        if (mOverrideMode) {
            mActiveLightList = nullptr;
            mDevice->getLightList(mActiveLightList.put());
        }
    }
    executePhases(mPhases, true);
    // Not earlier: until the draws are over, entries queued without a reference depend on the
    // pinned containers.
    releasePins();
    mPhases.dropUnused();
    mLights.closeFrame();
    mActiveLightList = nullptr;
    mRoot = nullptr;
    postRenderedCount();
    return ZUtils::kSuccess;
}

void RenderContextImpl::executePhases(PhaseMap& phases, bool deferPerLight)
{
    // A draw may not reach this map (queueing is closed), so the walk is stable.
    for (PhaseMap::Slot& slot : phases.slots()) {
        if (slot.list.empty())
            continue;
        bool perLight = phaseKind(slot.phase) == PhaseKind::PerLight;
        // Neighbouring per-light phases collect into one batch, which runs before the next phase
        // that draws normally. With per-light phases 10 and 11 followed by a normal 20, both are
        // drawn for the first light, both for the second, and then 20 is drawn.
        if (deferPerLight && perLight) {
            mPerLightBatch.emplace_back(slot.phase, std::move(slot.list));
            continue;
        }
        if (deferPerLight && !mPerLightBatch.empty())
            runPerLightBatch();
        drawList(slot.phase, slot.list);
    }
    if (deferPerLight && !mPerLightBatch.empty())
        runPerLightBatch();
}

void RenderContextImpl::drawList(uint32_t phase, PhaseList& list)
{
    if (list.empty())
        return;
    PhaseKind kind = phaseKind(phase);
    ZDraw::LightList* phaseDefault = mLights.defaultList(kind);
    if (!mOverrideMode)
        activateLightList(phaseDefault);
    list.drain([&](RenderQueueEntry& entry) {
        setClipping(entry.clipping != 0);
        if (!mOverrideMode) {
            // An entry's own light set, looked up by its extra object, wins over the phase default
            // when it has a list for this kind of phase.
            const RCLightSet* own = mLights.setOf(entry.extra);
            ZDraw::LightList* chosen = own && own->listFor(kind) ? own->listFor(kind) : phaseDefault;
            if (chosen != mActiveLightList.get())
                activateLightList(chosen);
        }
        entry.renderable->render(this, mDevice, mProfile.get(), phase, entry.extra);
        entry.release();
    });
}

void RenderContextImpl::runPerLightBatch()
{
    // Each shadow-casting light of the frame light set gets its own copy of the
    // per-light phases, holding the entries it lights, replayed with only that
    // light active.
    uint32_t lightCount = mLights.lightCount();
    std::vector<PhaseMap> perLight(lightCount);
    for (auto& phaseAndList : mPerLightBatch) {
        const auto phase = phaseAndList.first;
        // The copies can all use sort key 0: drain delivers the entries already sorted, and equal
        // keys keep insertion order.
        phaseAndList.second.drain([&](RenderQueueEntry& entry) {
            const RCLightSet* own = mLights.setOf(entry.extra);
            for (uint32_t i = 0; i < lightCount; ++i) {
                Light* light = mLights.light(i);
                // With lights A and C casting shadows and B not, an entry without its own set is
                // copied for A and C, and one whose set holds just C is copied for C.
                if (light->getShadows() && (!own || own->contains(light)))
                    perLight[i].list(phase).insert(entry.renderable, entry.extra, 0, entry.clipping, entry.held);
            }
            // The copies have taken their own references by now, so dropping the batch's cannot
            // free a held renderable still to be drawn.
            entry.release();
        });
    }
    mPerLightBatch.clear();
    uint8_t savedOverride = mOverrideMode;
    // Override mode stops drawList from replacing the single light's list with the phase default
    // or an entry's own.
    mOverrideMode = 1;
    for (uint32_t i = 0; i < lightCount; ++i) {
        if (ZDraw::LightList* own = mLights.ownList(mLights.light(i)))
            activateLightList(own);
        // Passing false makes the replay draw these phases directly; deferring would gather them
        // into a batch once more.
        executePhases(perLight[i], false);
    }
    mOverrideMode = savedOverride;
}

void RenderContextImpl::changeClipping(bool on)
{
    if (!mDevice)
        return;
    if (on)
        mDevice->enableState(ZDraw::StateClipping, 0);
    else
        mDevice->disableState(ZDraw::StateClipping, 0);
    mClipping = on;
}

void RenderContextImpl::activateLightList(ZDraw::LightList* list)
{
    mActiveLightList = list;
    if (mDevice)
        mDevice->setLightList(list);
}

// The holder's reference lasts until releasePins. Duplicates are not filtered: a container pinned
// twice is told frameDrawn twice.
bool RenderContextImpl::pin(ZUtils::Unknown* holder, PinnedContainer* container)
{
    if (!mBuilding || !holder || !container)
        return false;
    mPins.emplace_back(holder, container);
    return true;
}

void RenderContextImpl::releasePins()
{
    // Swapped out first: what a container frees when told may reach this context.
    std::vector<std::pair<ZUtils::Ptr<ZUtils::Unknown>, PinnedContainer*>> pins;
    pins.swap(mPins);
    for (auto& [holder, container] : pins)
        container->frameDrawn();
}

void RenderContextImpl::postRenderedCount()
{
    if (!mMessages)
        return;
    ZMessage::CMessage message;
    if (!message)
        return;
    message->setType(kRenderedCountMessage);
    message->setInterfaceId(RenderContext::kIID);
    // The number is of queued entries, not draw calls: one entry replayed for three lights adds 1.
    message->addIntField(mRenderedCountSymbol, static_cast<int32_t>(mQueuedCount));
    mMessages->post(static_cast<RenderContext*>(this), nullptr, message.get());
}

ZUtils::Result RenderContextImpl::setViewport(const float viewport[4])
{
    // sizeof names the member array, four floats; applied to the parameter it would give the size
    // of a pointer.
    memcpy(mViewport, viewport, sizeof mViewport);
    return ZUtils::kSuccess;
}

ZUtils::Result RenderContextImpl::getViewport(float viewport[4])
{
    memcpy(viewport, mViewport, sizeof mViewport);
    return ZUtils::kSuccess;
}

ZUtils::Result RenderContextImpl::getRenderTarget(RenderTarget** out)
{
    if (!mTarget) {
        ZUtils::Result result = mTarget.create(CCurrentRenderTarget::kCLSID);
        if (ZUtils::failed(result)) {
            *out = nullptr;
            return result;
        }
    }
    return ZUtils::handOut(mTarget.get(), out);
}

// With no target set yet and D bound on the device, push captures D, setRenderTarget(X) binds X,
// and popRenderTarget makes the capturing object current again, whose getDrawTarget yields D for
// rebinding.
ZUtils::Result RenderContextImpl::pushRenderTarget()
{
    ZUtils::Ptr<RenderTarget> target;
    ZUtils::Result result = getRenderTarget(target.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<CurrentRenderTarget> current;
    if (ZUtils::succeeded(current.query(target.get())))
        current->capture(mDevice);
    mTargetStack.push_back(std::move(target));
    return ZUtils::kSuccess;
}

ZUtils::Result RenderContextImpl::popRenderTarget()
{
    if (mTargetStack.empty()) {
        Z_LOG_ERROR("render", "No more render targets to restore");
        return ZUtils::kFailure;
    }
    // The level is consumed before binding, so a failed setRenderTarget does not leave it on the
    // stack.
    ZUtils::Ptr<RenderTarget> top = std::move(mTargetStack.back());
    mTargetStack.pop_back();
    return setRenderTarget(top.get());
}

ZUtils::Result RenderContextImpl::setRenderTarget(RenderTarget* target)
{
    if (!target)
        return ZUtils::raiseError(ZUtils::kFailure, "RenderContext::setRenderTarget needs a target",
                                  renderCategory().id());
    mTarget = target;
    ZUtils::Ptr<ZDraw::RenderTarget> drawTarget;
    ZUtils::Result result = target->getDrawTarget(mDevice, this, drawTarget.put());
    if (ZUtils::failed(result))
        return result;
    if (!mDevice)
        return ZUtils::kFailure;
    return mDevice->setRenderTarget(drawTarget.get());
}

} // namespace ZRender
