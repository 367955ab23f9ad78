// The device's side of the shader stages: which stage program is current, the shared
// buffer layouts, the holder whose contents a buffer shows now, and the sampler and
// texture entries the stages read.
#include "DX10InputBuffer.h"
#include "DX10Light.h"
#include "DX10Model.h"
#include "DX10ProgramImpl.h"
#include "DX10RendererImpl.h"
#include "DX10Sampler.h"
#include "DX10TextureBase.h"
#include "zdrawd3d/OwnObject.h"

namespace ZDraw {

void DX10RendererImpl::setDrawProviders(DX10BufferProvider* shader, DX10Model* model, DX10InputBuffer* input,
                                        uint32_t instance)
{
    mShaderBuffers = shader;
    mCurrentModel = ZUtils::Ptr<ZUtils::Unknown>(static_cast<Model*>(model));
    mModel = model;
    mVertexInput = ZUtils::Ptr<ZUtils::Unknown>(input);
    mInstance = instance;
}

void DX10RendererImpl::setCurrentProgram(DX10ProgramImpl* program)
{
    mCurrentProgram = ZUtils::Ptr<ZUtils::Unknown>(static_cast<DX10Program*>(program));
    mProgram = program;
}

DX10InputBuffer* DX10RendererImpl::vertexInput() const
{
    return static_cast<DX10InputBuffer*>(mVertexInput.get());
}

ZUtils::Result DX10RendererImpl::setStageProgram(uint32_t stage, DX10ShaderStage* program)
{
    if (stage >= kDX10StageCount || !mDevice) {
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<DX10ShaderStage> previous = mStagePrograms[stage];
    if (program == nullptr) {
        mStagePrograms[stage] = nullptr;
        // A geometry shader would go on running: it is unbound.
        if (stage == kGeometryStage && previous) {
            mDevice->GSSetShader(nullptr);
        }
        return ZUtils::kSuccess;
    }
    const ZUtils::Result bound = program->bindStage(this, previous.get(), previous.get() != program);
    if (stage == kVertexStage || ZUtils::succeeded(bound)) {
        mStagePrograms[stage] = program;
    }
    return bound;
}

void DX10RendererImpl::removeFromStages(ID3D10Resource* resource)
{
    for (const ZUtils::Ptr<DX10ShaderStage>& stage : mStagePrograms) {
        if (stage) {
            stage->unbindObject(this, resource);
        }
    }
}

D3DBufferDesc* DX10RendererImpl::findOrCreateBufferDesc(const std::string& name, uint32_t size, uint32_t kind,
                                                        const D3DBufferDesc* after)
{
    return mLayouts.findOrCreate(name, size, kind, after);
}

DX10BufferEntry* DX10RendererImpl::findBufferEntry(D3DBufferDesc* desc)
{
    return heldBufferEntry<DX10Api>(this, desc, mDeviceBuffers, mModel, mInstance, currentLights(), mShaderBuffers,
                                    mProgram);
}

void DX10RendererImpl::forgetShaderState()
{
    for (ZUtils::Ptr<DX10ShaderStage>& stage : mStagePrograms) {
        stage = nullptr;
    }
    setDrawProviders(nullptr, nullptr, nullptr, 0);
    setCurrentProgram(nullptr);
    mDeviceBuffers = DX10BufferProvider();
    mLayouts.clear();
}

} // namespace ZDraw
