#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "socket/SocketManager.h"
#include "znet/Net.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Log.h"
#include "zutils/Statistics.h"

namespace {

// The statistic named "Network" of the providers registered with the process's
// statistics manager, after each provider refreshed its texts.
ZUtils::Ptr<ZUtils::Statistic> networkStatistic()
{
    ZUtils::CStatsManager manager;
    EXPECT_TRUE(manager);
    ZUtils::Ptr<ZUtils::Unknown> providers;
    EXPECT_EQ(manager->getProviders(providers.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::BoundedEnumUnknown> list;
    list.query(providers.get());
    ZUtils::Ptr<ZUtils::Statistic> found;
    ZUtils::forEachOffering<ZUtils::StatsProvider>(list.get(), [&](ZUtils::StatsProvider* provider) {
        ZUtils::CUnknownCollector statistics;
        if (provider->updateStatistics(1, 1.0f) != ZUtils::kSuccess ||
            provider->getStatistics(statistics.get()) != ZUtils::kSuccess)
            return;
        ZUtils::forEachOffering<ZUtils::Statistic>(statistics.get(), [&](ZUtils::Statistic* statistic) {
            if (std::string(statistic->getName()) == "Network")
                found = statistic;
        });
    });
    return found;
}

// The mebibytes read and written that the statistic's text shows.
bool parseText(const char* text, unsigned long long& read, unsigned long long& written)
{
    int end = 0;
    return sscanf(text, "Read: %lluMB, Write: %lluMB%n", &read, &written, &end) == 2 && text[end] == '\0';
}

TEST(NetworkStatistic, IsRegisteredWithTheFirstAddressAndShowsWholeMebibytes)
{
    ZNet::CAddress address; // makes the socket manager
    ASSERT_TRUE(address);
    ZUtils::Ptr<ZUtils::Statistic> statistic = networkStatistic();
    ASSERT_TRUE(statistic);
    EXPECT_EQ(statistic->getLevel(), 0u);
    EXPECT_EQ(statistic->getCategory(), ZUtils::CLog::theLog()->getCategory("network"));

    unsigned long long read = 0, written = 0;
    ASSERT_TRUE(parseText(statistic->getText(), read, written)) << statistic->getText();

    // 3 GiB read and 1 GiB written.
    ZNet::SocketManager::addRead(3ull << 30);
    ZNet::SocketManager::addWritten(1ull << 30);
    statistic = networkStatistic();
    ASSERT_TRUE(statistic);
    unsigned long long readAfter = 0, writtenAfter = 0;
    ASSERT_TRUE(parseText(statistic->getText(), readAfter, writtenAfter)) << statistic->getText();
    EXPECT_EQ(readAfter - read, 3072u);
    EXPECT_EQ(writtenAfter - written, 1024u);
}

} // namespace
