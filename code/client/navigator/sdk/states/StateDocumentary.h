// A documentary: its plan runs from the present scene, the target following the
// clickable the camera is under; at its end the date comes back and the attract show
// goes on with shots of the target's class. Navigation input goes to exploration;
// leaving runs the documentary's cleanup script.
#pragma once

#include "NavigatorState.h"
#include "SavedDate.h"
#include "navigator/Documentary.h"
#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace HV {

class StateDocumentary final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onEnter() override
    {
        mDateFound.save();
        if (mNavigator.isFaded())
            mNavigator.fade(0.0f, 1.0f);
        ZUtils::Ptr<ZUtils::Unknown> plan;
        if (Documentary* documentary = mNavigator.documentary())
            documentary->getPlan(plan.put());
        mNavigator.plans().run(plan.get());
        mHintTimer = kHintSeconds;
        return kStay;
    }
    ZUtils::Result onUpdate(float elapsed) override
    {
        mNavigator.targetClickableAboveCamera();
        PlanRunner& plans = mNavigator.plans();
        const float length = plans.length();
        if (!mNavigator.isFading() && plans.seconds() >= length - 1.0f)
            mNavigator.fade(1.0f, 1.0f);
        if (plans.seconds() >= length)
            plans.stop();
        if (!plans.isRunning()) {
            mDateFound.restore();
            Clickable* target = mNavigator.target();
            if (AttractShotSelector* shots = mNavigator.shotSelector(); target && shots)
                shots->setShotClass(target->getClickableClass());
            return post(kStateAttract);
        }
        if (mNavigator.navigationInput())
            return post(kStateInteractive);
        cursorHint(mHintTimer, elapsed);
        return kStay;
    }
    ZUtils::Result onLeave() override
    {
        mNavigator.plans().stop();
        ZUtils::Ptr<ZIO::MediaObject> cleanup;
        Documentary* documentary = mNavigator.documentary();
        if (documentary && ZUtils::succeeded(documentary->getCleanupScript(cleanup.put())) && cleanup)
            mNavigator.sceneScript().run(cleanup.get());
        mNavigator.fadeCursor(1.0f, 0.5f);
        return kStay;
    }

private:
    // Back to the present when the documentary began in it, else to the date it began at.
    SavedDate mDateFound;
    float mHintTimer = kHintSeconds;
};

} // namespace HV
