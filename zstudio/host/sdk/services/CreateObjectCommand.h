// The host's create command ("Create <class>" in a class's context menu): makes a new
// object of the class that its context names in the open database (named as the
// context's kNewValueObjectField text says, made free), lists its entry, leaves the
// entry in the context (kNewEntryField), tells the lifetime plug-ins that the object is
// being created (kObjectCreatingMessage, with where it goes) and that it was made
// (kObjectMadeMessage with kMadeByCreateCommandFlag), and records the creation, with
// what the plug-ins did then, as one undo step.
// The creation's action keeps the object id and the name: undo deletes the object and
// keeps it, redo puts that same object back (so that later steps that refer to it
// still do).
#pragma once

#include <stdint.h>

#include <string>

#include "FixedCommand.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostParenting.h"
#include "zsdescriptions/HostServices.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudioHost {

class CreateObjectCommand final : public FixedCommand {
public:
    CreateObjectCommand() : FixedCommand("zstudio:create", "Create") {}
    // kFailure without a class id in the context or when the object cannot be made.
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// The host's zone command (kZoneCreatedCommand), which the zone's editor runs on a zone
// the create command has just made: the new zone is selected, so that its page shows.
// kInvalidData without the zone's entry (kTargetObjectField) in the context.
class ZoneCreatedCommand final : public FixedCommand {
public:
    ZoneCreatedCommand() : FixedCommand("zstudio:zone.created", "Zone created") {}
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// The host's open command (kOpenEntryCommand): the entry in the context's kEntryField
// is selected once the current event is handled, so that its page shows. kInvalidData
// without an entry.
class OpenEntryCommand final : public FixedCommand {
public:
    OpenEntryCommand() : FixedCommand("zstudio:open", "Open") {}
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// The host's edit command (the verb kEditVerb, run from the "Edit" item of an entry's
// menu): the entry in the context's kEntryField is handed to its class description with
// that verb, which opens the entry's editor. kInvalidData without an entry,
// kNotImplemented for an entry without a description; else the description's answer.
class EditEntryCommand final : public FixedCommand {
public:
    EditEntryCommand() : FixedCommand("zstudio:edit", "Edit") {}
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// The host's set-parent command (kSetParentCommand): puts the child (kEntryField, an
// entry or an object of the open database) under the parent (kOwnerField), or takes it
// away when the context's kEnabledField is false, through the first parent plug-in of
// the parent's class or interfaces that accepts the pair; one undo step (inside the
// compound open, when one is). kInvalidData without both or when no plug-in takes the
// pair; else the plug-in's answer.
class SetParentCommand final : public FixedCommand {
public:
    SetParentCommand() : FixedCommand("zstudio:entry.parent", "Set Parent") {}
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// Putting a child under a parent through a parent plug-in (or taking it away): redo
// does it, undo the opposite; both entries are marked modified and the parent's
// editors told.
class SetParentAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    SetParentAction(ZStudio::ParentPlugin* plugin, bool add, ZStudio::Entry* parent, ZStudio::Entry* child);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override { return apply(!mAdd); }
    ZUtils::Result redo() override { return apply(mAdd); }
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 5; }

private:
    ZUtils::Result apply(bool add);

    ZUtils::Ptr<ZStudio::ParentPlugin> mPlugin;
    bool mAdd;
    ZUtils::Ptr<ZStudio::Entry> mParent;
    ZUtils::Ptr<ZStudio::Entry> mChild;
    std::string mText;
};

inline constexpr ZUtils::UUID kCreateObjectActionClass =
    ZUtils::UUID::literal("{3F6B8E21-7C4D-4A95-B0E2-9D1A6C5F8B37}");

// Stored in the project archive while it is done (version 1: the object id, the class
// id, the name and the step's text, each text a byte count and the bytes), so that a
// database opened again can undo the creation (of an object of that class under that id
// only). Undone, the object it keeps lives only in memory: the step is not stored then,
// and ends the kept history there. Nor is a step for a part that a plug-in made with the
// object (a container's root), which the object makes itself.
class CreateObjectAction final : public ZUtils::Implement<ZStudio::Action, ZStudio::Persistable> {
public:
    static constexpr uint32_t kVersion = 1;

    // Empty, to be read from the archive.
    CreateObjectAction() = default;
    CreateObjectAction(uint32_t oid, const ZUtils::UUID& classId, const std::string& className, std::string name,
                       bool part);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 2; }

    // kFailure (not storable) while undone, for a part, or while a text is longer than
    // the archive keeps.
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    // kInvalidData for another version or a text longer than the archive keeps.
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;

private:
    uint32_t mOid = 0;
    ZUtils::UUID mClassId{};
    std::string mName;
    std::string mText;
    bool mPart = false;
    // The object deleted by undo, until redo puts it back.
    ZUtils::Ptr<ZStore::Storable> mKept;
};

} // namespace ZStudioHost
