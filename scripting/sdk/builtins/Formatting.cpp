#include "builtins/Formatting.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"
#include "runtime/RunningContext.h"

namespace ZScripting {

namespace {

// Rewrites the flags, width and precision of a directive with both capped.
std::string cappedDirective(const char* from, const char* to)
{
    std::string directive = "%";
    const char* p = from + 1;
    auto number = [&](std::string& into) {
        long field = 0;
        bool any = false;
        for (; p < to && *p >= '0' && *p <= '9'; ++p) {
            any = true;
            // Stops growing once past the cap, so a long row of digits cannot overflow: "99999"
            // stops at 9999 and is then written as 4096.
            if (field <= kMaxFieldWidth)
                field = field * 10 + (*p - '0');
        }
        // Without digits nothing is written: "%.f" keeps its bare dot, which printf reads as
        // precision 0.
        if (any)
            into += std::to_string(field > kMaxFieldWidth ? kMaxFieldWidth : field);
    };
    while (p < to && strchr(" +-0", *p))
        directive += *p++;
    number(directive);
    while (p < to) {
        if (*p == '.') {
            directive += *p++;
            number(directive);
        } else {
            ++p; // stray flags behind the width mean nothing
        }
    }
    return directive + *to;
}

template <class T>
void appendFormatted(std::string& out, const std::string& directive, T datum)
{
    // The first call only measures, the second writes. The directive's letter must suit T, which
    // is int or double here.
    int size = snprintf(nullptr, 0, directive.c_str(), datum);
    if (size <= 0)
        return;
    // One byte more for the terminating zero that snprintf writes; it is cut off again below.
    std::string piece(static_cast<size_t>(size) + 1, '\0');
    snprintf(piece.data(), piece.size(), directive.c_str(), datum);
    piece.resize(static_cast<size_t>(size));
    out += piece;
}

std::string binaryText(int32_t value)
{
    if (value == 0)
        return "0";
    std::string digits;
    // Negated as unsigned because the minimum has no positive int counterpart: it gives
    // 2147483648, printed as "-1" followed by 31 zeros. -5 gives "-101".
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    for (; magnitude; magnitude >>= 1)
        digits.insert(digits.begin(), char('0' + (magnitude & 1)));
    return value < 0 ? "-" + digits : digits;
}

// Hands out the values in order, one per take. It borrows the frame and the value array, so both
// must outlive it.
class Formatter {
public:
    Formatter(Frame* frame, uint32_t count, Value* const* values) : mFrame(frame), mCount(count), mValues(values) {}

    // The next argument, cast to the first accepted type when it has none of them;
    // null (with the error raised) when none is left or it does not fit.
    ZUtils::Ptr<Value> take(const char* accepted)
    {
        if (mNext >= mCount) {
            Frame::errorf(mFrame, "too few arguments for %s", mFrame->name());
            return nullptr;
        }
        const uint32_t index = mNext++;
        ZUtils::Ptr<Value> value = freshValue();
        Value::assign(value.get(), mValues[index]);
        if (*accepted && !strchr(accepted, typeCharOf(value.get()))) {
            // The cast is tried on a second copy: if it fails, `value` still has its own type for
            // the check below.
            ZUtils::Ptr<Value> copy = freshValue();
            Value::assign(copy.get(), value.get());
            Class* target = primitiveType(accepted[0]);
            if (target && ZUtils::succeeded(target->cast(copy.get())))
                value = copy;
        }
        // The format is argument 0 of the call: the values are counted from 1.
        if (*accepted && !Frame::checkValueType(mFrame, value.get(), index + 1, accepted))
            return nullptr;
        return value;
    }

private:
    Frame* mFrame;
    uint32_t mCount;
    Value* const* mValues;
    uint32_t mNext = 0;
};

} // namespace

bool formatValues(Frame* frame, const char* format, uint32_t count, Value* const* values, std::string& out)
{
    Call call(frame);
    Formatter formatter(frame, count, values);
    for (const char* p = format ? format : ""; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        // Only finds the end of the directive; cappedDirective sorts out flags, width and
        // precision later.
        while (*p && strchr(" +-.0123456789", *p))
            ++p;
        const char directive = *p;
        // A format ending in a lone '%' must not be stepped past its terminating zero. The default
        // case raises the error and the loop then ends.
        if (directive)
            ++p;
        switch (directive) {
        case '%':
            out += '%';
            break;
        case 'n':
            break; // never writes through an argument
        case 'd':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'c': {
            ZUtils::Ptr<Value> value = formatter.take("i0");
            if (!value)
                return false;
            // `p` already stands behind the directive, so p - 1 points at its letter.
            appendFormatted(out, cappedDirective(start, p - 1), static_cast<int>(value->toInt()));
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G': {
            ZUtils::Ptr<Value> value = formatter.take("f");
            if (!value)
                return false;
            appendFormatted(out, cappedDirective(start, p - 1), double(value->toFloat()));
            break;
        }
        case 'b': {
            ZUtils::Ptr<Value> value = formatter.take("i0");
            if (!value)
                return false;
            out += binaryText(value->toInt());
            break;
        }
        case 's': {
            ZUtils::Ptr<Value> value = formatter.take("s");
            if (!value)
                return false;
            const char* text = value->toString();
            out += text ? text : "";
            break;
        }
        case 'O': {
            ZUtils::Ptr<Value> value = formatter.take("");
            if (!value)
                return false;
            out += printedText(value.get());
            break;
        }
        case 't': {
            ZUtils::Ptr<Value> value = formatter.take("");
            if (!value)
                return false;
            ZUtils::Ptr<Class> type = typeOf(value.get());
            out += type ? type->getName() : "";
            break;
        }
        case 'F':
            Frame::errorf(frame, "%s.%s %%F not implemented", call.programName(), call.name());
            break;
        case '{':
            Frame::errorf(frame, "%s.%s {} not implemented", call.programName(), call.name());
            break;
        default:
            // Formatting goes on after this error: the letter is copied and no value is used up.
            Frame::errorf(frame, "%s.%s, unknown format specifier %%%c", call.programName(), call.name(), directive);
            if (directive)
                out += directive;
            break;
        }
    }
    return true;
}

} // namespace ZScripting
