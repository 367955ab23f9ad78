// The user-account service: it reports the signed-in user's account and its connection
// state. It lies outside the application (made by class id; zaccount stands in for it):
// the navigator and the menu follow its state changes, the navigator asks whether the
// account holds the keyboard.
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace HV {

// The account's states, as securityChanged reports them.
enum AccountState : uint32_t {
    AccountConnecting = 0,
    AccountSignInRequired = 1,
    AccountLoading = 2,
    AccountSignedIn = 3,
    AccountOffline = 4,
};

class InfospaceSecurityListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(InfospaceSecurityListener, ZUtils::Unknown, "{59E48C8E-7865-11DF-AB03-00044B03032B}");

    // Called on the main task when the account's state changes: the state and, for a
    // failure, the service's result code (0 without one).
    virtual ZUtils::Result securityChanged(uint32_t type, uint32_t argument) = 0;
    // A further failure of the connection: its result code first.
    virtual ZUtils::Result securityNotice(uint32_t type, uint32_t argument) = 0;
};

// The signed-in user's account.
class InfospaceAccount : public ZUtils::Unknown {
public:
    Z_INTERFACE(InfospaceAccount, ZUtils::Unknown, "{790D3E05-A140-4FF5-9851-DBB1069F2CBD}");

    virtual ZUtils::Result addListener(InfospaceSecurityListener* listener) = 0;
    // Reports the current state to the listeners.
    virtual ZUtils::Result reportState() = 0;
    // 4 means offline.
    virtual ZUtils::Result getConnectionState(int32_t* state) = 0;
    // 1 when the account's own window holds the keyboard.
    virtual ZUtils::Result holdsKeyboard(uint32_t* holds) = 0;
    // A negative result code of a failure, and 0.
    virtual ZUtils::Result reportError(ZUtils::Result error, uint32_t reserved) = 0;
};

class InfospaceSecurity : public ZUtils::Unknown {
public:
    Z_INTERFACE(InfospaceSecurity, ZUtils::Unknown, "{59E48C8D-7865-11DF-AB03-00044B03032B}");

    // The signed-in user's account, with a reference.
    virtual ZUtils::Result getAccount(InfospaceAccount** out) = 0;
};

struct CInfospaceSecurity {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{59E48C8F-7865-11DF-AB03-00044B03032B}");
};

// The stand-in's command-line options ("-accountstate", "-accountcode"), offered to
// every application as a ZShell::ApplicationOptions provider; set, they take the
// place of the configured state and code.
struct CAccountOptions {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C9D8C87B-64DC-42C6-B5A9-B563A3A1C2A9}");
};

} // namespace HV
