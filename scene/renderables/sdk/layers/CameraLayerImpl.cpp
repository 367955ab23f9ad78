// The camera layer: following the camera's scene (with background loads), drawing it
// into the layer's pixel rectangle with a render context of its own, the conversions
// between layer space, the local rectangle and the scene, picking, and the stored form.
#include "CameraLayerImpl.h"

#include <math.h>

#include <algorithm>

#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderTarget.h"
#include "zscene/Intersection.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Shows the scene that contains a camera inside a flat layer rectangle. Each update chooses a
// shader profile, places the frame, computes its pixels and follows the camera to its container,
// which is then activated and updated; render draws that container through an inner context and
// restores the device state. Containers and profiles may load on the background queue, whose
// callbacks end the load and inform listeners. Picking runs from a layer point through cached
// matrices into the scene, and needs an update for the frame and a render for the target first.
constexpr uint32_t kClearDepthAndStencil = 6;

// The scene context of the frame: the update's source when it is one (or the Screen
// that drives it), else the Screen's.
ZUtils::Ptr<SceneContext> sceneContextOf(UpdateContext* context)
{
    ZUtils::Ptr<SceneContext> sceneContext;
    ZUtils::Ptr<ZUtils::Unknown> source;
    if (context && ZUtils::succeeded(context->getSource(source.put())) && source &&
        ZUtils::succeeded(sceneContext.query(source.get())))
        return sceneContext;
    // Reached with source still set if it is not a scene context itself; it may then be the
    // Screen. Anything else falls back to the global Screen.
    ZUtils::Ptr<Screen> screen;
    if (!source || ZUtils::failed(screen.query(source.get())))
        screen = CScreen();
    // Without a Screen the result is null, and update then keeps the extent it last knew.
    if (screen)
        screen->getSceneContext(sceneContext.put());
    return sceneContext;
}

// The extent of the target's colour buffer (0 when it has none).
ZMath::Vec2<float> targetExtent(ZDraw::RenderTarget* target)
{
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    uint32_t width = 0, height = 0;
    // The zeros survive a missing buffer; pixelOf and projectPoint test for them before dividing.
    if (target && ZUtils::succeeded(target->getAttachment(ZRender::kColorAttachment, 0, buffer.put())) && buffer)
        buffer->getExtent(width, height);
    return {float(width), float(height)};
}

ZMath::Vec2<float> targetScale(ZDraw::RenderTarget* target)
{
    ZMath::Vec2<float> scale(1.0f, 1.0f);
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    if (target && ZUtils::succeeded(target->getAttachment(ZRender::kColorAttachment, 0, buffer.put())) && buffer)
        buffer->getScale(scale.x, scale.y);
    return scale;
}

// A w of zero leaves the coordinates undivided instead of dividing by zero. The result's w is 1,
// so the original sign of w has to be read beforehand.
ZMath::Vec4f homogeneous(const ZMath::Vec4f& v)
{
    float w = v.w != 0.0f ? v.w : 1.0f;
    return ZMath::Vec4f(v.x / w, v.y / w, v.z / w, 1.0f);
}

} // namespace

