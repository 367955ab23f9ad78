// The member functions of D3DVertexArray and makeInputLayout. Each driver includes this
// in one file, with its renderer complete, and instantiates them there.
#pragma once

#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DVertexArray.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawd3d/VertexElements.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// The device checks the elements against the input signature inside the vertex program's code, so
// a layout belongs to programs with a matching signature. A null device gives null without a
// report; only a refused creation is logged.
template <class Api>
typename Api::InputLayout* makeInputLayout(typename Api::Device* device,
                                           const std::vector<typename Api::InputElementDesc>& elements,
                                           const void* code, size_t length)
{
    if (device == nullptr) {
        return nullptr;
    }
    typename Api::InputLayout* layout = nullptr;
    if (const HRESULT result =
            device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()), code, length, &layout);
        FAILED(result)) {
        Z_REPORT_D3D(result, "CreateInputLayout");
        return nullptr;
    }
    return layout;
}

// Needs a live renderer, since it registers the array there at once. No buffer exists until
// setVertexCount; the later methods test mRenderer before they use it.
template <class Api>
D3DVertexArray<Api>::D3DVertexArray(Device* renderer, uint32_t usage) : D3DApiChild<Api>(renderer), mUsage(usage)
{
    mRenderer->addResource(this);
}

template <class Api>
D3DVertexArray<Api>::~D3DVertexArray()
{
    dropBuffers();
}

template <class Api>
ZUtils::Result D3DVertexArray<Api>::getRenderer(Renderer** renderer)
{
    return giveDevice(mRenderer, renderer);
}

template <class Api>
ZUtils::Result D3DVertexArray<Api>::getComponent(uint32_t number, uint32_t& type, uint32_t& usage, uint32_t& usageIndex)
{
    if (number >= mComponents.size()) {
        return ZUtils::kFailure;
    }
    type = mComponents[number].type;
    usage = mComponents[number].usage;
    usageIndex = mComponents[number].usageIndex;
    return ZUtils::kSuccess;
}

// Components are packed in call order: with sizes 12 and 8 the offsets are 0 and 12 and the stride
// becomes 20. Add them before setVertexCount, which sizes the buffers from the stride reached by
// then.
template <class Api>
ZUtils::Result D3DVertexArray<Api>::setComponent(uint32_t type, uint32_t usage, uint32_t usageIndex)
{
    if (vertexElementSize(type) == 0 || vertexSemanticName(usage, usageIndex) == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "VertexArray::setComponent unknown type or semantic",
                                  drawLogCategory());
    }
    mComponents.push_back({type, usage, usageIndex, mStride, false});
    mStride += vertexElementSize(type);
    return ZUtils::kSuccess;
}

template <class Api>
ZUtils::Result D3DVertexArray<Api>::setVertexCount(uint32_t count)
{
    mVertexCount = count;
    // Usage 1 is the dynamic kind. Its stride rounds up to a multiple of 32: 20 gives 51 / 32 * 32
    // = 32, while 32 stays 32, so repeated calls don't grow it. The padding follows the last
    // component, so the offsets still hold.
    if (mUsage == 1) {
        mStride = (mStride + 31) / 32 * 32;
    }
    dropBuffers();
    return makeGeometryBuffers<Api>(mRenderer != nullptr ? mRenderer->device() : nullptr, mUsage, count * mStride,
                                    D3D11_BIND_VERTEX_BUFFER, mBuffer, mStaging, "create vertex buffer",
                                    "createVertexBuffer");
}

// A linear search that gives the first match when a pair was added twice. The pointer goes into
// mComponents, so don't keep it across setComponent, which may move the elements.
template <class Api>
typename D3DVertexArray<Api>::Component* D3DVertexArray<Api>::find(uint32_t usage, uint32_t usageIndex)
{
    for (Component& component : mComponents) {
        if (component.usage == usage && component.usageIndex == usageIndex) {
            return &component;
        }
    }
    return nullptr;
}

