#include "HalvoranUIImpl.h"

#include "ErrorReport.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "navigator/Startup.h"
#include "uihelp/UIAttributeAccess.h"
#include "zshell/Application.h"

namespace HV {

namespace {

// The pages that take part in page switching, in the page table's order; developer
// mode adds the developer page.
constexpr std::array<uint32_t, 16> kPageTable = {
    PageMainMenu,
    PageGraphicsSettings,
    PageSettings,
    PageVideoSettings,
    PageAttractModeSettings,
    PageView,
    PageTime,
    PageHelp,
    PageDinosaurs,
    PageDocumentary,
    PageAbout,
    PageWhatsCool,
    PageWhatsNew,
    PageWhatsNext,
    PageCredits,
    PageObjectPanel,
};

constexpr ZUtils::Result kNotAControl = ZUtils::kFailure;

bool developerModeAllowed()
{
    ZUtils::Ptr<StartupService> startup = findStartupService();
    return startup && startup->isDeveloperModeAllowed();
}

} // namespace

HalvoranUIImpl::HalvoranUIImpl()
{
    mDeveloperMode = developerModeAllowed();
    mResolutions = ZUtils::Ptr<ResolutionManager>(kResolutionManagerClass);
    if (mResolutions)
        mResolutions->addListener(this);
    mMenuFader.set(1.0f);
    mManager = ZUtils::Ptr<UIManager>(kUIManagerClass);
    if (mManager)
        mManager->getRootControl(mRoot.put());
    if (mRoot)
        mRoot->addEventHandler(UIEventPointerClicked, this);
    mPlanets = ZUtils::Ptr<PlanetManager>(kPlanetManagerClass);
    mSettings = ZUtils::Ptr<HVRegistryConfig>(kHVRegistryConfigClass);
    registerMenuCommands();
    if (mRoot) {
        buildPages();
        mDataNotice = ZUtils::make<DataNoticeDisplay>(mRoot.get());
    }
    applySettings();
    if (mResolutions) {
        ModeSize mode;
        if (ZUtils::succeeded(mResolutions->getMode(mResolutions->getSelectedMode(), &mode)))
            resolutionChanged(mode);
    }
    mTicks = ZMessage::CTickBroadcaster();
    if (mTicks)
        mTicks->addListener(this, 0, 0.0f, 0, 0);
    ZUtils::Ptr<InfospaceSecurity> security;
    security.create(CInfospaceSecurity::kCLSID);
    if (security && ZUtils::succeeded(security->getAccount(mAccount.put())) && mAccount)
        mAccount->addListener(this);
}

HalvoranUIImpl::~HalvoranUIImpl()
{
    if (mTicks)
        mTicks->removeListener(this);
    if (mResolutions)
        mResolutions->removeListener(this);
    if (mDataNotice)
        mDataNotice->detach();
    // The controls hold their handler without a reference: take the pages and the
    // handler off the root, which outlives this object.
    if (mRoot) {
        for (const auto& page : mPages)
            mRoot->removeControl(page.get());
        if (mLogoIcon)
            mRoot->removeControl(mLogoIcon.get());
        for (const auto& overlay : mOverlays)
            mRoot->removeControl(overlay.get());
        mRoot->removeEventHandler(this);
    }
}

void HalvoranUIImpl::setNavigator(Navigator* navigator)
{
    mNavigator = ZUtils::Ptr<Navigator>(navigator);
    if (ZUtils::succeeded(registerMarkerLabels()))
        buildMarkerLabels(mRoot.get());
    mHintDelay = 5.0f;
    mHintHold = 10.0f;
    applySettings();
    updatePlanetState();
}

ZUtils::Result HalvoranUIImpl::getNavigator(Navigator** out)
{
    if (!out)
        return ZUtils::kFailure;
    *out = mNavigator.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::targetChanged(Clickable*)
{
    openObjectPanel(nullptr);
    updatePlanetState();
    openPlanetEditor(nullptr);
    openStarEditor(nullptr);
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::toggleHelp()
{
    ZUtils::Ptr<UIControl> help;
    if (mRoot)
        mRoot->findControl(PageHelp, help.put());
    if (help && getUIFloat(help.get(), UIAttrAlpha, 0.0f) > 0.0f)
        togglePage(MenuCloseAll);
    else
        togglePage(PageHelp);
}

ZUtils::Result HalvoranUIImpl::showMenu()
{
    mMenuFader.set(1.0f);
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::hideMenu()
{
    int32_t saved = 0;
    if (mSettings && mSettings->getInt("LanscapeDetail", &saved, kAppSection) && (saved == 1 || saved == 2))
        setLandscapeDetail(CommandLandscapeLow + uint32_t(saved), false);
    mMenuFader.fadeTo(0.0f, 1.0f);
}

bool HalvoranUIImpl::isMenuVisible()
{
    return mMenuFader.value() > 0.0f;
}

ZUtils::Result HalvoranUIImpl::handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event)
{
    ZUtils::Ptr<UIControl> control;
    if (!source || !event || ZUtils::failed(control.query(source)))
        return kNotAControl;
    if (control.get() == static_cast<UIControl*>(mRoot.get()) && event->getSymbol() == UIEventPointerClicked) {
        ZUtils::Ptr<ZShell::ValueGenerator> button;
        if (ZUtils::succeeded(event->getArgument(1, button.put())) && button) {
            if (button->getInt() == 0)
                togglePage(MenuCloseAll);
            else if (button->getInt() == 1)
                openObjectPanelAtPointer(event);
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
    refreshResolutionMarks();
    const float width = float(mode.width);
    const bool wide = mode.height > 0 && double(mode.width) / double(mode.height) >= 3.0 && mode.width > 2560;
    mPageOffset = wide ? ZMath::Vec2<float>(width / 3.0f, 0.0f) : ZMath::Vec2<float>(0.0f, 0.0f);
    auto place = [this](UIControl* control, ZMath::Vec2<float> at) {
        const ZMath::Vec2<float> position(at.x + mPageOffset.x, at.y + mPageOffset.y);
        const ZMath::Vec2<float> current = getUIVec2f(control, UIAttrPosition);
        if (current.x != position.x || current.y != position.y)
            setUIVec2f(control, UIAttrPosition, position);
    };
    if (mLogoIcon)
        place(mLogoIcon.get(), kLogoIconPosition);
    for (const auto& page : mPages)
        place(page.get(), kPagePosition);
    const ZMath::Vec2<float> screen(width, float(mode.height));
    auto sizeOf = [](UIControl* control) { return getUIVec2f(control, UIAttrSize); };
    if (mBlocker)
        setUIVec2f(mBlocker.get(), UIAttrSize, screen);
    for (UIControl* centred :
         {static_cast<UIControl*>(mSignInWindow.get()), static_cast<UIControl*>(mSignInErrorWindow.get()),
          static_cast<UIControl*>(mSplashPanel.get())}) {
        if (centred) {
            const ZMath::Vec2<float> size = sizeOf(centred);
            setUIVec2f(centred, UIAttrPosition,
                       ZMath::Vec2<float>((screen.x - size.x) / 2.0f, (screen.y - size.y) / 2.0f));
        }
    }
    if (mOfflineLabel) {
        const float height = sizeOf(mOfflineLabel.get()).y;
        setUIVec2f(mOfflineLabel.get(), UIAttrSize, ZMath::Vec2<float>(screen.x - 50.0f, height));
        place(mOfflineLabel.get(), ZMath::Vec2<float>(50.0f, screen.y - height - 10.0f));
    }
    if (mDataNotice)
        mDataNotice->place(screen.x, screen.y);
    if (mFooter) {
        const ZMath::Vec2<float> size = sizeOf(mFooter.get());
        setUIVec2f(mFooter.get(), UIAttrPosition, ZMath::Vec2<float>((screen.x - size.x) / 2.0f, screen.y - size.y));
    }
    if (mHelpHint)
        setUIVec2f(mHelpHint.get(), UIAttrPosition,
                   ZMath::Vec2<float>((screen.x - sizeOf(mHelpHint.get()).x) / 2.0f, 15.0f));
    if (mMenuHint && mLogoIcon)
        place(mMenuHint.get(), ZMath::Vec2<float>(10.0f, kLogoIconPosition.y + sizeOf(mLogoIcon.get()).y + 5.0f));
    mScreen = screen;
    placeDateLabels();
}

const char* HalvoranUIImpl::errorText(uint32_t code)
{
    mErrorReport = composeErrorReport(code);
    return mErrorReport.c_str();
}

void HalvoranUIImpl::setLogoIconActive(bool active)
{
    if (mLogoIcon)
        setUIUInt(mLogoIcon.get(), UIAttrAction, active ? uint32_t(PageMainMenu) : 0u);
}

ZUtils::Result HalvoranUIImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    mMenuFader.update(seconds);
    if (mRoot) {
        ZUtils::Ptr<UIControl> panel;
        if (ZUtils::succeeded(mRoot->findControl(MenuPanel, panel.put())) && panel)
            setUIFloat(panel.get(), UIAttrAlpha, mMenuFader.value() * (mDeveloperMode ? 0.5f : 1.0f));
    }
    followScreenSize();
    refreshDateLabels();
    placeDateLabels();
    refreshTimeReadouts();
    if (mHintDelay > 0.0f) {
        mHintDelay -= seconds;
        if (mHintDelay <= 0.0f) {
            mHintFader.fadeTo(1.0f, 1.0f);
            mHintHold = 10.0f;
        }
    } else if (mHintHold > 0.0f) {
        mHintHold -= seconds;
        if (mHintHold <= 0.0f)
            mHintFader.fadeTo(0.0f, 1.0f);
    }
    mHintFader.update(seconds);
    for (UILabel* hint : {mMenuHint.get(), mHelpHint.get()})
        if (hint)
            setUIFloat(hint, UIAttrAlpha, mHintFader.value());
    if (mNavigator) {
        ZUtils::Ptr<Clickable> target;
        mNavigator->getCurrentClickable(target.put());
        updateSplash(target.get());
    }
    if (mRelayoutPending && mManager) {
        mManager->requestLayout();
        mRelayoutPending = false;
    }
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::addMenuCommand(const char* label, uint32_t symbol, MenuCommand::Handler handler)
{
    mCommands[symbol] = MenuCommand{label ? label : "", handler};
}

bool HalvoranUIImpl::removeMenuCommand(uint32_t symbol)
{
    return mCommands.erase(symbol) > 0;
}

void HalvoranUIImpl::runMenuCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event)
{
    auto found = mCommands.find(symbol);
    if (found == mCommands.end() || !found->second.handler)
        return;
    (this->*found->second.handler)(symbol, clicked, event);
}

std::vector<uint32_t> HalvoranUIImpl::pageTable() const
{
    std::vector<uint32_t> rows(kPageTable.begin(), kPageTable.end());
    if (mDeveloperMode)
        rows.push_back(PageDeveloperSettings);
    return rows;
}

void HalvoranUIImpl::togglePage(uint32_t symbol)
{
    const std::vector<uint32_t> rows = pageTable();
    if (!mPageRowsFound && mRoot) {
        mPageRowsFound = true;
        mPageRows.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            mRoot->findControl(rows[i], mPageRows[i].put());
    }
    for (size_t i = 0; i < mPageRows.size(); ++i) {
        UIControl* page = mPageRows[i].get();
        if (!page)
            continue;
        const bool show = rows[i] == symbol && getUIFloat(page, UIAttrAlpha, 0.0f) <= 0.0f;
        setUIFloat(page, UIAttrAlpha, show ? 1.0f : 0.0f);
    }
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

ZUtils::Result HalvoranUIImpl::runModeCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    togglePage(MenuCloseAll);
    return mNavigator ? mNavigator->handleCommand(symbol) : ZUtils::kSuccess;
}

} // namespace HV
