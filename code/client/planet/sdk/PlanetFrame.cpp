// The planet's frame: the update that follows the navigator's camera and runs the
// level of detail, activation, the rebuild after a device reset, and the queueing of
// its renderers with the per-view cull of the chunk slots' nodes.
#include <float.h>

#include <algorithm>

#include "PlanetImpl.h"
#include "PlanetManagerImpl.h"
#include "misc/HVRenderHelper.h"
#include "planet/Navigator.h"
#include "planet/OceanRenderer.h"
#include "planet/PlanetManager.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zscene/Screen.h"
#include "zscenerenderables/Camera.h"

namespace HV {

namespace {

// Normals turned further towards the viewer than this (view-space z below it) face it.
constexpr float kFacingLimit = 0.4f;

const ZMath::Box2<float> kClipRect(-1.0f, -1.0f, 1.0f, 1.0f);

} // namespace

// Runs in a fixed order: the camera is followed first, then it decides whether the planet is
// active, and only then does the level of detail run on the refreshed node context. The lists
// filled by cullView are dropped last.
void PlanetImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    // Set ahead of the early returns, so the request stands even while the navigator has no scene
    // yet.
    state.wantsUpdate = true;
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    ZUtils::Ptr<Navigator> navigator;
    if (!manager || ZUtils::failed(manager->getNavigator(navigator.put())) || !navigator || !navigator->isSceneSetUp())
        return;
    // A chunk server answers again after clips were given up on: the chunks drawn from
    // their ancestors meanwhile are made again, as after a device reset, and ask for
    // their own clips.
    if (const uint32_t returns = PlanetManagerImpl::clipServerReturns(); returns != mClipServerReturns) {
        // Stored before the rebuild, so one change of the counter leads to one rebuild and not to
        // one on each frame.
        mClipServerReturns = returns;
        manager->rebuildPlanet(this);
    }
    ZUtils::Ptr<ZScene::Camera> camera;
    navigator->getCamera(camera.put());
    // The camera input is linked again only when the navigator hands out another camera.
    if (camera.get() != static_cast<ZScene::Node*>(mCamera.get())) {
        mCamera = camera.get();
        if (camera) {
            // A camera has no world-matrix attribute of its own (its lens is all it
            // offers): the camera input follows the node and attribute that place it.
            ZUtils::Ptr<ZScene::Node> place;
            uint32_t placeAttribute = 0, placeSlot = 0;
            camera->getInput(ZScene::kAttrWorldMatrix, 0, place.put(), &placeAttribute, &placeSlot);
            setInput(kPlanetCameraInput, 0, place.get(), placeAttribute, placeSlot);
        }
    }
    mWorld = *mParent.parentMatrix();
    if (camera) {
        // The camera is updated before its world matrix is read, so the planet works with this
        // frame's position.
        camera->update(context, state, flags);
        ZMath::Matrix4f cameraWorld;
        camera->getWorldMatrix(cameraWorld);
        const ZMath::Vec3<float> worldPosition = cameraWorld.position();
        ZMath::Matrix4f inverseWorld;
        inverseWorld.invert(mWorld);
        const ZMath::Vec3<float> local = (ZMath::Vec4f(worldPosition, 1.0f) * inverseWorld).xyz();
        const float distance = local.length();
        const float radius = getRadius();
        // In planet units the surface lies near length 1, as wantedDetailLevel expects: with
        // radius 6000, a camera 6600 from the centre has length 1.1 and altitude 0.1.
        mCameraPosition = local / radius;
        mNodeContext.cameraPosition = mCameraPosition;
        mNodeContext.cameraWorldPosition = worldPosition;
        // Measured from the centre, not from the surface: radius 10 and a factor of 3 make the
        // planet active below 30. An inactive planet skips the level of detail here and queues
        // nothing in scheduleRender.
        mActive = distance < radius * mActiveCameraDistance;
        if (!mActive)
            return;
    }
    mNodeContext.world = mWorld;
    mNodeContext.radius = getRadius();
    mNodeContext.renderers.assign(mGlobalRenderers.begin(), mGlobalRenderers.end());
    if (mViewTracking && camera) {
        ZScene::CScreen screen;
        ZUtils::Ptr<ZDraw::Renderer> device;
        if (screen && ZUtils::succeeded(screen->getRenderer(device.put())) && device) {
            device->setState(ZDraw::StateWorldMatrix, 0, mWorld);
            device->setState(ZDraw::StateViewMatrix, 0, mView);
            device->setState(ZDraw::StateProjectionMatrix, 0, mProjection);
        }
        runLevelOfDetail();
    }
    // The box was gathered by cullView from the nodes visible under the main profile; until one
    // was added there is none to report.
    if (mBoundingBox.valid()) {
        state.hasBox = true;
        state.box = mBoundingBox;
    }
    // Empties the counts that cullView tests, so each view is culled afresh after this update.
    // Without it the old node lists would be drawn on.
    mViews.clear();
}

