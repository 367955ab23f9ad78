/*
 * Wires the menu together: it holds the shared state mMenu and the parts built on it, such as
 * settings, editors, account and overlays, and passes outside events on to them. Construction
 * registers the commands, builds the controls and then lays them out; the navigator arrives later
 * through setNavigator. A click reaches handleEvent, which reads the control's action symbol and
 * runs the command of that symbol. The tick fades the menu, follows the screen size and refreshes
 * the readouts. This object is a listener of the tick, the resolutions and the root, so the
 * destructor has to take it off them.
 */
#include "HalvoranUIImpl.h"

#include "HIconImpl.h"
#include "menu/MenuSymbols.h"
#include "misc/ScreenExtent.h"
#include "navigator/Clickables.h"
#include "navigator/Startup.h"
#include "uihelp/UIAttributeAccess.h"
#include "zshell/Application.h"

namespace HV {

namespace {

constexpr ZUtils::Result kNotAControl = ZUtils::kFailure;

// Without a start-up service developer mode is off.
bool developerModeAllowed()
{
    ZUtils::Ptr<StartupService> startup = findStartupService();
    return startup && startup->isDeveloperModeAllowed();
}

} // namespace

// mSettings is built from mDeveloper, while mDeveloper needs two calls into mSettings; the lambdas
// break that circle by reaching mSettings through this when they are called. They must therefore
// not run before mSettings is constructed.
HalvoranUIImpl::HalvoranUIImpl()
    : mMenu(this),
      mDeveloper(
          mMenu, [this] { mSettings.refreshLandscapeMarks(); }, [this] { mSettings.restoreLandscapeDetail(); }),
      mSettings(mMenu, mDeveloper), mTime(mMenu), mView(mMenu), mInformation(mMenu), mPlanetEditor(mMenu),
      mStarEditor(mMenu), mObjectPanel(mMenu, mPlanetEditor),
      mAccount(mMenu, mSettings, [this](bool active) { setLogoIconActive(active); }), mOverlays(mMenu),
      mMarkers(mMenu, mObjectPanel)
{
    // Set before buildPages, which builds the developer page only when it is true.
    mMenu.developerMode = developerModeAllowed();
    mMenu.resolutions = ZUtils::Ptr<ResolutionManager>(kResolutionManagerClass);
    if (mMenu.resolutions)
        mMenu.resolutions->addListener(this);
    mMenu.manager = ZUtils::Ptr<UIManager>(kUIManagerClass);
    if (mMenu.manager)
        mMenu.manager->getRootControl(mMenu.root.put());
    if (mMenu.root)
        mMenu.root->addEventHandler(UIEventPointerClicked, this);
    mMenu.planets = ZUtils::Ptr<PlanetManager>(kPlanetManagerClass);
    mMenu.settings = ZUtils::Ptr<HVRegistryConfig>(kHVRegistryConfigClass);
    // The commands come before the pages, because the buttons take their text from the command
    // labels.
    registerMenuCommands();
    if (mMenu.root) {
        buildPages();
        mDataNotice = ZUtils::make<DataNoticeDisplay>(mMenu.root.get());
    }
    applySettings();
    // Lays out the controls just built for the mode already selected. When there is no such mode,
    // followScreenSize does the first layout from the tick.
    if (mMenu.resolutions) {
        ModeSize mode;
        if (ZUtils::succeeded(mMenu.resolutions->getMode(mMenu.resolutions->getSelectedMode(), &mode)))
            resolutionChanged(mode);
    }
    mTicks = ZMessage::CTickBroadcaster();
    if (mTicks)
        mTicks->addListener(this, 0, 0.0f, 0, 0);
    // Last, since the account's reports change the logo icon and other controls built above.
    mAccount.connect(this);
}

// The listeners go first, so that no tick or mode change arrives while the controls are being
// taken down.
HalvoranUIImpl::~HalvoranUIImpl()
{
    if (mTicks)
        mTicks->removeListener(this);
    if (mMenu.resolutions)
        mMenu.resolutions->removeListener(this);
    if (mDataNotice)
        mDataNotice->detach();
    // The controls hold their handler without a reference: take the pages and the
    // handler off the root, which outlives this object.
    if (UIControlContainer* root = mMenu.root.get()) {
        for (const auto& page : mMenu.pages())
            root->removeControl(page.get());
        if (mLogoIcon)
            root->removeControl(mLogoIcon.get());
        for (const auto& overlay : mMenu.overlays())
            root->removeControl(overlay.get());
        root->removeEventHandler(this);
    }
}

void HalvoranUIImpl::registerMenuCommands()
{
    const struct {
        const char* label;
        uint32_t symbol;
    } pages[] = {
        {"Main Menu", PageMainMenu},
        {"Graphics Settings >", PageGraphicsSettings},
        {"Developer Settings >", PageDeveloperSettings},
        {"Settings >", PageSettings},
        {"Video Settings >", PageVideoSettings},
        {"Attract Mode Settings >", PageAttractModeSettings},
        {"View >", PageView},
        {"Help >", PageHelp},
        {"Dinosaurs >", PageDinosaurs},
        {"About Halvoran >", PageAbout},
        {"Credits >", PageCredits},
        {"Documentary >", PageDocumentary},
        {"Time >", PageTime},
        {"What's Cool In Halvoran >", PageWhatsCool},
        {"What's New In Halvoran >", PageWhatsNew},
        {"What's Next In Halvoran >", PageWhatsNext},
        {"< Main Menu", MenuCloseAll},
    };
    // The handler receives the symbol and opens the page with it, so one handler serves the whole
    // table and a further page needs only a row here.
    for (const auto& page : pages)
        mMenu.addCommand(page.label, page.symbol, this, &HalvoranUIImpl::openPageCommand);
    mMenu.addCommand("Exit", CommandExit, this, &HalvoranUIImpl::exitCommand);
    mMenu.addCommand("Run benchmark", CommandRunBenchmark, this, &HalvoranUIImpl::runModeCommand);
    mMenu.addCommand("Attract mode", CommandAttractMode, this, &HalvoranUIImpl::runModeCommand);
}

void HalvoranUIImpl::buildPages()
{
    // Stays 0 x 0 when no mode can be read; resolutionChanged places the controls again once a
    // size is known.
    ZMath::Vec2<float> screen(0.0f, 0.0f);
    ModeSize mode;
    if (mMenu.resolutions && ZUtils::succeeded(mMenu.resolutions->getMode(mMenu.resolutions->getSelectedMode(), &mode)))
        screen = ZMath::Vec2<float>(float(mode.width), float(mode.height));
    // The overlays under the pages, in the order they are drawn, above the marker labels.
    mMarkers.buildLayer(mMenu.root.get());
    mAccount.buildFooter(screen);
    mOverlays.buildHints();
    mAccount.buildBlocker(screen);
    mOverlays.buildSplash(screen);
    mObjectPanel.buildKey(screen);
    mLogoIcon = mMenu.makeControl<UIControl>(kHIconClass, mMenu.root.get());
    if (mLogoIcon) {
        setUIVec2f(mLogoIcon.get(), UIAttrPosition, kLogoIconPosition);
        mLogoIcon->addEventHandler(UIEventPointerClicked, this);
    }
    // The icon is created with PageMainMenu as its action. This sets it to 0, so it does not open
    // the menu until mAccount calls for it.
    setLogoIconActive(false);

    if (ZUtils::Ptr<UIPanel> main = mMenu.makePage(PageMainMenu, "< Main Menu", MenuCloseAll)) {
        for (uint32_t symbol : {PageHelp, PageSettings, PageView, PageTime, PageAbout, CommandExit})
            mMenu.addButton(main.get(), symbol, UIButton::Push);
    }
    mSettings.build();
    mView.build();
    mTime.build();
    mInformation.build();
    mSettings.buildGraphics();
    if (mMenu.developerMode)
        mDeveloper.build();
    mObjectPanel.build();
    mPlanetEditor.build();
    mStarEditor.build();
    // Built last so that these windows lie over the pages.
    mAccount.buildSignInWindows();
}

// The navigator has to be stored first, since the marker labels are built from its list. The
// settings were applied once in the constructor, when there was no navigator, and are applied
// again now that there is one.
void HalvoranUIImpl::setNavigator(Navigator* navigator)
{
    mMenu.navigator = ZUtils::Ptr<Navigator>(navigator);
    mMarkers.buildMarkerLabels(mMenu.root.get());
    mOverlays.startHints();
    applySettings();
    mObjectPanel.updatePlanetState();
}

// On success the caller owns a reference and must release it; with no navigator *out is null and
// the result is kFailure.
ZUtils::Result HalvoranUIImpl::getNavigator(Navigator** out)
{
    if (!out)
        return ZUtils::kFailure;
    *out = mMenu.navigator.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// The new target is not passed on: null closes the object panel and both editors, which may still
// show the former one, and the topography key is brought up to date.
ZUtils::Result HalvoranUIImpl::targetChanged(Clickable*)
{
    mObjectPanel.openObjectPanel(nullptr);
    mObjectPanel.updatePlanetState();
    mPlanetEditor.openPlanetEditor(nullptr);
    mStarEditor.openStarEditor(nullptr);
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::toggleHelp()
{
    // An alpha above 0 counts as open, so a help page that is still fading is closed too. A page
    // that is not found counts as hidden.
    ZUtils::Ptr<UIControl> help = mMenu.findControl(PageHelp);
    if (help && getUIFloat(help.get(), UIAttrAlpha, 0.0f) > 0.0f)
        togglePage(MenuCloseAll);
    else
        togglePage(PageHelp);
}

void HalvoranUIImpl::addDocumentary(int32_t index)
{
    mView.addDocumentary(index);
}

void HalvoranUIImpl::removeDocumentary(int32_t index)
{
    mView.removeDocumentary(index);
}

ZUtils::Result HalvoranUIImpl::showMenu()
{
    mOverlays.showMenu();
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::hideMenu()
{
    reapplyLandscapeDetail();
    mOverlays.fadeMenuOut();
}

bool HalvoranUIImpl::isMenuVisible()
{
    return mOverlays.menuVisible();
}

void HalvoranUIImpl::showLoadingIndication()
{
    mOverlays.showLoading(true);
}

void HalvoranUIImpl::hideLoadingIndication()
{
    mOverlays.showLoading(false);
}

void HalvoranUIImpl::clearBannerSubject()
{
    mOverlays.clearBannerSubject();
}

void HalvoranUIImpl::reapplyLandscapeDetail()
{
    mSettings.reapplyLandscapeDetail();
}

// Runs the command of the control's action symbol. A source that is not a control, or has no
// action attribute, gives kNotAControl. A background click is dealt with first and then still goes
// through the action lookup, so its result depends on whether the root has an action.
ZUtils::Result HalvoranUIImpl::handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event)
{
    ZUtils::Ptr<UIControl> control;
    if (!source || !event || ZUtils::failed(control.query(source)))
        return kNotAControl;
    // The cast makes both sides UIControl pointers, so that the same object compares equal.
    // Argument 1 is the button: 0 closes the pages, 1 opens the object panel at the pointer.
    if (control.get() == static_cast<UIControl*>(mMenu.root.get()) && event->getSymbol() == UIEventPointerClicked) {
        ZUtils::Ptr<ZShell::ValueGenerator> button;
        if (ZUtils::succeeded(event->getArgument(1, button.put())) && button) {
            if (button->getInt() == 0)
                togglePage(MenuCloseAll);
            else if (button->getInt() == 1)
                mObjectPanel.openAtPointer(event);
        }
    }
    ZUtils::Ptr<ZShell::Attribute> action = uiAttribute(control.get(), UIAttrAction);
    if (!action)
        return kNotAControl;
    runMenuCommand(action->getUInt(), control.get(), event);
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::resolutionChanged(const ModeSize& mode)
{
    mSettings.refreshResolutionMarks();
    const float width = float(mode.width);
    // Both limits must hold: 5760 x 1080 has a ratio of 5.33 and moves the pages 1920 to the
    // right, one third of the width, while 2400 x 800 has a ratio of 3 but is too narrow. The
    // height test avoids a division by zero.
    const bool wide = mode.height > 0 && double(mode.width) / double(mode.height) >= 3.0 && mode.width > 2560;
    mMenu.pageOffset = wide ? ZMath::Vec2<float>(width / 3.0f, 0.0f) : ZMath::Vec2<float>(0.0f, 0.0f);
    mMenu.placeAside(mLogoIcon.get(), kLogoIconPosition);
    for (const auto& page : mMenu.pages())
        mMenu.placeAside(page.get(), kPagePosition);
    const ZMath::Vec2<float> screen(width, float(mode.height));
    mAccount.place(screen);
    if (mDataNotice)
        mDataNotice->place(screen.x, screen.y);
    mOverlays.place(screen, mLogoIcon.get());
    mInformation.fitToScreen(screen);
    // Remembered so that followScreenSize lays out again only when the size differs.
    mScreen = screen;
}

// Catches size changes that no mode change reports, such as a resized window. When the extent
// cannot be read, the last layout stays.
void HalvoranUIImpl::followScreenSize()
{
    int32_t width = 0, height = 0;
    if (!screenExtent(width, height))
        return;
    if (float(width) != mScreen.x || float(height) != mScreen.y)
        resolutionChanged(ModeSize{uint32_t(width), uint32_t(height)});
}

ZUtils::Result HalvoranUIImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    mOverlays.fadeMenu(seconds);
    followScreenSize();
    mOverlays.refresh(seconds);
    mTime.refreshReadouts();
    if (mMenu.navigator) {
        ZUtils::Ptr<Clickable> target = mMenu.currentClickable();
        mOverlays.updateSplash(target.get());
    }
    // Comes after the other steps, so one layout covers what they changed in this tick, however
    // many of them asked for it. Without a manager the request stays pending.
    if (mMenu.relayoutPending && mMenu.manager) {
        mMenu.manager->requestLayout();
        mMenu.relayoutPending = false;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::securityChanged(uint32_t state, uint32_t code)
{
    return mAccount.securityChanged(state, code);
}

ZUtils::Result HalvoranUIImpl::securityNotice(uint32_t code, uint32_t)
{
    return mAccount.securityNotice(code);
}

// Writes the action attribute that handleEvent reads on a click; the icon stays visible either
// way.
void HalvoranUIImpl::setLogoIconActive(bool active)
{
    if (mLogoIcon)
        setUIUInt(mLogoIcon.get(), UIAttrAction, active ? uint32_t(PageMainMenu) : 0u);
}

void HalvoranUIImpl::addMenuCommand(const char* label, uint32_t symbol, MenuCommand::Handler handler)
{
    mMenu.addCommand(label, symbol, std::move(handler));
}

bool HalvoranUIImpl::removeMenuCommand(uint32_t symbol)
{
    return mMenu.removeCommand(symbol);
}

void HalvoranUIImpl::runMenuCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event)
{
    mMenu.runCommand(symbol, clicked, event);
}

ZUtils::Result HalvoranUIImpl::openPageCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    togglePage(symbol);
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::exitCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    togglePage(MenuCloseAll);
    ZShell::CApplication application;
    return application ? application->quit() : ZUtils::kFailure;
}

// The symbol is handed on unchanged, which lets the benchmark and attract mode share this handler.
// Without a navigator the pages close and the result is still success.
ZUtils::Result HalvoranUIImpl::runModeCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    togglePage(MenuCloseAll);
    return mMenu.navigator ? mMenu.navigator->handleCommand(symbol) : ZUtils::kSuccess;
}

} // namespace HV
