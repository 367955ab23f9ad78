// The account stand-in's command-line options: "-accountstate=N" (0 to 4) and
// "-accountcode=N" (the result code, as a signed 32-bit number), which the service
// prefers to the configuration when they are given.
#pragma once

#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zutils/Implement.h"

namespace HV {

class AccountOptionsImpl final : public ZUtils::Implement<ZShell::ApplicationOptions> {
public:
    AccountOptionsImpl();

    // A state outside 0 to 4 is an option error.
    ZUtils::Result apply(ZShell::Application* application) override;
    ZUtils::Result finish() override { return ZUtils::kSuccess; }
    ZUtils::Result getOptions(ZShell::Options** out) override;

    ZShell::IntegerOption* state() const { return mState.get(); }
    ZShell::IntegerOption* code() const { return mCode.get(); }

private:
    ZShell::COptions mOptions;
    ZShell::CIntegerOption mState;
    ZShell::CIntegerOption mCode;
};

} // namespace HV
