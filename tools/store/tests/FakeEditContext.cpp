/*
 * Stands in for the console's context so that tests can run commands and then inspect what they
 * wrote, which lines they ran and which databases they added or removed. The state is held in
 * members that a test can set beforehand.
 */
#include "FakeEditContext.h"

#include "EditContextImpl.h"
#include "zstore/Database.h"

namespace ZStoreToolsTest {

FakeEditContext::FakeEditContext()
    : mOutput(ZUtils::make<ZStore::StringLogger>()), mError(ZUtils::make<ZStore::StringLogger>())
{}

ZUtils::Result FakeEditContext::getSearchPath(ZIO::SearchPathHandler** out)
{
    *out = searchPath.get();
    if (!*out)
        return ZUtils::kFailure;
    // The caller receives its own reference and must release it; the other getters that hand out
    // an object do the same.
    searchPath->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FakeEditContext::addInputDatabase(ZStore::Database* database)
{
    inputDatabases.emplace_back(database);
    return ZUtils::kSuccess;
}

ZUtils::Result FakeEditContext::removeInputDatabase(ZStore::Database* database)
{
    // Only the first match is removed, so a database added twice stays once. Returning at once
    // also avoids using the iterator that erase invalidated.
    for (auto kept = inputDatabases.begin(); kept != inputDatabases.end(); ++kept)
        if (kept->get() == database) {
            inputDatabases.erase(kept);
            return ZUtils::kSuccess;
        }
    return ZUtils::kFailure;
}

ZUtils::Result FakeEditContext::search(ZStore::Query* query, ZUtils::Unknown* receiver)
{
    // A fresh real context does the search, given only the query and receiver, so inputDatabases
    // is not passed on.
    return ZUtils::make<ZStore::EditContextImpl>()->search(query, receiver);
}

ZUtils::Result FakeEditContext::quit()
{
    quitting = true;
    return ZUtils::kSuccess;
}

ZUtils::Result FakeEditContext::getInput(ZIO::ReadStream** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result FakeEditContext::getOutput(ZUtils::Logger** out)
{
    *out = mOutput.get();
    mOutput->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FakeEditContext::getError(ZUtils::Logger** out)
{
    *out = mError.get();
    mError->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FakeEditContext::getOutputDatabase(ZStore::Database** out)
{
    *out = outputDatabase.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FakeEditContext::runCommand(uint32_t count, const char* const* words)
{
    // The line is recorded before its outcome is decided, so failing lines appear too. At least
    // one word is required.
    lines.emplace_back(words, words + count);
    std::string word = words[0];
    if (word == "quit")
        quitting = true;
    // rfind at position 0 is a prefix test: "failure" fails as well.
    return word.rfind("fail", 0) == 0 ? ZUtils::kFailure : ZUtils::kSuccess;
}

ZUtils::Result execute(ZStore::EditCommand* command, FakeEditContext* context, std::vector<const char*> words)
{
    return command->execute(static_cast<uint32_t>(words.size()), words.data(), context);
}

} // namespace ZStoreToolsTest
