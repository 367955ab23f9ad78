#include "AccountServiceImpl.h"

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<AccountServiceImpl>> sService(
    CInfospaceSecurity::kCLSID, "HV::CInfospaceSecurity", "User-account service", "zaccount");

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<AccountOptionsImpl>> sOptions(
    CAccountOptions::kCLSID, "HV::CAccountOptions", "User-account command-line options", "zaccount");

} // namespace

AccountServiceImpl::AccountServiceImpl()
{
    ZUtils::Ptr<ZShell::ApplicationOptions> provider(CAccountOptions::kCLSID);
    mSetting = readSetting(ZUtils::CDefaultConfig::theConfig(), static_cast<AccountOptionsImpl*>(provider.get()));
}

AccountSetting AccountServiceImpl::readSetting(ZUtils::ConfigHost* config, AccountOptionsImpl* options)
{
    AccountSetting setting;
    int value = 0;
    if (ZUtils::succeeded(ZUtils::readConfigInt(config, "Account", "State", &value)) && value >= 0 &&
        uint32_t(value) <= AccountOffline)
        setting.state = uint32_t(value);
    if (ZUtils::succeeded(ZUtils::readConfigInt(config, "Account", "Code", &value)))
        setting.code = uint32_t(value);
    if (options && options->state() && options->state()->isSet() && options->state()->getValue() >= 0 &&
        uint32_t(options->state()->getValue()) <= AccountOffline)
        setting.state = uint32_t(options->state()->getValue());
    if (options && options->code() && options->code()->isSet())
        setting.code = uint32_t(options->code()->getValue());
    return setting;
}

ZUtils::Result AccountServiceImpl::getAccount(InfospaceAccount** out)
{
    *out = this;
    addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result AccountServiceImpl::addListener(InfospaceSecurityListener* listener)
{
    if (!listener)
        return ZUtils::kFailure;
    mListeners.push_back(listener);
    return listener->securityChanged(mSetting.state, mSetting.code);
}

ZUtils::Result AccountServiceImpl::reportState()
{
    for (InfospaceSecurityListener* listener : std::vector<InfospaceSecurityListener*>(mListeners))
        listener->securityChanged(mSetting.state, mSetting.code);
    return ZUtils::kSuccess;
}

ZUtils::Result AccountServiceImpl::getConnectionState(int32_t* state)
{
    *state = int32_t(mSetting.state);
    return ZUtils::kSuccess;
}

ZUtils::Result AccountServiceImpl::holdsKeyboard(uint32_t* holds)
{
    *holds = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result AccountServiceImpl::reportError(ZUtils::Result error, uint32_t reserved)
{
    for (InfospaceSecurityListener* listener : std::vector<InfospaceSecurityListener*>(mListeners))
        listener->securityNotice(uint32_t(error), reserved);
    return ZUtils::kSuccess;
}

} // namespace HV
