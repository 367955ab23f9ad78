// Shader filters: whether one entry of a shader profile (a shader class or a
// renderable) applies. A filter holds profile variables that must all be true and
// comparators that test the draw device's current states:
//
//     ZRender::CShaderFilter filter;
//     filter->addVariable(symbols->intern("highQuality"));
//     ZRender::StateComparator lit;                 // the device's Lighting state must be on
//     lit.function = ZRender::kCompareEqual;
//     lit.type = ZDraw::kStateBool;
//     lit.value.boolValue = true;
//     filter->addComparator(ZDraw::StateLighting, 0, lit);
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

class ShaderProfile;

// Comparison codes: the device's value compared with the stored one.
enum : uint32_t {
    kCompareLess = 1,
    kCompareEqual = 2,
    kCompareLessEqual = 3,
    kCompareGreater = 4,
    kCompareNotEqual = 5,
    kCompareGreaterEqual = 6,
    kCompareAlways = 7,
};

// One state test: the comparison, the value type (1 bool, 2 integer, 3 float, 4 Vec4f,
// 6 Vec4i; other types hold no value and always pass) and the value.
struct StateComparator {
    uint32_t function = kCompareAlways;
    uint32_t type = 0;
    union {
        bool boolValue;
        int32_t intValue;
        float floatValue;
        float vec4fValue[4];
        int32_t vec4iValue[4];
    } value = {};
};

class ShaderFilter : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShaderFilter, ZUtils::Unknown, "{41C0F8FE-A219-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result addVariable(uint32_t symbol) = 0;
    virtual ZUtils::Result getVariables(ZUtils::SymbolIDCollector** out) = 0;
    virtual ZUtils::Result addComparator(uint32_t state, uint32_t index, const StateComparator& comparator) = 0;
    virtual ZUtils::Result getComparator(uint32_t state, uint32_t index, StateComparator& comparator) = 0;
    virtual ZUtils::Result getComparators(ZUtils::SymbolPlusSlotCollector** out) = 0;
    // Every variable is true in the profile (an unknown one is not).
    virtual bool matchesVariables(ShaderProfile* profile) = 0;
    // Every comparator passes on the device's current states.
    virtual bool matchesStates(ZDraw::Renderer* device) = 0;
};

class CShaderFilter : public ZUtils::Ptr<ShaderFilter> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{12669538-A21D-11DA-8F00-000FEAE922AD}");
    CShaderFilter() : Ptr(kCLSID) {}
};

} // namespace ZRender
