#include "DX10VertexArray.h"

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/VertexElements.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/LogSite.h"

namespace ZDraw {

DX10VertexArray::DX10VertexArray(DX10RendererImpl* renderer, uint32_t usage) : mRenderer(renderer), mUsage(usage)
{
    mRenderer->addResource(this);
}

DX10VertexArray::~DX10VertexArray()
{
    dropBuffers();
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX10VertexArray::getRenderer(Renderer** renderer)
{
    *renderer = mRenderer;
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX10VertexArray::getComponent(uint32_t number, uint32_t& type, uint32_t& usage, uint32_t& usageIndex)
{
    if (number >= mComponents.size()) {
        return ZUtils::kFailure;
    }
    type = mComponents[number].type;
    usage = mComponents[number].usage;
    usageIndex = mComponents[number].usageIndex;
    return ZUtils::kSuccess;
}

ZUtils::Result DX10VertexArray::setComponent(uint32_t type, uint32_t usage, uint32_t usageIndex)
{
    if (vertexElementSize(type) == 0 || vertexSemanticName(usage, usageIndex) == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "VertexArray::setComponent unknown type or semantic",
                                  drawLogCategory());
    }
    mComponents.push_back({type, usage, usageIndex, mStride, false});
    mStride += vertexElementSize(type);
    return ZUtils::kSuccess;
}

ZUtils::Result DX10VertexArray::setVertexCount(uint32_t count)
{
    mVertexCount = count;
    if (mUsage == 1) {
        mStride = (mStride + 31) / 32 * 32;
    }
    dropBuffers();
    return makeGeometryBuffers<DX10Api>(mRenderer != nullptr ? mRenderer->device() : nullptr, mUsage, count * mStride,
                                        D3D11_BIND_VERTEX_BUFFER, mBuffer, mStaging, "create vertex buffer",
                                        "createVertexBuffer");
}

DX10VertexArray::Component* DX10VertexArray::find(uint32_t usage, uint32_t usageIndex)
{
    for (Component& component : mComponents) {
        if (component.usage == usage && component.usageIndex == usageIndex) {
            return &component;
        }
    }
    return nullptr;
}

bool DX10VertexArray::findComponent(uint32_t usage, uint32_t usageIndex, uint32_t& type, uint32_t& offset)
{
    const Component* component = find(usage, usageIndex);
    if (component == nullptr) {
        return false;
    }
    type = component->type;
    offset = component->offset;
    return true;
}

void* DX10VertexArray::lock(uint32_t usage, uint32_t usageIndex, uint32_t firstVertex, uint32_t, uint32_t lockKind,
                            uint32_t& stride)
{
    Component* component = find(usage, usageIndex);
    // A component the array lacks, or a first vertex past its end, would point outside
    // the buffer.
    if (mRenderer == nullptr || component == nullptr || firstVertex >= mVertexCount) {
        return nullptr;
    }
    stride = mStride;
    uint8_t* mapped = mMapping.lock(mRenderer->device(), mStaging.get(), mBuffer.get(),
                                    D3DSharedMapping<DX10Api>::mapType(mUsage == 1, lockKind));
    if (mapped == nullptr) {
        return nullptr;
    }
    component->locked = true;
    return mapped + static_cast<size_t>(firstVertex) * mStride + component->offset;
}

ZUtils::Result DX10VertexArray::unlock(uint32_t usage, uint32_t usageIndex)
{
    Component* component = find(usage, usageIndex);
    if (component == nullptr || !component->locked) {
        return kNotLocked;
    }
    component->locked = false;
    return mMapping.unlock(mRenderer != nullptr ? mRenderer->device() : nullptr, mStaging.get(), mBuffer.get());
}

void DX10VertexArray::dropBuffers()
{
    if (mMapping.mapped()) {
        (mStaging ? mStaging : mBuffer)->Unmap();
    }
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

ID3D10InputLayout* DX10VertexArray::createInputLayout(const void* code, size_t length)
{
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return nullptr;
    }
    std::vector<D3D10_INPUT_ELEMENT_DESC> elements;
    for (const Component& component : mComponents) {
        elements.push_back({vertexSemanticName(component.usage, component.usageIndex), component.usageIndex,
                            vertexElementFormat(component.type), 0, component.offset, D3D11_INPUT_PER_VERTEX_DATA, 0});
    }
    ID3D10InputLayout* layout = nullptr;
    if (const HRESULT result =
            device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()), code, length, &layout);
        FAILED(result)) {
        Z_REPORT_D3D(result, "CreateInputLayout");
        return nullptr;
    }
    return layout;
}

ZUtils::Result DX10VertexArray::bindVertexBuffers()
{
    if (!mBuffer || mRenderer == nullptr) {
        return ZUtils::raiseError(kNoDeviceObject, nullptr, drawLogCategory());
    }
    mRenderer->setVertexBuffer(0, mBuffer.get(), mStride, 0);
    return ZUtils::kSuccess;
}

} // namespace ZDraw
