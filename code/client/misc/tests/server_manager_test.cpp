// The server manager: its settings, the chunk-server list, fail-over and refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiscTestSupport.h"
#include "ServerList.h"
#include "ServerManagerImpl.h"
#include "ztest/LogRecorder.h"

namespace {

using Servers = std::vector<std::string>;

TEST(ServerList, EntriesAreSplitAtSemicolonsWithoutBlanksAndFallBackToTheDefault)
{
    const Servers fallback{HV::kDefaultChunkServers};
    const struct {
        const char* text;
        Servers entries;
    } cases[] = {
        {"http://a/", {"http://a/"}},
        {"http://a/;http://b/", {"http://a/", "http://b/"}},
        {"http://a/;http://b/;", {"http://a/", "http://b/"}},
        {";http://a/;;http://b/", {"http://a/", "http://b/"}},
        {" http://a/ ;\thttp://b/\r\n", {"http://a/", "http://b/"}},
        {"", fallback},
        {" ; ;", fallback},
        {nullptr, fallback},
    };
    for (const auto& c : cases) {
        // The trace names the failing input, and the null row gets a printable name.
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(HV::splitServerList(c.text), c.entries);
    }
}

class ServerManager : public ::testing::Test {
protected:
    // The manager writes its defaults into this section, so values left by one test would be read
    // as settings by the next. Clearing on both sides also keeps them from later suites.
    void SetUp() override { MiscTest::removeSection(HV::kServersSection); }
    void TearDown() override { MiscTest::removeSection(HV::kServersSection); }

    // Call this before making the manager, which picks its first server while it is built. A
    // failed ASSERT here leaves only this helper, and the calling test carries on.
    void configure(const char* chunkServers, int32_t interval)
    {
        ASSERT_TRUE(settings->setString("ChunkServers", chunkServers, HV::kServersSection));
        ASSERT_TRUE(settings->setInt("ChunkServerRefreshInterval", interval, HV::kServersSection));
    }
    // Copying into a std::string frees the result from the lifetime of what getChunkServer
    // returned.
    static std::string chunk(HV::ServerManager* manager) { return manager->getChunkServer().utf8(); }

    ZUtils::Ptr<HV::HVRegistryConfig> settings{HV::kHVRegistryConfigClass};
};

TEST_F(ServerManager, AMissingSectionIsFilledWithEveryDefault)
{
    auto manager = ZUtils::make<HV::ServerManagerImpl>();
    EXPECT_EQ(chunk(manager.get()), HV::kDefaultChunkServers);
    EXPECT_STREQ(manager->getContentServer().utf8(), HV::kDefaultContentServer);

    char text[1024] = {};
    // Starting at -1 shows that the 0 expected for the sort setting was really read from the
    // store.
    int32_t value = -1;
    EXPECT_TRUE(settings->getString("ContentServer", text, sizeof text, HV::kServersSection));
    EXPECT_STREQ(text, HV::kDefaultContentServer);
    EXPECT_TRUE(settings->getString("ChunkServers", text, sizeof text, HV::kServersSection));
    EXPECT_STREQ(text, HV::kDefaultChunkServers);
    EXPECT_TRUE(settings->getInt("ChunkServerRefreshInterval", &value, HV::kServersSection));
    EXPECT_EQ(value, 900);
    EXPECT_TRUE(settings->getInt("ChunkServerSortByResponseTime", &value, HV::kServersSection));
    EXPECT_EQ(value, 0);
}

TEST_F(ServerManager, ProblemsMoveToTheNextServerAndStayOnTheLast)
{
    configure("http://a/;http://b/;http://c/;", 900);
    // The recorder has to exist before the manager, whose first message is logged during
    // construction.
    ZTest::LogRecorder log;
    auto manager = ZUtils::make<HV::ServerManagerImpl>();
    EXPECT_EQ(log.count("Using chunk server: http://a/"), 1u);
    std::vector<std::string> seen{chunk(manager.get())};
    // Three reports over three servers go a to b, b to c, then c to c. The last one logs the
    // problem but no switch, hence three problem messages and two "Now using" messages.
    for (int report = 0; report < 3; ++report) {
        manager->reportChunkServerProblem();
        seen.push_back(chunk(manager.get()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"http://a/", "http://b/", "http://c/", "http://c/"}));
    EXPECT_EQ(log.count("Problem with current chunk server"), 3u);
    EXPECT_EQ(log.count("Now using chunk server"), 2u);
}

TEST_F(ServerManager, TheFirstServerIsTakenAgainOnceTheRefreshIntervalHasPassed)
{
    configure("http://a/;http://b/", 10);
    auto manager = ZUtils::make<HV::ServerManagerImpl>();
    manager->reportChunkServerProblem();
    manager->tick(nullptr, 0, 6.0f);
    EXPECT_EQ(chunk(manager.get()), "http://b/") << "6 s of 10";
    manager->reportChunkServerProblem();
    ZTest::LogRecorder log;
    // 6 + 4.5 = 10.5 s passes the interval of 10, so the list restarts at its first entry.
    manager->tick(nullptr, 0, 4.5f);
    EXPECT_EQ(chunk(manager.get()), "http://a/");
    EXPECT_EQ(log.count("Refreshed. Now using chunk server: http://a/"), 1u);
    manager->reportChunkServerProblem();
    // Had the earlier 10.5 s been kept, this tick would have refreshed again; counted afresh, 9 s
    // is still short of 10.
    manager->tick(nullptr, 0, 9.0f);
    EXPECT_EQ(chunk(manager.get()), "http://b/") << "the time counts again from the refresh";
}

TEST_F(ServerManager, AZeroIntervalRefreshesOnEveryTick)
{
    configure("http://a/;http://b/", 0);
    auto manager = ZUtils::make<HV::ServerManagerImpl>();
    ZTest::LogRecorder log;
    for (int tick = 0; tick < 3; ++tick) {
        manager->reportChunkServerProblem();
        // Even a tick of zero length reaches an interval of 0, so each report's move to b is
        // undone at once.
        manager->tick(nullptr, 0, 0.0f);
        EXPECT_EQ(chunk(manager.get()), "http://a/");
    }
    EXPECT_EQ(log.count("Refreshed."), 3u);
}

} // namespace
