// What is where: drawing (phases, begin and end with the state block, texture binding,
// dynamic textures); class, block and texture entries; the stored form.
#include "ShaderBaseCore.h"

#include "NullTexture.h"
#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "zdraw/Renderer.h"

namespace ZRender {

namespace {

// Entry ids under which convertLegacyTextures files the first two textures of an old list.
constexpr uint32_t kDiffuseMap = 0x25000;
constexpr uint32_t kSpecularMap = 0x25001;

} // namespace

// mSelf is a plain pointer without a reference, so the owning shader must outlive the core. The
// core is meant to live inside that shader, and a counted reference would keep the shader alive
// through itself.
ShaderBaseCore::ShaderBaseCore(ZUtils::Unknown* self) : mSelf(self), mSortKey(nextShaderSortKey()) {}

// The save must come before the apply, or restore would bring back the block's own values instead
// of the earlier ones. Without a state block this succeeds and does nothing.
ZUtils::Result ShaderBaseCore::saveAndApply(RenderContext* context)
{
    if (!mStates)
        return ZUtils::kSuccess;
    ZUtils::Result result = mStates->save(context);
    return ZUtils::failed(result) ? result : mStates->apply(context);
}

ZUtils::Result ShaderBaseCore::getPhases(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                         ZUtils::UInt32Collector** collector)
{
    if (!mClass)
        return ZUtils::kFailure;
    ZUtils::Result result = saveAndApply(context);
    if (ZUtils::failed(result))
        return result;
    // The class is asked while the state block is applied, so its answer can depend on those
    // states. The restore follows whether or not the class succeeded.
    result = mClass->getPhases(context, device, extra, collector);
    if (mStates)
        mStates->restore(context);
    return result;
}

ZUtils::Result ShaderBaseCore::beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                          uint32_t phase, ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState,
                                          bool& rebuilt)
{
    rebuilt = false;
    if (!mClass)
        return ZUtils::kFailure;
    ZUtils::Result result = saveAndApply(context);
    if (ZUtils::failed(result))
        return result;
    // mDrawShader is kept between calls so that the class can use it again. When it is null, a
    // class such as the shader programs makes a new one and sets rebuilt.
    result = beginClassPhase(mClass.get(), context, device, extra, phase, mDrawShader, phaseState, rebuilt);
    if (ZUtils::failed(result))
        return result;
    // kFalse counts as a success code, so the failed test above lets it through. The class does
    // not draw in this phase, and the states are put back at once.
    if (result == ZUtils::kFalse) {
        if (mStates)
            mStates->restore(context);
        return result;
    }
    // A new draw shader has no samplers yet, so all entries are bound. The flag is then cleared
    // because the work it asks for is done.
    if (rebuilt) {
        bindTextures(context, device);
        rebuilt = false;
    }
    if (result != ZUtils::kSuccess)
        return result;
    if (drawShader)
        replaceDrawShader(drawShader, mDrawShader.get());
    // Runs on each drawn phase, not only after a rebuild, as the content of a dynamic texture may
    // change while its binding stays.
    updateDynamicTextures(context, device);
    return ZUtils::kSuccess;
}

void ShaderBaseCore::bindTextures(RenderContext* context, ZDraw::Renderer* device)
{
    if (!mDrawShader)
        return;
    for (auto& [entry, texture] : mTextures) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        // An empty entry draws with the null texture. If there is no such instance either, the
        // sampler stays null and is set as null.
        Texture* source = texture ? texture.get() : NullTexture::instance();
        if (source)
            source->getDrawTexture(device, context, sampler.put());
        mDrawShader->setSampler(entry, 0, sampler.get());
    }
}

void ShaderBaseCore::updateDynamicTextures(RenderContext* context, ZDraw::Renderer* device)
{
    // A separate flag is needed because an empty list is a valid result: without it, a shader with
    // no dynamic textures would query every texture again on each phase.
    if (!mDynamicCollected) {
        mDynamic.clear();
        for (auto& entry : mTextures) {
            ZUtils::Ptr<DynamicTexture> dynamic;
            if (entry.second && ZUtils::succeeded(dynamic.query(entry.second.get())))
                mDynamic.push_back(dynamic);
        }
        mDynamicCollected = true;
    }
    for (auto& dynamic : mDynamic)
        dynamic->update(context, device);
}

ZUtils::Result ShaderBaseCore::endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                        uint32_t phase, ZUtils::Unknown* phaseState)
{
    // Undoes the save made in beginPhase, before the class ends its own phase.
    if (mStates)
        mStates->restore(context);
    return mClass ? mClass->endPhase(context, device, extra, phase, phaseState) : ZUtils::kSuccess;
}

uint32_t ShaderBaseCore::getSortKey() const
{
    return instanceSortKey(mClass.get(), mSortKey);
}

