// A log output that keeps every text written to it, one after the other in `written`.
// It takes no messages as such (logMessage answers kNotImplemented), so a log that
// hands it one writes the message's text instead.
#pragma once

#include <string>

#include "zutils/Implement.h"
#include "zutils/Logger.h"

namespace ZTest {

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

} // namespace ZTest
