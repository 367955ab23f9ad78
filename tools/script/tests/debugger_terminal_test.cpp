// The mode "debug" driven through a pseudo-terminal, as a user at a terminal drives
// it: a breakpoint, the script run to it, a step, a local printed, and the run
// continued to its end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

// Runs the shell host in `folder` on a new terminal without echo, types `input`, and
// gives what the terminal showed until the program ended (or 20 seconds passed).
std::string runOnTerminal(const std::string& folder, const std::vector<std::string>& arguments,
                          const std::string& input)
{
    const char* bin = getenv("Z_TEST_BIN_DIR");
    const std::string program = std::string(bin ? bin : ".") + "/zshellhost";
    struct termios settings {};
    cfmakeraw(&settings);
    settings.c_lflag = ICANON;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_iflag = ICRNL;
    settings.c_cflag = CS8 | CREAD;
    int terminal = -1;
    pid_t child = forkpty(&terminal, nullptr, &settings, nullptr);
    if (child < 0)
        return "forkpty failed";
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (write(terminal, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        return "input not written";
    std::string shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        struct pollfd ready = {terminal, POLLIN, 0};
        if (poll(&ready, 1, 100) > 0) {
            char buffer[4096];
            ssize_t count = read(terminal, buffer, sizeof buffer);
            if (count <= 0)
                break;
            shown.append(buffer, static_cast<size_t>(count));
        } else if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            shown += "\n[timed out]";
            break;
        }
    }
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    return shown;
}

TEST(DebuggerOnATerminal, BreakpointStepPrintAndContinue)
{
    ZTest::TempFolder folder;
    const std::string source = "int twice(int x)\n{\n    int doubled = x * 2;\n    return doubled;\n}\n\n"
                               "int main(int argc, array(string) argv)\n{\n    int total = 20;\n"
                               "    total = total + 1;\n    write(\"value \" + twice(total) + \"\\n\");\n"
                               "    return 0;\n}\n";
    ZTest::writeText(folder / "f.zs", source);
    const std::string shown = runOnTerminal(folder.path(), {"--mode=debug"},
                                            "break 10\nload " + (folder / "f.zs") +
                                                "\nprint total\nstep\nprint total\nprint nothing\ncontinue\nquit\n");
    for (const char* text :
         {"> ZScript debugger v", "breakpoint at line 10\r\n", "successfully\r\n",
          "main: (009)     total = total + 1;\r\n", "main: total : int, 20\r\n", "main: (010)     write(",
          "main: total : int, 21\r\n", "main: no variable nothing\r\n", "value 42\r\n"})
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n---\n" << shown;
    EXPECT_EQ(shown.find("(011)"), std::string::npos) << "continue runs past lines without breakpoints\n" << shown;
    EXPECT_EQ(shown.find("[timed out]"), std::string::npos) << shown;
}

TEST(DebuggerOnATerminal, UnknownWordsAreEvaluated)
{
    ZTest::TempFolder folder;
    const std::string shown = runOnTerminal(folder.path(), {"--mode=debug"}, "1 + 2\nprint\n+\nquit\n");
    EXPECT_NE(shown.find("eval: 3\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("invalid command (type 'help' for usage)\r\n"), std::string::npos) << shown;
}

} // namespace
