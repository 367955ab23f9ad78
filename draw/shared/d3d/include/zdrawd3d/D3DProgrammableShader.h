// The programmable shader of the Direct3D devices: its parameter states (applied around
// each draw), the device states it saves and restores, its samplers and textures bound
// to entries, and the program it draws with. Also the holder of its "_S" buffers.
// Written over the API (DeviceApi), which names the device's program, sampler, texture
// base and model with their identities, and the program that binds its variants
// (bindVariants); Interface is the device's programmable-shader interface.
#pragma once

#include <stdint.h>

#include <map>

#include "zdraw/StateBlock.h"
#include "zdrawd3d/D3DShaderStates.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/StateKeys.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi, class Interface>
class D3DProgrammableShader : public D3DShaderStates<DeviceApi, Interface> {
public:
    using Api = DeviceApi;
    using Sampler = typename Api::Sampler;

    explicit D3DProgrammableShader(typename Api::Renderer* renderer) : D3DShaderStates<DeviceApi, Interface>(renderer)
    {}

    // Any entry and slot; a sampler of another device counts as none.
    ZUtils::Result setSampler(uint32_t entry, uint32_t index, ZDraw::Sampler* sampler) override
    {
        mSamplers[StateKey{entry, index}] =
            ZUtils::Ptr<Sampler>(asOwn<Sampler, typename Api::SamplerIdentity>(sampler));
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSampler(uint32_t entry, uint32_t index, ZDraw::Sampler** sampler) override
    {
        return giveEntry(mSamplers, entry, index, "Sampler", ZDraw::Sampler::kIID, reinterpret_cast<void**>(sampler));
    }
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override
    {
        return collectEntryKeys(mSamplers, entries);
    }
    ZUtils::Result setProgram(Program* program) override
    {
        mProgram =
            ZUtils::Ptr<typename Api::Program>(asOwn<typename Api::Program, typename Api::ProgramIdentity>(program));
        return ZUtils::kSuccess;
    }
    ZUtils::Result getProgram(Program** program) override
    {
        *program = mProgram.get();
        if (*program != nullptr) {
            (*program)->addRef();
        }
        return ZUtils::kSuccess;
    }
    // A texture of another device is refused; none clears the entry.
    ZUtils::Result setTexture(uint32_t entry, uint32_t index, TextureBase* texture) override
    {
        if (texture != nullptr && asOwn<typename Api::TextureBase, typename Api::TextureBase>(texture) == nullptr) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setTexture called with foreign texture",
                                      drawLogCategory());
        }
        mTextures[StateKey{entry, index}] = ZUtils::Ptr<ZUtils::Unknown>(texture);
        return ZUtils::kSuccess;
    }
    ZUtils::Result getTexture(uint32_t entry, uint32_t index, TextureBase** texture) override
    {
        *texture = nullptr;
        auto found = mTextures.find(StateKey{entry, index});
        if (found == mTextures.end() || !found->second) {
            return ZUtils::kFailure;
        }
        return found->second->queryInterface(TextureBase::kIID, reinterpret_cast<void**>(texture));
    }
    ZUtils::Result getTextureEntries(ZUtils::SymbolPlusSlotCollector** entries) override
    {
        return collectEntryKeys(mTextures, entries);
    }
    // Without a program nothing is drawn (kFailure); a program that cannot apply its
    // stages ends the draw with its failure, leaving the parameter states set.
    ZUtils::Result renderModel(Model* model, uint32_t instance) override
    {
        auto* own = asOwn<typename Api::Model, typename Api::ModelIdentity>(model);
        if (this->mRenderer == nullptr || this->mRenderer->device() == nullptr || own == nullptr || !mProgram) {
            return ZUtils::kFailure;
        }
        if (!own->isModelVisible()) {
            return ZUtils::kSuccess;
        }
        prepare();
        this->mRenderer->setDrawProviders(this, own, own->vertexInput(), instance);
        if (const ZUtils::Result bound = mProgram->bindVariants(0, 0, 0); ZUtils::failed(bound)) {
            return bound;
        }
        const ZUtils::Result drawn = own->drawModel();
        this->restoreStates();
        return drawn;
    }

protected:
    // Captures the saved states and applies the parameter states, then binds the
    // samplers with their textures and then the textures (which win over a sampler's
    // texture of the same entry and slot) to the device's entries.
    void prepare()
    {
        this->saveAndApplyStates();
        for (const auto& [key, sampler] : mSamplers) {
            this->mRenderer->bindSamplerEntry(key.id, key.index, sampler.get());
            ZUtils::Ptr<TextureBase> texture;
            if (sampler && ZUtils::succeeded(sampler->getTexture(texture.put())) && texture) {
                this->mRenderer->bindTextureEntry(key.id, key.index, texture.get());
            }
        }
        for (const auto& [key, texture] : mTextures) {
            if (texture) {
                this->mRenderer->bindTextureEntry(key.id, key.index, texture.get());
            }
        }
    }

    ZUtils::Ptr<typename Api::Program> mProgram;

private:
    std::map<StateKey, ZUtils::Ptr<Sampler>> mSamplers;
    // The texture objects (counted) by entry.
    std::map<StateKey, ZUtils::Ptr<ZUtils::Unknown>> mTextures;
};

} // namespace ZDraw
