// The registry store: sections are keys under "Software\CorvaneSoft\" of the
// per-user registry, integers DWORD values and texts SZ values.
#pragma once

#include "zregistry/Registry.h"
#include "zutils/Config.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace ZUtils {

class RegistryConfigImpl final : public Implement<ConfigHost> {
public:
    Result openEntry(const char* path, bool create, ConfigEntry** out) override;
    Result getEntries(Unknown** out) override;
    Result importEntry(ConfigEntry* source, const char* parentPath) override;
};

// One open key. Made from the internal allocator, so that the store can be read
// while the process allocator is being chosen.
class RegistryEntryImpl final : public ImplementInt<ConfigEntry> {
public:
    RegistryEntryImpl(const ZRegistry::Key& key, const String& name) : mKey(key), mName(name) {}

    const char* name() override { return mName.utf8(); }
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
    ZRegistry::Key mKey;
    String mName;
};

} // namespace ZUtils
