// The HTTP server answering curl and raw clients.
//
// What is where: the fixture with its mounts; files with headers, ranges and validators,
// large files; mounts, keep-alive, traversal and symbolic links; protocol rules; idle
// time-outs (engine ticks and the server's own clock); accepting; streamed resources of
// unknown size; bodies whose cache blocks arrive late.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Peers.h"
#include "TestServers.h"
#include "http/FolderHandler.h"
#include "http/HTTPSession.h"
#include "server/ServerImpl.h"
#include "server/Session.h"
#include "socket/SocketManager.h"
#include "zio/MemoryStream.h"
#include "zio/ReadCache.h"
#include "zio/ReadOnlyMedia.h"
#include "zmessage/TickBroadcaster.h"
#include "znet/Server.h"
#include "zsys23.h"
#include "ztest/TestSupport.h"

namespace {

using NetTest::RawClient;

// Letters in lines of 64, so that every offset of a range can be told apart by its
// neighbours.
std::string pattern(size_t size)
{
    // The string starts as all newlines and the loop writes just the letters, which leaves a
    // newline at index 63, 127 and so on. Each step adds 7 to the letter and each line adds 1
    // more: index 0 gives 'a', index 1 'h', and index 64, the start of the second line, (448 + 1)
    // % 26 = 7, again 'h'.
    std::string text(size, '\n');
    for (size_t i = 0; i < size; ++i)
        if (i % 64 != 63)
            text[i] = char('a' + (i * 7 + i / 64) % 26);
    return text;
}

// What one curl run left behind. The exit status starts at -1, so a result that was never filled
// in does not read as success.
struct CurlResult {
    int exit = -1;
    std::string headers;
    std::string body;
};

// A server with the mount "/files" over www/ and "/files/deep" over deep/, and a file
// beside www/ that no request may reach.
class HTTPServerTest : public testing::Test {
protected:
    // Lays out the folders, files and mounts that the tests rely on by name and by content. A
    // fatal failure here keeps the test body from running, while TearDown() still runs.
    void SetUp() override
    {
        mkdir(mFolder.file("www").c_str(), 0700);
        mkdir(mFolder.file("www/sub").c_str(), 0700);
        mkdir(mFolder.file("deep").c_str(), 0700);
        mText = pattern(100000);
        // The temporary stream is flushed and closed at the end of its statement. The file is
        // therefore complete before utime() below sets its date; a later write would move the date
        // again.
        std::ofstream(mFolder / "www/big.txt") << mText;
        std::ofstream(mFolder / "www/sub/small.txt") << "small";
        std::ofstream(mFolder / "deep/inner.txt") << "inner";
        std::ofstream(mFolder / "secret.txt") << "SECRET";
        // Seconds since 1970 for Sun, 06 Nov 1994 08:49:37 GMT, the date that the header and
        // validator checks spell out. Access and modification time are both set to it.
        utimbuf times{784111777, 784111777};
        utime((mFolder / "www/big.txt").c_str(), &times);
        mPort = NetTest::freePort();
        mOrigin = "http://127.0.0.1:" + std::to_string(mPort);
        // Stops the set-up before the server pointer is used below.
        ASSERT_TRUE(mServer);
        auto root = ZTest::make<ZNet::FolderHandler>(mOrigin + "/files", mFolder / "www");
        // www/ has no folder "deep", so a request for /files/deep/inner.txt can succeed through
        // this mount alone, although "/files" is a prefix of it too.
        auto deep = ZTest::make<ZNet::FolderHandler>(mOrigin + "/files/deep", mFolder / "deep");
        mServer->listen((mOrigin + "/files").c_str(), root.get());
        mServer->listen((mOrigin + "/files/deep").c_str(), deep.get());
    }

