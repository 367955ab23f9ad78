// The user-account service's stand-in: its state and code read from the configuration
// (out-of-range states fall back to signed in), told to every listener as it is added
// and again on request, failures passed on as notices.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "AccountServiceImpl.h"
#include "FileConfig.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"

namespace {

using ZUtils::Ptr;

// A file store of its own on a file of the folder. The process's file store (made by
// its class id) is one for the whole run and takes its path only before it is first
// read, so each test gets a fresh one.
Ptr<ZUtils::FileConfigHost> fileStore(const ZTest::TempFolder& folder)
{
    Ptr<ZUtils::FileConfigHost> store = ZUtils::make<ZUtils::FileConfigImpl>();
    if (ZUtils::failed(store->setPath(folder.file("account.zsdkrc").c_str())))
        return nullptr;
    return store;
}

TEST(AccountSetting, ComesFromTheConfiguration)
{
    ZTest::TempFolder folder;
    Ptr<ZUtils::FileConfigHost> config = fileStore(folder);
    ASSERT_TRUE(config);

    HV::AccountSetting setting = HV::AccountServiceImpl::readSetting(config.get());
    EXPECT_EQ(setting.state, uint32_t(HV::AccountSignedIn)) << "nothing configured";
    EXPECT_EQ(setting.code, 0u);

    Ptr<ZUtils::ConfigEntry> entry;
    ASSERT_EQ(config->openEntry("Account", true, entry.put()), ZUtils::kSuccess);
    const struct {
        uint32_t state, code;
        uint32_t expectedState;
    } rows[] = {
        {HV::AccountSignInRequired, 0, HV::AccountSignInRequired},
        {HV::AccountSignInRequired, 0x80041508u, HV::AccountSignInRequired},
        {HV::AccountOffline, 0x80041603u, HV::AccountOffline},
        {HV::AccountConnecting, 0, HV::AccountConnecting},
        {HV::AccountLoading, 0, HV::AccountLoading},
        {5, 0, HV::AccountSignedIn},
        {0xFFFFFFFFu, 0, HV::AccountSignedIn},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " " << std::hex << row.code);
        ASSERT_EQ(entry->setUInt("State", row.state), ZUtils::kSuccess);
        ASSERT_EQ(entry->setUInt("Code", row.code), ZUtils::kSuccess);
        setting = HV::AccountServiceImpl::readSetting(config.get());
        EXPECT_EQ(setting.state, row.expectedState);
        EXPECT_EQ(setting.code, row.code);
    }
}

// The command-line options take the place of the configured state and code; a state
// out of range is refused as an option error and leaves the configured one.
TEST(AccountSetting, ComesFromTheCommandLineWhenGiven)
{
    ZTest::TempFolder folder;
    Ptr<ZUtils::FileConfigHost> config = fileStore(folder);
    ASSERT_TRUE(config);
    Ptr<ZUtils::ConfigEntry> entry;
    ASSERT_EQ(config->openEntry("Account", true, entry.put()), ZUtils::kSuccess);
    ASSERT_EQ(entry->setUInt("State", HV::AccountSignInRequired), ZUtils::kSuccess);
    ASSERT_EQ(entry->setUInt("Code", 0x80041508u), ZUtils::kSuccess);

    const struct {
        std::vector<const char*> arguments;
        bool accepted;
        uint32_t state, code;
    } rows[] = {
        {{}, true, HV::AccountSignInRequired, 0x80041508u},
        {{"--accountstate=4", "--accountcode=-2147215869"}, true, HV::AccountOffline, 0x80041603u},
        {{"--accountstate=3"}, true, HV::AccountSignedIn, 0x80041508u},
        {{"--accountcode=0"}, true, HV::AccountSignInRequired, 0},
        {{"--accountstate=5"}, false, HV::AccountSignInRequired, 0x80041508u},
        {{"--accountstate=-1"}, false, HV::AccountSignInRequired, 0x80041508u},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.empty() ? "none" : row.arguments[0]);
        auto options = ZUtils::make<HV::AccountOptionsImpl>();
        Ptr<ZShell::Options> set;
        ASSERT_EQ(options->getOptions(set.put()), ZUtils::kSuccess);
        std::vector<const char*> argv{"halvoran"};
        argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
        set->parseArguments(int(argv.size()), argv.data());
        ASSERT_EQ(set->applyArguments(true), ZUtils::kSuccess) << set->getError();
        EXPECT_EQ(ZUtils::succeeded(options->apply(nullptr)), row.accepted);
        EXPECT_EQ(set->hasError(), !row.accepted);
        const HV::AccountSetting setting = HV::AccountServiceImpl::readSetting(config.get(), options.get());
        EXPECT_EQ(setting.state, row.state);
        EXPECT_EQ(setting.code, row.code);
    }
}

// Records what the service tells it.
class ListenerDouble final : public ZUtils::Implement<HV::InfospaceSecurityListener> {
public:
    ZUtils::Result securityChanged(uint32_t state, uint32_t code) override
    {
        changes.emplace_back(state, code);
        return ZUtils::kSuccess;
    }
    ZUtils::Result securityNotice(uint32_t code, uint32_t) override
    {
        notices.push_back(code);
        return ZUtils::kSuccess;
    }
    std::vector<std::pair<uint32_t, uint32_t>> changes;
    std::vector<uint32_t> notices;
};

TEST(AccountService, TellsItsListenersTheStateAndTheFailures)
{
    auto security = ZTest::create<HV::InfospaceSecurity>(HV::CInfospaceSecurity::kCLSID);
    ASSERT_TRUE(security);
    Ptr<HV::InfospaceAccount> account;
    ASSERT_EQ(security->getAccount(account.put()), ZUtils::kSuccess);
    ASSERT_TRUE(account);
    int32_t state = -1;
    ASSERT_EQ(account->getConnectionState(&state), ZUtils::kSuccess);
    uint32_t holds = 7;
    EXPECT_EQ(account->holdsKeyboard(&holds), ZUtils::kSuccess);
    EXPECT_EQ(holds, 0u);

    auto listener = ZUtils::make<ListenerDouble>();
    ASSERT_EQ(account->addListener(listener.get()), ZUtils::kSuccess);
    ASSERT_EQ(listener->changes.size(), 1u) << "told at once";
    EXPECT_EQ(listener->changes[0].first, uint32_t(state));
    EXPECT_EQ(account->reportState(), ZUtils::kSuccess);
    EXPECT_EQ(listener->changes.size(), 2u);
    EXPECT_EQ(account->reportError(ZUtils::Result(0x80041510u), 0), ZUtils::kSuccess);
    EXPECT_EQ(listener->notices, std::vector<uint32_t>{0x80041510u});

    ZUtils::CFactoryManager factories;
    Ptr<ZUtils::Unknown> inner;
    EXPECT_EQ(factories->createInstance(HV::CInfospaceSecurity::kCLSID, security.get(), ZUtils::Unknown::kIID,
                                        inner.putVoid()),
              ZUtils::kNoAggregation);
}

} // namespace
