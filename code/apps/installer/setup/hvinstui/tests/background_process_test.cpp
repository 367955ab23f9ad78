// Programs started in the background from the installer's command lines: split into a
// program path and its arguments, never through a shell or a PATH search.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BackgroundProcess.h"
#include "hvinstui/Exports.h"
#include "zsetuphost/InstallerHarness.h"
#include "ztest/TestSupport.h"

using namespace HvInstUi;

namespace {

bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

TEST(BackgroundProcess, commandLinesSplitIntoWords)
{
    struct Case {
        const char* line;
        std::optional<std::vector<std::string>> words;
    };
    using Words = std::vector<std::string>;
    for (const Case& c : std::vector<Case>{
             {"/bin/true", Words{"/bin/true"}},
             {"  /bin/echo  a\tb  ", Words{"/bin/echo", "a", "b"}},
             {"\"/opt/Halvoran Setup/run\" \"x y\" z", Words{"/opt/Halvoran Setup/run", "x y", "z"}},
             {"/bin/echo a\"b c\"d", Words{"/bin/echo", "ab cd"}},
             {"/bin/echo \"say \\\"hi\\\" \\\\ \\n\"", Words{"/bin/echo", "say \"hi\" \\ \\n"}},
             {"/bin/echo \"\"", Words{"/bin/echo", ""}},
             {"", Words{}},
             {"/bin/echo \"open", std::nullopt},
         })
        EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

TEST(BackgroundProcess, waitingReturnsOnceTheProgramHasEnded)
{
    ZTest::TempFolder folder;
    ZSetupTest::InstallerHarness installer;
    std::string done = folder / "done";
    installer.call(execBackgroundWait, {"/bin/sh -c \"sleep 0.2; touch '" + done + "'\""});
    EXPECT_TRUE(exists(done));
}

TEST(BackgroundProcess, withoutWaitingTheCallReturnsWhileTheProgramRuns)
{
    ZTest::TempFolder folder;
    ZSetupTest::InstallerHarness installer;
    std::string gate = folder / "gate", done = folder / "done";
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    // The program waits for the gate, which only this test opens.
    installer.call(execBackground, {"/bin/sh -c \"cat '" + gate + "' > /dev/null; touch '" + done + "'\""});
    EXPECT_FALSE(exists(done));
    int end = open(gate.c_str(), O_WRONLY);
    ASSERT_GE(end, 0);
    close(end);
    EXPECT_TRUE(ZTest::pollUntil([&] { return exists(done); }));
}

TEST(BackgroundProcess, argumentsReachTheProgramAsTheyAreWithoutAShell)
{
    ZTest::TempFolder folder;
    ZSetupTest::InstallerHarness installer;
    std::string spaced = folder / "x y", literal = folder / "$(id);`id`|x&y>z";
    installer.call(execBackgroundWait, {"/usr/bin/touch \"" + spaced + "\" " + literal});
    EXPECT_TRUE(exists(spaced));
    EXPECT_TRUE(exists(literal));
    EXPECT_FALSE(exists("z"));
}

TEST(BackgroundProcess, onlyAnExistingProgramByItsFullPathStarts)
{
    ZTest::TempFolder folder;
    std::string made = folder / "made";
    for (std::string line : {"touch " + made, "bin/touch " + made, "/no/such/program " + made,
                             "\"/usr/bin/touch " + made, "/usr/bin/touch\" " + made})
        EXPECT_FALSE(startProcess(line, true)) << line;
    EXPECT_FALSE(exists(made));
    ZSetupTest::InstallerHarness installer;
    installer.call(unlockForeground, {});
    EXPECT_TRUE(startProcess("/usr/bin/touch " + made, true));
    EXPECT_TRUE(exists(made));
}

} // namespace
