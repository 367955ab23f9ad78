// The event object for the tests: the toolkit's event class comes from outside it,
// so the test program installs this one under that class id (TestEvent.cpp).
#pragma once

#include <vector>

#include "zshellext/EventSource.h"
#include "zutils/Implement.h"

namespace TaskTest {

class TestEvent : public ZUtils::Implement<ZShellExt::Event> {
public:
    struct Argument {
        int type;
        float x, y;
    };

    uint32_t getSymbol() override { return mSymbol; }
    uint32_t getArgumentCount() override { return static_cast<uint32_t>(arguments.size()); }
    ZUtils::Result getArgument(uint32_t, ZShell::ValueGenerator** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    void setSymbol(uint32_t symbol) override { mSymbol = symbol; }
    void clearArguments() override { arguments.clear(); }
    void addUIntArgument(uint32_t value) override { arguments.push_back({2, float(value), 0}); }
    void addIntArgument(int32_t value) override { arguments.push_back({1, float(value), 0}); }
    void addFloatArgument(float value) override { arguments.push_back({3, value, 0}); }
    void addVec2fArgument(const ZMath::Vec2<float>& value) override { arguments.push_back({4, value.x, value.y}); }

    std::vector<Argument> arguments;
    static inline int created = 0;

    TestEvent() { ++created; }

private:
    uint32_t mSymbol = 0;
};

} // namespace TaskTest
