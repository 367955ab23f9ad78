// The contents of one buffer layout for one holder: a CPU copy (first filled with 0xFD,
// so the first fill always differs) and the GPU buffer, a constant buffer or a texture
// buffer read through its view; and a holder's map from layout to its contents, made
// on first use. Written over the API (DeviceApi): the device (Renderer), the driver's
// shader data buffer and its view (ShaderBuffer, ShaderBufferView), the Direct3D
// buffer and view types (DeviceBuffer, ShaderView) and the calls that make, open and
// close such a buffer.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "zdrawd3d/D3DBufferLayout.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class CBufferEntry : public ZUtils::Implement<ZUtils::Unknown> {
public:
    using Api = DeviceApi;

    CBufferEntry(typename Api::Renderer* device, const D3DBufferDesc& desc)
        : mBuffer(Api::makeShaderBuffer(device, desc.size(), desc.dynamic(), desc.kind() == kTextureBuffer, mView)),
          mCopy(desc.size(), 0xFD)
    {}

    std::vector<uint8_t>& copy() { return mCopy; }
    // The write pointer of the GPU buffer, or null.
    uint8_t* open()
    {
        mWrite = mBuffer ? static_cast<uint8_t*>(Api::openShaderBuffer(*mBuffer)) : nullptr;
        return mWrite;
    }
    void close()
    {
        if (mWrite != nullptr) {
            Api::closeShaderBuffer(*mBuffer);
            mWrite = nullptr;
        }
    }
    // The GPU buffer after its last writes, or null.
    typename Api::DeviceBuffer* buffer() { return mBuffer ? mBuffer->getBuffer() : nullptr; }
    // The view of a texture buffer, or null.
    typename Api::ShaderView* view() { return mView != nullptr ? mView->getShaderView() : nullptr; }

private:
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
