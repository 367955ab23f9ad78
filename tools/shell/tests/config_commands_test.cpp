// Configuration commands run in the test's own process, on values a shell run cannot
// set up: a runtime choice stored as text.
#include <gtest/gtest.h>

#include "ApplicationModeConfig.h"
#include "TestConsole.h"
#include "ztest/TestSupport.h"
#include "zutils/Config.h"

namespace {

TEST(ConfigCommands, RuntimeFailsOnAChoiceStoredAsTextWithAMessageUntilOneIsSet)
{
    // The choice is stored in a registry of the test's own: the process's registry is
    // the one later tests (and the hosts they run) read, where nothing is stored yet.
    ZTest::TempFolder configHome;
    ZTest::ScopedEnvironment registry("XDG_CONFIG_HOME", configHome.path());
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> section;
    ASSERT_EQ(config->openEntry("ZSDK", true, section.put()), ZUtils::kSuccess);
    ASSERT_EQ(section->setString("DebugRuntime", "1"), ZUtils::kSuccess);

    ZUtils::Ptr<ZShell::ApplicationModeConfig> mode = ZUtils::make<ZShell::ApplicationModeConfig>();
    ZUtils::Ptr<ShellToolsTest::TestConsole> console = ZUtils::make<ShellToolsTest::TestConsole>();
    mode->loadCommands();
    EXPECT_TRUE(ZUtils::failed(mode->executeLine(console.get(), "runtime")));
    EXPECT_EQ(console->output->written, "");
    EXPECT_EQ(console->error->written, "The runtime choice (DebugRuntime in ZSDK) is not a number\n");
    console->error->written.clear();

    EXPECT_EQ(mode->executeLine(console.get(), "runtime -d"), ZUtils::kSuccess);
    EXPECT_EQ(console->output->written, "Runtime is debug\n");
    uint32_t stored = 0;
    EXPECT_EQ(section->getUInt("DebugRuntime", &stored), ZUtils::kSuccess);
    EXPECT_EQ(stored, 1u);
}

} // namespace