// Accepts corners in any order. That matters because pixel y runs downwards, so the lower corner
// of a layer has the larger pixel y.
void PixelRectangle::add(float x, float y)
{
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

CameraLayerImpl::CameraLayerImpl(ZUtils::Unknown* outer) : LayerBase(outer) {}

// The loads were submitted with this object as their callback, so they are cancelled before it
// goes away.
CameraLayerImpl::~CameraLayerImpl()
{
    cancelLoad(mContainerLoad);
    cancelLoad(mProfileLoad);
    forgetShown();
}

void CameraLayerImpl::declareAttributes()
{
    declarePlacementAttributes();
    declareBoolAttribute(&mVisible, kAttrVisible, 0);
    declareUIntAttribute(&mPhase, kAttrRenderPhase, 0);
    declareBoolAttribute(&mUniform, kAttrUniformScaling, 0);
}

ZUtils::Result CameraLayerImpl::setVisible(bool visible)
{
    if (visible == mVisible)
        return ZUtils::kSuccess;
    mVisible = visible;
    markModified(layer());
    return ZUtils::kSuccess;
}

ZUtils::Result CameraLayerImpl::setUniformScaling(bool uniform)
{
    if (uniform == mUniform)
        return ZUtils::kSuccess;
    mUniform = uniform;
    return report(kAttrUniformScaling);
}

// The camera and its scene.

Camera* CameraLayerImpl::getCamera()
{
    // The temporary Ptr takes a reference and detach passes it to the caller, who has to release
    // it. getProfile works the same way.
    return ZUtils::Ptr<Camera>(mCamera).detach();
}

ZRender::ShaderProfile* CameraLayerImpl::getProfile()
{
    return ZUtils::Ptr<ZRender::ShaderProfile>(mProfile).detach();
}

// An explicit profile takes effect at once and makes a running load of the scene's profile
// pointless. Null returns the choice to the scene context at the next update.
ZUtils::Result CameraLayerImpl::setProfile(ZRender::ShaderProfile* profile)
{
    mProfile = profile;
    mProfileInUse = profile;
    cancelLoad(mProfileLoad);
    markModified(layer());
    return ZUtils::kSuccess;
}

void CameraLayerImpl::cancelLoad(ZUtils::Ptr<ZUtils::WorkHandle>& load)
{
    if (!load)
        return;
    // The member is emptied before the queue is called, so a workCancelled arriving during the
    // cancel finds the load already forgotten.
    ZUtils::Ptr<ZUtils::WorkHandle> handle = std::move(load);
    ZUtils::CBackgroundWorkQueue queue;
    if (queue)
        queue->cancel(handle.get());
}

// Deactivates just what this layer activated; a container still waiting for its activation is
// simply let go.
void CameraLayerImpl::forgetShown()
{
    if (mShown && mActivatedShown)
        mShown->deactivate();
    mShown = nullptr;
    mActivatedShown = false;
    mNeedsActivation = false;
}

ZUtils::Result CameraLayerImpl::setCamera(Camera* camera)
{
    if (camera == mCamera.get())
        return ZUtils::kSuccess;
    mCamera = camera;
    ZUtils::Ptr<Container> holder;
    if (camera)
        static_cast<Node*>(camera)->getContainer(holder.put());
    // A load started for the previous camera's container is of no use once the shown container
    // changes.
    if (holder.get() != mShown.get()) {
        cancelLoad(mContainerLoad);
        // If a scene was already on show, its successor is activated right away. Otherwise
        // activation waits for the next update, which finds mNeedsActivation set.
        if (mShown) {
            forgetShown();
            if (holder) {
                mShown = holder;
                mShown->activate();
                mActivatedShown = true;
            }
        } else {
            mShown = holder;
            mNeedsActivation = static_cast<bool>(holder);
        }
    }
    markModified(layer());
    return ZUtils::kSuccess;
}

// An explicit profile wins. Without one the scene context is asked again on each update, so a
// change there is picked up, except while a profile load is running.
void CameraLayerImpl::chooseProfile(SceneContext* sceneContext)
{
    if (mProfileLoad || (mProfile && mProfileInUse))
        return;
    if (mProfile) {
        mProfileInUse = mProfile;
    } else if (sceneContext) {
        ZUtils::Ptr<ZRender::ShaderProfile> profile;
        ZUtils::Ptr<ZUtils::WorkItem> loader;
        sceneContext->getProfileAsync(profile.put(), loader.put());
        // A loader without a profile is let go and the request repeated once; only a loader from
        // the second request is submitted.
        if (!profile && loader) {
            loader = nullptr;
            sceneContext->getProfileAsync(profile.put(), loader.put());
        }
        mProfileInUse = profile;
        if (!profile && loader) {
            ZUtils::CBackgroundWorkQueue queue;
            if (queue)
                queue->submit(loader.get(), nullptr, mProfileLoad.put(), this);
        }
    } else {
        mProfileInUse = nullptr;
    }
    // Not an error while a load is running. The static flag is shared by all camera layers, so the
    // message appears once per process.
    if (!mProfileInUse && !mProfileLoad) {
        static bool sLogged = false;
        if (!sLogged) {
            sLogged = true;
            Z_LOG_ERROR("scene", "Rendering scene with no shader profile - results may not be correct");
        }
    }
}

void CameraLayerImpl::followCamera()
{
    // While a container load runs, the current scene is kept. Otherwise the camera's container is
    // compared on each update, which also catches a camera that has moved to another container or
    // been taken away.
    if (!mContainerLoad) {
        ZUtils::Ptr<Container> holder;
        if (mCamera)
            static_cast<Node*>(mCamera.get())->getContainer(holder.put());
        if (holder.get() != mShown.get()) {
            forgetShown();
            mShown = holder;
            mNeedsActivation = static_cast<bool>(holder);
        }
    }
    // Repeated on each update for as long as the load runs, so listeners have to cope with more
    // than one call per load.
    if (mContainerLoad && mCamera) {
        uint32_t oid = 0;
        ZUtils::UUID databaseId{};
        mCamera->getContainerRef(oid, databaseId);
        // Iterates over a copy, so a listener may add or remove listeners during the call.
        std::vector<CameraLayerListener*> listeners = mListeners;
        for (CameraLayerListener* listener : listeners)
            listener->containerLoading(this, oid, databaseId);
    }
    // The camera gives either its container at once or a loader for it. With a loader, mShown
    // stays null until workCompleted has cleared the handle and a later update finds the
    // container.
    if (mCamera && !mShown && !loadPending()) {
        ZUtils::Ptr<Container> owner;
        ZUtils::Ptr<ZUtils::WorkItem> loader;
        mCamera->getContainer(owner.put(), loader.put());
        if (owner) {
            mShown = owner;
            mNeedsActivation = true;
        } else if (loader) {
            ZUtils::CBackgroundWorkQueue queue;
            if (queue)
                queue->submit(loader.get(), nullptr, mContainerLoad.put(), this);
        } else {
            Z_LOG_WARNING("scene", "The Camera has no Container");
        }
    }
}

// Frames.

ZMath::Vec2<float> CameraLayerImpl::pixelOf(float x, float y) const
{
    ZMath::Vec4f world = ZMath::Vec4f(x, y, 0.0f, 1.0f) * mFrame.world;
    ZMath::Vec2<float> target = targetExtent(mTarget.get());
    float ex = mScreenExtent.x, ey = mScreenExtent.y;
    // Without both extents the scale is unknown; (0, 0) is returned instead of dividing by zero.
    if (ex <= 0.0f || ey <= 0.0f || target.x <= 0.0f || target.y <= 0.0f)
        return {0.0f, 0.0f};
    // Scales screen units to pixels and flips y. With a screen of 800 by 600 on a target of 1600
    // by 1200, the point (100, 150) becomes (100 / 0.5, 450 / 0.5) = (200, 900).
    return {world.x / (ex / target.x), (ey - world.y) / (ey / target.y)};
}

// Without a target the rectangle stays empty, and pickingMatrices refuses an empty one.
void CameraLayerImpl::computePixelRectangle()
{
    mPixels = PixelRectangle();
    if (!mTarget)
        return;
    const LayerRectangle& r = mFrame.rectangle;
    ZMath::Vec2<float> low = pixelOf(r.x0, r.y0);
    ZMath::Vec2<float> high = pixelOf(r.x1, r.y1);
    mPixels.add(low.x, low.y);
    mPixels.add(high.x, high.y);
}

// mCamera is kept, so the next update finds the container again and reactivates it; the next
// render makes a new inner context.
void CameraLayerImpl::deactivate()
{
    forgetShown();
    mInner = nullptr;
}

void CameraLayerImpl::update(UpdateContext* context, UpdateState& state, uint32_t)
{
    // The frame, the extent and the camera may all have changed, so the picking matrices are
    // computed again on next use.
    mPickValid = false;
    ZUtils::Ptr<SceneContext> sceneContext = sceneContextOf(context);
    if (sceneContext)
        sceneContext->getExtent(mScreenExtent.x, mScreenExtent.y);
    chooseProfile(sceneContext.get());
    // Attributes come before the placing of the frame, and the frame before the pixel rectangle,
    // because each step reads what the previous one set.
    bool changed = hasAttributes() && updateAttributes();
    placeFrame();
    computePixelRectangle();
    followCamera();
    if (mShown) {
        // Must precede the container's own update, so that a scene is active before it is first
        // updated.
        if (mNeedsActivation) {
            mShown->activate();
            mActivatedShown = true;
            mNeedsActivation = false;
        }
        // A state of its own keeps what the inner scene reports out of the layer's state.
        UpdateState shownState;
        mShown->update(context, shownState, 0);
    }
    reportBox(state, changed);
    state.wantsUpdate = true;
}

// Drawing.

ZUtils::Result CameraLayerImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                               ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    // Not being ready is a failure, whereas being hidden is a normal kFalse. A pending profile
    // load holds drawing back, so the scene is not drawn without its profile.
    if (!mCamera || !mShown || mProfileLoad)
        return ZUtils::kFailure;
    if (!mVisible)
        return ZUtils::kFalse;
    ZUtils::Ptr<ZRender::Renderable> scene;
    if (ZUtils::failed(scene.query(mShown.get())))
        return ZUtils::kFailure;
    return LayerBase::scheduleRender(context, device, profile, extra, flags);
}

