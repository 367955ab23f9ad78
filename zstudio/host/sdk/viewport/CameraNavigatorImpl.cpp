/*
 * Turns pointer drags and wheel steps into orbiting, panning and zooming of a camera. handleEvent
 * keeps the drag's state and hands pixel differences to orbit and pan, or wheel steps to zoom.
 * Each of these reads a fresh Placement from the scene, computes a new one and writes it back
 * through the transform, except that zooming an orthographic camera resizes its frustum instead. A
 * successful move ends in send, which announces it and asks for a redraw.
 */
#include "CameraNavigatorImpl.h"

#include <algorithm>
#include <cmath>

#include "MessageServiceImpl.h"
#include "zmath/Quat.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zstudiohost/SceneViewport.h"

namespace ZStudioHost {

namespace {

using Vec3 = ZMath::Vec3<float>;

constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// How far ahead a camera that looks away from the origin orbits.
constexpr float kDefaultDistance = 10.0f;

Vec3 unit(const Vec3& v)
{
    Vec3 out;
    ZMath::normalize(out, v);
    return out;
}

// v turned by `angle` radians about the unit axis (Rodrigues' rotation).
Vec3 turned(const Vec3& v, const Vec3& axis, float angle)
{
    // For example, (1, 0, 0) turned a quarter turn about (0, 1, 0) has c = 0 and s = 1, which
    // leaves the cross product (0, 0, -1).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + ZMath::cross(axis, v) * s + axis * (ZMath::dot(axis, v) * (1.0f - c));
}

} // namespace

// Where the camera stands: its transform, position, view direction, up and the
// distance to the point it orbits.
struct CameraNavigatorImpl::Placement {
    ZUtils::Ptr<ZScene::Camera> camera;
    ZUtils::Ptr<ZScene::Transform> transform;
    Vec3 position;
    Vec3 direction;
    Vec3 up;
    float distance = kDefaultDistance;

    Vec3 target() const { return position + direction * distance; }
    bool place(const Vec3& at, const Vec3& towards, const Vec3& upwards) const
    {
        return ZUtils::succeeded(transform->setPosition(at)) &&
               ZUtils::succeeded(transform->setOrientation(ZMath::Quat4f(towards, upwards)));
    }
};

CameraNavigatorImpl::CameraNavigatorImpl() = default;
CameraNavigatorImpl::~CameraNavigatorImpl() = default;

ZUtils::Result CameraNavigatorImpl::setCamera(ZScene::Camera* camera)
{
    mCamera = camera;
    return ZUtils::kSuccess;
}

ZUtils::Result CameraNavigatorImpl::setZoomLimits(float minimum, float maximum)
{
    // Written as negated comparisons so that NaN is refused as well. The minimum must be above
    // zero because zoom divides by it, and a minimum above the maximum would break the clamps
    // there.
    if (!(minimum > 0.0f) || !(maximum >= minimum))
        return ZUtils::kInvalidData;
    mMinimum = minimum;
    mMaximum = maximum;
    return ZUtils::kSuccess;
}

ZUtils::Result CameraNavigatorImpl::setViewportRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // QRect's corner points are inclusive while right and bottom here are exclusive: left 0 and
    // right 640 give corners 0 and 639, a width of 640.
    mRect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return ZUtils::kSuccess;
}

ZUtils::Result CameraNavigatorImpl::setEnabled(bool enabled)
{
    mEnabled = enabled;
    // A drag under way is dropped, so enabling again does not resume it from an old pointer
    // position.
    if (!enabled)
        mDrag = Drag::None;
    return ZUtils::kSuccess;
}

// Lets go of the former viewport before taking the new one. The drag ends too, since its last
// position belongs to the former widget's coordinates.
void CameraNavigatorImpl::watch(SceneViewport* viewport)
{
    if (mViewport)
        mViewport->setNavigator(nullptr);
    mViewport = viewport;
    mDrag = Drag::None;
    if (viewport)
        viewport->setNavigator(this);
}

// A camera given by setCamera goes before the viewport's; with neither, the result is null and
// placement fails.
ZUtils::Ptr<ZScene::Camera> CameraNavigatorImpl::camera() const
{
    if (mCamera || !mViewport)
        return mCamera;
    return mViewport->camera();
}

QRect CameraNavigatorImpl::viewRect() const
{
    // A default QRect is invalid, so the widget's rectangle serves until setViewportRect gives a
    // valid one.
    if (mRect.isValid() || !mViewport)
        return mRect;
    return mViewport->rect();
}

