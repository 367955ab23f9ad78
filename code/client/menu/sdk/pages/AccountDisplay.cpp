// What the menu shows of the user account: the black blocker over the scene until the
// user is signed in or offline, the sign-in window (its password field emptied whenever
// the window is hidden), the sign-in error window with the report of the failure, and
// the offline label with the failure's code word.
#include "AccountDisplay.h"
#include "ErrorReport.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"

namespace HV {

namespace {

// Changes only the alpha: a hidden control stays in the menu tree with its text, which is why the
// password has to be emptied separately. A null control is accepted, so callers need not test.
void show(UIControl* control, bool shown)
{
    if (control)
        setUIFloat(control, UIAttrAlpha, shown ? 1.0f : 0.0f);
}

} // namespace

// The commands are bound to this object, and the menu context and settings pages are held by
// reference. Those two must outlive it, and it must live as long as its commands can be run.
AccountDisplay::AccountDisplay(MenuContext& menu, SettingsPages& settings, std::function<void(bool)> setLogoIconActive)
    : mMenu(menu), mSettings(settings), mSetLogoIconActive(std::move(setLogoIconActive))
{
    mMenu.addCommand("Sign In", CommandSignIn, this, &AccountDisplay::signInCommand);
    mMenu.addCommand("Clear", CommandClearSignIn, this, &AccountDisplay::clearSignInCommand);
}

// Only the account is kept. If there is no security object or account, no listener is added,
// mAccount is not usable and signInCommand merely reports success.
void AccountDisplay::connect(InfospaceSecurityListener* listener)
{
    ZUtils::Ptr<InfospaceSecurity> security;
    security.create(CInfospaceSecurity::kCLSID);
    if (security && ZUtils::succeeded(security->getAccount(mAccount.put())) && mAccount)
        mAccount->addListener(listener);
}

void AccountDisplay::buildFooter(ZMath::Vec2<float> screen)
{
    mFooter = mMenu.makeControl<UIImage>(kUIImageClass, mMenu.root.get());
    if (!mFooter)
        return;
    mMenu.keepOverlay(mFooter.get());
    mFooter->setImage("ui-footer-text");
    mFooter->setTextureRect(ZMath::Box2f(0.0f, 0.0f, 1.0f, 1.0f));
    // Centred at the bottom edge: on a 1920 by 1080 screen the position is 560, 1018. place
    // repeats this when the screen size changes.
    setUIVec2f(mFooter.get(), UIAttrPosition, ZMath::Vec2<float>((screen.x - 800.0f) / 2.0f, screen.y - 62.0f));
    setUIVec2f(mFooter.get(), UIAttrSize, ZMath::Vec2<float>(800.0f, 62.0f));
}

// The blocker covers the whole screen from the start, while the offline label begins hidden;
// securityChanged then decides which of them is seen.
void AccountDisplay::buildBlocker(ZMath::Vec2<float> screen)
{
    mBlocker = mMenu.makeControl<UIImage>(kUIImageClass, mMenu.root.get());
    if (mBlocker) {
        mMenu.keepOverlay(mBlocker.get());
        mBlocker->setColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
        setUIVec2f(mBlocker.get(), UIAttrPosition, ZMath::Vec2<float>(0.0f, 0.0f));
        setUIVec2f(mBlocker.get(), UIAttrSize, screen);
    }
    mOfflineLabel = mMenu.makeControl<UILabel>(kUILabelClass, mMenu.root.get());
    if (mOfflineLabel) {
        mMenu.keepOverlay(mOfflineLabel.get());
        mOfflineLabel->setText("Offline");
        setUIFloat(mOfflineLabel.get(), UIAttrAlpha, 0.0f);
    }
}

ZUtils::Ptr<UIPanel> AccountDisplay::makeSignInPanel(uint32_t symbol, UILayout* layout)
{
    ZUtils::Ptr<UIPanel> panel = mMenu.makeControl<UIPanel>(kUIPanelClass, mMenu.root.get());
    if (!panel)
        return nullptr;
    mMenu.keepOverlay(panel.get());
    panel->setCommand(symbol);
    panel->setLayout(layout);
    // The height starts at 0. buildSignInWindows runs the layout once the children are in, and
    // place reads the panel's size afterwards to centre it.
    setUIVec2f(panel.get(), UIAttrSize, ZMath::Vec2<float>(500.0f, 0.0f));
    setUIFloat(panel.get(), UIAttrAlpha, 0.0f);
    return panel;
}

void AccountDisplay::buildSignInWindows()
{
    // A row of a caption and an editable field.
    auto fieldRow = [this](UIControlContainer* window, const char* caption) -> ZUtils::Ptr<UILabel> {
        // Only the field is returned, since its text is changed later; the caption is not kept.
        // The result is null when the row or field can't be made, so the caller must test it.
        ZUtils::Ptr<UIControlContainer> row = mMenu.makeControl<UIControlContainer>(kUIGroupClass, window);
        if (!row)
            return nullptr;
        ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
        row->setLayout(horizontal.get());
        if (ZUtils::Ptr<UILabel> label = mMenu.makeControl<UILabel>(kUILabelClass, row.get()))
            label->setText(caption);
        ZUtils::Ptr<UILabel> field = mMenu.makeControl<UILabel>(kUILabelClass, row.get());
        if (field) {
            field->setText("");
            field->setEditable(true);
        }
        return field;
    };

    ZUtils::Ptr<UILayout> signInLayout(kVerticalLayoutClass);
    mSignInWindow = makeSignInPanel(SignInWindow, signInLayout.get());
    if (mSignInWindow) {
        if (ZUtils::Ptr<UILabel> title = mMenu.makeControl<UILabel>(kUILabelClass, mSignInWindow.get())) {
            title->setText("Sign In To Halvoran");
            title->setAlignment(5);
        }
        mMenu.makeControl<UIControl>(kUISpacerClass, mSignInWindow.get());
        mUserNameField = fieldRow(mSignInWindow.get(), "Username:");
        ZUtils::Ptr<FocusReceiver> focus;
        if (mUserNameField && ZUtils::succeeded(focus.query(mUserNameField.get())))
            mSignInWindow->setFocusControl(focus.get());
        mPasswordField = fieldRow(mSignInWindow.get(), "Password:");
        if (mPasswordField)
            mPasswordField->setPassword(true);
        for (uint32_t symbol : {CommandSignIn, CommandClearSignIn, CommandExit})
            mMenu.addButton(mSignInWindow.get(), symbol, UIButton::Push);
        // Has to come after the last child is added, as the layout works on the controls the
        // window holds at that moment.
        if (signInLayout)
            signInLayout->layout(mSignInWindow.get());
    }

    ZUtils::Ptr<UILayout> errorLayout(kVerticalLayoutClass);
    mSignInErrorWindow = makeSignInPanel(SignInErrorWindow, errorLayout.get());
    if (mSignInErrorWindow) {
        mSignInMessage = mMenu.makeControl<UILabel>(kUILabelClass, mSignInErrorWindow.get());
        if (mSignInMessage)
            mSignInMessage->setText("Error");
        mMenu.addButton(mSignInErrorWindow.get(), CommandExit, UIButton::Push);
        if (errorLayout)
            errorLayout->layout(mSignInErrorWindow.get());
    }
}

void AccountDisplay::place(ZMath::Vec2<float> screen)
{
    auto sizeOf = [](UIControl* control) { return getUIVec2f(control, UIAttrSize); };
    if (mBlocker)
        setUIVec2f(mBlocker.get(), UIAttrSize, screen);
    for (UIControl* centred :
         {static_cast<UIControl*>(mSignInWindow.get()), static_cast<UIControl*>(mSignInErrorWindow.get())}) {
        if (centred) {
            // A window of 500 by 300 on a screen of 1920 by 1080 goes to 710, 390. The size is
            // read at each call because it depends on the window's content.
            const ZMath::Vec2<float> size = sizeOf(centred);
            setUIVec2f(centred, UIAttrPosition,
                       ZMath::Vec2<float>((screen.x - size.x) / 2.0f, (screen.y - size.y) / 2.0f));
        }
    }
    if (mOfflineLabel) {
        const float height = sizeOf(mOfflineLabel.get()).y;
        // Starting at x 50 with a width of 50 less than the screen, the label ends at the right
        // edge. With a height of 20 on a screen 1080 high, its y is 1050.
        setUIVec2f(mOfflineLabel.get(), UIAttrSize, ZMath::Vec2<float>(screen.x - 50.0f, height));
        mMenu.placeAside(mOfflineLabel.get(), ZMath::Vec2<float>(50.0f, screen.y - height - 10.0f));
    }
    if (mFooter) {
        const ZMath::Vec2<float> size = sizeOf(mFooter.get());
        setUIVec2f(mFooter.get(), UIAttrPosition, ZMath::Vec2<float>((screen.x - size.x) / 2.0f, screen.y - size.y));
    }
}

const char* AccountDisplay::errorText(uint32_t code)
{
    // Kept in a member because the returned pointer refers to its text. The next call replaces the
    // report, so use the pointer at once and don't store it.
    mErrorReport = composeErrorReport(code);
    return mErrorReport.c_str();
}

void AccountDisplay::hideSignInWindow()
{
    show(mSignInWindow.get(), false);
    if (mPasswordField)
        mPasswordField->setText("");
}

ZUtils::Result AccountDisplay::signInCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // The account service takes no credentials: the password is dropped at once, and
    // the service is asked for its state again, which the display follows.
    if (mPasswordField)
        mPasswordField->setText("");
    return mAccount ? mAccount->reportState() : ZUtils::kSuccess;
}

