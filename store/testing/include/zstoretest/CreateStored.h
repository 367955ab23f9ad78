// A new object made in a test's database, with its making checked as the test's.
//
//     auto camera = ZStoreTest::createStored<ZScene::Camera>(database, "lens", ZScene::CCamera::kCLSID);
#pragma once

#include <gtest/gtest.h>

#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace ZStoreTest {

// A new object of the class in the database, named `name` (null for none) and held as I;
// a database that does not make it fails the test and gives null.
template <class I>
ZUtils::Ptr<I> createStored(ZStore::Database* database, const char* name, const ZUtils::UUID& classId)
{
    ZUtils::Ptr<I> object;
    EXPECT_EQ(database->createObject(0, name, classId, I::kIID, object.putVoid()), ZUtils::kSuccess)
        << (name ? name : "an unnamed object");
    return object;
}

} // namespace ZStoreTest
