// The attract show: attract shots one after another, each faded in and out, a shot
// with a lead-in after its lead-in; navigation input goes to exploration.
#pragma once

#include "NavigatorState.h"
#include "uihelp/HalvoranUI.h"
#include "zutils/Ptr.h"

namespace HV {

class StateAttract final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onEnter() override
    {
        if (!mNavigator.plans().isRunning()) {
            clearPendingShot();
            playNextShot();
        }
        if (mNavigator.isFaded())
            mNavigator.fade(0.0f, 1.0f);
        mHintTimer = kHintSeconds;
        return kStay;
    }
    ZUtils::Result onUpdate(float elapsed) override
    {
        PlanRunner& plans = mNavigator.plans();
        if (!mNavigator.isFading() && plans.seconds() >= plans.length() - 1.0f)
            mNavigator.fade(1.0f, 1.0f);
        if (!plans.isRunning()) {
            mNavigator.setDeveloperCaption("");
            if (AttractShotSelector* shots = mNavigator.shotSelector())
                shots->setDirection(1);
            playNextShot();
            mNavigator.fade(0.0f, 1.0f);
        }
        if (mNavigator.navigationInput())
            return post(kStateInteractive);
        cursorHint(mHintTimer, elapsed);
        return kStay;
    }
    ZUtils::Result onLeave() override
    {
        mNavigator.setDeveloperCaption("");
        mNavigator.plans().stop();
        clearPendingShot();
        ZUtils::Ptr<HalvoranUI> menu(kHalvoranUIClass);
        if (menu)
            menu->clearBannerSubject();
        mNavigator.fadeCursor(1.0f, 0.5f);
        return kStay;
    }

private:
    // The pending shot with its target when there is one (the pending pair is cleared),
    // else the selector's next shot, after its lead-in when it has one. The selector's
    // failure when it has no shot.
    ZUtils::Result playNextShot()
    {
        if (mPendingShot) {
            ZUtils::Ptr<AttractShot> shot = mPendingShot;
            ZUtils::Ptr<Clickable> target = mPendingShotTarget;
            clearPendingShot();
            mNavigator.playShot(shot.get(), target.get());
            return ZUtils::kSuccess;
        }
        AttractShotSelector* shots = mNavigator.shotSelector();
        if (!shots)
            return ZUtils::kFailure;
        ZUtils::Ptr<AttractShot> shot, leadIn;
        ZUtils::Ptr<Clickable> target, leadInTarget;
        const ZUtils::Result result = shots->nextShot(shot.put(), target.put(), leadIn.put(), leadInTarget.put());
        if (ZUtils::failed(result))
            return result;
        if (leadIn) {
            mPendingShot = shot;
            mPendingShotTarget = target;
            mNavigator.playShot(leadIn.get(), leadInTarget.get());
        } else {
            mNavigator.playShot(shot.get(), target.get());
        }
        return ZUtils::kSuccess;
    }
    void clearPendingShot()
    {
        mPendingShot = nullptr;
        mPendingShotTarget = nullptr;
    }

    ZUtils::Ptr<AttractShot> mPendingShot;
    ZUtils::Ptr<Clickable> mPendingShotTarget;
    float mHintTimer = kHintSeconds;
};

} // namespace HV