ZUtils::Result CameraLayerImpl::render(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                       uint32_t, ZUtils::Unknown*)
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    context->getRenderer(device.put());
    ZUtils::Ptr<ZRender::Renderable> scene;
    if (!device || !mCamera || !mShown || ZUtils::failed(scene.query(mShown.get())))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    device->getRenderTarget(target.put());
    if (!target)
        return ZUtils::kFailure;
    // On the first frame update had no target to measure, so the rectangle is computed here. Later
    // updates use the target remembered from the previous render.
    bool known = static_cast<bool>(mTarget);
    mTarget = target;
    if (!known)
        computePixelRectangle();

    // Whatever is drawn after this layer expects its own matrices and viewport, so they are saved
    // before the camera replaces them.
    ZMath::Matrix4f savedWorld, savedView, savedProjection;
    device->getState(ZDraw::StateWorldMatrix, 0, savedWorld);
    device->getState(ZDraw::StateViewMatrix, 0, savedView);
    device->getState(ZDraw::StateProjectionMatrix, 0, savedProjection);
    ZDraw::Viewport savedViewport;
    target->getViewport(savedViewport);
    ZDraw::Viewport viewport;
    viewport.x = mPixels.minX;
    viewport.y = mPixels.minY;
    viewport.width = mPixels.width();
    viewport.height = mPixels.height();
    target->setViewport(viewport, false);
    device->setState(ZDraw::StateWorldMatrix, 0, ZMath::Matrix4f::identity);
    mCamera->applyToRenderer(device.get(), ZMath::Vec2<float>(viewport.width, viewport.height), mUniform);

    // Created once and kept between frames. If it cannot be created, the result stays kFailure but
    // the code still runs on to restore the state.
    if (!mInner) {
        ZRender::CRenderContext inner;
        if (inner) {
            mInner = inner;
            mInner->setOwner(static_cast<CameraLayer*>(this));
            mInner->copySettings(context);
        }
    }
    ZUtils::Result result = ZUtils::kFailure;
    if (mInner) {
        // Repeated each frame because the outer settings may change. It has to come before the
        // setters below, which replace the copied values with this layer's.
        mInner->copySettings(context);
        mInner->setRenderer(device.get());
        mInner->setInheritedObject(static_cast<CameraLayer*>(this));
        mInner->setExtent(static_cast<int32_t>(viewport.width), static_cast<int32_t>(viewport.height));
        mInner->setLodScale(mCamera->getScreenScale());
        mInner->setNearClip(mCamera->getFrontClip());
        mInner->setFarClip(mCamera->getBackClip());
        ZMath::Box2f frustum;
        mCamera->getFrustumScreen(frustum);
        const float rectangle[4] = {frustum.min.x, frustum.min.y, frustum.max.x, frustum.max.y};
        mInner->setViewport(rectangle);
        mInner->setShaderProfile(mProfileInUse.get());
        result = mInner->render(scene.get());
    }
    // Done while the layer's viewport is still set. It removes the depth left by the inner scene,
    // against which later drawing would otherwise be tested.
    device->clear(kClearDepthAndStencil);
    target->setViewport(savedViewport, false);
    device->setState(ZDraw::StateWorldMatrix, 0, savedWorld);
    device->setState(ZDraw::StateViewMatrix, 0, savedView);
    device->setState(ZDraw::StateProjectionMatrix, 0, savedProjection);
    return result;
}