template <class Api>
bool D3DVertexArray<Api>::findComponent(uint32_t usage, uint32_t usageIndex, uint32_t& type, uint32_t& offset)
{
    const Component* component = find(usage, usageIndex);
    if (component == nullptr) {
        return false;
    }
    type = component->type;
    offset = component->offset;
    return true;
}

template <class Api>
void* D3DVertexArray<Api>::lock(uint32_t usage, uint32_t usageIndex, uint32_t firstVertex, uint32_t, uint32_t lockKind,
                                uint32_t& stride)
{
    Component* component = find(usage, usageIndex);
    // A component the array lacks, or a first vertex past its end, would point outside
    // the buffer.
    if (mRenderer == nullptr || component == nullptr || firstVertex >= mVertexCount) {
        return nullptr;
    }
    // The caller steps by the whole vertex, not by the component's size, because the components
    // are interleaved.
    stride = mStride;
    uint8_t* mapped = mMapping.lock(Api::issuer(mRenderer), mStaging.get(), mBuffer.get(),
                                    D3DSharedMapping<Api>::mapType(mUsage == 1, lockKind));
    if (mapped == nullptr) {
        return nullptr;
    }
    // Set only once the mapping succeeded, so that unlock refuses a component whose lock failed.
    component->locked = true;
    // With stride 32, first vertex 3 and offset 12 the pointer is 108 bytes into the mapping.
    return mapped + static_cast<size_t>(firstVertex) * mStride + component->offset;
}

template <class Api>
ZUtils::Result D3DVertexArray<Api>::unlock(uint32_t usage, uint32_t usageIndex)
{
    Component* component = find(usage, usageIndex);
    // All components share one mapping, so an unlock without its own lock must stop here before it
    // reaches mMapping.
    if (component == nullptr || !component->locked) {
        return kNotLocked;
    }
    component->locked = false;
    return mMapping.unlock(mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr, mStaging.get(), mBuffer.get());
}

template <class Api>
void D3DVertexArray<Api>::dropBuffers()
{
    // An open mapping has to end while the buffer still exists. It lies on the staging copy when
    // there is one, else on the vertex buffer.
    if (mMapping.mapped()) {
        Api::endOwnMapping(mStaging ? mStaging.get() : mBuffer.get());
    }
    mMapping.forget();
    // Clearing the flags makes an unlock that comes after the drop return kNotLocked.
    for (Component& component : mComponents) {
        component.locked = false;
    }
    // The renderer is told before the reset, while the pointer still names a live buffer.
    if (mBuffer && mRenderer != nullptr) {
        mRenderer->forgetBuffer(mBuffer.get());
    }
    mBuffer.reset();
    mStaging.reset();
}

template <class Api>
typename Api::InputLayout* D3DVertexArray<Api>::createInputLayout(const void* code, size_t length)
{
    std::vector<typename Api::InputElementDesc> elements;
    for (const Component& component : mComponents) {
        // Slot 0 matches the slot used by bindVertexBuffers, and Direct3D requires a step rate of
        // 0 for per-vertex data. setComponent has already refused components without a semantic
        // name.
        elements.push_back({vertexSemanticName(component.usage, component.usageIndex), component.usageIndex,
                            vertexElementFormat(component.type), 0, component.offset, D3D11_INPUT_PER_VERTEX_DATA, 0});
    }
    return makeInputLayout<Api>(mRenderer != nullptr ? mRenderer->device() : nullptr, elements, code, length);
}

template <class Api>
ZUtils::Result D3DVertexArray<Api>::bindVertexBuffers()
{
    // There is nothing to bind before setVertexCount has made the buffer or after
    // releaseDeviceObjects has dropped it.
    if (!mBuffer || mRenderer == nullptr) {
        return ZUtils::raiseError(kNoDeviceObject, nullptr, drawLogCategory());
    }
    typename Api::DeviceBuffer* buffers[] = {mBuffer.get()};
    const UINT strides[] = {mStride};
    const UINT offsets[] = {0};
    mRenderer->setVertexBuffers(0, 1, buffers, strides, offsets);
    return ZUtils::kSuccess;
}

} // namespace ZDraw