    // Every session ends once its client has gone.
    void TearDown() override
    {
        // The count covers the whole process, not this fixture. A session left over here would
        // spoil the tests that compare it with an exact number. Clients local to a test body are
        // already destroyed at this point, and the server itself still exists.
        EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::Session::liveCount() == 0; }));
    }

    // Runs curl with the header block and the body directed to two files and reads both back. The
    // caller passes just the options and the URL that differ.
    CurlResult curl(std::vector<std::string> arguments)
    {
        std::string headers = mFolder / "headers";
        std::string body = mFolder / "body";
        // The file names are the same for every call, so an answer without a body, such as a 304,
        // would otherwise show the body of the call before.
        unlink(headers.c_str());
        unlink(body.c_str());
        arguments.insert(arguments.begin(), {"/usr/bin/curl", "-s", "-D", headers, "-o", body});
        NetTest::ProgramRun run = NetTest::runProgram(arguments);
        // Without -f curl exits with 0 for 404 or 416 as well. This check is about the transfer;
        // the status line has to be looked up in the headers.
        EXPECT_EQ(run.status, 0) << run.output;
        return {run.status, ZTest::readText(headers), ZTest::readText(body)};
    }

    // The path must begin with a slash, since the origin ends with the port number.
    std::string url(const std::string& path) const { return mOrigin + path; }

    // Declared before the server and so destroyed after it: the folder outlasts the handlers' use
    // of it through the server.
    ZTest::TempFolder mFolder;
    ZNet::CServer mServer;
    // The exact bytes of www/big.txt, from which the expected ranges are cut.
    std::string mText;
    std::string mOrigin;
    int mPort = 0;
};

TEST_F(HTTPServerTest, CurlGetsFilesWithHeadersRangesAndValidators)
{
    CurlResult whole = curl({url("/files/big.txt")});
    ASSERT_EQ(whole.exit, 0);
    EXPECT_NE(whole.headers.find("HTTP/1.1 200 OK"), std::string::npos) << whole.headers;
    EXPECT_NE(whole.headers.find("Content-Length: 100000"), std::string::npos);
    EXPECT_NE(whole.headers.find("Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT"), std::string::npos) << whole.headers;
    EXPECT_NE(whole.headers.find("Server: ZServer/0.1"), std::string::npos);
    // What the body is of, so that a client tells it from an answer to another request.
    EXPECT_NE(whole.headers.find("Content-Location: /files/big.txt\r\n"), std::string::npos) << whole.headers;
    EXPECT_EQ(whole.body, mText);

    // Both ends of a byte range are inclusive: 1000-1999 is 1000 bytes, hence substr(1000, 1000).
    CurlResult range = curl({"-r", "1000-1999", url("/files/big.txt")});
    EXPECT_NE(range.headers.find("HTTP/1.1 206 Partial Content"), std::string::npos) << range.headers;
    EXPECT_NE(range.headers.find("Content-Range: bytes 1000-1999/100000"), std::string::npos);
    EXPECT_EQ(range.body, mText.substr(1000, 1000));
    // A range without a start counts from the end: the last 10 of 100000 bytes, offsets 99990 to
    // 99999.
    CurlResult tail = curl({"-r", "-10", url("/files/big.txt")});
    EXPECT_EQ(tail.body, mText.substr(mText.size() - 10));
    // The start lies behind the last byte, offset 99999, so no part of the range can be served.
    CurlResult beyond = curl({"-r", "200000-", url("/files/big.txt")});
    EXPECT_NE(beyond.headers.find("416"), std::string::npos) << beyond.headers;

    CurlResult head = curl({"-I", url("/files/sub/small.txt")});
    EXPECT_NE(head.headers.find("Content-Length: 5"), std::string::npos) << head.headers;
    // curl -I prints the header block where the body would go: the file's bytes never follow.
    EXPECT_EQ(head.body.find("\r\n\r\nsmall"), std::string::npos) << head.body;

    // The date equals the file's own to the second, which has to count as unchanged.
    CurlResult unchanged = curl({"-H", "If-Modified-Since: Sun, 06 Nov 1994 08:49:37 GMT", url("/files/big.txt")});
    EXPECT_NE(unchanged.headers.find("HTTP/1.1 304 Not Modified"), std::string::npos) << unchanged.headers;
    EXPECT_EQ(unchanged.body, "");
    // One second before the file's date, so the file has been modified since and the precondition
    // fails.
    CurlResult precondition = curl({"-H", "If-Unmodified-Since: Sun, 06 Nov 1994 08:49:36 GMT", url("/files/big.txt")});
    EXPECT_NE(precondition.headers.find("HTTP/1.1 412"), std::string::npos) << precondition.headers;
}

