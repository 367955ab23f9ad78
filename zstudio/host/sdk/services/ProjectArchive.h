// The project archive beside a database ("<database>.zsproject"): the steps of the
// undo history that can be stored (actions answering ZStudio::Persistable), so that a
// database opened again can still be undone and redone, and the script editor's
// breakpoints that can be stored (version 2; an archive of version 1 has none).
// Written when the database is saved, read when it is opened; every object is coded
// through the host's archive codec with its class id and version first.
#pragma once

#include <string>

#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostArchive.h"
#include "zutils/ClassFactory.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

// The archive's file name for the database's file name.
std::string projectArchivePath(const std::string& databasePath);
// Writes the storable history to the file; false with a person's reason.
bool saveProjectArchive(const std::string& path, std::string* problem);
// Replaces the history and the breakpoints by those in the file (a missing file is an
// empty history without breakpoints); false with the reason, both then empty.
bool loadProjectArchive(const std::string& path, std::string* problem);

// Codes one action in a group "action": "clsid", "version", then its own fields.
// Writing fails for an action that is not Persistable; reading creates the action by
// its class id into `action`.
ZUtils::Result codeAction(ZIO::Codec* archive, ZUtils::Ptr<ZStudio::Action>& action);
// Codes one stored object in a group of the name, as codeAction does.
ZUtils::Result codeStored(ZIO::Codec* archive, const char* group, ZUtils::Ptr<ZStudio::Persistable>& stored);
// Whether the action and (for a compound) every action in it can be stored.
bool isStorable(ZStudio::Action* action);

// The archive codec class: a new binary codec each time.
class ArchiveCodecFactory final : public ZUtils::BaseFactoryImpl {
public:
    ArchiveCodecFactory();
    ZUtils::Result createInstance(ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** out) override;
};

} // namespace ZStudioHost
