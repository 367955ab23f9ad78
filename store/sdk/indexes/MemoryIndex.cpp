#include "MemoryIndex.h"

#include <string.h>

#include "ListEnumerators.h"
#include "NameMessages.h"
#include "StoreLog.h"
#include "TextImpl.h"
#include "zstore/StoreResults.h"
#include "zstore/Text.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// A name with its leading "/" characters skipped, split at its first "/".
struct Split {
    explicit Split(const char* name) : trimmed(name)
    {
        while (*trimmed == '/')
            ++trimmed;
        slash = strchr(trimmed, '/');
    }
    bool path() const { return slash != nullptr; }
    ZUtils::String component() const
    {
        return ZUtils::String(trimmed, static_cast<uint32_t>(slash - trimmed), ZUtils::String::UTF8);
    }
    const char* rest() const { return slash + 1; }

    const char* trimmed;
    const char* slash;
};

} // namespace

ZUtils::Result MemoryIndex::getObjectLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                           ZUtils::WorkItem** item)
{
    *item = nullptr;
    const uint32_t oid = lookup(name);
    if (oid == 0)
        return kNoSuchObject;
    return mDatabase->getObjectLater(oid, interfaceId, out, item);
}

uint32_t MemoryIndex::lookup(const char* name)
{
    if (!name)
        return 0;
    const Split split(name);
    if (!split.path()) {
        const uint32_t* oid = mNames.find(ZUtils::String(split.trimmed));
        return oid ? *oid : 0;
    }
    const ZUtils::Ptr<Index>* nested = mFolders.find(split.component());
    return nested ? (*nested)->lookup(split.rest()) : 0;
}

const char* MemoryIndex::getName(uint32_t oid)
{
    const ZUtils::String* name = mIdNames.find(oid);
    return name ? name->utf8() : nullptr;
}

void MemoryIndex::forgetName(uint32_t oid, const char* name)
{
    const ZUtils::String* known = mIdNames.find(oid);
    if (known && *known == name)
        mIdNames.remove(oid);
}

ZUtils::Result MemoryIndex::add(const char* name, uint32_t oid)
{
    if (!name)
        return ZUtils::raiseError(ZUtils::kInvalidData, "An index binds only names", storeCategory().id());
    const Split split(name);
    if (!split.path()) {
        const ZUtils::String key(split.trimmed);
        if (const uint32_t* old = mNames.find(key); old && *old != oid)
            forgetName(*old, split.trimmed);
        if (!mNames.set(key, oid) || !mIdNames.set(oid, key))
            return ZUtils::kFailure;
        sendNameChanged(mDatabase, oid);
        return ZUtils::kSuccess;
    }
    const ZUtils::String component = split.component();
    ZUtils::Ptr<Index>* nested = mFolders.find(component);
    if (!nested) {
        ZUtils::Ptr<Index> created = ZUtils::make<MemoryIndex>(mDatabase);
        if (!created || !mFolders.insert(component, created))
            return ZUtils::kFailure;
        nested = mFolders.find(component);
    }
    ZUtils::Ptr<Index> folder = *nested;
    const uint32_t old = folder->lookup(split.rest());
    if (old && old != oid)
        forgetName(old, split.trimmed);
    ZUtils::Result result = folder->add(split.rest(), oid);
    if (ZUtils::failed(result))
        return result;
    return mIdNames.set(oid, ZUtils::String(split.trimmed)) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result MemoryIndex::remove(const char* name)
{
    if (!name)
        return ZUtils::kSuccess;
    const Split split(name);
    if (!split.path()) {
        const ZUtils::String key(split.trimmed);
        const uint32_t* bound = mNames.find(key);
        if (!bound)
            return ZUtils::kSuccess;
        const uint32_t oid = *bound;
        mNames.remove(key);
        forgetName(oid, split.trimmed);
        sendNameChanged(mDatabase, oid);
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<Index>* nested = mFolders.find(split.component());
    if (!nested)
        return ZUtils::raiseError(kNoSuchObject, nullptr, storeCategory().id());
    ZUtils::Ptr<Index> folder = *nested;
    const uint32_t oid = folder->lookup(split.rest());
    ZUtils::Result result = folder->remove(split.rest());
    if (ZUtils::succeeded(result) && oid)
        forgetName(oid, split.trimmed);
    return result;
}

ZUtils::Result MemoryIndex::enumerateNames(EnumText** out, const char* start, bool recursive)
{
    *out = nullptr;
    ZUtils::Ptr<EnumTextImpl> names = ZUtils::make<EnumTextImpl>();
    if (!names)
        return ZUtils::kFailure;
    const ZUtils::String last(start);
    for (const auto& node : mNames) {
        if (start && node.key > last)
            break;
        ZUtils::Ptr<Text> text;
        text.attach(TextImpl::create(node.key.utf8()));
        if (text)
            names->add(text.get());
    }
    if (recursive) {
        for (const auto& node : mFolders) {
            ZUtils::Ptr<EnumText> nested;
            if (ZUtils::failed(node.value->enumerateNames(nested.put(), start, recursive)))
                continue;
            ZUtils::Ptr<Text> text;
            while (nested->next(1, text.put(), nullptr) == ZUtils::kSuccess)
                names->add(text.get());
        }
    }
    *out = names.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryIndex::enumerateOids(EnumOID** out)
{
    *out = nullptr;
    ZUtils::Ptr<EnumOIDImpl> ids = ZUtils::make<EnumOIDImpl>();
    if (!ids)
        return ZUtils::kFailure;
    for (const auto& node : mNames)
        ids->add(node.value);
    *out = ids.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryIndex::setReverseIndex(ReverseIndex*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result MemoryIndex::getReverseIndex(ReverseIndex** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

} // namespace ZStore
