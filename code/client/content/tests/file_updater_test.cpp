// The content file updater against a content server on 127.0.0.1.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "ContentTestSupport.h"
#include "TestServers.h"
#include "content/Content.h"
#include "misc/DataNotice.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ContentTest::runWork;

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
    EXPECT_EQ(ZTest::readText(mLocal.file("a.yaml")), "name: a\n");
    EXPECT_EQ(ZTest::readText(mLocal.file("docs/b.z2")), std::string(40000, 'b'));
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
        EXPECT_EQ(ZTest::readText(mLocal.file("a.yaml")), bytes);
    }
}

TEST_F(FileUpdater, OfflineLeavesAnExistingCopyAloneButFetchesAMissingOne)
{
    mServer.put("a.yaml", "name: old\n", 1200000000);
    ASSERT_EQ(runWork(updater({"a.yaml"}).get()), ZUtils::kSuccess);
    mServer.put("a.yaml", "name: new\n", 1300000000);
    mServer.put("b.yaml", "name: b\n");
    ContentTest::setConnectionState(4);
    ZTest::LogRecorder log;
    ASSERT_EQ(runWork(updater({"a.yaml", "b.yaml"}).get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Offline, and localdata:/a.yaml exists, so not attempting to update."), 1u);
    EXPECT_EQ(ZTest::readText(mLocal.file("a.yaml")), "name: old\n");
    EXPECT_EQ(ZTest::readText(mLocal.file("b.yaml")), "name: b\n");
}

// A file the server does not have is its failure, asked for again; the files after it
// are fetched all the same.
TEST_F(FileUpdater, AFailedFileDoesNotHoldBackTheLaterNames)
{
    mServer.put("one", "1");
    mServer.put("three", "3");
    ZTest::LogRecorder log;
    EXPECT_EQ(runWork(updater({"one", "two", "three"}).get()), HV::kContentServerFailed);
    EXPECT_EQ(log.count(mServer.base() + "two answered 404 (it does not have the file)"), 1u);
    EXPECT_EQ(ZTest::readText(mLocal.file("one")), "1");
    EXPECT_EQ(ZTest::readText(mLocal.file("three")), "3");
    EXPECT_NE(access(mLocal.file("two").c_str(), F_OK), 0);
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
// stays, and no partial file is left beside it. It is the server's failure, so the
// file is asked for again later.
TEST_F(FileUpdater, ATruncatedDownloadIsNotInstalled)
{
    mServer.put("short/a.z2", "complete", 1200000000);
    ASSERT_EQ(runWork(updater({"short/a.z2"}).get()), HV::kContentServerFailed);
    EXPECT_NE(access(mLocal.file("short/a.z2").c_str(), F_OK), 0);

    ZTest::writeFile(mLocal.file("short/a.z2"), {'o', 'l', 'd'});
    EXPECT_EQ(runWork(updater({"short/a.z2"}).get()), HV::kContentServerFailed);
    EXPECT_EQ(ZTest::readText(mLocal.file("short/a.z2")), "old");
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
        EXPECT_EQ(ZTest::readText(mLocal.file(name)), std::string("content of ") + name) << name;
    // Fetched again the other way round.
    for (const char* name : names)
        mServer.put(name, std::string("new ") + name, 1300000000);
    ASSERT_EQ(runWork(updater({"a", "a.part", "a~", "a.tmp"}).get()), ZUtils::kSuccess);
    for (const char* name : names)
        EXPECT_EQ(ZTest::readText(mLocal.file(name)), std::string("new ") + name) << name;
    EXPECT_EQ(filesIn(mLocal.file("")).size(), 4u);
}

TEST_F(FileUpdater, AnEmptyFileIsMirroredEmpty)
{
    mServer.put("empty", "", 1100000000);
    ASSERT_EQ(runWork(updater({"empty"}).get()), ZUtils::kSuccess);
    EXPECT_EQ(statOf(mLocal.file("empty")).st_size, 0);
    EXPECT_EQ(statOf(mLocal.file("empty")).st_mtime, 1100000000);
}

// What the server sends enters the data folder only as what its name says it is: a
// description that does not read (an error page answered with 200) or a file past the
// size limit is refused, and the local copy stays as it was (a description's goes on
// serving).
TEST_F(FileUpdater, ADescriptionThatDoesNotReadOrAnOversizedFileIsNotInstalled)
{
    const struct {
        const char* what;
        const char* name;
        std::string served;
        ZUtils::Result result;
    } cases[] = {
        {"an error page", "a.yaml", "<html><body>Service unavailable: try later</body></html>\n", ZUtils::kSuccess},
        {"no YAML at all", "b.yaml", "key: [unclosed\n", ZUtils::kSuccess},
        {"larger than the limit", "c.z2", std::string((64u << 20) + 1, 'c'), HV::kContentCopy},
    };
    std::filesystem::create_directories(mLocal.file(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZTest::writeFile(mLocal.file(c.name), {'o', 'l', 'd'});
        mServer.put(c.name, c.served, 2000000000);
        EXPECT_EQ(runWork(updater({c.name}).get()), c.result);
        EXPECT_EQ(ZTest::readText(mLocal.file(c.name)), "old");
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(mLocal.file("")))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"a.yaml", "b.yaml", "c.z2"}));
}

// A folder of the data folder replaced by a symbolic link to elsewhere is not written
// through.
TEST_F(FileUpdater, ASymbolicLinkFolderInsideTheDataFolderIsNotWrittenThrough)
{
    ZTest::TempFolder elsewhere;
    std::filesystem::create_directories(mLocal.file(""));
    ASSERT_EQ(symlink(elsewhere.path().c_str(), mLocal.file("docs").c_str()), 0);
    mServer.put("docs/b.z2", "b");
    EXPECT_EQ(runWork(updater({"docs/b.z2"}).get()), HV::kContentCreateLocal);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

// The log says what the server did: a status that is no "not found" and no answer at
// all are not reported as a missing file.
// The last data notice posted, as "where: why"; "" for none.
class LastNotice : public ZUtils::Implement<ZMessage::Receiver> {
public:
    LastNotice() { ZMessage::CMessageManager()->subscribe(nullptr, this, 0, 0, &HV::kDataNoticeInterface); }
    ~LastNotice() override
    {
        ZMessage::CMessageManager()->unsubscribeFiltered(nullptr, this, 0, 0, &HV::kDataNoticeInterface);
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<HV::DataNotice> notice;
        if (ZUtils::succeeded(message->getField(HV::kDataNoticeField, field.put())) &&
            ZUtils::succeeded(field->getObject<HV::DataNotice>(notice.put())))
            text = std::string(notice->where()) + ": " + notice->why();
        return ZUtils::kSuccess;
    }
    std::string take()
    {
        ZMessage::CMessageManager()->dispatchPosted();
        return std::exchange(text, "");
    }
    std::string text;
};

// The log names what the server did, and a server at fault (one without a file a
// description names as well) is told to the person and asked again.
TEST_F(FileUpdater, TheLogNamesAServerFailureAsWhatItIs)
{
    auto notices = ZUtils::make<LastNotice>();
    NetTest::ScriptedServer failing([](const std::string&, int handle) {
        NetTest::ScriptedServer::send(handle, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
        return true;
    });
    const std::string dead = "http://127.0.0.1:" + std::to_string(NetTest::freePort()) + "/";
    const struct {
        std::string base;
        const char* says;
        const char* told;
        ZUtils::Result result;
    } cases[] = {
        {failing.url("/"), "a.z2 answered 500", "a.z2: the server answered 500", HV::kContentServerFailed},
        {dead, "a.z2 gave no answer (the connection failed or timed out)",
         "a.z2: the server gave no answer (the connection failed or timed out)", HV::kContentServerFailed},
        {mServer.base(), "a.z2 answered 404 (it does not have the file)",
         "a.z2: the server answered 404 (it does not have the file)", HV::kContentServerFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ContentTest::setContentServer(c.base);
        ZTest::LogRecorder log;
        EXPECT_EQ(runWork(updater({"a.z2"}).get()), c.result);
        EXPECT_EQ(log.count(c.base + c.says), 1u);
        EXPECT_EQ(notices->take(), c.told ? c.base + c.told : "");
    }
    ContentTest::setContentServer(mServer.base());
}

// A description that does not read is never installed: with a local copy, that copy
// goes on serving (the person is told, nothing is asked again); without one it is the
// server's failure, told and asked for again.
TEST_F(FileUpdater, ABrokenDescriptionIsRefusedAndTold)
{
    auto notices = ZUtils::make<LastNotice>();
    const std::string broken = "actions:\n  luxury:\n  required:\n";
    const struct {
        const char* what;
        const char* local; // nullptr: none
        ZUtils::Result result;
        const char* told;
    } cases[] = {
        {"with a local copy", "name: old\n", ZUtils::kSuccess, "b.yaml: the server gave a broken description"},
        {"without one", nullptr, HV::kContentServerFailed, "b.yaml: the server gave a broken description"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(mLocal.file("b.yaml").c_str());
        if (c.local) {
            mServer.put("b.yaml", c.local, 1200000000);
            ASSERT_EQ(runWork(updater({"b.yaml"}).get()), ZUtils::kSuccess);
            notices->take();
        }
        mServer.put("b.yaml", broken, 1300000000);
        EXPECT_EQ(runWork(updater({"b.yaml"}).get()), c.result);
        EXPECT_EQ(notices->take(), mServer.base() + c.told);
        EXPECT_EQ(ZTest::readText(mLocal.file("b.yaml")), c.local ? c.local : "");
    }
}

} // namespace
