// The same small programs run in this interpreter and in Lua 5.4, each timed in one
// benchmark; the counter "ratio" is the script's time over Lua's (the goal: within 2).
// Each program runs three times: alone (listener:0); with an interpreter listener
// attached that wants only the threads' status texts (listener:1), as the navigator's
// scene script keeps one for its whole life; and with a listener that wants every
// event, each line reached included, as a stepping debugger does (listener:2), against
// Lua running under a line hook (debug.sethook with "l") that calls an empty function.
// The first two are against plain Lua.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"
#include "zbench/BenchmarkArguments.h"
#include "zscripting/Interpreter.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"

namespace {

struct Program {
    const char* name;
    const char* script; // defines "int main()"
    const char* lua;    // a chunk that returns the result
};

const Program kPrograms[] = {
    {"fib30", "int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); } int main() { return fib(30); }",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib(30)"},
    {"loop10M", "int main() { int s = 0; for (int i = 0; i < 10000000; i += 1) s += i & 7; return s; }",
     "local s = 0 for i = 0, 9999999 do s = s + (i & 7) end return s"},
    {"methods5M",
     "class Counter { int total = 0; void add(int n) { total += n; } }"
     " int main() { Counter c = Counter(); for (int i = 0; i < 5000000; i += 1) c->add(i & 7); return c->total; }",
     "local Counter = {} Counter.__index = Counter function Counter:add(n) self.total = self.total + n end"
     " local c = setmetatable({total = 0}, Counter) for i = 0, 4999999 do c:add(i & 7) end return c.total"},
    {"intKeys1M",
     "int main() { mapping m = ([]); int s = 0; for (int i = 0; i < 1000000; i += 1) m[i] = i;"
     " for (int i = 0; i < 1000000; i += 1) s += m[i] & 7; return s; }",
     "local m, s = {}, 0 for i = 0, 999999 do m[i] = i end for i = 0, 999999 do s = s + (m[i] & 7) end return s"},
    {"stringKeys200k",
     "int main() { mapping m = ([]); int s = 0; for (int i = 0; i < 200000; i += 1) m[\"key\" + i] = i;"
     " for (int i = 0; i < 200000; i += 1) s += m[\"key\" + i] & 7; return s; }",
     "local m, s = {}, 0 for i = 0, 199999 do m['key' .. i] = i end"
     " for i = 0, 199999 do s = s + (m['key' .. i] & 7) end return s"},
    {"array10M",
     "int main() { array a = allocate(10000000); int s = 0; for (int i = 0; i < 10000000; i += 1) a[i] = i & 7;"
     " for (int i = 0; i < 10000000; i += 1) s += a[i]; return s; }",
     "local a, s = {}, 0 for i = 1, 10000000 do a[i] = i & 7 end for i = 1, 10000000 do s = s + a[i] end return s"},
    {"appends1M", "int main() { string s = \"\"; for (int i = 0; i < 1000000; i += 1) s += \"ab\"; return sizeof(s); }",
     "local t = {} for i = 1, 1000000 do t[#t + 1] = 'ab' end return #table.concat(t)"},
    {"join1M",
     "int main() { array a = allocate(1000000); for (int i = 0; i < 1000000; i += 1) a[i] = \"item\" + (i + 1);"
     " return sizeof(a * \",\"); }",
     "local t = {} for i = 1, 1000000 do t[i] = 'item' .. i end return #table.concat(t, ',')"},
    {"containers",
     "int main() { array a = allocate(100000); mapping m = ([]); int s = 0;"
     " for (int i = 0; i < 100000; i += 1) { a[i] = i; m[i & 1023] = i; }"
     " for (int i = 0; i < 100000; i += 1) s += a[i] + m[i & 1023]; return s; }",
     "local a, m, s = {}, {}, 0 for i = 0, 99999 do a[i] = i m[i & 1023] = i end"
     " for i = 0, 99999 do s = s + a[i] + m[i & 1023] end return s"},
};

// How a program runs: alone, with the status listener, with the per-event listener.
enum Listened { kAlone = 0, kStatus = 1, kEveryEvent = 2 };

// The ratio of each program run, by Listened, for their geometric means.
std::vector<double> gRatios[3];

// A listener that is told of the status texts only.
class StatusListener final : public ZUtils::Implement<ZScripting::Listener, ZScripting::ListenerInterest> {
public:
    void scriptMessage(const char*, const char*, int32_t) override {}
    void scriptStatus(ZScripting::Thread*, int32_t) override {}
    uint32_t wantedEvents() override { return bit(ZScripting::Listener::StatusSet); }
};

// A listener that is told of every event, as a debugger's is: it asks for them all.
class EveryEventListener final : public ZUtils::Implement<ZScripting::Listener> {
public:
    void scriptMessage(const char*, const char*, int32_t) override {}
    void scriptStatus(ZScripting::Thread*, int32_t) override {}
};

// Attaches a listener to the interpreter while it lives.
class Listening {
public:
    explicit Listening(Listened listened)
    {
        if (listened == kStatus)
            mListener = ZUtils::make<StatusListener>();
        else if (listened == kEveryEvent)
            mListener = ZUtils::make<EveryEventListener>();
        if (mListener && mInterpreter)
            mInterpreter->addListener(mListener.get());
    }
    ~Listening()
    {
        if (mListener && mInterpreter)
            mInterpreter->removeListener(mListener.get());
    }

private:
    ZScripting::CInterpreter mInterpreter;
    ZUtils::Ptr<ZScripting::Listener> mListener;
};

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// One timed run: its seconds and the int the program answered.
struct Run {
    double seconds = 0;
    int64_t answer = 0;
};

// One run of the chunk in a fresh Lua state; `hooked`, under a line hook that calls an
// empty Lua function, set before the timing starts.
Run runLua(const char* chunk, bool hooked)
{
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    if (hooked && luaL_dostring(state, "debug.sethook(function() end, 'l')") != LUA_OK)
        fprintf(stderr, "lua: %s\n", lua_tostring(state, -1));
    lua_settop(state, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    if (luaL_dostring(state, chunk) != LUA_OK)
        fprintf(stderr, "lua: %s\n", lua_tostring(state, -1));
    run.seconds = seconds(std::chrono::steady_clock::now() - start);
    run.answer = lua_tointeger(state, -1);
    lua_close(state);
    return run;
}

// A script compiled in a binding of its own, whose "main" is timed.
class TimedScript {
public:
    TimedScript(benchmark::State& state, const std::string& text)
    {
        mBinding.create(ZScripting::kBindingClassId);
        mBinding->enter();
        // "idle" runs untimed before "main": a run frees the variables the thread's
        // previous run left (the last program's data), as lua_close does outside Lua's
        // timing.
        const std::string script = text + " int idle() { return 0; }";
        mCompiled = ZUtils::make<ZScripting::ClassImpl>();
        if (ZUtils::failed(mCompiled->compileText(script.c_str(), ZScripting::kParseNoTokens, nullptr))) {
            state.SkipWithError("the script did not compile");
            mCompiled.reset();
            return;
        }
        mObject = ZScripting::newValue();
        mCompiled->initObject(nullptr, 0, nullptr, mObject.get());
    }
    ~TimedScript() { mBinding->leave(); }
    bool compiled() const { return mCompiled.get() != nullptr; }

    // One run of "main".
    Run run()
    {
        ZUtils::Ptr<ZScripting::Value> result = ZScripting::newValue();
        mCompiled->invoke(mObject.get(), "idle", 0, 0, nullptr, result.get());
        Run run;
        const auto start = std::chrono::steady_clock::now();
        mCompiled->invoke(mObject.get(), "main", 0, 0, nullptr, result.get());
        run.seconds = seconds(std::chrono::steady_clock::now() - start);
        run.answer = result->toInt();
        return run;
    }

    // Times a run of "main" and one of the Lua chunk into the sums; false, the run marked
    // as failed, when the two answer differently.
    bool runBoth(benchmark::State& state, const char* lua, bool hooked, double& scriptSeconds, double& luaSeconds)
    {
        const Run script = run();
        const Run other = runLua(lua, hooked);
        scriptSeconds += script.seconds;
        luaSeconds += other.seconds;
        // The script's ints are 32 bits wide: a sum past them wraps, where Lua's does not.
        if (script.answer == static_cast<int32_t>(other.answer))
            return true;
        state.SkipWithError("the script and Lua answer differently");
        return false;
    }

private:
    ZUtils::Ptr<ZScripting::Binding> mBinding;
    ZUtils::Ptr<ZScripting::ClassImpl> mCompiled;
    ZUtils::Ptr<ZScripting::Value> mObject;
};

void ScriptAgainstLua(benchmark::State& state)
{
    const Program& program = kPrograms[state.range(0)];
    const auto listened = static_cast<Listened>(state.range(1));
    TimedScript script(state, program.script);
    if (!script.compiled())
        return;
    Listening listening(listened);
    double scriptSeconds = 0;
    double luaSeconds = 0;
    for (auto _ : state)
        if (!script.runBoth(state, program.lua, listened == kEveryEvent, scriptSeconds, luaSeconds))
            return;
    state.SetLabel(program.name);
    state.counters["script_s"] = scriptSeconds / double(state.iterations());
    state.counters["lua_s"] = luaSeconds / double(state.iterations());
    state.counters["ratio"] = luaSeconds > 0 ? scriptSeconds / luaSeconds : 0;
    if (luaSeconds > 0)
        gRatios[listened].push_back(scriptSeconds / luaSeconds);
}

BENCHMARK(ScriptAgainstLua)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(kPrograms)) - 1, 1), {kAlone, kStatus, kEveryEvent}})
    ->ArgNames({"program", "listener"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// String-keyed mapping inserts and look-ups by the number of keys: the counter "ns_per_key"
// should stay flat. "lua_ns_per_key" is the same program's cost in Lua, run alongside, whose
// growth with the count is what the memory hierarchy alone adds to a hashed table.
void ScriptStringKeys(benchmark::State& state)
{
    const std::string keys = std::to_string(state.range(0));
    TimedScript script(state, "int main() { mapping m = ([]); int s = 0; for (int i = 0; i < " + keys +
                                  "; i += 1) m[\"key\" + i] = i; for (int i = 0; i < " + keys +
                                  "; i += 1) s += m[\"key\" + i] & 7; return s; }");
    if (!script.compiled())
        return;
    const std::string last = std::to_string(state.range(0) - 1);
    const std::string lua = "local m, s = {}, 0 for i = 0, " + last + " do m['key' .. i] = i end for i = 0, " + last +
                            " do s = s + (m['key' .. i] & 7) end return s";
    double scriptSeconds = 0;
    double luaSeconds = 0;
    for (auto _ : state)
        if (!script.runBoth(state, lua.c_str(), false, scriptSeconds, luaSeconds))
            return;
    const double perKey = 1e9 / double(state.iterations()) / double(state.range(0));
    state.counters["ns_per_key"] = scriptSeconds * perKey;
    state.counters["lua_ns_per_key"] = luaSeconds * perKey;
}

BENCHMARK(ScriptStringKeys)->RangeMultiplier(10)->Range(1000, 1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* const kinds[] = {"", " with the status listener",
                                 " with a per-event listener, against Lua under a line hook"};
    for (int listened = kAlone; listened <= kEveryEvent; ++listened) {
        if (gRatios[listened].empty())
            continue;
        double logSum = 0;
        for (double ratio : gRatios[listened])
            logSum += std::log(ratio);
        printf("geometric mean of the ratios%s: %.2f (highest %.2f)\n", kinds[listened],
               std::exp(logSum / double(gRatios[listened].size())),
               *std::max_element(gRatios[listened].begin(), gRatios[listened].end()));
    }
    return 0;
}
