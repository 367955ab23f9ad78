// An entry's database: its storage is named by the open database's file, its store
// tells an object's stored size by the object's number; an unknown number is refused.
// And an object value made with an editor's extra filter.
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostDescriptions.h"
#include "HostTestSupport.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/EditorFunctions.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zutils/Implement.h"

namespace {

void writeLensAlone(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ASSERT_TRUE(writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID));
}

class EntryDatabases : public HostTest::WindowOnDatabaseTest {};

TEST_F(EntryDatabases, NameTheirStorageAndTellStoredSizes)
{
    ASSERT_NO_FATAL_FAILURE(open("lens.zml2", writeLensAlone));
    ZUtils::Ptr<ZStudioHost::EntryImpl> lens;
    for (const auto& entry : ZStudioHost::hostEntries()->entries())
        if (entry->getName() && std::string(entry->getName()) == "lens")
            lens = entry;
    ASSERT_TRUE(lens);
    ZUtils::Ptr<ZStudio::EntryDatabase> database;
    ASSERT_EQ(lens->getDatabase(database.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::EntryStorage> storage;
    ASSERT_EQ(database->getStorage(storage.put()), ZUtils::kSuccess);
    EXPECT_EQ(std::string(storage->getName()), ZStudioHost::hostEntries()->path());
    ZUtils::Ptr<ZStudio::EntryStore> store;
    ASSERT_EQ(database->getStore(store.put()), ZUtils::kSuccess);
    uint32_t size = 0;
    EXPECT_EQ(store->getStoredSize({0, lens->oid()}, &size), ZUtils::kSuccess);
    EXPECT_GT(size, 0u);
    size = 7;
    EXPECT_TRUE(ZUtils::failed(store->getStoredSize({0, 99999}, &size)));
    EXPECT_EQ(size, 0u);
}

} // namespace

namespace {

class RefuseAll final : public ZUtils::Implement<ZStudio::ObjectValueFilter> {
public:
    bool accepts(ZStudio::Entry*) override { return false; }
};

// An object value made with an extra filter holds it beside its interface filter;
// without one it holds none.
TEST(ObjectValueDescs, TakeTheExtraFilterTheyAreMadeWith)
{
    auto extra = ZUtils::make<RefuseAll>();
    ZUtils::Ptr<ZStudio::ObjectValueDesc> filtered = ZStudio::createObjectValueDesc(
        "zstudio:test:filtered", "Filtered", nullptr, nullptr, ZScene::Camera::kIID, 1, 1, extra.get());
    ZUtils::Ptr<ZStudio::ObjectValueDesc> plain =
        ZStudio::createObjectValueDesc("zstudio:test:plain", "Plain", nullptr, nullptr, ZScene::Camera::kIID, 1, 1);
    auto* filteredImpl = dynamic_cast<ZStudioHost::ObjectDescImpl*>(filtered.get());
    auto* plainImpl = dynamic_cast<ZStudioHost::ObjectDescImpl*>(plain.get());
    ASSERT_NE(filteredImpl, nullptr);
    ASSERT_NE(plainImpl, nullptr);
    EXPECT_EQ(filteredImpl->valueFilter(), extra.get());
    EXPECT_NE(filteredImpl->filter(), nullptr);
    EXPECT_EQ(plainImpl->valueFilter(), nullptr);
}

} // namespace
