#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "zutils/Assert.h"

extern "C" void __cxa_pure_virtual();

// Classes with external linkage, so that the compiler cannot see every override
// and replace the pure call below by a direct call.
namespace assert_test {

struct PureBase {
    PureBase() { callHook(); }
    virtual ~PureBase() = default;
    // Called while only the base part exists: the call reaches the pure slot.
    __attribute__((noinline)) void callHook() { hook(); }
    virtual void hook() = 0;
};

struct PureDerived : PureBase {
    void hook() override {}
};

} // namespace assert_test

namespace {

class AssertDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AssertDeathTest, AssertionWritesTheLineAndAborts)
{
    EXPECT_EXIT(ZUtils::Assert__("x > 0", "a.cpp", 7), ::testing::KilledBySignal(SIGABRT),
                "^Assertion failed: x > 0, file a\\.cpp, line 7\n$");
}

TEST_F(AssertDeathTest, DebugBreakWithoutDebuggerAborts)
{
    EXPECT_EXIT(ZUtils::DebugBreak(), ::testing::KilledBySignal(SIGABRT), "^$");
}

TEST_F(AssertDeathTest, PureCallBreaksLikeAnyFatalFault)
{
    // The process-wide handler is the foundation's, not the runtime's.
    Dl_info info;
    ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&__cxa_pure_virtual), &info));
    EXPECT_NE(std::string::npos, std::string(info.dli_fname).find("libzutils"));
    // Without the runtime's "pure virtual method called" message.
    EXPECT_EXIT(assert_test::PureDerived(), ::testing::KilledBySignal(SIGABRT), "^$");
}

// Under a debugger the break stops the program, and continuing returns to the caller.
TEST(Assert, DebugBreakUnderADebuggerReturns)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(3);
        ZUtils::DebugBreak();
        _exit(0); // reached only when the break returned
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "tracing is not allowed here";
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_EQ(SIGTRAP, WSTOPSIG(status));
    ptrace(PTRACE_CONT, child, nullptr, nullptr); // the debugger continues, dropping the signal
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}

} // namespace
