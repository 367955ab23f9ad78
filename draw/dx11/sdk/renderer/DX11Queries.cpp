#include "DX11Queries.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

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
    return giveDevice(mRenderer, renderer);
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

template class D3DStateBlock<DX11Api>;

} // namespace ZDraw
