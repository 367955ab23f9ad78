// The configuration store: named settings in sections with dotted names
// ("ZSDK.Log", "ZCom.UUID"), each section holding child sections and named values
// that are unsigned integers or UTF-8 texts.
//
//     ZUtils::CDefaultConfig config;                 // the per-user registry store
//     ZUtils::Ptr<ZUtils::ConfigEntry> log;
//     if (ZUtils::succeeded(config->openEntry("ZSDK.Log", false, log.put()))) {
//         uint32_t level;
//         if (ZUtils::succeeded(log->getUInt("Level", &level))) ...
//     }
//
// The default store keeps sections as keys under "Software\CorvaneSoft\" of the
// per-user registry (integers and texts are two value types there, each readable
// only with its own operation). The file store ("ZUtils::CFileConfig") keeps every
// value as text in "$HOME/.zsdkrc", one "section.name=text" line per value, and is
// used only when created by its class id. Missing sections or values answer
// kFailure without raising anything.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

class ConfigEntry : public Unknown {
public:
    Z_INTERFACE(ConfigEntry, Unknown, "{7BAD8DE4-19F6-11DE-B3EC-028037100300}");

    // The entry's name: the last component of its path.
    virtual const char* name() = 0;
    // The existing child (a dotted path relative to this entry); kFailure when missing.
    virtual Result openChild(const char* name, ConfigEntry** out) = 0;
    // Registry store: makes the child, kFailure when it exists already.
    // File store: the child, made when missing.
    virtual Result createChild(const char* name, ConfigEntry** out) = 0;
    // Removes the child with all its values and descendants; kFailure when missing.
    virtual Result removeChild(const char* name) = 0;
    // An object collector of the child entries (as ConfigEntry).
    virtual Result getChildren(Unknown** out) = 0;
    // A string collector of the value names.
    virtual Result getValueNames(Unknown** out) = 0;
    // kFailure, with *value untouched, when the value is missing or not an integer.
    virtual Result getUInt(const char* valueName, uint32_t* value) = 0;
    virtual Result setUInt(const char* valueName, uint32_t value) = 0;
    // With a null buffer, *size becomes the bytes the text needs (with its zero).
    // Otherwise copies at most *size bytes, always zero-terminated (a text that does
    // not fit is cut), and sets *size to the bytes copied.
    virtual Result getString(const char* valueName, char* buffer, uint32_t* size) = 0;
    virtual Result setString(const char* valueName, const char* text) = 0;
};

class ConfigHost : public Unknown {
public:
    Z_INTERFACE(ConfigHost, Unknown, "{7BAD8DE5-19F6-11DE-B3EC-028037100300}");

    // The entry of a dotted path ("" is the top); with `create` missing levels are made.
    virtual Result openEntry(const char* path, bool create, ConfigEntry** out) = 0;
    // An object collector of the top-level entries.
    virtual Result getEntries(Unknown** out) = 0;
    // Copies `source` with its values and descendants under `parentPath` ("" for the top).
    virtual Result importEntry(ConfigEntry* source, const char* parentPath) = 0;
};

class FileConfigHost : public ConfigHost {
public:
    Z_INTERFACE(FileConfigHost, ConfigHost, "{7D77FAAE-1AEA-11DE-A781-001BFC65C205}");

    // The file's path; null until set or until the file is first read.
    virtual const char* getPath() = 0;
    // Chooses the file before it is first read; kFailure (nothing changes) afterwards.
    virtual Result setPath(const char* path) = 0;
};

// A reference to the process-wide default store.
class CDefaultConfig : public Ptr<ConfigHost> {
public:
    static constexpr UUID kCLSID = UUID::literal("{D31CCA1C-19F7-11DE-B3EC-028037100300}");

    CDefaultConfig() : Ptr(theConfig()) {}

    // The default store (no reference added; it lives as long as the process). Safe
    // to call before the factory manager and the process allocator exist.
    static ConfigHost* theConfig();
};

// A registry store of its own (behaves as the default store).
class CRegistryConfig : public Ptr<ConfigHost> {
public:
    static constexpr UUID kCLSID = UUID::literal("{7BAD8DE6-19F6-11DE-B3EC-028037100300}");
    CRegistryConfig() : Ptr(kCLSID) {}
};

// The process's file store.
class CFileConfig : public Ptr<FileConfigHost> {
public:
    static constexpr UUID kCLSID = UUID::literal("{7D77FAAF-1AEA-11DE-A781-001BFC65C205}");
    CFileConfig() : Ptr(kCLSID) {}
};

// Reads the integer `key` of section `section` (opened without creating it) into
// *out. Negative when the section or the value cannot be read; *out is then unused.
Result readConfigInt(ConfigHost* config, const char* section, const char* key, int* out);

} // namespace ZUtils
