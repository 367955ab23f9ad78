#include "DX10VertexArray.h"

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/VertexElements.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

// Lock kind 1 discards, 2 writes without overwriting; a static array always writes its
// staging copy.
D3D10_MAP mapType(bool dynamic, uint32_t lockKind)
{
    if (!dynamic) {
        return D3D11_MAP_WRITE;
    }
    return lockKind == 1 ? D3D11_MAP_WRITE_DISCARD : lockKind == 2 ? D3D11_MAP_WRITE_NO_OVERWRITE : D3D11_MAP_WRITE;
}

} // namespace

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
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return ZUtils::kFailure;
    }
    if (mUsage > 1) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Unsupported resource usage", drawLogCategory());
    }
    const bool dynamic = mUsage == 1;
    D3D10_BUFFER_DESC desc{count * mStride, dynamic ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT,
                           D3D11_BIND_VERTEX_BUFFER, dynamic ? UINT{D3D11_CPU_ACCESS_WRITE} : 0u, 0};
    if (const HRESULT result = device->CreateBuffer(&desc, nullptr, mBuffer.put()); FAILED(result)) {
        if (result == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_D3D(result, "create vertex buffer");
        return ZUtils::kFailure;
    }
    if (dynamic) {
        return ZUtils::kSuccess;
    }
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    if (const HRESULT result = device->CreateBuffer(&desc, nullptr, mStaging.put()); FAILED(result)) {
        Z_REPORT_D3D(result, "createVertexBuffer");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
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
    const D3D10_MAP type = mapType(mUsage == 1, lockKind);
    if (mMapped == nullptr) {
        ID3D10Buffer* target = mStaging ? mStaging.get() : mBuffer.get();
        if (target == nullptr) {
            return nullptr;
        }
        void* data = nullptr;
        if (const HRESULT result = target->Map(type, 0, &data); FAILED(result)) {
            Z_REPORT_D3D(result, "lock");
            return nullptr;
        }
        mMapped = static_cast<uint8_t*>(data);
        mMapType = type;
    } else if (type != mMapType) {
        Z_LOG_ERROR("draw", "Resource is already locked, but with a different lock type");
        return nullptr;
    }
    ++mLocks;
    component->locked = true;
    return mMapped + static_cast<size_t>(firstVertex) * mStride + component->offset;
}

ZUtils::Result DX10VertexArray::unlock(uint32_t usage, uint32_t usageIndex)
{
    Component* component = find(usage, usageIndex);
    if (component == nullptr || !component->locked || mLocks == 0) {
        return kNotLocked;
    }
    component->locked = false;
    if (--mLocks > 0) {
        return ZUtils::kSuccess;
    }
    mMapped = nullptr;
    if (mStaging) {
        mStaging->Unmap();
        ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
        if (device == nullptr) {
            return ZUtils::kFailure;
        }
        device->CopyResource(mBuffer.get(), mStaging.get());
    } else if (mBuffer) {
        mBuffer->Unmap();
    }
    return ZUtils::kSuccess;
}

void DX10VertexArray::dropBuffers()
{
    if (mMapped != nullptr) {
        (mStaging ? mStaging : mBuffer)->Unmap();
    }
    mMapped = nullptr;
    mLocks = 0;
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
