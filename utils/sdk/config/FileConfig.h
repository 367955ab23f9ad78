// The file store: the whole tree of the file ".zsdkrc" in the user's home folder,
// read once when first needed and written back after every change.
#pragma once

#include "zutils/Config.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

#include "ConfigTree.h"

namespace ZUtils {

class FileConfigImpl final : public Implement<FileConfigHost> {
public:
    Result openEntry(const char* path, bool create, ConfigEntry** out) override;
    Result getEntries(Unknown** out) override;
    Result importEntry(ConfigEntry* source, const char* parentPath) override;
    const char* getPath() override;
    Result setPath(const char* path) override;

    // The file, read on first use (null only when no memory could be had).
    ConfigFile* file();
    // A new entry object for the section, handed out in `out`.
    Result handOut(ConfigNode* node, ConfigEntry** out);

private:
    bool mPathSet = false;
    String mPath;
    Ptr<ConfigFile> mFile;
};

class FileEntryImpl final : public ImplementInt<ConfigEntry> {
public:
    FileEntryImpl(ConfigNode* node, FileConfigImpl* store) : mNode(node), mStore(store) {}

    const char* name() override { return mNode->name().utf8(); }
    Result openChild(const char* name, ConfigEntry** out) override;
    Result createChild(const char* name, ConfigEntry** out) override;
    Result removeChild(const char* name) override;
    Result getChildren(Unknown** out) override;
    Result getValueNames(Unknown** out) override;
    Result getUInt(const char* valueName, uint32_t* value) override;
    Result setUInt(const char* valueName, uint32_t value) override;
    Result getString(const char* valueName, char* buffer, uint32_t* size) override;
    Result setString(const char* valueName, const char* text) override;

private:
    // The dotted path of a child of this section.
    String childPath(const char* name) const;
    Result setText(const char* valueName, const char* text);

    Ptr<ConfigNode> mNode;
    Ptr<FileConfigImpl> mStore;
};

} // namespace ZUtils
