// Sources compiled through the binding and run: every construct of the language gives
// the value it should, and evaluations run at once against the globals.
#include <algorithm>

#include <gtest/gtest.h>

#include "GeneratorTestSupport.h"
#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "runtime/ValueImpl.h"

using GeneratorTest::ScriptBinding;

namespace {

struct RunCase {
    const char* source;
    std::vector<int32_t> arguments;
    int32_t expected;
};

// A switch with a single case, a range of cases and a default.
constexpr const char* kRangeSwitch =
    "int f(int x) { int r = 0; switch (x) { case 1: r = 10; break; case 2 .. 4: r = 20; break; default: r = 99; } "
    "return r; }";

TEST(CompiledScripts, ProgramsRunToTheExpectedResults)
{
    ScriptBinding script;
    const RunCase cases[] = {
        {"int f(int a, int b) { return a * b + 2; }", {6, 7}, 44},
        {"int f(int a) { int b = a + 1; { int c = b * 2; { int d = c + a; b = d; } } return b; }", {3}, 11},
        {"int f(int a) { return a < 3 ? 10 : 20; }", {5}, 20},
        {"int f(int n) { int s = 0; int i = 0; while (i < n) { i += 1; s += i; } return s; }", {10}, 55},
        {"int f(int n) { int s = 0; for (int i = 0; i < n; i += 1) { if (i == 2) continue; if (i == 6) break; s += i; "
         "} return s; }",
         {100},
         13},
        {"int f() { int i = 0; int n = 0; do { i += 1; if (i < 5) continue; n += 100; } while (i < 3); return i + n; }",
         {},
         3},
        {kRangeSwitch, {3}, 20},
        {kRangeSwitch, {4}, 20},
        {kRangeSwitch, {7}, 99},
        {"int f(int x) { int r = 0; switch (x) { case 1: r += 1; case 2: r += 10; break; default: r = 99; } return r; "
         "}",
         {1},
         11},
        {"int f(int x) { int r = 0; switch (x) { case 5: r = 1; } return r; }", {6}, 0},
        {"int fact(int n) { return n < 2 ? 1 : n * fact(n - 1); } int f(int n) { return fact(n); }", {6}, 720},
        {"int f(int a) { mixed g = lambda(int b) { return a + b; }; a = 100; return g(5); }", {1}, 105},
        {"int f(int a) { mixed inc = lambda() { a += 1; return 0; }; inc(); inc(); return a; }", {1}, 3},
        {"int base = 40; int f(int a) { return base + a; }", {2}, 42},
        {"int counter; int bump() { counter += 1; return counter; } int f() { bump(); bump(); return bump(); }", {}, 3},
        {"constant seven = 7; enum { zero, one, five = 5, six } int f() { return seven * 100 + five * 10 + six + one; "
         "}",
         {},
         757},
        {"int f(int a) { array x = ({ 1, 2, 3 }); x[1] = a; return x[0] + x[1] * 10 + x[2] * 100; }", {5}, 351},
        {"int f() { array m = ({ ({ 1, 2 }), ({ 3, 4 }) }); m[1][0] = 9; array inner = m[1]; return inner[0]; }",
         {},
         9},
        {"int f() { int a; int b; [a, b] = ({ 4, 5 }); return a * 10 + b; }", {}, 45},
        {"int f() { int s = 0; foreach (({ 1, 2, 3, 4 }), int v) { if (v == 3) continue; s += v; } return s; }", {}, 7},
        {"int f() { int s = 0; foreach (({ 5, 6 }); int i; int v) s += i * 100 + v; return s; }", {}, 111},
        {"class P { int x = 3; int twice() { return x * 2; } } int f() { P p = P(); return p->twice() + p->x; }",
         {},
         9},
        {"class P { int v; void create(int a) { v = a; } } int f(int a) { P p = P(a); p->v += 1; return p->v; }",
         {4},
         5},
        {"class B { int g() { return 1; } } class D { inherit B; int h() { return g() + 10; } } int f() { return "
         "D()->h(); }",
         {},
         11},
        {"int f(int a) { return a > 2 && a < 5 || a == 10; }", {3}, 1},
        {"int f(int a) { return a > 2 && a < 5 || a == 10; }", {7}, 0},
        {"int f(int a) { int x = (a > 0) || 42; return x; }", {0}, 42},
        {"mixed f(int a) { if (a) a + 4; }", {1}, 5},
        {"mixed f(int a) { if (a) a + 4; }", {0}, 0},
        {"mixed f(int a) { for (int i = 0; i < a; i += 1) i * 10; }", {3}, 20},
        {"mixed f(int a) { for (int i = 0; i < a; i += 1) i * 10; }", {0}, 0},
        {"int f() { return __LINE__; }\n", {}, 1},
        {"private constant hidden = 3; int f() { return hidden * 2; }", {}, 6},
        {"class O { class I { int v = 2; } int g() { I i = I(); return i->v + 1; } } int f() { return O()->g(); }",
         {},
         3},
        {"int f(int a) { class L { int v = 4; } L l = L(); return l->v + a; }", {1}, 5},
        // A method writing its object's variable, the write's value used as well.
        // Member reads and writes through "->" go through the program's arrow members when it has them.
        {"class H { int v = 1; mixed `->(string name) { return 40; } } int f() { H h = H(); return h->v + 2; }",
         {},
         42},
        {"class H { int v = 1; mixed `->=(string name, mixed value) { v = 7; return value; } int get() { return v; } } "
         "int f() { H h = H(); int three = 3; h->v = three; return h->get(); }",
         {},
         7},
        // Method calls through "->" in a loop, with the arguments' operators between the read and the
        // call, one of them on strings.
        {"class C { int t = 0; void add(int n) { t += n; } } int f(int n) { C c = C(); "
         "for (int i = 0; i < n; i += 1) c->add(i & 7); return c->t; }",
         {10},
         29},
        {"class C { int g(int a, string b) { return a + strlen(b); } } int f(int n) { C c = C(); "
         "return c->g(n - 1, \"ab\" + n) * 10 + c->g(n * 2, \"x\"); }",
         {5},
         81},
        {"class C { int t; int put(int n) { int r = (t = n); return r + t; } } int f(int a) { return C()->put(a); }",
         {4},
         8},
        // A child's method writing a variable of its parent's part.
        {"class B { int v; } class D { inherit B; void set(int a) { v = a; } } int f(int a) { D d = D(); d->set(a); "
         "return d->v; }",
         {6},
         6},
        // Answers of methods called on locals: into the local called on, from a method that
        // returns nothing, and from calls nested in the arguments of another.
        {"class N { int v; N next; N step() { return next; } } int f(int a) { N n = N(); n->v = 1; n->next = N(); "
         "n->next->v = a; n = n->step(); return n->v; }",
         {8},
         8},
        {"class V { int t; void touch() { t += 1; return; } } int f(int a) { V v = V(); mixed x = a; x = v->touch(); "
         "return (x ? 100 : 0) + v->t; }",
         {3},
         1},
        {"class S { int twice(int n) { return n * 2; } } int f(int a) { S s = S(); return s->twice(s->twice(a) + 1); "
         "}",
         {5},
         22},
        // A local declared without a value reads as none, whatever an earlier call left in its slot.
        {"int g(int a) { int x = a * 3; return x; } mixed h() { int y; return y; } int f(int a) { g(a); return h(); "
         "}",
         {5},
         0},
    };
    for (const RunCase& c : cases) {
        auto program = script.compile(c.source);
        ASSERT_EQ(script.lastResult, ZUtils::kSuccess)
            << c.source << ": " << (script.messages().empty() ? "" : script.messages()[0]);
        auto result = script.call(program.get(), "f", c.arguments);
        EXPECT_EQ(script.lastResult, ZUtils::kSuccess) << c.source;
        EXPECT_EQ(result->toInt(), c.expected) << c.source;
    }
}

using RuntimeTest::StockProgram;

// What a run of "f" gave: its int and the number of yield points the thread passed.
struct CountedRun {
    int32_t value;
    uint64_t yields;
};

// Runs "f" of the program with the argument, counting the yield points it passes; with
// `singly`, under an instruction limit, so that every instruction is a step of its own.
CountedRun runCounted(StockProgram& program, int32_t argument, bool singly = false)
{
    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    if (singly)
        thread->setInstructionLimit(uint64_t(1) << 40);
    auto result = ZScripting::newValue();
    const uint64_t before = thread->yields();
    program.callF(argument, result.get());
    const CountedRun run{result->toInt(), thread->yields() - before};
    thread->setInstructionLimit(0);
    return run;
}

// The interpreter runs some instructions together in one step (an int operator and the
// store or jump after it, a method read, the operators computing its arguments and the
// call) when the binding's operators are the stock ones, and goes on from a caller into the
// methods it calls and back; under an instruction limit every instruction is a step of its
// own. The yield points a script passes are the same either way.
TEST(CompiledScripts, StepsOfSeveralInstructionsPassEveryYieldPoint)
{
    StockProgram program("class C { int t = 0; void add(int n) { t += n; } }"
                         " int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }"
                         " int f(int n) { C c = C(); int s = 0; for (int i = 0; i < n; i += 1) { s += i & 7;"
                         " c->add(i - 1); } return s + c->t + fib(n % 13); }");
    ASSERT_TRUE(program.compiled);
    for (int32_t n : {0, 1, 5, 50}) {
        SCOPED_TRACE(n);
        const CountedRun together = runCounted(program, n);
        const CountedRun apart = runCounted(program, n, true);
        EXPECT_EQ(together.value, apart.value);
        EXPECT_EQ(together.yields, apart.yields);
        EXPECT_GT(apart.yields, uint64_t(n)) << "each iteration runs more than six instructions";
    }
}

// Loops of int steps whose locals do not all hold ints, or not on every pass: a local
// that turns from an int into a float or a string and back between passes, one that holds
// a float from the start, a destination first written on one branch only, operators that
// stop a run (division, modulo) inside the loop. Each gives the same result and passes
// the same yield points as single instructions do.
TEST(CompiledScripts, IntLoopsWithLocalsOfOtherTypesRunAsSingleInstructions)
{
    const RunCase cases[] = {
        {"mixed f(int n) { mixed x = 0; for (int i = 0; i < n; i += 1) { if (i == 3) x = x + 0.5; x = x + 1; }"
         " return x * 10; }",
         {5},
         55},
        {"mixed f(int n) { mixed x = 0.5; for (int i = 0; i < n; i += 1) { if (i == 2) x = 10; x = x + i; }"
         " return x; }",
         {5},
         19},
        {"mixed f(int n) { mixed x = 0.25; for (int i = 0; i < n; i += 1) x = x + i; return x * 4; }", {5}, 41},
        {"int f(int n) { mixed s = 1; int k = 0; for (int i = 0; i < n; i += 1) { s = s + i; k = k + i;"
         " if (i == 2) s = \"t\"; } return sizeof(s) * 1000 + k; }",
         {5},
         3010},
        {"int f(int n) { int s = 0; for (int i = 0; i < n; i += 1) { if (i > 5) s += (i * 3) + (i & 6); else s += 1; }"
         " return s; }",
         {9},
         81},
        {"int f(int n) { int s = 0; for (int i = 0; i < n; i += 1) s += i % 3 + i / 2; return s; }", {10}, 29},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.source);
        StockProgram program(c.source);
        ASSERT_TRUE(program.compiled);
        const CountedRun together = runCounted(program, c.arguments[0]);
        const CountedRun apart = runCounted(program, c.arguments[0], true);
        EXPECT_EQ(together.value, c.expected);
        EXPECT_EQ(apart.value, c.expected);
        EXPECT_EQ(together.yields, apart.yields);
    }
}

