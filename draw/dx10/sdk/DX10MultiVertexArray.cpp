#include "DX10MultiVertexArray.h"

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DErrors.h"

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
    *renderer = mRenderer;
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->addRef();
    return ZUtils::kSuccess;
}

ID3D10InputLayout* DX10MultiVertexArray::createInputLayout(const void* code, size_t length)
{
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return nullptr;
    }
    const std::vector<D3D10_INPUT_ELEMENT_DESC> elements = inputElements();
    ID3D10InputLayout* layout = nullptr;
    if (const HRESULT result =
            device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()), code, length, &layout);
        FAILED(result)) {
        Z_REPORT_D3D(result, "CreateInputLayout");
        return nullptr;
    }
    return layout;
}

ZUtils::Result DX10MultiVertexArray::bindVertexBuffers()
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr || !countsReady()) {
        return ZUtils::kFailure;
    }
    for (uint32_t slot = 0; slot < getComponentCount(); ++slot) {
        const DX10VertexArray* array = streamArray(slot);
        mRenderer->setVertexBuffer(slot, array != nullptr ? array->vertexBuffer() : nullptr,
                                   array != nullptr ? array->stride() : 0, 0);
    }
    return ZUtils::kSuccess;
}

} // namespace ZDraw
