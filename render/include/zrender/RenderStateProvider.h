// An attribute provider of shader states whose values depend on the render context
// (light matrices, shadow-map matrices): state blocks ask it to recompute them before
// they read its attributes.
#pragma once

#include "zshell/Attribute.h"

namespace ZRender {

class RenderContext;

class RenderStateProvider : public ZShell::AttributeProvider {
public:
    Z_INTERFACE(RenderStateProvider, ZShell::AttributeProvider, "{B1F1155F-96E2-11DE-A6FC-001BFC65C205}");

    // Callers ignore the result.
    virtual ZUtils::Result update(RenderContext* context) = 0;
};

} // namespace ZRender
