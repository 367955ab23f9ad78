// An edit context for the tests: keeps what commands write, records the lines it is
// asked to run (a line starting with "fail" fails, "quit" quits), keeps a search path
// of its own, and searches the connected databases as the real context does.
#pragma once

#include <string>
#include <vector>

#include "zeditcommand/EditCommand.h"
#include "zeditcommand/StringLogger.h"
#include "zio/SearchPath.h"
#include "zstore/Query.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStoreToolsTest {

class FakeEditContext final : public ZUtils::Implement<ZStore::EditContext, ZStore::Searchable> {
public:
    FakeEditContext();

    ZUtils::Result getSearchPath(ZIO::SearchPathHandler** out) override;
    bool isQuitting() override { return quitting; }
    ZUtils::Result quit() override;
    ZUtils::Result getInput(ZIO::ReadStream** out) override;
    ZUtils::Result getOutput(ZUtils::Logger** out) override;
    ZUtils::Result getError(ZUtils::Logger** out) override;
    ZUtils::Result getOutputDatabase(ZStore::Database** out) override;
    ZUtils::Result addInputDatabase(ZStore::Database* database) override;
    ZUtils::Result removeInputDatabase(ZStore::Database* database) override;
    bool isVerbose() override { return verbose; }
    void setVerbose(bool value) override { verbose = value; }
    ZUtils::Result reloadCommands() override
    {
        ++reloads;
        return ZUtils::kSuccess;
    }
    ZUtils::Result runCommand(uint32_t count, const char* const* words) override;
    ZUtils::Result search(ZStore::Query* query, ZUtils::Unknown* receiver) override;

    std::string output() const { return mOutput->text().utf8(); }
    std::string error() const { return mError->text().utf8(); }

    std::vector<std::vector<std::string>> lines; // the words of every line run
    bool quitting = false;
    bool verbose = false;
    ZUtils::Ptr<ZStore::Database> outputDatabase;
    std::vector<ZUtils::Ptr<ZStore::Database>> inputDatabases;
    ZUtils::Ptr<ZIO::SearchPathHandler> searchPath{ZIO::SearchPathHandler::kCLSID};
    int reloads = 0;

private:
    ZUtils::Ptr<ZStore::StringLogger> mOutput;
    ZUtils::Ptr<ZStore::StringLogger> mError;
};

// Runs the command on the words (its own name first) in the context.
ZUtils::Result execute(ZStore::EditCommand* command, FakeEditContext* context, std::vector<const char*> words);

} // namespace ZStoreToolsTest
