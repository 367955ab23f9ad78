// The event object: a symbol and its arguments in the order added, each read back as
// a value generator whose type tells its kind.
#pragma once

#include <stdint.h>

#include <vector>

#include "zshell/Attribute.h"
#include "zshellext/EventSource.h"
#include "zutils/Implement.h"

namespace ZShellExt {

// The type codes the arguments answer.
enum EventArgumentType : uint32_t {
    kIntArgument = 1,
    kUIntArgument = 2,
    kFloatArgument = 3,
    kVec2fArgument = 4,
};

class EventImpl final : public ZUtils::Implement<Event> {
public:
    struct Argument {
        uint32_t type;
        int32_t intValue;
        uint32_t uintValue;
        ZMath::Vec2<float> vector;
    };

    uint32_t getSymbol() override { return mSymbol; }
    uint32_t getArgumentCount() override { return static_cast<uint32_t>(mArguments.size()); }
    ZUtils::Result getArgument(uint32_t index, ZShell::ValueGenerator** out) override;
    void setSymbol(uint32_t symbol) override { mSymbol = symbol; }
    void clearArguments() override { mArguments.clear(); }
    void addUIntArgument(uint32_t value) override;
    void addIntArgument(int32_t value) override;
    void addFloatArgument(float value) override;
    void addVec2fArgument(const ZMath::Vec2<float>& value) override;

private:
    uint32_t mSymbol = 0;
    std::vector<Argument> mArguments;
};

} // namespace ZShellExt
