// A rename of an entry's object in the object tree, as one undo step: it keeps the
// object's id and both names, never the object, so that undo and redo only fail once
// the object is gone. It is stored in the project archive (version 1: the object id,
// then the name before and the name after, each a byte count and the bytes), so that
// a database opened again can still undo its renames. And the host's rename command,
// "zstudio:entry.name", which the editors' lists run on a row's entry.
#pragma once

#include <stdint.h>

#include <string>

#include "FixedCommand.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostArchive.h"
#include "zutils/Implement.h"
#include "zutils/UUID.h"

namespace ZStudioHost {

inline constexpr ZUtils::UUID kRenameEntryActionClass = ZUtils::UUID::literal("{EC6A00A0-9EA5-4FD0-977E-B8CCC516D671}");

inline constexpr ZUtils::UUID kRenameEntryCommandClass =
    ZUtils::UUID::literal("{5B0F4C2E-7D31-4A8E-9C55-1E2A7B6D3F90}");

// Renames the context's entry (kEntryField) to the text of kNewValueObjectField as one
// undo step; kInvalidData without an entry of the open database or a text, kFailure
// (the reason in the status bar) for a name that is empty or taken.
class RenameEntryCommand final : public FixedCommand {
public:
    RenameEntryCommand() : FixedCommand("zstudio:entry.name", "Rename") {}
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// An object's name in a stored action: a byte count, then the bytes; kInvalidData for a
// name longer than RenameEntryAction::kLongestName.
ZUtils::Result codeStoredName(ZIO::Codec* archive, const char* field, std::string& text);
// The fields a stored creation or deletion begins with: the object id, the class id,
// the object's name and the step's text (each text as codeStoredName codes it).
ZUtils::Result codeStoredObject(ZIO::Codec* archive, uint32_t* oid, ZUtils::UUID* classId, std::string& name,
                                std::string& text);
// Whether the name and the step's text fit in the archive.
bool fitsStoredNames(const std::string& name, const std::string& text);

class RenameEntryAction final : public ZUtils::Implement<ZStudio::Action, ZStudio::Persistable> {
public:
    static constexpr uint32_t kVersion = 1;
    // Longer names are neither stored nor read back.
    static constexpr uint32_t kLongestName = 0x10000;

    // Empty, to be read from the archive.
    RenameEntryAction() = default;
    RenameEntryAction(uint32_t oid, std::string before, std::string after);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override { return apply(mBefore); }
    ZUtils::Result redo() override { return apply(mAfter); }
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 4; }

    // kFailure (not storable) while a name is longer than kLongestName.
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    // kInvalidData for a stored version or name length beyond this build's.
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;

private:
    ZUtils::Result apply(const std::string& name);
    static std::string describe(const std::string& before, const std::string& after);

    uint32_t mOid = 0;
    std::string mBefore;
    std::string mAfter;
    std::string mText;
};

} // namespace ZStudioHost
