// A model of the Direct3D devices: a primitive type over a vertex input (a vertex array
// or multi-stream vertex array of the driver), optional indices with the lock protocol
// of vertex arrays, a draw range, a bounding box and the draw call itself; also the
// holder of its "_M" buffers and of each instance's "_I" buffers. Written over the API
// (DeviceApi: Renderer, Resource, InputBuffer, ModelIdentity, MultiVertexArray with its
// identity, the geometry-buffer calls of D3DGeometryBuffers.h, flushStates and endDraw);
// the issuer's draw calls are alike in both versions.
#pragma once

#include <stdint.h>

#include <map>

#include "zdraw/Geometry.h"
#include "zdrawd3d/CBufferProvider.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/ModelFields.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/States.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class D3DModel : public ModelFields<ZUtils::Implement<Model, typename DeviceApi::ModelIdentity>>,
                 public D3DApiChild<DeviceApi> {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;
    using InputBuffer = typename Api::InputBuffer;
    using Fields = ModelFields<ZUtils::Implement<Model, typename DeviceApi::ModelIdentity>>;

    D3DModel(Device* renderer, uint32_t usage, uint32_t primitiveType, bool indexed, InputBuffer* vertices)
        : Fields(primitiveType, indexed), D3DApiChild<DeviceApi>(renderer), mUsage(usage),
          mTopology(topologyOf(primitiveType)), mVertices(vertices)
    {
        mRenderer->addResource(this);
    }
    ~D3DModel() override { dropIndexBuffers(); }

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }
    uint32_t getIndexCount() override { return mElementCount; }
    uint32_t getBytesPerIndex() override { return mBytesPerIndex; }
    ZUtils::Result allocateIndices(uint32_t count, uint32_t bytesPerIndex) override
    {
        mElementCount = count;
        if (!this->indexed()) {
            countPrimitives();
            return ZUtils::kSuccess;
        }
        if (bytesPerIndex != 2 && bytesPerIndex != 4) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "Model::allocateIndices takes 2 or 4 bytes per index",
                                      drawLogCategory());
        }
        mBytesPerIndex = bytesPerIndex;
        countPrimitives();
        dropIndexBuffers();
        if (mUsage > 1) {
            return ZUtils::kSuccess;
        }
        return createIndexBuffer();
    }
    void* lockIndices(uint32_t first, uint32_t, uint32_t lockMode) override
    {
        if (mRenderer == nullptr || first >= mElementCount) {
            return nullptr;
        }
        uint8_t* mapped = mMapping.lock(Api::issuer(mRenderer), mStaging.get(), mIndices.get(),
                                        D3DSharedMapping<Api>::mapType(mUsage == 1, lockMode));
        return mapped != nullptr ? mapped + static_cast<size_t>(first) * mBytesPerIndex : nullptr;
    }
    ZUtils::Result unlockIndices() override
    {
        return mMapping.unlock(mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr, mStaging.get(), mIndices.get());
    }
    ZUtils::Result releaseVertexData() override { return ZUtils::kSuccess; }
    ZUtils::Result getMultiVertexArray(MultiVertexArray** array) override
    {
        return queryVertices(MultiVertexArray::kIID, reinterpret_cast<void**>(array));
    }
    ZUtils::Result getVertexArray(VertexArray** array) override
    {
        return queryVertices(VertexArray::kIID, reinterpret_cast<void**>(array));
    }
    ZUtils::Result reservedModelOperation(uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result setIndexRange(uint32_t first, uint32_t last) override
    {
        mRangeStart = first;
        mRangeCount = last >= first ? last - first + 1 : 0;
        countPrimitives();
        return ZUtils::kSuccess;
    }
    void releaseDeviceObjects() override { dropIndexBuffers(); }

    // For shaders: whether the box (when there is one) is in view, and the draw.
    bool isModelVisible()
    {
        return !this->hasBoundingBox() || mRenderer == nullptr || mRenderer->isBoxVisible(this->boundingBox());
    }
    ZUtils::Result drawModel();
    uint32_t primitiveCount() const { return mPrimitiveCount; }
    InputBuffer* vertexInput() const { return mVertices.get(); }
    // The holders of the model's "_M" buffers and of each instance's "_I" buffers.
    CBufferProvider<Api>& buffers() { return mBuffers; }
    CBufferProvider<Api>& instanceBuffers(uint32_t instance) { return mInstanceBuffers[instance]; }
    // The primitive types that have a Direct3D topology.
    static bool knownPrimitiveType(uint32_t type) { return type <= kPrimitiveTriangleStrip; }

private:
    // The instances that the per-instance streams of the vertex input give; 0 without
    // such streams.
    uint32_t streamedInstances() const
    {
        using Streams = typename Api::MultiVertexArray;
        auto* streams = asOwn<Streams, typename Api::MultiVertexArrayIdentity>(mVertices.get());
        return mVertices->hasInstanceStreams() && streams != nullptr ? streams->getVertexCount(Streams::kInstanceStream)
                                                                     : 0u;
    }

    static D3D11_PRIMITIVE_TOPOLOGY topologyOf(uint32_t primitiveType)
    {
        switch (primitiveType) {
        case kPrimitivePoints:
            return D3D11_PRIMITIVE_TOPOLOGY_POINTLIST;
        case kPrimitiveLines:
            return D3D11_PRIMITIVE_TOPOLOGY_LINELIST;
        case kPrimitiveTriangles:
            return D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
        case kPrimitiveLineStrip:
            return D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP;
        case kPrimitiveTriangleStrip:
            return D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
        default:
            return D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
        }
    }
    static DXGI_FORMAT indexFormat(uint32_t bytesPerIndex)
    {
        return bytesPerIndex == 2   ? DXGI_FORMAT_R16_UINT
               : bytesPerIndex == 4 ? DXGI_FORMAT_R32_UINT
                                    : DXGI_FORMAT_UNKNOWN;
    }
    ZUtils::Result queryVertices(const ZUtils::UUID& iid, void** out)
    {
        *out = nullptr;
        return mVertices ? mVertices->queryInterface(iid, out) : ZUtils::kFailure;
    }
    void countPrimitives()
    {
        const uint32_t n = mRangeCount != 0 ? mRangeCount : mElementCount;
        switch (this->primitiveType()) {
        case kPrimitivePoints:
            mPrimitiveCount = n;
            break;
        case kPrimitiveLines:
            mPrimitiveCount = n / 2;
            break;
        case kPrimitiveTriangles:
            mPrimitiveCount = n / 3;
            break;
        case kPrimitiveLineStrip:
            mPrimitiveCount = n >= 1 ? n - 1 : 0;
            break;
        case kPrimitiveTriangleStrip:
            mPrimitiveCount = n >= 2 ? n - 2 : 0;
            break;
        default:
            break;
        }
    }
    // The index buffer (and its staging copy) of the model's usage: bytes per index times
    // the element count.
    ZUtils::Result createIndexBuffer()
    {
        return makeGeometryBuffers<Api>(mRenderer != nullptr ? mRenderer->device() : nullptr, mUsage,
                                        mElementCount * mBytesPerIndex, D3D11_BIND_INDEX_BUFFER, mIndices, mStaging,
                                        "build index buffer", "resize");
    }
    // Unbinds and drops the index buffer and its staging copy.
    void dropIndexBuffers()
    {
        mMapping.forget();
        if (mIndices && mRenderer != nullptr) {
            mRenderer->forgetBuffer(mIndices.get());
        }
        mIndices.reset();
        mStaging.reset();
    }

    using D3DApiChild<DeviceApi>::mRenderer;

    uint32_t mUsage;
    D3D11_PRIMITIVE_TOPOLOGY mTopology;
    uint32_t mBytesPerIndex = 0;
    uint32_t mElementCount = 0;
    ZUtils::Ptr<InputBuffer> mVertices;
    uint32_t mRangeStart = 0;
    uint32_t mRangeCount = 0;
    uint32_t mPrimitiveCount = 0;
    D3DSharedMapping<Api> mMapping;
    ComPtr<typename Api::DeviceBuffer> mStaging;
    ComPtr<typename Api::DeviceBuffer> mIndices;
    CBufferProvider<Api> mBuffers;
    std::map<uint32_t, CBufferProvider<Api>> mInstanceBuffers;
};