// Conversions and picking.

bool CameraLayerImpl::pickingMatrices()
{
    // Computed at most once between updates, however many points are converted.
    if (mPickValid)
        return true;
    if (!mCamera || !mTarget || mPixels.empty)
        return false;
    float width = mPixels.width(), height = mPixels.height();
    ZMath::Matrix4f view, projection;
    mCamera->getViewMatrix(view);
    mCamera->getProjectionMatrix(projection, ZMath::Vec2<float>(width, height), targetScale(mTarget.get()), mUniform);
    // Maps -1..1 onto the pixel rectangle. For x from 100 to 300, the scale is 100 and the offset
    // 200, so -1 gives 100 and 1 gives 300. The y scale is negative because pixels count
    // downwards. Depth passes through unchanged.
    ZMath::Matrix4f toPixels = ZMath::Matrix4f::identity;
    toPixels[0].x = width / 2.0f;
    toPixels[1].y = -height / 2.0f;
    toPixels[3].x = (mPixels.minX + mPixels.maxX) / 2.0f;
    toPixels[3].y = (mPixels.minY + mPixels.maxY) / 2.0f;
    ZMath::Matrix4f viewProjection;
    viewProjection.product(view, projection);
    mPick.product(viewProjection, toPixels);
    // A projection is neither orthonormal nor affine, so the general inverse is needed.
    mPickInverse.invertGeneral(mPick);
    mPickValid = true;
    return true;
}

