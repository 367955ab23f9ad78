// The database console as the markup commands see it: what they write is kept, the
// verbose flag is set by the test, and there is no output database.
#pragma once

#include <string>
#include <vector>

#include "zeditcommand/EditCommand.h"
#include "zeditcommand/StringLogger.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZToolMetaTest {

class TestConsole final : public ZUtils::Implement<ZStore::EditContext> {
public:
    TestConsole();

    ZUtils::Result getSearchPath(ZIO::SearchPathHandler**) override { return ZUtils::kFailure; }
    bool isQuitting() override { return false; }
    ZUtils::Result quit() override { return ZUtils::kSuccess; }
    ZUtils::Result getInput(ZIO::ReadStream**) override { return ZUtils::kFailure; }
    ZUtils::Result getOutput(ZUtils::Logger** out) override;
    ZUtils::Result getError(ZUtils::Logger** out) override;
    ZUtils::Result getOutputDatabase(ZStore::Database**) override { return ZUtils::kFailure; }
    ZUtils::Result addInputDatabase(ZStore::Database*) override { return ZUtils::kSuccess; }
    ZUtils::Result removeInputDatabase(ZStore::Database*) override { return ZUtils::kFailure; }
    bool isVerbose() override { return verbose; }
    void setVerbose(bool value) override { verbose = value; }
    ZUtils::Result reloadCommands() override { return ZUtils::kSuccess; }
    ZUtils::Result runCommand(uint32_t, const char* const*) override { return ZUtils::kFailure; }

    // Runs the command made from the class with the words; what it wrote stays in
    // output() and error() (emptied first).
    ZUtils::Result run(const ZUtils::UUID& commandClass, std::vector<const char*> words);

    std::string output() const { return mOutput->text().utf8(); }
    std::string error() const { return mError->text().utf8(); }

    bool verbose = false;

private:
    ZUtils::Ptr<ZStore::StringLogger> mOutput;
    ZUtils::Ptr<ZStore::StringLogger> mError;
};

} // namespace ZToolMetaTest
