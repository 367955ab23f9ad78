// The database resolver: references are looked up in the installation's data folder;
// anything outside the installation's data folders is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "DatabaseResolverImpl.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

constexpr ZUtils::Result kNotResolved = ZUtils::resultCode(0x80040001);

class DatabaseResolver : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(mkdir((folder / "data").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((folder / "data/sub").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((folder / "elsewhere").c_str(), 0700), 0);
        ZIO::CURIManager uris;
        ASSERT_EQ(uris->setRoot(folder.path().c_str()), ZUtils::kSuccess);
    }

    // Writes an empty database at the URI and closes it; its id.
    static ZUtils::UUID makeDatabase(const std::string& uri)
    {
        ZUtils::UUID id{};
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        EXPECT_TRUE(database) << uri;
        if (database) {
            database->getDatabaseId(&id);
            EXPECT_EQ(database->flush(), ZUtils::kSuccess);
        }
        return id;
    }
    bool exists(const std::string& relative) const { return access((folder / relative).c_str(), F_OK) == 0; }

    ZTest::TempFolder folder;
    ZUtils::Ptr<HV::DatabaseResolverImpl> resolver = ZUtils::make<HV::DatabaseResolverImpl>();
};

TEST_F(DatabaseResolver, AConnectedDatabaseOfTheSameFileNameIsGivenWithoutOpeningAnything)
{
    ZStore::CDatabase world("root:/data/world.z2", ZStore::ReadWrite);
    ASSERT_TRUE(world);
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZStore::Database> found;
    ASSERT_EQ(resolver->resolveDatabase("", "root:/data/ui.z2", "file:///C:/build/hv2/data/world.z2", found.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(found.get(), world.get());
    EXPECT_EQ(log.count("Resolved root:/data/world.z2"), 1u);
    EXPECT_EQ(log.count("Opened"), 0u);
}

TEST_F(DatabaseResolver, TheInstallationCopyIsOpenedAndElseAReferenceInsideTheDataFolders)
{
    const ZUtils::UUID copyId = makeDatabase("root:/data/planet.z2");
    const ZUtils::UUID deepId = makeDatabase("root:/data/sub/deep.z2");
    const struct {
        const char* reference;
        ZUtils::UUID id;
        const char* opened;
    } cases[] = {
        {"http://user:secret@build.example/hv2/planet.z2", copyId, "Opened root:/data/planet.z2 "},
        {"root:/data/sub/deep.z2", deepId, "Opened root:/data/sub/deep.z2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        ZTest::LogRecorder log;
        ZUtils::Ptr<ZStore::Database> found;
        ASSERT_EQ(resolver->resolveDatabase("", "root:/data/ui.z2", c.reference, found.put()), ZUtils::kSuccess);
        ZUtils::UUID id{};
        found->getDatabaseId(&id);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(log.count(c.opened), 1u) << log.matching("Opened");
        EXPECT_EQ(log.count("secret"), 0u) << "user information is never logged";
    }
}

TEST_F(DatabaseResolver, ReferencesOutsideTheDataFoldersAreRefusedAndNothingIsCreated)
{
    makeDatabase("root:/elsewhere/outside.z2");
    makeDatabase("file://" + (folder / "elsewhere/absolute.z2"));
    const std::string absolute = "file://" + (folder / "elsewhere/absolute.z2");
    const char* references[] = {
        "root:/data/../elsewhere/outside.z2", // climbs out of the data folder
        "root:/elsewhere/outside.z2",         // another folder of the installation
        absolute.c_str(),                     // an absolute path
        "http://host/hv2/missing.z2",         // another scheme
        "",
        "file:///",
    };
    for (const char* reference : references) {
        SCOPED_TRACE(reference);
        ZTest::LogRecorder log;
        ZUtils::Ptr<ZStore::Database> found;
        EXPECT_EQ(resolver->resolveDatabase("", "root:/data/ui.z2", reference, found.put()), kNotResolved);
        EXPECT_FALSE(found);
        EXPECT_EQ(log.count("Could not resolve"), 1u);
    }
    EXPECT_FALSE(exists("data/outside.z2"));
    EXPECT_FALSE(exists("data/absolute.z2"));
    EXPECT_FALSE(exists("data/missing.z2")) << "a missing installation copy is not created";
}

TEST(DatabaseReference, OnlyFilesInsideTheDataFoldersAreAccepted)
{
    const struct {
        const char* reference;
        const char* accepted;
    } cases[] = {
        {"root:/data/world.z2", "root:/data/world.z2"},
        {"root:/data/a/b.z2", "root:/data/a/b.z2"},
        {"root:/content/a/b.z2", ""},
        {"root:/data/../x.z2", ""},
        {"root:/data/a/../../x.z2", ""},
        {"root:/data//etc/x.z2", ""},
        {"root:/data/", ""},
        {"root:/win32/x.z2", ""},
        {"file:///root:/data/x.z2", ""},
        {"/data/x.z2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_STREQ(HV::acceptedReference(c.reference).utf8(), c.accepted);
    }
}

} // namespace
