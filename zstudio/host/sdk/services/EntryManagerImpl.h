// The host's entries and entry manager. The entry manager holds the open database
// and one entry per stored object (its id, class, name and class description); it
// finds class and interface descriptions among the classes the component registries
// declare (loading their plug-ins when first asked) and is the source of the
// "entry changed" messages. It tells its listeners of each entry listed or taken off
// the list (kEntryListedMessage) and of the whole list made anew when a database opens
// or closes (kEntriesResetMessage, its entry field empty). An entry keeps its database counted and reaches its
// object by id at each call, so a deleted object only makes its calls fail. An object
// stored inside another (the mesh data a mesh holds) gets an entry of its own kind on
// request (EmbeddedEntryImpl), kept by its owner's entry and never listed.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class EntryImpl : public ZUtils::Implement<ZStudio::Entry> {
public:
    EntryImpl(ZStore::Database* database, uint32_t oid, const ZUtils::UUID& classId, std::string name,
              std::string className, ZStudio::ClassDesc* description);
    // Tells the attached contexts, and those of the entries of the objects stored inside
    // this one, that the entry goes.
    ~EntryImpl() override;

    ZUtils::Result getObjectId(ZStudio::ObjectId* out) override;
    ZUtils::Result getClassDesc(ZStudio::ClassDesc** out) override;
    const char* getName() override { return mName.c_str(); }
    void setName(std::string name) { mName = std::move(name); }
    // The name as the tree shows it: "#<object id>" for an unnamed object.
    std::string shownName() const { return mName.empty() ? "#" + std::to_string(mOid) : mName; }
    // The open database the entry's object is stored in.
    ZUtils::Result getDatabase(ZStudio::EntryDatabase** out) override;
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override;
    // A container's children: the entries of its nodes.
    ZUtils::Result getChildren(ZStudio::ObjectList* list) override;
    // The entries of the objects the stored object refers to, in the order its stored
    // form names them (objects without an entry are left out).
    ZUtils::Result collectReferences(ZStudio::ObjectList* list, uint32_t flags) override;
    // The value of that name: a described matrix attribute, else the value on the
    // entry's page (built for the question).
    ZUtils::Result getValue(const char* name, ZStudio::Value** out) override;
    // The editors' contexts live as long as the entry.
    ZUtils::Result attachContext(ZUtils::Unknown* context) override;
    uint32_t getContextCount() override { return static_cast<uint32_t>(mContexts.size()); }
    ZUtils::Result getContext(uint32_t index, ZUtils::Unknown** out) override;

    // The entries of a database opened read-only are.
    bool isReadOnly() override { return mReadOnly; }
    // The entry keeps, by object id, the entries it is attached to (a node's entry those
    // of its inputs' sources), each with the kind and option of its latest attachment.
    ZUtils::Result attachTo(ZStudio::Entry* source, int32_t kind, int32_t option) override;
    ZUtils::Result detachFrom(ZStudio::Entry* source) override;
    int32_t getRelationKind(ZStudio::Entry* child) override;
    bool isPairedWith(ZStudio::Entry* child) override;
    struct Attachment {
        uint32_t oid;
        int32_t kind;
        int32_t option;
    };
    const std::vector<Attachment>& attachments() const { return mAttachments; }
    // The attachment of `child` (one of the host's entries) to this entry; null when
    // it has none.
    const Attachment* attachmentOf(ZStudio::Entry* child) const;
    void setReadOnly(bool readOnly) { mReadOnly = readOnly; }

    uint32_t oid() const { return mOid; }
    const ZUtils::UUID& classId() const { return mClassId; }
    // The class description's name, else the registered class name.
    const std::string& className() const { return mClassName; }
    ZStudio::ClassDesc* description() const { return mDescription.get(); }
    // The class id, then the ids of the interfaces the class description names: the
    // ids the plug-ins of the entry's object are registered under.
    std::vector<ZUtils::UUID> describedIds() const;
    // Marks the stored object modified, so that the next save writes it.
    virtual void markModified();
    // The entries of objects stored inside this entry's object (EmbeddedEntryImpl), kept
    // as long as this entry, so that the editors' contexts attached to them stay: the
    // one kept for the object (null when none is), and keeping a new one for it.
    EntryImpl* embeddedEntry(ZUtils::Unknown* object) const;
    void keepEmbedded(ZUtils::Unknown* object, ZUtils::Ptr<EntryImpl> entry);

