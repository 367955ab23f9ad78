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
    return heldBufferEntry<DX11Api>(this, desc, mDeviceBuffers, mModel, mInstance, currentLights(), mShaderBuffers,
                                    mProgram);
}

} // namespace ZDraw
