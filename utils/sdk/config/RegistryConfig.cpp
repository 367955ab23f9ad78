#include "RegistryConfig.h"

#include <string>

#include "zutils/Allocator.h"
#include "zutils/Collectors.h"

#include "zutilsdata23.h"

#include "ComponentCategories.h"
#include "ConfigSupport.h"

namespace ZUtils {

namespace {

using ZRegistry::Status;

constexpr const char kStoreRoot[] = "Software\\CorvaneSoft\\";

// A dotted path as a key path: every "." becomes "\".
std::string keyPathOf(const char* dotted)
{
    std::string path = dotted ? dotted : "";
    for (char& c : path) {
        if (c == '.')
            c = '\\';
    }
    return path;
}

// The text after the last "\", or the whole path.
String lastComponent(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    return String(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

// Missing keys and values are ordinary answers (kFailure, nothing raised); any
// other failure of the registry is raised with the given text and the registry's.
Result registryFailure(Status status, const char* format, const char* first, const char* second = nullptr)
{
    if (status == Status::NotFound || status == Status::WrongType)
        return kFailure;
    String text;
    if (second)
        text.printf(format, first, second, ZRegistry::statusText(status));
    else
        text.printf(format, first, ZRegistry::statusText(status));
    return raiseError(kFailure, text.utf8(), gUtilsCategory.id());
}

Result handOut(const ZRegistry::Key& key, const String& name, ConfigEntry** out)
{
    CAllocator::theAllocator(); // makes sure the internal allocator exists
    RegistryEntryImpl* entry = new (internalAllocator()) RegistryEntryImpl(key, name);
    if (!entry) {
        *out = nullptr;
        return raiseError(kFailure, "Not enough memory for a configuration entry", gUtilsCategory.id());
    }
    *out = entry;
    return kSuccess;
}

} // namespace

Result RegistryConfigImpl::openEntry(const char* path, bool create, ConfigEntry** out)
{
    *out = nullptr;
    const std::string relative = keyPathOf(path);
    const std::string full = kStoreRoot + relative;
    ZRegistry::Key key;
    const Status status = create ? ZRegistry::Key().create(full, key) : ZRegistry::Key().open(full, key);
    if (status != Status::Ok) {
        if (!create && status == Status::InvalidName)
            return kFailure;
        return registryFailure(status, "Could not open registry entry '%s': %s", path ? path : "");
    }
    return handOut(key, lastComponent(relative), out);
}

Result RegistryConfigImpl::getEntries(Unknown** out)
{
    *out = nullptr;
    Ptr<ConfigEntry> top;
    const Result result = openEntry("", false, top.put());
    if (failed(result)) {
        // No setting has been stored yet: an empty list.
        CUnknownCollector empty;
        if (!empty)
            return lastError();
        *out = empty.detach();
        return kSuccess;
    }
    return top->getChildren(out);
}

Result RegistryConfigImpl::importEntry(ConfigEntry* source, const char* parentPath)
{
    return importConfigEntry(this, source, parentPath);
}

Result RegistryEntryImpl::openChild(const char* name, ConfigEntry** out)
{
    *out = nullptr;
    const std::string relative = keyPathOf(name);
    ZRegistry::Key child;
    const Status status = mKey.open(relative, child);
    if (status == Status::InvalidName)
        return kFailure;
    if (status != Status::Ok)
        return registryFailure(status, "Could not open child registry entry '%s': %s", name ? name : "");
    return handOut(child, lastComponent(relative), out);
}

Result RegistryEntryImpl::createChild(const char* name, ConfigEntry** out)
{
    *out = nullptr;
    const std::string relative = keyPathOf(name);
    ZRegistry::Key child;
    bool existed = false;
    const Status status = mKey.create(relative, child, &existed);
    if (status != Status::Ok)
        return registryFailure(status, "Could not create child registry entry '%s': %s", name ? name : "");
    if (existed)
        return kFailure;
    return handOut(child, lastComponent(relative), out);
}

Result RegistryEntryImpl::removeChild(const char* name)
{
    const Status status = mKey.deleteTree(keyPathOf(name));
    if (status == Status::InvalidName)
        return kFailure;
    if (status != Status::Ok)
        return registryFailure(status, "Could not remove child registry entry '%s': %s", name ? name : "");
    return kSuccess;
}

Result RegistryEntryImpl::getChildren(Unknown** out)
{
    *out = nullptr;
    CUnknownCollector children;
    if (!children)
        return lastError();
    std::string childName;
    for (uint32_t index = 0; mKey.enumSubKey(index, childName) == Status::Ok; ++index) {
        Ptr<ConfigEntry> child;
        ZRegistry::Key key;
        if (mKey.open(childName, key) != Status::Ok || failed(handOut(key, String(childName.c_str()), child.put())))
            continue;
        Unknown* item = child.get();
        children->add(1, &item);
    }
    *out = children.detach();
    return kSuccess;
}

Result RegistryEntryImpl::getValueNames(Unknown** out)
{
    *out = nullptr;
    CStringCollector names;
    if (!names)
        return lastError();
    std::string valueName;
    for (uint32_t index = 0; mKey.enumValue(index, valueName) == Status::Ok; ++index) {
        const char* item = valueName.c_str();
        names->add(1, &item);
    }
    *out = names.detach();
    return kSuccess;
}

Result RegistryEntryImpl::getUInt(const char* valueName, uint32_t* value)
{
    uint32_t number;
    const Status status = mKey.getDWord(valueName ? valueName : "", number);
    if (status != Status::Ok)
        return kFailure;
    *value = number;
    return kSuccess;
}

Result RegistryEntryImpl::setUInt(const char* valueName, uint32_t value)
{
    const Status status = mKey.setDWord(valueName ? valueName : "", value);
    if (status != Status::Ok)
        return registryFailure(status, "Could not set registry value '%s' on '%s': %s", valueName ? valueName : "",
                               mName.utf8());
    return kSuccess;
}

Result RegistryEntryImpl::getString(const char* valueName, char* buffer, uint32_t* size)
{
    std::string text;
    const Status status = mKey.getString(valueName ? valueName : "", text);
    if (status != Status::Ok)
        return kFailure;
    if (text.empty() && buffer) {
        if (*size >= 1)
            buffer[0] = '\0';
        *size = 1;
        return kSuccess;
    }
    copyConfigText(text.c_str(), static_cast<uint32_t>(text.size()), buffer, size);
    return kSuccess;
}

Result RegistryEntryImpl::setString(const char* valueName, const char* text)
{
    const Status status = mKey.setString(valueName ? valueName : "", text ? text : "");
    if (status != Status::Ok)
        return registryFailure(status, "Could not set registry value '%s' on '%s': %s", valueName ? valueName : "",
                               mName.utf8());
    return kSuccess;
}

} // namespace ZUtils
