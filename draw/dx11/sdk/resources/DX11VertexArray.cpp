#include "DX11VertexArray.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "zutils/LogSite.h"

namespace ZDraw {

DX11VertexArray::DX11VertexArray(DX11RendererImpl* renderer, uint32_t usage) : mRenderer(renderer), mUsage(usage)
{
    mRenderer->addResource(this);
}

DX11VertexArray::~DX11VertexArray()
{
    dropBuffers();
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11VertexArray::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

ZUtils::Result DX11VertexArray::getComponent(uint32_t number, uint32_t& type, uint32_t& semantic,
                                             uint32_t& semanticIndex)
{
    if (number >= mComponents.size()) {
        return ZUtils::kFailure;
    }
    type = mComponents[number].type;
    semantic = mComponents[number].semantic;
    semanticIndex = mComponents[number].semanticIndex;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11VertexArray::setComponent(uint32_t type, uint32_t semantic, uint32_t semanticIndex)
{
    // Types and semantics without a size, format or name could never make an input layout.
    if (vertexElementSize(type) == 0 || vertexSemanticName(semantic, semanticIndex) == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "VertexArray::setComponent unknown type or semantic",
                                  drawLogCategory());
    }
    mComponents.push_back({type, semantic, semanticIndex, mStride, false});
    mStride += vertexElementSize(type);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11VertexArray::setVertexCount(uint32_t count)
{
    mVertexCount = count;
    if (mUsage == 1) {
        mStride = (mStride + 31) / 32 * 32;
    }
    dropBuffers();
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    return makeGeometryBuffers<DX11Api>(device, mUsage, count * mStride, D3D11_BIND_VERTEX_BUFFER, mBuffer, mStaging,
                                        "create vertex buffer", "createVertexBuffer");
}

DX11VertexArray::Component* DX11VertexArray::find(uint32_t semantic, uint32_t semanticIndex)
{
    for (Component& component : mComponents) {
        if (component.semantic == semantic && component.semanticIndex == semanticIndex) {
            return &component;
        }
    }
    return nullptr;
}

void* DX11VertexArray::lock(uint32_t semantic, uint32_t semanticIndex, uint32_t firstVertex, uint32_t,
                            uint32_t lockMode, uint32_t& stride)
{
    Component* component = find(semantic, semanticIndex);
    if (mRenderer == nullptr || component == nullptr || firstVertex >= mVertexCount) {
        return nullptr;
    }
    stride = mStride;
    uint8_t* mapped = mMapping.lock(mRenderer->context(), mStaging.get(), mBuffer.get(),
                                    D3DSharedMapping<DX11Api>::mapType(mUsage == 1, lockMode));
    if (mapped == nullptr) {
        return nullptr;
    }
    component->locked = true;
    return mapped + static_cast<size_t>(firstVertex) * mStride + component->offset;
}

ZUtils::Result DX11VertexArray::unlock(uint32_t semantic, uint32_t semanticIndex)
{
    Component* component = find(semantic, semanticIndex);
    if (component == nullptr || !component->locked) {
        return kNotLocked;
    }
    component->locked = false;
    return mMapping.unlock(mRenderer != nullptr ? mRenderer->context() : nullptr, mStaging.get(), mBuffer.get());
}

bool DX11VertexArray::findComponent(uint32_t semantic, uint32_t semanticIndex, uint32_t& type, uint32_t& offset)
{
    const Component* component = find(semantic, semanticIndex);
    if (component == nullptr) {
        return false;
    }
    type = component->type;
    offset = component->offset;
    return true;
}

void DX11VertexArray::dropBuffers()
{
    mMapping.forget();
    for (Component& component : mComponents) {
        component.locked = false;
    }
    if (mBuffer && mRenderer != nullptr) {
        mRenderer->forgetBuffer(mBuffer.get());
    }
    mBuffer.reset();
    mStaging.reset();
}

void DX11VertexArray::releaseDeviceObjects()
{
    dropBuffers();
}

ID3D11InputLayout* DX11VertexArray::createInputLayout(const void* byteCode, size_t length)
{
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return nullptr;
    }
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
    for (const Component& component : mComponents) {
        elements.push_back({vertexSemanticName(component.semantic, component.semanticIndex), component.semanticIndex,
                            vertexElementFormat(component.type), 0, component.offset, D3D11_INPUT_PER_VERTEX_DATA, 0});
    }
    ID3D11InputLayout* layout = nullptr;
    if (const HRESULT result =
            device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()), byteCode, length, &layout);
        FAILED(result)) {
        Z_REPORT_DX11(result, "CreateInputLayout");
        return nullptr;
    }
    return layout;
}

ZUtils::Result DX11VertexArray::bindVertexBuffers()
{
    if (!mBuffer) {
        return ZUtils::raiseError(kNoDeviceObject, nullptr, drawLogCategory());
    }
    ID3D11Buffer* buffers[] = {mBuffer.get()};
    const UINT strides[] = {mStride};
    const UINT offsets[] = {0};
    mRenderer->setVertexBuffers(0, 1, buffers, strides, offsets);
    return ZUtils::kSuccess;
}

} // namespace ZDraw