ZUtils::Result AccountDisplay::clearSignInCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    if (mUserNameField)
        mUserNameField->setText("");
    if (mPasswordField)
        mPasswordField->setText("");
    return ZUtils::kSuccess;
}

namespace {

// The application's "footeralwayson" option; false when the application has none.
bool footerAlwaysOn()
{
    ZShell::CApplication application;
    ZUtils::Ptr<ZShell::Options> options;
    ZUtils::Ptr<ZShell::Option> option;
    ZUtils::Ptr<ZShell::BoolOption> flag;
    // Each step needs the result of the one before, so the order must stay. An option that exists
    // but is not a boolean fails the last query and counts as false.
    if (!application || ZUtils::failed(application->getOptions(options.put())) || !options ||
        ZUtils::failed(options->findOption("footeralwayson", option.put())) || !option ||
        ZUtils::failed(flag.query(option.get())))
        return false;
    return flag->getValue();
}

} // namespace

ZUtils::Result AccountDisplay::securityChanged(uint32_t state, uint32_t code)
{
    const bool footerShownAlways = footerAlwaysOn();
    // Stored before the switch, so even a state not handled below is remembered; securityNotice
    // uses it to tell whether the user is offline.
    mAccountState = state;
    switch (state) {
    case AccountConnecting:
    case AccountLoading:
        show(mBlocker.get(), true);
        hideSignInWindow();
        mSetLogoIconActive(false);
        show(mOfflineLabel.get(), false);
        break;
    case AccountSignInRequired:
        show(mBlocker.get(), true);
        // The code decides which window appears: a failure shows the error window with its report,
        // and 0 shows the sign-in window with both fields emptied.
        if (code != 0) {
            if (mSignInMessage)
                mSignInMessage->setText(errorText(code));
            show(mSignInErrorWindow.get(), true);
        } else {
            show(mSignInWindow.get(), true);
            if (mUserNameField)
                mUserNameField->setText("");
            if (mPasswordField)
                mPasswordField->setText("");
        }
        mSetLogoIconActive(false);
        show(mOfflineLabel.get(), false);
        break;
    case AccountSignedIn: {
        show(mBlocker.get(), false);
        hideSignInWindow();
        mSetLogoIconActive(true);
        if (ZUtils::Ptr<UIButton> high = mMenu.findItem(CommandLandscapeHigh))
            high->setEnabled(true);
        // Signed in, the footer depends on the option; offline it is shown regardless.
        show(mFooter.get(), footerShownAlways);
        // The planet starts at low detail; hiding the menu applies the saved preset.
        int32_t saved = 0;
        // Low is applied without saving, so the user's choice survives: with a saved 2 the planet
        // goes to Low while 2 stays stored. A saved 0 or a missing value needs no change here.
        if (mMenu.settings && mMenu.settings->getInt("LanscapeDetail", &saved, kAppSection) && saved != 0)
            mSettings.setLandscapeDetail(CommandLandscapeLow, false);
        show(mOfflineLabel.get(), false);
        break;
    }
    case AccountOffline:
        show(mBlocker.get(), false);
        hideSignInWindow();
        mSetLogoIconActive(true);
        show(mFooter.get(), true);
        show(mOfflineLabel.get(), true);
        if (mOfflineLabel) {
            // The tooltip carries the full report and the label only the code word. With code 0
            // the tooltip keeps its earlier text.
            if (code != 0)
                mOfflineLabel->setToolTip(errorText(code));
            mOfflineLabel->setText(("Offline - Error Code: " + resultCodeWord(code)).c_str());
        }
        break;
    default:
        // An unhandled state leaves the display as it is and asks for no new layout.
        return ZUtils::kSuccess;
    }
    // Only requests the layout; the controls are not moved here, although the label's text and
    // what is shown may have changed.
    mMenu.relayoutPending = true;
    return ZUtils::kSuccess;
}

ZUtils::Result AccountDisplay::securityNotice(uint32_t code)
{
    if (mAccountState != AccountOffline || !mOfflineLabel)
        return ZUtils::kSuccess;
    // Adds to the text already shown, so further codes form a list after the first: "Offline -
    // Error Code: " with one word, then ", " and the next. A repeated code is added again, and the
    // next change to the offline state starts the list anew.
    mOfflineLabel->setText((std::string(mOfflineLabel->getText()) + ", " + resultCodeWord(code)).c_str());
    mMenu.relayoutPending = true;
    return ZUtils::kSuccess;
}

} // namespace HV
