// The script tools run by the shell host: script files named on the command line, the
// mode "script" on standard input, and the database console's command "script".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

TEST(ScriptFiles, TheResultOfMainDecidesTheExitStatus)
{
    struct Case {
        const char* source;
        bool succeeds;
        const char* output;
    };
    const Case cases[] = {
        {"int main() { write(\"ran\\n\"); return 2; }\n", false, "ran\n"},
        {"int main() { return 0; }\n", true, ""},
        {"void main() { write(\"nothing back\\n\"); }\n", true, "nothing back\n"},
        {"write(\"top level\\n\");\n", true, "top level\n"},
        {"int helper() { return 1; }\n", false, "f.zs: missing main() function\n"},
        {"int main() { return missing; }\n", false, "error: "},
    };
    for (const Case& c : cases) {
        ZTest::TempFolder folder;
        ZTest::writeText(folder / "f.zs", c.source);
        ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"f.zs"});
        EXPECT_EQ(run.exitCode == 0, c.succeeds) << c.source << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << c.source << run.output;
    }
}

TEST(ScriptMode, EvaluatesLinesAndPrintsResults)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "in.txt", "1 + 2;\nint f(int x) {\n  return x * 2;\n}\nf(21);\n_ + 1;\n"
                                        "write(\"side\\n\");\n1 +* 2;\nexit now\nwrite(\"never\\n\");\n");
    ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"--mode=script"}, "in.txt");
    const std::string& out = run.output;
    EXPECT_NE(out.find("ZScript v"), std::string::npos) << out;
    EXPECT_NE(out.find("ZS : Result: 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ZS>> "), std::string::npos) << "a block open keeps collecting lines\n" << out;
    EXPECT_NE(out.find("ZS>> ZS>> Result: f\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Result: 42\nZS : Result: 43\n"), std::string::npos) << "_ is the last result\n" << out;
    EXPECT_EQ(out.find("end of the input"), std::string::npos) << "an open block is no error\n" << out;
    EXPECT_NE(out.find("side\n"), std::string::npos) << out;
    EXPECT_NE(out.find("error: syntax error\n1 +*\n   ^\n"), std::string::npos)
        << "the error with its source line and a marker under the token\n"
        << out;
    EXPECT_EQ(out.find("never"), std::string::npos) << "exit ends the loop\n" << out;
}

TEST(DebugMode, FramesNameTheirArguments)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "d.zs", "int twice(int x)\n{\n    return x * 2;\n}\n"
                                      "int main(int argc, array(string) argv)\n{\n    return twice(argc) - 2;\n}\n");
    ZTest::writeText(folder / "in.txt", "load " + (folder / "d.zs") + "\nstep\nstep\ncallstack\nquit\n");
    ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"--mode=debug"}, "in.txt");
    const std::string main = ".main(argc = 1, argv = ({ \"" + (folder / "d.zs") + "\" }))";
    EXPECT_NE(run.output.find("call " + (folder / "d.zs") + main + ":0\n"), std::string::npos)
        << "main's arguments come from the command, its names from its parameters\n"
        << run.output;
    EXPECT_NE(run.output.find(".twice(x = 1):"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(main + ":7\n"), std::string::npos) << "the call stack names them too\n" << run.output;
}

TEST(ScriptMode, EndsAtTheEndOfInput)
{
    ZTest::TempFolder folder;
    ZTest::HostRun ended = ZTest::runShellHost(folder.path(), {"--mode=script"});
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    EXPECT_NE(ended.output.find("ZS : "), std::string::npos) << ended.output;
}

TEST(ScriptFiles, TheUsageListsTheScriptExtensions)
{
    ZTest::TempFolder folder;
    ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"--help"});
    EXPECT_NE(run.output.find(".zs "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(".pike "), std::string::npos) << run.output;
}

TEST(ScriptCommand, WithoutAScriptItOpensTheConsoleAndQuitEndsTheDatabaseConsole)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "in.txt", "script\n2 * 21;\nquitting\nhelp\n");
    ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit"}, "in.txt");
    EXPECT_NE(run.output.find("Result: 42\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Command: "), std::string::npos) << "the edit console ended too\n" << run.output;
}

TEST(ScriptCommand, RunsScriptsWithArgumentsAndStopsAtAFailingMain)
{
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "args.zs", "int main(int argc, array(string) argv) {\n"
                                         "  write(sprintf(\"%d %s\\n\", argc, argv * \"+\"));\n  return 0;\n}\n");
    ZTest::writeText(folder / "fails.zs", "int main() { return 1; }\n");
    ZTest::writeText(folder / "after.zs", "int main() { write(\"after\\n\"); return 0; }\n");
    ZTest::writeText(folder / "direct.zs", "write($1 + \"/\" + $2 + \"\\n\");\n");
    ZTest::HostRun run =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-P=" + folder.path(), "-c=script --args=a,b args.zs",
                                            "-c=script -x -a=p,q direct.zs", "-c=script fails.zs after.zs"});
    const std::string& out = run.output;
    EXPECT_NE(out.find("2 a+b\n"), std::string::npos) << out;
    EXPECT_NE(out.find("p/q\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("after\n"), std::string::npos) << out;
    EXPECT_NE(run.exitCode, 0) << out;
}

} // namespace
