/*
 * Makes the memory database, sets its mode and opens it, in that order. The chain stops at the
 * first failing step; the test then fails and the caller gets null.
 */
#include "zstoretest/MemoryDatabase.h"

#include <gtest/gtest.h>

#include "zstore/DatabaseManager.h"

namespace ZStoreTest {

ZUtils::Ptr<ZStore::Database> openMemoryDatabase(int32_t mode)
{
    ZUtils::Ptr<ZStore::Database> database;
    const bool opened = database.create(ZStore::CMemoryDatabase::kCLSID) == ZUtils::kSuccess &&
                        database->setMode(mode) == ZUtils::kSuccess && database->open() == ZUtils::kSuccess;
    EXPECT_TRUE(opened) << "the memory database did not open in mode " << mode;
    if (!opened)
        database = nullptr;
    return database;
}

} // namespace ZStoreTest