// An int loop run while the thread does not yield passes no yield point, and leaves the
// count of instructions since the last one as it was: the runs after it yield as often as
// single instructions do.
TEST(CompiledScripts, IntLoopsWhereTheThreadDoesNotYieldPassNoYieldPoint)
{
    StockProgram program("int f(int n) { int s = 0; for (int i = 0; i < n; i += 1) s += i & 7; return s; }");
    ASSERT_TRUE(program.compiled);
    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    thread->setFlags(ZScripting::Thread::kNoYield, true);
    const CountedRun quiet = runCounted(program, 100);
    thread->setFlags(ZScripting::Thread::kNoYield, false);
    EXPECT_EQ(quiet.value, 342);
    EXPECT_EQ(quiet.yields, 0u);
    const CountedRun together = runCounted(program, 100);
    const CountedRun apart = runCounted(program, 100, true);
    EXPECT_EQ(together.value, 342);
    EXPECT_EQ(apart.value, 342);
    EXPECT_EQ(together.yields, apart.yields);
    EXPECT_GT(together.yields, 100u);
}

// "`+" of the predef replaced by a call within a loop: the int steps after it add
// as the replacement does.
void plusAndHundred(ZScripting::Frame* frame)
{
    ZUtils::Ptr<ZScripting::Value> result;
    frame->result(result.put());
    result->setInt(frame->arguments()[0]->toInt() + frame->arguments()[1]->toInt() + 100);
}

