// The device's side of the shaders' constant and texture buffers: the shared buffer
// descriptions and the choice of the holder whose contents a buffer shows now.
#include "DX11Light.h"
#include "DX11Model.h"
#include "DX11ProgramImpl.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

void DX11RendererImpl::setDrawProviders(DX11BufferProvider* shader, DX11Model* model, DX11InputBuffer* input,
                                        uint32_t instance)
{
    mShaderBuffers = shader;
    mCurrentModel = ZUtils::Ptr<ZUtils::Unknown>(static_cast<Model*>(model));
    mModel = model;
    mVertexInput = input;
    mInstance = instance;
}

void DX11RendererImpl::setCurrentProgram(DX11ProgramImpl* program)
{
    mCurrentProgram = ZUtils::Ptr<ZUtils::Unknown>(static_cast<DX11Program*>(program));
    mProgram = program;
}

D3DBufferDesc* DX11RendererImpl::findOrCreateBufferDesc(const std::string& name, uint32_t size, uint32_t kind,
                                                        const D3DBufferDesc* after)
{
    return mLayouts.findOrCreate(name, size, kind, after);
}

DX11BufferEntry* DX11RendererImpl::findBufferEntry(D3DBufferDesc* desc)
{
    DX11BufferProvider* holder = nullptr;
    switch (desc->frequency()) {
    case kFrequencyDevice:
        holder = &mDeviceBuffers;
        break;
    case kFrequencyModel:
        holder = mModel != nullptr ? &mModel->buffers() : nullptr;
        break;
    case kFrequencyInstance:
        holder = mModel != nullptr ? &mModel->instanceBuffers(mInstance) : nullptr;
        break;
    case kFrequencyShader:
        holder = mShaderBuffers;
        break;
    case kFrequencyProgram:
        holder = mProgram;
        break;
    case kFrequencyLights: {
        DX11LightList* lights = currentLights();
        holder = lights != nullptr ? &lights->lightBuffers() : nullptr;
        break;
    }
    default:
        break;
    }
    return holder != nullptr ? holder->getBufferEntry(this, desc) : nullptr;
}

} // namespace ZDraw