TEST_F(HTTPServerTest, AFileOfManyCacheBlocksIsSentWholeAndTheServerGoesOn)
{
    // 48 blocks of the file scheme's read cache and a part of one more.
    std::string large = pattern(48 * 0x10000 + 1000);
    // The size is 48 * 65536 + 1000 = 3146728 bytes, so the last block is a partial one.
    std::ofstream(mFolder / "www/large.txt") << large;
    CurlResult whole = curl({url("/files/large.txt")});
    EXPECT_EQ(whole.body.size(), large.size());
    // Compared as a bool, because EXPECT_EQ would print some three megabytes on a mismatch. The
    // size check above gives the useful detail.
    EXPECT_TRUE(whole.body == large);
    // The server answers the next connection, and the next request on a kept one.
    NetTest::ProgramRun run =
        NetTest::runProgram({"/usr/bin/curl", "-s", "-o", "/dev/null", "-o", "/dev/null", "-w",
                             "%{http_code} %{size_download}\n", url("/files/large.txt"), url("/files/sub/small.txt")},
                            10.0);
    // curl writes one -w line per URL: "200 3146728", then "200 5". The second shows that the end
    // of the large body was recognised and the connection's next answer starts where it should.
    EXPECT_EQ(run.output, "200 " + std::to_string(large.size()) + "\n200 5\n");
}

TEST_F(HTTPServerTest, LongestMountWinsOnSegmentBoundaries)
{
    // "inner" exists under deep/ alone, so this body proves that the longer mount was chosen over
    // "/files".
    EXPECT_EQ(curl({url("/files/deep/inner.txt")}).body, "inner");
    EXPECT_NE(curl({url("/files/sub/../sub/small.txt")}).body.find("small"), std::string::npos);
    // "/filesx" is not under "/files"; a folder is not a file.
    EXPECT_NE(curl({url("/filesx/sub/small.txt")}).headers.find("404"), std::string::npos);
    // This path does exist below www/, but as a folder; it is answered like a missing file, with
    // no listing.
    EXPECT_NE(curl({url("/files/sub")}).headers.find("404"), std::string::npos);
    EXPECT_NE(curl({url("/files/missing.txt")}).headers.find("404 Not Found"), std::string::npos);
}

TEST_F(HTTPServerTest, KeepAliveServesSeveralRequestsOnOneConnection)
{
    NetTest::ProgramRun run =
        NetTest::runProgram({"/usr/bin/curl", "-s", "-o", "/dev/null", "-o", "/dev/null", "-o", "/dev/null", "-w",
                             "%{http_code} %{num_connects}\n", url("/files/sub/small.txt"), url("/files/missing.txt"),
                             url("/files/big.txt")});
    // num_connects counts the new connections made for each transfer: 1 for the first, then 0 and
    // 0. The 404 in the middle must leave the connection usable for the third request.
    EXPECT_EQ(run.output, "200 1\n404 0\n200 0\n");
}

TEST_F(HTTPServerTest, TraversalAndForeignAuthoritiesAreRefused)
{
    for (const char* path :
         {"/files/../secret.txt", "/files/..%2fsecret.txt", "/files/%2e%2e/secret.txt", "/files/sub/../../secret.txt",
          "/files/../../../etc/passwd", "/files/%2e%2e/%2e%2e/secret.txt", "/files/sub%5c..%5c..%5csecret.txt",
          "/files/sub/small.txt%00.txt", "/files/%zz"}) {
        // Without --path-as-is curl would resolve the dot segments itself and the server would
        // never see them.
        CurlResult result = curl({"--path-as-is", url(path)});
        EXPECT_EQ(result.body.find("SECRET"), std::string::npos) << path;
        // Any status but 200 passes here, since some of these targets are malformed and others
        // merely lead nowhere.
        EXPECT_EQ(result.headers.find(" 200 "), std::string::npos) << path << "\n" << result.headers;
    }
    // Host names nothing: the resource comes from the listen entry.
    CurlResult steered = curl({"-H", "Host: evil.example", url("/files/sub/small.txt")});
    EXPECT_EQ(steered.body, "small");
    // An absolute target naming another authority is refused; our own is served.
    CurlResult foreign = curl({"--request-target", "http://evil.example/files/sub/small.txt", url("/")});
    EXPECT_NE(foreign.headers.find("400 Bad Request"), std::string::npos) << foreign.headers;
    // The request target is sent in absolute form with the origin that the mounts were registered
    // under. The last argument just tells curl where to connect.
    CurlResult own = curl({"--request-target", url("/files/sub/small.txt"), url("/")});
    EXPECT_EQ(own.body, "small");
}

