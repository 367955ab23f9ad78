// Calls of methods that compute ints from ints alone run without frames or value cells
// when nothing watches or limits the thread; an instruction limit sends every call the
// general way. Either way the answers, errors and yield points are the same.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "zsys23.h"

namespace {

// A program compiled in the stock binding and an object of it; the binding is left
// when it goes.
class PureProgram {
public:
    explicit PureProgram(const char* source)
    {
        EXPECT_EQ(mBinding.create(ZScripting::kBindingClassId), ZUtils::kSuccess);
        mBinding->enter();
        mProgram = ZUtils::make<ZScripting::ClassImpl>();
        mObject = ZScripting::newValue();
        compiled = mProgram->compileText(source, ZScripting::kParseNoTokens, nullptr) == ZUtils::kSuccess;
        mProgram->initObject(nullptr, 0, nullptr, mObject.get());
    }
    ~PureProgram()
    {
        mObject.reset();
        mBinding->leave();
    }
    PureProgram(const PureProgram&) = delete;
    PureProgram& operator=(const PureProgram&) = delete;

    // What "f" called with `argument` did: its answer, status and error, the yield points
    // it passed and what it printed.
    struct Run {
        int32_t answer = 0;
        ZUtils::Result status = ZUtils::kFailure;
        std::string error;
        uint64_t yields = 0;
        std::string printed;

        bool operator==(const Run&) const = default;
    };
    Run callF(int32_t argument, bool general)
    {
        ZScripting::ThreadImpl* thread = ZScripting::runningThread();
        if (general)
            thread->setInstructionLimit(uint64_t(1) << 40);
        auto value = RuntimeTest::intValue(argument);
        ZScripting::Value* argv[] = {value.get()};
        auto result = ZScripting::newValue();
        Run run;
        const uint64_t before = thread->yields();
        testing::internal::CaptureStdout();
        run.status = mProgram->invoke(mObject.get(), "f", 0, 1, argv, result.get());
        run.printed = testing::internal::GetCapturedStdout();
        run.yields = thread->yields() - before;
        run.answer = result->toInt();
        run.error = thread->lastError() ? thread->lastError() : "";
        thread->setInstructionLimit(0);
        return run;
    }

