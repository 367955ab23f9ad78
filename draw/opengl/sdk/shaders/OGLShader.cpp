#include "OGLShader.h"

#include "zutils/Symbol.h"

namespace ZDraw {

ZUtils::Result OGLShader::setSampler(uint32_t entry, uint32_t, Sampler* sampler)
{
    mSamplers[StateKey{entry, 0}] = OGLSampler::fromForeign(sampler);
    return ZUtils::kSuccess;
}

ZUtils::Result OGLShader::getSampler(uint32_t entry, uint32_t slot, Sampler** sampler)
{
    *sampler = nullptr;
    auto found = mSamplers.find(StateKey{entry, slot});
    if (found == mSamplers.end()) {
        ZUtils::CSymbolManager symbols;
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, drawLogCategory(), "Sampler entry %s not found",
                                   symbols ? symbols->name(entry) : "<unknown>");
    }
    if (!found->second)
        return ZUtils::kFailure;
    *sampler = ZUtils::Ptr<Sampler>(found->second.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLShader::getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries)
{
    ZUtils::Result result = collectStateKeys(nullptr, entries);
    for (const auto& [key, sampler] : mSamplers) {
        if (ZUtils::failed(result))
            break;
        const ZUtils::SymbolPlusSlot item{key.id, key.index};
        result = (*entries)->add(1, &item);
    }
    return result;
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
        bindSamplers(owner);
        if (ZUtils::Result drawn = owner->drawPreparedModel(model, mProgram.get()); ZUtils::failed(drawn))
            return drawn;
    }
    return restoreStates();
}

ZUtils::Result OGLShader::runCompute(ComputeModel* model)
{
    OGLDevice* owner = device();
    auto* own = dynamic_cast<OGLComputeModel*>(model);
    if (!own || own->device() != owner)
        return ZUtils::raiseError(ZUtils::kInvalidData, "ComputeShader::runCompute called with foreign compute model",
                                  drawLogCategory());
    if (!owner || !owner->isRunning())
        return ZUtils::kFailure;
    if (!own->isReady() || !mProgram)
        return ZUtils::kSuccess;
    if (ZUtils::Result applied = saveAndApplyStates(); ZUtils::failed(applied))
        return applied;
    owner->makeCurrent();
    bindSamplers(owner);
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
