// A console of the tests' own: its output and error loggers keep what is written,
// quit only sets the quitting flag, and it has no input or search path.
#pragma once

#include <string>

#include "zshell/Application.h"
#include "ztest/TextLogger.h"
#include "zutils/Implement.h"

namespace ShellToolsTest {

class TestConsole final : public ZUtils::Implement<ZShell::Console> {
public:
    ZUtils::Result getSearchPath(ZIO::SearchPathHandler** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    bool isQuitting() override { return quitting; }
    ZUtils::Result quit() override
    {
        quitting = true;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getInput(ZIO::ReadStream** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result getOutput(ZUtils::Logger** out) override { return handOut(output.get(), out); }
    ZUtils::Result getError(ZUtils::Logger** out) override { return handOut(error.get(), out); }

    bool quitting = false;
    ZUtils::Ptr<ZTest::TextLogger> output = ZUtils::make<ZTest::TextLogger>();
    ZUtils::Ptr<ZTest::TextLogger> error = ZUtils::make<ZTest::TextLogger>();

private:
    static ZUtils::Result handOut(ZUtils::Logger* logger, ZUtils::Logger** out)
    {
        *out = logger;
        logger->addRef();
        return ZUtils::kSuccess;
    }
};

} // namespace ShellToolsTest
