// The navigator: the stored scene node (named "Navigator" in the scene database) that
// controls the explored scene. Other libraries find it by that name, or through the
// planet manager, and talk to it through this interface: the start-up hands it its
// zone, camera layer, input, window and era; the menu system sends it commands and
// documentaries; clickables start flights; the planet reads its camera.
//
// Names other parts use for these operations: setActive is setEnabled, setInputDevice
// is setInputManager, isPreparing is !isSceneSetUp; the menu's getWindowHandle is
// getWindow, getClickables is getClickableManager, getCurrentClickable is getTarget,
// flyToClickable is goToTarget, runMode is handleCommand, and its frame-rate clamp
// (slots 42 and 43) is setFrameRate and getFrameRate.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zutils/Unknown.h"

namespace ZInput {
class InputManager;
}

namespace ZScene {
class Camera;
class CameraLayer;
class Zone;
} // namespace ZScene

namespace ZStore {
class Database;
}

namespace HV {

class Clickable;
class ClickableManager;
class ControllableTransform;
class Documentary;

// The application's window handle, as the start-up hands it on.
using WindowHandle = void*;

class Navigator : public ZScene::Node {
public:
    Z_INTERFACE(Navigator, ZScene::Node, "{AB94D2F0-27B6-11DB-8F00-000FEA25C2F5}");

    // A disabled navigator does nothing in its update beyond the first-time set-up.
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual bool isEnabled() = 0;
    virtual ZUtils::Result setInputManager(ZInput::InputManager* manager) = 0;
    virtual ZUtils::Result getInputManager(ZInput::InputManager** out) = 0;
    // Millions of years, handed to the scene set-up.
    virtual ZUtils::Result setEra(int32_t era) = 0;
    virtual int32_t getEra() = 0;
    // Whether a long idle time in interactive exploration returns to attract mode.
    virtual ZUtils::Result setIdleAttract(bool idleAttract) = 0;
    virtual bool getIdleAttract() = 0;
    // The scene objects: each setter holds the object, each getter hands it out with a
    // reference (null when none).
    virtual ZUtils::Result setZone(ZScene::Zone* zone) = 0;
    virtual ZUtils::Result getZone(ZScene::Zone** out) = 0;
    virtual ZUtils::Result setCamera(ZScene::Camera* camera) = 0;
    virtual ZUtils::Result getCamera(ZScene::Camera** out) = 0;
    virtual ZUtils::Result setCameraLayer(ZScene::CameraLayer* layer) = 0;
    virtual ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) = 0;
    virtual ZUtils::Result setCameraTransform(ControllableTransform* transform) = 0;
    virtual ZUtils::Result getCameraTransform(ControllableTransform** out) = 0;
    virtual ZUtils::Result setClickableManager(ClickableManager* manager) = 0;
    virtual ZUtils::Result getClickableManager(ClickableManager** out) = 0;
    virtual ZUtils::Result playDocumentary(Documentary* documentary) = 0;
    // The current target, with a reference (null when none).
    virtual ZUtils::Result getTarget(Clickable** out) = 0;
    // Starts a flight to the clickable.
    virtual ZUtils::Result goToTarget(Clickable* clickable) = 0;
    // True until the loading state is left for the first time.
    virtual bool isStarting() = 0;
    // Keeps the first root object of the database.
    virtual ZUtils::Result addDatabaseReference(ZStore::Database* database) = 0;
    // A menu command symbol.
    virtual ZUtils::Result handleCommand(uint32_t command) = 0;
    virtual ZUtils::Result setWindow(WindowHandle* window) = 0;
    // kFailure without a window.
    virtual ZUtils::Result getWindow(WindowHandle** out) = 0;
    // Frames per second; a negative rate is refused with kInvalidData, 0 runs unpaced.
    virtual ZUtils::Result setFrameRate(float rate) = 0;
    virtual float getFrameRate() = 0;
    // True once the starting shot has been played.
    virtual bool hasStarted() = 0;
    // True once the navigator has set its scene up.
    virtual bool isSceneSetUp() = 0;
    // The clickable the camera is at or flying to (the current target), with a
    // reference; null when none.
    virtual ZUtils::Result getCurrentClickable(Clickable** out) = 0;
};

} // namespace HV
