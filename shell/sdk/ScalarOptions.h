// The boolean, integer and float options.
#pragma once

#include "OptionBase.h"

namespace ZShell {

class BoolOptionImpl final : public SimpleOptionBase<BoolOption, bool> {
public:
    // A switch: given without a value it is on.
    BoolOptionImpl() { mState.requiresValue = false; }

protected:
    void convert(Options* options, const char* value) override;
};

class IntegerOptionImpl final : public SimpleOptionBase<IntegerOption, int32_t> {
protected:
    void convert(Options* options, const char* value) override;
};

class FloatOptionImpl final : public SimpleOptionBase<FloatOption, float> {
protected:
    void convert(Options* options, const char* value) override;
};

// Reports a number that its option's type cannot hold.
void reportOutOfRange(Options* options, const char* optionName, const char* value);

} // namespace ZShell
