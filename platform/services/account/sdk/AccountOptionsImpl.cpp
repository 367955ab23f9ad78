#include "AccountOptionsImpl.h"

#include "zaccount/InfospaceSecurity.h"

namespace HV {

AccountOptionsImpl::AccountOptionsImpl()
{
    if (mState) {
        mState->setNames("-accountstate");
        mState->setDescription("=state:The account's state, 0 to 4, in place of the configured one");
    }
    if (mCode) {
        mCode->setNames("-accountcode");
        mCode->setDescription("=code:The account's result code, in place of the configured one");
    }
    if (mOptions) {
        for (ZShell::Option* option :
             {static_cast<ZShell::Option*>(mState.get()), static_cast<ZShell::Option*>(mCode.get())})
            if (option)
                mOptions->addOption(option);
    }
}

ZUtils::Result AccountOptionsImpl::apply(ZShell::Application*)
{
    if (mState && mState->isSet() && (mState->getValue() < 0 || uint32_t(mState->getValue()) > AccountOffline)) {
        if (mOptions)
            mOptions->setError("-accountstate takes a state from 0 to 4");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result AccountOptionsImpl::getOptions(ZShell::Options** out)
{
    if (!out || !mOptions)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ZShell::Options>(mOptions).detach();
    return ZUtils::kSuccess;
}

} // namespace HV
