// The project archive beside a database ("<database>.zsproject"): the steps of the
// undo history that can be stored (actions answering ZStudio::Persistable), so that a
// database opened again can still be undone and redone, and the script editor's
// breakpoints that can be stored (version 2; an archive of version 1 has none), and
// the views: the cameras the viewports look through, the docked panels' arrangement
// and the panes' own state (version 3, ProjectArchiveViews.h).
// Written when the database is saved, read when it is opened; every object is coded
// through the host's archive codec with its class id and version first.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
// empty history without breakpoints) and restores the stored views; false with the
// reason, the history and breakpoints then empty and the views as they were.
bool loadProjectArchive(const std::string& path, std::string* problem);

// The bytes `code` writes through a new archive codec; false when coding fails.
bool encodeArchive(const std::function<ZUtils::Result(ZIO::Codec*)>& code, std::vector<char>* bytes);
// Reads the bytes through a new archive codec with `code`; false when that fails.
bool decodeArchive(const std::vector<char>& bytes, const std::function<ZUtils::Result(ZIO::Codec*)>& code);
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