protected:
    ZStore::Database* database() const { return mDatabase.get(); }

private:
    // Tells the attached contexts that the entry goes and lets them go.
    void releaseContexts();

    ZUtils::Ptr<ZStore::Database> mDatabase;
    uint32_t mOid;
    ZUtils::UUID mClassId;
    std::string mName;
    std::string mClassName;
    ZUtils::Ptr<ZStudio::ClassDesc> mDescription;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mContexts;
    std::vector<Attachment> mAttachments;
    // Each embedded object (as its identity) with its entry.
    std::vector<std::pair<ZUtils::Ptr<ZUtils::Unknown>, ZUtils::Ptr<EntryImpl>>> mEmbedded;
    bool mReadOnly = false;
};

// Also the source of the editors' queries: iterate goes over the listed entries.
class EntryManagerImpl final : public ZUtils::Implement<ZStudio::EntryManager, ZStudio::EntryRepository> {
public:
    ~EntryManagerImpl() override;

    ZUtils::Result findInterfaceDesc(const ZUtils::UUID& interfaceId, ZUtils::Unknown** out) override;
    // The first plug-in serving the id with the plug-in interface (the registered
    // plug-ins' look-up, made anew for each database opened).
    ZUtils::Result findPlugin(const ZUtils::UUID& id, const ZUtils::UUID& pluginId, void** out) override;
    // Every plug-in serving the id that is a command, in the registries' order; found
    // once per database and kept.
    const std::vector<ZUtils::Ptr<ZStudio::Command>>& commandsFor(const ZUtils::UUID& id);
    bool isCreatable(const ZUtils::UUID& classId) override;
    ZUtils::Result findClassDesc(const ZUtils::UUID& classId, ZStudio::ClassDesc** out) override;
    ZUtils::Result findEntry(ZUtils::Unknown* object, ZStudio::Entry** out) override;
    // The owner must be a listed entry, and the object one without an entry of its own.
    ZUtils::Result findEmbeddedEntry(ZStudio::Entry* owner, ZUtils::Unknown* object, ZStudio::Entry** out) override;
    ZUtils::Result getEntries(const ZUtils::UUID& interfaceId, ZUtils::UnknownCollector** out) override;
    ZUtils::Result entryModified(ZStudio::Entry* entry) override;
    // Every entry is stored in the open database.
    ZUtils::Result findStoredEntry(ZStudio::EntryDatabase* database, const char* name, uint32_t oid, uint32_t flags,
                                   ZStudio::Entry** out) override;
    ZUtils::Result iterate(ZStudio::FilterQuery* filter, ZStudio::EntryIterator** out) override;
    // Sends the message of the kind about the entry (kEntryField) from the manager.
    ZUtils::Result notifyEntry(uint32_t kind, ZStudio::Entry* entry, ZUtils::Unknown* argument) override;

