#include "ScreenOverlays.h"

#include "DateText.h"
#include "MarkerPanelImpl.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIControlContainerBaseExt.h"
#include "uihelp/UIImage.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kSplashText = "Building Simulation";
// The dates' opacity (a stepped date shows alone, in the real date's place). Below 0.6
// the labels' outline no longer keeps their text readable over white cloud.
constexpr float kDateOpacity = 0.8f;
constexpr float kDateWidth = 360.0f;

// The two parts of the splash image the menu panel shows: their heights on the screen
// and their texture rows.
struct SplashPicture {
    float height, top, bottom;
};
constexpr SplashPicture kSplashPictures[] = {{612.0f, 0.40234375f, 1.0f}, {410.0f, 0.0f, 0.400390625f}};

} // namespace

ScreenOverlays::ScreenOverlays(MenuContext& menu) : mMenu(menu)
{
    mMenuFader.set(1.0f);
}

void ScreenOverlays::buildHints()
{
    // A label of the width (its height kept).
    auto wideLabel = [this](const char* text, float width = 300.0f) {
        ZUtils::Ptr<UILabel> label = mMenu.makeControl<UILabel>(kUILabelClass, mMenu.root.get());
        if (label) {
            mMenu.keepOverlay(label.get());
            label->setText(text);
            setUIVec2f(label.get(), UIAttrSize, ZMath::Vec2<float>(width, getUIVec2f(label.get(), UIAttrSize).y));
        }
        return label;
    };
    mMenuHint = wideLabel("Main Menu");
    mHelpHint = wideLabel("Press F1 for help");
    for (const ZUtils::Ptr<UILabel>& hint : {mMenuHint, mHelpHint})
        if (hint)
            setUIFloat(hint.get(), UIAttrAlpha, 0.0f);
    // The dates, right-aligned, wide enough for the longest ("28th September 2026
    // 23:59:59 (UTC)") on one line: a wrapped " (UTC)" would fall below the screen.
    mRealDateLabel = wideLabel("", kDateWidth);
    mSimulatedDateLabel = wideLabel("", kDateWidth);
    for (const ZUtils::Ptr<UILabel>& date : {mRealDateLabel, mSimulatedDateLabel}) {
        if (date) {
            date->setAlignment(2);
            setUIFloat(date.get(), UIAttrAlpha, kDateOpacity);
        }
    }
}

void ScreenOverlays::buildSplash(ZMath::Vec2<float> screen)
{
    mSplashPanel = mMenu.makeControl<UIPanel>(kUIPanelClass, mMenu.root.get());
    if (mSplashPanel) {
        mMenu.keepOverlay(mSplashPanel.get());
        mSplashPanel->setArrows(false, false, false, false);
        ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
        mSplashPanel->setLayout(horizontal.get());
        mSplashLabel = mMenu.makeControl<UILabel>(kUILabelClass, mSplashPanel.get());
        if (mSplashLabel) {
            mSplashLabel->setText(kSplashText);
            setUIFloat(mSplashLabel.get(), UIAttrAlpha, 1.0f);
        }
        setUIFloat(mSplashPanel.get(), UIAttrAlpha, 0.0f);
    }
    // The menu panel covers the screen with the splash pictures while the application
    // starts: a black backdrop, then two parts of the one splash image, each centred at
    // its natural size.
    mMenuPanel = mMenu.makeControl<UIControlContainer>(kUIGroupClass, mMenu.root.get());
    if (!mMenuPanel)
        return;
    mMenuPanel->setCommand(MenuPanel);
    mMenu.keepOverlay(mMenuPanel.get());
    if (ZUtils::Ptr<UIImage> backdrop = mMenu.makeControl<UIImage>(kUIImageClass, mMenuPanel.get()))
        backdrop->setColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    for (const SplashPicture& picture : kSplashPictures) {
        if (ZUtils::Ptr<UIImage> image = mMenu.makeControl<UIImage>(kUIImageClass, mMenuPanel.get())) {
            image->setImage("ui-splash-screen");
            image->setTextureRect(ZMath::Box2f(0.0f, picture.top, 1.0f, picture.bottom));
        }
    }
    placeMenuPanel(screen);
}

