// State blocks and shaders: sets of typed device states (identifier, index, value) that
// are applied to their device together, and the shaders built on them.
// Operation order is the binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zdraw/Geometry.h"
#include "zdraw/Resources.h"
#include "zutils/Collectors.h"

namespace ZDraw {

class StateBlock : public Resource {
public:
    Z_INTERFACE(StateBlock, Resource, "{F45DBCF0-2BFB-11D9-B851-0050DADF7A2A}");
    // Removes every entry.
    virtual ZUtils::Result clear() = 0;
    // The keys of all entries.
    virtual ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** states) = 0;
    virtual ZUtils::Result enableState(uint32_t id, uint32_t index) = 0;
    virtual ZUtils::Result disableState(uint32_t id, uint32_t index) = 0;
    // False when the read fails.
    virtual bool isStateEnabled(uint32_t id, uint32_t index) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, bool value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, bool& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, float value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, float& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4f& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, Vec4f& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4i& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, Vec4i& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, Matrix4f& value) = 0;
    // Sets the block's states on its device.
    virtual ZUtils::Result apply() = 0;
    // Reads the device's current values into the block's entries.
    virtual ZUtils::Result capture() = 0;
};

// A state block whose own states are a shader's render states, with parameter states
// and samplers.
class Shader : public StateBlock {
public:
    Z_INTERFACE(Shader, StateBlock, "{B205CF98-FC20-11D8-B851-0050DADF7A2A}");
    // Declares that the shader reads this state as a parameter.
    virtual ZUtils::Result addShaderState(uint32_t id, uint32_t index) = 0;
    virtual ZUtils::Result getShaderStates(ZUtils::SymbolPlusSlotCollector** states) = 0;
    virtual ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) = 0;
    virtual ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) = 0;
    // The (entry, slot) pairs the shader offers.
    virtual ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) = 0;
    // Draws the model: saves the parameter states, applies the shader's states, binds
    // its samplers, draws and restores the parameters.
    virtual ZUtils::Result renderModel(Model* model, uint32_t word) = 0;
};

// The fixed-function shader; sampler entries "diffuseMap" and "specularMap", slot 0.
class StandardShader : public Shader {
public:
    Z_INTERFACE(StandardShader, Shader, "{B205CF99-FC20-11D8-B851-0050DADF7A2A}");
};

inline constexpr uint32_t kDiffuseMapEntry = 0x25000;
inline constexpr uint32_t kSpecularMapEntry = 0x25001;

class Program : public Resource {
public:
    Z_INTERFACE(Program, Resource, "{CCBC3A00-F37C-11D9-839E-00A0C9302C7B}");
    virtual ZUtils::Result reservedProgramOperation(uint32_t a, uint32_t b, uint32_t c) = 0;
    // Binds the programs' sampler variable of that name to a sampler entry.
    virtual ZUtils::Result setSamplerEntry(const char* name, uint32_t entry) = 0;
    virtual ZUtils::Result logDisassembly() = 0;
};

class ProgrammableShader : public Shader {
public:
    Z_INTERFACE(ProgrammableShader, Shader, "{CCBC3A01-F37C-11D9-839E-00A0C9302C7B}");
    virtual ZUtils::Result setProgram(Program* program) = 0;
    virtual ZUtils::Result getProgram(Program** program) = 0;
};

} // namespace ZDraw
