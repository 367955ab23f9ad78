#include "DX11Queries.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

// --- Occlusion queries.

DX11OcclusionQuery::DX11OcclusionQuery(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addResource(this);
    makeQuery();
}

DX11OcclusionQuery::~DX11OcclusionQuery()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11OcclusionQuery::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

bool DX11OcclusionQuery::makeQuery()
{
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return false;
    }
    const D3D11_QUERY_DESC desc{D3D11_QUERY_OCCLUSION, 0};
    if (const HRESULT made = device->CreateQuery(&desc, mQuery.put()); FAILED(made)) {
        Z_REPORT_DX11(made, "OcclusionQuery::OcclusionQuery");
        return false;
    }
    return true;
}

ZUtils::Result DX11OcclusionQuery::begin()
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr) {
        return ZUtils::kFailure;
    }
    // Never started on the context without a query object.
    if (!mQuery && !makeQuery()) {
        return ZUtils::kFailure;
    }
    if (mRenderer->context() == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->context()->Begin(mQuery.get());
    return ZUtils::kSuccess;
}

ZUtils::Result DX11OcclusionQuery::end()
{
    if (!mQuery) {
        return kNoDeviceObject;
    }
    if (mRenderer == nullptr || mRenderer->context() == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->context()->End(mQuery.get());
    return ZUtils::kSuccess;
}

uint32_t DX11OcclusionQuery::getResult()
{
    if (!mQuery) {
        ZUtils::raiseError(kNoDeviceObject, nullptr, drawLogCategory());
        return 0;
    }
    ID3D11DeviceContext* context = mRenderer != nullptr ? mRenderer->context() : nullptr;
    if (context == nullptr) {
        return 0;
    }
    uint64_t samples = 0;
    HRESULT answer = S_FALSE;
    while ((answer = context->GetData(mQuery.get(), &samples, sizeof(samples), 0)) == S_FALSE) {}
    return answer == S_OK ? static_cast<uint32_t>(samples) : 0u;
}

// --- Compute models.

DX11ComputeModel::DX11ComputeModel(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addResource(this);
}

DX11ComputeModel::~DX11ComputeModel()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11ComputeModel::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

ZUtils::Result DX11ComputeModel::setGroupCount(uint32_t x, uint32_t y, uint32_t z)
{
    mX = x;
    mY = y;
    mZ = z;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ComputeModel::getGroupCount(uint32_t& x, uint32_t& y, uint32_t& z)
{
    x = mX;
    y = mY;
    z = mZ;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ComputeModel::dispatch()
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->applyStates();
    mRenderer->context()->Dispatch(mX, mY, mZ);
    return ZUtils::kSuccess;
}

// --- State blocks.

DX11StateBlock::DX11StateBlock(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addResource(this);
}

DX11StateBlock::~DX11StateBlock()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11StateBlock::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

ZUtils::Result DX11StateBlock::apply()
{
    return mRenderer != nullptr ? mRenderer->applyStateBlock(states()) : ZUtils::kFailure;
}

ZUtils::Result DX11StateBlock::capture()
{
    return mRenderer != nullptr ? mRenderer->captureStateBlock(states()) : ZUtils::kFailure;
}

} // namespace ZDraw
