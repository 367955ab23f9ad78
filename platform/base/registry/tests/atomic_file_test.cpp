#include "zregistry/AtomicFile.h"
#include "zregistry/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "RegistryTestFolder.h"

TEST(AtomicFile, ReplacesTheFileWithPrivateModeAndLeavesNoTemporaryFile)
{
    RegistryTestFolder folder;
    const std::string path = folder.path() + "/state";
    ASSERT_EQ(0, ZRegistry::writeFileAtomically(path, "first"));
    ASSERT_EQ(0, ZRegistry::writeFileAtomically(path, "second\n"));
    EXPECT_EQ("second\n", ZTest::readText(path));
    struct stat info;
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(1u, entries);
}

TEST(AtomicFile, FailureReturnsTheErrorAndKeepsTheOldFile)
{
    RegistryTestFolder folder;
    const std::string path = folder.path() + "/missing-folder/state";
    EXPECT_EQ(ENOENT, ZRegistry::writeFileAtomically(path, "x"));

    // A folder cannot be replaced by a file (this holds for root too).
    const std::string occupied = folder.path() + "/occupied";
    ASSERT_EQ(0, ::mkdir(occupied.c_str(), 0700));
    EXPECT_NE(0, ZRegistry::writeFileAtomically(occupied, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
}

TEST(AtomicFile, MakePrivateFoldersCreatesEveryLevelWithMode0700)
{
    RegistryTestFolder folder;
    const std::string deep = folder.path() + "/a/b/c";
    ASSERT_EQ(0, ZRegistry::makePrivateFolders(deep));
    for (const std::string& level : {folder.path() + "/a", folder.path() + "/a/b", deep}) {
        struct stat info;
        ASSERT_EQ(0, ::stat(level.c_str(), &info));
        EXPECT_EQ(0700u, info.st_mode & 0777) << level;
    }
    EXPECT_EQ(0, ZRegistry::makePrivateFolders(deep));
    const std::string file = folder.path() + "/file";
    ASSERT_EQ(0, ZRegistry::writeFileAtomically(file, "x"));
    EXPECT_EQ(ENOTDIR, ZRegistry::makePrivateFolders(file));
}

// Bytes written as they come reach the file only at the commit; a writer dropped
// before it leaves the old file and no temporary file.
TEST(AtomicFileWriter, ReplacesTheFileOnlyAtTheCommit)
{
    RegistryTestFolder folder;
    const std::string path = folder.path() + "/document";
    ASSERT_EQ(0, ZRegistry::writeFileAtomically(path, "old"));
    auto entries = [&] {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
            ++count;
        return count;
    };
    {
        ZRegistry::AtomicFileWriter dropped(path, 0644);
        ASSERT_EQ(0, dropped.error());
        ASSERT_EQ(0, dropped.write("half"));
        EXPECT_EQ("old", ZTest::readText(path));
    }
    EXPECT_EQ("old", ZTest::readText(path));
    EXPECT_EQ(1u, entries());

    ZRegistry::AtomicFileWriter file(path, 0644);
    ASSERT_EQ(0, file.write("first pass"));
    ASSERT_EQ(0, file.restart());
    ASSERT_EQ(0, file.write("new"));
    ASSERT_EQ(0, file.write(" document"));
    EXPECT_EQ("old", ZTest::readText(path));
    ASSERT_EQ(0, file.commit());
    EXPECT_EQ("new document", ZTest::readText(path));
    EXPECT_EQ(1u, entries());
}
