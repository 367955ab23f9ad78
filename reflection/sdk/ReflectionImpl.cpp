#include "ReflectionImpl.h"

#include <string_view>

#include "InterfaceImpl.h"
#include "NamespaceImpl.h"
#include "StoredFields.h"
#include "zio/StoredVersion.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zutils/Allocator.h"

namespace ZReflection {

namespace {

// Replaces every occurrence, scanning on after each replacement.
void replaceAll(std::string& text, std::string_view what, std::string_view with)
{
    std::string replaced;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        replaced.append(text, from, at - from);
        replaced.append(with);
        from = at + what.size();
    }
    replaced.append(text, from, std::string::npos);
    text = std::move(replaced);
}

std::string fullNameOf(Namespace* parent)
{
    const char* name = parent ? parent->getFullName() : nullptr;
    return name ? name : "";
}

std::string composeFullName(const std::string& parentName, const char* name)
{
    std::string fullName = parentName;
    if (!fullName.empty())
        fullName += "::";
    fullName += name ? name : "";
    return fullName;
}

const char* skipColons(const char* name)
{
    if (!name)
        return "";
    while (*name == ':')
        ++name;
    return name;
}

// Splits "Scope::member" at its last "::"; false when the text has no proper one.
bool splitQualified(const char* qualifiedName, std::string& scope, std::string& member)
{
    const std::string text = qualifiedName ? qualifiedName : "";
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon < 2 || text[colon - 1] != ':')
        return false;
    scope = text.substr(0, colon - 1);
    member = text.substr(colon + 1);
    return true;
}

// The entry resolved: 0x80000000 without an entry, 0 and null when it does not resolve.
template <class Key, class T>
ZUtils::Result findEntry(std::map<Key, ZStore::Ref<T>>& entries, const Key& key, T** out)
{
    *out = nullptr;
    auto found = entries.find(key);
    if (found == entries.end())
        return ZUtils::kFailure;
    if (ZUtils::succeeded(found->second.resolve()) && found->second.get()) {
        *out = found->second.get();
        (*out)->addRef();
    }
    return ZUtils::kSuccess;
}

} // namespace

void ReflectionImpl::markModified()
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(static_cast<Reflection*>(this))))
        stored->setModified(true);
}

ZUtils::Result ReflectionImpl::createDescription(const std::string& objectName, const ZUtils::UUID& classId,
                                                 const ZUtils::UUID& interfaceId, void** out)
{
    ZStore::CDatabaseManager manager;
    if (!manager)
        return ZUtils::kFailure;
    return manager->createObject(static_cast<Reflection*>(this), objectName.c_str(), classId, interfaceId, out);
}

ZUtils::Result ReflectionImpl::getRoot(Namespace** out)
{
    *out = nullptr;
    if (mRoot.hasIdentifier() || mRoot.get()) {
        if (ZUtils::succeeded(mRoot.resolve()) && mRoot.get()) {
            *out = mRoot.get();
            (*out)->addRef();
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<Namespace> root;
    ZUtils::Result result = createDescription("reflection/root", CNamespace::kCLSID, Namespace::kIID, root.putVoid());
    if (ZUtils::failed(result))
        return result;
    mRoot = root.get();
    markModified();
    *out = root.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ReflectionImpl::findNamespace(const char* fullName, Namespace** out)
{
    return findEntry(mNamespaces, std::string(skipColons(fullName)), out);
}

ZUtils::Result ReflectionImpl::findInterface(const char* fullName, Interface** out)
{
    return findEntry(mInterfaces, std::string(skipColons(fullName)), out);
}

ZUtils::Result ReflectionImpl::findInterface(const ZUtils::UUID& iid, Interface** out)
{
    return findEntry(mIids, iid, out);
}

ZUtils::Result ReflectionImpl::findMethod(const char* qualifiedName, Method** out)
{
    *out = nullptr;
    std::string scope, member;
    if (!splitQualified(qualifiedName, scope, member))
        return ZUtils::kFailure;
    ZUtils::Ptr<Interface> description;
    if (ZUtils::failed(findInterface(scope.c_str(), description.put())) || !description)
        return ZUtils::kFailure;
    return description->getMethod(member.c_str(), out);
}

ZUtils::Result ReflectionImpl::findConstant(const char* qualifiedName, Constant** out)
{
    *out = nullptr;
    std::string scope, member;
    if (!splitQualified(qualifiedName, scope, member))
        return ZUtils::kFailure;
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<Namespace> space;
    if (ZUtils::succeeded(findNamespace(scope.c_str(), space.put())) && space)
        result = space->getConstant(member.c_str(), out);
    if (ZUtils::failed(result) || !*out) {
        ZUtils::Ptr<Interface> description;
        if (ZUtils::succeeded(findInterface(scope.c_str(), description.put())) && description)
            result = description->getConstant(member.c_str(), out);
    }
    return result;
}

ZUtils::Result ReflectionImpl::createNamespace(Namespace* parent, const char* name, const char* description,
                                               Namespace** out)
{
    if (out)
        *out = nullptr;
    const std::string parentName = fullNameOf(parent);
    std::string objectName = "reflection/" + parentName + "/" + (name ? name : "") + "/namespace";
    replaceAll(objectName, "::", "/");
    replaceAll(objectName, "//", "/");

    ZUtils::Ptr<Namespace> made;
    ZUtils::Result result = createDescription(objectName, CNamespace::kCLSID, Namespace::kIID, made.putVoid());
    if (ZUtils::failed(result))
        return result;
    const std::string fullName = composeFullName(parentName, name);
    static_cast<NamespaceImpl*>(made.get())->define(fullName.c_str(), description);
    mNamespaces.insert_or_assign(fullName, ZStore::Ref<Namespace>(made.get()));
    if (parent)
        parent->addNamespace(name, made.get());
    markModified();
    if (out)
        *out = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ReflectionImpl::createInterface(Namespace* parent, const char* name, const char* description,
                                               const ZUtils::UUID* iid, uint32_t virtualTableOffset, Interface** out)
{
    if (out)
        *out = nullptr;
    const std::string parentName = fullNameOf(parent);
    std::string objectName = "reflection/" + parentName + "/" + (name ? name : "");
    replaceAll(objectName, "::", "/");

    ZUtils::Ptr<Interface> made;
    ZUtils::Result result = createDescription(objectName, CInterface::kCLSID, Interface::kIID, made.putVoid());
    if (ZUtils::failed(result))
        return result;
    const std::string fullName = composeFullName(parentName, name);
    static_cast<InterfaceImpl*>(made.get())->define(fullName.c_str(), description, iid, virtualTableOffset);
    if (iid)
        mIids.insert_or_assign(*iid, ZStore::Ref<Interface>(made.get()));
    mInterfaces.insert_or_assign(fullName, ZStore::Ref<Interface>(made.get()));
    if (parent)
        parent->addInterface(name, made.get());
    markModified();
    if (out)
        *out = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ReflectionImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = mRoot.code(codec, "root");
    if (ZUtils::succeeded(result))
        result = codeMap(codec, "iids", mIids, [&](ZUtils::UUID& key) { return codec->codeUUID("key", &key); });
    if (ZUtils::succeeded(result))
        result = codeNameMap(codec, "interfaces", mInterfaces);
    if (ZUtils::succeeded(result))
        result = codeNameMap(codec, "namespaces", mNamespaces);
    return result;
}

} // namespace ZReflection
