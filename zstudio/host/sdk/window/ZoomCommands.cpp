/*
 * Moves the cameras of the scene viewports so that the entries named by a command's context come
 * into view. ZoomCommand::execute drives the path: the context yields entries, their nodes yield
 * one world box, the current screen yields the viewport widgets, and ZoomCommand::frame computes
 * and sets a new position for each chosen camera. The box is worked out once, before the viewports
 * are looked up, so every view is framed on the same one. An invalid box is the sign for "nothing
 * to show" throughout.
 */
#include "ZoomCommands.h"

#include <algorithm>
#include <cmath>

#include <QApplication>

#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostScreens.h"
#include "zstudiohost/SceneViewport.h"

namespace ZStudioHost {

namespace {

// The entries of the context: its list or set, else its one entry.
std::vector<ZUtils::Ptr<ZStudio::Entry>> entriesOf(ZMessage::Message* context)
{
    std::vector<ZUtils::Ptr<ZStudio::Entry>> entries;
    if (!context)
        return entries;
    // The first field object found decides: a list that is present but empty gives no entries, and
    // the single entry is not looked at.
    if (ZUtils::Ptr<ZStudio::ObjectList> list =
            ZStudio::messageObject<ZStudio::ObjectList>(context, ZStudio::kZoomEntriesField)) {
        for (uint32_t i = 0; i < list->getCount(); ++i) {
            ZUtils::Ptr<ZStudio::Entry> entry;
            uint32_t flags = 0;
            if (ZUtils::succeeded(list->get(i, entry.put(), &flags)) && entry)
                entries.push_back(entry);
        }
    } else if (ZUtils::Ptr<ZStudio::ObjectSet> set =
                   ZStudio::messageObject<ZStudio::ObjectSet>(context, ZStudio::kZoomEntriesField)) {
        for (uint32_t i = 0; i < set->getCount(); ++i) {
            ZUtils::Ptr<ZStudio::Entry> entry;
            if (ZUtils::succeeded(set->getEntry(i, entry.put())) && entry)
                entries.push_back(entry);
        }
    } else if (ZUtils::Ptr<ZStudio::Entry> entry =
                   ZStudio::messageObject<ZStudio::Entry>(context, ZStudio::kEntryField)) {
        entries.push_back(entry);
    }
    return entries;
}

// The world box around the entries' nodes (a node without a box adds its place).
ZMath::Box3f worldBox(const std::vector<ZUtils::Ptr<ZStudio::Entry>>& entries)
{
    ZMath::Box3f around;
    // Stays invalid unless some node adds to it, which is how the callers learn that no entry had
    // a node.
    around.invalidate();
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : entries) {
        ZUtils::Ptr<ZScene::Node> node;
        ZMath::Box3f box;
        ZMath::Matrix4f matrix;
        if (ZUtils::failed(entry->getObject(ZScene::Node::kIID, node.putVoid())) || !node ||
            ZUtils::failed(node->getBoundingBox(box, matrix)))
            continue;
        // The node's box is moved into world space by its matrix before merging. An unbounded box
        // would leave the sum without a usable centre, so such a node counts as a point.
        if (box.valid() && box.isFinite()) {
            ZMath::Box3f placed;
            matrix.transform(box, placed);
            around.add(placed);
        } else {
            around.add(matrix.position());
        }
    }
    return around;
}

// The scene viewports on the screen, in its order, and the index of the active one.
std::vector<SceneViewport*> screenViewports(int32_t* active)
{
    std::vector<SceneViewport*> shown;
    *active = -1;
    ZUtils::Ptr<ZStudio::ScreenManager> screens(ZStudio::kScreenManagerClass);
    ZUtils::Ptr<ZStudio::Screen> screen;
    ZUtils::Ptr<ZStudio::ViewportList> viewports;
    if (!screens || ZUtils::failed(screens->getCurrentScreen(screen.put())) || !screen ||
        ZUtils::failed(screen->getViewports(viewports.put())) || !viewports)
        return shown;
    const QList<SceneViewport*> widgets = [] {
        QList<SceneViewport*> all;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* viewport = qobject_cast<SceneViewport*>(widget))
                all.append(viewport);
        return all;
    }();
    for (uint32_t i = 0; i < viewports->getCount(); ++i) {
        ZUtils::Ptr<ZStudio::Viewport> viewport;
        if (ZUtils::failed(viewports->getViewport(i, viewport.put())) || !viewport)
            continue;
        for (SceneViewport* widget : widgets) {
            if (widget->viewportObject() == viewport.get()) {
                // The active index counts the screen's viewports, including those without a widget
                // here, so it is translated into a place in `shown`. With viewports 0, 1 and 2, no
                // widget for 0, and 2 active, `shown` holds one widget when 2 is reached, and
                // *active becomes 1.
                if (static_cast<int32_t>(i) == viewports->getActiveIndex())
                    *active = static_cast<int32_t>(shown.size());
                shown.push_back(widget);
            }
        }
    }
    return shown;
}

} // namespace