template <class Api>
ZUtils::Result D3DModel<Api>::drawModel()
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr || !mVertices) {
        return ZUtils::kFailure;
    }
    auto* issuer = Api::issuer(mRenderer);
    Api::flushStates(mRenderer);
    const uint32_t n = mRangeCount != 0 ? mRangeCount : mElementCount;
    uint32_t instances = 1;
    if (this->indexed()) {
        if (!mIndices) {
            return ZUtils::raiseError(kNoDeviceObject, nullptr, drawLogCategory());
        }
        if (const ZUtils::Result bound = mVertices->bindVertexBuffers(); ZUtils::failed(bound)) {
            return bound;
        }
        mRenderer->setIndexBuffer(mIndices.get(), indexFormat(mBytesPerIndex), 0);
        mRenderer->setTopology(mTopology);
        int32_t instanceCount = 0;
        mRenderer->getState(StateInstanceCount, 0, instanceCount);
        // Per-instance streams say how many instances there are.
        if (const uint32_t streamed = streamedInstances(); streamed != 0) {
            instances = streamed;
            issuer->DrawIndexedInstanced(n, instances, mRangeStart, 0, 0);
        } else if (instanceCount < 2) {
            issuer->DrawIndexed(n, mRangeStart, 0);
        } else {
            instances = static_cast<uint32_t>(instanceCount);
            issuer->DrawIndexedInstanced(n, instances, mRangeStart, 0, 0);
        }
    } else {
        if (const ZUtils::Result bound = mVertices->bindVertexBuffers(); ZUtils::failed(bound)) {
            return bound;
        }
        mRenderer->setTopology(mTopology);
        issuer->Draw(n, mRangeStart);
    }
    Api::endDraw(mVertices.get());
    mRenderer->countDraw(instances * mPrimitiveCount);
    return ZUtils::kSuccess;
}

// Makes a model of the driver (OwnModel) over a vertex input of the same driver: no
// vertex input makes a model that cannot draw; a foreign one and a primitive type
// without a Direct3D topology (whose draws could only fail) are refused.
template <class OwnModel, class Device>
ZUtils::Result makeDeviceModel(Device* device, uint32_t usage, uint32_t primitiveType, bool indexed,
                               ZUtils::Unknown* vertices, Model** model)
{
    using InputBuffer = typename OwnModel::Api::InputBuffer;
    *model = nullptr;
    auto* own = asOwn<InputBuffer, InputBuffer>(vertices);
    if (vertices != nullptr && own == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createModel called with foreign vertex array",
                                  drawLogCategory());
    }
    if (!OwnModel::knownPrimitiveType(primitiveType)) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createModel called with unknown primitive type",
                                  drawLogCategory());
    }
    *model = ZUtils::make<OwnModel>(device, usage, primitiveType, indexed, own).detach();
    return *model != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

} // namespace ZDraw
