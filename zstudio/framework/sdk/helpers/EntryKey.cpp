/*
 * Remembers entries and their values by identity, so that they can be saved and found again later.
 * An EntryKey holds class id, database id, object id and name; set fills them from a live entry,
 * getEntry and getObject resolve them through host services, and persist codes them to an archive.
 * A default database id marks an entry that no database stores, and lookups take a different path
 * for it. EntryValueKey adds the name of a value and reaches it through the entry its base key
 * finds.
 */
#include "zsframework/EntryKey.h"

#include <string.h>

#include <vector>

#include "zio/Persistent.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostQueries.h"
#include "zsframework/EditorHost.h"
#include "zsframework/ErrorReport.h"
#include "zutils/Ptr.h"

namespace ZStudio {

namespace {

constexpr const char* kSource = "zstudio/framework/help/entrybase";
// The longest text read back (a name); a longer stored size is damage.
constexpr uint32_t kLongestText = 1u << 20;

// The entry of an object id among the entries no database stores, when its class is
// still the key's.
ZUtils::Ptr<Entry> unstoredEntry(uint32_t objectId, const ZUtils::UUID& classId)
{
    ZUtils::Ptr<EntryManager> manager = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<Entry> entry;
    if (!manager || ZUtils::failed(manager->findEntryById(objectId, entry.put())) || !entry)
        return {};
    ZUtils::Ptr<ClassDesc> description;
    ZUtils::UUID entryClass{};
    // Without a class description entryClass stays at its default and matches only a key whose
    // class id is the default too.
    if (ZUtils::succeeded(entry->getClassDesc(description.put())) && description)
        description->getUUID(&entryClass);
    return entryClass == classId ? entry : ZUtils::Ptr<Entry>();
}

ZUtils::Ptr<EntryDatabase> openDatabase(const ZUtils::UUID& databaseId)
{
    ZUtils::Ptr<DatabaseService> databases = createHostService<DatabaseService>(kDatabaseServiceClass);
    ZUtils::Ptr<EntryDatabase> database;
    if (!databases || ZUtils::failed(databases->openDatabase(databaseId, database.put())))
        database.reset();
    return database;
}

} // namespace

// A null entry gives an empty list; the result is null only when the list itself can't be created.
ZUtils::Ptr<ObjectList> entryChildren(Entry* entry)
{
    ZUtils::Ptr<ObjectList> children;
    if (ZUtils::failed(children.create(kObjectListClass)) || !children)
        return {};
    if (entry)
        entry->getChildren(children.get());
    return children;
}

// Codes the length without the terminator, then the bytes with it: "abc" is stored as size 3 and a
// value of 4 bytes. An empty string has size 0 and no value at all. Reading and writing must keep
// these steps the same.
ZUtils::Result persistString(ZIO::Codec* archive, const char* name, ZUtils::String& text)
{
    ZUtils::Result result = archive->beginGroup(name);
    uint32_t size = static_cast<uint32_t>(strlen(text.utf8()));
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("size", &size);
    // The check comes before the buffer is allocated, so a damaged size can neither demand a huge
    // block nor overflow in size + 1.
    if (ZUtils::succeeded(result) && archive->isReading() && size > kLongestText)
        result = ZUtils::kInvalidData;
    if (ZUtils::succeeded(result) && size != 0) {
        if (archive->isReading()) {
            std::vector<char> bytes;
            bytes.resize(static_cast<size_t>(size) + 1);
            result = archive->codeData("value", size + 1, bytes.data());
            if (ZUtils::succeeded(result)) {
                // Sets the terminator itself instead of relying on the archive for it; text is
                // replaced only after the bytes were read successfully.
                bytes[size] = '\0';
                text = bytes.data();
            }
        } else {
            result = archive->codeData("value", size + 1, const_cast<char*>(text.utf8()));
        }
    } else if (ZUtils::succeeded(result) && archive->isReading()) {
        // No value follows a size of 0, so the old text has to be cleared here.
        text = "";
    }
    if (ZUtils::succeeded(result))
        result = archive->endGroup(name);
    return result;
}

EntryKey::EntryKey(Entry* entry)
{
    set(entry);
}

// Resets the ids first, so whatever the entry can't supply stays at its default instead of keeping
// the previous entry's id.
ZUtils::Result EntryKey::set(Entry* entry)
{
    mClassId = ZUtils::UUID{};
    mDatabaseId = ZUtils::UUID{};
    mObjectId = 0;
    if (!entry)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ClassDesc> description;
    if (ZUtils::succeeded(entry->getClassDesc(description.put())) && description)
        description->getUUID(&mClassId);
    ObjectId id;
    if (ZUtils::succeeded(entry->getObjectId(&id)))
        mObjectId = id.number;
    mName = entry->getName() ? entry->getName() : "";
    ZUtils::Ptr<EntryDatabase> database;
    // If the database can't tell its id, the key falls back to the default and is treated as that
    // of an unstored entry.
    if (ZUtils::succeeded(entry->getDatabase(database.put())) && database &&
        ZUtils::failed(database->getDatabaseId(&mDatabaseId)))
        mDatabaseId = ZUtils::UUID{};
    return ZUtils::kSuccess;
}

const char* EntryKey::nameText() const
{
    return mName.utf8()[0] ? mName.utf8() : "<unnamed>";
}

// Fails for object id 0, which means the key names nothing. The flags count only for stored
// entries, and only in the second lookup. The caller owns the returned reference.
ZUtils::Result EntryKey::getEntry(uint32_t flags, Entry** out)
{
    *out = nullptr;
    if (mObjectId == 0)
        return ZUtils::kFailure;
    ZUtils::Ptr<Entry> entry;
    if (mDatabaseId == ZUtils::UUID{}) {
        entry = unstoredEntry(mObjectId, mClassId);
    } else {
        ZUtils::Ptr<EntryDatabase> database = openDatabase(mDatabaseId);
        ZUtils::Ptr<EntryManager> manager = createHostService<EntryManager>(kEntryManagerClass);
        if (!database || !manager)
            return ZUtils::kFailure;
        // The first lookup goes by object id alone and refreshes the remembered name, which
        // isEqual also compares. Only if it finds nothing does the second one pass the old name
        // and the caller's flags.
        if (ZUtils::succeeded(manager->findStoredEntry(database.get(), nullptr, mObjectId, 0, entry.put())) && entry)
            mName = entry->getName() ? entry->getName() : "";
        else if (ZUtils::failed(manager->findStoredEntry(database.get(), mName.utf8(), mObjectId, flags, entry.put())))
            entry.reset();
    }
    if (!entry)
        return ZUtils::kFailure;
    *out = entry.detach();
    return ZUtils::kSuccess;
}

// A stored object comes straight from its database, without looking up the entry; an unstored one
// can be reached only through its entry, which must still have the key's class.
ZUtils::Result EntryKey::getObject(const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    if (mObjectId == 0)
        return ZUtils::kFailure;
    if (mDatabaseId == ZUtils::UUID{}) {
        ZUtils::Ptr<Entry> entry = unstoredEntry(mObjectId, mClassId);
        return entry ? entry->getObject(iid, out) : ZUtils::kFailure;
    }
    ZUtils::Ptr<EntryDatabase> database = openDatabase(mDatabaseId);
    return database ? database->getObject(mObjectId, iid, out) : ZUtils::kFailure;
}

// The name counts too, so keys for the same object differ if one was taken before a rename.
bool EntryKey::isEqual(const EntryKey& other) const
{
    return mObjectId == other.mObjectId && mClassId == other.mClassId && mDatabaseId == other.mDatabaseId &&
           mName == other.mName;
}

// One sequence serves both directions, so the order of the fields is part of the format.
ZUtils::Result EntryKey::persist(const char* group, ZIO::Codec* archive)
{
    const bool reading = archive->isReading();
    uint32_t version = kVersion;
    ZUtils::Result result = archive->beginGroup(group);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("version", &version);
    // Newer data is refused before any member has changed, so the key keeps its old contents.
    if (ZUtils::succeeded(result) && reading && version > kVersion) {
        reportError(ErrorLocation(nullptr, kSource, __LINE__, ZUtils::kLogError), studioLogCategory(),
                    "Cannot decode EntryKey data, version %u, expected %u or earlier", version, kVersion);
        return ZUtils::kFailure;
    }
    if (reading) {
        mClassId = ZUtils::UUID{};
        mDatabaseId = ZUtils::UUID{};
    }
    if (ZUtils::succeeded(result))
        result = archive->codeUUID("clsid", &mClassId);
    if (ZUtils::succeeded(result))
        result = archive->codeUUID("dbid", &mDatabaseId);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("oid", &mObjectId);
    if (ZUtils::succeeded(result))
        result = persistString(archive, "name", mName);
    if (ZUtils::succeeded(result))
        result = archive->endGroup(group);
    return result;
}

// The value's name comes from its description through the Named interface; if any step yields
// nothing, the value name stays empty and only the entry is remembered.
EntryValueKey::EntryValueKey(Entry* entry, Value* value) : EntryKey(entry)
{
    ZUtils::Ptr<ControlDesc> description;
    ZUtils::Ptr<Named> named;
    if (value && ZUtils::succeeded(value->getDesc(description.put())) && description &&
        ZUtils::succeeded(named.query(description.get())) && named->getName())
        mValueName = named->getName();
}

ZUtils::Result EntryValueKey::findValue(Value** out)
{
    *out = nullptr;
    ZUtils::Ptr<Entry> entry;
    // Passes kCreateMissingEntry, which getEntry uses only when a stored entry isn't found by
    // object id alone.
    if (ZUtils::failed(getEntry(kCreateMissingEntry, entry.put())) || !entry)
        return ZUtils::kFailure;
    return entry->getValue(mValueName.utf8(), out);
}

// Nests the base key in its own "entry" group with its own version, which also keeps the entry's
// "name" apart from the value's "name" coded after it.
ZUtils::Result EntryValueKey::persist(const char* group, ZIO::Codec* archive)
{
    uint32_t version = kVersion;
    ZUtils::Result result = archive->beginGroup(group);
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32("version", &version);
    if (ZUtils::succeeded(result) && archive->isReading() && version > kVersion) {
        reportError(ErrorLocation(nullptr, kSource, __LINE__, ZUtils::kLogError), studioLogCategory(),
                    "Cannot decode EntryValueKey data, version %u, expected %u or  earlier", version, kVersion);
        return ZUtils::kFailure;
    }
    if (ZUtils::succeeded(result))
        result = EntryKey::persist("entry", archive);
    if (ZUtils::succeeded(result))
        result = persistString(archive, "name", mValueName);
    if (ZUtils::succeeded(result))
        result = archive->endGroup(group);
    return result;
}

} // namespace ZStudio