    // Opens the database file (".z2" or an XML database) and lists its objects (read-only
    // when the file cannot be written); false with a person's reason when it cannot.
    bool open(const std::string& path, std::string* problem);
    // Writes the modified objects; false with the reason.
    bool save(std::string* problem);
    // Runs `compute` (a viewport's drawing), after which the open database's objects it
    // marked modified (a zone's render lists, a light's computed matrices) are unmarked:
    // what is computed while drawing is no change to save. Objects modified before keep
    // their mark.
    void computeUnsaved(const std::function<void()>& compute);
    void close();
    bool isOpen() const { return static_cast<bool>(mDatabase); }
    // The open database's file cannot be written: it was opened read-only, and nothing
    // in it is changed (no object is made, deleted, restored, renamed or moved, and
    // saving is refused), so that no undo step is made for a change that was not kept.
    bool isReadOnly() const { return mReadOnly; }
    // Why nothing can be changed in a read-only database.
    std::string readOnlyProblem() const;
    const std::string& path() const { return mPath; }
    ZStore::Database* database() const { return mDatabase.get(); }
    const std::vector<ZUtils::Ptr<EntryImpl>>& entries() const { return mEntries; }
    // The listed entry of the object id; null when none is listed.
    EntryImpl* entryById(uint32_t oid) const;
    // The entry of an engine object of the open database; null when it has none.
    ZUtils::Ptr<EntryImpl> entryOf(ZUtils::Unknown* object);
    // A new object of the class in the open database (under `oid`, 0: a new id) and its
    // entry; null when it cannot be made.
    ZUtils::Ptr<EntryImpl> createEntry(const ZUtils::UUID& classId, uint32_t oid);
    // Names the unnamed object of a new entry as `wanted` says: that name when no object
    // has it, else the first of "<wanted> 2", "<wanted> 3", ... that none has; a path
    // the database has no folder for ("owner/Class") by its last part. The name given,
    // empty when it could give none.
    std::string nameNewEntry(EntryImpl* entry, const std::string& wanted);
    // Lists the object the open database holds under `oid` (one made by other means, a
    // copy); its entry, or null when there is no such object.
    ZUtils::Ptr<EntryImpl> listEntry(uint32_t oid);
    // The object ids of the stored objects that findStoredEntry listed (asked to make a
    // missing entry) since the last call: what a creation's plug-ins listed with it.
    std::vector<uint32_t> takeFoundMissing();
    // Deletes the entry's object and takes the entry off the list.
    bool deleteEntry(uint32_t oid);
    // Deletes it as deleteEntry does, and gives the deleted object, so that an undo can
    // put that same object back (restoreEntry); null when it could not be deleted.
    ZUtils::Ptr<ZStore::Storable> takeEntry(uint32_t oid);
    // Puts an object that takeEntry gave back into the open database under its id,
    // named `name` (may be empty), and lists it again (at `position` of the list, the
    // end when past it), by `entry` when it is the entry the object had (so that what
    // holds that entry holds it again); its entry, or null.
    ZUtils::Ptr<EntryImpl> restoreEntry(ZStore::Storable* object, const std::string& name, EntryImpl* entry = nullptr,
                                        size_t position = SIZE_MAX);
    // Puts an object deleted while the database was open before back from its stored
    // form (ZStore::Database::encodeObject's bytes) under its id, named `name` (may be
    // empty), and lists it at `position` as restoreEntry does; its entry, or null
    // (read-only, the id taken, bytes that do not decode).
    ZUtils::Ptr<EntryImpl> restoreEncodedEntry(uint32_t oid, const std::string& name, const std::vector<uint8_t>& bytes,
                                               size_t position = SIZE_MAX);
    // Where the entry of the object stands in the list; SIZE_MAX when it is not listed.
    size_t positionOf(uint32_t oid) const;
    // Gives the entry's object a new name in the database (not taken; not empty unless
    // `mayUnname`, which takes its name away) and sends kEntryRenamedMessage about it;
    // false with the reason.
    bool renameEntry(uint32_t oid, const std::string& name, std::string* problem, bool mayUnname = false);
    // Called with the entry whenever one is listed (`appeared`) or taken off the list
    // (the window's tree follows). A rename is told by kEntryRenamedMessage.
    void setListListener(std::function<void(EntryImpl* entry, bool appeared)> listener)
    {
        mListListener = std::move(listener);
    }
    // Sends kEntryChangedMessage about the entry.
    void notifyChanged(ZStudio::Entry* entry);
    // Tells the lifetime plug-ins of the entry (lifetimePlugins), then the manager's
    // listeners, that the user has just made the
    // entry's object: kObjectMadeMessage with the entry (kEntryField) and the flags
    // (kFlagsField). Undo and redo make objects again without it.
    void announceMade(EntryImpl* entry, uint32_t flags);
    // Tells the lifetime plug-ins of the entry's class and interfaces that its object is
    // being created: kObjectCreatingMessage with the class (kClassIdField), the object
    // under which it goes (kTargetObjectField, when there is one) and the flag word
    // (kFlagsField). A plug-in may reuse the message as the context of a creation of
    // its own (a mesh around new mesh data).
    void announceCreating(EntryImpl* entry, ZUtils::Unknown* target, uint32_t flags);
    // The lifetime plug-ins of the entry's class and of the interfaces its description
    // names, each once.
    std::vector<ZUtils::Ptr<ZStudio::LifetimePlugin>> lifetimePlugins(EntryImpl* entry);
    // Tells the lifetime plug-ins of the entry (lifetimePlugins), then the manager's
    // listeners (the lists that hold the entry), the deletion notice about it
    // (kEntryNoticeMessage with kEntryDeletingFlag).
    void announceDeleting(EntryImpl* entry, ZMessage::Message* notice);
    // Tells the entry's lifetime plug-ins, then the manager's listeners, that its object
    // was imported or reloaded (kObjectLifetimeMessage with the entry): its editors read
    // it again (a scriptable object compiles its script anew).
    void announceReloaded(ZStudio::Entry* entry);
    // Whether a plug-in names the class internal (InternalsPlugin): the tools list its
    // objects nowhere. The plug-ins are asked once.
    bool isInternalClass(const ZUtils::UUID& classId);
    // The class description of the class id; null when no plug-in describes it.
    ZUtils::Ptr<ZStudio::ClassDesc> classDesc(const ZUtils::UUID& classId);
    // Every class description the plug-ins give.
    std::vector<ZUtils::Ptr<ZStudio::ClassDesc>> classDescs();

private:
    void collectDescriptions();
    // Tells the list listener, then the manager's listeners: kEntryListedMessage with
    // the entry (kEntryField) and kEntryAppearedFlag (kFlagsField) when it was listed.
    void listChanged(EntryImpl* entry, bool appeared);
    // Lists the entry at `position` of the list (the end when past it).
    void addListed(ZUtils::Ptr<EntryImpl> entry, size_t position = SIZE_MAX);
    // Lets the entries and the database go.
    void letGo();
    ZUtils::Ptr<EntryImpl> makeEntry(uint32_t oid, const ZUtils::UUID& classId, const char* name);
    // Lists the object put back under `oid` (by `previous` when it is the entry the
    // object had) at `position`; its entry, or null without its stored class.
    ZUtils::Ptr<EntryImpl> listRestored(uint32_t oid, const std::string& name, EntryImpl* previous, size_t position);

