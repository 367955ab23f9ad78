// Deleting objects in the host. The delete command (kDeleteObjectCommand) deletes the
// object of the entry in its context's kEntryField; the remove-selection command (the
// command of the host's "Del" binding and of Edit > Delete) deletes every selected
// object. Both go through deleteEntries, which makes the whole deletion one undo step:
// - the lifetime plug-ins of each entry's class and interfaces are asked first
//   (checkLifetime, lifetimeQuery) with the deletion notice (kEntryNoticeMessage,
//   kEntryDeletingFlag): one that refuses keeps every object, and its reason shows in
//   the status bar;
// - of several nodes, one that reads another is deleted before it, so that it is put
//   back after it, into its container and bound to it again;
// - the inputs of the nodes bound to a node being deleted are unbound;
// - the notice then goes to those plug-ins (which clear what the object holds: a node's
//   inputs and container) and, from the entry manager, to the lists that hold the entry;
// - the object is taken out of its database. Undo puts that same object back under its
//   id and name, listed by the same entry, and then undoes what the plug-ins and lists
//   did, so every reference is as it was; redo deletes it again. The step is kept in
//   the project archive when every action in it can be stored.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <QMenu>

#include "FixedCommand.h"
#include "KeyBindingServiceImpl.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostArchive.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudioHost {

class EntryImpl;

// Ends an object's context menu with Delete (objectName "deleteEntry"), which runs the
// host's delete command on the entry; nothing for an entry that cannot be changed.
void addDeleteAction(QMenu* menu, EntryImpl* entry);

// Deletes the entries' objects (each once) as one undo step; kSuccess, kInvalidData
// without any, kFailure with the reason (shown in the status bar) when one cannot be
// deleted (read-only, refused by a plug-in) or the store refuses: nothing is deleted
// then.
ZUtils::Result deleteEntries(const std::vector<ZUtils::Ptr<EntryImpl>>& entries, std::string* problem);

class DeleteObjectCommand final : public FixedCommand {
public:
    DeleteObjectCommand() : FixedCommand("zstudio:delete", "Delete") {}
    // kInvalidData without an entry of the open database in the context.
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// Named by the command key of the host's remove-selection binding.
inline constexpr ZUtils::UUID kRemoveSelectionCommandClass =
    ZUtils::UUID::literal("{92FE80DF-1E71-46D5-95F2-0026689ED4D3}");
class RemoveSelectionCommand final : public FixedCommand {
public:
    RemoveSelectionCommand() : FixedCommand(KeyBindingServiceImpl::kRemoveSelectionCommand, "Delete Selection") {}
    // Deletes the selected objects and clears the selection; kSuccess when nothing is
    // selected.
    ZUtils::Result execute(ZMessage::Message* context) override;
};

inline constexpr ZUtils::UUID kDeleteObjectActionClass =
    ZUtils::UUID::literal("{B7E2D4A9-5C31-4F8E-A6D0-3E9B1F72C584}");

// Taking one object out of the open database: redo takes it (and keeps it), undo puts
// the kept object back under its id and name, listed by the same entry where it stood.
// Redo also keeps the object's stored form (its fields and its references to the
// database's objects, as the database codes them), so that the step is stored in the
// project archive (version 1: the object id, the class id, the name, the step's text,
// the place in the list and the stored form, each text and the form a byte count and
// the bytes): a database opened again can undo the deletion from that form (of an
// object of that class under that id only, while the id is free). An object whose
// stored form cannot be kept (one referring to another database's objects, a
// database that keeps none) makes a step that is not stored, and ends the kept
// history there.
class DeleteObjectAction final : public ZUtils::Implement<ZStudio::Action, ZStudio::Persistable> {
public:
    static constexpr uint32_t kVersion = 1;

    // Empty, to be read from the archive.
    DeleteObjectAction() = default;
    explicit DeleteObjectAction(EntryImpl* entry);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 6; }

    // kFailure (not storable) without the stored form or while a text is longer than
    // the archive keeps.
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    // kInvalidData for another version, a text longer than the archive keeps or a
    // stored form longer than the archive.
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;

private:
    ZUtils::Ptr<EntryImpl> mEntry;
    uint32_t mOid = 0;
    ZUtils::UUID mClassId{};
    std::string mName;
    std::string mText;
    // The deleted object, until undo puts it back, and where its entry stood.
    ZUtils::Ptr<ZStore::Storable> mKept;
    size_t mPosition = SIZE_MAX;
    // The object's stored form when it was deleted; empty when it could not be kept.
    std::vector<uint8_t> mStored;
};

inline constexpr ZUtils::UUID kUnbindDependentActionClass =
    ZUtils::UUID::literal("{4C8A1F63-2E97-4B0D-8F35-A7D6E1B29C40}");

// The inputs of a node that were bound to another node being deleted: redo unbinds
// them (and detaches the node's entry from the other's), undo binds them to that node
// again (found by its object id once it is back) and attaches the entry again. Stored
// in the project archive (version 1: the node's object id, the other node's object
// id, the count of inputs, then each input's name and slot and the name and slot of
// the other node's attribute it read), so that a deletion undone after the database
// is opened again binds the nodes that read the deleted one again.
class UnbindDependentAction final : public ZUtils::Implement<ZStudio::Action, ZStudio::Persistable> {
public:
    static constexpr uint32_t kVersion = 1;

    struct Binding {
        uint32_t input;
        uint32_t slot;
        uint32_t sourceId;
        uint32_t sourceSlot;
    };
    // Empty, to be read from the archive.
    UnbindDependentAction() = default;
    UnbindDependentAction(EntryImpl* dependent, uint32_t sourceOid, std::vector<Binding> bindings);
    const char* getDescription() override { return "Disconnect"; }
    ZUtils::Result undo() override { return apply(true); }
    ZUtils::Result redo() override { return apply(false); }
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 7; }

    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    // kInvalidData for another version or a count the archive cannot hold.
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;

private:
    ZUtils::Result apply(bool bind);

    uint32_t mDependent = 0;
    uint32_t mSource = 0;
    std::vector<Binding> mBindings;
};

} // namespace ZStudioHost
