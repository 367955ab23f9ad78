// A logger that collects what it is given in one text (used to capture usage texts).
#pragma once

#include "zutils/Implement.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

class StringLogger final : public ZUtils::Implement<ZUtils::Logger> {
public:
    // Appends the text; 0.
    ZUtils::Result write(const char* text) override;
    // kNotImplemented: the log formats a message itself and calls write.
    ZUtils::Result logMessage(ZUtils::Log* log, uint32_t level, uint32_t category, const char* text) override;

    const ZUtils::String& text() const { return mText; }

private:
    ZUtils::String mText;
};

} // namespace ZStore
