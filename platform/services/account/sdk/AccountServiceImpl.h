// The user-account service's stand-in: its account's state and result code are read
// from the configuration, or from the command-line options when given, when it is made, and every listener is told them when it is
// added (as the service's first state change). Each creator gets a service of its own
// that keeps its listeners without a reference: they hold the service.
#pragma once

#include <stdint.h>

#include <vector>

#include "AccountOptionsImpl.h"
#include "zaccount/InfospaceSecurity.h"
#include "zutils/Config.h"
#include "zutils/Implement.h"

namespace HV {

// The account's state and result code.
struct AccountSetting {
    uint32_t state = AccountSignedIn;
    uint32_t code = 0;
};

class AccountServiceImpl final : public ZUtils::Implement<InfospaceSecurity, InfospaceAccount> {
public:
    // Section "Account": "State" (0 to 4; signed in when missing or out of range) and
    // "Code" (the result code, 0 when missing); a state or code option that is set
    // takes the place of the configured value (a state out of range is ignored).
    static AccountSetting readSetting(ZUtils::ConfigHost* config, AccountOptionsImpl* options = nullptr);

    AccountServiceImpl();

    ZUtils::Result getAccount(InfospaceAccount** out) override;
    ZUtils::Result addListener(InfospaceSecurityListener* listener) override;
    ZUtils::Result reportState() override;
    ZUtils::Result getConnectionState(int32_t* state) override;
    ZUtils::Result holdsKeyboard(uint32_t* holds) override;
    ZUtils::Result reportError(ZUtils::Result error, uint32_t reserved) override;

private:
    AccountSetting mSetting;
    std::vector<InfospaceSecurityListener*> mListeners;
};

} // namespace HV
