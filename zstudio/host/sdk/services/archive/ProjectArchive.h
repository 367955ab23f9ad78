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

#include "ProjectArchiveViews.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostScripts.h"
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

// The stored form of a project archive, decoded but not yet applied.
struct ProjectContents {
    std::vector<ZUtils::Ptr<ZStudio::Action>> steps;
    uint32_t done = 0;
    std::vector<ZUtils::Ptr<ZStudio::Breakpoint>> breakpoints;
    StoredViews views;
};
// The archive's bytes for the contents; false when a step or breakpoint cannot be coded.
bool writeProjectArchive(ProjectContents& contents, std::vector<char>* bytes);
// Decodes an archive's bytes; false for a damaged archive or a newer version.
bool readProjectArchive(const std::vector<char>& bytes, ProjectContents* contents);

// The bytes `code` writes through a new archive codec; false when coding fails.
bool encodeArchive(const std::function<ZUtils::Result(ZIO::Codec*)>& code, std::vector<char>* bytes);
// Reads the bytes through a new archive codec with `code`; false when that fails.
// While it reads, codeCount refuses a count that these bytes cannot hold.
bool decodeArchive(const std::vector<char>& bytes, const std::function<ZUtils::Result(ZIO::Codec*)>& code);
// Codes one action in a group "action": "clsid", "version", then its own fields.
// Writing fails for an action that is not Persistable; reading creates the action by
// its class id into `action`.
ZUtils::Result codeAction(ZIO::Codec* archive, ZUtils::Ptr<ZStudio::Action>& action);
// Codes one stored object in a group of the name, as codeAction does.
ZUtils::Result codeStored(ZIO::Codec* archive, const char* group, ZUtils::Ptr<ZStudio::Persistable>& stored);
// The least a stored object (codeStored) takes in the archive: its class id and version.
constexpr uint32_t kStoredBytes = 20;
// Codes the number of items that follow, each taking at least `itemBytes` in the
// archive. Reading refuses (kInvalidData) a count that the archive being read cannot
// hold, so that a damaged count never sizes an allocation beyond the archive's size.
ZUtils::Result codeCount(ZIO::Codec* archive, const char* name, uint32_t* count, uint32_t itemBytes);
// Whether the action and (for a compound) every action in it can be stored.
bool isStorable(ZStudio::Action* action);

// The archive codec class: a new binary codec each time.
class ArchiveCodecFactory final : public ZUtils::BaseFactoryImpl {
public:
    ArchiveCodecFactory();
    ZUtils::Result createInstance(ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** out) override;
};

} // namespace ZStudioHost
