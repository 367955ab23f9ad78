// What the describer tells of each standard draw state: its description, whether
// callers may set it, whether it is marked, and the class and values of the
// attributes made for its default, minimum and maximum.
#pragma once

#include <stdint.h>

namespace ZDraw {

// The attribute class the describer makes for a state (None: it makes none).
enum class AttributeClass : uint8_t { None, Bool, UInt, Float, Vec4f, Matrix };

// One attribute value: `integer` for Bool (0 or 1) and UInt, `vector` for Float
// (its first component) and Vec4f; Matrix values are the identity.
struct DescribedValue {
    bool present = false;
    uint32_t integer = 0;
    float vector[4] = {};
};

struct StateDescription {
    const char* description; // null: none
    bool settable;
    bool marked;
    AttributeClass attribute;
    DescribedValue defaultValue;
    DescribedValue minimum;
    DescribedValue maximum;
};

// The description of a standard state; null for any other identifier.
const StateDescription* describedState(uint32_t id);

} // namespace ZDraw
