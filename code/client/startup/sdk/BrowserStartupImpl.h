// The start-up object (class "HV::CBrowserStartup"): an open action of the application
// database whose tick machine finds the navigator, builds the scene around it and hands
// it to the menu system.
#pragma once

#include "planet/Navigator.h"
#include "startup/BrowserStartup.h"
#include "uihelp/HalvoranUI.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/Zone.h"
#include "zscenerenderables/CameraLayer.h"
#include "zstore/OpenActions.h"
#include "zutils/Implement.h"

namespace HV {

class BrowserStartupImpl final
    : public ZStore::OpenActionListBase<
          ZUtils::ImplementAggregatable<BrowserStartup, ZIO::Persistent, ZMessage::TickListener>> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit BrowserStartupImpl(ZUtils::Unknown* outer);

    ZUtils::Result run() override;
    bool hasRun() override { return mStarted; }
    ZUtils::Result setEra(int32_t era) override;
    int32_t getEra() override { return mEra; }
    ZUtils::Result setWindow(ZDraw::WindowSetup* window) override;
    ZDraw::WindowSetup* getWindow() override { return mWindow; }
    ZUtils::Result setDeveloperMode(bool on) override;
    int32_t getState() override { return mState; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kBrowserStartupClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // One step of the machine.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    // The steps of the machine: each answers whether the state may move on.
    bool findNavigator();
    bool buildScene();
    void setUpScene();
    bool handOverNavigator();
    void finish();
    // Leaves the tick broadcaster.
    void stopTicking();

    // The navigator once its reference resolves to a loaded object (null before).
    ZUtils::Ptr<Navigator> resolvedNavigator();
    ZUtils::Result persistActions(ZIO::Codec* codec);

    int32_t mEra = 0;
    ZDraw::WindowSetup* mWindow = nullptr;
    int32_t mState = 0;
    ZUtils::Ptr<ZScene::Zone> mZone;
    ZUtils::Ptr<ZScene::CameraLayer> mCameraLayer;
    // The navigator's reference: its object id in the database of that id.
    uint32_t mNavigatorId = 0;
    ZUtils::UUID mNavigatorDatabase{};
    ZUtils::Ptr<Navigator> mNavigator;
    ZUtils::Ptr<HalvoranUI> mMenu;
    bool mStarted = false;
};

} // namespace HV
