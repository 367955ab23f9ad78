// The descriptions of a shader class that needs no vertex field, texture or draw state
// of its own (the null class, the shader programs, the classes tests draw with): every
// count is 0 and there is no entry to describe. A class that does describe some kind
// overrides that kind's pair.
#pragma once

#include <stdint.h>

#include "zrender/Shader.h"

namespace ZRender {

// Base implements ShaderClass (or an interface derived from it).
template <class Base>
class UndescribedShaderClass : public Base {
public:
    using Base::Base;

    uint32_t getFieldCount() override { return 0; }
    ZUtils::Result getField(uint32_t, uint32_t&, uint32_t&, uint32_t&, bool&) override
    {
        return ZUtils::kNotImplemented;
    }
    uint32_t getTextureCount() override { return 0; }
    ZUtils::Result getTexture(uint32_t, uint32_t&, const char*&) override { return ZUtils::kNotImplemented; }
    uint32_t getStateCount() override { return 0; }
    ZUtils::Result getState(uint32_t, uint32_t&, uint32_t&, bool&, const char*&) override
    {
        return ZUtils::kNotImplemented;
    }
};

} // namespace ZRender
