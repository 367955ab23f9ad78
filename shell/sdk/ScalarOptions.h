// The boolean, integer and float options.
#pragma once

#include "NumberText.h"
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

// The number at the start of `value`, read with `scan`, into `out`: 0 when there is
// none; one out of range leaves `out` as it is and is reported.
template <typename T>
void takeLeadingNumber(Options* options, const char* optionName, const char* value,
                       NumberText::Scan (*scan)(const char*, T&), T& out)
{
    T number{};
    switch (scan(value, number)) {
    case NumberText::Scan::None:
        out = T{};
        break;
    case NumberText::Scan::Number:
        out = number;
        break;
    case NumberText::Scan::OutOfRange:
        reportOutOfRange(options, optionName, value);
        break;
    }
}

} // namespace ZShell
