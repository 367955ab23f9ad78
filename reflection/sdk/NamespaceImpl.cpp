#include "NamespaceImpl.h"

#include "StoredFields.h"
#include "zio/StoredVersion.h"

namespace ZReflection {

namespace {

// The entries that resolve, in ascending name order.
template <class T>
ZUtils::Result collectEntries(std::map<std::string, ZStore::Ref<T>>& entries, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    for (auto& entry : entries) {
        if (ZUtils::failed(entry.second.resolve()) || !entry.second.get())
            continue;
        ZUtils::Unknown* item = entry.second.get();
        collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

template <class T>
ZUtils::Result findEntry(std::map<std::string, ZStore::Ref<T>>& entries, const char* name, T** out)
{
    *out = nullptr;
    auto found = entries.find(name ? name : "");
    if (found == entries.end() || ZUtils::failed(found->second.resolve()) || !found->second.get())
        return ZUtils::kFailure;
    *out = found->second.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

} // namespace

void NamespaceImpl::define(const char* fullName, const char* description)
{
    setNames(fullName, description);
    markModified();
}

const char* NamespaceImpl::getName()
{
    return mFullName.empty() ? nullptr : shortName();
}

ZUtils::Result NamespaceImpl::getInterfaces(ZUtils::UnknownCollector** out)
{
    return collectEntries(mInterfaces, out);
}

ZUtils::Result NamespaceImpl::getInterface(const char* name, Interface** out)
{
    return findEntry(mInterfaces, name, out);
}

ZUtils::Result NamespaceImpl::addInterface(const char* name, Interface* description)
{
    // Marked modified like a new child namespace, so that the entry is written.
    mInterfaces.try_emplace(name ? name : "", description);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result NamespaceImpl::getNamespaces(ZUtils::UnknownCollector** out)
{
    return collectEntries(mNamespaces, out);
}

ZUtils::Result NamespaceImpl::getNamespace(const char* name, Namespace** out)
{
    return findEntry(mNamespaces, name, out);
}

ZUtils::Result NamespaceImpl::addNamespace(const char* name, Namespace* child)
{
    mNamespaces.try_emplace(name ? name : "", child);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result NamespaceImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codeText(codec, "fullName", mFullName);
    if (ZUtils::succeeded(result))
        result = codeText(codec, "description", mDescription);
    if (ZUtils::succeeded(result))
        result = codeVector(codec, "constants", mConstants.records(),
                            [&](ConstantRecord& constant) { return codeConstantRecord(codec, constant, version); });
    if (ZUtils::succeeded(result))
        result = codeNameMap(codec, "namespaces", mNamespaces);
    if (ZUtils::succeeded(result))
        result = codeNameMap(codec, "interfaces", mInterfaces);
    if (codec->isReading())
        mConstants.renumber();
    return result;
}

ZUtils::Result NamespaceImpl::onLoaded()
{
    mConstants.renumber();
    return ZUtils::kSuccess;
}

} // namespace ZReflection