TEST_F(HTTPServerTest, SymbolicLinksServeOnlyInsideTheFolder)
{
    // A relative link is resolved from the folder that holds it: from www/, "../secret.txt" is the
    // file beside www/.
    ASSERT_EQ(symlink("../secret.txt", (mFolder / "www/relative.txt").c_str()), 0);
    ASSERT_EQ(symlink((mFolder / "secret.txt").c_str(), (mFolder / "www/absolute.txt").c_str()), 0);
    // Here a folder on the way is the link, while the last name, inner.txt, is a regular file.
    // Checking the last component alone would not catch it.
    ASSERT_EQ(symlink("../deep", (mFolder / "www/outside").c_str()), 0);
    // The target stays below www/, so links as such are not refused; what counts is where they
    // lead.
    ASSERT_EQ(symlink("sub/small.txt", (mFolder / "www/inner.txt").c_str()), 0);
    for (const char* path : {"/files/relative.txt", "/files/absolute.txt", "/files/outside/inner.txt"}) {
        CurlResult result = curl({url(path)});
        EXPECT_NE(result.headers.find("404 Not Found"), std::string::npos) << path << "\n" << result.headers;
        EXPECT_EQ(result.body.find("SECRET"), std::string::npos) << path;
        // The word also occurs in the last request path, so a 404 page that repeats the path would
        // fail this check too.
        EXPECT_EQ(result.body.find("inner"), std::string::npos) << path;
    }
    EXPECT_EQ(curl({url("/files/inner.txt")}).body, "small");
}

// The handler keeps the files it has served open; every change of what a path leads to
// shows in the next answer.
TEST_F(HTTPServerTest, KeptFilesAreServedAsTheyAreNow)
{
    const std::string small = url("/files/sub/small.txt");
    const std::string path = mFolder / "www/sub/small.txt";
    EXPECT_EQ(curl({small}).body, "small");
    // The size stays 5 bytes, so a comparison of sizes cannot reveal the change.
    std::ofstream(path) << "SMALL"; // rewritten in place, same size
    EXPECT_EQ(curl({small}).body, "SMALL");
    std::ofstream(mFolder / "www/sub/next.txt") << "renamed over";
    // rename() puts a different file under the old name. A descriptor opened earlier still refers
    // to the replaced file, so serving from it without looking at the path again would return
    // "SMALL".
    ASSERT_EQ(rename((mFolder / "www/sub/next.txt").c_str(), path.c_str()), 0);
    EXPECT_EQ(curl({small}).body, "renamed over");

    // A folder on the path becomes a link that leads outside, to a file of the same name.
    mkdir(mFolder.file("outside").c_str(), 0700);
    std::ofstream(mFolder / "outside/small.txt") << "OUTSIDE";
    // The real folder is set aside rather than deleted, because it is put back further down.
    ASSERT_EQ(rename((mFolder / "www/sub").c_str(), (mFolder / "www/old").c_str()), 0);
    ASSERT_EQ(symlink("../outside", (mFolder / "www/sub").c_str()), 0);
    CurlResult linked = curl({small});
    EXPECT_NE(linked.headers.find("404 Not Found"), std::string::npos) << linked.headers;
    EXPECT_EQ(linked.body.find("OUTSIDE"), std::string::npos);

    // The folder back, then the file itself becomes a link outside, then goes.
    ASSERT_EQ(unlink((mFolder / "www/sub").c_str()), 0);
    ASSERT_EQ(rename((mFolder / "www/old").c_str(), (mFolder / "www/sub").c_str()), 0);
    EXPECT_EQ(curl({small}).body, "renamed over");
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(symlink((mFolder / "secret.txt").c_str(), path.c_str()), 0);
    CurlResult secret = curl({small});
    EXPECT_NE(secret.headers.find("404 Not Found"), std::string::npos) << secret.headers;
    EXPECT_EQ(secret.body.find("SECRET"), std::string::npos);
    // Now the link is gone as well and the path leads to nothing; a file kept open from an earlier
    // answer must not be served in its place.
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_NE(curl({small}).headers.find("404 Not Found"), std::string::npos);
}

TEST_F(HTTPServerTest, OversizedHeadGets431AndTheConnectionCloses)
{
    // curl sends this head complete with its closing blank line, so the refusal here is for size
    // alone.
    CurlResult result = curl({"-H", "X-Filler: " + std::string(20000, 'x'), url("/files/sub/small.txt")});
    EXPECT_NE(result.headers.find("431"), std::string::npos) << result.headers;

    RawClient client(mPort);
    // No blank line ends this head. The answer has to come from the number of bytes received, as a
    // server waiting for the end of the head would wait on.
    client.send("GET /files/sub/small.txt HTTP/1.1\r\nHost: x\r\nX-Endless: " + std::string(17000, 'y'));
    EXPECT_NE(client.receive(1).find("431"), std::string::npos);
    EXPECT_TRUE(client.closedWithin(5));
}

