// The programmable shader: its parameter states (applied around each draw), the device
// states it saves and restores, its samplers and textures bound to entries, and the
// program it draws and dispatches with. Also the holder of its "_S" buffers.
#pragma once

#include <map>

#include "DX11BufferDesc.h"
#include "DX11Queries.h"
#include "DX11Resource.h"
#include "DX11Sampler.h"
#include "DX11TextureBase.h"
#include "zdraw/DX11Program.h"
#include "zdraw/StateBlockBase.h"
#include "zdraw/StateStorage.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11ProgramImpl;
class DX11RendererImpl;

// A state block with drawing added to it. The typed setState and getState overloads all forward to
// states(), so setting a value changes the stored block and makes no device call here.
class DX11ShaderImpl : public ZUtils::Implement<DX11ProgrammableShader, StateBlockBase>,
                       public DX11Resource,
                       public CBufferProvider {
public:
    explicit DX11ShaderImpl(DX11RendererImpl* renderer);
    // Defined out of line because releasing mProgram needs the full DX11ProgramImpl, which is
    // merely declared in this header.
    ~DX11ShaderImpl() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result clear() override;
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** states) override;
    // Enabling is storing the bool true: enableState(id, index) does the same as setState(id,
    // index, true), and disableState stores false.
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return states().set(id, index, true); }
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return states().set(id, index, false); }
    bool isStateEnabled(uint32_t id, uint32_t index) override;
    // The argument's type picks the overload and so the stored type. A literal 1 goes to the
    // int32_t version and not to this one, 1.0f goes to float, and a plain 1.0 does not compile
    // because its conversions are ambiguous. A pointer would silently convert to bool.
    ZUtils::Result setState(uint32_t id, uint32_t index, bool v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, bool& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, float v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, float& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4f& v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4f& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4i& v) override { return states().set(id, index, v); }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4i& v) override { return states().get(id, index, v); }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& v) override {
        return states().set(id, index, v);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Matrix4f& v) override { return states().get(id, index, v); }
    ZUtils::Result apply() override;
    ZUtils::Result capture() override;

    ZUtils::Result addShaderState(uint32_t id, uint32_t index) override;
    ZUtils::Result getShaderStates(ZUtils::SymbolPlusSlotCollector** states) override;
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

    // Does nothing, so the saved states, program, samplers and textures all stay held when device
    // objects are released.
    void releaseDeviceObjects() override {}
    // Clears the back pointer and nothing else; the bindings and stored states survive. Code that
    // can run after this has to test mRenderer before using it.
    void detachRenderer() override { mRenderer = nullptr; }

private:
    // Captures the saved states and applies the parameter states, then binds the
    // samplers and textures to the device's entries.
    void prepare();
    void restore();

    // A plain pointer that holds no reference, null once detachRenderer has run.
    DX11RendererImpl* mRenderer;
    // The device's own values, kept from prepare until restore so that a draw does not leave the
    // shader's parameter states behind.
    ZUtils::Ptr<DX11StateBlock> mSaved;
    // Counted, unlike the program pointer of DX11StandardShader, because the program set here is
    // the caller's and has no guaranteed lifetime of its own.
    ZUtils::Ptr<DX11ProgramImpl> mProgram;
    // At most one sampler for each key, held by a counted pointer for as long as it is bound.
    std::map<StateKey, ZUtils::Ptr<DX11Sampler>> mSamplers;
    // The texture objects (counted) by entry.
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mTextures;
};

} // namespace ZDraw
