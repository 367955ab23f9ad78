// Stable names of the editor host's entries. An entry key names one entry by its
// class id, its database's id (null for an entry that no database stores, known only
// to the host's entry manager), its object id and its name, and finds the entry (or its
// engine object) again later; an entry value key adds the name of one property value
// of the entry. Both are plain values kept by what refers to an entry for a long time
// (undo actions, editors) in place of a pointer that a delete could leave dangling, and
// both are stored as a named group of fields, "version" first:
//
//     ZStudio::EntryKey key(entry);
//     ...                                          // the entry may go and come back
//     ZUtils::Ptr<ZStudio::Entry> again;
//     if (ZUtils::succeeded(key.getEntry(0, again.put())))
//         ...
//     key.persist("node", archive);                // in an action's persist
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/String.h"
#include "zutils/UUID.h"

namespace ZIO {
class Codec;
}

namespace ZStudio {

class Entry;
class ObjectList;
class Value;

// A new list of the host (kObjectListClass) holding the entries the host lists under
// the entry; null when no list can be made.
ZUtils::Ptr<ObjectList> entryChildren(Entry* entry);

// Codes a text as a group named `name` holding "size" (the UTF-8 length in bytes) and,
// when the size is not 0, "value" (the text and its terminating zero). The archive's
// first failure, unchanged.
ZUtils::Result persistString(ZIO::Codec* archive, const char* name, ZUtils::String& text);

class EntryKey {
public:
    static constexpr uint32_t kVersion = 1;

    EntryKey() = default;
    explicit EntryKey(Entry* entry);
    EntryKey(const EntryKey&) = default;
    EntryKey& operator=(const EntryKey&) = default;
    virtual ~EntryKey() = default;

    // Fills the key from the entry: its class description's id, its database's id
    // (null when no database stores it), its object id and its name. Null clears the
    // ids and keeps the name. 0.
    ZUtils::Result set(Entry* entry);
    void setName(const char* name) { mName = name; }
    // The name, or "<unnamed>" for an empty one.
    const char* nameText() const;

    const ZUtils::UUID& classId() const { return mClassId; }
    const ZUtils::UUID& databaseId() const { return mDatabaseId; }
    uint32_t objectId() const { return mObjectId; }
    const ZUtils::String& name() const { return mName; }

    // The entry the key names, with a reference; kFailure for object id 0, for an
    // entry of another class, or when the host has no such entry. A stored entry found
    // refreshes the key's name; `flags` (kCreateMissingEntry) let the host make the
    // entry of a stored object that has none.
    ZUtils::Result getEntry(uint32_t flags, Entry** out);
    // The engine object behind the key asked for `iid`, with a reference; the fetch's
    // result, or kFailure when anything on the way is missing.
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out);

    // Object id, class id, database id and name all equal.
    virtual bool isEqual(const EntryKey& other) const;
    // Codes the key as the group `group`; a stored version newer than kVersion is
    // logged and refused with kFailure.
    virtual ZUtils::Result persist(const char* group, ZIO::Codec* archive);

private:
    ZUtils::UUID mClassId{};
    ZUtils::UUID mDatabaseId{};
    uint32_t mObjectId = 0;
    ZUtils::String mName;
};

// An entry key with the name of one property value of the entry.
class EntryValueKey : public EntryKey {
public:
    EntryValueKey() = default;
    // The value's name is the one its description gives through Named (none when the
    // description is not named).
    EntryValueKey(Entry* entry, Value* value);

    const char* valueName() const { return mValueName.utf8(); }
    // The entry's value of that name, with a reference: the entry's result, or kFailure
    // when the entry cannot be found.
    ZUtils::Result findValue(Value** out);

    // The group `group`: "version", the entry key as the group "entry", then "name".
    ZUtils::Result persist(const char* group, ZIO::Codec* archive) override;

private:
    ZUtils::String mValueName;
};

} // namespace ZStudio
