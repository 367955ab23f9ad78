// The mode "regression" in the shell host on the sample tests of tests/plugin:
// results, dependencies (a group with a failing member, a cycle), the options and
// the summary.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

// Runs the host once in a folder of its own and gives back its exit code and output.
// Z_TEST_BIN_DIR must be set, since a std::string cannot be built from the null that getenv
// returns for an unset variable. The module and the mode come first and the caller's options
// follow them.
ZTest::HostRun regression(std::vector<std::string> options)
{
    ZTest::TempFolder folder;
    std::vector<std::string> arguments = {std::string(getenv("Z_TEST_BIN_DIR")) + "/zregressionsample.zcom",
                                          "--mode=regression"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return ZTest::runShellHost(folder.path(), arguments);
}

// Builds the exact closing text from three numbers. The passed count is derived as run minus
// failed, so summary(6, 2, 1) expects 6 loaded, 2 run, 1 passed and 1 failed.
std::string summary(int loaded, int run, int failed)
{
    return "\n\nRegression Summary\n==================\nTests loaded : " + std::to_string(loaded) +
           "\nTests run :    " + std::to_string(run) + "\nTests passed : " + std::to_string(run - failed) +
           "\nTests failed : " + std::to_string(failed) + "\n\n";
}

// Each search starts where the previous match ended, so the pieces must follow one another without
// overlapping, while other text may stand between them. A missing piece leaves the position where
// it was, so the later pieces are still checked.
void expectInOrder(const std::string& output, const std::vector<std::string>& pieces)
{
    size_t at = 0;
    for (const std::string& piece : pieces) {
        size_t found = output.find(piece, at);
        EXPECT_NE(found, std::string::npos) << "missing in order: " << piece << "\n" << output;
        if (found != std::string::npos)
            at = found + piece.size();
    }
}

// The counts include delta: it is listed as failed and counted among the six run, although its own
// code was never started.
TEST(RegressionMode, RunsEveryTestAfterItsDependenciesAndSumsUp)
{
    ZTest::HostRun run = regression({});
    // Three tests failed: the run fails (the run phase's exit code).
    ASSERT_EQ(run.exitCode, 3) << run.output;
    // The heading and the error line of gamma are separate pieces because the text of the error
    // may come between them. In the cycle loopb has to finish before loopa, the test for which the
    // cycle is reported.
    expectInOrder(run.output, {"run: alpha\n-- A passing test\nsample output\npassed: alpha\n",
                               "run: beta\n-- A failing test\nfailed: beta\n", "run: gamma\n-- Raises an error\n",
                               "raised error: gamma\n", "dependancy cycle for: loopa\n",
                               "run: loopb\n-- Second of a cycle\nsample output\npassed: loopb\n",
                               "run: loopa\n-- First of a cycle\nsample output\npassed: loopa\n",
                               "\n\nFailingTests\n============\n    beta\n    delta\n    gamma\n" + summary(6, 6, 3)});
    // delta's group had a failure: delta itself never ran.
    EXPECT_EQ(run.output.find("run: delta"), std::string::npos) << run.output;
    // The second test named alpha was dropped.
    EXPECT_EQ(run.output.find("A second alpha"), std::string::npos) << run.output;
}

TEST(RegressionMode, OptionsChooseWhatRuns)
{
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> output;
        int exitCode; // 3 when a test failed
    };
    // The loaded count stays 6 whatever is selected; only the other counts follow the options.
    // Asking for loopa also brings in loopb, hence 2 run, while delta with "--nodeps" runs alone.
    // With "-d" even beta passes, and an unknown name runs nothing and still exits with 0.
    const Case cases[] = {
        {{"-rloopa"}, {"dependancy cycle for: loopa\n", "passed: loopb\n", "passed: loopa\n", summary(6, 2, 0)}, 0},
        {{"--nodeps", "--run=delta"},
         {"run: delta\n-- Needs the basic group\nsample output\npassed: delta\n", summary(6, 1, 0)},
         0},
        {{"-d", "-ralpha,beta"},
         {"run: alpha\n-- A passing test\npassed: alpha\n", "run: beta\n-- A failing test\npassed: beta\n",
          summary(6, 2, 0)},
         0},
        {{"-rbasic"}, {"passed: alpha\n", "failed: beta\n", summary(6, 2, 1)}, 3},
        {{"-rgamma"}, {"raised error: gamma\n", summary(6, 1, 1)}, 3},
        {{"-rnosuch"}, {summary(6, 0, 0)}, 0},
    };
    for (const Case& c : cases) {
        ZTest::HostRun run = regression(c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.options[0] << run.output;
        expectInOrder(run.output, c.output);
    }
    // expectInOrder cannot show that a text is absent, so a separate run checks that "-d" keeps
    // alpha from printing its sample output.
    ZTest::HostRun dry = regression({"-d", "-ralpha"});
    EXPECT_EQ(dry.output.find("sample output"), std::string::npos) << dry.output;
}

TEST(RegressionMode, ShowListsTheTestsWithoutRunningThem)
{
    ZTest::HostRun run = regression({"-s"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The whole output is compared, so a summary or a second alpha would fail here. Names are in
    // alphabetical order and right-aligned to a width of seven.
    EXPECT_EQ(run.output, "  alpha : A passing test\n"
                          "   beta : A failing test\n"
                          "  delta : Needs the basic group\n"
                          "  gamma : Raises an error\n"
                          "  loopa : First of a cycle\n"
                          "  loopb : Second of a cycle\n");
}

} // namespace