void replacePlus(ZScripting::Frame*)
{
    ZScripting::BindingImpl* binding = ZScripting::runningThread()->topBinding();
    auto* predef = dynamic_cast<ZScripting::ClassImpl*>(ZScripting::ValueImpl::typeOf(binding->predefModule()));
    ASSERT_TRUE(predef);
    const ZScripting::MemberDefinition plus[] = {{"`+", nullptr, "(mixed,mixed:mixed)", plusAndHundred}, {}};
    ZScripting::ClassDefinition definition;
    definition.flags = ZScripting::kDefineReplace;
    definition.members = plus;
    predef->define(&definition);
}

TEST(CompiledScripts, IntLoopsAddAsAnOperatorReplacedBetweenPasses)
{
    StockProgram program(
        "int f(int n) { int s = 0; for (int i = n; i > 0; i -= 1) { s = s + i; if (i == 3)"
        " replacePlus(); } return s; }",
        [](ZScripting::BindingImpl& binding) {
            auto* predef = dynamic_cast<ZScripting::ClassImpl*>(ZScripting::ValueImpl::typeOf(binding.predefModule()));
            ASSERT_TRUE(predef);
            const ZScripting::MemberDefinition members[] = {{"replacePlus", nullptr, "(:void)", replacePlus}, {}};
            ZScripting::ClassDefinition definition;
            definition.flags = ZScripting::kDefineReplace;
            definition.members = members;
            predef->define(&definition);
        });
    ASSERT_TRUE(program.compiled);
    auto result = ZScripting::newValue();
    program.callF(5, result.get());
    EXPECT_EQ(result->toInt(), 5 + 4 + 3 + (2 + 100) + (1 + 100));
}