ZUtils::Result ShaderBaseCore::setShaderClass(ShaderClass* shaderClass)
{
    mClass = shaderClass;
    markModified(mSelf);
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderBaseCore::getShaderClass(ShaderClass** out)
{
    *out = ZUtils::Ptr<ShaderClass>(mClass).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderBaseCore::setStateBlock(StateBlock* block)
{
    mStates = block;
    // Dropping the draw shader makes the next beginPhase start from a null one, so a shader
    // program builds it again and the textures are bound anew.
    mDrawShader = nullptr;
    markModified(mSelf);
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderBaseCore::getTextureEntries(ZUtils::SymbolIDCollector** out)
{
    ZUtils::CSymbolIDCollector collector;
    if (!collector)
        return ZUtils::lastError();
    // The map is ordered, so the ids come out ascending. Entries without a texture are listed too,
    // and out is written only after all were added.
    for (auto& entry : mTextures) {
        uint32_t symbol = entry.first;
        ZUtils::Result result = collector->add(1, &symbol);
        if (ZUtils::failed(result))
            return result;
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderBaseCore::setTexture(uint32_t entry, Texture* texture)
{
    // A null texture keeps the entry and empties it, so the null texture is bound there.
    mTextures[entry] = texture;
    mDrawShader = nullptr;
    markModified(mSelf);
    // The collected list may still hold the texture just replaced, so it is emptied and gathered
    // again on the next drawn phase.
    mDynamic.clear();
    mDynamicCollected = false;
    return ZUtils::kSuccess;
}

// Tells two cases apart: an unknown entry raises an error naming the entry and the shader, while a
// known but empty one returns kFailure without a message. In both, out is left untouched.
ZUtils::Result ShaderBaseCore::getTexture(uint32_t entry, Texture** out)
{
    auto found = mTextures.find(entry);
    if (found == mTextures.end()) {
        const char* symbol = symbolName(entry);
        const char* name = objectName(mSelf);
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(),
                                   "No such entry for %s in this shader: %s", symbol ? symbol : "?",
                                   name ? name : "<unnamed>");
    }
    if (!found->second)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<Texture>(found->second).detach();
    return ZUtils::kSuccess;
}

Texture* ShaderBaseCore::textureOf(uint32_t entry)
{
    // The index operator inserts a missing entry, so a mere lookup can add one that
    // getTextureEntries then lists. Use hasEntry to test without inserting.
    return mTextures[entry].get();
}

ZUtils::Result ShaderBaseCore::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > 2)
        return ZUtils::kFailure;
    ZUtils::Result result = codeObjectField(codec, "sclass", mClass, 1);
    if (ZUtils::succeeded(result))
        result = codeObjectField(codec, "states", mStates, 1);
    if (ZUtils::failed(result))
        return result;
    // Versions 0 and 1 hold a plain list without entry ids. It is kept aside, and the flag tells
    // convertLegacyTextures that there is something to convert.
    if (version < 2) {
        mHasLegacyTextures = true;
        ZIO::codeListGroup(codec, "textures", mLegacyTextures, [](ZIO::Codec* c, ZUtils::Ptr<Texture>& texture) {
            return codeObjectField(c, "element", texture, 4);
        });
        return ZUtils::kSuccess;
    }
    // A texture whose class is not installed is kept as an empty entry.
    result = codeEntryGroup(codec, "textures", mTextures, [&](std::pair<const uint32_t, ZUtils::Ptr<Texture>>* entry) {
        // With a null entry the key starts at 0 and is filled by codeSymbol, and mTextures[key]
        // then makes the slot for the value. The key must therefore be coded before the value.
        uint32_t key = entry ? entry->first : 0;
        const ZUtils::Result coded = codec->codeSymbol("key", &key);
        if (ZUtils::failed(coded))
            return coded;
        return codeObjectField(codec, "value", entry ? entry->second : mTextures[key], 4);
    });
    // The entries may have changed, so dynamic textures gathered earlier no longer count.
    if (codec->isReading()) {
        mDynamic.clear();
        mDynamicCollected = false;
    }
    return result;
}

void ShaderBaseCore::convertLegacyTextures()
{
    if (!mHasLegacyTextures)
        return;
    static const uint32_t kNamedEntries[3] = {kDiffuseMap, kSpecularMap, symbolOf("normalMap")};
    // Each texture is filed under its position, and the first three also under a name. A list of
    // four gives entries 0 to 3 plus kDiffuseMap, kSpecularMap and "normalMap", seven in all; the
    // fourth texture is reached only as entry 3.
    for (size_t i = 0; i < mLegacyTextures.size(); ++i) {
        mTextures[static_cast<uint32_t>(i)] = mLegacyTextures[i];
        if (i < 3)
            mTextures[kNamedEntries[i]] = mLegacyTextures[i];
    }
    mLegacyTextures.clear();
    // Clearing the flag makes a second call harmless; otherwise it would run the conversion again.
    mHasLegacyTextures = false;
}

} // namespace ZRender
