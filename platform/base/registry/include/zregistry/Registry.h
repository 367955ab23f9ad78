// The per-user registry: a tree of keys, each holding named values that are 32-bit
// integers (DWORD) or UTF-8 texts (SZ), kept in the file
// "$XDG_CONFIG_HOME/zregistry/user.reg" ("~/.config" when XDG_CONFIG_HOME is not set).
//
// Key paths are key names joined by "\" ("Software\CorvaneSoft\ZSDK\Log"); one
// trailing "\" is ignored. Key and value names compare without regard to ASCII case
// and keep the case in which they were first written. Subkeys enumerate in
// case-insensitive name order, values in the order they were first set.
//
// Every change rewrites the file atomically (mode 0600, its folder 0700) under an
// advisory lock (a change that cannot take the lock fails with WriteFailed), so
// several processes may share the registry; setting a value to what it holds changes
// nothing and writes nothing, and the changes made while a Batch is open are written
// together when it closes; each call sees the file as last written
// by any of them. The file location follows the environment at every call, so a
// program (or a test) that changes XDG_CONFIG_HOME switches registries. All calls
// are safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zregistry/AtomicFile.h"

namespace ZRegistry {

enum class Status : int32_t {
    Ok = 0,
    NotFound,    // no such key or value
    KeyDeleted,  // the key behind an open handle has been removed
    WrongType,   // the value holds the other type
    InvalidName, // empty path component, or a name longer than the registry allows
    NoMoreItems, // enumeration index past the end
    WriteFailed, // the registry file could not be written; nothing changed
};

// The system-style message for a status ("The system cannot find the file specified.").
ZREGISTRY_API const char* statusText(Status status);

enum class ValueType : uint32_t {
    String = 1, // REG_SZ
    DWord = 4,  // REG_DWORD
};

// An open key: its path from the user's root. Copies are independent handles to the
// same key; a handle stays usable until its key is deleted.
class ZREGISTRY_API Key {
public:
    // The user's root key (HKEY_CURRENT_USER).
    Key() = default;

    // The existing key at `subPath` below this one.
    Status open(std::string_view subPath, Key& out) const;
    // The key at `subPath`, made with any missing levels; `existed` (when given) tells
    // whether the last level was already there.
    Status create(std::string_view subPath, Key& out, bool* existed = nullptr) const;
    // Removes the key at `subPath` (not empty) with all its values and subkeys.
    Status deleteTree(std::string_view subPath) const;

    Status valueType(std::string_view name, ValueType& type) const;
    Status getDWord(std::string_view name, uint32_t& value) const;
    Status getString(std::string_view name, std::string& value) const;
    Status setDWord(std::string_view name, uint32_t value) const;
    Status setString(std::string_view name, std::string_view value) const;
    Status deleteValue(std::string_view name) const;

    // The name of the subkey or value at `index`; NoMoreItems past the end.
    Status enumSubKey(uint32_t index, std::string& name) const;
    Status enumValue(uint32_t index, std::string& name, ValueType* type = nullptr) const;

    // The key's path from the root as stored ("" for the root) and its last component.
    const std::string& path() const { return path_; }
    std::string name() const;

private:
    explicit Key(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// Groups changes into one write of the file. While a batch is open anywhere in the
// process, changes are made in memory and the registry's lock is held from the first
// change on (other processes' changes wait); when the last open batch closes, the file
// is written once. A change that cannot take the lock still fails with WriteFailed;
// a failed final write drops the batch's changes and commit() reports WriteFailed.
class ZREGISTRY_API Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Closes the batch now (only once): Ok, or WriteFailed when its changes were lost.
    Status commit();

private:
    bool open_ = true;
};

// From the call on, the process's changes are made to the registry as this process
// sees it and never written: neither the file nor its lock file is touched again, and
// the changes end with the process. For a program that only answers (its usage, its
// version), so that asking changes nothing.
ZREGISTRY_API void keepChangesInMemory();

// Holds the process's changes as keepChangesInMemory does, until writeHeldChanges
// makes them again on the file as it is then, in one write (a program that writes
// only once its command line is accepted). A process that ends before writes nothing.
ZREGISTRY_API void holdChanges();
// Ok when there was nothing held, else the write's status.
ZREGISTRY_API Status writeHeldChanges();

// The registry file that calls made now read and write.
ZREGISTRY_API std::string registryFilePath();

// The longest key name (characters) and value name, and the deepest key (levels below
// the root), as on Windows.
constexpr size_t maxKeyNameLength = 255;
constexpr size_t maxValueNameLength = 16383;
constexpr size_t maxKeyDepth = 512;

} // namespace ZRegistry