// A source whose f(n) gives fib(n), each statement on a line of its own.
constexpr const char* kFibonacciLines = "int fib(int n) {\n"
                                        "  if (n < 2)\n"
                                        "    return n;\n"
                                        "  return fib(n - 1) + fib(n - 2);\n"
                                        "}\n"
                                        "int f(int n) {\n"
                                        "  return fib(n);\n"
                                        "}\n";

// The events a recording listener hears while "f" of the program runs with 5 (fib(5) is 5).
std::vector<int32_t> eventsOfFibonacciRun(StockProgram& program)
{
    RuntimeTest::ListenerScope listener;
    auto result = ZScripting::newValue();
    program.callF(5, result.get());
    EXPECT_EQ(result->toInt(), 5);
    return listener->events;
}

// A listener is told of every line, prologue and return of the methods a script calls,
// in the same order whether the interpreter runs them on its direct paths or one
// instruction at a time (under an instruction limit).
TEST(CompiledScripts, ListenersHearEveryLineOfCalledMethods)
{
    StockProgram program(kFibonacciLines);
    ASSERT_TRUE(program.compiled);
    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    const std::vector<int32_t> direct = eventsOfFibonacciRun(program);
    thread->setInstructionLimit(uint64_t(1) << 40);
    const std::vector<int32_t> single = eventsOfFibonacciRun(program);
    thread->setInstructionLimit(0);
    EXPECT_EQ(direct, single);
    // f and the 15 calls of fib each finish their prologue once.
    EXPECT_EQ(std::count(direct.begin(), direct.end(), ZScripting::Listener::PrologueDone), 16);
    EXPECT_GT(std::count(direct.begin(), direct.end(), ZScripting::Listener::LineReached), 16);
}

// Told of the status texts only.
class StatusOnlyListener final : public ZUtils::Implement<ZScripting::Listener, ZScripting::ListenerInterest> {
public:
    void scriptMessage(const char*, const char*, int32_t) override {}
    void scriptStatus(ZScripting::Thread*, int32_t event) override { events.push_back(event); }
    uint32_t wantedEvents() override { return bit(ZScripting::Listener::StatusSet); }

    std::vector<int32_t> events;
};

