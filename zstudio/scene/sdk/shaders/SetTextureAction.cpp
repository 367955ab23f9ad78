/*
 * Undo and redo run through the same apply, which differs only in the stored key it is handed.
 * Entries are kept as keys and looked up again at each use, so the action holds no pointer to a
 * shader or texture between calls. The constructor that takes entries reads the shader's present
 * texture, so the action must be built before the new texture is set; building it changes nothing
 * in the shader.
 */
#include "SetTextureAction.h"

#include "EntryChanges.h"
#include "StateDescriptions.h"
#include "zio/Persistent.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

// The entry the key names; null for an empty key or one whose entry has gone.
ZUtils::Ptr<Entry> keyedEntry(EntryKey& key)
{
    ZUtils::Ptr<Entry> entry;
    // A failed lookup may have touched the out pointer, so it is cleared; callers need to test for
    // null only.
    if (ZUtils::failed(key.getEntry(kCreateMissingEntry, entry.put())))
        entry.reset();
    return entry;
}

} // namespace

SetTextureActionImpl::SetTextureActionImpl() : StoredActionBase(kSetTextureActionClass, kVersion, "") {}

SetTextureActionImpl::SetTextureActionImpl(Entry* shader, Entry* texture, uint32_t symbol)
    : StoredActionBase(kSetTextureActionClass, kVersion, ""), mShader(shader), mTexture(texture), mSymbol(symbol)
{
    // The texture now in the sampler is traced back to its entry. If any step fails, or the
    // sampler has no texture, mBefore stays empty and undo sets none.
    ZUtils::Ptr<ZRender::RawShader> raw;
    ZUtils::Ptr<ZRender::Texture> before;
    ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
    ZUtils::Ptr<Entry> beforeEntry;
    if (shader && manager && ZUtils::succeeded(shader->getObject(ZRender::RawShader::kIID, raw.putVoid())) && raw &&
        ZUtils::succeeded(raw->getTexture(symbol, before.put())) && before &&
        ZUtils::succeeded(manager->findEntry(before.get(), beforeEntry.put())))
        mBefore.set(beforeEntry.get());
}

const char* SetTextureActionImpl::getDescription()
{
    ZUtils::Ptr<Entry> shader = keyedEntry(mShader);
    ZUtils::Ptr<Entry> texture = keyedEntry(mTexture);
    const std::string shaderName = shader ? shader->getName() : "";
    const std::string symbolName = symbolText(mSymbol);
    if (texture)
        mDescription = "Set " + shaderName + " " + symbolName + " to " + texture->getName();
    else
        mDescription = "Remove " + symbolName + " from " + shaderName + " ";
    // The text is rebuilt on each call, so the returned pointer lasts only until the next call or
    // the end of the action.
    return mDescription.c_str();
}

ZUtils::Result SetTextureActionImpl::apply(EntryKey& textureKey)
{
    ZUtils::Ptr<Entry> shader = keyedEntry(mShader);
    // A shader that has gone leaves nothing to change, which counts as success; an entry that
    // yields no raw shader is a failure.
    if (!shader)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZRender::RawShader> raw;
    if (ZUtils::failed(shader->getObject(ZRender::RawShader::kIID, raw.putVoid())) || !raw)
        return ZUtils::kFailure;
    ZUtils::Ptr<Entry> texture = keyedEntry(textureKey);
    ZUtils::Ptr<ZRender::Texture> object = entryObject<ZRender::Texture>(texture.get());
    const ZUtils::Result result = raw->setTexture(mSymbol, object.get());
    // Both texture entries are marked whichever direction runs. The temporary pointers from
    // keyedEntry live until the whole statement ends, so the raw pointers stay valid during the
    // call.
    if (ZUtils::succeeded(result))
        markModified({shader.get(), keyedEntry(mTexture).get(), keyedEntry(mBefore).get()});
    announceEntryChanged(shader.get());
    return result;
}

ZUtils::Result SetTextureActionImpl::persistFields(ZIO::Codec* archive, uint32_t version)
{
    // Lowest and highest accepted version are the same. Each later step runs only if the one
    // before succeeded, so the first error is what the caller gets.
    ZUtils::Result result = checkPersistVersion(archive, version, kVersion, kVersion);
    if (ZUtils::succeeded(result))
        result = mShader.persist("shader", archive);
    if (ZUtils::succeeded(result))
        result = mTexture.persist("texture", archive);
    if (ZUtils::succeeded(result))
        result = mBefore.persist("before", archive);
    if (ZUtils::succeeded(result))
        result = archive->codeSymbol("symbol", &mSymbol);
    return result;
}

namespace {

const PluginNewEachTime<SetTextureActionImpl> sSetTextureAction(kSetTextureActionClass, "ZStudio::SetTextureActionImpl",
                                                                "Set the texture of a RawShader", "zsscene");

} // namespace

} // namespace ZStudio