TEST_F(HTTPServerTest, RawRequestsFollowTheProtocolRules)
{
    RawClient client(mPort);
    // Two pipelined requests in one segment, answered in order on one connection; a
    // 1.0 request needs no Host, a 1.1 one does; POST without a body keeps the connection.
    client.send("GET /files/sub/small.txt HTTP/1.0\r\nConnection: keep-alive\r\n\r\n"
                "HEAD /files/big.txt HTTP/1.1\r\nHost: a\r\n\r\n");
    // The counts passed to receive() run on over the whole connection: 2 answers here, then 3 and
    // 4 after one more request each.
    std::string two = client.receive(2);
    size_t first = two.find("200 OK");
    ASSERT_NE(first, std::string::npos) << two;
    // Searching from the first status line onwards ties the body to an answer, not to anything
    // before it.
    EXPECT_NE(two.find("small", first), std::string::npos);
    EXPECT_NE(two.find("Content-Length: 100000", first), std::string::npos) << two;
    // An HTTP/1.1 request without Host is refused, yet the connection stays open: the POST that
    // follows uses the same one.
    client.send("GET /files/sub/small.txt HTTP/1.1\r\n\r\n");
    EXPECT_NE(client.receive(3).find("400 Bad Request"), std::string::npos);
    client.send("POST /files/sub/small.txt HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_NE(client.receive(4).find("501 Not Implemented"), std::string::npos);
    // Neither the 400 nor the 501 may have ended the connection, since both requests were complete
    // and had no body.
    EXPECT_FALSE(client.peerClosed());

    // A body is never taken for the next request: the answer closes the connection.
    RawClient smuggler(mPort);
    smuggler.send("POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: 41\r\n\r\n"
                  "GET /files/sub/small.txt HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_TRUE(smuggler.closedWithin(5));
    // "small" could appear here only if the bytes of the body had been run as a request of their
    // own.
    EXPECT_EQ(smuggler.receive(2, 0.2).find("small"), std::string::npos);
    RawClient negative(mPort);
    negative.send("GET /files/sub/small.txt HTTP/1.1\r\nHost: a\r\nContent-Length: -5\r\n\r\n");
    EXPECT_NE(negative.receive(1).find("400 Bad Request"), std::string::npos);

    // A plain HTTP/1.0 request is answered and the connection closed.
    RawClient old(mPort);
    old.send("GET /files/sub/small.txt HTTP/1.0\r\n\r\n");
    // Waiting for the close comes first; after it the whole answer has been sent, and so the next
    // line can read with no waiting time.
    EXPECT_TRUE(old.closedWithin(5));
    EXPECT_NE(old.receive(1, 0).find("small"), std::string::npos);

    // Connection: close ends the connection after the body.
    RawClient closing(mPort);
    closing.send("GET /files/sub/small.txt HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(closing.closedWithin(5));
    EXPECT_NE(closing.receive(1, 0).find("small"), std::string::npos);
}

TEST_F(HTTPServerTest, SilentConnectionsEndAfterFifteenSeconds)
{
    RawClient client(mPort);
    client.send("GET /files/sub/small.txt HTTP/1.1\r\nHost: a\r\n\r\n");
    // The answer must have arrived before the ticks start, so that the time counted is idle time.
    EXPECT_NE(client.receiveText("small").find("small"), std::string::npos);
    ZMessage::CTickBroadcaster ticks;
    ticks->tick(14.0f);
    // 14 seconds is still below the limit. The next tick brings the sum to 15.5, just past it.
    EXPECT_FALSE(client.closedWithin(0.2));
    ticks->tick(1.5f);
    EXPECT_TRUE(client.closedWithin(5));

    // Also a connection that never sends a request.
    RawClient silent(mPort);
    // The condition is never true, so this just keeps polling for 0.2 seconds. It gives the server
    // the time to accept the connection before the tick; a session that does not exist yet could
    // not count it.
    ZTest::pollUntil([] { return false; }, 0.2);
    ticks->tick(16.0f);
    EXPECT_TRUE(silent.closedWithin(5));
}

// The server's clock, moved by hand while a test holds it.
class ServerClock {
public:
    // The clock is installed for the whole server, so one ServerClock at a time may exist. The
    // destructor takes it out again, and later tests run without it.
    ServerClock() { ZNet::ServerImpl::setClock(&ServerClock::read); }
    ~ServerClock() { ZNet::ServerImpl::setClock(nullptr); }
    void advance(double seconds) { sNow += seconds; }

private:
    static double read() { return sNow; }
    // Static because the server gets a plain function, which has no object to read from. The value
    // is not reset by a new ServerClock and never runs backwards as long as advance() gets
    // positive steps.
    static inline double sNow = 1000.0;
};

TEST_F(HTTPServerTest, IdleConnectionsEndWithoutEngineTicks)
{
    // Installed before the first connection, so that no session has taken a time from another
    // clock. As the first local it is also the last to be destroyed.
    ServerClock clock;
    RawClient client(mPort);
    client.send("GET /files/sub/small.txt HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_NE(client.receiveText("small").find("small"), std::string::npos);
    RawClient silent(mPort);
    // The second session must exist before the clock moves, or its idle time would start at 1014
    // instead of 1000 and it would outlive the check below.
    EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::Session::liveCount() == 2; }));
    clock.advance(14.0);
    EXPECT_FALSE(client.closedWithin(0.3));
    // The clock stands still between calls, so both sessions have been idle for 14 + 1.5 = 15.5
    // seconds by now.
    clock.advance(1.5);
    EXPECT_TRUE(client.closedWithin(5));
    EXPECT_TRUE(silent.closedWithin(5));
}

TEST_F(HTTPServerTest, EveryWaitingConnectionIsAcceptedAtOnce)
{
    // Connections the system has completed wait in the listening socket's backlog.
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 5; ++i)
        clients.push_back(std::make_unique<RawClient>(mPort));
    ZUtils::Ptr<ZNet::SocketManager> manager = ZNet::SocketManager::theManager();
    // One report of the listening socket, delivered once.
    ASSERT_TRUE(manager->poll());
    // A single poll() and a single invoke(): a server that accepted one connection per report
    // would have one session here, not five.
    manager->invoke();
    EXPECT_EQ(ZNet::Session::liveCount(), clients.size());
    clients.clear();
}

