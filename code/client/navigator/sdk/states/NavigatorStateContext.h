// NavigatorStateContext: the navigator as its machine's states see it, and all that a
// state may read or ask of it: the camera and its controllers, the target, the show's
// plans and shots, the fades and captions, the user's input of the frame, the
// machine's transitions and the start-up. The navigator implements it; each state is
// given it when it is made. The navigator outlives its states and is not counted by
// them.
#pragma once

#include <stdint.h>

#include "PlanRunner.h"
#include "SceneScript.h"
#include "misc/ScreenOverlays.h"
#include "navigator/AttractShots.h"
#include "navigator/Clickables.h"
#include "navigator/Documentary.h"
#include "zscene/Node.h"
#include "zscenerenderables/Camera.h"
#include "zutils/Result.h"

namespace HV {

class NavigatorStateContext {
public:
    // The camera: its transform, the controllers that carry it, and where it hangs.
    virtual ZScene::Camera* camera() const = 0;
    virtual ControllableTransform* cameraTransform() const = 0;
    virtual InteractiveController* interactiveController() const = 0;
    virtual TransitionController* transitionController() const = 0;
    // Moves the camera transform under the node, keeping its place and orientation in
    // the world.
    virtual void attachCamera(ZScene::Node* node) = 0;
    // Under the clickable's node, or under the node that places it when the clickable
    // follows a tracked ray.
    virtual void attachCameraToTarget(Clickable* clickable) = 0;
    // The camera control of exploration: drags, looks and zooms of the interactive
    // controller from the mouse and the keys.
    virtual void applyCameraInput() = 0;

    // The target and the clickables.
    virtual Clickable* target() const = 0;
    virtual void setTarget(Clickable* clickable) = 0;
    // Makes the known clickable nearest above the camera transform, up the chain of its
    // parents, the target; nothing when there is none.
    virtual void targetClickableAboveCamera() = 0;
    virtual ClickableManager* clickableManager() const = 0;

    // The show: the plan of the shot or the documentary shown, the shots, the
    // documentary and the scripts.
    virtual PlanRunner& plans() = 0;
    virtual AttractShotSelector* shotSelector() const = 0;
    // The target (when given) made the navigator's, the camera attached to it, and the
    // shot's plan run.
    virtual void playShot(AttractShot* shot, Clickable* target) = 0;
    virtual Documentary* documentary() const = 0;
    virtual SceneScript& sceneScript() = 0;

    // The overlays: the fade to black, the cursor and the captions.
    virtual void fade(float alpha, float seconds) = 0;
    // Whether the scene shows faded (the fader's opacity is not 0), and whether a fade
    // is still running.
    virtual bool isFaded() = 0;
    virtual bool isFading() = 0;
    virtual Fader* fader() const = 0;
    virtual void fadeCursor(float alpha, float seconds) = 0;
    // The benchmark's caption on its overlays; null hides it.
    virtual void showCaption(const char* text) = 0;
    // The launcher's developer caption, when there is a launcher.
    virtual void setDeveloperCaption(const char* text) = 0;

    // The user's input of the frame: any input at all, and input that steers the camera.
    virtual bool anyInput() const = 0;
    virtual bool navigationInput() const = 0;
    virtual void clearNavigationInput() = 0;
    // Whether the view reset's key (R) was released this frame.
    virtual bool resetViewReleased() = 0;

    // The machine: the event posted (refused without a transition for it), the event
    // that led to the current state, and the seconds in it.
    virtual ZUtils::Result postEvent(uint32_t event) = 0;
    virtual uint32_t getLastEvent() const = 0;
    virtual float getStateTime() = 0;

    // The start-up: whether the scene is set up; its end when the starting state is
    // left (the scene fix-up, the overlays, the input bindings and the account's
    // connection); the starting shot played; loading ended.
    virtual bool isSceneSetUp() = 0;
    virtual void finishStartup() = 0;
    virtual void markStarted() = 0;
    virtual void endStarting() = 0;

    // The navigator's settings.
    virtual bool getIdleAttract() = 0;
    virtual float getFrameRate() = 0;

protected:
    ~NavigatorStateContext() = default;
};

} // namespace HV
