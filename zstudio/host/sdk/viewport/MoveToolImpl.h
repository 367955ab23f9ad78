// The host's move tool (ZStudio::MoveTool, HostServices.h), also the command that makes
// it the viewports' current tool ("Move" in the Tools menu). While it is current the
// timeline diagrams start moves on a drag; every viewport event goes on to the pointer
// tool (a click still selects), and a press of the second button puts the tool away.
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

class MoveToolImpl final : public ZUtils::Implement<ZStudio::MoveTool, ZStudio::Command, ZStudio::EventHandler> {
public:
    const char* getText() override { return "Move"; }
    ZUtils::Result activate() override;
    ZUtils::Result deactivate() override;
    bool isActive() override { return mActive; }

    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return "zstudio:host:tool.move"; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    // Makes the tool the viewports' current one.
    ZUtils::Result execute(ZMessage::Message* context) override;
    uint8_t getCommandFlag() override { return 1; }

    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;

private:
    bool mActive = false;
};

} // namespace ZStudioHost
