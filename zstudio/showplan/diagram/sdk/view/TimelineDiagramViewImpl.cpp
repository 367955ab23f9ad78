// The timeline diagram view: its camera in the diagram's scene, the pixel mapping,
// the events handed to the diagram and the navigator, framing, execution following,
// the view preferences and the stored camera, zoom and guides.
#include "TimelineDiagramViewImpl.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "TimeAxisImpl.h"
#include "ViewGuides.h"
#include "helpers/OutParameters.h"
#include "items/DiagramParts.h"
#include "manager/DiagramMgrImpl.h"
#include "zio/Persistent.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EntryLists.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostNavigator.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

// The orientation that persist() writes when the view has no camera transform to read one from.
const ZMath::Quat4f kIdentity(0.0f, 0.0f, 0.0f, 1.0f);

// The preference's boolean; `otherwise` when it cannot be read.
bool flagOf(Value* preference, bool otherwise)
{
    ZUtils::Ptr<Variant> value;
    bool flag = otherwise;
    // Three things can fail here: reading the preference, getting a value object and turning it
    // into a boolean. The flag is set back after a failed getBool, so whatever that call may have
    // left in it is not used.
    if (preference && ZUtils::succeeded(preference->getValue(value.put())) && value &&
        ZUtils::failed(value->getBool(&flag)))
        flag = otherwise;
    return flag;
}

} // namespace

TimelineDiagramViewImpl::TimelineDiagramViewImpl() : mCameraLayer(ZScene::CCameraLayer::kCLSID)
{
    // The layer starts with no extent and takes its real rectangle in setViewportRect(). Creating
    // it can fail, so this and the later uses test the pointer first.
    if (mCameraLayer) {
        mCameraLayer->setPosition(ZMath::Vec2<float>(0.0f, 0.0f));
        mCameraLayer->setExtent(ZMath::Vec2<float>(0.0f, 0.0f));
        mCameraLayer->setOrigin(ZMath::Vec2<float>(0.0f, 0.0f));
        mCameraLayer->setUniformScaling(false);
    }
    if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
        mSources.subscribe(entries.get());
    // The manager registers the preferences.
    DiagramMgrImpl::shared();
    // The lookup below needs the preferences registered, so it comes after the call to shared().
    // Without a registry the loop does not run and both flags keep their initial values.
    ZUtils::Ptr<PreferenceRegistry> registry;
    if (ZUtils::failed(ZUtils::PtrBase::createInstance(kPreferenceManagerClass, nullptr, PreferenceRegistry::kIID,
                                                       registry.putVoid())))
        registry = nullptr;
    // The two arrays run in parallel with mPreferences: index 0 is the vertical guide and index 1
    // the time axis. onPreferenceChanged() relies on the same order.
    const ZUtils::UUID ids[2] = {kShowVerticalGuidePreference, kShowTimeAxisPreference};
    bool* flags[2] = {&mShowVerticalGuide, &mShowTimeAxis};
    for (int index = 0; registry && index < 2; ++index)
        if (ZUtils::succeeded(registry->findPreference(ids[index], mPreferences[index].put())) && mPreferences[index]) {
            *flags[index] = flagOf(mPreferences[index].get(), *flags[index]);
            // From here on a change of the preference arrives in receive() as kValueChangedMessage
            // and is passed to onPreferenceChanged().
            mSources.subscribe(mPreferences[index].get());
        }
}

// Finds the preference by comparing pointers with the two kept by the constructor. The current
// flag serves as the fallback, so a value that cannot be read counts as unchanged, and the guide
// or axis is touched only on a real difference.
void TimelineDiagramViewImpl::onPreferenceChanged(ZUtils::Unknown* preference)
{
    if (!preference)
        return;
    if (preference == mPreferences[0].get()) {
        if (const bool show = flagOf(mPreferences[0].get(), mShowVerticalGuide); show != mShowVerticalGuide)
            showVerticalGuide(show);
    } else if (preference == mPreferences[1].get()) {
        if (const bool show = flagOf(mPreferences[1].get(), mShowTimeAxis); show != mShowTimeAxis)
            showTimeAxis(show);
    }
}

