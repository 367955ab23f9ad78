// What the menu shows of the user account: the black blocker over the scene until the
// user is signed in or offline, the sign-in window (its password field emptied whenever
// the window is hidden), the sign-in error window with the report of the failure, the
// footer, and the offline label with the failure's code word.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>

#include "MenuContext.h"
#include "SettingsPages.h"
#include "uihelp/UIImage.h"
#include "zaccount/InfospaceSecurity.h"

namespace HV {

class AccountDisplay {
public:
    // `setLogoIconActive` makes the logo icon open the main menu, or not.
    AccountDisplay(MenuContext& menu, SettingsPages& settings, std::function<void(bool)> setLogoIconActive);

    // Listens to the account service's state through the listener.
    void connect(InfospaceSecurityListener* listener);
    // The footer for a screen of that size (drawn under the hints and dates).
    void buildFooter(ZMath::Vec2<float> screen);
    // The blocker and the offline label for a screen of that size.
    void buildBlocker(ZMath::Vec2<float> screen);
    // The sign-in window and the sign-in error window, over the pages.
    void buildSignInWindows();
    // The controls laid out again for a screen of that size.
    void place(ZMath::Vec2<float> screen);
    // The blocker, the sign-in windows and the offline label follow the account's state;
    // a further failure while offline is added to the offline label.
    ZUtils::Result securityChanged(uint32_t state, uint32_t code);
    ZUtils::Result securityNotice(uint32_t code);
    // Composes the report for an account service's result code and keeps it: the text
    // stays valid until the next composition.
    const char* errorText(uint32_t code);

    UIImage* blocker() const { return mBlocker.get(); }
    UIImage* footer() const { return mFooter.get(); }
    UILabel* offlineLabel() const { return mOfflineLabel.get(); }
    UIPanel* signInWindow() const { return mSignInWindow.get(); }
    UIPanel* signInErrorWindow() const { return mSignInErrorWindow.get(); }
    UILabel* userNameField() const { return mUserNameField.get(); }
    UILabel* passwordField() const { return mPasswordField.get(); }
    UILabel* signInMessage() const { return mSignInMessage.get(); }

private:
    // "Sign In" (the password emptied, the account's state asked again) and "Clear"
    // (both fields emptied).
    ZUtils::Result signInCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result clearSignInCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // Hides the sign-in window and empties its password field.
    void hideSignInWindow();
    // A hidden panel of the symbol in the root, laid out vertically by `layout`.
    ZUtils::Ptr<UIPanel> makeSignInPanel(uint32_t symbol, UILayout* layout);

    MenuContext& mMenu;
    SettingsPages& mSettings;
    std::function<void(bool)> mSetLogoIconActive;
    ZUtils::Ptr<InfospaceAccount> mAccount;
    uint32_t mAccountState = 0xFFFFFFFFu;
    std::string mErrorReport;
    ZUtils::Ptr<UIImage> mFooter;
    ZUtils::Ptr<UIImage> mBlocker;
    ZUtils::Ptr<UILabel> mOfflineLabel;
    ZUtils::Ptr<UIPanel> mSignInWindow;
    ZUtils::Ptr<UILabel> mUserNameField;
    ZUtils::Ptr<UILabel> mPasswordField;
    ZUtils::Ptr<UIPanel> mSignInErrorWindow;
    ZUtils::Ptr<UILabel> mSignInMessage;
};

} // namespace HV
