// Interactive exploration: the interactive controller carries the camera around the
// target, steered by the user's input; when the idle-attract flag is set and the user
// has been idle long enough, the attract show returns.
#pragma once

#include "NavigatorState.h"
#include "misc/AppServices.h"
#include "zutils/Ptr.h"

namespace HV {

class StateInteractive final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onEnter() override
    {
        mIdleTime = 0.0f;
        mIdleAttractSeconds = idleAttractSeconds();
        if (mNavigator.isFaded())
            mNavigator.fade(0.0f, 1.0f);
        InteractiveController* controller = mNavigator.interactiveController();
        Clickable* target = mNavigator.target();
        if (controller)
            controller->setTarget(target);
        if (target)
            mNavigator.attachCameraToTarget(target);
        if (ControllableTransform* camera = mNavigator.cameraTransform())
            camera->setController(controller, mNavigator.camera());
        if (controller)
            controller->setEnabled(true);
        return kStay;
    }
    ZUtils::Result onUpdate(float elapsed) override
    {
        mNavigator.applyCameraInput();
        mIdleTime = mNavigator.anyInput() ? 0.0f : mIdleTime + elapsed;
        if (mNavigator.getIdleAttract() && mIdleTime > mIdleAttractSeconds) {
            if (AttractShotSelector* shots = mNavigator.shotSelector()) {
                shots->setShotClass(kShotClassAny);
                shots->setRandomOrder(true);
            }
            return post(kStateAttract);
        }
        return kStay;
    }
    ZUtils::Result onLeave() override
    {
        if (InteractiveController* controller = mNavigator.interactiveController())
            controller->setEnabled(false);
        if (ControllableTransform* camera = mNavigator.cameraTransform())
            camera->setController(nullptr, nullptr);
        return kStay;
    }

private:
    // Idle seconds before the attract show returns: the setting's, when it gives a
    // positive number of seconds, else practically never.
    static float idleAttractSeconds()
    {
        ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
        int32_t seconds = 0;
        if (settings && settings->getInt("IdleAttractSeconds", &seconds, "Halvoran2") && seconds > 0)
            return static_cast<float>(seconds);
        return 3.0e9f;
    }

    float mIdleTime = 0.0f;
    // Read from the settings on entering.
    float mIdleAttractSeconds = 0.0f;
};

} // namespace HV
