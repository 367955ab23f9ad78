// The stored name of an object: the name its database's name index binds to it.
#include <gtest/gtest.h>

#include "ShaderSupport.h"
#include "zrender/StateBlock.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Compares objectName for four arguments: an object stored under a name, one stored with a null
// name, one that no database holds, and null itself. Just the first gives text; the rest give a
// null pointer and not an empty string, so a caller must test the result before reading it.
TEST(ObjectName, GivesTheStoredNameAndNullForEverythingElse)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);

    Ptr<ZUtils::Unknown> named, unnamed;
    ASSERT_EQ(database->createObject(0, "blocks/opaque", ZRender::CStateBlock::kCLSID, ZUtils::Unknown::kIID,
                                     named.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(
        database->createObject(0, nullptr, ZRender::CStateBlock::kCLSID, ZUtils::Unknown::kIID, unnamed.putVoid()),
        ZUtils::kSuccess);
    // Created from its class id alone, so no name index can bind a name to it.
    Ptr<ZUtils::Unknown> loose = ZTest::create<ZUtils::Unknown>(ZRender::CStateBlock::kCLSID);
    ASSERT_TRUE(loose);

    const char* name = ZRender::objectName(named.get());
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "blocks/opaque");
    EXPECT_EQ(ZRender::objectName(unnamed.get()), nullptr);
    EXPECT_EQ(ZRender::objectName(loose.get()), nullptr);
    EXPECT_EQ(ZRender::objectName(nullptr), nullptr);
}

} // namespace
