// The host's text value, which editor hosts register as their TextValue class (and
// tests that stand in for the host register in its place).
#pragma once

#include <string>

#include "zsdescriptions/HostValues.h"
#include "zutils/Implement.h"

namespace ZStudio {

class TextValueImpl final : public ZUtils::Implement<TextValue> {
public:
    ZUtils::Result setText(const char* text) override
    {
        mText = text ? text : "";
        return ZUtils::kSuccess;
    }
    const char* getText() override { return mText.c_str(); }

private:
    std::string mText;
};

} // namespace ZStudio