// Passing null to setDiagram() runs its whole teardown: execution ends, the overlays go, the
// camera's nodes leave the diagram's scene and the diagram forgets this view.
TimelineDiagramViewImpl::~TimelineDiagramViewImpl()
{
    setDiagram(nullptr);
    if (DiagramMgrImpl* manager = DiagramMgrImpl::current())
        manager->updateToolBox();
}

// Gives null both when no diagram is set and when the one set does not offer the TimelineDiagram
// interface. In the second case the view holds the diagram but builds no camera for it.
ZUtils::Ptr<TimelineDiagram> TimelineDiagramViewImpl::timelineDiagram() const
{
    ZUtils::Ptr<TimelineDiagram> timeline;
    if (mDiagram)
        timeline.query(mDiagram.get());
    return timeline;
}

// Takes the old diagram apart completely before the new one is attached; null just empties the
// view. Setting a diagram does not change the zoom or the viewport rectangle, so the new camera is
// created with the current ones.
ZUtils::Result TimelineDiagramViewImpl::setDiagram(Diagram* diagram)
{
    if (mDiagram) {
        endExecution();
        // mDiagram must still be set during these steps: destroyCamera() reaches the scene through
        // it, and with it already cleared the camera's nodes would stay behind in the old scene.
        dropOverlays();
        destroyCamera();
        if (ZUtils::Ptr<TimelineDiagram> old = timelineDiagram())
            old->setView(nullptr);
        mDiagram = nullptr;
    }
    mDiagram = diagram;
    if (ZUtils::Ptr<TimelineDiagram> timeline = timelineDiagram()) {
        timeline->setView(this);
        createCamera();
        createVerticalGuide();
        createTimeAxis();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::getDiagram(Diagram** out)
{
    return TimelineDiagramHelpers::handOut(mDiagram.get(), out);
}

ZUtils::Result TimelineDiagramViewImpl::getCamera(ZScene::Camera** out)
{
    return TimelineDiagramHelpers::handOut(mCamera.get(), out);
}

ZUtils::Result TimelineDiagramViewImpl::getCameraLayer(ZScene::CameraLayer** out)
{
    return TimelineDiagramHelpers::handOut(mCameraLayer.get(), out);
}

// Builds the camera in the scene of the current diagram. Without a timeline diagram or a scene it
// leaves mCamera null, a state the other methods accept: they test for it and do nothing or answer
// a default.
void TimelineDiagramViewImpl::createCamera()
{
    ZUtils::Ptr<TimelineDiagram> timeline = timelineDiagram();
    ZUtils::Ptr<ZScene::Zone> scene;
    if (!timeline || ZUtils::failed(timeline->getScene(scene.put())) || !scene)
        return;
    ZUtils::Ptr<ZScene::Node> root;
    scene->getRoot(root.put());
    mCameraTransform = DiagramParts::transformAt(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), root.get());
    // The camera and its transform exist together or not at all. If either is missing both are
    // dropped, so a set mCamera implies a set mCameraTransform.
    if (!mCameraTransform || ZUtils::failed(mCamera.create(ZScene::CCamera::kCLSID)) || !mCamera) {
        mCameraTransform = nullptr;
        mCamera = nullptr;
        return;
    }
    scene->addTransientNode(mCameraTransform.get());
    // The camera takes its world matrix from the transform, so panning, framing and restoring move
    // mCameraTransform and leave the camera node itself alone.
    mCamera->setInput(ZScene::kAttrWorldMatrix, 0, mCameraTransform.get(), ZScene::kAttrWorldMatrix, 0);
    scene->addTransientNode(mCamera.get());
    mCamera->setOrthographic(true);
    mCamera->setFrontClip(0.1f);
    // Clip distances count from the camera, which is placed at the camera depth two steps below,
    // so that depth is taken off the far depth.
    mCamera->setBackClip(DiagramParts::metric(kFarDepthMetric) - DiagramParts::metric(kCameraDepthMetric));
    updateFrustum();
    mCameraTransform->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, DiagramParts::metric(kCameraDepthMetric)));
    ZUtils::Ptr<CameraNavigator> navigator(kCameraNavigatorClass);
    if (navigator) {
        navigator->setCamera(mCamera.get());
        navigator->setZoomLimits(DiagramParts::metric(kMinZoomMetric), DiagramParts::metric(kMaxZoomMetric));
        // Subscribing is what brings the navigator's zoom and move messages to receive(), where
        // mZoom and the overlays follow the camera. destroyCamera() undoes it.
        mSources.subscribe(navigator.get());
        navigator->setEnabled(true);
        navigator->setViewportRect(int32_t(mRect[0]), int32_t(mRect[1]), int32_t(mRect[2]), int32_t(mRect[3]));
        mNavigator = navigator.get();
    }
    if (mCameraLayer)
        mCameraLayer->setCamera(mCamera.get());
}

