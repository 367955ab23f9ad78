#include "SetTextureAction.h"

#include "StateDescriptions.h"
#include "zio/Persistent.h"
#include "zmessage/Message.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

ZUtils::Ptr<Entry> entryOf(uint32_t key)
{
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
    if (key && manager)
        manager->findEntryById(ObjectId{0, key}, entry.put());
    return entry;
}

uint32_t keyOf(Entry* entry)
{
    return entry ? readObjectKey(entry).number : 0;
}

// Tells the host's listeners that the entry changed.
void tellChanged(Entry* entry)
{
    ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
    ZUtils::Ptr<MessageService> messages = getMessageService();
    ZMessage::CMessage message;
    if (!manager || !messages || !message)
        return;
    message->setType(kEntryChangedMessage);
    message->addObjectField(kEntryField, entry);
    messages->send(manager.get(), nullptr, message.get());
}

void markModified(Entry* entry)
{
    ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
    if (entry && manager)
        manager->entryModified(entry);
}

} // namespace

SetTextureActionImpl::SetTextureActionImpl() : StoredActionBase(kSetTextureActionClass, kVersion, "") {}

SetTextureActionImpl::SetTextureActionImpl(Entry* shader, Entry* texture, uint32_t symbol)
    : StoredActionBase(kSetTextureActionClass, kVersion, ""), mShader(keyOf(shader)), mTexture(keyOf(texture)),
      mSymbol(symbol)
{
    ZUtils::Ptr<ZRender::RawShader> raw;
    ZUtils::Ptr<ZRender::Texture> before;
    ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
    ZUtils::Ptr<Entry> beforeEntry;
    if (shader && manager && ZUtils::succeeded(shader->getObject(ZRender::RawShader::kIID, raw.putVoid())) && raw &&
        ZUtils::succeeded(raw->getTexture(symbol, before.put())) && before &&
        ZUtils::succeeded(manager->findEntry(before.get(), beforeEntry.put())))
        mBefore = keyOf(beforeEntry.get());
}

const char* SetTextureActionImpl::getDescription()
{
    ZUtils::Ptr<Entry> shader = entryOf(mShader);
    ZUtils::Ptr<Entry> texture = entryOf(mTexture);
    const std::string shaderName = shader ? shader->getName() : "";
    const std::string symbolName = symbolText(mSymbol);
    if (texture)
        mDescription = "Set " + shaderName + " " + symbolName + " to " + texture->getName();
    else
        mDescription = "Remove " + symbolName + " from " + shaderName + " ";
    return mDescription.c_str();
}

ZUtils::Result SetTextureActionImpl::apply(uint32_t textureKey)
{
    ZUtils::Ptr<Entry> shader = entryOf(mShader);
    if (!shader)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZRender::RawShader> raw;
    if (ZUtils::failed(shader->getObject(ZRender::RawShader::kIID, raw.putVoid())) || !raw)
        return ZUtils::kFailure;
    ZUtils::Ptr<Entry> texture = entryOf(textureKey);
    ZUtils::Ptr<ZRender::Texture> object;
    if (texture)
        texture->getObject(ZRender::Texture::kIID, object.putVoid());
    const ZUtils::Result result = raw->setTexture(mSymbol, object.get());
    if (ZUtils::succeeded(result)) {
        markModified(shader.get());
        for (uint32_t key : {mTexture, mBefore})
            markModified(entryOf(key).get());
    }
    tellChanged(shader.get());
    return result;
}

ZUtils::Result SetTextureActionImpl::persistFields(ZIO::Codec* archive, uint32_t)
{
    ZUtils::Result result = archive->codeUInt32("shader", &mShader);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("texture", &mTexture);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("before", &mBefore);
    if (ZUtils::succeeded(result))
        result = archive->codeSymbol("symbol", &mSymbol);
    return result;
}

namespace {

const PluginClass<ZUtils::NonAggregatableFactoryImpl<SetTextureActionImpl>> sAction(kSetTextureActionClass,
                                                                                    "ZStudio::SetTextureActionImpl",
                                                                                    "Set the texture of a RawShader",
                                                                                    "zsscene");

} // namespace

} // namespace ZStudio
