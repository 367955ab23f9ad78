/*
 * Counts the samples that pass the depth and stencil tests between begin and end. The Direct3D
 * query is made at construction or, failing that, at the next begin; getResult then waits for the
 * count.
 */
#include "DX10OcclusionQuery.h"

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DErrors.h"

namespace ZDraw {

DX10OcclusionQuery::DX10OcclusionQuery(DX10RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addResource(this);
    makeQuery();
}

DX10OcclusionQuery::~DX10OcclusionQuery()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX10OcclusionQuery::getRenderer(Renderer** renderer)
{
    *renderer = mRenderer;
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    // The caller receives its own reference and has to release it.
    mRenderer->addRef();
    return ZUtils::kSuccess;
}

bool DX10OcclusionQuery::makeQuery()
{
    ID3D10Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return false;
    }
    const D3D10_QUERY_DESC desc{D3D11_QUERY_OCCLUSION, 0};
    if (const HRESULT made = device->CreateQuery(&desc, mQuery.put()); FAILED(made)) {
        Z_REPORT_D3D(made, "OcclusionQuery::OcclusionQuery");
        return false;
    }
    return true;
}

ZUtils::Result DX10OcclusionQuery::begin()
{
    // A query that could not be made earlier is tried again here; end does not retry, since
    // nothing would have been begun.
    if (!mQuery && !makeQuery()) {
        return ZUtils::kFailure;
    }
    mQuery->Begin();
    return ZUtils::kSuccess;
}

ZUtils::Result DX10OcclusionQuery::end()
{
    if (!mQuery) {
        return kNoDeviceObject;
    }
    mQuery->End();
    return ZUtils::kSuccess;
}

uint32_t DX10OcclusionQuery::getResult()
{
    if (!mQuery) {
        ZUtils::raiseError(kNoDeviceObject, nullptr, drawLogCategory());
        return 0;
    }
    uint64_t samples = 0;
    HRESULT answer = S_FALSE;
    // S_FALSE means the count is not ready, so this blocks the calling thread; an error code also
    // ends the loop and yields 0.
    while ((answer = mQuery->GetData(&samples, sizeof(samples), 0)) == S_FALSE) {}
    return answer == S_OK ? static_cast<uint32_t>(samples) : 0u;
}

} // namespace ZDraw
