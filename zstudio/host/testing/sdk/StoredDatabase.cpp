/*
 * Opens a store database by a file URL for as long as a helper lives. Objects taken from a helper
 * should be let go of before it goes, since its destructor disconnects the database.
 */
#include "zstudiohosttest/StoredDatabase.h"

#include <gtest/gtest.h>

namespace ZStudioHostTest {

DatabaseWriter::DatabaseWriter(const std::string& path) : mDatabase(("file://" + path).c_str(), ZStore::ReadWrite)
{
    EXPECT_TRUE(mManager && mDatabase) << path;
}

DatabaseWriter::~DatabaseWriter()
{
    if (!mManager || !mDatabase)
        return;
    // Flushed while still connected, as this is what writes the new objects to the file.
    EXPECT_EQ(mDatabase->flush(), ZUtils::kSuccess);
    mManager->disconnect(mDatabase.get());
}

DatabaseReader::DatabaseReader(const std::string& path) : mDatabase(("file://" + path).c_str(), ZStore::ReadOnly)
{
    if (mManager && mDatabase)
        mDatabase->getNameIndex(mNames.put());
}

DatabaseReader::~DatabaseReader()
{
    // The index comes from the database, so it is let go of before the disconnect.
    mNames = nullptr;
    if (mManager && mDatabase)
        mManager->disconnect(mDatabase.get());
}

void writeDatabase(const std::string& path, const std::function<void(ZStore::Database* database)>& store)
{
    // The writer outlives the call of `store`, so the flush comes after `store` has let go of its
    // objects.
    DatabaseWriter writer(path);
    if (writer.database())
        store(writer.database());
}

} // namespace ZStudioHostTest