// Hands the roots to the tree when it has no leaves, as after buildRootNodes, then lets it refine.
// Ready and loading are not opposites: a planet can be ready to draw while some leaves are still
// pending.
bool PlanetImpl::runLevelOfDetail()
{
    if (!mRootNodes.empty() && !mNodeTree.firstLeaf())
        for (PlanetNode* root : mRootNodes)
            mNodeTree.addRoot(root);
    mReady = mNodeTree.update();
    mChunksLoading = !mReady || mNodeTree.hasPendingLeaves();
    return mReady;
}

// Builds the roots only if scheduleRender has already marked the geometry ready; before that, the
// first scheduleRender builds them.
void PlanetImpl::activate()
{
    if (mGeometryReady)
        buildRootNodes();
    if (mShadowCastSet)
        if (ZUtils::Ptr<ShadowCastSetManager> sets = shadowCastSetManager())
            sets->addShadowCastSet(mShadowCastSet.get());
}

// The geometry stays marked as ready, so a later activate builds the roots again at once.
void PlanetImpl::deactivate()
{
    if (mGeometryReady)
        releaseRootNodes();
    if (mShadowCastSet)
        if (ZUtils::Ptr<ShadowCastSetManager> sets = shadowCastSetManager())
            sets->removeShadowCastSet(mShadowCastSet.get());
}

// Null when there is no planet manager or it gives no set manager, so callers test the result.
ZUtils::Ptr<ShadowCastSetManager> PlanetImpl::shadowCastSetManager()
{
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    ZUtils::Ptr<ShadowCastSetManager> sets;
    if (manager)
        manager->getShadowCastSetManager(sets.put());
    return sets;
}

ZUtils::Result PlanetImpl::deviceReset()
{
    return rebuild();
}