    bool compiled = false;

private:
    ZUtils::Ptr<ZScripting::Binding> mBinding;
    ZUtils::Ptr<ZScripting::ClassImpl> mProgram;
    ZUtils::Ptr<ZScripting::Value> mObject;
};

void PrintTo(const PureProgram::Run& run, std::ostream* out)
{
    *out << "{answer " << run.answer << ", status " << run.status << ", error \"" << run.error << "\", yields "
         << run.yields << ", printed \"" << run.printed << "\"}";
}

struct PureCase {
    const char* source;
    std::vector<int32_t> arguments;
    std::vector<int32_t> expected;
};

// Pure-int programs give the same answers and pass the same yield points with the
// native calls and without them, for runs short and long.
TEST(PureIntCalls, AnswerAndYieldAsTheGeneralWay)
{
    const PureCase cases[] = {
        {"int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); } int f(int n) { return fib(n); }",
         {0, 1, 2, 7, 18},
         {0, 1, 1, 13, 2584}},
        {"int even(int n) { return n == 0 ? 1 : odd(n - 1); } int odd(int n) { return n == 0 ? 0 : even(n - 1); }"
         " int f(int n) { return even(n) * 10 + odd(n); }",
         {0, 5, 300},
         {10, 1, 10}},
        {"int sum(int n) { int s = 0; for (int i = 0; i < n; i += 1) { int q = i * i; s += q % 7 - i / 3; } return s; }"
         " int f(int n) { return sum(n) + sum(n / 2); }",
         {0, 3, 1000},
         {0, 5, -204584}},
        {"int mid(int a, int b, int c) { return a < b ? (b < c ? b : (a < c ? c : a)) : (a < c ? a : (b < c ? c : b)); "
         "}"
         " int f(int n) { return mid(n, 3, 9) * 100 + mid(9, n, 3) * 10 + mid(3, 9, n); }",
         {0, 5, 12},
         {333, 555, 999}},
        {"int bits(int n) { int c = 0; while (n != 0) { c += n & 1; n = n >> 1 & 2147483647; } return c; }"
         " int g(int n) { if (n <= 0) return -n; return bits(n) + g(n - 7) * 2; } int f(int n) { return g(n) ^ ~n; }",
         {0, 6, 100},
         {-1, -3, -216258}},
        {"int down(int n) { return n <= 0 ? 0 : 1 + down(n - 1); } int f(int n) { return down(n) * 2 + 1; }",
         {0, 1, 900},
         {1, 3, 1801}},
    };
    for (const PureCase& c : cases) {
        PureProgram program(c.source);
        ASSERT_TRUE(program.compiled) << c.source;
        for (size_t i = 0; i < c.arguments.size(); ++i) {
            SCOPED_TRACE(testing::Message() << c.source << " with " << c.arguments[i]);
            const PureProgram::Run native = program.callF(c.arguments[i], false);
            const PureProgram::Run general = program.callF(c.arguments[i], true);
            EXPECT_EQ(native.status, ZUtils::kSuccess);
            EXPECT_EQ(native.answer, c.expected[i]);
            EXPECT_EQ(native, general);
            // A thread that does not yield passes no yield point either way.
            ZScripting::Thread* thread = ZScripting::runningThread();
            thread->setFlags(ZScripting::Thread::kNoYield, true);
            const PureProgram::Run quiet = program.callF(c.arguments[i], false);
            const PureProgram::Run quietGeneral = program.callF(c.arguments[i], true);
            thread->setFlags(ZScripting::Thread::kNoYield, false);
            EXPECT_EQ(quiet.answer, c.expected[i]);
            EXPECT_EQ(quiet.yields, 0u);
            EXPECT_EQ(quiet, quietGeneral);
        }
    }
}

// A fault or the depth limit reached deep in a recursion ends the call with the error
// and the output the general way gives.
TEST(PureIntCalls, FailuresDeepInRecursionAreTheGeneralOnes)
{
    const PureCase cases[] = {
        {"int d(int n) { return n == 0 ? 100 / n : d(n - 1) + 1; } int f(int n) { return d(n) + 1; }", {0, 40}, {}},
        {"int m(int n, int k) { return n == 0 ? n % k : m(n - 1, k) * 2; } int f(int n) { return m(n, 0); }", {30}, {}},
        {"int down(int n) { return n <= 0 ? 0 : 1 + down(n - 1); } int f(int n) { return down(n); }", {5000}, {}},
        {"int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }"
         " int g(int n) { return n == 0 ? fib(15) / n : g(n - 1) + fib(10); } int f(int n) { return g(n); }",
         {20},
         {}},
    };
    for (const PureCase& c : cases) {
        PureProgram program(c.source);
        ASSERT_TRUE(program.compiled) << c.source;
        for (const int32_t argument : c.arguments) {
            SCOPED_TRACE(testing::Message() << c.source << " with " << argument);
            const PureProgram::Run native = program.callF(argument, false);
            const PureProgram::Run general = program.callF(argument, true);
            EXPECT_EQ(native.status, ZScripting::kScriptError);
            EXPECT_FALSE(native.error.empty());
            EXPECT_EQ(native, general);
        }
    }
}

// The method a call finds is the one the object's own program has: an override in a
// derived program, also where a method of the parent calls it.
TEST(PureIntCalls, CallsFindTheOverridingMethod)
{
    PureProgram program("class Base { int step(int n) { return n + 1; } int twice(int n) { return step(step(n)); } }"
                        " class Derived { inherit Base; int step(int n) { return n * 3; } }"
                        " int f(int n) { Base b = Base(); Derived d = Derived();"
                        " return b->twice(n) * 1000 + d->twice(n) + d->step(n) * 100000; }");
    ASSERT_TRUE(program.compiled);
    const PureProgram::Run native = program.callF(2, false);
    EXPECT_EQ(native.status, ZUtils::kSuccess) << native.error;
    EXPECT_EQ(native.answer, 600000 + 4000 + 18);
    EXPECT_EQ(native, program.callF(2, true));
}

// The native calls take no frames of the thread: the general way takes one per call.
TEST(PureIntCalls, RecursionTakesNoFrames)
{
    PureProgram program("int down(int n) { return n <= 0 ? 0 : 1 + down(n - 1); } int f(int n) { return down(n); }");
    ASSERT_TRUE(program.compiled);
    const ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    const size_t before = thread->pool().size();
    EXPECT_EQ(program.callF(600, false).answer, 600);
    EXPECT_LE(thread->pool().size(), std::max<size_t>(before, 1)) << "only the frame of the run of f";
    EXPECT_EQ(program.callF(600, true).answer, 600);
    EXPECT_GT(thread->pool().size(), 600u);
}

struct Neighbour {
    bool done = false;
    int turns = 0;
};

int neighbourEntry(void* data)
{
    auto* neighbour = static_cast<Neighbour*>(data);
    while (!neighbour->done) {
        ++neighbour->turns;
        ZIF_YieldCoop();
    }
    return 0;
}

// With another task ready, a pure-int call still lets it run at every yield point.
TEST(PureIntCalls, AnotherReadyTaskRunsAtEveryYieldPoint)
{
    PureProgram program(
        "int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); } int f(int n) { return fib(n); }");
    ASSERT_TRUE(program.compiled);
    auto turnsOf = [&](bool general, PureProgram::Run& run) {
        Neighbour neighbour;
        int32_t task = -1;
        EXPECT_EQ(ZIF_CreateTaskCoop(neighbourEntry, &neighbour, &task, "neighbour"), 0);
        ZIF_YieldCoop();
        const int before = neighbour.turns;
        run = program.callF(12, general);
        const int turns = neighbour.turns - before;
        neighbour.done = true;
        ZIF_WaitTaskCoop(task);
        return turns;
    };
    PureProgram::Run native;
    PureProgram::Run general;
    const int nativeTurns = turnsOf(false, native);
    const int generalTurns = turnsOf(true, general);
    EXPECT_EQ(native.answer, 144);
    EXPECT_EQ(native, general);
    EXPECT_EQ(nativeTurns, generalTurns);
    EXPECT_EQ(static_cast<uint64_t>(nativeTurns), native.yields) << "one turn per yield point";
}

} // namespace