ZUtils::Result CameraLayerImpl::layerToLocal(const ZMath::Vec2<float>& point, ZMath::Vec2<float>& out)
{
    if (!mTarget)
        return ZUtils::kFailure;
    ZMath::Matrix4f toLocal;
    toLocal.invert(mFrame.world);
    ZMath::Vec4f local = ZMath::Vec4f(point.x, point.y, 0.0f, 1.0f) * toLocal;
    out = ZMath::Vec2<float>(local.x, local.y);
    return ZUtils::kSuccess;
}

ZUtils::Result CameraLayerImpl::localToLayer(const ZMath::Vec2<float>& point, ZMath::Vec2<float>& out)
{
    ZMath::Vec4f world = ZMath::Vec4f(point.x, point.y, 0.0f, 1.0f) * mFrame.world;
    out = ZMath::Vec2<float>(world.x, world.y);
    return ZUtils::kSuccess;
}

// Depth 0 is the near end of the range, so the result lies where getPickRay starts its ray.
ZUtils::Result CameraLayerImpl::unprojectPoint(const ZMath::Vec2<float>& local, ZMath::Vec3<float>& out)
{
    if (!pickingMatrices())
        return ZUtils::kFailure;
    ZMath::Vec2<float> pixel = pixelOf(local.x, local.y);
    ZMath::Vec4f scene = homogeneous(ZMath::Vec4f(pixel.x, pixel.y, 0.0f, 1.0f) * mPickInverse);
    out = ZMath::Vec3<float>(scene.x, scene.y, scene.z);
    return ZUtils::kSuccess;
}

// kFalse still fills out, for a point off the rectangle or outside the depth range. kFailure
// leaves it untouched, and intersect relies on that for its fallback.
ZUtils::Result CameraLayerImpl::projectPoint(const ZMath::Vec3<float>& point, ZMath::Vec2<float>& out)
{
    if (!pickingMatrices())
        return ZUtils::kFailure;
    ZMath::Vec4f projected = ZMath::Vec4f(point.x, point.y, point.z, 1.0f) * mPick;
    // Read before homogeneous divides by w, since a point behind the camera can look like a
    // visible one afterwards.
    bool behind = projected.w <= 0.0f;
    ZMath::Vec4f pixel = homogeneous(projected);
    ZMath::Vec2<float> target = targetExtent(mTarget.get());
    float ex = mScreenExtent.x, ey = mScreenExtent.y;
    float wx = target.x > 0.0f ? pixel.x * ex / target.x : 0.0f;
    // Undoes pixelOf: with 600 units on 1200 pixels, pixel 900 gives 600 - 450 = 150.
    float wy = target.y > 0.0f ? ey - pixel.y * ey / target.y : 0.0f;
    ZMath::Matrix4f toLocal;
    toLocal.invert(mFrame.world);
    ZMath::Vec4f local = ZMath::Vec4f(wx, wy, 0.0f, 1.0f) * toLocal;
    out = ZMath::Vec2<float>(local.x, local.y);
    const LayerRectangle& r = mFrame.rectangle;
    bool inside = local.x >= r.x0 && local.x <= r.x1 && local.y >= r.y0 && local.y <= r.y1;
    bool inDepth = !behind && pixel.z > 0.0f && pixel.z < 1.0f;
    return inside && inDepth ? ZUtils::kSuccess : ZUtils::kFalse;
}

