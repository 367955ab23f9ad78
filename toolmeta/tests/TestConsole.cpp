/*
 * Runs a markup command with itself as the context and collects what the command writes into two
 * string loggers, one for output and one for errors.
 */
#include "TestConsole.h"

#include <gtest/gtest.h>

namespace ZToolMetaTest {

TestConsole::TestConsole() : mOutput(ZUtils::make<ZStore::StringLogger>()), mError(ZUtils::make<ZStore::StringLogger>())
{}

// The caller receives its own counted reference, so its logger outlives a later run.
ZUtils::Result TestConsole::getOutput(ZUtils::Logger** out)
{
    *out = mOutput.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result TestConsole::getError(ZUtils::Logger** out)
{
    *out = mError.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result TestConsole::run(const ZUtils::UUID& commandClass, std::vector<const char*> words)
{
    // New loggers replace the old ones, so each run starts empty.
    mOutput = ZUtils::make<ZStore::StringLogger>();
    mError = ZUtils::make<ZStore::StringLogger>();
    ZUtils::Ptr<ZStore::EditCommand> command(commandClass);
    EXPECT_TRUE(command);
    if (!command)
        return ZUtils::kFailure;
    return command->execute(static_cast<uint32_t>(words.size()), words.data(), this);
}

} // namespace ZToolMetaTest