// A listener that says which events it wants is told of those only; beside it a listener
// that says nothing still hears every line, prologue and return as it does alone.
TEST(CompiledScripts, ListenersAreToldOnlyTheEventsTheyWant)
{
    StockProgram program(kFibonacciLines);
    ASSERT_TRUE(program.compiled);
    const std::vector<int32_t> alone = eventsOfFibonacciRun(program);
    auto statusOnly = ZUtils::make<StatusOnlyListener>();
    ASSERT_EQ(RuntimeTest::interpreter()->addListener(statusOnly.get()), ZUtils::kSuccess);
    auto result = ZScripting::newValue();
    program.callF(10, result.get());
    EXPECT_EQ(result->toInt(), 55);
    EXPECT_EQ(eventsOfFibonacciRun(program), alone);
    EXPECT_TRUE(statusOnly->events.empty()) << "no lines, prologues or returns";
    ZScripting::runningThread()->setStatus("loading");
    EXPECT_EQ(statusOnly->events, std::vector<int32_t>{ZScripting::Listener::StatusSet});
    EXPECT_EQ(RuntimeTest::interpreter()->removeListener(statusOnly.get()), ZUtils::kSuccess);
}

// Runs "f" of `source` with one int argument in the stock binding, whose operators run on
// their direct paths.
ZUtils::Ptr<ZScripting::Value> runInStockBinding(const char* source, int32_t argument)
{
    auto result = ZScripting::newValue();
    StockProgram program(source);
    EXPECT_TRUE(program.compiled);
    program.callF(argument, result.get());
    return result;
}

// Each case's f, run in the stock binding with its one argument, gives the int expected.
template <size_t N>
void expectStockRuns(const RunCase (&cases)[N])
{
    for (const RunCase& c : cases) {
        auto result = runInStockBinding(c.source, c.arguments[0]);
        EXPECT_EQ(result->toInt(), c.expected) << c.source;
    }
}

// A string plus an int prints the int in decimal after the text, from a string constant or
// a string local, into a fresh local or the string's own; the text is the one a mapping
// finds under an equal string constant.
TEST(CompiledScripts, StringsPlusIntsPrintTheIntAfterTheText)
{
    struct TextCase {
        const char* source;
        int32_t argument;
        const char* expected;
    };
    const TextCase cases[] = {
        {"string f(int n) { return \"key\" + n; }", 0, "key0"},
        {"string f(int n) { return \"key\" + n; }", -1, "key-1"},
        {"string f(int n) { return \"\" + n; }", 2147483647, "2147483647"},
        {"string f(int n) { return \"key\" + n; }", -2147483647 - 1, "key-2147483648"},
        {"string f(int n) { string s = \"ab\"; string t = s + n; return t + \"|\" + s; }", 12, "ab12|ab"},
        {"string f(int n) { string s = \"\"; for (int i = 0; i < n; i += 1) s = s + i; return s; }", 12,
         "01234567891011"},
        // Appends to a string local, their value dropped, used, or kept in another local.
        {"string f(int n) { string s = \"x\"; for (int i = 0; i < n; i += 1) s += \"ab\"; return s; }", 3, "xababab"},
        {"string f(int n) { string s = \"\"; string t = \"\"; for (int i = 0; i < n; i += 1) t = (s += \"ab\"); "
         "return t + \"|\" + s; }",
         2, "abab|abab"},
        {"string f(int n) { string s = \"a\"; string k = s; s += \"b\"; s += n; return k + s; }", 4, "aab4"},
        {"string f(int n) { mapping m = ([]); m[\"k\" + n] = \"found\"; string s = \"k\"; s = s + (n + 1);"
         " m[s] = \"next\"; return m[\"k7\"] + \" \" + m[\"k8\"]; }",
         7, "found next"},
    };
    for (const TextCase& c : cases) {
        auto result = runInStockBinding(c.source, c.argument);
        EXPECT_STREQ(result->toString(), c.expected) << c.source << " with " << c.argument;
    }
}

