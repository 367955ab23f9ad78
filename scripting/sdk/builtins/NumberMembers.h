// The operator, comparison, conversion and printing members of the int and float
// primitive types (the wrapping members stay with the type objects).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "zscripting/NativeModules.h"

namespace ZScripting {

// The members after the wrapping ones, each table ending with an empty entry.
extern const MemberDefinition kIntOperatorMembers[];
extern const MemberDefinition kFloatOperatorMembers[];

// An int or a float, as the operators of those types read it.
struct Number {
    bool isFloat = false;
    int32_t i = 0;
    float f = 0.0f;

    static Number ofInt(int32_t value) { return {false, value, 0.0f}; }
    static Number ofFloat(float value) { return {true, 0, value}; }
    // The value as the float members read an argument (an int through float).
    float asFloat() const { return isFloat ? f : static_cast<float>(i); }
};

// Operator `index` of the bytecode's operator table applied to numbers (one or two, as
// the table says) exactly as the predef operators and the int and float members compute
// it; false when those would do more than compute a number (an error, such as a zero
// divisor, or a member the type lacks), so that the caller takes the general way.
bool evaluateNumberOperator(size_t index, const Number* operands, Number& result);

// The operators evaluateIntOperator computes, indices into the bytecode's operator table
// in this order: ==, >, <, !=, >=, <=, |, &, ^, <<, >>, +, -, *.
constexpr size_t kFirstIntOperator = 5;
constexpr size_t kLastIntOperator = 18;

// Binary operator `index` of the bytecode's operator table on two ints, as
// evaluateNumberOperator computes it, for the comparisons and the operators that cannot
// fail (division and remainder go the general way); false for the others.
inline bool evaluateIntOperator(size_t index, int32_t a, int32_t b, int32_t& result)
{
    const auto wrap = [](uint32_t value) { return static_cast<int32_t>(value); };
    switch (index) {
    case 5:
        result = a == b;
        return true;
    case 6:
        result = a > b;
        return true;
    case 7:
        result = a < b;
        return true;
    case 8:
        result = a != b;
        return true;
    case 9:
        result = a >= b;
        return true;
    case 10:
        result = a <= b;
        return true;
    case 11:
        result = a | b;
        return true;
    case 12:
        result = a & b;
        return true;
    case 13:
        result = a ^ b;
        return true;
    case 14:
        result = wrap(static_cast<uint32_t>(a) << (static_cast<uint32_t>(b) & 31));
        return true;
    case 15:
        result = a >> (static_cast<uint32_t>(b) & 31);
        return true;
    case 16:
        result = wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
        return true;
    case 17:
        result = wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
        return true;
    case 18:
        result = wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
        return true;
    default:
        return false;
    }
}

// The printed form of a float: "nan", "inf" or "-inf"; a whole number with ".0"; else "%g".
std::string floatText(float value);

} // namespace ZScripting
