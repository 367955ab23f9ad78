// The standard shader of the Direct3D devices: fixed-function style drawing with a
// diffuse and a specular sampler, through one program per process compiled from
// "stdshader.hlsl" whose variants are chosen by the model's vertex components and the
// samplers held. Written over the API (DeviceApi), which names the device's program,
// sampler, model and vertex array with their identities; the program compiles its
// variants (compileProgramVariant) and binds them (bindVariants).
#pragma once

#include <stdint.h>

#include <mutex>

#include "zdraw/StateBlock.h"
#include "zdrawd3d/D3DShaderStates.h"
#include "zdrawd3d/ShaderProgramBase.h"
#include "zdrawd3d/StandardPermutation.h"
#include "zdrawd3d/StandardProgramFile.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/StateKeys.h"
#include "zdrawstates/StateStorage.h"
#include "zdrawstates/States.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// The standard program made for the device: its variants compiled from the program file
// (none when the file is missing) and the sampler and texture variables bound to the
// diffuse and specular entries in every variant.
template <class Api>
ZUtils::Ptr<typename Api::Program> makeStandardProgram(typename Api::Renderer* device)
{
    ZUtils::Ptr<ZIO::MediaObject> file = findStandardProgramFile();
    ZUtils::Ptr<typename Api::Program> made = ZUtils::make<typename Api::Program>(device);
    if (!made) {
        return nullptr;
    }
    // A missing file leaves the variants without stages; draws then bind nothing.
    if (file) {
        for (uint32_t variant = 0; variant < kStandardVertexEntries.size(); ++variant) {
            made->compileProgramVariant(kVertexStage, file.get(), kStandardVertexEntries[variant], 0, nullptr, variant);
        }
        for (uint32_t variant = 0; variant < kStandardPixelEntries.size(); ++variant) {
            made->compileProgramVariant(kPixelStage, file.get(), kStandardPixelEntries[variant], 0, nullptr, variant);
        }
    }
    made->setSamplerEntry("diffuseSamp", kDiffuseMapEntry);
    made->setSamplerEntry("specularSamp", kSpecularMapEntry);
    made->bindTextureEntry("diffuseTex", 0, kDiffuseMapEntry, 0);
    made->bindTextureEntry("specularTex", 0, kSpecularMapEntry, 0);
    return made;
}

// The program every standard shader of the process draws with: made on the first call,
// with that device, and kept while the device lives. Once that device has shut down (its
// objects are detached from it) the next call makes the program again with its own
// device; the shaders made before hold on to the old one.
template <class Api>
typename Api::Program* standardProgram(typename Api::Renderer* device)
{
    static std::mutex lock;
    // Never released at exit, when its device may be gone already.
    static typename Api::Program* program = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    if (program == nullptr || program->renderer() == nullptr) {
        if (program != nullptr) {
            program->release();
        }
        program = makeStandardProgram<Api>(device).detach();
    }
    return program;
}

template <class DeviceApi>
class D3DStandardShader : public D3DShaderStates<DeviceApi, StandardShader> {
public:
    using Api = DeviceApi;
    using Sampler = typename Api::Sampler;

    explicit D3DStandardShader(typename Api::Renderer* renderer)
        : D3DShaderStates<DeviceApi, StandardShader>(renderer), mProgram(standardProgram<Api>(renderer))
    {}

    // Entries 0 and 1 stand for the diffuse and the specular entry.
    ZUtils::Result setSampler(uint32_t entry, uint32_t index, ZDraw::Sampler* sampler) override
    {
        if (index != 0) {
            static ZUtils::LogSite site(ZUtils::kLogError, "draw", "draw/d3d", 0);
            if (site.enabled()) {
                site.write("Shader::setSampler: only slot 0 is supported for this shader.");
            }
            return ZUtils::kInvalidData;
        }
        ZUtils::Ptr<Sampler>* slot = nullptr;
        if (entry == 0 || entry == kDiffuseMapEntry) {
            slot = &mDiffuse;
        } else if (entry == 1 || entry == kSpecularMapEntry) {
            slot = &mSpecular;
        } else {
            return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setSampler called with invalid sampler entry",
                                      drawLogCategory());
        }
        *slot = ZUtils::Ptr<Sampler>(asOwn<Sampler, typename Api::SamplerIdentity>(sampler));
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSampler(uint32_t entry, uint32_t index, ZDraw::Sampler** sampler) override
    {
        *sampler = nullptr;
        if (index != 0) {
            return ZUtils::raiseError(ZUtils::kInvalidData, Api::kStandardSlotText, drawLogCategory());
        }
        Sampler* found = nullptr;
        if (entry == kDiffuseMapEntry) {
            found = mDiffuse.get();
        } else if (entry == kSpecularMapEntry) {
            found = mSpecular.get();
        } else {
            return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setSampler called with invalid sampler entry",
                                      drawLogCategory());
        }
        if (found == nullptr) {
            return ZUtils::kFailure;
        }
        *sampler = found;
        found->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries) override
    {
        return collectStandardSamplerEntries(entries);
    }
    // An invisible model draws nothing (0); vertices without a position, or of several
    // streams, draw nothing (kFailure) and leave the device's states as they were.
    ZUtils::Result renderModel(Model* model, uint32_t instance) override
    {
        auto* own = asOwn<typename Api::Model, typename Api::ModelIdentity>(model);
        if (this->mRenderer == nullptr || this->mRenderer->device() == nullptr || own == nullptr) {
            return ZUtils::kFailure;
        }
        if (!own->isModelVisible()) {
            return ZUtils::kSuccess;
        }
        auto* vertices = asOwn<typename Api::VertexArray, typename Api::VertexArrayIdentity>(own->vertexInput());
        uint32_t type = 0;
        uint32_t offset = 0;
        if (vertices == nullptr || !vertices->findComponent(kSemanticPosition, 0, type, offset)) {
            return ZUtils::kFailure;
        }
        this->saveAndApplyStates();
        bind(kDiffuseMapEntry, mDiffuse.get());
        bind(kSpecularMapEntry, mSpecular.get());
        const uint32_t pixel = standardPixelVariant(mDiffuse.get() != nullptr, mSpecular.get() != nullptr);
        const uint32_t vertex = standardVertexVariant(vertices->findComponent(kSemanticNormal, 0, type, offset),
                                                      vertices->findComponent(kSemanticColor, 0, type, offset),
                                                      vertices->findComponent(kSemanticTexture, 0, type, offset));
        this->mRenderer->setDrawProviders(this, own, own->vertexInput(), instance);
        if (mProgram) {
            mProgram->bindVariants(vertex, 0, pixel);
        }
        const ZUtils::Result drawn = own->drawModel();
        this->restoreStates();
        return drawn;
    }

private:
    // The sampler (or none) and its texture (or none) on the device's entry, slot 0.
    void bind(uint32_t entry, Sampler* sampler)
    {
        ZUtils::Ptr<TextureBase> texture;
        if (sampler != nullptr) {
            sampler->getTexture(texture.put());
        }
        this->mRenderer->bindSamplerEntry(entry, 0, sampler);
        this->mRenderer->bindTextureEntry(entry, 0, texture.get());
    }

    ZUtils::Ptr<typename Api::Program> mProgram;
    ZUtils::Ptr<Sampler> mDiffuse;
    ZUtils::Ptr<Sampler> mSpecular;
};

} // namespace ZDraw