// Values stored and read under string keys held in locals: found again, overwritten, missing
// (null), beside int keys, from a number constant; a read of a key that names a member of
// the mapping type reads the member.
TEST(CompiledScripts, MappingsKeepValuesUnderStringKeysInLocals)
{
    const RunCase cases[] = {
        {"int f(int n) { mapping m = ([]); for (int i = 0; i < n; i += 1) m[\"k\" + i] = i * 2; int s = 0;"
         " for (int i = 0; i < n; i += 1) s += m[\"k\" + i]; return s + sizeof(m) * 1000; }",
         {10},
         10090},
        {"int f(int n) { mapping m = ([]); string k = \"a\" + n; m[k] = 1; m[k] = m[k] + 5;"
         " return m[k] * 100 + sizeof(m); }",
         {1},
         601},
        {"int f(int n) { mapping m = ([]); string k = \"a\" + n; return sizeof(m) + (m[k] ? 10 : 20); }", {1}, 20},
        {"int f(int n) { mapping m = ([]); m[n] = 5; m[\"k\" + n] = 6; return m[n] * 10 + m[\"k\" + n]; }", {3}, 56},
        {"int f(int n) { mapping m = ([]); string k = \"c\" + n; m[k] = 3; return m[k]; }", {2}, 3},
        {"int f(int n) { mapping m = ([]); string k = \"size\"; m[\"x\" + n] = 7; m[k] = 9; return m[k]; }", {0}, 2},
        {"int f(int n) { mixed k = \"k\" + n; mapping m = ([]); m[k] = 4; k = m[k]; return k; }", {5}, 4},
    };
    expectStockRuns(cases);
}

// Ints read from and written to elements of arrays and of int-keyed mappings: elements that
// hold null, an int or something else, missing keys (null), a negative array index (from the
// end), the value of a write used, and keys that come in any order.
TEST(CompiledScripts, IntElementsOfContainersAreReadAndWritten)
{
    const RunCase cases[] = {
        {"int f(int n) { array a = allocate(n); for (int i = 0; i < n; i += 1) a[i] = i & 3; int s = 0;"
         " for (int i = 0; i < n; i += 1) s += a[i]; return s; }",
         {10},
         13},
        {"int f(int n) { array a = ({ \"x\", 2, 0.5 }); a[0] = n; a[2] = n; return a[0] + a[1] + a[2]; }", {4}, 10},
        {"int f(int n) { array a = ({ 1, 2, 3 }); int i = -1; return a[i] * 10 + a[n]; }", {1}, 32},
        {"int f(int n) { array a = allocate(2); int x = (a[1] = n); return x * 10 + a[1]; }", {3}, 33},
        {"int f(int n) { array a = ({ 7, 8 }); int x = 5; x = a[n]; return x; }", {1}, 8},
        {"int f(int n) { mapping m = ([]); for (int i = n - 1; i >= 0; i -= 1) m[i] = i * 2; int s = 0;"
         " for (int i = 0; i < n; i += 1) s += m[i]; return s * 100 + sizeof(m); }",
         {10},
         9010},
        {"int f(int n) { mapping m = ([]); for (int i = 7; i >= 0; i -= 1) m[i] = 0;"
         " for (int i = 0; i < 30; i += 1) m[i & 7] = m[i & 7] + i; return m[n] * 100 + sizeof(m); }",
         {3},
         6008},
        {"int f(int n) { mapping m = ([]); m[-5] = 1; m[1000000] = 2; m[0] = 3; m[1] = n; "
         "return m[-5] + m[1000000] * 10 + m[0] * 100 + m[1] * 1000 + sizeof(m) * 10000; }",
         {4},
         44321},
        {"int f(int n) { mapping m = ([]); m[1] = \"one\"; m[1] = n; int x = 0; x = m[1]; return x + sizeof(m); }",
         {6},
         7},
        {"int f(int n) { mapping m = ([]); int x = 9; x = m[n]; return x + 1; }", {2}, 1},
        // Ints the loops store are the elements every other reader sees: a copy taken
        // out, a second name of the container, a walk, a string stored over one.
        {"int f(int n) { array a = allocate(n); for (int i = 0; i < n; i += 1) a[i] = i; mixed x = a[2]; x = 50;"
         " array b = a; b[1] = 40; a[3] = \"s\"; int s = 0; foreach (a, mixed v) if (intp(v)) s += v;"
         " return s * 10 + x + b[2]; }",
         {5},
         512},
        {"int f(int n) { mapping m = ([]); for (int i = 0; i < n; i += 1) m[i] = i * 3; int s = 0;"
         " foreach (m; int k; int v) s += k * 100 + v; m[\"k\"] = 1; m[1] = 7; return s + m[1] * 10000 + m[2]; }",
         {4},
         70624},
    };
    expectStockRuns(cases);
}