// Passes through stages over several calls. The first active call builds the geometry and answers
// kFalse, later ones answer kFalse until the node tree is ready, and only then are views culled
// and renderers queued.
ZUtils::Result PlanetImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    if (!mActive)
        return ZUtils::kSuccess;
    if (!mGeometryReady) {
        // Done here because the road grids need a device, which activate does not have.
        if (mRoadRender)
            buildRoadGrids(device);
        mGeometryReady = true;
        buildRootNodes();
        return ZUtils::kFalse;
    }
    if (!mReady)
        return ZUtils::kFalse;
    applyWorldMatrix(device);
    ZUtils::Ptr<ZUtils::Unknown> view;
    context->getInheritedObject(view.put());
    // Must precede the loop over the renderers, because the first cull with visible nodes is what
    // fills their list.
    ZUtils::Result result = cullView(device, view.get(), profile);
    if (ZUtils::failed(result))
        return result;
    registerLights(context, static_cast<Planet*>(this));
    for (const ZUtils::Ptr<Renderer>& renderer : mRenderers) {
        result = renderer->scheduleRender(context, device, profile, static_cast<Planet*>(this), flags);
        if (ZUtils::failed(result))
            return result;
    }
    if (mAtmosphere) {
        mAtmosphere->setPlanet(this);
        result = mAtmosphere->scheduleRender(context, device, profile, static_cast<Planet*>(this), flags);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// Chunk slots can share a renderer, so one that is already listed is ignored and is queued once
// per view. Null is ignored too, which lets cullView pass on whatever a runtime gave it.
void PlanetImpl::listRenderer(Renderer* renderer)
{
    if (!renderer || std::any_of(mRenderers.begin(), mRenderers.end(),
                                 [renderer](const ZUtils::Ptr<Renderer>& listed) { return listed.get() == renderer; }))
        return;
    // The sea is drawn before the ground: it is opaque and writes its depth, so the ground
    // under it fails the depth test before it is shaded, and the ground above it still
    // hides it (the nearer surface shows whichever is drawn first).
    ZUtils::Ptr<OceanRenderer> sea;
    if (ZUtils::succeeded(sea.query(renderer)))
        mRenderers.emplace(mRenderers.begin(), renderer);
    else
        mRenderers.emplace_back(renderer);
    renderer->setPlanet(this);
}

// Sorts the chunk slots' nodes into the view's visible lists by two tests, the clip rectangle and
// the facing of the normal. The first cull that finds visible nodes also fills the renderer list.
// Answers kFalse when nothing is visible.
ZUtils::Result PlanetImpl::cullView(ZDraw::Renderer* device, ZUtils::Unknown* view, ZRender::ShaderProfile* profile)
{
    PlanetViewRecord& record = viewRecord(view);
    // Nonzero counts mean that this view was already culled since the last update, so its lists
    // are reused.
    if (record.visibleCount != 0 || record.culledCount != 0)
        return record.visibleCount > 0 ? ZUtils::kSuccess : ZUtils::kFalse;
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    const bool updateBounds = helper && helper->isMainProfile(profile);
    // Only the main profile remakes the bounds; a cull for another profile leaves them alone.
    if (updateBounds) {
        mBoundingBox.invalidate();
        mBounds.invalidate();
    }
    if (!mActive || !device)
        return ZUtils::kFalse;
    // Read once before the loop, since listRenderer fills the list while the slots are being
    // walked.
    const bool firstView = mRenderers.empty();
    applyWorldMatrix(device);
    PlanetChunkSlots& slots = mChunks.slots();
    // One list per chunk slot, empty ones included, so that a slot's index also finds its nodes in
    // beginSlotDrawing.
    record.visible.assign(slots.size(), {});
    ZMath::Matrix4f worldViewProjection;
    ZMath::Matrix4f normalMatrix;
    device->getState(ZDraw::StateWorldViewProjectionMatrix, 0, worldViewProjection);
    device->getState(ZDraw::StateNormalMatrix, 0, normalMatrix);
    uint32_t visible = 0;
    uint32_t culled = 0;
    for (uint32_t index = 0; index < slots.size(); ++index) {
        PlanetChunkSlot& slot = slots[index];
        if (slot.nodes.empty())
            continue;
        // A slot wholly outside drops all its nodes with one test. Nodes are tested singly only
        // for a partly visible slot; for one wholly inside that test is skipped.
        const ZMath::Visibility slotVisibility = worldViewProjection.visible(slots.bounds(index), kClipRect);
        if (slotVisibility == ZMath::Outside) {
            culled += static_cast<uint32_t>(slot.nodes.size());
            continue;
        }
        if (firstView && slot.runtime) {
            ZUtils::Ptr<Renderer> renderer;
            slot.runtime->getRenderer(renderer.put());
            listRenderer(renderer.get());
        }
        for (PlanetNode* node : slot.nodes) {
            if (slotVisibility == ZMath::Partial &&
                worldViewProjection.visible(node->getBounds(), kClipRect) == ZMath::Outside) {
                ++culled;
                continue;
            }
            ZMath::Vec4f normal = ZMath::Vec4f(node->normal(), 1.0f) * normalMatrix;
            // Cleared so that the length covers x, y and z only.
            normal.w = 0.0f;
            const float length = normal.length();
            // The limit lies above 0, the edge-on case, so nodes turned slightly away are kept:
            // 0.3 passes and 0.5 is culled. A node with a zero normal is culled as well.
            if (length > 0.0f && normal.z / length < kFacingLimit) {
                ++visible;
                record.visible[index].push_back(node);
                if (updateBounds) {
                    mBoundingBox.add(node->getBounds());
                    mBounds.add(node->getBounds());
                }
            } else {
                ++culled;
            }
        }
    }
    record.visibleCount = visible;
    record.culledCount = culled;
    if (visible == 0)
        return ZUtils::kFalse;
    // Added after the chunk renderers and only once something is visible, so apart from a sea,
    // which goes to the front, they are queued behind them.
    if (firstView)
        for (const ZUtils::Ptr<Renderer>& renderer : mGlobalRenderers)
            listRenderer(renderer.get());
    return ZUtils::kSuccess;
}

} // namespace HV
