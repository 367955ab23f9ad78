// Loading: the menu covers the scene with its loading indication while the camera waits
// in front of the Earth; the content's starting shot places the camera and waits, and
// once the scene has loaded the attract show begins. Without a starting shot a loaded
// planet is explored all the same. Leaving, the menu fades out.
#pragma once

#include <stdint.h>

#include "NavigatorState.h"
#include "planet/Planet.h"
#include "uihelp/HalvoranUI.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Ptr.h"

namespace HV {

class StateLoading final : public NavigatorState {
public:
    using NavigatorState::NavigatorState;

    ZUtils::Result onEnter() override
    {
        ZUtils::Ptr<HalvoranUI> menu(kHalvoranUIClass);
        if (menu) {
            menu->showMenu();
            menu->showLoadingIndication();
        }
        ZScene::CScreen screen;
        if (screen) {
            mSavedLoaderSlice = screen->getLoaderSlice();
            screen->setLoaderSlice(kLoadingLoaderSlice);
        }
        if (ZUtils::Ptr<Clickable> clickable = ZStore::findNamedObject<Clickable>("EarthClickable")) {
            mNavigator.setTarget(clickable.get());
            ZUtils::Ptr<ZScene::Node> node;
            if (ZUtils::succeeded(clickable->getNode(node.put())) && node)
                node->requestUpdate();
            mNavigator.attachCameraToTarget(clickable.get());
            if (ControllableTransform* camera = mNavigator.cameraTransform()) {
                camera->setLocalPosition(ZMath::Vec3<float>(0.0f, 0.0f, kLoadingCameraDistance));
                camera->requestUpdate();
            }
        }
        if (auto island = ZStore::findNamedObject<ZScene::Node>("IslandInvertibleTransform"))
            island->requestUpdate();
        mStartingShotPlayed = false;
        return kStay;
    }
    ZUtils::Result onUpdate(float) override
    {
        if (!mStartingShotPlayed) {
            AttractShotSelector* shots = mNavigator.shotSelector();
            ZUtils::Ptr<AttractShot> shot;
            ZUtils::Ptr<Clickable> target;
            if (shots)
                shots->getStartingShot(shot.put(), target.put());
            if (!shot || !target)
                return mNavigator.getStateTime() >= kStartingShotWaitSeconds && !isBusy(false)
                           ? exploreWithoutStartingShot()
                           : kStay;
            mNavigator.playShot(shot.get(), target.get());
            mStartingShotPlayed = true;
            mNavigator.markStarted();
            shots->setShotClass(kShotClassAny);
            shots->setRandomOrder(true);
            mFrames = 0;
        }
        // The starting shot's first frame places the camera; the shot then waits. The
        // frames go on counting while it waits (a paused executive is not running).
        PlanRunner& plans = mNavigator.plans();
        if (plans.hasExecutive() && ++mFrames == 1)
            plans.pause();
        // The state waits 2 s for the scene to load, or less once the target's planet is
        // ready to draw: the menu then fades out over the planet as soon as it can.
        if (mFrames < 2 || (mNavigator.getStateTime() < 2.0f && !targetPlanetReady()))
            return kStay;
        return isBusy(false) ? kStay : post(kStateAttract);
    }
    ZUtils::Result onLeave() override
    {
        ZScene::CScreen screen;
        if (screen)
            screen->setLoaderSlice(mSavedLoaderSlice);
        mNavigator.plans().resume();
        mNavigator.endStarting();
        ZUtils::Ptr<HalvoranUI> menu(kHalvoranUIClass);
        if (menu) {
            menu->hideLoadingIndication();
            menu->hideMenu();
        }
        return kStay;
    }

private:
    // The Screen's slice for queued background work while loading.
    static constexpr float kLoadingLoaderSlice = 0.0283333f;
    // Where the camera waits in front of the Earth while loading.
    static constexpr float kLoadingCameraDistance = -25341748.0f;
    // Seconds of loading after which a loaded planet shows without the content's
    // starting shot: the planet does not need the content, which may come late (a
    // server trickling its description) or not at all.
    static constexpr float kStartingShotWaitSeconds = 8.0f;

    // Without the content's starting shot, and without the world's Earth that loading
    // looks at, the camera had no target: it was not carried by the planet's frame (the
    // planet showed as a dark blue disc) and exploration had nothing to orbit. The first
    // clickable becomes the target then, seen from where loading placed the camera, as
    // the attract show's first view sees it.
    ZUtils::Result exploreWithoutStartingShot()
    {
        ClickableManager* clickables = mNavigator.clickableManager();
        ZUtils::Ptr<Clickable> clickable;
        if (!mNavigator.target() && clickables && clickables->getClickableCount() > 0 &&
            ZUtils::succeeded(clickables->getClickable(0, clickable.put())) && clickable) {
            mNavigator.setTarget(clickable.get());
            mNavigator.attachCameraToTarget(clickable.get());
        }
        return post(kStateInteractive);
    }

    // Whether the target is a planet that is ready to draw.
    bool targetPlanetReady() const
    {
        Clickable* target = mNavigator.target();
        ZUtils::Ptr<ZScene::Node> node;
        ZUtils::Ptr<Planet> planet;
        return target && ZUtils::succeeded(target->getNode(node.put())) && node &&
               ZUtils::succeeded(planet.query(node.get())) && planet->isReady();
    }

    float mSavedLoaderSlice = 0.0f;
    bool mStartingShotPlayed = false;
    // Frames since the starting shot was played.
    uint32_t mFrames = 0;
};

} // namespace HV