    std::string mPath;
    ZUtils::Ptr<ZStore::Database> mDatabase;
    std::vector<ZUtils::Ptr<EntryImpl>> mEntries;
    // The listed entries by object id.
    std::unordered_map<uint32_t, EntryImpl*> mById;
    std::vector<uint32_t> mFoundMissing;
    bool mCollected = false;
    std::map<ZUtils::UUID, ZUtils::Ptr<ZStudio::ClassDesc>> mClassDescs;
    std::map<ZUtils::UUID, ZUtils::Ptr<ZStudio::InterfaceDesc>> mInterfaceDescs;
    std::function<void(EntryImpl*, bool)> mListListener;
    // An object was deleted since the database was opened or saved.
    bool mDeletedUnsaved = false;
    bool mReadOnly = false;
    bool mInternalsCollected = false;
    // The commands serving each id, since the database opened.
    std::map<ZUtils::UUID, std::vector<ZUtils::Ptr<ZStudio::Command>>> mCommands;
    std::vector<ZUtils::UUID> mInternals;
};

// The host's entry manager (one per process).
EntryManagerImpl* hostEntries();

// Moves nodes between containers for the editors: attaching a node's entry to a
// container's entry adds the node to the container, detaching takes it out; both mark
// the objects modified. Other parents (a root, a transform) keep nothing here: the
// node's inputs say what places it.
class ObjectServiceImpl final : public ZUtils::Implement<ZStudio::ObjectService> {
public:
    ZUtils::Result moveEntry(int32_t flag, ZStudio::Entry* child, ZStudio::Entry* parent) override;
    ZUtils::Result createObject(const ZUtils::UUID& classId, uint32_t oid, const char* name, ZUtils::Unknown*,
                                ZStudio::Entry** out) override;
    ZUtils::Result deleteObject(ZStudio::Entry* entry) override;
};

} // namespace ZStudioHost
