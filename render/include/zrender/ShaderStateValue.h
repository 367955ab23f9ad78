// Shader state values: one parameter a shader class exposes, the draw state it drives
// (a state symbol and an index) with a default and, for numbers, the allowed range.
// Tools read the ranges to build editors; nothing ties the default to the range.
//
//     ZRender::CFloatStateValue shininess;
//     shininess->setState(symbols->intern("Shininess"));
//     shininess->setDefault(8.0f);
//     shininess->setMinimum(1.0f);
//     shininess->setMaximum(128.0f);
//
// The setters do not mark the value modified: whoever holds it marks itself.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZRender {

class ShaderState : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShaderState, ZUtils::Unknown, "{2E4303DC-6D04-11DC-8658-001BFC65C205}");

    virtual ZUtils::Result setState(uint32_t state) = 0;
    virtual ZUtils::Result setIndex(uint32_t index) = 0;
    virtual uint32_t getState() = 0;
    virtual uint32_t getIndex() = 0;
};

class BoolValue : public ZUtils::Unknown {
public:
    Z_INTERFACE(BoolValue, ZUtils::Unknown, "{ABB87320-6D12-11DC-8658-001BFC65C205}");

    virtual ZUtils::Result setDefault(bool value) = 0;
    virtual bool getDefault() = 0;
};

// The operations of a number value with a range.
template <class T>
class RangedValue : public ZUtils::Unknown {
public:
    virtual ZUtils::Result setDefault(T value) = 0;
    virtual T getDefault() = 0;
    virtual ZUtils::Result setMinimum(T value) = 0;
    virtual T getMinimum() = 0;
    virtual ZUtils::Result setMaximum(T value) = 0;
    virtual T getMaximum() = 0;
};

class IntValue : public RangedValue<int32_t> {
public:
    Z_INTERFACE(IntValue, ZUtils::Unknown, "{F9065C41-6D12-11DC-8658-001BFC65C205}");
};

class FloatValue : public RangedValue<float> {
public:
    Z_INTERFACE(FloatValue, ZUtils::Unknown, "{F9871C4B-6D12-11DC-8658-001BFC65C205}");
};

class CBoolStateValue : public ZUtils::Ptr<BoolValue> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C25D06E3-6CF2-11DC-8658-001BFC65C205}");
    CBoolStateValue() : Ptr(kCLSID) {}
};

class CIntStateValue : public ZUtils::Ptr<IntValue> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{6462F8FA-6CF3-11DC-8658-001BFC65C205}");
    CIntStateValue() : Ptr(kCLSID) {}
};

class CFloatStateValue : public ZUtils::Ptr<FloatValue> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C156285E-6CFF-11DC-8658-001BFC65C205}");
    CFloatStateValue() : Ptr(kCLSID) {}
};

} // namespace ZRender
