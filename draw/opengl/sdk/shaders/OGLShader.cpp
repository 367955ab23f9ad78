/*
 * Runs a GLSL program over models and compute models with this shader's own states in force. The
 * sampler and program set here are just kept until the next draw or dispatch, which saves and
 * applies the states, makes the context current, hands the samplers to the device, runs the
 * program and then restores the states.
 */
#include "OGLShader.h"

#include "zdrawstates/StateKeys.h"

namespace ZDraw {

ZUtils::Result OGLShader::setSampler(uint32_t entry, uint32_t, Sampler* sampler)
{
    // Setting an entry again replaces its sampler, since the key is the entry with slot 0.
    mSamplers[StateKey{entry, 0}] = OGLSampler::fromForeign(sampler);
    return ZUtils::kSuccess;
}

ZUtils::Result OGLShader::getSampler(uint32_t entry, uint32_t slot, Sampler** sampler)
{
    return giveEntry(mSamplers, entry, slot, "Sampler", Sampler::kIID, reinterpret_cast<void**>(sampler));
}

ZUtils::Result OGLShader::getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries)
{
    return collectEntryKeys(mSamplers, entries);
}

// The restore block's states are read first and set back last; without a program
// nothing is drawn.
ZUtils::Result OGLShader::renderModel(Model* model, uint32_t)
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return ZUtils::kSuccess;
    if (ZUtils::Result applied = saveAndApplyStates(); ZUtils::failed(applied))
        return applied;
    owner->makeCurrent();
    owner->applyRasterStates();
    if (mProgram) {
        // The program's bind looks up its textures among the device's sampler entries, so they
        // must be in place before the draw.
        bindSamplers(owner);
        if (ZUtils::Result drawn = owner->drawPreparedModel(model, mProgram.get()); ZUtils::failed(drawn))
            return drawn;
    }
    return restoreStates();
}

ZUtils::Result OGLShader::runCompute(ComputeModel* model)
{
    OGLDevice* owner = device();
    // A null model fails this cast too and raises the same error.
    auto* own = dynamic_cast<OGLComputeModel*>(model);
    if (!own || own->device() != owner)
        return ZUtils::raiseError(ZUtils::kInvalidData, "ComputeShader::runCompute called with foreign compute model",
                                  drawLogCategory());
    // A stopped device is a failure here, while renderModel reports success; a model that is not
    // ready or a missing program counts as success.
    if (!owner || !owner->isRunning())
        return ZUtils::kFailure;
    if (!own->isReady() || !mProgram)
        return ZUtils::kSuccess;
    if (ZUtils::Result applied = saveAndApplyStates(); ZUtils::failed(applied))
        return applied;
    owner->makeCurrent();
    bindSamplers(owner);
    // A dispatch has no vertices, hence the null. The unbind comes before the result is checked,
    // so it runs for a failed dispatch as well.
    mProgram->bind(nullptr);
    const ZUtils::Result dispatched = own->dispatch();
    mProgram->unbind(nullptr);
    if (ZUtils::failed(dispatched))
        return dispatched;
    return restoreStates();
}

void OGLShader::bindSamplers(OGLDevice* owner)
{
    for (const auto& [key, sampler] : mSamplers)
        owner->setSampler(key.id, key.index, sampler.get());
}

ZUtils::Result OGLShader::setProgram(Program* program)
{
    ZUtils::Ptr<OGLProgram> own;
    // Null leaves `own` empty, which clears the held program.
    if (program)
        program->queryInterface(OGLProgram::kIID, own.putVoid());
    if (own.get() != mProgram.get())
        mProgram = own;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLShader::getProgram(Program** program)
{
    *program = nullptr;
    if (mProgram)
        mProgram->queryInterface(Program::kIID, reinterpret_cast<void**>(program));
    return ZUtils::kSuccess;
}

} // namespace ZDraw