void ScreenOverlays::placeMenuPanel(ZMath::Vec2<float> screen)
{
    using Vec2 = ZMath::Vec2<float>;
    auto place = [](UIControl* control, Vec2 position, Vec2 size) {
        setUIVec2f(control, UIAttrPosition, position);
        setUIVec2f(control, UIAttrSize, size);
    };
    if (!mMenuPanel || mMenuPanel->controlCount() != 1 + std::size(kSplashPictures))
        return;
    place(mMenuPanel->getControl(0), Vec2(0.0f, 0.0f), screen);
    for (uint32_t i = 0; i < std::size(kSplashPictures); ++i) {
        const float height = kSplashPictures[i].height;
        place(mMenuPanel->getControl(i + 1), Vec2((screen.x - 1024.0f) / 2.0f, (screen.y - height) / 2.0f),
              Vec2(1024.0f, height));
    }
}

void ScreenOverlays::place(ZMath::Vec2<float> screen, UIControl* logoIcon)
{
    auto sizeOf = [](UIControl* control) { return getUIVec2f(control, UIAttrSize); };
    if (mSplashPanel) {
        const ZMath::Vec2<float> size = sizeOf(mSplashPanel.get());
        setUIVec2f(mSplashPanel.get(), UIAttrPosition,
                   ZMath::Vec2<float>((screen.x - size.x) / 2.0f, (screen.y - size.y) / 2.0f));
    }
    if (mHelpHint)
        setUIVec2f(mHelpHint.get(), UIAttrPosition,
                   ZMath::Vec2<float>((screen.x - sizeOf(mHelpHint.get()).x) / 2.0f, 15.0f));
    if (mMenuHint && logoIcon)
        mMenu.placeAside(mMenuHint.get(), ZMath::Vec2<float>(10.0f, kLogoIconPosition.y + sizeOf(logoIcon).y + 5.0f));
    // The menu panel was made for the screen size known then (none before a display
    // mode is selected): it covers the screen as it is now.
    placeMenuPanel(screen);
    mScreen = screen;
    placeDateLabels();
}

void ScreenOverlays::startHints()
{
    mHintDelay = 5.0f;
    mHintHold = 10.0f;
}

void ScreenOverlays::fadeMenu(float seconds)
{
    mMenuFader.step(seconds);
    if (mMenuPanel)
        setUIFloat(mMenuPanel.get(), UIAttrAlpha, mMenuFader.value() * (mMenu.developerMode ? 0.5f : 1.0f));
}

void ScreenOverlays::refresh(float seconds)
{
    refreshDateLabels();
    placeDateLabels();
    if (mHintDelay > 0.0f) {
        mHintDelay -= seconds;
        if (mHintDelay <= 0.0f) {
            mHintFader.fadeTo(1.0f, 1.0f);
            mHintHold = 10.0f;
        }
    } else if (mHintHold > 0.0f) {
        mHintHold -= seconds;
        if (mHintHold <= 0.0f) {
            mHintFader.fadeTo(0.0f, 1.0f);
            mHintsFadingOut = true;
        }
    }
    mHintFader.step(seconds);
    // Said once the hints are gone, so that what waits for the screen without them
    // (a picture taken after the start) knows when it is.
    if (mHintsFadingOut && mHintFader.value() <= 0.0f) {
        mHintsFadingOut = false;
        Z_LOG_INFO(kUICategory, "The start hints have faded out");
    }
    for (UILabel* hint : {mMenuHint.get(), mHelpHint.get()}) {
        if (!hint)
            continue;
        setUIFloat(hint, UIAttrAlpha, mHintFader.value());
        // No city label covers a hint while it shows.
        std::optional<ZMath::Box2f> box;
        if (mHintFader.value() > 0.0f) {
            const ZMath::Vec2<float> at = getUIVec2f(hint, UIAttrPosition), size = getUIVec2f(hint, UIAttrSize);
            box = ZMath::Box2f(at.x, at.y, at.x + size.x, at.y + size.y);
        }
        keepMarkerLabelsOff(hint, box);
    }
}

