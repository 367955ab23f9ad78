/*
 * Runs one compute dispatch: checks the model and device, prepares the shader, binds variant 0 of
 * its program, dispatches and restores the states.
 */
#include "DX11ShaderImpl.h"

#include "DX11RendererImpl.h"

namespace ZDraw {

ZUtils::Result DX11ShaderImpl::runCompute(ComputeModel* model)
{
    auto* own = asOwn<DX11ComputeModel, DX11ComputeModelIdentity>(model);
    // A null, foreign or unready model is skipped as a success.
    if (own == nullptr || !own->isReady()) {
        return ZUtils::kSuccess;
    }
    if (mRenderer == nullptr || mRenderer->device() == nullptr || !mProgram) {
        return ZUtils::kFailure;
    }
    prepare();
    // From here, buffer lookups see this shader but no model, vertex input or instance.
    mRenderer->setDrawProviders(this, nullptr, nullptr, 0);
    if (const ZUtils::Result bound = mProgram->bindComputeVariant(0); ZUtils::failed(bound)) {
        return bound;
    }
    // The result is kept so that the states are restored even when the dispatch fails.
    const ZUtils::Result dispatched = own->dispatch();
    restoreStates();
    return dispatched;
}

} // namespace ZDraw
