// The fixed-function class (class "ZRender::CFixedFunctionClass"): a single-phase
// shader class that draws with the device's standard shader. Its descriptions are
// constant: a position, an optional normal, blend weights and indices and eight
// texture coordinate sets; the textures "diffuseMap" and "specularMap"; no states.
#pragma once

#include "SinglePhaseShaderClassBase.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZRender {

// The vertex fields of the fixed-function table (also the complex shader's):
// "Invalid field index" beyond the count.
uint32_t fixedFunctionFieldCount();
ZUtils::Result fixedFunctionField(uint32_t index, uint32_t& type, uint32_t& usage, uint32_t& usageIndex,
                                  bool& optional);

// A shader class (Base implements ShaderClass) whose vertex fields are those of the
// fixed-function table.
template <class Base>
class FixedFunctionFields : public Base {
public:
    using Base::Base;

    uint32_t getFieldCount() override { return fixedFunctionFieldCount(); }
    ZUtils::Result getField(uint32_t index, uint32_t& type, uint32_t& usage, uint32_t& usageIndex,
                            bool& optional) override
    {
        return fixedFunctionField(index, type, usage, usageIndex, optional);
    }
};

class FixedFunctionClassImpl final
    : public FixedFunctionFields<
          SinglePhaseShaderClassBase<ZUtils::ImplementAggregatable<SinglePhaseShaderClass, ZIO::Persistent>>> {
public:
    static constexpr ZUtils::UUID kCLSID = CFixedFunctionClass::kCLSID;
    static constexpr uint32_t kVersion = 1;

    explicit FixedFunctionClassImpl(ZUtils::Unknown* outer) : FixedFunctionFields(outer) {}

    // Keeps a standard shader found in the slot; otherwise replaces what the slot
    // holds with a new one from the device and reports it rebuilt.
    ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState, bool& rebuilt) override;
    ZUtils::Result endPhase(RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    uint32_t getTextureCount() override;
    ZUtils::Result getTexture(uint32_t index, uint32_t& entry, const char*& description) override;
    uint32_t getStateCount() override { return 0; }
    ZUtils::Result getState(uint32_t, uint32_t&, uint32_t&, bool&, const char*&) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result prepare(ZDraw::Renderer*) override { return ZUtils::kSuccess; }
    bool isSupported(ZDraw::Renderer*) override { return true; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override { return persistPhase(codec, version); }
};

} // namespace ZRender