// A resource of unknown size dated in the future, its bytes from memory.
class StreamedMedia : public ZIO::ReadOnlyMedia<ZIO::MediaObject> {
public:
    explicit StreamedMedia(std::string bytes) : mBytes(std::move(bytes)) {}
    // The largest value stands for "size unknown". With no length to announce, the server has to
    // send the body in chunks.
    uint64_t size() override { return UINT64_MAX; }
    const char* mimeType() override { return "text/plain"; }
    const char* encoding() override { return "identity"; }
    const char* uri() override { return ""; }
    const char* path() override { return ""; }
    // More than a day ahead, so the date is still in the future however slowly the test runs.
    uint64_t lastModified() override { return uint64_t(time(nullptr)) + 100000; }
    // Offset and length are ignored: each call gives the whole text from the start. The bytes go
    // into a memory stream through its write interface, the stream is closed, and the caller
    // receives the read interface of the same object.
    ZUtils::Result openRead(uint64_t, uint64_t, ZIO::ReadStream** stream) override
    {
        ZIO::CDataStream data;
        ZUtils::Ptr<ZIO::WriteStream> out;
        out.query(data.get());
        uint32_t written = 0;
        out->write(mBytes.data(), uint32_t(mBytes.size()), &written, true);
        data->close();
        // The caller reads on after the local `data` is gone, so the pointer handed out needs a
        // reference of its own.
        return data->queryInterface(ZIO::ReadStream::kIID, reinterpret_cast<void**>(stream));
    }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kSuccess; }

private:
    std::string mBytes;
};

class StreamHandler : public ZUtils::Implement<ZIO::URIHandler> {
public:
    const char* scheme() override { return "http"; }
    const char* description() override { return "streams"; }
    // The URI is not looked at: every path below the mount gives a new object with the same 5000
    // bytes.
    ZUtils::Result open(const char*, ZIO::MediaObject** object) override
    {
        *object = new (ZUtils::CAllocator::theAllocator()) StreamedMedia(pattern(5000));
        return ZUtils::kSuccess;
    }
};

