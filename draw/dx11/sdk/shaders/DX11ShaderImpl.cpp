#include "DX11ShaderImpl.h"

#include "DX11Errors.h"
#include "DX11Model.h"
#include "DX11ProgramImpl.h"
#include "DX11RendererImpl.h"
#include "zdrawstates/States.h"
#include "zdrawstates/StateKeys.h"

namespace ZDraw {

DX11ShaderImpl::DX11ShaderImpl(DX11RendererImpl* renderer) : DX11ShaderStates(renderer) {}

ZUtils::Result DX11ShaderImpl::setSampler(uint32_t entry, uint32_t index, Sampler* sampler)
{
    mSamplers[StateKey{entry, index}] = ZUtils::Ptr<DX11Sampler>(asOwn<DX11Sampler, DX11SamplerIdentity>(sampler));
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ShaderImpl::getSampler(uint32_t entry, uint32_t index, Sampler** sampler)
{
    return giveEntry(mSamplers, entry, index, "Sampler", Sampler::kIID, reinterpret_cast<void**>(sampler));
}

ZUtils::Result DX11ShaderImpl::getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries)
{
    return collectEntryKeys(mSamplers, entries);
}

ZUtils::Result DX11ShaderImpl::setProgram(Program* program)
{
    mProgram = ZUtils::Ptr<DX11ProgramImpl>(asOwn<DX11ProgramImpl, DX11ProgramIdentity>(program));
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ShaderImpl::getProgram(Program** program)
{
    *program = mProgram.get();
    if (*program != nullptr) {
        (*program)->addRef();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ShaderImpl::setTexture(uint32_t entry, uint32_t index, TextureBase* texture)
{
    if (texture != nullptr && asOwn<DX11TextureBase, DX11TextureBase>(texture) == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setTexture called with foreign texture",
                                  drawLogCategory());
    }
    mTextures[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(texture);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11ShaderImpl::getTexture(uint32_t entry, uint32_t index, TextureBase** texture)
{
    *texture = nullptr;
    auto found = mTextures.find(StateKey{entry, index});
    if (found == mTextures.end() || !found->second) {
        return ZUtils::kFailure;
    }
    return found->second->queryInterface(TextureBase::kIID, reinterpret_cast<void**>(texture));
}

ZUtils::Result DX11ShaderImpl::getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries)
{
    return collectEntryKeys(mTextures, entries);
}

void DX11ShaderImpl::prepare()
{
    if (mSaved) {
        mRenderer->captureStateBlock(mSaved->states());
    }
    mRenderer->applyStateBlock(states());
    for (const auto& [key, sampler] : mSamplers) {
        mRenderer->bindSamplerEntry(key.id, key.index, sampler.get());
        ZUtils::Ptr<TextureBase> texture;
        if (sampler && ZUtils::succeeded(sampler->getTexture(texture.put())) && texture) {
            mRenderer->bindTextureEntry(key.id, key.index, texture.get());
        }
    }
    for (const auto& [key, texture] : mTextures) {
        if (texture) {
            mRenderer->bindTextureEntry(key.id, key.index, texture.get());
        }
    }
}

void DX11ShaderImpl::restore()
{
    if (mSaved) {
        mRenderer->applyStateBlock(mSaved->states());
    }
}

ZUtils::Result DX11ShaderImpl::renderModel(Model* model, uint32_t instance)
{
    auto* own = asOwn<DX11Model, DX11ModelIdentity>(model);
    if (mRenderer == nullptr || mRenderer->device() == nullptr || own == nullptr || !mProgram) {
        return ZUtils::kFailure;
    }
    if (!own->isModelVisible()) {
        return ZUtils::kSuccess;
    }
    prepare();
    mRenderer->setDrawProviders(this, own, own->vertexInput(), instance);
    if (const ZUtils::Result bound = mProgram->bindVariants(0, 0, 0); ZUtils::failed(bound)) {
        return bound;
    }
    const ZUtils::Result drawn = own->drawModel();
    restore();
    return drawn;
}

ZUtils::Result DX11ShaderImpl::runCompute(ComputeModel* model)
{
    auto* own = asOwn<DX11ComputeModel, DX11ComputeModelIdentity>(model);
    if (own == nullptr || !own->isReady()) {
        return ZUtils::kSuccess;
    }
    if (mRenderer == nullptr || mRenderer->device() == nullptr || !mProgram) {
        return ZUtils::kFailure;
    }
    prepare();
    mRenderer->setDrawProviders(this, nullptr, nullptr, 0);
    if (const ZUtils::Result bound = mProgram->bindComputeVariant(0); ZUtils::failed(bound)) {
        return bound;
    }
    const ZUtils::Result dispatched = own->dispatch();
    restore();
    return dispatched;
}

} // namespace ZDraw
