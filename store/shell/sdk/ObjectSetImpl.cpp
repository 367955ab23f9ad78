#include "ObjectSetImpl.h"

#include "MarkModified.h"
#include "zio/CodedGroup.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"

namespace ZShell {

ZUtils::Result ObjectSetImpl::getKeys(ZUtils::SymbolIDCollector** out)
{
    ZUtils::CSymbolIDCollector keys;
    if (!keys)
        return ZUtils::lastError();
    keys->reserve(mObjects.count());
    for (auto& node : mObjects)
        keys->add(1, &node.key);
    *out = keys.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::getObject(uint32_t key, const ZUtils::UUID& iid, void** out)
{
    ZUtils::Ptr<ZUtils::Unknown>* member = mObjects.find(key);
    if (!member)
        return kObjectSetNoKey;
    if (!*member)
        return ZUtils::kSuccess;
    return (*member)->queryInterface(iid, out);
}

ZUtils::Result ObjectSetImpl::addObject(uint32_t key, ZUtils::Unknown* object)
{
    if (mObjects.contains(key))
        return kObjectSetKeyExists;
    if (!mObjects.insert(key, ZUtils::Ptr<ZUtils::Unknown>(object)))
        return ZUtils::kFailure;
    markObjectModified(static_cast<ObjectSet*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::removeObject(uint32_t key)
{
    if (!mObjects.remove(key))
        return kObjectSetNoKey;
    markObjectModified(static_cast<ObjectSet*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::getInterfaceId(ZUtils::UUID* out)
{
    *out = mMemberInterface;
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1 && version != 2)
        return ZUtils::kFailure;
    ZUtils::Result result = ZUtils::kSuccess;
    if (version >= 2) {
        ZUtils::UUID iid = mMemberInterface;
        result = codec->codeUUID("iid", &iid);
        if (ZUtils::failed(result))
            return result;
        mMemberInterface = iid;
    }
    result = ZIO::codeInGroup(codec, "objects", [&] { return codec->isReading() ? read(codec) : write(codec); });
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result ObjectSetImpl::write(ZIO::Codec* codec)
{
    size_t size = mObjects.count();
    ZUtils::Result result = codec->codeSizeT("size", &size);
    for (auto at = mObjects.begin(); ZUtils::succeeded(result) && at != mObjects.end(); ++at) {
        uint32_t key = at->key;
        ZUtils::Unknown* object = at->value.get();
        result = codec->codeSymbol("key", &key);
        if (ZUtils::succeeded(result))
            result = codec->codeObject("value", nullptr, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&object), 4);
    }
    return result;
}

ZUtils::Result ObjectSetImpl::read(ZIO::Codec* codec)
{
    // The members are replaced only when the whole stored form has been read. Each
    // member is read into its own node of the new table, which stays put when the
    // table is moved: a database may hand a stored member over only once it has
    // loaded it, after this call. A key stored twice is damage (both would be handed
    // into one place).
    Members read;
    size_t size = 0;
    ZUtils::Result result = ZIO::codeStoredCount(codec, "size", size);
    for (size_t i = 0; ZUtils::succeeded(result) && i < size; ++i) {
        uint32_t key = 0;
        result = codec->codeSymbol("key", &key);
        if (ZUtils::failed(result))
            break;
        if (read.contains(key)) {
            result = ZUtils::kInvalidData;
            break;
        }
        ZUtils::Ptr<ZUtils::Unknown>* member = read.findOrAdd(key);
        result = member ? codec->codeObject("value", nullptr, ZUtils::Unknown::kIID, member->putVoid(), 4)
                        : ZUtils::kFailure;
    }
    if (ZUtils::failed(result))
        return result;
    mObjects = std::move(read);
    return ZUtils::kSuccess;
}

} // namespace ZShell