// The camera has no position of its own here: the node feeding its world matrix input must offer a
// Transform, and that is what gets read and later moved. False when any link of this chain is
// absent, and the output is then only partly filled.
bool CameraNavigatorImpl::placement(Placement* out) const
{
    out->camera = camera();
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t sourceId = 0, sourceSlot = 0;
    ZMath::Quat4f orientation;
    if (!out->camera ||
        ZUtils::failed(out->camera->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot)) ||
        !source || ZUtils::failed(out->transform.query(source.get())) ||
        ZUtils::failed(out->transform->getPosition(out->position)) ||
        ZUtils::failed(out->transform->getOrientation(orientation)))
        return false;
    out->direction = unit(orientation.direction());
    out->up = unit(orientation.up());
    // A camera looking towards the origin orbits the point of its line nearest to it.
    const float ahead = -ZMath::dot(out->position, out->direction);
    // A camera at (0, 0, -5) looking along +z has ahead = 5 and orbits the origin, given a front
    // clip below 5. Looking along -z, ahead is -5, so it orbits the point 10 units in front, (0,
    // 0, -15).
    out->distance = ahead > out->camera->getFrontClip() ? ahead : kDefaultDistance;
    return true;
}

bool CameraNavigatorImpl::orbit(QPointF pixels)
{
    Placement at;
    if (!placement(&at))
        return false;
    const Vec3 target = at.target();
    // Across: about the world's up axis; up and down: about the camera's right axis
    // (a turn by a lowers the view by a), the view's elevation kept short of straight
    // up or down so that the camera never turns over, however far one move goes.
    const float yaw = -static_cast<float>(pixels.x()) * kRadiansPerPixel;
    Vec3 direction = turned(at.direction, kWorldUp, yaw);
    // The up vector takes the same turn as the direction, which keeps the right axis below
    // perpendicular to both.
    Vec3 up = turned(at.up, kWorldUp, yaw);
    const Vec3 right = unit(ZMath::cross(up, direction));
    // Rounding can push the dot product slightly past 1, where asin would return NaN.
    const float elevation = std::asin(std::clamp(ZMath::dot(direction, kWorldUp), -1.0f, 1.0f));
    const float wanted =
        std::clamp(elevation + static_cast<float>(pixels.y()) * kRadiansPerPixel, -kMaxElevation, kMaxElevation);
    // From an elevation of 1.2, a drag of 50 pixels asks for 1.7 and is held at 1.4; the pitch is
    // then -0.2, which raises the view by 0.2.
    const float pitch = elevation - wanted;
    direction = unit(turned(direction, right, pitch));
    up = unit(turned(up, right, pitch));
    // The position is worked out backwards from the unchanged target, so the distance to it stays
    // the same.
    if (!at.place(target - direction * at.distance, direction, up))
        return false;
    send(ZStudio::kCameraMovedMessage);
    return true;
}

bool CameraNavigatorImpl::pan(QPointF pixels)
{
    Placement at;
    const QRect rect = viewRect();
    if (!placement(&at) || rect.width() <= 0)
        return false;
    // Scene units per pixel at the point orbited, so that it follows the pointer.
    ZMath::Box2f frustum{};
    float span = 0.0f;
    if (at.camera->isOrthographic() && ZUtils::succeeded(at.camera->getFrustumScreen(frustum)))
        span = frustum.width();
    else
        span = 2.0f * at.distance * std::tan(at.camera->getHAngle() / 2.0f);
    const float perPixel = span / static_cast<float>(rect.width());
    const Vec3 right = unit(ZMath::cross(at.up, at.direction));
    // The camera moves against the drag across, which makes the scene move with the pointer. The
    // direction and up are passed on unchanged.
    const Vec3 moved = at.position - right * (static_cast<float>(pixels.x()) * perPixel) +
                       at.up * (static_cast<float>(pixels.y()) * perPixel);
    if (!at.place(moved, at.direction, at.up))
        return false;
    send(ZStudio::kCameraMovedMessage);
    return true;
}

