/*
 * Runs a caller's function on a writable database, then flushes. The check for fatal failures is
 * needed because an ASSERT inside the function returns from that function alone.
 */
#include "zstoretest/WrittenDatabase.h"

#include "zstore/DatabaseManager.h"

namespace ZStoreTest {

void writeDatabase(const std::string& uri, const std::function<void(ZStore::Database*)>& fill)
{
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database) << "the database at " << uri << " did not open for writing";
    fill(database.get());
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_EQ(database->flush(), ZUtils::kSuccess) << uri;
}

} // namespace ZStoreTest
