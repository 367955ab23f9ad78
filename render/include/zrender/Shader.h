// Shaders: how the render layer draws a renderable's geometry. A shader tells in which
// render phases it draws and, for each, prepares a draw-device shader.
//
// - Shader: anything that draws in render phases.
// - ShaderClass: a kind of shading (holds no textures), with descriptions of the
//   vertex fields, textures and states it needs.
// - SinglePhaseShaderClass: a shader class that draws in exactly one phase.
// - ShaderInstance: binds a shader class to one object's states and textures.
//
// How a renderable draws with a shader:
//
//     ZUtils::Ptr<ZUtils::UInt32Collector> phases;          // empty: the shader makes one
//     shader->getPhases(context, device, extra, phases.put());
//     ...for each phase it draws in:
//     ZUtils::Ptr<ZDraw::Shader> drawShader;                 // empty slots every drawing
//     ZUtils::Ptr<ZUtils::Unknown> state;
//     bool rebuilt = false;
//     ZUtils::Result r = shader->beginPhase(context, device, extra, phase, drawShader.put(),
//                                           state.put(), rebuilt);
//     if (r == 0) {                   // 1: no part in this phase; negative: failure
//         if (rebuilt) ...set up the new draw shader...
//         ...draw with drawShader...
//         shader->endPhase(context, device, extra, phase, state.get());
//     }
//
// Phase 0 asks a shader for its own drawing whatever its phase.
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
class Shader;
} // namespace ZDraw

namespace ZRender {

class RenderContext;

class Shader : public ZUtils::Unknown {
public:
    Z_INTERFACE(Shader, ZUtils::Unknown, "{98BFEA30-DFA4-11D7-9C53-0050DADF7A2A}");

    // Adds every phase the shader draws in to *collector; an empty slot receives a new
    // phase collector (with a reference for the caller).
    virtual ZUtils::Result getPhases(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                     ZUtils::UInt32Collector** collector) = 0;
    // 0 when the draw shader now in *drawShader is ready to draw the phase, 1 when the
    // shader takes no part in the phase, negative on failure. `rebuilt` is true when
    // the draw shader is new (its samplers and states must be set up again).
    virtual ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                      uint32_t phase, ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState,
                                      bool& rebuilt) = 0;
    // Undoes what a successful beginPhase changed; `phaseState` is what it stored.
    virtual ZUtils::Result endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                    uint32_t phase, ZUtils::Unknown* phaseState) = 0;
    // A key for ordering draws by shader.
    virtual uint32_t getSortKey() = 0;
};

class ShaderClass : public Shader {
public:
    Z_INTERFACE(ShaderClass, Shader, "{795AADDE-9407-11DA-8F00-000FEAE922AD}");

    virtual uint32_t getFieldCount() = 0;
    // One vertex field the class needs: the draw interface's field type, its semantic
    // and that semantic's index; `optional` false means the geometry must supply it.
    virtual ZUtils::Result getField(uint32_t index, uint32_t& type, uint32_t& usage, uint32_t& usageIndex,
                                    bool& optional) = 0;
    virtual uint32_t getTextureCount() = 0;
    // One texture the class samples: the symbol of the sampler entry that receives it
    // and a description owned by the class.
    virtual ZUtils::Result getTexture(uint32_t index, uint32_t& entry, const char*& description) = 0;
    virtual uint32_t getStateCount() = 0;
    // One draw state the class reads.
    virtual ZUtils::Result getState(uint32_t index, uint32_t& state, uint32_t& stateIndex, bool& optional,
                                    const char*& description) = 0;
    // 0 when the class can draw on the device, 1 when it cannot, negative on failure.
    virtual ZUtils::Result prepare(ZDraw::Renderer* device) = 0;
    virtual bool isSupported(ZDraw::Renderer* device) = 0;
};

class SinglePhaseShaderClass : public ShaderClass {
public:
    Z_INTERFACE(SinglePhaseShaderClass, ShaderClass, "{A82D71B2-94BD-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setPhase(uint32_t phase) = 0;
    virtual uint32_t getPhase() = 0;
};

class ShaderInstance : public Shader {
public:
    Z_INTERFACE(ShaderInstance, Shader, "{2A518E10-39C5-11DB-8F00-000FEAE922AD}");

    virtual ZUtils::Result setShaderClass(ShaderClass* shaderClass) = 0;
    virtual ZUtils::Result getShaderClass(ShaderClass** out) = 0;
};

// The key of an indexed user state: a symbol and a slot, ordered by symbol, then slot.
struct SymbolSlotKey {
    uint32_t symbol = 0;
    uint32_t slot = 0;

    bool empty() const { return symbol == 0 && slot == 0; }
    bool operator==(const SymbolSlotKey& other) const = default;
    auto operator<=>(const SymbolSlotKey& other) const = default;
};

// The sort key of a shader instance: the low bytes of its class's key and its own,
// or its own key when it has no class.
constexpr uint32_t instanceSortKey(bool hasClass, uint32_t classKey, uint32_t ownKey)
{
    return hasClass ? ((classKey & 0xFFu) << 8) + (ownKey & 0xFFu) : ownKey;
}

// The shader class that draws nothing.
class CNullShaderClass : public ZUtils::Ptr<ShaderClass> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{17C870B0-BE64-11DA-8F00-000FEAE922AD}");
    CNullShaderClass() : Ptr(kCLSID) {}
};

// The fixed-function class: a single-phase shader class that draws with the device's
// standard shader.
class CFixedFunctionClass : public ZUtils::Ptr<SinglePhaseShaderClass> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B0273A76-9407-11DA-8F00-000FEAE922AD}");
    CFixedFunctionClass() : Ptr(kCLSID) {}
};

// A new phase collector.
class CPhaseCollector : public ZUtils::Ptr<ZUtils::UInt32Collector> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0ECD93C1-D040-11DE-818B-001167000000}");
    CPhaseCollector() : Ptr(kCLSID) {}
};

} // namespace ZRender
