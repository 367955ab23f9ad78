/*
 * Answers plug-ins' calls on a viewport by asking the widget afresh what it shows; only the title
 * text is kept here. setContent() sorts a content by the interfaces it answers, and getContent()
 * gives back a plug-in's view or else this object itself. Picking and placing share two steps:
 * shownContainer() finds the zone and the widget's pickRay() turns a pixel into a ray. Interfaces
 * handed out through `out` carry a reference that the caller must release.
 */
#include "ViewportImpl.h"

#include <cmath>
#include <limits>

#include "EntryManagerImpl.h"
#include "IntersectionQueryImpl.h"
#include "zmath/Ray.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostViewContent.h"
#include "zstudiohost/SceneViewport.h"
#include "zutils/WorkQueue.h"

namespace ZStudioHost {

ZUtils::Result ViewportImpl::getView3D(ZUtils::Unknown** out)
{
    *out = nullptr;
    // Without a camera the call still succeeds and leaves null, so callers must test the pointer
    // and not just the result.
    if (mWidget && mWidget->camera()) {
        *out = static_cast<ZStudio::SceneView*>(this);
        addRef();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ViewportImpl::getContent(ZUtils::Unknown** out)
{
    *out = nullptr;
    // A plug-in's view comes before this object; detach() passes the reference held here on to the
    // caller.
    if (ZUtils::Ptr<ZUtils::Unknown> view = mWidget ? mWidget->viewContent() : nullptr) {
        *out = view.detach();
        return ZUtils::kSuccess;
    }
    if (mWidget && mWidget->isShowing()) {
        *out = static_cast<ZStudio::ViewportContent*>(this);
        addRef();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ViewportImpl::setContent(ZUtils::Unknown* content)
{
    if (!mWidget)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Camera> camera;
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZStudio::UIContent> view;
    // The order of the tests decides for a content that answers several interfaces: a view wins
    // over a camera, and a camera over a plain node. Were Node tried first, a camera that also
    // answers it would be drawn as a node and not looked through.
    if (!content)
        mWidget->clear();
    else if (ZUtils::succeeded(view.query(content)))
        return mWidget->setViewContent(content) ? ZUtils::kSuccess : ZUtils::kInvalidData;
    else if (ZUtils::succeeded(camera.query(content)))
        mWidget->setCamera(camera.get());
    else if (ZUtils::succeeded(node.query(content)))
        mWidget->setRenderNode(node.get());
    else
        return ZUtils::kInvalidData;
    return ZUtils::kSuccess;
}

ZUtils::Result ViewportImpl::redraw()
{
    // Fails both when the widget is gone and when the widget itself reports that it did not
    // redraw.
    return mWidget && mWidget->redraw() ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ViewportImpl::setToolTip(const char* text)
{
    if (!mWidget)
        return ZUtils::kFailure;
    // Null text takes the tool tip away.
    mWidget->setToolTip(text ? QString::fromUtf8(text) : QString());
    return ZUtils::kSuccess;
}

ZUtils::Ptr<ZScene::Container> ViewportImpl::shownContainer() const
{
    ZUtils::Ptr<ZScene::Container> container;
    ZUtils::Ptr<ZScene::Camera> camera = mWidget ? mWidget->camera() : nullptr;
    ZUtils::Ptr<ZUtils::WorkItem> pending;
    // The work item the camera may give back is dropped without waiting; a failure counts as no
    // zone.
    if (!camera || ZUtils::failed(camera->getContainer(container.put(), pending.put())))
        return nullptr;
    return container;
}

ZUtils::Result ViewportImpl::pick(const ZMath::Vec2<int32_t>& position, float, int32_t, ZStudio::HitList** out)
{
    *out = nullptr;
    // A view shown picks its own objects.
    if (ZUtils::Ptr<ZStudio::View> view;
        mWidget && mWidget->viewContent() && ZUtils::succeeded(view.query(mWidget->viewContent().get())))
        return view->pickAt(position, -std::numeric_limits<float>::max(), nullptr, out);
    // A view that does not answer View also ends up here. shownContainer() is null once the widget
    // is gone, so testing the container first also guards the use of mWidget after it.
    ZUtils::Ptr<ZScene::Container> container = shownContainer();
    ZMath::Rayf ray;
    if (!container || !mWidget->pickRay(QPoint(position.x, position.y), &ray))
        return ZUtils::kFailure;
    ZUtils::Ptr<IntersectionQueryImpl> query = ZUtils::make<IntersectionQueryImpl>();
    return query ? query->intersect(container.get(), ray, ZScene::kNearestHit, out) : ZUtils::kFailure;
}

ZUtils::Result ViewportImpl::mapToScene(const ZMath::Vec2<int32_t>& position, ZMath::Vec3<float>* out)
{
    ZMath::Rayf ray;
    if (!mWidget || !mWidget->pickRay(QPoint(position.x, position.y), &ray))
        return ZUtils::kFailure;
    // From (0, 6, 0) along (0, -0.6, 0.8), `along` is 6 / 0.6 = 10 and the point is (0, 0, 8).
    // Along (0, 0.6, 0.8) it is -10, the ground lies behind, and kMappedDistance gives (0, 12, 8).
    // A nearly level ray gets -1 to take the same way out, which also avoids dividing by almost
    // zero.
    const ZMath::Vec3<float> start = ray.start().xyz();
    const ZMath::Vec3<float> direction = ray.direction().xyz();
    // Where the ray comes down to the ground ahead of the camera, else a little ahead.
    const float along = std::fabs(direction.y) > 1e-6f ? -start.y / direction.y : -1.0f;
    *out = start + direction * (along > 0.0f ? along : kMappedDistance);
    return ZUtils::kSuccess;
}

ZUtils::Result ViewportImpl::getCreationTarget(ZStudio::CreationTarget** out)
{
    *out = this;
    addRef();
    return ZUtils::kSuccess;
}

// Unlike pick(), succeeds with null when there is no zone.
ZUtils::Result ViewportImpl::getContainer(ZUtils::Unknown** out)
{
    *out = shownContainer().detach();
    return ZUtils::kSuccess;
}

const char* ViewportImpl::getTitle()
{
    ZUtils::Ptr<ZScene::Camera> camera = mWidget ? mWidget->camera() : nullptr;
    ZUtils::Ptr<EntryImpl> entry = camera && hostEntries() ? hostEntries()->entryOf(camera.get()) : nullptr;
    // An entry with an empty name counts as unnamed. The text is kept in the member so that the
    // returned pointer outlives this call; the next getTitle() may change it.
    mTitle = entry && *entry->getName() ? entry->getName() : camera ? "Camera" : "Scene";
    return mTitle.c_str();
}

} // namespace ZStudioHost
