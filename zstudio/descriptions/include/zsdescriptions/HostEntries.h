// What the descriptions use of the editor host's object lists, registry and context
// menus. The host (outside this system) makes these objects; the descriptions only
// call them. Class ids are those of the host's classes.
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZMessage {
class Message;
}

namespace ZStudio {

class ClassDesc;
class Command;
class InterfaceDesc;
class ObjectList;
class Value;

// An object's id in the host's lists; `number` is the one shown.
struct ObjectId {
    uint32_t database = 0;
    uint32_t number = 0;
};

class EntryStorage : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryStorage, ZUtils::Unknown, "{7DE20A5A-1636-4BF4-A69B-1A29F1E01E98}");
    virtual const char* getName() = 0;
};

class EntryStore : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryStore, ZUtils::Unknown, "{5EA5E7B2-3B9A-46AC-9708-2A46333CD908}");
    virtual ZUtils::Result getStoredSize(const ObjectId& id, uint32_t* size) = 0;
};

class EntryDatabase : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryDatabase, ZUtils::Unknown, "{DFEFE734-D0FC-4BBB-BB86-15FD118FB131}");
    virtual ZUtils::Result getStorage(EntryStorage** out) = 0;
    virtual ZUtils::Result getStore(EntryStore** out) = 0;
    // The database's id (what an entry key keeps); kNotImplemented for a host that
    // names its databases otherwise.
    virtual ZUtils::Result getDatabaseId(ZUtils::UUID* out)
    {
        *out = ZUtils::UUID{};
        return ZUtils::kNotImplemented;
    }
    // The stored object `oid` asked for `iid`, with a reference (out null on failure).
    virtual ZUtils::Result getObject(uint32_t, const ZUtils::UUID&, void** out)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    // The engine object that stands for the database (the store's database), with a
    // reference; what a retrieve query's reference object is compared with.
    virtual ZUtils::Result getReference(ZUtils::Unknown** out)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
};

// An object as the host lists it.
class Entry : public ZUtils::Unknown {
public:
    Z_INTERFACE(Entry, ZUtils::Unknown, "{03613301-5174-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result getObjectId(ObjectId* out) = 0;
    virtual ZUtils::Result getClassDesc(ClassDesc** out) = 0;
    virtual const char* getName() = 0;
    virtual ZUtils::Result getDatabase(EntryDatabase** out) = 0;
    // The listed engine object's interface `iid`, with a reference.
    virtual ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) = 0;
    // Objects the editors attach to the entry (a show-editor context), held as long as
    // the entry and told when it goes (EntryAttachment): attaching holds the object;
    // the count and each by index, with a reference (0x80000003 out of range). A host
    // that keeps none refuses with kNotImplemented.
    virtual ZUtils::Result attachContext(ZUtils::Unknown*) { return ZUtils::kNotImplemented; }
    virtual uint32_t getContextCount() { return 0; }
    virtual ZUtils::Result getContext(uint32_t, ZUtils::Unknown** out)
    {
        *out = nullptr;
        return ZUtils::kInvalidData;
    }
    // Adds the entries the host lists under this one (a container's nodes ...) to the
    // list; 0 (nothing added) for an entry without children.
    virtual ZUtils::Result getChildren(ObjectList*) { return ZUtils::kSuccess; }
    // The property value of the entry whose description is named `name` (Named), with
    // a reference; kFailure (out null) when the entry shows none of that name.
    virtual ZUtils::Result getValue(const char*, Value** out)
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    // Adds to the list (each with the flags) the entries of the objects that the
    // entry's object refers to; kNotImplemented from a host that keeps no references.
    virtual ZUtils::Result collectReferences(ObjectList*, uint32_t) { return ZUtils::kNotImplemented; }
    // True when the entry's object may not be changed (its database cannot be written):
    // the editors offer no change of it. A host that keeps every entry writable answers
    // false.
    virtual bool isReadOnly() { return false; }
    // Relates this entry to `source`, the entry of an object it depends on (a node's to
    // the source of a bound input), with the relation kind and an option; detachFrom
    // ends every relation to `source`. kNotImplemented from a host that keeps none.
    virtual ZUtils::Result attachTo(Entry*, int32_t, int32_t) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result detachFrom(Entry*) { return ZUtils::kNotImplemented; }
    // The kind of the relation `child` has to this entry (attachTo's kind; 0 for none,
    // and from a host that keeps none), and whether it goes with this entry as a pair
    // (a container's node that follows no other node: attached with option 1).
    virtual int32_t getRelationKind(Entry*) { return 0; }
    virtual bool isPairedWith(Entry*) { return false; }
};

