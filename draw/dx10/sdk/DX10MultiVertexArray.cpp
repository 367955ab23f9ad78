#include "DX10MultiVertexArray.h"

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DVertexArrayImpl.h"

namespace ZDraw {

DX10MultiVertexArray::DX10MultiVertexArray(DX10RendererImpl* renderer)
    : MultiStreamArray(kMaxStreams), mRenderer(renderer)
{
    mRenderer->addResource(this);
}

DX10MultiVertexArray::~DX10MultiVertexArray()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX10MultiVertexArray::getRenderer(Renderer** renderer)
{
    return giveDevice(mRenderer, renderer);
}

ID3D10InputLayout* DX10MultiVertexArray::createInputLayout(const void* code, size_t length)
{
    return makeInputLayout<DX10Api>(mRenderer != nullptr ? mRenderer->device() : nullptr, inputElements(), code,
                                    length);
}

ZUtils::Result DX10MultiVertexArray::bindVertexBuffers()
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr || !countsReady()) {
        return ZUtils::kFailure;
    }
    for (uint32_t slot = 0; slot < getComponentCount(); ++slot) {
        const DX10VertexArray* array = streamArray(slot);
        ID3D10Buffer* buffer = array != nullptr ? array->vertexBuffer() : nullptr;
        const UINT stride = array != nullptr ? array->stride() : 0;
        const UINT offset = 0;
        mRenderer->setVertexBuffers(slot, 1, &buffer, &stride, &offset);
    }
    return ZUtils::kSuccess;
}

} // namespace ZDraw
