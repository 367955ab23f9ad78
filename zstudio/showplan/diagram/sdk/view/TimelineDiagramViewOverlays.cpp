// The timeline diagram view's overlays and its following of a running plan: the
// vertical guide and the time axis made while their flags are on, the execute guide
// while the plan runs, all built again when the camera moves; and the view's clone.
#include <memory>

#include "TimeAxisImpl.h"
#include "TimelineDiagramViewImpl.h"
#include "ViewGuides.h"
#include "items/DiagramParts.h"
#include "zsdescriptions/ViewportEventBase.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

// Start value wherever an orientation is read from the camera, so there is a valid turn even when
// no camera gives one.
const ZMath::Quat4f kIdentityTurn(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace

// Null without a timeline diagram and also when that diagram fails to hand out its scene, so one
// test covers both. ViewOverlay::frame turns the null into an invalid frame and the guides then
// build nothing.
ZUtils::Ptr<ZScene::Zone> TimelineDiagramViewImpl::scene() const
{
    ZUtils::Ptr<ZScene::Zone> root;
    if (ZUtils::Ptr<TimelineDiagram> timeline = timelineDiagram();
        !timeline || ZUtils::failed(timeline->getScene(root.put())))
        root = nullptr;
    return root;
}

void TimelineDiagramViewImpl::createVerticalGuide()
{
    // A guide that exists is kept, so a repeated call never makes a second one. With the flag on
    // but no diagram, nothing is made and the flag stays on for a later call.
    if (mVerticalGuide || !mShowVerticalGuide || !mDiagram)
        return;
    mVerticalGuide = ZUtils::make<VerticalGuideImpl>(this);
    // A button held already: shown at once where the pointer last was.
    if (mButtonDown && mVerticalGuide) {
        // A made-up press goes through the guide's own handler, which stores the pointer, marks
        // the guide shown and builds it. Without it the guide would stay hidden until the next
        // press.
        ZUtils::Ptr<PlainViewportEvent> press = ZUtils::make<PlainViewportEvent>(kViewportClick, mLastPointer);
        mVerticalGuide->handleEvent(kViewportEventKind, static_cast<ViewportEvent*>(press.get()));
    }
}

void TimelineDiagramViewImpl::createTimeAxis()
{
    if (mTimeAxis || !mShowTimeAxis || !mDiagram)
        return;
    mTimeAxis = ZUtils::make<TimeAxisImpl>(this);
}

void TimelineDiagramViewImpl::dropOverlays()
{
    // The execute guide is not dropped here: it belongs to mSaved and lives until endExecution.
    mTimeAxis = nullptr;
    mVerticalGuide = nullptr;
}

void TimelineDiagramViewImpl::rebuildOverlays()
{
    if (mVerticalGuide)
        mVerticalGuide->rebuild();
    if (mTimeAxis)
        mTimeAxis->rebuild();
    if (mSaved && mSaved->executeGuide)
        mSaved->executeGuide->rebuild();
}

ZUtils::Result TimelineDiagramViewImpl::showVerticalGuide(bool show)
{
    if (show == mShowVerticalGuide)
        return ZUtils::kSuccess;
    // The old guide must go first, since createVerticalGuide returns at once while one exists.
    // When switching off, the same call finds the flag off and makes nothing, so one path serves
    // both directions.
    mVerticalGuide = nullptr;
    mShowVerticalGuide = show;
    createVerticalGuide();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::showTimeAxis(bool show)
{
    if (show == mShowTimeAxis)
        return ZUtils::kSuccess;
    mTimeAxis = nullptr;
    mShowTimeAxis = show;
    createTimeAxis();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::beginExecution(const ZShowPlan::Time& start)
{
    if (mSaved) {
        Z_LOG_ERROR("zstudio", "Already executing !");
        return ZUtils::kSuccess;
    }
    // The state is gathered in a local and stored in mSaved only at the end, because a set mSaved
    // is what isExecuting reports and what stops a second begin.
    auto saved = std::make_unique<SavedViewState>();
    saved->orientation = kIdentityTurn;
    saved->showVerticalGuide = mShowVerticalGuide;
    saved->showTimeAxis = mShowTimeAxis;
    saved->zoom = mZoom;
    if (mCameraTransform) {
        mCameraTransform->getPosition(saved->position);
        mCameraTransform->getOrientation(saved->orientation);
    }
    // Must follow the copying of the flags: this call clears mShowVerticalGuide, and a later copy
    // would make endExecution restore the guide as off.
    showVerticalGuide(false);
    saved->executeGuide = ZUtils::make<ExecuteGuideImpl>(this);
    mSaved = std::move(saved);
    return setExecutionTime(start);
}

ZUtils::Result TimelineDiagramViewImpl::setExecutionTime(const ZShowPlan::Time& time)
{
    if (!mCameraTransform || !time.isSet())
        return ZUtils::kSuccess;
    ZMath::Vec3<float> position;
    mCameraTransform->getPosition(position);
    // Only x follows the time; y and z keep what the camera had. The division is done in double
    // before narrowing to float, which keeps precision for large values: a value of 2500000 puts
    // the camera at 2.5 times the time scale metric.
    position.x = DiagramParts::metric(kTimeScaleMetric) * static_cast<float>(double(time.value()) / 1000000.0);
    const ZUtils::Result result = mCameraTransform->setPosition(position);
    // These two are laid out from the camera's position, so they are built again after it moved.
    // The execute guide hangs on the camera's transform and moves along without a rebuild.
    if (mTimeAxis)
        mTimeAxis->rebuild();
    if (mVerticalGuide)
        mVerticalGuide->rebuild();
    return result;
}

ZUtils::Result TimelineDiagramViewImpl::endExecution()
{
    if (!mSaved)
        return ZUtils::kSuccess;
    // Moving the state out empties mSaved first, so the view no longer counts as executing and
    // rebuildOverlays below finds no execute guide.
    const std::unique_ptr<SavedViewState> saved = std::move(mSaved);
    saved->executeGuide = nullptr;
    if (mCameraTransform) {
        mCameraTransform->setPosition(saved->position);
        mCameraTransform->setOrientation(saved->orientation);
        mFirstPlacement = false;
    }
    // The zoom has to be back before updateFrustum, which sizes the camera's rectangle by it. The
    // overlays come after both, as they read that rectangle.
    mZoom = saved->zoom;
    updateFrustum();
    // Both flags return to their values from before the run, so a switch made while the plan ran
    // is undone here.
    showVerticalGuide(saved->showVerticalGuide);
    showTimeAxis(saved->showTimeAxis);
    // Needed because the two show calls do nothing when their flag is unchanged: a time axis that
    // was on throughout would otherwise keep the layout of the run's last camera position.
    rebuildOverlays();
    return ZUtils::kSuccess;
}

ZUtils::Result TimelineDiagramViewImpl::clone(View** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    ZUtils::Ptr<TimelineDiagram> shown;
    ZUtils::Ptr<ZUtils::Unknown> group;
    if (ZUtils::Ptr<TimelineDiagram> timeline = timelineDiagram())
        timeline->getElementGroup(group.put());
    if (ZUtils::failed(
            ZUtils::PtrBase::createInstance(kTimelineDiagramClass, nullptr, TimelineDiagram::kIID, shown.putVoid())) ||
        !shown)
        return ZUtils::kFailure;
    // The copy shows a diagram of its own over the same element group; without a timeline diagram
    // here the group passed on is null.
    shown->setElementGroup(group.get());
    ZUtils::Ptr<TimelineDiagramViewImpl> copy = ZUtils::make<TimelineDiagramViewImpl>();
    copy->setViewportRect(mRect[0], mRect[1], mRect[2], mRect[3]);
    copy->setDiagram(shown.get());
    if (mCameraTransform && copy->mCameraTransform) {
        ZMath::Vec3<float> position;
        ZMath::Quat4f orientation = kIdentityTurn;
        mCameraTransform->getPosition(position);
        mCameraTransform->getOrientation(orientation);
        copy->mCameraTransform->setPosition(position);
        copy->mCameraTransform->setOrientation(orientation);
        copy->mFirstPlacement = false;
    }
    // The rectangle is copied apart from the position, as it lives in the camera and not in its
    // transform.
    if (mCamera && copy->mCamera) {
        ZMath::Box2f rect(-1.0f, -1.0f, 1.0f, 1.0f);
        mCamera->getFrustumScreen(rect);
        copy->mCamera->setFrustumScreen(rect);
    }
    // Comes after the camera was placed, so that overlays the copy already has are laid out for
    // the final position and rectangle.
    copy->rebuildOverlays();
    *out = static_cast<View*>(copy.detach());
    return ZUtils::kSuccess;
}

} // namespace ZStudio
