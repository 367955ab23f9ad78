// The programmable shader: its parameter states (applied around each draw), the device
// states it saves and restores, its samplers and textures bound to entries, and the
// program it draws and dispatches with. Also the holder of its "_S" buffers.
#pragma once

#include <map>

#include "DX11BufferEntry.h"
#include "DX11ShaderStates.h"
#include "DX11Sampler.h"
#include "DX11TextureBase.h"
#include "zdraw/DX11Program.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11ProgramImpl;
class DX11RendererImpl;

class DX11ShaderImpl : public DX11ShaderStates<DX11ProgrammableShader> {
public:
    explicit DX11ShaderImpl(DX11RendererImpl* renderer);

    ZUtils::Result setSampler(uint32_t entry, uint32_t index, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t index, Sampler** sampler) override;
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result renderModel(Model* model, uint32_t instance) override;
    ZUtils::Result setProgram(Program* program) override;
    ZUtils::Result getProgram(Program** program) override;
    ZUtils::Result setTexture(uint32_t entry, uint32_t index, TextureBase* texture) override;
    ZUtils::Result getTexture(uint32_t entry, uint32_t index, TextureBase** texture) override;
    ZUtils::Result getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result runCompute(ComputeModel* model) override;

private:
    // Captures the saved states and applies the parameter states, then binds the
    // samplers and textures to the device's entries.
    void prepare();
    void restore();

    ZUtils::Ptr<DX11ProgramImpl> mProgram;
    std::map<StateKey, ZUtils::Ptr<DX11Sampler>> mSamplers;
    // The texture objects (counted) by entry.
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mTextures;
};

} // namespace ZDraw
