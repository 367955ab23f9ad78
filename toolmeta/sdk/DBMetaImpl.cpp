#include "DBMetaImpl.h"

#include <algorithm>

#include "ToolMetaSupport.h"
#include "zio/StoredCount.h"
#include "zio/StoredList.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"
#include "zstore/Text.h"
#include "zutils/Log.h"

namespace ZToolMeta {

void DBMetaImpl::markModified()
{
    ZToolMeta::markModified(static_cast<DBMeta*>(this));
}

ZUtils::Result DBMetaImpl::setWrittenCount(uint32_t count)
{
    if (count != mWrittenCount) {
        mWrittenCount = count;
        markModified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DBMetaImpl::setObjectCount(uint32_t count)
{
    if (count != mObjectCount) {
        mObjectCount = count;
        markModified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DBMetaImpl::getUsedDatabase(uint32_t index, ZUtils::UUID* databaseId, uint32_t* refCount)
{
    if (index >= mUsedDatabases.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", logCategory());
    *databaseId = mUsedDatabases[index].databaseId;
    *refCount = mUsedDatabases[index].refCount;
    return ZUtils::kSuccess;
}

std::vector<DBMetaImpl::UsedDatabase>::iterator DBMetaImpl::findUsedDatabase(const ZUtils::UUID& databaseId)
{
    return std::find_if(mUsedDatabases.begin(), mUsedDatabases.end(),
                        [&](const UsedDatabase& entry) { return entry.databaseId == databaseId; });
}

ZUtils::Result DBMetaImpl::addUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count)
{
    auto entry = findUsedDatabase(databaseId);
    if (entry != mUsedDatabases.end()) {
        entry->refCount += count;
    } else {
        mUsedDatabases.push_back({databaseId, count});
        CMetaManager manager;
        ZUtils::Ptr<ZStore::Text> name;
        if (manager && ZUtils::succeeded(manager->getDatabaseName(databaseId, name.put())) && name)
            setDatabaseNameHint(databaseId, name->getText());
    }
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result DBMetaImpl::removeUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count)
{
    auto entry = findUsedDatabase(databaseId);
    if (entry == mUsedDatabases.end()) {
        Z_LOG_WARNING(kCategoryName, "Attempt to remove un-used database.");
        return ZUtils::kSuccess;
    }
    entry->refCount = count > entry->refCount ? 0 : entry->refCount - count;
    if (entry->refCount == 0)
        mUsedDatabases.erase(entry);
    markModified();
    return ZUtils::kSuccess;
}

bool DBMetaImpl::usesDatabase(const ZUtils::UUID& databaseId)
{
    return findUsedDatabase(databaseId) != mUsedDatabases.end();
}

ZUtils::Result DBMetaImpl::setDatabaseNameHint(const ZUtils::UUID& databaseId, const char* name)
{
    std::string text = name ? name : "";
    auto entry = mNameHints.find(databaseId);
    if (entry != mNameHints.end() && entry->second == text)
        return ZUtils::kSuccess;
    mNameHints[databaseId] = text;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result DBMetaImpl::removeDatabaseNameHint(const ZUtils::UUID& databaseId)
{
    if (mNameHints.erase(databaseId) != 0)
        markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result DBMetaImpl::getDatabaseNameHint(const ZUtils::UUID& databaseId, ZStore::Text** out)
{
    *out = nullptr;
    auto entry = mNameHints.find(databaseId);
    if (entry == mNameHints.end())
        return ZUtils::kFailure;
    return ZStore::newText(entry->second.c_str(), out);
}

ZUtils::Result DBMetaImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->codeUInt32("writtenCount", &mWrittenCount);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("objectCount", &mObjectCount);
    if (ZUtils::succeeded(result))
        result = persistUsedDatabases(codec);
    if (ZUtils::succeeded(result))
        result = persistNameHints(codec);
    if (ZUtils::succeeded(result) && version >= 2)
        result = persistRegistries(codec);
    return result;
}

ZUtils::Result DBMetaImpl::persistUsedDatabases(ZIO::Codec* codec)
{
    return ZIO::codeStoredList(codec, "usedDBs", mUsedDatabases, [&](UsedDatabase& entry) {
        ZUtils::Result result = codec->beginGroup("element");
        if (ZUtils::succeeded(result))
            result = codec->codeUUID("dbid", &entry.databaseId);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("refCount", &entry.refCount);
        if (ZUtils::succeeded(result))
            result = codec->endGroup("element");
        return result;
    });
}

ZUtils::Result DBMetaImpl::persistNameHints(ZIO::Codec* codec)
{
    size_t size = mNameHints.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "dbNameHint", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mNameHints.clear();
        for (size_t i = 0; i < size; ++i) {
            ZUtils::UUID key{};
            std::string value;
            ZUtils::Result read = codec->codeUUID("key", &key);
            if (ZUtils::succeeded(read))
                read = ZIO::codeTextGroup(codec, "value", value);
            if (ZUtils::succeeded(read))
                mNameHints[key] = value;
            else if (ZIO::storedListEnds(read))
                break;
        }
    } else {
        for (auto& [key, value] : mNameHints) {
            ZUtils::UUID id = key;
            result = codec->codeUUID("key", &id);
            if (ZUtils::succeeded(result))
                result = ZIO::codeTextGroup(codec, "value", value);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("dbNameHint");
}

ZUtils::Result DBMetaImpl::persistRegistries(ZIO::Codec* codec)
{
    return ZIO::codeStoredList(codec, "usedRegistries", mUsedRegistries,
                               [&](std::string& element) { return ZIO::codeTextGroup(codec, "element", element); });
}

} // namespace ZToolMeta
