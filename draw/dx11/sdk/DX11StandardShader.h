// The standard shader: fixed-function style drawing with a diffuse and a specular
// sampler, through one program per process compiled from "stdshader.hlsl" whose
// permutation is chosen by the model's vertex components and the samplers bound.
#pragma once

#include "DX11BufferDesc.h"
#include "DX11Queries.h"
#include "DX11Resource.h"
#include "DX11Sampler.h"
#include "zdraw/StateBlock.h"
#include "zdraw/StateBlockBase.h"
#include "zdraw/StateStorage.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11ProgramImpl;
class DX11RendererImpl;

// The program every standard shader draws with: made on the first call with that
// device and kept for the rest of the run.
DX11ProgramImpl* standardProgram(DX11RendererImpl* device);

// Offers the same state block interface as DX11ShaderImpl but no way to set a program, bind a
// texture directly or run a compute model. Its textures come in through the two samplers.
class DX11StandardShader : public ZUtils::Implement<StandardShader, StateBlockBase>,
                           public DX11Resource,
                           public CBufferProvider {
public:
    explicit DX11StandardShader(DX11RendererImpl* renderer);
    // Like the constructor, left to the source file, where the full types of the members can be
    // included.
    ~DX11StandardShader() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result clear() override;
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** states) override;
    // Shorthand for storing a bool, so it shares its slot with the bool overload of setState.
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return states().set(id, index, true); }
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return states().set(id, index, false); }
    bool isStateEnabled(uint32_t id, uint32_t index) override;
    // Overloads are chosen by the argument's type alone, and the id is not checked against it
    // here. Callers should pass the exact type: an integer meant as a float state would be stored
    // through the int32_t overload.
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
    // Entry and index are as general as in the programmable shader, but the class has room for two
    // samplers, mDiffuse and mSpecular.
    ZUtils::Result setSampler(uint32_t entry, uint32_t index, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t index, Sampler** sampler) override;
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override;
    ZUtils::Result renderModel(Model* model, uint32_t instance) override;

    // Nothing to release: the shader holds a state block and samplers, and the shared program is
    // not its own.
    void releaseDeviceObjects() override {}
    // After this the shader can still be asked for its stored states, but whatever needs the
    // device has to test for null first.
    void detachRenderer() override { mRenderer = nullptr; }

private:
    // Not counted, so a shader does not keep its renderer alive; detachRenderer ends the link.
    DX11RendererImpl* mRenderer;
    // Not counted either. The shared program is kept for the rest of the run and so outlives each
    // shader that points to it; releasing it from here would take a reference that the shader does
    // not own.
    DX11ProgramImpl* mProgram;
    // Holds the device's states around a draw, so that they can be put back afterwards.
    ZUtils::Ptr<DX11StateBlock> mSaved;
    // Whether this and mSpecular are set matters beyond the binding itself, since the bound
    // samplers take part in choosing the program's permutation.
    ZUtils::Ptr<DX11Sampler> mDiffuse;
    ZUtils::Ptr<DX11Sampler> mSpecular;
};

} // namespace ZDraw