TEST(CompiledScripts, StringsAndWritesRunInOrder)
{
    ScriptBinding script;
    auto program = script.compile("string f(string who) { write(\"hello \" + who); return who + \"!\"; }");
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess);
    auto object = script.instance(program.get());
    auto who = RuntimeTest::stringValue("you");
    ZScripting::Value* argv[] = {who.get()};
    auto result = ZScripting::newValue();
    ASSERT_EQ(program->invoke(object.get(), "f", 0, 1, argv, result.get()), ZUtils::kSuccess);
    EXPECT_STREQ(result->toString(), "you!");
    EXPECT_EQ(GeneratorTest::written(), "hello you");
}

TEST(CompiledScripts, CompileErrorsReachTheListenerAndLeaveNoCode)
{
    ScriptBinding script;
    script.compile("int f() { return undefined_name; }");
    EXPECT_NE(script.lastResult, ZUtils::kSuccess);
    EXPECT_EQ(script.messages(), std::vector<std::string>{"undefined variable, undefined_name"});
}

TEST(CompiledScripts, EvaluationsDeclareGlobalsSeenByLaterEvaluationsAndPrograms)
{
    ScriptBinding script;
    std::string type;
    auto value = script.evaluate("1 + 2", {}, &type);
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    EXPECT_EQ(value->toInt(), 3);
    script.evaluate("int total = 40;");
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    value = script.evaluate("total + 2");
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    EXPECT_EQ(value->toInt(), 42);
    auto program = script.compile("int f() { total += 1; return total; }");
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    EXPECT_EQ(script.call(program.get(), "f")->toInt(), 41);
    EXPECT_EQ(script.evaluate("total")->toInt(), 41);

    script.evaluate("int twice(int v) { return v * 2; }");
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    EXPECT_EQ(script.evaluate("twice(total) - 40")->toInt(), 42);
    script.evaluate("nothing_here + 1");
    EXPECT_EQ(script.messages(), std::vector<std::string>{"undefined variable, nothing_here"});
}

TEST(CompiledScripts, EvaluationArgumentsBecomeDollarGlobals)
{
    ScriptBinding script;
    auto seven = RuntimeTest::intValue(7);
    auto text = RuntimeTest::stringValue("a");
    auto value = script.evaluate("$2 + $1", {seven.get(), text.get()});
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    EXPECT_STREQ(value->toString(), "a7");
}

} // namespace

namespace {

// A native that evaluates its text argument in its caller's frame.
void evaluateHere(ZScripting::Frame* frame)
{
    ZUtils::Ptr<ZScripting::Value> result;
    frame->result(result.put());
    ZUtils::Ptr<ZScripting::Frame> caller;
    if (ZUtils::failed(frame->caller(caller.put())))
        return;
    auto argument = RuntimeTest::intValue(5);
    caller->compileString(frame->arguments()[0]->toString(), 0, result.get(), nullptr, argument.get());
}

TEST(CompiledScripts, FramesEvaluateTextAtOnce)
{
    ScriptBinding script;
    static const ZScripting::MemberDefinition members[] = {{"eval", nullptr, "(string:mixed)", evaluateHere}, {}};
    ZScripting::ModuleBuilder tools(script.binding.get(), "tools", nullptr, 0, nullptr, nullptr, members, nullptr);
    auto program = script.compile("import tools; int secret = 1; private int hidden() { return 1; }\n"
                                  "int f() { return tools.eval(\"$1 * 8 + secret + hidden()\"); }");
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    EXPECT_EQ(script.call(program.get(), "f")->toInt(), 42) << "the caller's members are in scope";
}

// A native that answers its caller's argument of the index it is given.
void callerArgument(ZScripting::Frame* frame)
{
    ZUtils::Ptr<ZScripting::Value> result;
    frame->result(result.put());
    ZUtils::Ptr<ZScripting::Frame> caller;
    ZUtils::Ptr<ZScripting::Value> argument;
    if (ZUtils::succeeded(frame->caller(caller.put())) &&
        ZUtils::succeeded(caller->argument(static_cast<uint32_t>(frame->arguments()[0]->toInt()), argument.put())))
        ZScripting::Value::assign(result.get(), argument.get());
}

TEST(CompiledScripts, FramesOfScriptCallsKeepTheirArguments)
{
    ScriptBinding script;
    static const ZScripting::MemberDefinition members[] = {{"arg", nullptr, "(int:mixed)", callerArgument}, {}};
    ZScripting::ModuleBuilder tools(script.binding.get(), "tools", nullptr, 0, nullptr, nullptr, members, nullptr);
    // Constants and locals as arguments of methods the running loop enters, deeper calls
    // between the call and the question.
    auto program = script.compile("import tools; int deeper(int x) { return x; }\n"
                                  "int g(int a, int b) { int c = deeper(a + b); return tools.arg(1) - c; }\n"
                                  "int f() { int n = 50; return g(7, 35) + g(n, 8) * 100; }");
    ASSERT_EQ(script.lastResult, ZUtils::kSuccess) << (script.messages().empty() ? "" : script.messages()[0]);
    EXPECT_EQ(script.call(program.get(), "f")->toInt(), (35 - 42) + (8 - 58) * 100);
}

} // namespace

