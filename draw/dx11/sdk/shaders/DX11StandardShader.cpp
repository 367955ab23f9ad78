/*
 * Draws models with an HLSL program whose variant follows from the samplers set and the components
 * in the model's vertices. The program is compiled at first use and shared by the standard shaders
 * made afterwards. Samplers are stored by setSampler and used by renderModel, which saves the
 * registered device states, applies the shader's own, binds maps and variants, draws, and puts the
 * saved states back.
 */
#include "DX11StandardShader.h"

#include "DX11Errors.h"
#include "DX11Model.h"
#include "DX11ProgramImpl.h"
#include "DX11RendererImpl.h"
#include "DX11StandardPermutation.h"
#include "DX11VertexArray.h"
#include "zdrawstates/States.h"
#include "zio/URIManager.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

// Where the program file may lie: by its plain name, then in the kit's folder of the
// driver (the Windows layout, then the Linux build's, where it is installed).
constexpr const char* kStandardFileLocations[] = {"stdshader.hlsl", "zsdk:/win32/bin/stdshader.hlsl",
                                                  "zsdk:/bin/stdshader.hlsl"};

// Tries the locations in order and returns the first object that exists. If none does, the result
// of the last attempt comes back, null or not, so a caller has to test exists() as well as the
// pointer.
ZUtils::Ptr<ZIO::MediaObject> findStandardFile()
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    if (!uris) {
        return object;
    }
    for (const char* location : kStandardFileLocations) {
        // Cleared each time round, so a failed resolve cannot leave the object of the previous
        // location behind.
        object = nullptr;
        if (ZUtils::succeeded(uris->resolve(location, object.put())) && object && object->exists()) {
            return object;
        }
    }
    static ZUtils::LogSite site(ZUtils::kLogWarning, "draw", "draw/dx11", 0);
    if (site.enabled()) {
        site.write("Cannot find standard shader file");
    }
    return object;
}

// Compiles each entry point as a variant numbered by its index in the entry table.
// standardVertexVariant and standardPixelVariant have to use the same numbering, because
// renderModel passes their results straight to bindVariants.
DX11ProgramImpl* makeStandardProgram(DX11RendererImpl* device)
{
    ZUtils::Ptr<ZIO::MediaObject> file = findStandardFile();
    ZUtils::Ptr<DX11ProgramImpl> program = ZUtils::make<DX11ProgramImpl>(device);
    if (!program) {
        return nullptr;
    }
    // A missing file leaves the variants without stages; draws then bind nothing.
    if (file && file->exists()) {
        for (uint32_t variant = 0; variant < kStandardVertexEntries.size(); ++variant) {
            program->compileProgramVariant(kVertexStage, file.get(), kStandardVertexEntries[variant], 0, nullptr,
                                           variant);
        }
        for (uint32_t variant = 0; variant < kStandardPixelEntries.size(); ++variant) {
            program->compileProgramVariant(kPixelStage, file.get(), kStandardPixelEntries[variant], 0, nullptr,
                                           variant);
        }
    }
    // Ties the names in the HLSL source to the entries renderModel binds by; renaming one of the
    // four in the shader file means renaming it here.
    program->setSamplerEntry("diffuseSamp", kDiffuseMapEntry);
    program->setSamplerEntry("specularSamp", kSpecularMapEntry);
    program->setTextureEntry("diffuseTex", 0, kDiffuseMapEntry, 0);
    program->setTextureEntry("specularTex", 0, kSpecularMapEntry, 0);
    // Gives the reference to the caller; without detach the program would be released when the
    // local pointer goes out of scope.
    return program.detach();
}

// A null sampler gives a null texture, so renderModel makes the same bind calls whether or not a
// map is set.
ZUtils::Ptr<TextureBase> textureOf(DX11Sampler* sampler)
{
    ZUtils::Ptr<TextureBase> texture;
    if (sampler != nullptr) {
        sampler->getTexture(texture.put());
    }
    return texture;
}

} // namespace

DX11ProgramImpl* standardProgram(DX11RendererImpl* device)
{
    // Kept for the rest of the run, never released.
    static DX11ProgramImpl* const program = makeStandardProgram(device);
    // A local static is initialised once, even when threads arrive together. A null from a failed
    // allocation is kept too, which is why renderModel tests mProgram.
    return program;
}

DX11StandardShader::DX11StandardShader(DX11RendererImpl* renderer)
    : DX11ShaderStates(renderer), mProgram(standardProgram(renderer))
{}