// Undoes createCamera() and may be called with no camera. The navigator and the layer are detached
// first, then the nodes are taken out of the scene, which needs the diagram to be still set, and
// the pointers are released last.
void TimelineDiagramViewImpl::destroyCamera()
{
    if (!mCamera)
        return;
    if (mNavigator) {
        mSources.setSubscribed(mNavigator.get(), false);
        mNavigator = nullptr;
    }
    if (mCameraLayer)
        mCameraLayer->setCamera(nullptr);
    ZUtils::Ptr<ZScene::Zone> scene;
    if (ZUtils::Ptr<TimelineDiagram> timeline = timelineDiagram();
        timeline && ZUtils::succeeded(timeline->getScene(scene.put())) && scene) {
        scene->removeNode(mCamera.get());
        scene->removeNode(mCameraTransform.get());
    }
    mCamera = nullptr;
    mCameraTransform = nullptr;
}

// Sizes the camera's rectangle from the viewport and mZoom, which is in pixels per diagram unit
// and must be above 0 as it divides. An 800 by 400 viewport at zoom 2 shows 400 by 200 units: the
// camera gets (-200, 100, 200, -100), while the caller gets the same box with y in rising order,
// (-200, -100, 200, 100).
ZMath::Box2f TimelineDiagramViewImpl::updateFrustum()
{
    if (!mCamera)
        return ZMath::Box2f(0.0f, 0.0f, 0.0f, 0.0f);
    const float width = static_cast<float>(mRect[2] - mRect[0]) / mZoom;
    const float height = static_cast<float>(mRect[3] - mRect[1]) / mZoom;
    // The camera draws its rectangle's first y at the bottom: the larger y goes first
    // so that diagram y runs down the viewport.
    mCamera->setFrustumScreen(ZMath::Box2f(-width / 2.0f, height / 2.0f, width / 2.0f, -height / 2.0f));
    return ZMath::Box2f(-width / 2.0f, -height / 2.0f, width / 2.0f, height / 2.0f);
}

// Reads the rectangle back from the camera instead of computing it from mZoom, because the
// navigator may have scaled it since. The two y values are sorted to undo the flip made in
// updateFrustum(), so min.y is the top edge on screen.
ZMath::Box2f TimelineDiagramViewImpl::frustum() const
{
    ZMath::Box2f box(0.0f, 0.0f, 0.0f, 0.0f);
    if (mCamera)
        mCamera->getFrustumScreen(box);
    return ZMath::Box2f(box.min.x, std::min(box.min.y, box.max.y), box.max.x, std::max(box.min.y, box.max.y));
}

ZUtils::Result TimelineDiagramViewImpl::setViewportRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom)
{
    // A rectangle turned inside out counts as empty.
    mRect[0] = left;
    mRect[1] = top;
    // The sides are unsigned and get subtracted in several places. With left 100 and right 50 the
    // right side becomes 100 and the width 0; unclamped, the subtraction would wrap to about four
    // billion.
    mRect[2] = std::max(left, right);
    mRect[3] = std::max(top, bottom);
    if (mCameraLayer) {
        mCameraLayer->setPosition(ZMath::Vec2<float>(float(mRect[0]), float(mRect[1])));
        mCameraLayer->setExtent(ZMath::Vec2<float>(float(mRect[2] - mRect[0]), float(mRect[3] - mRect[1])));
    }
    if (ZUtils::Ptr<CameraNavigator> navigator; mNavigator && ZUtils::succeeded(navigator.query(mNavigator.get())))
        navigator->setViewportRect(int32_t(mRect[0]), int32_t(mRect[1]), int32_t(mRect[2]), int32_t(mRect[3]));
    const ZMath::Box2f box = updateFrustum();
    // The first rectangle after a new start puts the diagram's origin a tenth of the way in from
    // the left and top. At 800 pixels and zoom 1 the centre goes to x = 320, so the left edge
    // shows -80. Later resizes keep the camera where it is.
    if (mCamera && mFirstPlacement) {
        mFirstPlacement = false;
        ZMath::Vec3<float> position;
        mCameraTransform->getPosition(position);
        mCameraTransform->setPosition(ZMath::Vec3<float>(0.4f * box.width(), 0.4f * box.height(), position.z));
    }
    rebuildOverlays();
    return ZUtils::kSuccess;
}