bool CameraNavigatorImpl::zoom(float steps)
{
    Placement at;
    if (!placement(&at))
        return false;
    // One step gives 0.8, two give 0.64, and a step back gives 1.25; the factor scales the
    // frustum's width or the distance.
    const float factor = std::pow(kZoomPerStep, steps);
    if (at.camera->isOrthographic()) {
        // The limits bound the pixels per scene unit.
        ZMath::Box2f frustum{};
        const QRect rect = viewRect();
        if (ZUtils::failed(at.camera->getFrustumScreen(frustum)) || frustum.width() <= 0.0f || rect.width() <= 0)
            return false;
        const float pixels = static_cast<float>(rect.width());
        // Pixels per unit and width are inverse, so the maximum sets the lower bound: for 800
        // pixels and a maximum of 100, the width stays at 8 units or more.
        const float width = std::clamp(frustum.width() * factor, pixels / mMaximum, pixels / mMinimum);
        const float scale = width / frustum.width();
        const float cx = (frustum.min.x + frustum.max.x) / 2.0f;
        const float cy = (frustum.min.y + frustum.max.y) / 2.0f;
        // Both edges scale about the frustum's centre: a range from 0 to 10 scaled by 0.8 becomes
        // 1 to 9. Height gets the same scale, which keeps the aspect ratio.
        const ZMath::Box2f scaled{cx + (frustum.min.x - cx) * scale, cy + (frustum.min.y - cy) * scale,
                                  cx + (frustum.max.x - cx) * scale, cy + (frustum.max.y - cy) * scale};
        if (ZUtils::failed(at.camera->setFrustumScreen(scaled)))
            return false;
        send(ZStudio::kZoomChangedMessage);
        return true;
    }
    // The limits bound the distance to the point orbited.
    const Vec3 target = at.target();
    const float distance = std::clamp(at.distance * factor, mMinimum, mMaximum);
    if (!at.place(target - at.direction * distance, at.direction, at.up))
        return false;
    send(ZStudio::kZoomChangedMessage);
    return true;
}

int32_t CameraNavigatorImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
    ZUtils::Ptr<ZStudio::ViewportPointer> pointer;
    // An event that is already handled, or that does not answer both interfaces, goes back with
    // its kind, which tells the caller it was left alone.
    if (!mEnabled || !event || ZUtils::failed(viewportEvent.query(event)) || ZUtils::failed(pointer.query(event)) ||
        viewportEvent->isHandled())
        return kind;
    const ZMath::Vec2<int32_t> position = viewportEvent->getPosition();
    const QPointF at(position.x, position.y);
    bool moved = false;
    switch (kind) {
    case ZStudio::kViewportEventKind: {
        // This kind is treated as the press. Panning is tested first because the first button with
        // Shift would otherwise match the plain orbit case.
        const int32_t button = pointer->getButton();
        if (button == ZStudio::kMiddleButton ||
            (button == ZStudio::kFirstButton && (pointer->getModifiers() & ZStudio::kShiftModifier)))
            mDrag = Drag::Pan;
        else if (button == ZStudio::kFirstButton)
            mDrag = Drag::Orbit;
        else
            return kind;
        mLast = at;
        return 0;
    }
    case ZStudio::kViewportPointerMove: {
        // A drag whose release went to another handler ends with its buttons.
        if (!pointer->isButtonDown(ZStudio::kFirstButton) && !pointer->isButtonDown(ZStudio::kMiddleButton))
            mDrag = Drag::None;
        if (mDrag == Drag::None)
            return kind;
        const QPointF delta = at - mLast;
        // Updated before the move is tried, so a failed move does not add its pixels to the next
        // one.
        mLast = at;
        moved = mDrag == Drag::Orbit ? orbit(delta) : pan(delta);
        break;
    }
    case ZStudio::kViewportButtonRelease:
        mDrag = Drag::None;
        return 0;
    case ZStudio::kViewportWheel:
        moved = zoom(pointer->getWheelSteps());
        break;
    default:
        return kind;
    }
    // Only a move that changed the camera marks the event handled; the 0 returned below also
    // covers a wheel step or drag that moved nothing.
    if (moved)
        viewportEvent->setHandled(true);
    return 0;
}

void CameraNavigatorImpl::send(uint32_t type)
{
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    if (!messages)
        return;
    // The specific message goes out before the redraw request, each as a message object of its
    // own.
    for (const uint32_t kind : {type, ZStudio::kRedrawMessage}) {
        ZMessage::CMessage message;
        if (!message)
            return;
        message->setType(kind);
        messages->send(static_cast<ZStudio::CameraNavigator*>(this), nullptr, message.get());
    }
    if (mViewport)
        mViewport->update();
}

} // namespace ZStudioHost
