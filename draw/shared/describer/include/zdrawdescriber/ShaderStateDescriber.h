// The standard shader state describer: what the standard draw states are, for the
// editing tools, the render layer's state blocks and the shader profile compiler.
// For each standard state identifier it gives the value type, a readable description,
// whether callers may set it, whether it belongs to the marked set, and new read-only
// attributes holding the state's default, minimum and maximum. One describer serves
// the whole process; it also binds the names of the standard states
// ("ZDraw::StateWorldMatrix" ...) and of the standard shader's sampler entries
// ("diffuseMap", "specularMap") in the symbol manager.
//
//     ZDraw::CShaderStateDescriber describer;
//     ZUtils::Ptr<ZShell::Attribute> limit;
//     if (ZUtils::succeeded(describer->createMaximumAttribute(ZDraw::StateDepthFunction, limit.put())))
//         limit->getInt();   // 7
//
// Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace ZShell {
class Attribute;
}

namespace ZDraw {

class ShaderStateDescriber : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShaderStateDescriber, ZUtils::Unknown, "{0E3E046B-459B-11DC-9AF5-0003C923BD89}");

    // The value type code of a standard state (kStateBool ... kStateMatrix); 0 for an
    // identifier outside the standard range.
    virtual uint32_t getStateType(uint32_t id) = 0;
    // A constant text, or null for a state without a description and any identifier
    // that is not a standard state.
    virtual const char* getStateDescription(uint32_t id) = 0;
    virtual bool isStateSettable(uint32_t id) = 0;
    // DepthTest, DepthWrite, AlphaTest, Blending and the four Modulate switches: the
    // switches a material turns on and off as a whole.
    virtual bool isMarkedState(uint32_t id) = 0;
    // A new read-only attribute (one reference for the caller) holding the state's
    // default, minimum or maximum; kFailure, `out` untouched, for a state without
    // that value, and kFailure when the attribute cannot be allocated.
    virtual ZUtils::Result createDefaultAttribute(uint32_t id, ZShell::Attribute** out) = 0;
    virtual ZUtils::Result createMinimumAttribute(uint32_t id, ZShell::Attribute** out) = 0;
    virtual ZUtils::Result createMaximumAttribute(uint32_t id, ZShell::Attribute** out) = 0;
};

// A reference to the process's describer.
class CShaderStateDescriber : public ZUtils::Ptr<ShaderStateDescriber> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0E3E046C-459B-11DC-9AF5-0003C923BD89}");
    CShaderStateDescriber() : Ptr(kCLSID) {}
};

} // namespace ZDraw
