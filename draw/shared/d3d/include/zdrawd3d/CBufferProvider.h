// The contents of one buffer layout for one holder: a CPU copy (first filled with 0xFD,
// so the first fill always differs) and the GPU buffer, a constant buffer or a texture
// buffer read through its view; and a holder's map from layout to its contents, made
// on first use. Written over the API (DeviceApi): the device (Renderer), the driver's
// shader data buffer and its view (ShaderBuffer, ShaderBufferView: D3DShaderBuffer)
// and the Direct3D buffer and view types (DeviceBuffer, ShaderView).
#pragma once

#include <stdint.h>

#include <map>
#include <utility>
#include <vector>

#include "zdrawd3d/D3DBufferLayout.h"
#include "zdrawd3d/D3DShaderBuffer.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class CBufferEntry : public ZUtils::Implement<ZUtils::Unknown> {
public:
    using Api = DeviceApi;

    CBufferEntry(typename Api::Renderer* device, const D3DBufferDesc& desc)
        : mBuffer(makeBuffer(device, desc, mView)), mCopy(desc.size(), 0xFD)
    {}

    std::vector<uint8_t>& copy() { return mCopy; }
    // The write pointer of the GPU buffer, or null.
    uint8_t* open()
    {
        void* data = nullptr;
        mWrite = mBuffer && ZUtils::succeeded(mBuffer->lockBuffer(&data)) ? static_cast<uint8_t*>(data) : nullptr;
        return mWrite;
    }
    void close()
    {
        if (mWrite != nullptr) {
            mBuffer->unlockBuffer();
            mWrite = nullptr;
        }
    }
    // The GPU buffer after its last writes, or null.
    typename Api::DeviceBuffer* buffer() { return mBuffer ? mBuffer->getBuffer() : nullptr; }
    // The view of a texture buffer, or null.
    typename Api::ShaderView* view() { return mView != nullptr ? mView->getShaderView() : nullptr; }

private:
    // A constant buffer, or a texture buffer of 16-byte elements (then also its view);
    // null when it cannot be made.
    static ZUtils::Ptr<typename Api::ShaderBuffer> makeBuffer(typename Api::Renderer* device, const D3DBufferDesc& desc,
                                                              typename Api::ShaderBufferView*& view)
    {
        ZUtils::Result result = ZUtils::kFailure;
        ZUtils::Ptr<typename Api::ShaderBuffer> buffer;
        const uint32_t flags = desc.dynamic() ? kShaderBufferDynamic : 0u;
        view = nullptr;
        if (desc.kind() == kTextureBuffer) {
            auto made = ZUtils::make<typename Api::ShaderBufferView>(
                device, desc.size(), DXGI_FORMAT_R32G32B32A32_FLOAT, desc.size() / 16, flags, result);
            view = made.get();
            buffer = std::move(made);
        } else {
            buffer = ZUtils::make<typename Api::ShaderBuffer>(device, desc.size(), flags, result);
        }
        if (ZUtils::failed(result)) {
            view = nullptr;
            return nullptr;
        }
        return buffer;
    }

    typename Api::ShaderBufferView* mView = nullptr; // mBuffer, for texture buffers
    ZUtils::Ptr<typename Api::ShaderBuffer> mBuffer;
    uint8_t* mWrite = nullptr;
    std::vector<uint8_t> mCopy;
};

template <class DeviceApi>
class CBufferProvider {
public:
    using Api = DeviceApi;

    CBufferEntry<Api>* getBufferEntry(typename Api::Renderer* device, D3DBufferDesc* desc)
    {
        auto found = mEntries.find(desc);
        if (found == mEntries.end()) {
            auto entry = ZUtils::make<CBufferEntry<Api>>(device, *desc);
            if (!entry) {
                return nullptr;
            }
            found = mEntries.emplace(desc, Held{ZUtils::Ptr<D3DBufferDesc>(desc), entry}).first;
        }
        return found->second.entry.get();
    }

private:
    struct Held {
        ZUtils::Ptr<D3DBufferDesc> desc;
        ZUtils::Ptr<CBufferEntry<Api>> entry;
    };
    std::map<const D3DBufferDesc*, Held> mEntries;
};

// The contents of a layout in the holder its frequency names within a draw context:
// the device, the model (Model: buffers, instanceBuffers) or its instance, the light
// set (Lights: lightBuffers), the drawing shader or the program; null when the
// context has no such holder.
template <class Api, class Model, class Lights>
CBufferEntry<Api>* heldBufferEntry(typename Api::Renderer* device, D3DBufferDesc* desc,
                                   CBufferProvider<Api>& deviceBuffers, Model* model, uint32_t instance, Lights* lights,
                                   CBufferProvider<Api>* shader, CBufferProvider<Api>* program)
{
    CBufferProvider<Api>* holder = nullptr;
    switch (desc->frequency()) {
    case kFrequencyDevice:
        holder = &deviceBuffers;
        break;
    case kFrequencyModel:
        holder = model != nullptr ? &model->buffers() : nullptr;
        break;
    case kFrequencyInstance:
        holder = model != nullptr ? &model->instanceBuffers(instance) : nullptr;
        break;
    case kFrequencyLights:
        holder = lights != nullptr ? &lights->lightBuffers() : nullptr;
        break;
    case kFrequencyShader:
        holder = shader;
        break;
    case kFrequencyProgram:
        holder = program;
        break;
    default:
        break;
    }
    return holder != nullptr ? holder->getBufferEntry(device, desc) : nullptr;
}

} // namespace ZDraw
