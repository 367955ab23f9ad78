// "ZStore::CEditContext": the state of the database console, one per process. Its
// command list is made from the installed EditCommand classes; the databases it keeps
// open stay open until the console quits.
#pragma once

#include <vector>

#include "zeditcommand/EditCommand.h"
#include "zshell/Application.h"
#include "zstore/Database.h"
#include "zstore/Query.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class EditContextImpl final : public ZUtils::Implement<EditContext, Searchable> {
public:
    EditContextImpl();

    ZUtils::Result getSearchPath(ZIO::SearchPathHandler** out) override;
    bool isQuitting() override;
    // Empties the command and database lists, then asks the application to quit.
    ZUtils::Result quit() override;
    ZUtils::Result getInput(ZIO::ReadStream** out) override;
    ZUtils::Result getOutput(ZUtils::Logger** out) override;
    ZUtils::Result getError(ZUtils::Logger** out) override;

    ZUtils::Result getOutputDatabase(Database** out) override;
    ZUtils::Result addInputDatabase(Database* database) override;
    ZUtils::Result removeInputDatabase(Database* database) override;
    bool isVerbose() override { return mVerbose; }
    void setVerbose(bool verbose) override { mVerbose = verbose; }
    ZUtils::Result reloadCommands() override;
    ZUtils::Result runCommand(uint32_t count, const char* const* words) override;

    // Searches every database the database manager knows; stops at the first failure.
    ZUtils::Result search(Query* query, ZUtils::Unknown* receiver) override;

private:
    void loadCommands();

    bool mVerbose = false;
    ZUtils::Ptr<ZShell::Application> mApplication;
    std::vector<ZUtils::Ptr<EditCommand>> mCommands;
    std::vector<ZUtils::Ptr<Database>> mInputDatabases;
};

} // namespace ZStore
