// The menu system object: the navigation between the pages, the logo icon and the main
// menu page; the pages themselves (settings, time, view, information, developer, object
// panel, planet and star editors, account display, screen overlays, marker labels) are
// objects of their own over the shared menu context.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "AccountDisplay.h"
#include "DataNoticeDisplay.h"
#include "DeveloperPage.h"
#include "InformationPages.h"
#include "MarkerLabels.h"
#include "MenuContext.h"
#include "ObjectPanel.h"
#include "PlanetEditor.h"
#include "ScreenOverlays.h"
#include "SettingsPages.h"
#include "StarEditor.h"
#include "TimePage.h"
#include "ViewPage.h"
#include "misc/AppServices.h"
#include "uihelp/HalvoranUI.h"
#include "zaccount/InfospaceSecurity.h"
#include "zmessage/TickBroadcaster.h"
#include "zshellext/EventSource.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class HalvoranUIImpl final : public ZUtils::Implement<HalvoranUI, ZShellExt::EventHandler, ResolutionChangeListener,
                                                      ZMessage::TickListener, InfospaceSecurityListener> {
public:
    HalvoranUIImpl();
    ~HalvoranUIImpl() override;

    // HalvoranUI
    void setNavigator(Navigator* navigator) override;
    ZUtils::Result getNavigator(Navigator** out) override;
    ZUtils::Result targetChanged(Clickable* clickable) override;
    void toggleHelp() override;
    void addDocumentary(int32_t index) override;
    void removeDocumentary(int32_t index) override;
    ZUtils::Result showMenu() override;
    void hideMenu() override;
    bool isMenuVisible() override;
    void showLoadingIndication() override;
    void hideLoadingIndication() override;
    void clearBannerSubject() override;
    void reapplyLandscapeDetail() override;

    // ZShellExt::EventHandler: a click on the root's background, or on a control with
    // an action symbol.
    ZUtils::Result handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event) override;
    // ResolutionChangeListener: moves the pages aside on a wide display.
    void resolutionChanged(const ModeSize& mode) override;
    // ZMessage::TickListener: the menu panel's fade, the overlays and a pending relayout.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;
    // InfospaceSecurityListener: the account display follows the account's state.
    ZUtils::Result securityChanged(uint32_t state, uint32_t code) override;
    ZUtils::Result securityNotice(uint32_t code, uint32_t reserved) override;

    void addMenuCommand(const char* label, uint32_t symbol, MenuCommand::Handler handler);
    bool removeMenuCommand(uint32_t symbol);
    void runMenuCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    const std::map<uint32_t, MenuCommand>& commands() const { return mMenu.commands(); }
    // The logo icon opens the main menu when active; inactive, its action is 0.
    void setLogoIconActive(bool active);
    UIControl* logoIcon() const { return mLogoIcon.get(); }
    // Opens the page of the symbol when it is hidden and closes every other page of the
    // page table; the symbol of the open page, or 0, closes them all.
    void togglePage(uint32_t symbol) { mMenu.togglePage(symbol); }
    // The navigation pages in creation order (the object panel is not one of them).
    const std::vector<ZUtils::Ptr<UIPanel>>& pages() const { return mMenu.pages(); }
    // The page symbols of the page table, in its order: 16 rows, 17 in developer mode.
    std::vector<uint32_t> pageTable() const { return mMenu.pageTable(); }
    bool developerMode() const { return mMenu.developerMode; }
    // Applies the saved settings to the engine and sets the settings' check marks.
    void applySettings() { mSettings.apply(); }

    SettingsPages& settings() { return mSettings; }
    DeveloperPage& developer() { return mDeveloper; }
    TimePage& time() { return mTime; }
    ViewPage& view() { return mView; }
    ObjectPanel& objectPanel() { return mObjectPanel; }
    PlanetEditor& planetEditor() { return mPlanetEditor; }
    StarEditor& starEditor() { return mStarEditor; }
    AccountDisplay& account() { return mAccount; }
    ScreenOverlays& overlays() { return mOverlays; }
    // The notice of data that could not be fetched (null without a root).
    DataNoticeDisplay* dataNotice() const { return mDataNotice.get(); }

private:
    // The navigation commands: a page opened, the program left, a mode of the navigator.
    ZUtils::Result openPageCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result exitCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result runModeCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // Fills the command table with the navigation commands.
    void registerMenuCommands();
    // Builds the overlays, the logo icon and every page under the root container.
    void buildPages();
    // Lays the screen out again when the draw device's back buffer is not of the size
    // laid out last: the window is not always of a display mode the resolution manager
    // selected (it may select none).
    void followScreenSize();

    MenuContext mMenu;
    DeveloperPage mDeveloper;
    SettingsPages mSettings;
    TimePage mTime;
    ViewPage mView;
    InformationPages mInformation;
    PlanetEditor mPlanetEditor;
    StarEditor mStarEditor;
    ObjectPanel mObjectPanel;
    AccountDisplay mAccount;
    ScreenOverlays mOverlays;
    MarkerLabels mMarkers;
    ZUtils::Ptr<ZMessage::TickBroadcaster> mTicks;
    ZUtils::Ptr<UIControl> mLogoIcon;
    ZUtils::Ptr<DataNoticeDisplay> mDataNotice;
    // The screen size laid out last; none before the first layout.
    ZMath::Vec2<float> mScreen = ZMath::Vec2<float>(0.0f, 0.0f);
};

} // namespace HV
