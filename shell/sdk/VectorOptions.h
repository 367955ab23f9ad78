// The four-float and the two-unsigned vector options. Their value texts are pieces
// separated by any of ",", ":", "\" and "/", in component order.
#pragma once

#include "OptionBase.h"

namespace ZShell {

class Vec4fOptionImpl final : public OptionBase<Vec4fOption> {
public:
    void setDefault(const ZMath::Vec4f& value) override { mDefault = value; }
    ZMath::Vec4f getValue() override { return isSet() ? mValue : mDefault; }

protected:
    // Starts from the default; each non-empty piece replaces its component.
    void convert(Options* options, const char* value) override;

private:
    ZMath::Vec4f mValue{0.0f, 0.0f, 0.0f, 0.0f};
    ZMath::Vec4f mDefault{0.0f, 0.0f, 0.0f, 1.0f};
};

class Vec2uiOptionImpl final : public OptionBase<Vec2uiOption> {
public:
    void setDefault(const ZMath::Vec2<uint32_t>& value) override { mDefault = value; }
    ZMath::Vec2<uint32_t> getValue() override { return isSet() ? mValue : mDefault; }

protected:
    // Each non-empty piece replaces its component; the others stay as they were.
    void convert(Options* options, const char* value) override;

private:
    ZMath::Vec2<uint32_t> mValue{0u, 0u};
    ZMath::Vec2<uint32_t> mDefault{0u, 0u};
};

} // namespace ZShell