// The caller's array must have room for four values: left, top, right, bottom.
ZUtils::Result TimelineDiagramViewImpl::getViewportRect(uint32_t* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    std::copy(mRect, mRect + 4, out);
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::setViewport(ZUtils::Unknown* viewport)
{
    mViewport = viewport;
    if (DiagramMgrImpl* manager = DiagramMgrImpl::current())
        manager->updateToolBox();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::getViewport(ZUtils::Unknown** out)
{
    return TimelineDiagramHelpers::handOut(mViewport.get(), out);
}

// Without a camera this still succeeds and answers FLT_MAX for both coordinates, so callers have
// to look at the value and not just the result.
ZUtils::Result TimelineDiagramViewImpl::pixelToDiagram(const ZMath::Vec2<int32_t>& pixel, ZMath::Vec2<float>* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    if (!mCamera || !mCameraTransform) {
        *out = ZMath::Vec2<float>(FLT_MAX, FLT_MAX);
        return ZUtils::kSuccess;
    }
    // An empty viewport maps every pixel to the camera's centre.
    const float width = static_cast<float>(mRect[2] - mRect[0]);
    const float height = static_cast<float>(mRect[3] - mRect[1]);
    // The sides are cast to signed before subtracting, so a pixel left of or above the viewport
    // gives a negative fraction and maps outside the visible box. With left 100, width 800, zoom 2
    // and the camera at x = 50, pixel 300 gives 0.25 and so 50 - 200 + 400 * 0.25 = -50.
    const float fx = width > 0.0f ? static_cast<float>(pixel.x - int32_t(mRect[0])) / width : 0.5f;
    const float fy = height > 0.0f ? static_cast<float>(pixel.y - int32_t(mRect[1])) / height : 0.5f;
    const ZMath::Box2f box = frustum();
    ZMath::Vec3<float> centre;
    mCameraTransform->getPosition(centre);
    *out = ZMath::Vec2<float>(centre.x + box.min.x + box.width() * fx, centre.y + box.min.y + box.height() * fy);
    return ZUtils::kSuccess;
}

// The reciprocal of the zoom, the same in both directions: zoom 2 gives 0.5 units per pixel.
ZUtils::Result TimelineDiagramViewImpl::getUnitsPerPixel(ZMath::Vec2<float>* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = ZMath::Vec2<float>(1.0f / mZoom, 1.0f / mZoom);
    return ZUtils::kSuccess;
}

// Offers the event to the guide, the diagram, the axis and the navigator in turn, stopping once
// the diagram or the axis marks it handled. An event that is not a ViewportEvent is passed back by
// returning its kind; the others return 0.
int32_t TimelineDiagramViewImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (!event || ZUtils::failed(viewportEvent.query(event)))
        return kind;
    if (kind == kViewportEventKind || kind == kViewportButtonRelease || kind == kViewportPointerMove)
        mLastPointer = viewportEvent->getPosition();
    if (kind == kViewportEventKind)
        mButtonDown = true;
    else if (kind == kViewportButtonRelease)
        mButtonDown = false;
    // The vertical guide sees every event and takes none. The diagram then sees it
    // before the axis and the navigator: a press on an item starts its drag there, and
    // the drag's moves are not the navigator's. While the plan runs, the events are
    // the diagram's only.
    if (ZUtils::Ptr<VerticalGuideImpl> guide = mVerticalGuide; guide && !mSaved)
        guide->handleEvent(kind, event);
    if (mDiagram) {
        mDiagram->handleEvent(kind, event);
        if (viewportEvent->isHandled() || mSaved)
            return 0;
    }
    // A press on the axis's band drags the band, not the camera.
    if (ZUtils::Ptr<TimeAxisImpl> axis = mTimeAxis; axis) {
        // The local pointer holds its own reference, so the axis outlives this call even if
        // mTimeAxis is replaced while it handles the event.
        axis->handleEvent(kind, event);
        if (viewportEvent->isHandled())
            return 0;
    }
    // The diagram is flat: its camera pans (the middle button, or the first with Shift)
    // and zooms, but a plain drag of the first button, which the navigator would take
    // to orbit, tilts nothing.
    if (kind == kViewportEventKind && plainFirstButton(event))
        return 0;
    // Just the plain press is held back above; moves and releases that nobody took still reach the
    // navigator.
    if (ZUtils::Ptr<EventHandler> navigator; mNavigator && ZUtils::succeeded(navigator.query(mNavigator.get())))
        navigator->handleEvent(kind, event);
    return 0;
}

// Shift is the one modifier looked at, so a press with another modifier still counts as plain. An
// event that is no ViewportPointer gives false and goes on to the navigator.
bool TimelineDiagramViewImpl::plainFirstButton(ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportPointer> pointer;
    return ZUtils::succeeded(pointer.query(event)) && pointer->getButton() == kFirstButton &&
           !(pointer->getModifiers() & kShiftModifier);
}

// Starts the view over with the same diagram and viewport. The zoom is reset before
// createCamera(), which sizes the camera from it, and mFirstPlacement is set so that the closing
// setViewportRect() places the new camera and rebuilds the overlays.
ZUtils::Result TimelineDiagramViewImpl::reset()
{
    endExecution();
    dropOverlays();
    destroyCamera();
    mLastPointer = ZMath::Vec2<int32_t>(0, 0);
    mZoom = 1.0f;
    mFirstPlacement = true;
    mButtonDown = false;
    createCamera();
    createVerticalGuide();
    createTimeAxis();
    return setViewportRect(mRect[0], mRect[1], mRect[2], mRect[3]);
}

// Frames the listed entries, or the current selection when the list is null. An empty list is not
// the same as null: it leaves the camera as it is.
ZUtils::Result TimelineDiagramViewImpl::frameObjects(ObjectList* entries)
{
    ZUtils::Ptr<TimelineDiagram> timeline = timelineDiagram();
    if (!timeline || !mCamera || !mCameraTransform)
        return ZUtils::kSuccess;
    std::vector<ZUtils::Ptr<Entry>> listed;
    if (entries)
        listed = entriesOf(entries);
    else if (ZUtils::Ptr<SelectionService> selection(kSelectionServiceClass); selection)
        listed = entriesOf(selection.get());
    // The box starts inside out so that the first part sets all four sides. If no entry has an
    // item with usable bounds it stays that way, and the test after the loop skips framing. The
    // depth is not gathered, as frame() keeps the camera's own.
    ZMath::Box3f box(FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const ZUtils::Ptr<Entry>& entry : listed) {
        ZUtils::Ptr<DiagramItem> item;
        ZMath::Box3f part;
        if (ZUtils::succeeded(timeline->findItem(entry.get(), item.put())) && item &&
            ZUtils::succeeded(item->getItemBounds(&part)) && part.max.x >= part.min.x && part.max.y >= part.min.y) {
            box.min.x = std::min(box.min.x, part.min.x);
            box.min.y = std::min(box.min.y, part.min.y);
            box.max.x = std::max(box.max.x, part.max.x);
            box.max.y = std::max(box.max.y, part.max.y);
        }
    }
    if (box.max.x >= box.min.x && box.max.y >= box.min.y)
        frame(box);
    return ZUtils::kSuccess;
}

// Centres the camera on the box and zooms to fit it. The caller must have checked that there is a
// camera transform.
void TimelineDiagramViewImpl::frame(const ZMath::Box3f& box)
{
    ZMath::Vec3<float> position;
    mCameraTransform->getPosition(position);
    mCameraTransform->setPosition(
        ZMath::Vec3<float>((box.min.x + box.max.x) / 2.0f, (box.min.y + box.max.y) / 2.0f, position.z));
    // Keeps a later setViewportRect() from moving the camera away to its starting place.
    mFirstPlacement = false;
    // A side of no length (or a viewport of no size) sets no bound on the zoom.
    const float width = box.max.x - box.min.x;
    const float height = box.max.y - box.min.y;
    const float across = width > 0.0f ? static_cast<float>(mRect[2] - mRect[0]) / width : FLT_MAX;
    const float down = height > 0.0f ? static_cast<float>(mRect[3] - mRect[1]) / height : FLT_MAX;
    // The tighter side decides, and a tenth is left as margin. A 1000 by 100 box in an 800 by 400
    // viewport gives 0.8 and 4, so the zoom is 0.72 before clamping and the box covers 720 of the
    // 800 pixels. A box that is a single point gives FLT_MAX and an empty viewport may give 0;
    // both keep the old zoom.
    const float fitted = std::min(across, down);
    if (fitted > 0.0f && fitted < FLT_MAX)
        mZoom = std::clamp(0.9f * fitted, DiagramParts::metric(kMinZoomMetric), DiagramParts::metric(kMaxZoomMetric));
    updateFrustum();
    rebuildOverlays();
}

// Collects the entries of the plan itself and of its members, skipping those that have none, and
// leaves the fitting to frameObjects().
ZUtils::Result TimelineDiagramViewImpl::frameAll()
{
    ZUtils::Ptr<TimelineDiagram> timeline = timelineDiagram();
    ZUtils::Ptr<ZUtils::Unknown> plan;
    ZUtils::Ptr<ObjectList> entries(kObjectListClass);
    if (!timeline || !entries || ZUtils::failed(timeline->getElementGroup(plan.put())) || !plan)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZShowPlan::ElementGroup> group;
    group.query(plan.get());
    if (ZUtils::Ptr<Entry> entry = findEntry(plan.get()))
        entries->add(entry.get(), 0);
    for (const ZUtils::Ptr<ZShowPlan::Element>& member : ZShowPlan::membersOf(group.get()))
        if (ZUtils::Ptr<Entry> entry = findEntry(member.get()))
            entries->add(entry.get(), 0);
    return entries->getCount() ? frameObjects(entries.get()) : ZUtils::kSuccess;
}

// The text lives in mTitle, so the returned pointer is good until the next call or the end of the
// view. The placeholders tell apart no timeline diagram, a plan without an entry and an entry
// without a name.
const char* TimelineDiagramViewImpl::getTitle()
{
    mTitle = "Timeline Diagram: ";
    ZUtils::Ptr<TimelineDiagram> timeline = timelineDiagram();
    ZUtils::Ptr<ZUtils::Unknown> plan;
    if (!timeline) {
        mTitle += "<null>";
        return mTitle.c_str();
    }
    timeline->getElementGroup(plan.put());
    ZUtils::Ptr<Entry> entry = findEntry(plan.get());
    const char* name = entry ? entry->getName() : nullptr;
    mTitle += !entry ? "<unregistered>" : name && *name ? name : "<unnamed>";
    return mTitle.c_str();
}

ZUtils::Result TimelineDiagramViewImpl::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    return TimelineDiagramHelpers::answerPersistInfo(kTimelineDiagramViewClass, kVersion, classId, version);
}

