// The device's side of the shader stages: which stage program is current.
#include "DX10InputBuffer.h"
#include "DX10Light.h"
#include "DX10Model.h"
#include "DX10ProgramImpl.h"
#include "DX10RendererImpl.h"
#include "DX10Sampler.h"
#include "DX10TextureBase.h"
#include "zdrawstates/OwnObject.h"

namespace ZDraw {

ZUtils::Result DX10RendererImpl::setStageProgram(uint32_t stage, DX10ShaderStage* program)
{
    if (stage >= kDX10StageCount || !mDevice) {
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<DX10ShaderStage> previous = mStagePrograms[stage];
    if (program == nullptr) {
        mStagePrograms[stage] = nullptr;
        // A geometry shader would go on running: it is unbound.
        if (stage == kGeometryStage && previous) {
            mDevice->GSSetShader(nullptr);
        }
        return ZUtils::kSuccess;
    }
    const ZUtils::Result bound = program->bindStage(this, previous.get(), previous.get() != program);
    if (stage == kVertexStage || ZUtils::succeeded(bound)) {
        mStagePrograms[stage] = program;
    }
    return bound;
}

} // namespace ZDraw
