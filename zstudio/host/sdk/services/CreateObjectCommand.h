// The host's create command ("Create <class>" in a class's context menu): makes a new
// object of the class that its context names in the open database, lists its entry,
// leaves the entry in the context (kNewEntryField), announces the new object to the
// lifetime plug-ins (kObjectMadeMessage with kMadeByCreateCommandFlag) and records the
// creation, with what the plug-ins did then, as one undo step.
// The creation's action keeps the class and the object id, never the object: undo
// deletes the object, redo makes it again under the same id.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

class CreateObjectCommand final : public ZUtils::Implement<ZStudio::Command> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return "zstudio:create"; }
    const char* getText() override { return "Create"; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    // kFailure without a class id in the context or when the object cannot be made.
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// The host's zone command (kZoneCreatedCommand), which the zone's editor runs on a zone
// the create command has just made: the new zone is selected, so that its page shows.
// kInvalidData without the zone's entry (kTargetObjectField) in the context.
class ZoneCreatedCommand final : public ZUtils::Implement<ZStudio::Command> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return "zstudio:zone.created"; }
    const char* getText() override { return "Zone created"; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// The host's open command (kOpenEntryCommand): the entry in the context's kEntryField
// is selected once the current event is handled, so that its page shows. kInvalidData
// without an entry.
class OpenEntryCommand final : public ZUtils::Implement<ZStudio::Command> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return "zstudio:open"; }
    const char* getText() override { return "Open"; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// The host's edit command (the verb kEditVerb, run from the "Edit" item of an entry's
// menu): the entry in the context's kEntryField is handed to its class description with
// that verb, which opens the entry's editor. kInvalidData without an entry,
// kNotImplemented for an entry without a description; else the description's answer.
class EditEntryCommand final : public ZUtils::Implement<ZStudio::Command> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return "zstudio:edit"; }
    const char* getText() override { return "Edit"; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result execute(ZMessage::Message* context) override;
};

class CreateObjectAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    CreateObjectAction(const ZUtils::UUID& classId, uint32_t oid, const std::string& className);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 2; }

private:
    ZUtils::UUID mClassId;
    uint32_t mOid;
    std::string mText;
};

} // namespace ZStudioHost
