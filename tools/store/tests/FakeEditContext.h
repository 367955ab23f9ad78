// An edit context for the tests: keeps what commands write, records the lines it is
// asked to run (a line starting with "fail" fails, "quit" quits) and can run real
// commands handed to it.
#pragma once

#include <string>
#include <vector>

#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zeditcommand/EditCommand.h"
#include "zeditcommand/StringLogger.h"

namespace ZStoreToolsTest {

class FakeEditContext final : public ZUtils::Implement<ZStore::EditContext> {
public:
    FakeEditContext();

    ZUtils::Result getSearchPath(ZIO::SearchPathHandler** out) override;
    bool isQuitting() override { return quitting; }
    ZUtils::Result quit() override;
    ZUtils::Result getInput(ZIO::ReadStream** out) override;
    ZUtils::Result getOutput(ZUtils::Logger** out) override;
    ZUtils::Result getError(ZUtils::Logger** out) override;
    ZUtils::Result getOutputDatabase(ZStore::Database** out) override;
    ZUtils::Result addInputDatabase(ZStore::Database*) override { return ZUtils::kSuccess; }
    ZUtils::Result removeInputDatabase(ZStore::Database*) override { return ZUtils::kFailure; }
    bool isVerbose() override { return false; }
    void setVerbose(bool) override {}
    ZUtils::Result reloadCommands() override { return ZUtils::kSuccess; }
    ZUtils::Result runCommand(uint32_t count, const char* const* words) override;

    std::string output() const { return mOutput->text().utf8(); }
    std::string error() const { return mError->text().utf8(); }

    std::vector<std::vector<std::string>> lines; // the words of every line run
    bool quitting = false;
    ZUtils::Ptr<ZStore::Database> outputDatabase;

private:
    ZUtils::Ptr<ZStore::StringLogger> mOutput;
    ZUtils::Ptr<ZStore::StringLogger> mError;
};

} // namespace ZStoreToolsTest