TEST_F(HTTPServerTest, UnknownSizesGoChunkedAndFutureDatesBecomeNow)
{
    mServer->listen((mOrigin + "/stream").c_str(), ZTest::make<StreamHandler>().get());
    CurlResult result = curl({url("/stream/any")});
    EXPECT_NE(result.headers.find("Transfer-Encoding: chunked"), std::string::npos) << result.headers;
    EXPECT_EQ(result.headers.find("Content-Encoding"), std::string::npos);
    EXPECT_EQ(result.body, pattern(5000));
    size_t date = result.headers.find("\r\nDate: ");
    size_t modified = result.headers.find("Last-Modified: ");
    ASSERT_NE(date, std::string::npos);
    ASSERT_NE(modified, std::string::npos);
    // An HTTP date is 29 characters long, and the offsets 8 and 15 skip "\r\nDate: " and
    // "Last-Modified: ". Equal text means that the future date was replaced by the date of the
    // answer.
    EXPECT_EQ(result.headers.substr(date + 8, 29), result.headers.substr(modified + 15, 29));
}

// A resource read through the read cache whose blocks arrive a few milliseconds after
// they are asked for, each from the engine's poll, so that the session waits for every
// one, the last included.
class LateBlocksMedia : public ZIO::ReadOnlyMedia<ZIO::CacheObject> {
public:
    static constexpr uint32_t kBlock = 8192;
    static constexpr double kDelay = 0.003;

    explicit LateBlocksMedia(std::string bytes) : mBytes(std::move(bytes))
    {
        // The callback gets a bare pointer to this object, so it has to be removed before the
        // object goes.
        ZIF_AddPollCallback(&LateBlocksMedia::poll, this);
    }
    ~LateBlocksMedia() override
    {
        // First the callback, so that no poll can touch an object being destroyed. Then the blocks
        // still owed are completed as failed, since nothing else would finish them, and last the
        // cache is told to drop this object.
        ZIF_RemovePollCallback(&LateBlocksMedia::poll, this);
        for (const Pending& pending : mPending)
            pending.block->complete(0, ZUtils::kFailure);
        ZIO::CReadCache()->removeObject(this);
    }
    uint64_t size() override { return mBytes.size(); }
    const char* mimeType() override { return "text/plain"; }
    const char* encoding() override { return ""; }
    const char* uri() override { return ""; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return 784111777; }
    // openRange() takes an end offset, not a length, and a length of 0 means up to the end of the
    // resource. Offset 100 with length 50 gives 100 to 150; with length 0 it gives 100 to the full
    // size. On failure the caller gets a null stream along with the error.
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override
    {
        ZIO::CCacheReadStream cached;
        ZUtils::Result result = cached->openRange(this, offset, length ? offset + length : mBytes.size());
        *stream = ZUtils::succeeded(result) ? cached.detach() : nullptr;
        return result;
    }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kSuccess; }
    uint32_t blockSize() override { return kBlock; }
    // Takes the order and returns at once: success means that the block will be completed later,
    // by poll() or, with a failure, by the destructor.
    ZUtils::Result readBlock(ZIO::CacheBlock* block) override
    {
        mPending.push_back({block, ZIF_ZeroBasedTime() + kDelay});
        return ZUtils::kSuccess;
    }

private:
    struct Pending {
        // Holds a reference, so the block stays alive while its bytes are outstanding.
        ZUtils::Ptr<ZIO::CacheBlock> block;
        double due;
    };

    // Works in two passes. The due blocks are first moved out of mPending and completed
    // afterwards: if complete() wakes a reader that asks for its next block, readBlock() appends
    // to mPending, which would invalidate an iterator still walking it.
    static int poll(void* context)
    {
        auto* self = static_cast<LateBlocksMedia*>(context);
        std::vector<Pending> due;
        for (auto it = self->mPending.begin(); it != self->mPending.end();) {
            if (it->due <= ZIF_ZeroBasedTime()) {
                due.push_back(*it);
                it = self->mPending.erase(it);
            } else {
                ++it;
            }
        }
        for (const Pending& pending : due) {
            uint64_t offset = pending.block->getOffset();
            // The last block is short: of 49252 bytes 49152 lie before it, so 100 are copied, not
            // 8192. The offset must not exceed the size, as the unsigned subtraction would wrap.
            uint32_t n = uint32_t(std::min<uint64_t>(pending.block->getCapacity(), self->mBytes.size() - offset));
            memcpy(pending.block->getData(), self->mBytes.data() + offset, n);
            // The byte count goes with the completion, and this is how a short last block is told
            // from a full one.
            pending.block->complete(n, ZUtils::kSuccess);
        }
        return 0;
    }

    std::string mBytes;
    std::vector<Pending> mPending;
};