// The relation kinds of attachTo: a node placed by what it is attached to (its
// container, the source of its bound input), and a node only linked to a container
// (listed with it, placed elsewhere), which the container's refresh leaves alone.
inline constexpr int32_t kPlacedRelationKind = 1;
inline constexpr int32_t kLinkedRelationKind = 4;

// The entry's object with the interface I; null for a null entry or an object without
// that interface.
template <class I>
ZUtils::Ptr<I> entryObject(Entry* entry)
{
    ZUtils::Ptr<I> object;
    if (!entry || ZUtils::failed(entry->getObject(I::kIID, object.putVoid())))
        object.reset();
    return object;
}

// The same for an entry handed over as a plain object (as hosts pass entries to their
// plug-ins); null when `object` is null or no entry.
template <class I>
ZUtils::Ptr<I> objectBehindEntry(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Entry> entry;
    if (!object || ZUtils::failed(entry.query(object)))
        return {};
    return entryObject<I>(entry.get());
}

// An object attached to an entry that holds the entry without a reference: the
// entry tells it when it goes, so that it keeps no pointer to it.
class EntryAttachment : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryAttachment, ZUtils::Unknown, "{2E6F1B7A-94C3-4D0A-8B52-7A1C3E9D5F26}");
    virtual void entryGone() = 0;
};

// The host's registry of descriptions and plug-ins.
class EntryManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryManager, ZUtils::Unknown, "{03613305-5174-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result findInterfaceDesc(const ZUtils::UUID& interfaceId, ZUtils::Unknown** out) = 0;
    // The plug-in of kind `pluginId` that serves the class or interface `id`.
    virtual ZUtils::Result findPlugin(const ZUtils::UUID& id, const ZUtils::UUID& pluginId, void** out) = 0;
    virtual bool isCreatable(const ZUtils::UUID& classId) = 0;
    // The entry that stands for the engine object, with a reference; kFailure (out
    // null) when it has none.
    virtual ZUtils::Result findEntry(ZUtils::Unknown*, Entry** out)
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    // The entry that stands for an object stored inside the owner entry's object, with
    // no entry of its own (the mesh data a mesh holds), with a reference: the same entry
    // for the same object while the owner's lives. Its object is that object; a change
    // marked on it is a change of the owner's stored object, and it has no object id (0)
    // or name. kFailure (out null) when the host gives none for the pair,
    // kNotImplemented from a host that gives none at all.
    virtual ZUtils::Result findEmbeddedEntry(Entry*, ZUtils::Unknown*, Entry** out)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    // Told that an editor dialog of the entry's object opened (true) or closed.
    virtual ZUtils::Result editorShown(Entry*, bool) { return ZUtils::kSuccess; }
    // The entry of object id `oid` among the entries that no database stores, with a
    // reference; kFailure (out null) when there is none.
    virtual ZUtils::Result findEntryById(uint32_t, Entry** out)
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    // Marks the entry's object changed (saved with the database).
    virtual ZUtils::Result entryModified(Entry*) { return ZUtils::kNotImplemented; }
    // A new collector of the listed entries whose object answers the interface, in list
    // order; kNotImplemented (out null) from a host that lists none.
    virtual ZUtils::Result getEntries(const ZUtils::UUID&, ZUtils::UnknownCollector** out)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    // The entry of the stored object `oid` of the database, with a reference; a name,
    // when given, must be the entry's. With kCreateMissingEntry in `flags` the host
    // makes the entry of a stored object that has none. kFailure (out null) when there
    // is none.
    virtual ZUtils::Result findStoredEntry(EntryDatabase*, const char*, uint32_t, uint32_t, Entry** out)
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    // Sends a message of the kind from the manager with the entry in kEntryField (and
    // the argument handed to the message service); kNotImplemented from a host that
    // sends none.
    virtual ZUtils::Result notifyEntry(uint32_t, Entry*, ZUtils::Unknown*) { return ZUtils::kNotImplemented; }
    // The class description of the class id, with a reference; kFailure (out null)
    // when the host describes no such class, kNotImplemented from a host that keeps
    // no descriptions.
    virtual ZUtils::Result findClassDesc(const ZUtils::UUID&, ClassDesc** out)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
};
inline constexpr ZUtils::UUID kEntryManagerClass = ZUtils::UUID::literal("{036132FF-5174-11D8-80D0-000D6104A52E}");

// A plug-in asked about and told of the lifetime events of the objects of a class or
// interface. Before the host carries out an event (a deletion) it asks checkLifetime,
// which may refuse (false; a text value in kLifetimeReasonField says why) and may add
// to the message's fields, and lifetimeQuery; both default to letting it happen.
class LifetimePlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(LifetimePlugin, ZUtils::Unknown, "{14528646-B659-11D9-8001-000EA6B57523}");
    virtual bool checkLifetime(ZUtils::Unknown*, ZMessage::Message*) { return true; }
    virtual int32_t lifetimeQuery(ZUtils::Unknown*, ZMessage::Message*) { return 0; }
    virtual ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) = 0;
};

