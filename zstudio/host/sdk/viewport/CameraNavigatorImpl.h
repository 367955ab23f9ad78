// The host's camera navigator (kCameraNavigatorClass, made anew for each view): it
// takes the pointer events a viewport widget hands on (watch; the ones its current
// tool leaves) and moves the camera the viewport shows, or the one it was given,
// through the transform that places the camera; the events it moves the camera with
// are marked handled. Navigating is no undo step: it changes the view, as selecting
// does.
#pragma once

#include <stdint.h>

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "zmath/Vector.h"
#include "zsdescriptions/HostNavigator.h"
#include "zsdescriptions/HostViews.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {
class Transform;
}

namespace ZStudioHost {

class SceneViewport;

class CameraNavigatorImpl final : public ZUtils::Implement<ZStudio::CameraNavigator, ZStudio::EventHandler> {
public:
    // Radians of orbit per pixel dragged, and the zoom factor of one wheel step.
    static constexpr float kRadiansPerPixel = 0.01f;
    static constexpr float kZoomPerStep = 0.8f;
    // The steepest the view looks up or down when orbiting (radians).
    static constexpr float kMaxElevation = 1.4f;

    CameraNavigatorImpl();
    ~CameraNavigatorImpl() override;

    ZUtils::Result setCamera(ZScene::Camera* camera) override;
    ZUtils::Result setZoomLimits(float minimum, float maximum) override;
    ZUtils::Result setViewportRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    ZUtils::Result setEnabled(bool enabled) override;
    bool isEnabled() override { return mEnabled; }
    // A viewport's pointer event (answering ViewportEvent and ViewportPointer): a press
    // of the first button starts an orbit, of the middle one (or the first with Shift)
    // a pan, moves drag, a release ends, the wheel zooms; 0, or the kind of an event
    // left alone.
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;

    // Takes the viewport's pointer events (null: none's); while no camera is set, the
    // one it shows is moved, and its rectangle is the widget's.
    void watch(SceneViewport* viewport);

    // The moves the mouse makes, by the pixels dragged or the wheel steps (positive
    // towards the scene); false when there is no camera to move.
    bool orbit(QPointF pixels);
    bool pan(QPointF pixels);
    bool zoom(float steps);

private:
    struct Placement;

    ZUtils::Ptr<ZScene::Camera> camera() const;
    bool placement(Placement* out) const;
    QRect viewRect() const;
    void send(uint32_t type);

    QPointer<SceneViewport> mViewport;
    ZUtils::Ptr<ZScene::Camera> mCamera;
    float mMinimum = 0.01f;
    float mMaximum = 100000.0f;
    QRect mRect;
    bool mEnabled = true;
    enum class Drag { None, Orbit, Pan } mDrag = Drag::None;
    QPointF mLast;
};

} // namespace ZStudioHost
