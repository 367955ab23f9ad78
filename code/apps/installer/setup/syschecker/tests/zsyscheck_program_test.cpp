// zsyscheck run as a person runs it: its usage names every exit code, and a report
// section it does not know is refused rather than left out of the report.
#include <gtest/gtest.h>

#include <string>

#include "ztest/TestSupport.h"

namespace {

TEST(SysCheckProgram, TheUsageNamesEveryExitCode)
{
    ZTest::TempFolder folder;
    const ZTest::HostRun help = ZTest::runProgram("zsyscheck", folder.path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* code : {"0 when", "1 when", "2 for", "3\nwhen the judgement is \"fail\""})
        EXPECT_NE(help.output.find(code), std::string::npos) << code << "\n" << help.output;
}

TEST(SysCheckProgram, UnknownReportSectionsAreRefused)
{
    ZTest::TempFolder folder;
    const struct {
        const char* options;
        int exitCode;
    } cases[] = {
        {"--options=garbage", 2},
        {"--options=win32://cpus;nosuch://thing;", 2},
        {"--options=win32://cpus;win32://memory;", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const ZTest::HostRun run = ZTest::runProgram("zsyscheck", folder.path(), {c.options});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        if (c.exitCode == 2)
            EXPECT_NE(run.output.find("unknown report section"), std::string::npos) << run.output;
        else
            EXPECT_NE(run.output.find("<?xml"), std::string::npos) << run.output;
    }
}

} // namespace
