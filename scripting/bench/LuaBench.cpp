// The same small programs run in this interpreter and in Lua 5.4, each timed in one
// benchmark; the counter "ratio" is the script's time over Lua's (the goal: within 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"
#include "zscripting/Runtime.h"

namespace {

struct Program {
    const char* name;
    const char* script; // defines "int main()"
    const char* lua;    // a chunk that returns the result
};

const Program kPrograms[] = {
    {"fib27", "int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); } int main() { return fib(27); }",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib(27)"},
    {"loop10M", "int main() { int s = 0; for (int i = 0; i < 10000000; i += 1) s += i & 7; return s; }",
     "local s = 0 for i = 0, 9999999 do s = s + (i & 7) end return s"},
    {"strings", "int main() { string s = \"\"; for (int i = 0; i < 20000; i += 1) s += \"ab\"; return sizeof(s); }",
     "local t = {} for i = 1, 20000 do t[#t + 1] = 'ab' end return #table.concat(t)"},
    {"containers",
     "int main() { array a = allocate(100000); mapping m = ([]); int s = 0;"
     " for (int i = 0; i < 100000; i += 1) { a[i] = i; m[i & 1023] = i; }"
     " for (int i = 0; i < 100000; i += 1) s += a[i] + m[i & 1023]; return s; }",
     "local a, m, s = {}, {}, 0 for i = 0, 99999 do a[i] = i m[i & 1023] = i end"
     " for i = 0, 99999 do s = s + a[i] + m[i & 1023] end return s"},
};

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double runLua(const char* chunk)
{
    lua_State* state = luaL_newstate();
    luaL_openlibs(state);
    const auto start = std::chrono::steady_clock::now();
    if (luaL_dostring(state, chunk) != LUA_OK)
        fprintf(stderr, "lua: %s\n", lua_tostring(state, -1));
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    lua_close(state);
    return elapsed;
}

void ScriptAgainstLua(benchmark::State& state)
{
    const Program& program = kPrograms[state.range(0)];
    ZUtils::Ptr<ZScripting::Binding> binding;
    binding.create(ZScripting::kBindingClassId);
    binding->enter();
    auto compiled = ZUtils::make<ZScripting::ClassImpl>();
    if (ZUtils::failed(compiled->compileText(program.script, ZScripting::kParseNoTokens, nullptr))) {
        state.SkipWithError("the script did not compile");
        binding->leave();
        return;
    }
    ZUtils::Ptr<ZScripting::Value> object = ZScripting::newValue();
    compiled->initObject(nullptr, 0, nullptr, object.get());
    double scriptSeconds = 0;
    double luaSeconds = 0;
    for (auto _ : state) {
        ZUtils::Ptr<ZScripting::Value> result = ZScripting::newValue();
        const auto start = std::chrono::steady_clock::now();
        compiled->invoke(object.get(), "main", 0, 0, nullptr, result.get());
        scriptSeconds += seconds(std::chrono::steady_clock::now() - start);
        luaSeconds += runLua(program.lua);
    }
    binding->leave();
    state.SetLabel(program.name);
    state.counters["script_s"] = scriptSeconds / double(state.iterations());
    state.counters["lua_s"] = luaSeconds / double(state.iterations());
    state.counters["ratio"] = luaSeconds > 0 ? scriptSeconds / luaSeconds : 0;
}

BENCHMARK(ScriptAgainstLua)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
