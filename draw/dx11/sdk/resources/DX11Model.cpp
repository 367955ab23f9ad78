/*
 * Draws geometry from a vertex input and, for indexed models, an index buffer that the model owns.
 * allocateIndices sets the element count and makes the buffers, lockIndices and unlockIndices fill
 * them through a shared mapping, and setIndexRange narrows what is drawn. drawModel applies the
 * device's states, binds the buffers and picks a plain or instanced draw. The model registers with
 * its device, and most methods check mRenderer because it can become null before the model dies.
 */
#include "DX11Model.h"

#include "DX11Errors.h"
#include "DX11MultiVertexArray.h"
#include "DX11RendererImpl.h"
#include "zdrawstates/States.h"

namespace ZDraw {

namespace {

D3D11_PRIMITIVE_TOPOLOGY topologyOf(uint32_t primitiveType)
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

DXGI_FORMAT indexFormat(uint32_t bytesPerIndex)
{
    // Other sizes give UNKNOWN; allocateIndices lets only 2 and 4 through for indexed models.
    return bytesPerIndex == 2 ? DXGI_FORMAT_R16_UINT : bytesPerIndex == 4 ? DXGI_FORMAT_R32_UINT : DXGI_FORMAT_UNKNOWN;
}

} // namespace

DX11Model::DX11Model(DX11RendererImpl* renderer, uint32_t usage, uint32_t primitiveType, bool indexed,
                     DX11InputBuffer* vertices)
    : ModelFields(primitiveType, indexed), mRenderer(renderer), mUsage(usage), mTopology(topologyOf(primitiveType)),
      mVertices(vertices)
{
    mRenderer->addResource(this);
}

DX11Model::~DX11Model()
{
    // Dropped while the device is still reachable, since dropIndexBuffers has to tell it about the
    // index buffer.
    dropIndexBuffers();
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11Model::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

void DX11Model::countPrimitives()
{
    // A range count of 0 means that no range is set, and the whole model counts. Incomplete
    // primitives are rounded away: 10 elements make 3 triangles in a list or 8 in a strip. The
    // strip cases test n first because the unsigned subtraction would wrap.
    const uint32_t n = mRangeCount != 0 ? mRangeCount : mElementCount;
    switch (primitiveType()) {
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

ZUtils::Result DX11Model::allocateIndices(uint32_t count, uint32_t bytesPerIndex)
{
    mElementCount = count;
    // Without indices the count is the number of vertices to draw, and there is nothing to
    // allocate.
    if (!indexed()) {
        countPrimitives();
        return ZUtils::kSuccess;
    }
    if (bytesPerIndex != 2 && bytesPerIndex != 4) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Model::allocateIndices takes 2 or 4 bytes per index",
                                  drawLogCategory());
    }
    mBytesPerIndex = bytesPerIndex;
    countPrimitives();
    // The old buffers go before the usage test, so no usage keeps indices of an earlier size.
    // Usages above 1 get no buffer here, and drawModel reports kNoDeviceObject for an indexed
    // model without one.
    dropIndexBuffers();
    if (mUsage > 1) {
        return ZUtils::kSuccess;
    }
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    return makeGeometryBuffers(device, mUsage, count * bytesPerIndex, D3D11_BIND_INDEX_BUFFER, mIndices, mStaging,
                               "build index buffer", "resize");
}

void* DX11Model::lockIndices(uint32_t first, uint32_t, uint32_t lockMode)
{
    if (mRenderer == nullptr || first >= mElementCount) {
        return nullptr;
    }
    // The mapping covers the buffer from its start, and the pointer is then moved on by bytes:
    // first = 100 with 2-byte indices gives an offset of 200. The count argument is not used.
    uint8_t* mapped = mMapping.lock(mRenderer->context(), mStaging.get(), mIndices.get(),
                                    DX11SharedMapping::mapType(mUsage == 1, lockMode));
    return mapped != nullptr ? mapped + static_cast<size_t>(first) * mBytesPerIndex : nullptr;
}

ZUtils::Result DX11Model::unlockIndices()
{
    return mMapping.unlock(mRenderer != nullptr ? mRenderer->context() : nullptr, mStaging.get(), mIndices.get());
}

ZUtils::Result DX11Model::getMultiVertexArray(MultiVertexArray** array)
{
    *array = nullptr;
    // The output is cleared beforehand, so a model without a vertex input leaves the caller with
    // null.
    if (!mVertices) {
        return ZUtils::kFailure;
    }
    return mVertices->queryInterface(MultiVertexArray::kIID, reinterpret_cast<void**>(array));
}

ZUtils::Result DX11Model::getVertexArray(VertexArray** array)
{
    *array = nullptr;
    if (!mVertices) {
        return ZUtils::kFailure;
    }
    return mVertices->queryInterface(VertexArray::kIID, reinterpret_cast<void**>(array));
}

ZUtils::Result DX11Model::setIndexRange(uint32_t first, uint32_t last)
{
    mRangeStart = first;
    // Both ends belong to the range: 6 to 11 is 6 elements, or two triangles of a list.
    mRangeCount = last >= first ? last - first + 1 : 0;
    countPrimitives();
    return ZUtils::kSuccess;
}

void DX11Model::dropIndexBuffers()
{
    // The mapping is forgotten first, while the buffers it may refer to still exist. The device is
    // told about the index buffer before the reference to it is given up.
    mMapping.forget();
    if (mIndices && mRenderer != nullptr) {
        mRenderer->forgetBuffer(mIndices.get());
    }
    mIndices.reset();
    mStaging.reset();
}

void DX11Model::releaseDeviceObjects()
{
    dropIndexBuffers();
}

bool DX11Model::isModelVisible()
{
    // Without a bounding box or a device there is nothing to test against, and the model counts as
    // visible.
    return !hasBoundingBox() || mRenderer == nullptr || mRenderer->isBoxVisible(boundingBox());
}

ZUtils::Result DX11Model::drawModel()
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr || !mVertices) {
        return ZUtils::kFailure;
    }
    ID3D11DeviceContext* context = mRenderer->context();
    // States go to the device before this model's own buffers and topology are bound.
    mRenderer->applyStates();
    const uint32_t n = mRangeCount != 0 ? mRangeCount : mElementCount;
    uint32_t instances = 1;
    if (indexed()) {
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
        auto* streams = asOwn<DX11MultiVertexArray, DX11MultiVertexArrayIdentity>(mVertices.get());
        // An instance stream decides the instance count and overrides StateInstanceCount.
        // Otherwise a state below 2, negative values included, means a plain draw, and 5 draws
        // five instances.
        if (mVertices->hasInstanceStreams() && streams != nullptr) {
            instances = streams->getVertexCount(DX11MultiVertexArray::kInstanceStream);
            context->DrawIndexedInstanced(n, instances, mRangeStart, 0, 0);
        } else if (instanceCount < 2) {
            context->DrawIndexed(n, mRangeStart, 0);
        } else {
            instances = static_cast<uint32_t>(instanceCount);
            context->DrawIndexedInstanced(n, instances, mRangeStart, 0, 0);
        }
    } else {
        if (const ZUtils::Result bound = mVertices->bindVertexBuffers(); ZUtils::failed(bound)) {
            return bound;
        }
        mRenderer->setTopology(mTopology);
        context->Draw(n, mRangeStart);
    }
    // Primitives are counted over all instances: 4 instances of 12 triangles add 48.
    mRenderer->countDraw(instances * mPrimitiveCount);
    return ZUtils::kSuccess;
}

} // namespace ZDraw
