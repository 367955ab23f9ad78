#include "FileConfig.h"

#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "zutils/Collectors.h"

#include "zutilsdata23.h"

#include "ComponentCategories.h"
#include "ConfigSupport.h"

namespace ZUtils {

namespace {

String homeFolder()
{
    if (const char* home = getenv("HOME"); home && *home)
        return String(home);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return String(entry->pw_dir);
    return String("/tmp");
}

Result collectSections(FileConfigImpl* store, ConfigNode* node, Unknown** out)
{
    *out = nullptr;
    CUnknownCollector sections;
    if (!sections)
        return lastError();
    for (const Ptr<ConfigNode>& child : node->children()) {
        Ptr<ConfigEntry> entry;
        if (failed(store->handOut(child.get(), entry.put())))
            continue;
        Unknown* item = entry.get();
        sections->add(1, &item);
    }
    *out = sections.detach();
    return kSuccess;
}

} // namespace

ConfigFile* FileConfigImpl::file()
{
    if (mFile)
        return mFile.get();
    if (!mPathSet) {
        mPath = homeFolder();
        mPath += "/.zsdkrc";
        mPathSet = true;
    }
    Ptr<ConfigNode> root;
    root.attach(newConfigNode(String()));
    if (!root)
        return nullptr;
    CAllocator::theAllocator();
    ConfigFile* file = new (internalAllocator()) ConfigFile(mPath, root.get());
    if (!file)
        return nullptr;
    mFile.attach(file);
    file->read();
    return file;
}

Result FileConfigImpl::handOut(ConfigNode* node, ConfigEntry** out)
{
    FileEntryImpl* entry = new (internalAllocator()) FileEntryImpl(node, this);
    *out = entry;
    if (!entry)
        return raiseError(kFailure, "Not enough memory for a configuration entry", gUtilsCategory.id());
    return kSuccess;
}

Result FileConfigImpl::openEntry(const char* path, bool create, ConfigEntry** out)
{
    *out = nullptr;
    ConfigFile* config = file();
    if (!config)
        return kFailure;
    ConfigNode* node = config->findSection(String(path ? path : ""), create);
    if (!node)
        return kFailure;
    return handOut(node, out);
}

Result FileConfigImpl::getEntries(Unknown** out)
{
    ConfigFile* config = file();
    if (!config) {
        *out = nullptr;
        return kFailure;
    }
    return collectSections(this, config->root(), out);
}

Result FileConfigImpl::importEntry(ConfigEntry* source, const char* parentPath)
{
    return importConfigEntry(this, source, parentPath);
}

const char* FileConfigImpl::getPath()
{
    return mPathSet ? mPath.utf8() : nullptr;
}

Result FileConfigImpl::setPath(const char* path)
{
    if (mFile || !path)
        return kFailure;
    mPath = path;
    mPathSet = true;
    return kSuccess;
}

String FileEntryImpl::childPath(const char* name) const
{
    String path = mNode->path();
    path += ".";
    path += name ? name : "";
    return path;
}

Result FileEntryImpl::openChild(const char* name, ConfigEntry** out)
{
    *out = nullptr;
    ConfigNode* child = mStore->file()->findSection(childPath(name), false);
    return child ? mStore->handOut(child, out) : kFailure;
}

Result FileEntryImpl::createChild(const char* name, ConfigEntry** out)
{
    *out = nullptr;
    ConfigNode* child = mStore->file()->findSection(childPath(name), true);
    return child ? mStore->handOut(child, out) : kFailure;
}

Result FileEntryImpl::removeChild(const char* name)
{
    ConfigFile* config = mStore->file();
    ConfigNode* child = config->findSection(childPath(name), false);
    if (!child || !child->parent())
        return kFailure;
    child->parent()->removeChild(child);
    return config->write();
}

Result FileEntryImpl::getChildren(Unknown** out)
{
    mStore->file();
    return collectSections(mStore.get(), mNode.get(), out);
}

Result FileEntryImpl::getValueNames(Unknown** out)
{
    *out = nullptr;
    mStore->file();
    CStringCollector names;
    if (!names)
        return lastError();
    for (const Ptr<ConfigLeaf>& value : mNode->values()) {
        const char* name = value->name().utf8();
        names->add(1, &name);
    }
    *out = names.detach();
    return kSuccess;
}

Result FileEntryImpl::getUInt(const char* valueName, uint32_t* value)
{
    mStore->file();
    const ConfigLeaf* leaf = mNode->findValue(String(valueName ? valueName : ""));
    if (!leaf)
        return kFailure;
    const char* text = leaf->text().utf8();
    const size_t length = strlen(text);
    // Decimal digits only, and within 32 bits.
    if (length == 0 || strspn(text, "0123456789") != length)
        return kFailure;
    errno = 0;
    const unsigned long long number = strtoull(text, nullptr, 10);
    if (errno != 0 || number > 0xFFFFFFFFull)
        return kFailure;
    *value = static_cast<uint32_t>(number);
    return kSuccess;
}

Result FileEntryImpl::setUInt(const char* valueName, uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "%u", value);
    return setText(valueName, text);
}

Result FileEntryImpl::getString(const char* valueName, char* buffer, uint32_t* size)
{
    mStore->file();
    const ConfigLeaf* leaf = mNode->findValue(String(valueName ? valueName : ""));
    if (!leaf)
        return kFailure;
    const String& text = leaf->text();
    copyConfigText(text.utf8(), static_cast<uint32_t>(strlen(text.utf8())), buffer, size);
    return kSuccess;
}

Result FileEntryImpl::setString(const char* valueName, const char* text)
{
    if (!text)
        return raiseError(kFailure);
    return setText(valueName, text);
}

Result FileEntryImpl::setText(const char* valueName, const char* text)
{
    ConfigFile* config = mStore->file();
    const String name(valueName ? valueName : "");
    String valuePath = mNode->path();
    if (mNode->parent()) {
        valuePath += ".";
    }
    valuePath += name;
    if (strchr(name.utf8(), '.') || !ConfigFile::storable(valuePath))
        return raiseErrorf(kFailure, gUtilsCategory.id(), "The configuration file cannot hold the value '%s'",
                           valuePath.utf8());
    ConfigLeaf* leaf = mNode->findOrAddValue(name);
    if (!leaf)
        return raiseError(kFailure, "Not enough memory for a configuration value", gUtilsCategory.id());
    leaf->setText(String(text));
    return config->write();
}

} // namespace ZUtils
