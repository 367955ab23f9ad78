// The profile shader class: what scene objects store when they want whichever shader
// the current shader profile uses for their kind of surface. It carries a class name
// (the type name looked up in profiles), descriptions of the vertex fields, textures
// and states such a shader expects, and state values with defaults and ranges for
// editors. Every drawing call asks the profile handed in for the concrete class
// registered under the class name and forwards to it; without a profile it draws with
// the fixed-function class.
#pragma once

#include <stdint.h>

#include "zrender/Shader.h"

namespace ZRender {

class ProfileShaderClass : public ShaderClass {
public:
    Z_INTERFACE(ProfileShaderClass, ShaderClass, "{3CC7CDE0-997D-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setClassName(uint32_t symbol) = 0;
    virtual uint32_t getClassName() = 0;
    virtual ZUtils::Result setDescription(const char* text) = 0;
    virtual const char* getDescription() = 0;
    virtual ZUtils::Result clearFields() = 0;
    virtual ZUtils::Result addField(uint32_t type, uint32_t usage, uint32_t usageIndex, bool optional) = 0;
    // A texture whose entry is already listed keeps its first description.
    virtual ZUtils::Result addTexture(uint32_t entry, const char* description) = 0;
    // A (state, index) already listed is kept as it is.
    virtual ZUtils::Result addState(uint32_t state, uint32_t index, bool optional, const char* description) = 0;
    // Kept free for later use: they always fail.
    virtual ZUtils::Result reservedOperationA(uint32_t a, uint32_t b) = 0;
    virtual ZUtils::Result reservedOperationB(uint32_t a, uint32_t b, uint32_t c, uint32_t d) = 0;
    virtual ZUtils::Result addFloatStateValue(uint32_t state, uint32_t index, float defaultValue, float minimum,
                                              float maximum) = 0;
    virtual ZUtils::Result addIntStateValue(uint32_t state, uint32_t index, int32_t defaultValue, int32_t minimum,
                                            int32_t maximum) = 0;
    virtual ZUtils::Result addBoolStateValue(uint32_t state, uint32_t index, bool defaultValue) = 0;
};

class CProfileShaderClass : public ZUtils::Ptr<ProfileShaderClass> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8904BFC4-997D-11DA-8F00-000FEAE922AD}");
    CProfileShaderClass() : Ptr(kCLSID) {}
};

} // namespace ZRender