ZUtils::Result CameraLayerImpl::unprojectAtDepth(const ZMath::Vec3<float>& point, const ZMath::Vec2<float>& local,
                                                 ZMath::Vec3<float>& out)
{
    if (!pickingMatrices())
        return ZUtils::kFailure;
    ZMath::Vec4f projected = ZMath::Vec4f(point.x, point.y, point.z, 1.0f) * mPick;
    ZMath::Vec2<float> pixel = pixelOf(local.x, local.y);
    // Keeps the point's depth and w and replaces only its place on the screen. The factor w
    // cancels in the later divide: with w = 4, pixel 200 becomes 800 and is read back as 200.
    projected.x = pixel.x * projected.w;
    projected.y = pixel.y * projected.w;
    ZMath::Vec4f scene = homogeneous(projected * mPickInverse);
    out = ZMath::Vec3<float>(scene.x, scene.y, scene.z);
    return ZUtils::kSuccess;
}

// x and y choose the place on the layer, and z moves the start along the ray from the near point.
// With clip, a place outside the rectangle gives kFalse.
ZUtils::Result CameraLayerImpl::getPickRay(const ZMath::Vec3<float>& point, ZMath::Rayf& out, bool clip)
{
    if (!mCamera || !mShown)
        return ZUtils::kFalse;
    const LayerRectangle& r = mFrame.rectangle;
    if (clip && !(point.x >= r.x0 && point.x <= r.x1 && point.y >= r.y0 && point.y <= r.y1))
        return ZUtils::kFalse;
    ZMath::Vec3<float> nearPoint;
    ZUtils::Result result = unprojectPoint(ZMath::Vec2<float>(point.x, point.y), nearPoint);
    if (ZUtils::failed(result))
        return result;
    ZMath::Matrix4f cameraWorld;
    mCamera->getWorldMatrix(cameraWorld);
    ZMath::Vec3<float> direction;
    // Orthographic rays all run along the camera's axis; perspective rays spread from its position
    // through the near point.
    if (mCamera->isOrthographic()) {
        direction = ZMath::Vec3<float>(cameraWorld[2].x, cameraWorld[2].y, cameraWorld[2].z);
    } else {
        direction = nearPoint - ZMath::Vec3<float>(cameraWorld[3].x, cameraWorld[3].y, cameraWorld[3].z);
        float length = sqrtf(ZMath::dot(direction, direction));
        if (length > 0.0f)
            direction = direction * (1.0f / length);
    }
    // Both ends are measured from the near point: z = 5 and a back clip of 1000 give a ray from 5
    // to 1000 along the direction.
    out = ZMath::Rayf(nearPoint + direction * point.z, nearPoint + direction * mCamera->getBackClip());
    return ZUtils::kSuccess;
}

ZUtils::Result CameraLayerImpl::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                          Intersection** out)
{
    ZUtils::Ptr<Intersectable> scene;
    if (!mShown || ZUtils::failed(scene.query(mShown.get())))
        return ZUtils::kFalse;
    ZMath::Matrix4f toLocal;
    toLocal.invertOrthonormal(mFrame.world);
    // The ray's start picks the place on the layer; its direction plays no part, as the camera
    // supplies a new one.
    ZMath::Vec4f start = ray.transform(toLocal).start();
    const LayerRectangle& r = mFrame.rectangle;
    // The upper edges are left out, so two layers side by side do not both claim a point on their
    // common edge.
    if (!(start.x >= r.x0 && start.x < r.x1 && start.y >= r.y0 && start.y < r.y1))
        return ZUtils::kFalse;
    ZMath::Rayf pick;
    if (getPickRay(ZMath::Vec3<float>(start.x, start.y, start.z), pick, false) != ZUtils::kSuccess)
        return ZUtils::kFalse;
    ZUtils::Ptr<Intersection> inner;
    if (scene->intersect(pick, flags, filter, inner.put()) != ZUtils::kSuccess || !inner)
        return ZUtils::kFalse;
    ZMath::Vec3<float> hitPoint;
    inner->getCoord(hitPoint);
    // If the hit cannot be projected, the picked place itself serves as the coordinate.
    ZMath::Vec2<float> onLayer(start.x, start.y);
    projectPoint(hitPoint, onLayer);
    ZUtils::Ptr<Intersection> hit;
    ZUtils::Result made = hit.create(CIntersection::kCLSID);
    if (ZUtils::failed(made))
        return made;
    // The caller sees a hit on the layer, in the layer's own plane; the hit in the scene travels
    // along as the sub-intersection.
    hit->setNode(layer());
    hit->setSubIntersection(inner.get());
    hit->setCoord(ZMath::Vec3<float>(onLayer.x, onLayer.y, 0.0f));
    hit->setMatrix(mFrame.world);
    *out = hit.detach();
    return ZUtils::kSuccess;
}

