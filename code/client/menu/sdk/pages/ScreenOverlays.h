// The overlays of the screen besides the account's: the start-up hints, the date labels
// at the bottom right, the splash panel that shows while a target planet is built (and
// as the loading indication), and the menu panel that covers the screen with the
// splash pictures while the application starts, with its fade.
#pragma once

#include <stdint.h>

#include <string>

#include "MenuContext.h"
#include "misc/LinearFader.h"

namespace HV {

class ScreenOverlays {
public:
    explicit ScreenOverlays(MenuContext& menu);

    // The hints and the date labels (drawn under the blocker).
    void buildHints();
    // The splash panel and the menu panel for a screen of that size (over the blocker).
    void buildSplash(ZMath::Vec2<float> screen);
    // The controls laid out again for a screen of that size (the menu panel covering it);
    // the menu hint goes under the logo icon.
    void place(ZMath::Vec2<float> screen, UIControl* logoIcon);
    // The hints fade in after 5 seconds and out 10 seconds later.
    void startHints();
    // The menu panel's fade stepped, and its opacity (half in developer mode).
    void fadeMenu(float seconds);
    // The date labels written and laid out, the hints' fades stepped.
    void refresh(float seconds);
    // The start-up splash: shown after 30 ticks of a target planet still being built,
    // its dots growing every 30 ticks, hidden once the planet is built; while the
    // loading indication is on it stays.
    void updateSplash(Clickable* target);
    // The loading indication: the splash panel at once, or hidden.
    void showLoading(bool shown);
    // The splash names no subject any more; its dots start again.
    void clearBannerSubject();

    // The menu panel's fade level to 1 at once, or to 0 over one second.
    void showMenu() { mMenuFader.set(1.0f); }
    void fadeMenuOut() { mMenuFader.fadeTo(0.0f, 1.0f); }
    bool menuVisible() const { return mMenuFader.value() > 0.0f; }

    UILabel* menuHint() const { return mMenuHint.get(); }
    UILabel* helpHint() const { return mHelpHint.get(); }
    UILabel* realDateLabel() const { return mRealDateLabel.get(); }
    UILabel* simulatedDateLabel() const { return mSimulatedDateLabel.get(); }
    UIPanel* splashPanel() const { return mSplashPanel.get(); }
    UILabel* splashLabel() const { return mSplashLabel.get(); }

private:
    // The real date in its label; the simulated date above it only when it differs,
    // the real date then dimmer.
    void refreshDateLabels();
    // The date labels at the bottom right of the screen laid out last, as large as their
    // texts have made them (a date wider than its label wraps onto a second line).
    void placeDateLabels();
    void hideSplash();
    // The menu panel's backdrop over the screen, its splash pictures centred.
    void placeMenuPanel(ZMath::Vec2<float> screen);

    MenuContext& mMenu;
    LinearFader mMenuFader;
    ZUtils::Ptr<UIControlContainer> mMenuPanel;
    ZUtils::Ptr<UILabel> mMenuHint;
    ZUtils::Ptr<UILabel> mHelpHint;
    ZUtils::Ptr<UILabel> mRealDateLabel;
    ZUtils::Ptr<UILabel> mSimulatedDateLabel;
    ZUtils::Ptr<UIPanel> mSplashPanel;
    ZUtils::Ptr<UILabel> mSplashLabel;
    // The start-up hints: seconds before they fade in, then before they fade out.
    LinearFader mHintFader;
    float mHintDelay = -1.0f;
    float mHintHold = -1.0f;
    bool mHintsFadingOut = false;
    uint32_t mSplashCounter = 0;
    bool mLoading = false;
    // The screen size laid out last; none before the first layout.
    ZMath::Vec2<float> mScreen = ZMath::Vec2<float>(0.0f, 0.0f);
};

} // namespace HV
