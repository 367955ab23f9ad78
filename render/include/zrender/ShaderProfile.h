// The shader profile: which concrete shader class draws each kind of surface on the
// draw device in use, and the frame steps added to every frame rendered under it.
//
// A profile holds boolean variables (quality levels, device capabilities) that filters
// test, prioritised shader-class entries per type name, its renderables (scheduled
// before the scene every frame) and the user-defined draw states it declares on the
// device. A profile shader class resolves its class through the profile:
//
//     ZUtils::Ptr<ZRender::ShaderClass> chosen;            // what was drawn with last time
//     ZUtils::Ptr<ZRender::ShaderProfileContext> cache;    // kept by the caller
//     profile->resolveShaderClass(context, device, typeName, chosen.put(), cache.put());
//
// A render context schedules its profile before the root renderable; between that and
// the profile's own render (queued in phase 0xFFFFFFFE) variables cannot change.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

class RenderContext;
class Renderable;
class ShaderClass;
class ShaderFilter;

// The caller's cache of resolutions: per profile, the entry chosen last.
class ShaderProfileContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShaderProfileContext, ZUtils::Unknown, "{D3FEC560-D06D-11DE-818B-001167000000}");
};

class ShaderProfile : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShaderProfile, ZUtils::Unknown, "{0A13BF10-9984-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result addVariable(uint32_t symbol, const char* description, bool value) = 0;
    virtual ZUtils::Result setVariable(uint32_t symbol, bool value) = 0;
    // The description stays owned by the profile.
    virtual ZUtils::Result getVariableInfo(uint32_t symbol, bool& value, const char*& description) = 0;
    virtual ZUtils::Result getVariable(uint32_t symbol, bool& value) = 0;
    virtual ZUtils::Result getVariables(ZUtils::SymbolIDCollector** out) = 0;
    virtual ZUtils::Result addShaderClass(uint32_t name, uint32_t typeName, uint32_t priority, ShaderFilter* filter,
                                          ShaderClass* shaderClass) = 0;
    virtual ZUtils::Result getShaderClass(uint32_t name, uint32_t& typeName, uint32_t& priority, ShaderFilter** filter,
                                          ShaderClass** shaderClass) = 0;
    virtual ZUtils::Result getShaderClasses(ZUtils::SymbolIDCollector** out) = 0;
    // *shaderClass: the class the caller drew with last time (or null), replaced by the
    // class to draw with (null when none fits). *cache: the caller's cache, made on
    // first use.
    virtual ZUtils::Result resolveShaderClass(RenderContext* context, ZDraw::Renderer* device, uint32_t typeName,
                                              ShaderClass** shaderClass, ShaderProfileContext** cache) = 0;
    virtual ZUtils::Result addRenderable(Renderable* renderable) = 0;
    virtual ZUtils::Result getRenderables(ZUtils::UnknownCollector** out) = 0;
    // User-defined draw states (types 1 bool, 2 integer, 3 float, 4 Vec4f, 5 matrix,
    // 6 Vec4i): their descriptions, defaults and ranges, declared on the draw device
    // when the profile is first scheduled.
    virtual ZUtils::Result declareUserState(uint32_t symbol, uint32_t slot, uint32_t type, const char* description) = 0;
    virtual ZUtils::Result getUserStateInfo(uint32_t symbol, uint32_t slot, uint32_t& type,
                                            const char*& description) = 0;
    virtual ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** out) = 0;
    virtual ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Matrix4f& value) = 0;
    virtual ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Vec4i& value,
                                        const ZDraw::Vec4i& minimum, const ZDraw::Vec4i& maximum) = 0;
    virtual ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Vec4f& value,
                                        const ZDraw::Vec4f& minimum, const ZDraw::Vec4f& maximum) = 0;
    virtual ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, float value, float minimum, float maximum) = 0;
    virtual ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, int32_t value, int32_t minimum,
                                        int32_t maximum) = 0;
    virtual ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, bool value) = 0;
    virtual ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, ZDraw::Matrix4f& value) = 0;
    virtual ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, ZDraw::Vec4i& value, ZDraw::Vec4i& minimum,
                                        ZDraw::Vec4i& maximum) = 0;
    virtual ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, ZDraw::Vec4f& value, ZDraw::Vec4f& minimum,
                                        ZDraw::Vec4f& maximum) = 0;
    virtual ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, float& value, float& minimum,
                                        float& maximum) = 0;
    virtual ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, int32_t& value, int32_t& minimum,
                                        int32_t& maximum) = 0;
    virtual ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, bool& value) = 0;
    // Every chosen class is prepared again on its next choice.
    virtual ZUtils::Result resetPrepared() = 0;
};

class CShaderProfile : public ZUtils::Ptr<ShaderProfile> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7756BA5A-9984-11DA-8F00-000FEAE922AD}");
    CShaderProfile() : Ptr(kCLSID) {}
};

} // namespace ZRender
