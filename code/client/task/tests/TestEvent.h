// The event object for the tests: the toolkit's event class comes from outside it,
// so the test program installs this one under that class id (TestEvent.cpp).
#pragma once

#include <vector>

#include "zshell/Attribute.h"
#include "zshellext/EventArgumentBase.h"
#include "zshellext/EventSource.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"

namespace TaskTest {

// One argument read back: int32 (type 1), float (3) or Vec2f (4).
class TestValue : public ZShellExt::EventArgumentBase {
public:
    // Any type of argument is kept as two floats, so one class serves them all. A whole number
    // comes back exact up to 16777216 in magnitude; beyond that a float may round it.
    TestValue(uint32_t type, float x, float y) : mType(type), mX(x), mY(y) {}
    uint32_t getType() override { return mType; }
    // The getters convert the stored x whatever the type tag says: a float argument of 2.5 reads
    // as 2 through getInt and as true here. A caller that cares must ask getType first.
    bool getBool() override { return mX != 0.0f; }
    uint32_t getUInt() override { return static_cast<uint32_t>(mX); }
    int32_t getInt() override { return static_cast<int32_t>(mX); }
    float getFloat() override { return mX; }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override
    {
        out = ZMath::Vec2<float>(mX, mY);
        return ZUtils::kSuccess;
    }

private:
    uint32_t mType;
    float mX, mY;
};

// Keeps the symbol and the arguments in the order they were added, open to tests that check what
// was fired.
class TestEvent : public ZUtils::Implement<ZShellExt::Event> {
public:
    struct Argument {
        uint32_t type;
        float x, y;
    };

    uint32_t getSymbol() override { return mSymbol; }
    uint32_t getArgumentCount() override { return static_cast<uint32_t>(arguments.size()); }
    ZUtils::Result getArgument(uint32_t index, ZShell::ValueGenerator** out) override
    {
        *out = nullptr;
        // The out pointer is already null here, so an index past the end never leaves a stale
        // pointer behind. With two arguments, index 2 fails.
        if (index >= arguments.size())
            return ZUtils::kNoInterface;
        const Argument& argument = arguments[index];
        *out = new (ZUtils::CAllocator::theAllocator()) TestValue(argument.type, argument.x, argument.y);
        return ZUtils::kSuccess;
    }
    void setSymbol(uint32_t symbol) override { mSymbol = symbol; }
    void clearArguments() override { arguments.clear(); }
    // The type tag of an unsigned argument is 2, the one TestValue's own comment leaves out.
    // Scalars go into x with y at 0.
    void addUIntArgument(uint32_t value) override { arguments.push_back({2, float(value), 0}); }
    void addIntArgument(int32_t value) override { arguments.push_back({1, float(value), 0}); }
    void addFloatArgument(float value) override { arguments.push_back({3, value, 0}); }
    void addVec2fArgument(const ZMath::Vec2<float>& value) override { arguments.push_back({4, value.x, value.y}); }

    std::vector<Argument> arguments;
    // Goes up with each construction for the whole run and is never set back, so tests compare it
    // with a value read beforehand.
    static inline int created = 0;

    TestEvent() { ++created; }

private:
    uint32_t mSymbol = 0;
};

} // namespace TaskTest
