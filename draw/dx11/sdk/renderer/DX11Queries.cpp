/*
 * Implements the compute model, which registers with its renderer and dispatches its thread groups
 * there, and instantiates the shared state block for this driver.
 */
#include "DX11Queries.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

// --- Compute models.

DX11ComputeModel::DX11ComputeModel(DX11RendererImpl* renderer) : D3DDeviceChild(renderer)
{
    mRenderer->addResource(this);
}

ZUtils::Result DX11ComputeModel::getRenderer(Renderer** renderer)
{
    return giveDevice(mRenderer, renderer);
}

ZUtils::Result DX11ComputeModel::dispatch()
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr) {
        return ZUtils::kFailure;
    }
    // State changes are collected until applied, so they must reach the context before the
    // dispatch.
    mRenderer->applyStates();
    mRenderer->context()->Dispatch(mX, mY, mZ);
    return ZUtils::kSuccess;
}

// --- State blocks.

template class D3DStateBlock<DX11Api>;

} // namespace ZDraw
