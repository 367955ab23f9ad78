// The world's application database the build wrote, open read-only with its name
// index, for the tests that look into it.
#pragma once

#include <gtest/gtest.h>

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"

namespace WorldTest {

class WorldDatabase : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(databases && database);
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    }

    ZStore::CDatabaseManager databases;
    ZStore::CDatabase database{"file://" Z_WORLD_DATABASE, ZStore::ReadOnly};
    ZUtils::Ptr<ZStore::Index> names;
};

} // namespace WorldTest