bool ZoomCommand::frame(ZScene::Camera* camera, const ZMath::Box3f& box)
{
    ZUtils::Ptr<ZScene::Node> source;
    ZUtils::Ptr<ZScene::Transform> transform;
    uint32_t sourceId = 0, sourceSlot = 0;
    ZMath::Quat4f orientation;
    // The camera is placed by whatever node feeds its world matrix, so that node must offer a
    // transform. The tests run in order, each relying on the one before, and nothing has been
    // changed when one fails.
    if (!camera || !box.valid() ||
        ZUtils::failed(camera->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot)) ||
        !source || ZUtils::failed(transform.query(source.get())) ||
        ZUtils::failed(transform->getOrientation(orientation)))
        return false;
    const ZMath::Vec3<float> centre = box.center();
    // Half the box's diagonal is the sphere's radius. Its lower limit of 0.5 keeps the camera away
    // from a box that is a single point.
    const ZMath::Vec3<float> half = box.dimensions() * 0.5f;
    // The sphere around the box, seen within the narrower of the camera's angles.
    const float radius = std::max(std::sqrt(ZMath::dot(half, half)), 0.5f);
    const float angle = std::min(camera->getHAngle(), camera->getVAngle());
    // A sphere touches the edges of the view when sin(half angle) = radius / distance. For a box
    // of 2 x 2 x 2 and an angle of 1 radian, the radius is 1.73, the sine 0.479 and the distance
    // 3.61. The clamp keeps the sine clear of zero.
    const float sine = std::sin(std::clamp(angle * 0.5f, 0.05f, 1.5f));
    // The second term keeps the sphere's near side from falling in front of the front clipping
    // plane.
    const float distance = std::max(radius / sine, camera->getFrontClip() + radius);
    ZMath::Vec3<float> direction = orientation.direction();
    const float length = std::sqrt(ZMath::dot(direction, direction));
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(length > 0.0f))
        return false;
    direction = direction * (1.0f / length);
    return ZUtils::succeeded(transform->setPosition(centre - direction * distance));
}

ZUtils::Result ZoomCommand::execute(ZMessage::Message* context)
{
    const ZMath::Box3f box = worldBox(entriesOf(context));
    if (!box.valid())
        return ZUtils::kFailure;
    int32_t active = -1;
    std::vector<SceneViewport*> viewports = screenViewports(&active);
    // Without an active scene viewport the index is -1 and the first one is taken; the empty test
    // comes first because even index 0 needs an element.
    if (!mAllViews && !viewports.empty())
        viewports = {viewports[static_cast<size_t>(std::max(active, 0))]};
    bool moved = false;
    for (SceneViewport* viewport : viewports) {
        if (frame(viewport->camera().get(), box)) {
            moved = true;
            viewport->redraw();
        }
    }
    // One moved camera is enough for success, even if others could not be placed.
    return moved ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