ZUtils::Result DX11StandardShader::setSampler(uint32_t entry, uint32_t index, Sampler* sampler)
{
    if (index != 0) {
        static ZUtils::LogSite site(ZUtils::kLogError, "draw", "draw/dx11", 0);
        if (site.enabled()) {
            site.write("Shader::setSampler: only slot 0 is supported for this shader.");
        }
        return ZUtils::kInvalidData;
    }
    // The map is picked before anything is assigned, so an unknown entry leaves both samplers as
    // they were.
    ZUtils::Ptr<DX11Sampler>* slot = nullptr;
    // The plain numbers 0 and 1 are accepted beside the entry symbols here; getSampler takes the
    // symbols only.
    if (entry == 0 || entry == kDiffuseMapEntry) {
        slot = &mDiffuse;
    } else if (entry == 1 || entry == kSpecularMapEntry) {
        slot = &mSpecular;
    } else {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setSampler called with invalid sampler entry",
                                  drawLogCategory());
    }
    *slot = ZUtils::Ptr<DX11Sampler>(asOwn<DX11Sampler, DX11SamplerIdentity>(sampler));
    return ZUtils::kSuccess;
}

ZUtils::Result DX11StandardShader::getSampler(uint32_t entry, uint32_t index, Sampler** sampler)
{
    *sampler = nullptr;
    if (index != 0) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::getSampler: only slot 0 is supported for this shader.",
                                  drawLogCategory());
    }
    DX11Sampler* found = nullptr;
    if (entry == kDiffuseMapEntry) {
        found = mDiffuse.get();
    } else if (entry == kSpecularMapEntry) {
        found = mSpecular.get();
    } else {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Shader::setSampler called with invalid sampler entry",
                                  drawLogCategory());
    }
    // A valid entry without a sampler is also a failure, and the output stays null.
    if (found == nullptr) {
        return ZUtils::kFailure;
    }
    *sampler = found;
    // The caller gets a reference of its own to release; the shader keeps the one it holds.
    found->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11StandardShader::getSamplerEntries(ZUtils::SymbolPlusSlotCollector** entries)
{
    *entries = nullptr;
    ZUtils::CSymbolPlusSlotCollector keys;
    if (!keys) {
        return ZUtils::kFailure;
    }
    // Both entries are listed whether or not a sampler is set for them.
    const ZUtils::SymbolPlusSlot items[] = {{kDiffuseMapEntry, 0}, {kSpecularMapEntry, 0}};
    keys->add(2, items);
    *entries = keys.detach();
    return ZUtils::kSuccess;
}

// The checks that can end the call early all come before the capture, so a refused or invisible
// model leaves the device states untouched. After the capture there is no return until the saved
// states are back.
ZUtils::Result DX11StandardShader::renderModel(Model* model, uint32_t instance)
{
    auto* own = asOwn<DX11Model, DX11ModelIdentity>(model);
    if (mRenderer == nullptr || mRenderer->device() == nullptr || own == nullptr) {
        return ZUtils::kFailure;
    }
    if (!own->isModelVisible()) {
        return ZUtils::kSuccess;
    }
    // Only a single-stream vertex array says which components there are.
    auto* vertices = asOwn<DX11VertexArray, DX11VertexArrayIdentity>(own->vertexInput());
    uint32_t type = 0;
    uint32_t offset = 0;
    // A position is required; normal, colour and texture coordinates merely select the vertex
    // variant. The type and offset outputs are not used, only the yes or no answer.
    if (vertices == nullptr || !vertices->findComponent(kSemanticPosition, 0, type, offset)) {
        return ZUtils::kFailure;
    }
    // Has to come before the shader's own states are applied, or the block would record those
    // instead of the caller's values.
    if (mSaved) {
        mRenderer->captureStateBlock(mSaved->states());
    }
    // These states stay on the device after the draw, except those that addShaderState registered.
    mRenderer->applyStateBlock(states());
    mRenderer->bindSamplerEntry(kDiffuseMapEntry, 0, mDiffuse.get());
    mRenderer->bindSamplerEntry(kSpecularMapEntry, 0, mSpecular.get());
    mRenderer->bindTextureEntry(kDiffuseMapEntry, 0, textureOf(mDiffuse.get()).get());
    mRenderer->bindTextureEntry(kSpecularMapEntry, 0, textureOf(mSpecular.get()).get());
    const uint32_t pixel = standardPixelVariant(mDiffuse.get() != nullptr, mSpecular.get() != nullptr);
    const uint32_t vertex = standardVertexVariant(vertices->findComponent(kSemanticNormal, 0, type, offset),
                                                  vertices->findComponent(kSemanticColor, 0, type, offset),
                                                  vertices->findComponent(kSemanticTexture, 0, type, offset));
    mRenderer->setDrawProviders(this, own, own->vertexInput(), instance);
    // Binding also fills the program's constant buffers from the device's current states, so the
    // state block has to be applied by now.
    if (mProgram != nullptr) {
        mProgram->bindVariants(vertex, 0, pixel);
    }
    // The result is held back so that the saved states are restored after a failed draw as well.
    const ZUtils::Result drawn = own->drawModel();
    if (mSaved) {
        mRenderer->applyStateBlock(mSaved->states());
    }
    return drawn;
}

} // namespace ZDraw
