// The classes the tests install as plug-in classes: a command that counts its runs,
// and a class that is named but answers no Command.
//
//     ZStudio::PluginSingleton<TestCommands::CountingCommand> command(
//         TestCommands::kCountingCommandClass, "ZStudio::CountingCommand", "Count", "zsscenetest");
#pragma once

#include "zmessage/Message.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"
#include "zutils/UUID.h"

namespace TestCommands {

// "zstudio:scene:test.count", texted "Count"; `runs` counts the runs of every instance.
class CountingCommand final : public ZUtils::Implement<ZStudio::Command> {
public:
    const char* getName() override { return "zstudio:scene:test.count"; }
    ZUtils::Result setName(const char*) override { return ZUtils::kSuccess; }
    const char* getText() override { return "Count"; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kSuccess; }
    ZUtils::Result execute(ZMessage::Message*) override
    {
        ++runs;
        return ZUtils::kSuccess;
    }

    static inline int runs = 0;
};
constexpr ZUtils::UUID kCountingCommandClass = ZUtils::UUID::literal("{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7701}");

class NotACommand final : public ZUtils::Implement<ZStudio::Named> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kSuccess; }
};
constexpr ZUtils::UUID kNotACommandClass = ZUtils::UUID::literal("{5B1D0F20-1C6E-4E55-9A51-2D1C9E0A7702}");

} // namespace TestCommands