class CommandItem : public ZUtils::Unknown {
public:
    Z_INTERFACE(CommandItem, ZUtils::Unknown, "{036132FE-5174-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setCommandId(const ZUtils::UUID& commandClass) = 0;
    virtual ZUtils::Result setContext(ZMessage::Message* context) = 0;
    virtual ZUtils::Result setText(const char* text) = 0;
    virtual ZUtils::Result setIcon(ZUtils::Unknown* icon) = 0;
    virtual ZUtils::Result setOption(int32_t option) = 0;
    // The item runs this command object (held) in place of one made by class id;
    // kNotImplemented from a host whose items run classes only.
    virtual ZUtils::Result setCommand(Command*) { return ZUtils::kNotImplemented; }
};
inline constexpr ZUtils::UUID kCommandItemClass = ZUtils::UUID::literal("{8270BF25-3BA8-11D8-9096-000272401E4F}");

// The host's icons: an image from an XPM text, entries of an image with two settings,
// and an icon of named entries, which the host's icon registry is handed.
class IconImage : public ZUtils::Unknown {
public:
    Z_INTERFACE(IconImage, ZUtils::Unknown, "{036132F1-5174-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setXpm(const char* text) = 0;
};
inline constexpr ZUtils::UUID kIconImageClass = ZUtils::UUID::literal("{036132F2-5174-11D8-80D0-000D6104A52E}");

class IconEntry : public ZUtils::Unknown {
public:
    Z_INTERFACE(IconEntry, ZUtils::Unknown, "{036132F4-5174-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setImage(IconImage* image, int32_t a, int32_t b) = 0;
};
inline constexpr ZUtils::UUID kIconEntryClass = ZUtils::UUID::literal("{036132F0-5174-11D8-80D0-000D6104A52E}");

class Icon : public ZUtils::Unknown {
public:
    Z_INTERFACE(Icon, ZUtils::Unknown, "{036132F5-5174-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setName(const char* name) = 0;
    virtual ZUtils::Result addEntry(IconEntry* entry) = 0;
    // Fills a Qt icon (a QIcon*) with the icon's pictures, or a Qt pixmap (a QPixmap*)
    // with its first; kNotImplemented from a host that draws none.
    virtual ZUtils::Result fillIconSet(void*) { return ZUtils::kNotImplemented; }
    virtual ZUtils::Result fillPixmap(void*) { return ZUtils::kNotImplemented; }
};
inline constexpr ZUtils::UUID kIconClass = ZUtils::UUID::literal("{036132EE-5174-11D8-80D0-000D6104A52E}");
// The icon of an object with two states (entries of state 1 and of state 0).
inline constexpr ZUtils::UUID kStateIconClass = ZUtils::UUID::literal("{036132EF-5174-11D8-80D0-000D6104A52E}");

class IconRegistry : public ZUtils::Unknown {
public:
    Z_INTERFACE(IconRegistry, ZUtils::Unknown, "{CEEE8B74-3AB1-11D8-9096-000272401E4F}");
    virtual ZUtils::Result addIcon(Icon* icon) = 0;
    // The icon last added under the name, with a reference; kFailure (null) when none
    // is, kNotImplemented from a host that keeps no names.
    virtual ZUtils::Result findIcon(const char*, Icon** out)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
};
inline constexpr ZUtils::UUID kIconRegistryClass = ZUtils::UUID::literal("{CEEE8B75-3AB1-11D8-9096-000272401E4F}");

class ContextMenu : public ZUtils::Unknown {
public:
    Z_INTERFACE(ContextMenu, ZUtils::Unknown, "{1181AA67-974A-4B50-A552-CD274306B68A}");
    // A null item is a separator.
    virtual ZUtils::Result addItem(CommandItem* item, int32_t a, int32_t b) = 0;
    // The name the editor showing the menu gave it ("" for none), by which descriptions
    // know a menu that wants other commands of them.
    virtual const char* getMenuName() { return ""; }
};

// A menu that also holds submenus (the host's context and popup menus answer it):
// addSubMenu adds a submenu with the text and icon (none: null) at the end and gives
// it, with a reference, to be filled like the menu.
class SubMenuHost : public ZUtils::Unknown {
public:
    Z_INTERFACE(SubMenuHost, ZUtils::Unknown, "{5E73905D-7823-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result addSubMenu(const char* text, ZUtils::Unknown* icon, ContextMenu** out) = 0;
};

class InterfaceCommandService : public ZUtils::Unknown {
public:
    Z_INTERFACE(InterfaceCommandService, ZUtils::Unknown, "{B7106467-7137-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result addCommands(ContextMenu* menu, ZUtils::Unknown* description) = 0;
};
inline constexpr ZUtils::UUID kInterfaceCommandServiceClass =
    ZUtils::UUID::literal("{B7106468-7137-11D8-80D0-000D6104A52E}");

// The host's command that creates an object of the class its context names.
inline constexpr ZUtils::UUID kCreateObjectCommand = ZUtils::UUID::literal("{1452863C-B659-11D9-8001-000EA6B57523}");
// The host's command that deletes the object of the entry in its context's kEntryField
// (an entry, or an object of the open database) as one undo step.
inline constexpr ZUtils::UUID kDeleteObjectCommand = ZUtils::UUID::literal("{1452864C-B659-11D9-8001-000EA6B57523}");
// The host's command that puts the entry of kEntryField under the entry of kOwnerField
// (takes it away when the bool kEnabledField is false) through a parent plug-in.
inline constexpr ZUtils::UUID kSetParentCommand = ZUtils::UUID::literal("{0CE2CCC0-2960-11DC-AB63-0010C64F1AAE}");
// The host's command run on a zone its create command has made (kTargetObjectField the
// zone's entry, kViewField the view the creation ran in, when there was one).
inline constexpr ZUtils::UUID kZoneCreatedCommand = ZUtils::UUID::literal("{2A9F0CE2-C116-11D8-8001-000D6104A52E}");
// The host's commands that bring entries into view: the active viewport's camera, or
// every viewport's, is moved so that it looks at them from where it looks now (its
// direction kept). Their context holds an ObjectList (or ObjectSet) of the entries in
// kZoomEntriesField (else the entry in kEntryField).
inline constexpr ZUtils::UUID kZoomActiveViewCommand = ZUtils::UUID::literal("{5E1C4204-ADD1-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kZoomAllViewsCommand = ZUtils::UUID::literal("{5E1C4205-ADD1-11DA-8CCC-00FFC29517CE}");
inline constexpr uint32_t kZoomEntriesField = 0x60043;
// The host's command that opens an entry (kEntryField) where the person can edit it.
inline constexpr ZUtils::UUID kOpenEntryCommand = ZUtils::UUID::literal("{F63AA78A-B0B4-11D9-8001-000EA6B57523}");

// The factories a class description hands out (ClassDesc::createObject): the object
// factory copies its source (an entry, or a stored object, of the open database), the
// action factory makes a new object of the described class. Both answer EntryFactory,
// which makes the object in the open database as one undo step.
class DescObjectFactory : public ZUtils::Unknown {
public:
    Z_INTERFACE(DescObjectFactory, ZUtils::Unknown, "{2A9F0CEB-C116-11D8-8001-000D6104A52E}");
    virtual ZUtils::Result setSource(ZUtils::Unknown* source) = 0;
};
inline constexpr ZUtils::UUID kDescObjectFactoryClass = ZUtils::UUID::literal("{094B65B3-C9B8-11D8-8001-000EA6B57523}");

class DescActionFactory : public ZUtils::Unknown {
public:
    Z_INTERFACE(DescActionFactory, ZUtils::Unknown, "{548ADE25-4090-11D8-B8B8-000BDB994A6C}");
    virtual ZUtils::Result setClassDesc(ClassDesc* description) = 0;
};
inline constexpr ZUtils::UUID kDescActionFactoryClass = ZUtils::UUID::literal("{262D256A-CA0A-11D8-8001-000EA6B57523}");

class EntryFactory : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryFactory, ZUtils::Unknown, "{962FBB20-835B-420A-8781-4B7B2AE59BE5}");
    // The new object's entry, with a reference; kFailure (null) when nothing was made
    // (no source or class, no open database, or the store refused).
    virtual ZUtils::Result createEntry(Entry** out) = 0;
};

// The host's popup menu: a context menu with on/off settings (by index), the command
// context its items run with when they carry none of their own, and the object it is
// about.
class PopupMenu : public ContextMenu {
public:
    Z_INTERFACE(PopupMenu, ContextMenu, "{5E739061-7823-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setOption(uint32_t index, bool on) = 0;
    virtual ZUtils::Result setContext(ZMessage::Message* context) = 0;
    virtual ZUtils::Result setObject(ZUtils::Unknown* object) = 0;
};
inline constexpr ZUtils::UUID kPopupMenuClass = ZUtils::UUID::literal("{5E739062-7823-11D8-80D0-000D6104A52E}");

} // namespace ZStudio