// Reads and writes with the same calls, so their order and names are the stored format. Data of a
// newer version than kVersion is refused before anything is read.
ZUtils::Result TimelineDiagramViewImpl::persist(ZIO::Codec* archive, uint32_t version)
{
    if (!archive)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const bool reading = archive->isReading();
    if (reading && version > kVersion) {
        Z_LOG_ERROR("zstudio", "Cannot restore DiagramView data from version %u - expected version %u or less", version,
                    kVersion);
        return ZUtils::kFailure;
    }
    // The diagram's own state, in a group with its version first.
    ZUtils::Ptr<Persistable> shown;
    if (mDiagram)
        shown.query(mDiagram.get());
    uint8_t present = shown ? 1 : 0;
    ZUtils::Result result = archive->beginGroup("diagram");
    if (ZUtils::succeeded(result))
        result = archive->codeUInt8("present", &present);
    // On reading, the archive's value has replaced the local one. If it says no diagram was
    // stored, a diagram already shown stays in place.
    if (ZUtils::succeeded(result) && present) {
        ZUtils::UUID classId{};
        uint32_t diagramVersion = 0;
        if (shown)
            shown->getPersistInfo(&classId, &diagramVersion);
        result = archive->codeUInt32("version", &diagramVersion);
        ZUtils::Ptr<Diagram> restored;
        // A view that has no diagram yet creates one to read into. If that fails, shown stays null
        // and the whole restore fails, since the stored diagram state cannot be taken in.
        if (ZUtils::succeeded(result) && reading && !shown &&
            ZUtils::succeeded(restored.create(kTimelineDiagramClass)) && restored)
            shown.query(restored.get());
        if (ZUtils::succeeded(result))
            result = shown ? shown->persist(archive, diagramVersion) : ZUtils::kFailure;
        // The new diagram is attached once its state has been read in full. This also creates the
        // camera, which the position and orientation restored below are applied to.
        if (ZUtils::succeeded(result) && restored)
            setDiagram(restored.get());
    }
    if (ZUtils::succeeded(result))
        result = archive->endGroup("diagram");
    if (ZUtils::failed(result))
        return result;
    ZMath::Vec3<float> position(0.0f, 0.0f, 0.0f);
    ZMath::Quat4f orientation = kIdentity;
    if (mCameraTransform && !reading) {
        mCameraTransform->getPosition(position);
        mCameraTransform->getOrientation(orientation);
    }
    // Local copies take the stored values, so if one of the reads below fails, the view's own zoom
    // and flags are unchanged.
    uint8_t verticalGuide = mShowVerticalGuide;
    uint8_t timeAxis = mShowTimeAxis;
    float zoom = mZoom;
    if (ZUtils::failed(result = archive->codeVec3f("position", &position)) ||
        ZUtils::failed(result = archive->codeQuat4f("orientation", &orientation)) ||
        ZUtils::failed(result = archive->codeFloat("zoom", &zoom)) ||
        ZUtils::failed(result = archive->codeUInt8("showingVerticalGuide", &verticalGuide)) ||
        ZUtils::failed(result = archive->codeUInt8("showingTimeAxis", &timeAxis)))
        return result;
    if (reading) {
        if (mCameraTransform) {
            mCameraTransform->setPosition(position);
            mCameraTransform->setOrientation(orientation);
            mFirstPlacement = false;
        }
        // A stored zoom that is no number or not above 0 keeps the current one.
        if (zoom > 0.0f && zoom < FLT_MAX)
            mZoom = zoom;
        // Must follow the zoom, which it turns into the camera's rectangle; the overlays are
        // rebuilt last, when camera, zoom and flags all have their restored values.
        updateFrustum();
        showVerticalGuide(verticalGuide != 0);
        showTimeAxis(timeAxis != 0);
        rebuildOverlays();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender,
                                                ZMessage::Message* message)
{
    if (!message)
        return ZUtils::kSuccess;
    switch (message->getType()) {
    case kValueChangedMessage:
        // From a preference, as its Value.
        if (ZUtils::Ptr<Value> preference; sender && ZUtils::succeeded(preference.query(sender)))
            onPreferenceChanged(preference.get());
        break;
    case kZoomChangedMessage: {
        // The navigator scaled the camera's rectangle; the zoom follows it.
        const float width = frustum().width();
        // A rectangle 400 units wide over 800 pixels means zoom 2. The camera already has its new
        // size, so updateFrustum() is not called.
        if (mCamera)
            mZoom = width > 0.0f ? static_cast<float>(mRect[2] - mRect[0]) / width : 1.0f;
        // An empty viewport gives 0 here, and mZoom is later used as a divisor. The negated test
        // catches a value that is no number as well.
        if (!(mZoom > 0.0f))
            mZoom = 1.0f;
        rebuildOverlays();
        break;
    }
    // A pan changes neither the rectangle nor the zoom, so rebuilding the overlays at the new
    // position is enough.
    case kCameraMovedMessage:
        rebuildOverlays();
        break;
    case kRedrawMessage:
        if (ZUtils::Ptr<Viewport> viewport; mViewport && ZUtils::succeeded(viewport.query(mViewport.get())))
            viewport->redraw();
        break;
    default:
        break;
    }
    return ZUtils::kSuccess;
}

} // namespace ZStudio
