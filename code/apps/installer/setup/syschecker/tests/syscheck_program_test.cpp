// zsyscheck run as a person runs it, against requirements documents that are none: a
// device, a folder, an empty file, random bytes, a file past the size bound; each an
// error (exit 1, a message naming the file), none judged "pass"; a real document is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "ztest/TestSupport.h"
#include "ztest/XServer.h"

namespace {

TEST(SyscheckProgram, unreadableOrEmptyRequirementsAreAnError)
{
    ZTest::TempFolder folder;
    std::string random(4096, '\0');
    // The fixed seed makes the "random" file the same in each run, so a failure can be repeated.
    uint32_t state = 11;
    for (char& c : random) {
        // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on. The
        // byte is taken from bit 16 upwards, because the low bits of such a generator repeat after
        // short periods.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    ZTest::writeText(folder / "random", random);
    ZTest::writeText(folder / "empty", "");
    // 16777217 bytes, one more than the 16 MiB bound, so the refusal is tested right at its edge.
    ZTest::writeText(folder / "angles", std::string((16u << 20) + 1, '<'));
    ZTest::writeText(folder / "no-requirement", "<requirements></requirements>");
    struct Case {
        std::string path;
        const char* reason;
    };
    // The device never ends, so it has to be refused for what it is before its content is read. A
    // missing path gets the same reason as a device or a folder.
    const Case cases[] = {{"/dev/zero", "is not a file"},
                          {folder.path(), "is not a file"},
                          {folder / "missing", "is not a file"},
                          {folder / "empty", "is empty"},
                          {folder / "random", "holds no <requirement> element"},
                          {folder / "angles", "is larger than 16 MiB"},
                          {folder / "no-requirement", "holds no <requirement> element"}};
    for (const Case& refused : cases) {
        // Names the path in failure messages, since all the cases share the same checks.
        SCOPED_TRACE(refused.path);
        ZTest::HostRun run = ZTest::runProgram("zsyscheck", folder.path(), {"--requirements=" + refused.path});
        EXPECT_EQ(run.exitCode, 1);
        // The path is part of the expected text, so a message that does not name the refused
        // document fails.
        EXPECT_NE(run.output.find("zsyscheck: the requirements document '" + refused.path + "' " + refused.reason),
                  std::string::npos)
            << run.output.substr(run.output.size() > 400 ? run.output.size() - 400 : 0);
        EXPECT_EQ(run.output.find("Judgement: pass"), std::string::npos);
    }
    // One megabyte of memory is a requirement that the machine running the test meets, so a
    // refusal would point at the reading of the document.
    ZTest::writeText(folder / "requirements.xml",
                     "<requirements><requirement id=\"ram\"><value key=\"memoryMb\">1</value></requirement>"
                     "</requirements>");
    // The document is named relative to the folder given as the program's working folder.
    ZTest::HostRun run = ZTest::runProgram("zsyscheck", folder.path(), {"--requirements=requirements.xml"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Judgement: pass"), std::string::npos);
}

// On an X session without DRM connectors (this test's own Xvfb) a 1024x768 requirement
// is judged on the screen the display has.
TEST(SyscheckProgram, theRunningDisplayIsReadWhereDrmHasNone)
{
    // With an error code the iterator does not throw: where the DRM folder is missing it is simply
    // at its end and the loop does nothing.
    std::error_code ignored;
    // A connected DRM monitor would be judged in place of the test's own screen, so the test is
    // skipped there. The match is at the start of the status text, so "disconnected" does not
    // count.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(
             "/sys/class/drm", std::filesystem::directory_options::skip_permission_denied, ignored))
        if (ZTest::readText(entry.path() / "status").rfind("connected", 0) == 0)
            GTEST_SKIP() << "this machine has a connected DRM display";
    ZTest::XServer server("1600x900x24");
    if (server.display().empty())
        GTEST_SKIP() << server.problem();
    ZTest::TempFolder folder;
    // 1024 by 768 fits within the server's 1600 by 900, so the verdict must be a pass.
    ZTest::writeText(folder / "requirements.xml",
                     "<requirements><requirement id=\"display\"><value key=\"width\">1024</value>"
                     "<value key=\"height\">768</value></requirement></requirements>");
    const char* before = std::getenv("DISPLAY");
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    const std::string kept = before ? before : "";
    // The variable is changed in this process because the program started next inherits it; it is
    // put back right after the run, before the checks.
    setenv("DISPLAY", server.display().c_str(), 1);
    ZTest::HostRun run = ZTest::runProgram("zsyscheck", folder.path(), {"--requirements=requirements.xml"});
    // An empty copy stands for a variable that was unset or empty; in both cases it ends up unset.
    if (kept.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", kept.c_str(), 1);
    // The width in the report shows that the pass was judged on this display.
    EXPECT_NE(run.output.find("<Integer name=\"Width\">1600</Integer>"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Judgement: pass"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
