// Deleting objects in the host. The delete command (kDeleteObjectCommand) deletes the
// object of the entry in its context's kEntryField; the remove-selection command (the
// command of the host's "Del" binding and of Edit > Delete) deletes every selected
// object. Both go through deleteEntries, which makes the whole deletion one undo step:
// - the lifetime plug-ins of each entry's class and interfaces are asked first
//   (checkLifetime, lifetimeQuery) with the deletion notice (kEntryNoticeMessage,
//   kEntryDeletingFlag): one that refuses keeps every object, and its reason shows in
//   the status bar;
// - the inputs of the loaded nodes bound to a node being deleted are unbound;
// - the notice then goes to those plug-ins (which clear what the object holds: a node's
//   inputs and container) and, from the entry manager, to the lists that hold the entry;
// - the object is taken out of its database. Undo puts that same object back under its
//   id and name, listed by the same entry, and then undoes what the plug-ins and lists
//   did, so every reference is as it was; redo deletes it again.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include <QMenu>

#include "FixedCommand.h"
#include "KeyBindingServiceImpl.h"
#include "zsdescriptions/HostActions.h"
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

// Taking one object out of the open database: redo takes it (and keeps it), undo puts
// the kept object back under its id and name, listed by the same entry where it stood.
class DeleteObjectAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    explicit DeleteObjectAction(EntryImpl* entry);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 6; }

private:
    ZUtils::Ptr<EntryImpl> mEntry;
    uint32_t mOid;
    std::string mName;
    std::string mText;
    // The deleted object, until undo puts it back, and where its entry stood.
    ZUtils::Ptr<ZStore::Storable> mKept;
    size_t mPosition = SIZE_MAX;
};

// The inputs of a node that were bound to another node being deleted: redo unbinds
// them, undo binds them to that node again (found by its object id once it is back).
class UnbindDependentAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    struct Binding {
        uint32_t input;
        uint32_t slot;
        uint32_t sourceId;
        uint32_t sourceSlot;
    };
    UnbindDependentAction(EntryImpl* dependent, uint32_t sourceOid, std::vector<Binding> bindings);
    const char* getDescription() override { return "Disconnect"; }
    ZUtils::Result undo() override { return apply(true); }
    ZUtils::Result redo() override { return apply(false); }
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 7; }

private:
    ZUtils::Result apply(bool bind);

    uint32_t mDependent;
    uint32_t mSource;
    std::vector<Binding> mBindings;
};

} // namespace ZStudioHost
