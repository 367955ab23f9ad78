// What the menu shows of the user account: the black blocker over the scene until the
// user is signed in or offline, the sign-in window (its password field emptied whenever
// the window is hidden), the sign-in error window with the report of the failure, and
// the offline label with the failure's code word.
#include "ErrorReport.h"
#include "HalvoranUIImpl.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"

namespace HV {

namespace {

void show(UIControl* control, bool shown)
{
    if (control)
        setUIFloat(control, UIAttrAlpha, shown ? 1.0f : 0.0f);
}

} // namespace

void HalvoranUIImpl::hideSignInWindow()
{
    show(mSignInWindow.get(), false);
    if (mPasswordField)
        mPasswordField->setText("");
}

ZUtils::Result HalvoranUIImpl::signInCommand(uint32_t, UIControl*, ZShellExt::Event*)
{
    // The account service takes no credentials: the password is dropped at once, and
    // the service is asked for its state again, which the display follows.
    if (mPasswordField)
        mPasswordField->setText("");
    return mAccount ? mAccount->reportState() : ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::clearSignInCommand(uint32_t, UIControl*, ZShellExt::Event*)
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
    if (!application || ZUtils::failed(application->getOptions(options.put())) || !options ||
        ZUtils::failed(options->findOption("footeralwayson", option.put())) || !option ||
        ZUtils::failed(flag.query(option.get())))
        return false;
    return flag->getValue();
}

} // namespace

ZUtils::Result HalvoranUIImpl::securityChanged(uint32_t state, uint32_t code)
{
    const bool footerShownAlways = footerAlwaysOn();
    mAccountState = state;
    switch (state) {
    case AccountConnecting:
    case AccountLoading:
        show(mBlocker.get(), true);
        hideSignInWindow();
        setLogoIconActive(false);
        show(mOfflineLabel.get(), false);
        break;
    case AccountSignInRequired:
        show(mBlocker.get(), true);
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
        setLogoIconActive(false);
        show(mOfflineLabel.get(), false);
        break;
    case AccountSignedIn: {
        show(mBlocker.get(), false);
        hideSignInWindow();
        setLogoIconActive(true);
        ZUtils::Ptr<UIControl> high;
        ZUtils::Ptr<UIButton> highButton;
        if (mRoot && ZUtils::succeeded(mRoot->findControl(CommandLandscapeHigh, high.put())) &&
            ZUtils::succeeded(highButton.query(high.get())))
            highButton->setEnabled(true);
        show(mFooter.get(), footerShownAlways);
        // The planet starts at low detail; hiding the menu applies the saved preset.
        int32_t saved = 0;
        if (mSettings && mSettings->getInt("LanscapeDetail", &saved, kAppSection) && saved != 0)
            setLandscapeDetail(CommandLandscapeLow, false);
        show(mOfflineLabel.get(), false);
        break;
    }
    case AccountOffline:
        show(mBlocker.get(), false);
        hideSignInWindow();
        setLogoIconActive(true);
        show(mFooter.get(), true);
        show(mOfflineLabel.get(), true);
        if (mOfflineLabel) {
            if (code != 0)
                mOfflineLabel->setToolTip(errorText(code));
            mOfflineLabel->setText(("Offline - Error Code: " + resultCodeWord(code)).c_str());
        }
        break;
    default:
        return ZUtils::kSuccess;
    }
    mRelayoutPending = true;
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::securityNotice(uint32_t code, uint32_t)
{
    if (mAccountState != AccountOffline || !mOfflineLabel)
        return ZUtils::kSuccess;
    mOfflineLabel->setText((std::string(mOfflineLabel->getText()) + ", " + resultCodeWord(code)).c_str());
    mRelayoutPending = true;
    return ZUtils::kSuccess;
}

} // namespace HV
