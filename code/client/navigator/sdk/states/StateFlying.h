// The flight to a clickable: it runs while the transition controller carries the
// camera, and navigation input hurries it. R ends it at once for exploration, which
// resets the view in the same frame: a flight that only turns the view has shown its
// target after a second but runs on for its time, and R pressed at a camera that looks
// arrived must not be lost to the hurry. Leaving unplugs the controller, which ends the
// transition, and makes the flight's target the navigator's.
#pragma once

#include "NavigatorState.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Ptr.h"

namespace HV {

class StateFlying final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onEnter() override
    {
        if (auto earth = ZStore::findNamedObject<ZScene::Node>("EarthOrientationTransform"))
            mNavigator.attachCamera(earth.get());
        TransitionController* transition = mNavigator.transitionController();
        if (ControllableTransform* camera = mNavigator.cameraTransform())
            camera->setController(transition, mNavigator.camera());
        if (transition)
            transition->start();
        mNavigator.clearNavigationInput();
        return kStay;
    }
    ZUtils::Result onUpdate(float) override
    {
        TransitionController* transition = mNavigator.transitionController();
        if (!transition || !transition->isRunning() || mNavigator.resetViewReleased())
            return post(kStateInteractive);
        if (mNavigator.navigationInput())
            transition->setTimeScale(kHurriedFlight);
        return kStay;
    }
    ZUtils::Result onLeave() override
    {
        ZUtils::Ptr<Clickable> target;
        if (TransitionController* transition = mNavigator.transitionController())
            transition->getTarget(target.put());
        if (ControllableTransform* camera = mNavigator.cameraTransform())
            camera->setController(nullptr, nullptr);
        if (target)
            mNavigator.setTarget(target.get());
        return kStay;
    }

private:
    // The flight's speed factor while the user steers during it.
    static constexpr float kHurriedFlight = 10.0f;
};

} // namespace HV