void ScreenOverlays::refreshDateLabels()
{
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date || !mRealDateLabel || !mSimulatedDateLabel)
        return;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    date->getRealDate(&year, &month, &day, &hour, &minute, &second);
    const std::string real = dateText(year, month, day, hour, minute, second);
    date->getDate(&year, &month, &day, &hour, &minute, &second);
    const std::string simulated = dateText(year, month, day, hour, minute, second);
    // One date shows: the simulated one where it differs (the date stepped in developer
    // mode, or running at another speed) in the real one's place, which then hides, so
    // that no two dates stand one over the other.
    mRealDateLabel->setText(real.c_str());
    const bool differ = real != simulated;
    setUIBool(mSimulatedDateLabel.get(), UIAttrVisible, differ);
    setUIBool(mRealDateLabel.get(), UIAttrVisible, !differ);
    if (differ)
        mSimulatedDateLabel->setText(simulated.c_str());
    setUIFloat(mRealDateLabel.get(), UIAttrAlpha, kDateOpacity);
}

void ScreenOverlays::placeDateLabels()
{
    if (!mRealDateLabel || !mSimulatedDateLabel || mScreen.x <= 0.0f || mScreen.y <= 0.0f)
        return;
    const ZMath::Vec2<float> real = getUIVec2f(mRealDateLabel.get(), UIAttrSize);
    const ZMath::Vec2<float> at(mScreen.x - real.x - 20.0f, mScreen.y - real.y - 20.0f);
    for (UILabel* label : {mRealDateLabel.get(), mSimulatedDateLabel.get()}) {
        const ZMath::Vec2<float> current = getUIVec2f(label, UIAttrPosition);
        if (current.x != at.x || current.y != at.y)
            setUIVec2f(label, UIAttrPosition, at);
    }
}

void ScreenOverlays::hideSplash()
{
    if (!mSplashPanel || getUIFloat(mSplashPanel.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        return;
    setUIFloat(mSplashPanel.get(), UIAttrAlpha, 0.0f);
    mSplashCounter = 0;
}

void ScreenOverlays::updateSplash(Clickable* target)
{
    if (!mSplashPanel)
        return;
    const bool shown = getUIFloat(mSplashPanel.get(), UIAttrAlpha, 0.0f) > 0.0f;
    ZUtils::Ptr<Planet> planet = MenuContext::planetOf(target);
    if (!target || (planet && planet->isReady())) {
        if (!mLoading)
            hideSplash();
        return;
    }
    if (!planet)
        return;
    constexpr uint32_t kTicksPerStep = 30;
    if (mSplashCounter >= kTicksPerStep && mSplashLabel) {
        std::string text = std::string(kSplashText) + " for " + target->getName();
        if (shown)
            for (uint32_t dots = ((mSplashCounter - kTicksPerStep) / kTicksPerStep) % 4; dots > 0; --dots)
                text += " .";
        mSplashLabel->setText(text.c_str());
        setUIFloat(mSplashPanel.get(), UIAttrAlpha, 1.0f);
    }
    ++mSplashCounter;
}

void ScreenOverlays::showLoading(bool shown)
{
    mLoading = shown;
    if (!shown) {
        hideSplash();
        return;
    }
    if (mSplashPanel)
        setUIFloat(mSplashPanel.get(), UIAttrAlpha, 1.0f);
}

void ScreenOverlays::clearBannerSubject()
{
    if (mSplashLabel)
        mSplashLabel->setText(kSplashText);
    mSplashCounter = 0;
}

} // namespace HV