class LateBlocksHandler : public ZUtils::Implement<ZIO::URIHandler> {
public:
    const char* scheme() override { return "http"; }
    const char* description() override { return "late blocks"; }
    // Each request gets an object with a waiting list of its own, so the second answer goes
    // through the same delays as the first.
    ZUtils::Result open(const char*, ZIO::MediaObject** object) override
    {
        *object = new (ZUtils::CAllocator::theAllocator()) LateBlocksMedia(pattern(kSize));
        return ZUtils::kSuccess;
    }
    // Six full blocks and 100 bytes, 49252 in all, so that the body ends inside a block.
    static constexpr size_t kSize = 6 * LateBlocksMedia::kBlock + 100;
};

// Ends the program when the test has not finished in time: a server spinning inside the
// engine's poll would hold it for ever.
class Watchdog {
public:
    explicit Watchdog(double seconds)
        : mThread([this, seconds] {
              std::unique_lock<std::mutex> lock(mLock);
              // The predicate guards against spurious wake-ups and also covers a test that
              // finished before this thread began to wait. The result is false only when the time
              // ran out with mFinished still unset.
              if (!mDone.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return mFinished; })) {
                  fprintf(stderr, "no progress within %g seconds\n", seconds);
                  // Leaves without running destructors or exit handlers, which could wait for the
                  // thread that is stuck.
                  std::_Exit(1);
              }
          })
    {}
    ~Watchdog()
    {
        {
            // The flag changes under the lock, so the waiting thread cannot miss it between its
            // check and its sleep. The inner scope releases the lock before the notification, and
            // the join is required because destroying a joinable thread terminates the program.
            std::lock_guard<std::mutex> guard(mLock);
            mFinished = true;
        }
        mDone.notify_all();
        mThread.join();
    }

private:
    std::mutex mLock;
    std::condition_variable mDone;
    bool mFinished = false;
    // Declared last, since the thread starts in the constructor and uses the mutex, the condition
    // and the flag at once; they have to be constructed by then.
    std::thread mThread;
};

TEST_F(HTTPServerTest, ABodyWhoseLastBlockArrivesLateEndsTheAnswerCleanly)
{
    // Comes first so that it covers all that follows in this test, up to the end of the body.
    Watchdog watchdog(30.0);
    mServer->listen((mOrigin + "/late").c_str(), ZTest::make<LateBlocksHandler>().get());
    NetTest::ProgramRun run = NetTest::runProgram({"/usr/bin/curl", "-s", "-o", "/dev/null", "-o", "/dev/null", "-w",
                                                   "%{http_code} %{size_download}\n", url("/late/a"), url("/late/b")},
                                                  10.0);
    std::string size = std::to_string(LateBlocksHandler::kSize);
    // Twice "200 49252": both bodies are complete, and the second request was answered after the
    // first body's late end.
    EXPECT_EQ(run.output, "200 " + size + "\n200 " + size + "\n");
    EXPECT_EQ(curl({url("/files/sub/small.txt")}).body, "small");
}

TEST(HTTPSessionPaths, RequestTargetsBecomeSafePaths)
{
    // A target and the path it must become. For "/a/./b/../c.txt?x=1" the query is cut off, "." is
    // dropped and ".." takes back "b", which leaves "/a/c.txt". Climbing above the root is
    // refused, not clamped to "/", and so are an encoded slash, backslash, NUL or question mark
    // and an incomplete escape.
    struct Case {
        const char* target;
        const char* path; // null: refused
    } cases[] = {
        {"/a/b.txt", "/a/b.txt"},
        {"/a/./b/../c.txt?x=1", "/a/c.txt"},
        {"/a%20b", "/a b"},
        {"/a/", "/a/"},
        {"/", "/"},
        {"http://h:1/a", "/a"},
        {"http://h:1", "/"},
        {"http://other:1/a", nullptr},
        {"http://h:10/a", nullptr},
        {"/..", nullptr},
        {"/a/../../b", nullptr},
        {"/%2e%2e/b", nullptr},
        {"/a%2f..%2f..%2fb", nullptr},
        {"/a%5cb", nullptr},
        {"/a%00", nullptr},
        {"/a%3fb", nullptr},
        {"/a%", nullptr},
        {"*", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string path;
        bool ok = ZNet::HTTPSession::resourcePath(c.target, "http://h:1", path);
        EXPECT_EQ(ok, c.path != nullptr) << c.target;
        // A target accepted against expectation has a null path, which must not reach the string
        // comparison; the check above has already reported it.
        if (ok && c.path) {
            EXPECT_EQ(path, c.path) << c.target;
        }
    }
}

} // namespace
