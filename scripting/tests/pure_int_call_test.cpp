// Calls of methods that compute ints from ints alone (and from the int variables of their
// object) run without frames or value cells when nothing watches or limits the thread; an
// instruction limit sends every call the general way. Either way the answers, errors,
// variables and yield points are the same.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "runtime/pureint/PureIntFunction.h"
#include "zsys23.h"

namespace {

// A stock program whose calls tell what they did.
class PureProgram : public RuntimeTest::StockProgram {
public:
    using StockProgram::StockProgram;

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
    Run callF(int32_t argument, bool general) { return call("f", argument, general); }
    Run call(const char* method, int32_t argument, bool general)
    {
        ZScripting::ThreadImpl* thread = ZScripting::runningThread();
        if (general)
            thread->setInstructionLimit(uint64_t(1) << 40);
        auto result = ZScripting::newValue();
        Run run;
        const uint64_t before = thread->yields();
        testing::internal::CaptureStdout();
        run.status = invoke(method, argument, result.get());
        run.printed = testing::internal::GetCapturedStdout();
        run.yields = thread->yields() - before;
        run.answer = result->toInt();
        run.error = thread->lastError() ? thread->lastError() : "";
        thread->setInstructionLimit(0);
        return run;
    }

    // What the analysis makes of method `name` of the program.
    std::unique_ptr<ZScripting::PureIntFunction> analyse(const char* name)
    {
        ZScripting::Member* member = program().ownMember(name);
        if (!member || !member->isMethod() || !program().script())
            return nullptr;
        return ZScripting::PureIntFunction::analyse(*program().script(), member->data[1],
                                                    static_cast<uint32_t>(member->data[0]));
    }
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

// Methods that read and write int variables of their object leave the same variables,
// answers and yield points as the general way, also where a call's return lands on a
// yield point (the loops and the run of calls put the calls at every count of their
// caller), and where a variable holds no int (a float, a string it was given later).
TEST(PureIntCalls, MemberWritesAsTheGeneralWay)
{
    const PureCase cases[] = {
        {"int total = 0; void add(int n) { total += n; }"
         " int f(int n) { for (int i = 0; i < n; i += 1) add(i & 7); return total; }",
         {0, 1, 8, 50},
         {0, 0, 28, 169}},
        {"int total = 0; int other = 3; void step(int n) { if (n > 2) total += n; else other = other * 2 - n; }"
         " int f(int n) { for (int i = 0; i < n; i += 1) step(i % 5); return total * 1000 + other; }",
         {0, 2, 5, 23},
         {3, 11, 7020, 107580}},
        {"int total = 0; int bump(int n) { total = total + n; return total * 2; }"
         " int f(int n) { int s = 0; for (int i = 0; i < n; i += 1) s += bump(i); return s * 100 + total; }",
         {0, 3, 12},
         {0, 803, 57266}},
        {"int total = 1; void add(int n) { total += n; }"
         " int f(int n) { add(n); add(1); int a = n; add(a); a += 1; add(a); int b = a * 2; add(b); add(b - a);"
         " b += 1; add(b); return total; }",
         {0, 4, -9},
         {9, 41, -63}},
        {"class Base { int total = 0; void add(int n) { total += n; } }"
         " class Derived { int first = 7; inherit Base; int last = 9; }"
         " int f(int n) { Base b = Base(); Derived d = Derived(); for (int i = 0; i < n; i += 1) { b->add(i); "
         "d->add(2); }"
         " return b->total * 10000 + d->first * 1000 + d->total * 10 + d->last; }",
         {0, 4},
         {7009, 67089}},
        {"float total = 0.5; void add(int n) { total += n; }"
         " int f(int n) { for (int i = 0; i < n; i += 1) add(i & 7); return total > 100.0 ? 2 : (total > 1.0 ? 1 : 0); "
         "}",
         {0, 3, 40},
         {0, 1, 2}},
        {"mixed total = 0; void add(int n) { total += n; }"
         " int f(int n) { add(n); add(2); total = \"t\"; add(n); add(3); return total == \"t\" + n + \"3\" ? 1 : 0; }",
         {0, 7},
         {1, 1}},
    };
    ZScripting::Thread* thread = ZScripting::runningThread();
    for (const PureCase& c : cases) {
        // Also on a thread that does not yield.
        for (const bool quiet : {false, true}) {
            thread->setFlags(ZScripting::Thread::kNoYield, quiet);
            for (size_t i = 0; i < c.arguments.size(); ++i) {
                SCOPED_TRACE(testing::Message() << c.source << " with " << c.arguments[i] << (quiet ? ", quiet" : ""));
                PureProgram nativeProgram(c.source);
                PureProgram generalProgram(c.source);
                ASSERT_TRUE(nativeProgram.compiled);
                const PureProgram::Run native = nativeProgram.callF(c.arguments[i], false);
                const PureProgram::Run general = generalProgram.callF(c.arguments[i], true);
                EXPECT_EQ(native.status, ZUtils::kSuccess) << native.error;
                EXPECT_EQ(native.answer, c.expected[i]);
                EXPECT_EQ(native, general);
                if (quiet) {
                    EXPECT_EQ(native.yields, 0u);
                }
            }
        }
        thread->setFlags(ZScripting::Thread::kNoYield, false);
    }
}

// A method that writes a variable and then fails, in a method it calls or in the method
// that called it, fails once: the variable keeps the one write the general way made.
TEST(PureIntCalls, AFailureAfterAWriteLeavesTheGeneralVariables)
{
    const char* sources[] = {
        "int total = 0; int other = 0; int quotient(int n) { return 100 / n; }"
        " void add(int n) { total += 5; other = quotient(n); } int get(int n) { return total; }"
        " int f(int n) { add(n); return total * 1000 + other; }",
        "int total = 0; int other = 0; void add(int n) { total += 5; } int g(int n) { add(n); return 100 / n; }"
        " int get(int n) { return total; } int f(int n) { other = g(n); return total * 1000 + other; }",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        std::vector<PureProgram::Run> runs[2];
        for (const bool general : {false, true}) {
            PureProgram program(source);
            ASSERT_TRUE(program.compiled);
            runs[general] = {program.callF(0, general), program.call("get", 0, general), program.callF(20, general)};
        }
        EXPECT_EQ(runs[0][0].status, ZScripting::kScriptError);
        EXPECT_EQ(runs[0][1].answer, 5);
        EXPECT_EQ(runs[0][2].answer, 10005);
        EXPECT_EQ(runs[0], runs[1]);
    }
}

// The analysis takes methods that use their object's variables only when they can run to
// their return once they wrote one: no loop, no call, no operator that may fail.
TEST(PureIntCalls, MemberWritersThatMayGiveUpAreRefused)
{
    const struct {
        const char* source;
        bool accepted;
    } cases[] = {
        {"int total = 0; void add(int n) { total += n; }", true},
        {"int total = 0; int other = 0; void add(int n) { if (n < 0) other = n; else total = total * 3 + n; }", true},
        {"int total = 0; void add(int n) { for (int i = 0; i < n; i += 1) total += i; }", false},
        {"int total = 0; int twice(int n) { return n * 2; } void add(int n) { total += twice(n); }", false},
        {"int total = 0; void add(int n) { total += 100 / n; }", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        PureProgram program(c.source);
        ASSERT_TRUE(program.compiled);
        const std::unique_ptr<ZScripting::PureIntFunction> add = program.analyse("add");
        EXPECT_EQ(add != nullptr, c.accepted);
        if (add) {
            EXPECT_FALSE(add->members().empty());
        }
    }
}

} // namespace
