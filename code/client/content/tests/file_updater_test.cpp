// The content file updater against a content server on 127.0.0.1.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "content/Content.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ContentTest::runWork;

std::string readText(const std::string& path)
{
    const std::vector<unsigned char> bytes = ZTest::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The names in a folder, sorted.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat statOf(const std::string& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status;
}

class FileUpdater : public testing::Test {
protected:
    void TearDown() override { ContentTest::setConnectionState(0); }

    ZUtils::Ptr<HV::FileUpdater> updater(std::initializer_list<const char*> names)
    {
        ZUtils::Ptr<HV::FileUpdater> made(HV::CFileUpdater::kCLSID);
        EXPECT_TRUE(made);
        for (const char* name : names)
            made->addFile(name);
        return made;
    }

    ContentTest::ContentServer mServer;
    ContentTest::LocalData mLocal;
};

TEST_F(FileUpdater, MirrorsFilesWithTheServersTimeAndFetchesAnUnchangedFileNoMore)
{
    mServer.put("a.yaml", "name: a\n", 1200000000);
    mServer.put("docs/b.z2", std::string(40000, 'b'), 1300000000);
    ZTest::LogRecorder log;
    ASSERT_EQ(runWork(updater({"a.yaml", "docs/b.z2", "a.yaml"}).get()), ZUtils::kSuccess);
    EXPECT_EQ(readText(mLocal.file("a.yaml")), "name: a\n");
    EXPECT_EQ(readText(mLocal.file("docs/b.z2")), std::string(40000, 'b'));
    EXPECT_EQ(statOf(mLocal.file("a.yaml")).st_mtime, 1200000000);
    EXPECT_EQ(statOf(mLocal.file("docs/b.z2")).st_mtime, 1300000000);
    EXPECT_EQ(log.count("Getting file a.yaml"), 1u) << "a name given twice is held once";
    EXPECT_EQ(log.count("Successfully downloaded docs/b.z2"), 1u);

    // Unchanged: looked at, not fetched again (the local file stays the same file).
    const ino_t before = statOf(mLocal.file("a.yaml")).st_ino;
    ZTest::LogRecorder again;
    ASSERT_EQ(runWork(updater({"a.yaml"}).get()), ZUtils::kSuccess);
    EXPECT_EQ(again.count("a.yaml is already up to date"), 1u);
    EXPECT_EQ(again.count("Successfully downloaded a.yaml"), 0u);
    EXPECT_EQ(statOf(mLocal.file("a.yaml")).st_ino, before);

    // Newer on the server, or the same time with another size: fetched.
    for (auto [bytes, time] :
         {std::pair<const char*, int64_t>{"name: a2\n", 1250000000}, {"name: a22\n", 1250000000}}) {
        mServer.put("a.yaml", bytes, time);
        ZTest::LogRecorder changed;
        ASSERT_EQ(runWork(updater({"a.yaml"}).get()), ZUtils::kSuccess);
        EXPECT_EQ(changed.count("Newer version of a.yaml found on content server"), 1u);
        EXPECT_EQ(readText(mLocal.file("a.yaml")), bytes);
    }
}

TEST_F(FileUpdater, OfflineLeavesAnExistingCopyAloneButFetchesAMissingOne)
{
    mServer.put("a.yaml", "old\n", 1200000000);
    ASSERT_EQ(runWork(updater({"a.yaml"}).get()), ZUtils::kSuccess);
    mServer.put("a.yaml", "new\n", 1300000000);
    mServer.put("b.yaml", "b\n");
    ContentTest::setConnectionState(4);
    ZTest::LogRecorder log;
    ASSERT_EQ(runWork(updater({"a.yaml", "b.yaml"}).get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Offline, and localdata:/a.yaml exists, so not attempting to update."), 1u);
    EXPECT_EQ(readText(mLocal.file("a.yaml")), "old\n");
    EXPECT_EQ(readText(mLocal.file("b.yaml")), "b\n");
}

TEST_F(FileUpdater, AFailureEndsTheRunAndLeavesTheLaterNamesAlone)
{
    mServer.put("one", "1");
    mServer.put("three", "3");
    ZTest::LogRecorder log;
    EXPECT_EQ(runWork(updater({"one", "two", "three"}).get()), HV::kContentMissingOnServer);
    EXPECT_EQ(log.count(mServer.base() + "two does not exist"), 1u);
    EXPECT_EQ(readText(mLocal.file("one")), "1");
    EXPECT_EQ(mServer.requests("three"), 0u);
    EXPECT_NE(access(mLocal.file("three").c_str(), F_OK), 0);
}

// Names that would leave the content folder are refused before anything is fetched.
TEST_F(FileUpdater, RefusesNamesThatLeaveTheContentFolder)
{
    mServer.put("x", "x");
    for (const char* name :
         {"../x", "a/../../x", "/etc/passwd", "%2e%2e/x", "..\\x", "a\\b", "", "a//b", "./x", "c:x", "x/"}) {
        SCOPED_TRACE(name);
        mServer.clearRequests();
        ZTest::LogRecorder log;
        EXPECT_EQ(runWork(updater({name}).get()), HV::kContentLocalLookUp);
        EXPECT_EQ(log.count("Failed to look up localdata:/" + std::string(name)), 1u);
    }
    EXPECT_EQ(mServer.requests("x"), 0u);
}

TEST_F(FileUpdater, ACancelledUpdaterDoesNothing)
{
    mServer.put("a", "a");
    ZUtils::Ptr<HV::FileUpdater> cancelled = updater({"a"});
    ZTest::LogRecorder log;
    cancelled->cancel(nullptr);
    EXPECT_EQ(log.count("File updater canceled"), 1u);
    EXPECT_EQ(cancelled->process(nullptr, nullptr), ZUtils::kWorkNotFinished);
    EXPECT_NE(access(mLocal.file("a").c_str(), F_OK), 0);
}

// A body that ends before the announced length is never installed: the earlier copy
// stays, and no partial file is left beside it.
TEST_F(FileUpdater, ATruncatedDownloadIsNotInstalled)
{
    mServer.put("short/a.z2", "complete", 1200000000);
    ASSERT_EQ(runWork(updater({"short/a.z2"}).get()), HV::kContentCopy);
    EXPECT_NE(access(mLocal.file("short/a.z2").c_str(), F_OK), 0);

    ZTest::writeFile(mLocal.file("short/a.z2"), {'o', 'l', 'd'});
    EXPECT_EQ(runWork(updater({"short/a.z2"}).get()), HV::kContentCopy);
    EXPECT_EQ(readText(mLocal.file("short/a.z2")), "old");
    EXPECT_EQ(filesIn(mLocal.file("short")), (std::vector<std::string>{"a.z2"}));
}

// The download of one name never touches a file of another: names that look like a
// temporary file of a listed name are content like any other.
TEST_F(FileUpdater, ContentNamedLikeATemporaryFileSurvivesTheUpdate)
{
    for (const char* name : {"a.part", "a", "a.tmp", "a~"})
        mServer.put(name, std::string("content of ") + name, 1200000000);
    const auto names = {"a.part", "a", "a.tmp", "a~"};
    ASSERT_EQ(runWork(updater(names).get()), ZUtils::kSuccess);
    for (const char* name : names)
        EXPECT_EQ(readText(mLocal.file(name)), std::string("content of ") + name) << name;
    // Fetched again the other way round.
    for (const char* name : names)
        mServer.put(name, std::string("new ") + name, 1300000000);
    ASSERT_EQ(runWork(updater({"a", "a.part", "a~", "a.tmp"}).get()), ZUtils::kSuccess);
    for (const char* name : names)
        EXPECT_EQ(readText(mLocal.file(name)), std::string("new ") + name) << name;
    EXPECT_EQ(filesIn(mLocal.file("")).size(), 4u);
}

TEST_F(FileUpdater, AnEmptyFileIsMirroredEmpty)
{
    mServer.put("empty", "", 1100000000);
    ASSERT_EQ(runWork(updater({"empty"}).get()), ZUtils::kSuccess);
    EXPECT_EQ(statOf(mLocal.file("empty")).st_size, 0);
    EXPECT_EQ(statOf(mLocal.file("empty")).st_mtime, 1100000000);
}

} // namespace