// Listeners and background loads.

ZUtils::Result CameraLayerImpl::addListener(CameraLayerListener* listener)
{
    if (!listener)
        return ZUtils::kInvalidData;
    if (std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
        return ZUtils::kFailure;
    // Stored as a plain pointer, so a listener must be removed before it is destroyed.
    mListeners.push_back(listener);
    return ZUtils::kSuccess;
}

ZUtils::Result CameraLayerImpl::removeListener(CameraLayerListener* listener)
{
    auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found == mListeners.end())
        return ZUtils::kFailure;
    mListeners.erase(found);
    return ZUtils::kSuccess;
}

void CameraLayerImpl::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle* handle, ZUtils::Result result)
{
    // Success only marks the activation; clearing the handle lets the next followCamera pick up
    // the container.
    if (handle == mContainerLoad.get()) {
        if (ZUtils::succeeded(result))
            mNeedsActivation = true;
        mContainerLoad = nullptr;
    } else if (handle == mProfileLoad.get()) {
        mProfileLoad = nullptr;
    }
    // Either kind of load can lead to the call below, once loadPending is false. A camera still
    // without a container, as after a failed load, brings no call.
    if (loadPending() || !mCamera)
        return;
    ZUtils::Ptr<Container> holder;
    static_cast<Node*>(mCamera.get())->getContainer(holder.put());
    if (!holder)
        return;
    std::vector<CameraLayerListener*> listeners = mListeners;
    for (CameraLayerListener* listener : listeners)
        listener->containerLoaded(this, holder.get());
}

void CameraLayerImpl::workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle* handle)
{
    if (handle == mContainerLoad.get())
        mContainerLoad = nullptr;
    else if (handle == mProfileLoad.get())
        mProfileLoad = nullptr;
    if (loadPending())
        return;
    // Listeners get a zero oid and a zeroed database id when the camera is gone.
    uint32_t oid = 0;
    ZUtils::UUID databaseId{};
    if (mCamera)
        mCamera->getContainerRef(oid, databaseId);
    std::vector<CameraLayerListener*> listeners = mListeners;
    for (CameraLayerListener* listener : listeners)
        listener->containerLoadCancelled(this, oid, databaseId);
}

// Stored form.

ZUtils::Result CameraLayerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A version above kVersion may hold fields unknown to this code, so it is refused before
    // anything is read.
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result;
    if (ZUtils::failed(result = persistLayerHead(codec)) ||
        ZUtils::failed(result = codec->codeUInt32("phase", &mPhase)) ||
        ZUtils::failed(result = codec->codeBool("visible", &mVisible)) ||
        ZUtils::failed(result = codeStoredReference(codec, "camera", mCamera)) ||
        ZUtils::failed(result = codec->codeBool("uniformScaling", &mUniform)))
        return result;
    // Version 1 has no sort key, so the value from before the read must not linger. Version 2
    // added the key and version 3 the profile, each after the older fields.
    if (codec->isReading())
        mSortKey = 0;
    if (version >= 2 && ZUtils::failed(result = codeSortKey(codec, mSortKey)))
        return result;
    if (version >= 3 && ZUtils::failed(result = codeStoredReference(codec, "profile", mProfile)))
        return result;
    // The shown container belonged to the previous camera; the next update follows the one just
    // read.
    if (codec->isReading()) {
        mProfileInUse = mProfile;
        forgetShown();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CameraLayerImpl::onLoaded()
{
    applyPendingGenerators();
    return ZUtils::kSuccess;
}

} // namespace ZScene
