// The part of a test's script handler that a plain editor answers alike: no debugger
// (no running line, no breakpoints), not read-only, and no options, line jumps,
// reloads or editor requests.
//
//     class TitleScript final : public ZStudioHostTest::PlainScriptHandler<ZStudio::Control> { ... };
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostScripts.h"
#include "zutils/Implement.h"

namespace ZStudioHostTest {

// `Others`: the interfaces the handler answers besides ZStudio::ScriptHandler.
template <class... Others>
class PlainScriptHandler : public ZUtils::Implement<Others..., ZStudio::ScriptHandler> {
public:
    bool findRunningLine(ZUtils::Unknown*, int32_t*) override { return false; }
    bool isDebugging() override { return false; }
    ZUtils::Result setOptions(uint32_t) override { return ZUtils::kFailure; }
    bool isReadOnly() override { return false; }
    ZUtils::Result goToLine(int32_t) override { return ZUtils::kFailure; }
    ZUtils::Result reload() override { return ZUtils::kFailure; }
    uint32_t getBreakpointCount() override { return 0; }
    ZUtils::Result editorRequestA(ZUtils::Unknown*) override { return ZUtils::kFailure; }
    ZUtils::Result editorRequestB(ZUtils::Unknown*) override { return ZUtils::kFailure; }
};

} // namespace ZStudioHostTest
