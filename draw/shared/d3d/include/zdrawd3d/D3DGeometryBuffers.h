// Vertex and index buffers of the Direct3D devices: their making (a default buffer
// with a staging copy when static, one dynamic buffer otherwise), the mapping shared
// by the locks of one buffer (the first lock maps, the last unlock unmaps and uploads
// the staging copy) and the device's cache of input-assembly bindings (a binding is
// set only when it differs, and a buffer about to be released leaves them). Written
// over the API (DeviceApi: Device, Issuer, DeviceBuffer, kVertexSlots, and the calls
// createBuffer, mapBuffer and unmapBuffer); the issuer's input-assembly and copy calls are alike in
// both versions.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <iterator>

#include "zd3d11/D3D11.h"
#include "zdraw/DrawTypes.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// Makes a vertex or index buffer (with a staging copy when static); reports failures
// with the given operation names. Usages above 1 are refused.
template <class Api>
ZUtils::Result makeGeometryBuffers(typename Api::Device* device, uint32_t usage, uint32_t bytes, UINT bindFlag,
                                   ComPtr<typename Api::DeviceBuffer>& buffer,
                                   ComPtr<typename Api::DeviceBuffer>& staging, const char* bufferOperation,
                                   const char* stagingOperation)
{
    buffer.reset();
    staging.reset();
    if (device == nullptr) {
        return ZUtils::kFailure;
    }
    if (usage > 1) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Unsupported resource usage", drawLogCategory());
    }
    const bool dynamic = usage == 1;
    if (const HRESULT result = Api::createBuffer(device, bytes, dynamic ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT,
                                                 bindFlag, dynamic ? UINT{D3D11_CPU_ACCESS_WRITE} : 0u, buffer.put());
        FAILED(result)) {
        if (result == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        Z_REPORT_D3D(result, bufferOperation);
        return ZUtils::kFailure;
    }
    if (dynamic) {
        return ZUtils::kSuccess;
    }
    if (const HRESULT result =
            Api::createBuffer(device, bytes, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_WRITE, staging.put());
        FAILED(result)) {
        Z_REPORT_D3D(result, stagingOperation);
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

template <class Api>
class D3DSharedMapping {
public:
    using Issuer = typename Api::Issuer;
    using DeviceBuffer = typename Api::DeviceBuffer;

    // The map type of a lock mode for a dynamic or static buffer.
    static D3D11_MAP mapType(bool dynamic, uint32_t lockMode)
    {
        if (!dynamic) {
            return D3D11_MAP_WRITE;
        }
        return lockMode == 1 ? D3D11_MAP_WRITE_DISCARD : lockMode == 2 ? D3D11_MAP_WRITE_NO_OVERWRITE : D3D11_MAP_WRITE;
    }
    // Maps on the first lock; null on a failure (logged).
    uint8_t* lock(Issuer* issuer, DeviceBuffer* staging, DeviceBuffer* buffer, D3D11_MAP type)
    {
        if (mMapped == nullptr) {
            DeviceBuffer* target = staging != nullptr ? staging : buffer;
            if (issuer == nullptr || target == nullptr) {
                return nullptr;
            }
            void* data = nullptr;
            if (const HRESULT result = Api::mapBuffer(issuer, target, type, data); FAILED(result)) {
                Z_REPORT_D3D(result, "lock");
                return nullptr;
            }
            mMapped = static_cast<uint8_t*>(data);
            mType = type;
        } else if (type != mType) {
            Z_LOG_ERROR("draw", "Resource is already locked, but with a different lock type");
            return nullptr;
        }
        ++mLocks;
        return mMapped;
    }
    // Unmaps (and uploads the staging copy) on the last unlock.
    ZUtils::Result unlock(Issuer* issuer, DeviceBuffer* staging, DeviceBuffer* buffer)
    {
        if (mLocks == 0) {
            return kNotLocked;
        }
        if (--mLocks > 0) {
            return ZUtils::kSuccess;
        }
        if (issuer == nullptr) {
            return ZUtils::kFailure;
        }
        if (staging != nullptr) {
            Api::unmapBuffer(issuer, staging);
            if (buffer != nullptr) {
                issuer->CopyResource(buffer, staging);
            }
        } else if (buffer != nullptr) {
            Api::unmapBuffer(issuer, buffer);
        }
        mMapped = nullptr;
        return ZUtils::kSuccess;
    }
    void forget()
    {
        mMapped = nullptr;
        mLocks = 0;
    }
    bool mapped() const { return mMapped != nullptr; }

private:
    D3D11_MAP mType = D3D11_MAP_WRITE;
    uint32_t mLocks = 0;
    uint8_t* mMapped = nullptr;
};

template <class Api>
class D3DInputAssembly {
public:
    using Issuer = typename Api::Issuer;
    using DeviceBuffer = typename Api::DeviceBuffer;

    void setVertexBuffers(Issuer* issuer, UINT startSlot, UINT count, DeviceBuffer* const* buffers, const UINT* strides,
                          const UINT* offsets)
    {
        if (issuer == nullptr || startSlot >= std::size(mVertices) || count > std::size(mVertices) - startSlot) {
            return;
        }
        bool changed = false;
        for (UINT at = 0; at < count; ++at) {
            VertexBinding& bound = mVertices[startSlot + at];
            if (bound.buffer != buffers[at] || bound.stride != strides[at] || bound.offset != offsets[at]) {
                bound = {buffers[at], strides[at], offsets[at]};
                changed = true;
            }
        }
        if (changed) {
            issuer->IASetVertexBuffers(startSlot, count, buffers, strides, offsets);
        }
    }
    void setIndexBuffer(Issuer* issuer, DeviceBuffer* buffer, DXGI_FORMAT format, UINT offset)
    {
        if (issuer == nullptr || (buffer == mIndices && format == mIndexFormat && offset == mIndexOffset)) {
            return;
        }
        mIndices = buffer;
        mIndexFormat = format;
        mIndexOffset = offset;
        issuer->IASetIndexBuffer(buffer, format, offset);
    }
    void setTopology(Issuer* issuer, D3D11_PRIMITIVE_TOPOLOGY topology)
    {
        if (issuer == nullptr || topology == mTopology) {
            return;
        }
        mTopology = topology;
        issuer->IASetPrimitiveTopology(topology);
    }
    // Takes a buffer about to be released out of the bindings.
    void forgetBuffer(Issuer* issuer, DeviceBuffer* buffer)
    {
        if (issuer == nullptr || buffer == nullptr) {
            return;
        }
        if (buffer == mIndices) {
            setIndexBuffer(issuer, nullptr, DXGI_FORMAT_UNKNOWN, 0);
            return;
        }
        for (UINT slot = 0; slot < std::size(mVertices); ++slot) {
            if (mVertices[slot].buffer == buffer) {
                DeviceBuffer* none = nullptr;
                const UINT zero = 0;
                setVertexBuffers(issuer, slot, 1, &none, &zero, &zero);
            }
        }
    }
    // Forgets what is bound (the device's bindings are gone or unknown).
    void clear() { *this = D3DInputAssembly(); }

private:
    struct VertexBinding {
        DeviceBuffer* buffer = nullptr;
        UINT stride = 0;
        UINT offset = 0;
    };
    VertexBinding mVertices[Api::kVertexSlots];
    DeviceBuffer* mIndices = nullptr;
    DXGI_FORMAT mIndexFormat = DXGI_FORMAT_UNKNOWN;
    UINT mIndexOffset = 0;
    D3D11_PRIMITIVE_TOPOLOGY mTopology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
};

} // namespace ZDraw