#include "runtime/LocalMedia.h"

namespace {

TEST(CompiledScripts, RegistriesAndImportsStayLocal)
{
    struct Case {
        const char* name;
        bool plain;
    };
    for (const Case& c :
         {Case{"zsdk.zcom", true}, Case{"my-lib_2.zcom", true}, Case{"../evil.zcom", false},
          Case{"/tmp/evil.zcom", false}, Case{"sub/x.zcom", false}, Case{"x.zcom.so", false}, Case{".zcom", false}})
        EXPECT_EQ(ZScripting::isPlainRegistryName(c.name), c.plain) << c.name;
    struct UriCase {
        const char* uri;
        bool local;
    };
    for (const UriCase& c :
         {UriCase{"file:///opt/a.zs", true}, UriCase{"root:/scripts/a.zs", true}, UriCase{"/opt/a.zs", true},
          UriCase{"http://host/a.zs", false}, UriCase{"netshare:/a.z2", false}})
        EXPECT_EQ(ZScripting::isLocalUri(c.uri), c.local) << c.uri;

    ScriptBinding script;
    script.compile("import \"../evil.zcom\";");
    EXPECT_EQ(script.messages(), std::vector<std::string>{"registry not found, ../evil.zcom"});
}

} // namespace

#include <fstream>

#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace {

TEST(CompiledScripts, ProgramsFromSourceFilesRecompileFromThem)
{
    ScriptBinding script;
    ZTest::TempFolder folder;
    const std::string path = folder.file("answer.zs");
    std::ofstream(path) << "int f() { return 1; }\n";
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve(("file://" + path).c_str(), media.put()), ZUtils::kSuccess);
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    ASSERT_EQ(program->compileMedia(media.get(), 0, script.listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(script.call(program.get(), "f")->toInt(), 1);
    EXPECT_STREQ(program->getName(), media->uri()) << "a compiled program is named after its source";
    std::ofstream(path, std::ios::trunc) << "int f() { return 1 + 22; }\n";
    ASSERT_EQ(program->recompile(script.listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(script.call(program.get(), "f")->toInt(), 23);
}

} // namespace

namespace {

TEST(CompiledScripts, WithoutAListenerCompileErrorsArePrinted)
{
    ScriptBinding script;
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    testing::internal::CaptureStdout();
    program->compileText("int f() {\n  return missing;\n}", ZScripting::kParseNoTokens, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error: undefined variable, missing\n");

    // A syntax error found while the tokens are kept: its source line, up to the
    // offending token, and a marker under that token.
    testing::internal::CaptureStdout();
    program->compileText("int f() {\n\treturn 1 +* 2;\n}", 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error: syntax error\n return 1 +*\n           ^\n");

    ZTest::TempFolder folder;
    const std::string path = folder.file("a.zs");
    std::ofstream(path) << "int f() {\n\n  return missing;\n}\n";
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve(("file://" + path).c_str(), media.put()), ZUtils::kSuccess);
    testing::internal::CaptureStdout();
    program->compileMedia(media.get(), ZScripting::kParseNoTokens, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string(media->uri()) + ":3: error: undefined variable, missing\n");
}

} // namespace
