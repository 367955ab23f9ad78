// A console of the tests' own: its output and error loggers keep what is written,
// quit only sets the quitting flag, and it has no input or search path.
#pragma once

#include <string>

#include "zshell/Application.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"

namespace ShellToolsTest {

class TextLogger final : public ZUtils::Implement<ZUtils::Logger> {
public:
    ZUtils::Result write(const char* text) override
    {
        written += text;
        return ZUtils::kSuccess;
    }
    ZUtils::Result logMessage(ZUtils::Log*, uint32_t, uint32_t, const char*) override
    {
        return ZUtils::kNotImplemented;
    }
    std::string written;
};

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
    ZUtils::Ptr<TextLogger> output = ZUtils::make<TextLogger>();
    ZUtils::Ptr<TextLogger> error = ZUtils::make<TextLogger>();

private:
    static ZUtils::Result handOut(ZUtils::Logger* logger, ZUtils::Logger** out)
    {
        *out = logger;
        logger->addRef();
        return ZUtils::kSuccess;
    }
};

} // namespace ShellToolsTest
