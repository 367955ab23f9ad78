/*
 * Saves the database first and the project archive second, stopping at the first failure, whose
 * reason replaces the initial text in the status bar. The history is marked saved only after both
 * succeeded; when the archive fails, the database has already been written.
 */
#include "SaveProjectCommand.h"

#include <string>

#include <QString>

#include "ActionManagerImpl.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "ProjectArchive.h"

namespace ZStudioHost {

ZUtils::Result SaveProjectCommand::execute(ZMessage::Message*)
{
    EntryManagerImpl* entries = hostEntries();
    std::string problem = "No database is open.";
    if (entries && entries->save(&problem) && saveProjectArchive(projectArchivePath(entries->path()), &problem)) {
        if (ActionManagerImpl* actions = hostActions())
            actions->markSaved();
        showHostStatus("Saved " + QString::fromStdString(entries->path()));
        return ZUtils::kSuccess;
    }
    showHostStatus(QString::fromStdString(problem));
    return ZUtils::kFailure;
}

} // namespace ZStudioHost
