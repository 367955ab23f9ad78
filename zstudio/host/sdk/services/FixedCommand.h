// A host command of a fixed key and menu text: it cannot be renamed, and it cannot be
// disabled from outside (enabled unless the command itself says otherwise).
#pragma once

#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

class FixedCommand : public ZUtils::Implement<ZStudio::Command> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return mName; }
    const char* getText() override { return mText; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }

protected:
    // Both texts are kept without a copy (literals).
    FixedCommand(const char* name, const char* text) : mName(name), mText(text) {}

private:
    const char* mName;
    const char* mText;
};

} // namespace ZStudioHost
