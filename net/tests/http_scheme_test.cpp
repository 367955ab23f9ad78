// The http scheme against nginx and against scripted servers.
//
// What is where: reading helpers; nginx (properties, whole and ranged reads, keep-alive,
// redirects); scripted answers (error statuses, ranges, body faults, redirects); gzip
// bodies and their bounds; refused connections; kept-alive connections and slow bodies;
// an answer reaching a task while the other task only yields.
#include <gtest/gtest.h>

#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestServers.h"
#include "ccache/ConnectionCache.h"
#include "http/HTTPReader.h"
#include "zio/FilterStreams.h"
#include "zio/ReadCache.h"
#include "zio/URIManager.h"
#include "znet/Net.h"
#include "zsys23.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using NetTest::ScriptedServer;

// The result expected when a read is opened on a resource that turned out not to exist, whether
// the server said so or refused the connection.
constexpr ZUtils::Result kFileNotFound = ZUtils::resultCode(0x80040001);

// The check is non-fatal and the object is returned whatever the result, which the test of an
// unresolvable host uses.
ZUtils::Ptr<ZIO::MediaObject> open(const std::string& uri, ZUtils::Result expected = ZUtils::kSuccess)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(uris->resolve(uri.c_str(), media.put()), expected) << uri;
    return media;
}

// Every byte of a stream (waiting reads) and the last result.
std::pair<std::string, ZUtils::Result> readAll(ZIO::ReadStream* stream)
{
    std::string bytes;
    char buffer[65536];
    ZUtils::Result result = ZUtils::kSuccess;
    // The bound ends the test even if a stream kept delivering bytes without end.
    for (int i = 0; i < 100000; ++i) {
        uint32_t count = 0;
        result = stream->read(buffer, sizeof buffer, &count, true);
        if (ZUtils::failed(result) || count == 0)
            break;
        bytes.append(buffer, count);
    }
    // Bytes read before a failure are kept, so a caller can check both how far the body came and
    // how it ended: success here means a zero count, a true end.
    return {bytes, result};
}

// A length of 0 reads to the end of the resource. A read that cannot be opened gives no bytes and
// the error of the opening.
std::pair<std::string, ZUtils::Result> readRange(ZIO::MediaObject* media, uint64_t offset, uint64_t length)
{
    ZUtils::Ptr<ZIO::ReadStream> stream;
    ZUtils::Result opened = media->openRead(offset, length, stream.put());
    if (ZUtils::failed(opened))
        return {"", opened};
    return readAll(stream.get());
}

// The http exchanges' waits shortened for a test, and set back after it.
class ShortWaits {
public:
    ShortWaits(double answer, double stall, double slowWindow) { set(answer, stall, slowWindow); }
    ~ShortWaits()
    {
        set(ZNet::HTTPTimeouts::kDefaultAnswer, ZNet::HTTPTimeouts::kDefaultStall,
            ZNet::HTTPTimeouts::kDefaultSlowWindow);
    }
    // A copy's destructor would set the default waits back while the test still needs the short
    // ones.
    ShortWaits(const ShortWaits&) = delete;
    ShortWaits& operator=(const ShortWaits&) = delete;

private:
    static void set(double answer, double stall, double slowWindow)
    {
        // The object is released when set returns, so the tests rely on the waits outliving it.
        // ASSERT_TRUE leaves the function with a plain return, which is why this work sits in a
        // void function and not in the constructor.
        ZUtils::Ptr<ZNet::HTTPTimeouts> timeouts(ZNet::kHTTPProtocolClass);
        ASSERT_TRUE(timeouts);
        timeouts->setTimeouts(answer, stall, slowWindow);
    }
};

std::string pattern(size_t size)
{
    std::string text;
    for (size_t i = 0; text.size() < size; ++i)
        text += "line " + std::to_string(i) + " of the test resource\n";
    text.resize(size);
    return text;
}

// Starts one nginx for the whole suite, as starting it is the slow part. The tests share its files
// and do not change them; what could carry over between them in the read cache is cleared before
// each one.
class NginxTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new ZTest::TempFolder;
        sServer = new NetTest::Nginx(sFolder->path());
        sText = pattern(100000);
        std::ofstream(sServer->root() + "/hello.txt") << sText;
        std::ofstream(sServer->root() + "/small.bin") << "0123456789";
        // Set after the writing stream, a temporary, has closed at the end of its statement; a
        // later write would move the time again. A fixed time lets the tests compare
        // lastModified() exactly.
        utimbuf times{784111777, 784111777};
        utime((sServer->root() + "/hello.txt").c_str(), &times);
    }
    static void TearDownTestSuite()
    {
        // The server goes first, since its configuration, logs and pages live in the folder.
        delete sServer;
        delete sFolder;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running against a server that is not
        // there.
        ASSERT_TRUE(sServer->started()) << "nginx did not start";
        ZIO::CReadCache cache;
        // Blocks cached by an earlier test would otherwise answer reads that are meant to reach
        // the server.
        cache->clear();
    }

    static ZTest::TempFolder* sFolder;
    static NetTest::Nginx* sServer;
    static std::string sText;
};

ZTest::TempFolder* NginxTest::sFolder = nullptr;
NetTest::Nginx* NginxTest::sServer = nullptr;
std::string NginxTest::sText;

TEST_F(NginxTest, PropertiesComeFromTheHeadAnswer)
{
    auto media = open(sServer->url("/hello.txt"));
    ASSERT_TRUE(media);
    EXPECT_TRUE(media->exists());
    EXPECT_EQ(media->size(), sText.size());
    EXPECT_STREQ(media->mimeType(), "text/plain");
    EXPECT_STREQ(media->encoding(), "");
    EXPECT_EQ(media->lastModified(), 784111777u);

    auto missing = open(sServer->url("/missing.txt"));
    EXPECT_FALSE(missing->exists());
    ZUtils::Ptr<ZIO::ReadStream> stream;
    // Resolving a missing resource succeeds; the absence shows in exists() and in the opening of a
    // read.
    EXPECT_EQ(missing->openRead(0, 0, stream.put()), kFileNotFound);
}

// The server's configuration allows gzip for text/plain, so a whole read has to give the plain
// text however the body travelled. The ranges after it cover the edges of block-wise reading.
TEST_F(NginxTest, WholeGetIsDecodedAndRangesReadThroughTheCache)
{
    auto media = open(sServer->url("/hello.txt"));
    auto [whole, result] = readRange(media.get(), 0, 0);
    EXPECT_EQ(result, ZUtils::kSuccess);
    EXPECT_EQ(whole, sText);
    EXPECT_EQ(readRange(media.get(), 100, 50).first, sText.substr(100, 50));
    // Bytes 8000 to 16999 touch three blocks of 8192 bytes: the end of the first, the whole second
    // and the start of the third.
    EXPECT_EQ(readRange(media.get(), 8000, 9000).first, sText.substr(8000, 9000));
    // Offset 99990 with length 0 gives the last ten of the 100000 bytes.
    EXPECT_EQ(readRange(media.get(), 99990, 0).first, sText.substr(99990));
    auto small = open(sServer->url("/small.bin"));
    // A range reaching past the end is cut, not refused: 5 + 100 lies beyond the ten bytes, so
    // five come back.
    EXPECT_EQ(readRange(small.get(), 5, 100).first, "56789");
}

TEST_F(NginxTest, KeepAliveConnectionsAreReused)
{
    auto first = open(sServer->url("/small.bin"));
    EXPECT_TRUE(first->exists());
    // The connection may go back to the cache a little after exists() has its answer, so the count
    // is polled for.
    ASSERT_TRUE(ZTest::pollUntil([] { return ZNet::ConnectionCache::instance().idleCount() > 0; }));
    size_t idle = ZNet::ConnectionCache::instance().idleCount();
    auto second = open(sServer->url("/hello.txt"));
    EXPECT_TRUE(second->exists());
    // An equal count means that the second exchange borrowed an idle connection and gave it back;
    // a new connection would have raised it by one.
    ASSERT_TRUE(ZTest::pollUntil([&] { return ZNet::ConnectionCache::instance().idleCount() == idle; }));
    EXPECT_EQ(readRange(second.get(), 0, 0).first, sText);
}

TEST_F(NginxTest, RedirectIsFollowed)
{
    auto media = open(sServer->url("/moved"));
    EXPECT_TRUE(media->exists());
    EXPECT_EQ(media->size(), sText.size());
    // After a redirect the object names the address that answered, not the one it was opened with.
    EXPECT_EQ(std::string(media->uri()), sServer->url("/hello.txt"));
}

// Content-Length is taken from the body, so the framing is right for any text. An empty body gives
// 0, which the scheme reports as an unknown size.
std::string answer(const std::string& status, const std::string& headers, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

bool isHead(const std::string& request)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return request.rfind("HEAD ", 0) == 0;
}

TEST(ScriptedHTTP, ErrorStatusesAreReadFailuresNotResources)
{
    // Each status is tried with a whole read and with a ranged one, since both must refuse the
    // error page. The 304 is included because it is no error by its number, yet brings no resource
    // either.
    for (const char* status : {"404 Not Found", "500 Server Error", "304 Not Modified"}) {
        ScriptedServer server([&](const std::string& request, int handle) {
            if (isHead(request))
                ScriptedServer::send(handle, answer("200 OK", "", "") + "");
            else
                ScriptedServer::send(handle, answer(status, "", "<html>error page</html>"));
            return true;
        });
        // The HEAD says 200 with no length; the GETs are answered with errors.
        auto media = open(server.url("/x"));
        EXPECT_TRUE(media->exists());
        auto [whole, result] = readRange(media.get(), 0, 0);
        EXPECT_TRUE(ZUtils::failed(result)) << status;
        EXPECT_EQ(whole, "") << status;
        auto [part, partResult] = readRange(media.get(), 0, 10);
        EXPECT_TRUE(ZUtils::failed(partResult)) << status;
        EXPECT_EQ(part, "") << status;
    }
}

TEST(ScriptedHTTP, TheStatusOfTheHeadAnswerIsReported)
{
    const struct {
        const char* answer;
        uint32_t status; // 0: no answer taken
        bool exists;
    } cases[] = {
        {"200 OK", 200, true},
        {"404 Not Found", 404, false},
        {"503 Service Unavailable", 503, false},
        {"302 Found", 0, false}, // a redirect without a Location is not followed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedServer server([&](const std::string&, int handle) {
            ScriptedServer::send(handle, answer(c.answer, "", ""));
            return true;
        });
        auto media = open(server.url("/x"));
        ZUtils::Ptr<ZNet::HTTPResource> resource;
        // The status is not part of MediaObject; the same object offers it through a second
        // interface.
        ASSERT_EQ(resource.query(media.get()), ZUtils::kSuccess);
        EXPECT_EQ(resource->status(), c.status);
        EXPECT_EQ(media->exists(), c.exists);
    }
}

TEST(ScriptedHTTP, RangedRequestsAskForNoEncodingAndLargeOffsetsAre64Bit)
{
    // The offset is above 2^32 (4294967296). Cut to 32 bits it would become 705032704, and the
    // request or the bytes would show it.
    const uint64_t big = 5000000000ull;
    ScriptedServer server([&](const std::string& request, int handle) {
        if (isHead(request))
            ScriptedServer::send(handle,
                                 "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big + 8192) + "\r\n\r\n");
        else {
            // A virtual resource whose byte p is 'a' + p % 26.
            size_t at = request.find("Range: bytes=");
            // "Range: bytes=" is 13 characters long, and stoull stops at the dash. The end of the
            // range is read from behind that dash.
            uint64_t from = std::stoull(request.substr(at + 13));
            uint64_t to = std::stoull(request.substr(request.find('-', at + 13) + 1));
            std::string body;
            // Both ends of an HTTP byte range are included, hence <= and the matching
            // Content-Range above the body.
            for (uint64_t p = from; p <= to; ++p)
                body += static_cast<char>('a' + p % 26);
            ScriptedServer::send(handle, "HTTP/1.1 206 Partial\r\nContent-Range: bytes " + std::to_string(from) + "-" +
                                             std::to_string(to) + "/" + std::to_string(big + 8192) +
                                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        }
        return true;
    });
    auto media = open(server.url("/big"));
    EXPECT_EQ(media->size(), big + 8192);
    auto [bytes, result] = readRange(media.get(), big, 5);
    std::string expected;
    // 5000000000 % 26 is 8, so the five bytes are "ijklm". Letters that depend on the position
    // reveal a block cut at the wrong place.
    for (uint64_t p = big; p < big + 5; ++p)
        expected += static_cast<char>('a' + p % 26);
    EXPECT_EQ(bytes, expected);
    bool sawRange = false;
    for (const std::string& request : server.requests()) {
        if (isHead(request))
            continue;
        // A range of a coded body would count coded bytes, so a ranged request must not invite a
        // coding.
        EXPECT_EQ(request.find("Accept-Encoding"), std::string::npos) << request;
        // Reads are widened to whole blocks of 8192: offset 5000000000 lies 4608 bytes into the
        // block that starts at 4999995392, and that start is what the server must see.
        EXPECT_NE(request.find("Range: bytes=" + std::to_string(big / 8192 * 8192) + "-"), std::string::npos)
            << request;
        EXPECT_NE(request.find("User-Agent: ZNet/2.3"), std::string::npos);
        sawRange = true;
    }
    // Without this the loop would pass even if no GET had been sent.
    EXPECT_TRUE(sawRange);
}

// Each case writes a raw answer and states both the bytes that must come through and whether the
// read must fail. A broken body still delivers what arrived before the break.
TEST(ScriptedHTTP, BodyFaults)
{
    struct Case {
        const char* name;
        std::function<void(int)> body;
        std::string expected;
        bool fails;
    } cases[] = {
        {"chunked with extensions",
         [](int h) {
             // The text after the semicolons and the space before one are chunk extensions and
             // must be skipped. The chunks of 4 and 5 bytes give nine, and the chunk of size 0
             // ends the body as a success.
             ScriptedServer::send(
                 h,
                 "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;a=b\r\nabcd\r\n5 ; c\r\nefghi\r\n0\r\n\r\n");
         },
         "abcdefghi", false},
        {"slow",
         [](int h) {
             // The first piece ends inside a header name, so the parser has to keep an unfinished
             // line until the next piece comes.
             ScriptedServer::send(h, "HTTP/1.1 200 OK\r\nContent-");
             usleep(50000);
             ScriptedServer::send(h, "Length: 6\r\n\r\nab");
             usleep(50000);
             ScriptedServer::send(h, "cdef");
         },
         "abcdef", false},
        {"truncated",
         [](int h) {
             // The head promises 100 bytes and nine follow, so the end of the connection is a
             // failure, not the end of the body.
             ScriptedServer::send(h, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
             shutdown(h, SHUT_RDWR);
         },
         "only this", true},
        {"reset mid-body",
         [](int h) {
             ScriptedServer::send(h, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart");
             // Gives the four bytes time to be delivered before the reset.
             usleep(20000);
             // Lingering switched on with a time of 0 makes close() send a reset instead of an
             // orderly end. The close itself happens in ScriptedServer::serve once the handler has
             // returned false.
             linger hard{1, 0};
             setsockopt(h, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
             shutdown(h, SHUT_RD);
         },
         "part", true},
    };
    for (const Case& c : cases) {
        ScriptedServer server([&](const std::string& request, int handle) {
            if (isHead(request)) {
                ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n");
                return true;
            }
            c.body(handle);
            return false;
        });
        auto media = open(server.url("/f"));
        auto [bytes, result] = readRange(media.get(), 0, 0);
        EXPECT_EQ(bytes, c.expected) << c.name;
        EXPECT_EQ(ZUtils::failed(result), c.fails) << c.name;
    }
}

// A server that sends a byte of the body now and then is a stall like one that sends
// nothing: the read fails within the stall window, not when the body ends.
TEST(ScriptedHTTP, ATrickleOfBodyBytesIsAStall)
{
    // Bytes keep coming about every 0.1 seconds, so the 5 second waits for silence do not run out;
    // the 1 second window is what has to end the read.
    ShortWaits waits(5.0, 5.0, 1.0);
    // Declared before the server, so that it outlives the worker threads that read it.
    std::atomic<bool> stop{false};
    ScriptedServer server([&](const std::string& request, int handle) {
        ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
        if (isHead(request))
            return true;
        // 120 bytes at about 100 ms each would take 12 seconds. The pause is cut into 50 ms ticks
        // so that stop is noticed quickly.
        for (int sent = 0; sent < 120 && !stop; ++sent) {
            ScriptedServer::send(handle, "x");
            for (int tick = 0; tick < 2 && !stop; ++tick)
                usleep(50000);
        }
        return false;
    });
    auto media = open(server.url("/trickle"));
    auto [bytes, result] = readRange(media.get(), 0, 0);
    // Lets the handler return; otherwise the server's destructor would wait for the rest of the
    // trickle.
    stop = true;
    EXPECT_TRUE(ZUtils::failed(result));
    // Sixty bytes stand for about 6 seconds of trickle, which leaves a slow machine room above the
    // window and still tells an early end from a full read.
    EXPECT_LT(bytes.size(), 60u) << "ten bytes a second for the whole window is too little";
}

// An answer that comes after the client stopped waiting belongs to the request it
// answers: the connection that waited is closed, never handed to the next request,
// which would take the late answer for its own (a clip cached with another's bytes).
TEST(ScriptedHTTP, AnAnswerAfterTheWaitIsNeverTakenForTheNextRequest)
{
    ShortWaits waits(0.3, 0.3, 0.3);
    const struct {
        const char* what;
        bool headersFirst; // exists() before the body is opened (a HEAD goes out)
    } cases[] = {{"a GET that timed out", false}, {"a HEAD that timed out", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> stop{false};
        ScriptedServer server([&](const std::string& request, int handle) {
            // Two characters after the first space: "GET /a HTTP/1.1" gives "/a". Only that path
            // is delayed, by 16 ticks of 50 ms, or 0.8 seconds against a wait of 0.3.
            const std::string path = request.substr(request.find(' ') + 1, 2);
            if (path == "/a")
                for (int tick = 0; tick < 16 && !stop; ++tick)
                    usleep(50000);
            // The body names its path, so an answer that reached the wrong request would be
            // recognised by its text.
            ScriptedServer::send(handle, answer("200 OK", "", isHead(request) ? "" : "bytes of " + path));
            return true;
        });
        {
            // The inner scope releases the late object and its stream before the next request is
            // made, which is when its connection could wrongly be offered for reuse.
            auto late = open(server.url("/a"));
            ZUtils::Ptr<ZIO::ReadStream> stream;
            if (!c.headersFirst) {
                // Opening succeeds before any answer has come; the timeout shows in exists()
                // below.
                ASSERT_EQ(late->openRead(0, 0, stream.put()), ZUtils::kSuccess);
            }
            EXPECT_FALSE(late->exists());
        }
        auto next = open(server.url("/b"));
        EXPECT_TRUE(next->exists());
        EXPECT_EQ(readRange(next.get(), 0, 0).first, "bytes of /b");
        stop = true;
        // One connection for the exchange that timed out and one shared by the HEAD and the GET of
        // /b. A single one would mean that the late connection was used again.
        EXPECT_EQ(server.connections(), 2);
    }
}

// The sockets this process has open.
size_t openSockets()
{
    size_t sockets = 0;
    std::error_code error;
    // With an error code the iterator does not throw on a missing directory: the loop is then
    // empty and the count is 0.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        // A descriptor can be closed between the listing and this call; such an entry is left out.
        // The link of a socket reads "socket:" followed by its number.
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), unreadable);
        sockets += !unreadable && target.native().rfind("socket:", 0) == 0 ? 1 : 0;
    }
    return sockets;
}

// A server that takes connections (the system does, into its backlog) and never
// answers: a HEAD that timed out closes its connection, so timed-out exchanges add no
// sockets to the process, however many there were.
TEST(ScriptedHTTP, AHeadThatTimedOutClosesItsConnection)
{
    ShortWaits waits(0.3, 0.3, 0.3);
    const int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing ever calls accept, yet connecting succeeds because the kernel completes the
    // handshake for the backlog. The five connections of the loop fit into its 64 places.
    ASSERT_EQ(listen(listening, 64), 0);
    ASSERT_EQ(getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/hung";
    // The connections that earlier cases of the run kept alive go as their servers close
    // them: none of them is counted, or seen to go, below.
    ASSERT_TRUE(ZTest::pollUntil([] { return ZNet::ConnectionCache::instance().idleCount() == 0; }, 30.0));
    // Taken after the listening socket was opened, so that socket is part of the baseline.
    const size_t before = openSockets();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto hung = open(url);
        EXPECT_FALSE(hung->exists());
        // Checked while the object still exists: the timeout itself must close the connection, not
        // the release of the object.
        EXPECT_EQ(openSockets(), before) << "a timed-out HEAD kept its connection";
    }
    close(listening);
}

// A program that quits ends the waits of its exchanges: a server that never answers
// holds neither the header wait nor a body read, and nothing new is waited for.
TEST(ScriptedHTTP, EndingAllWaitsEndsAnExchangeWaitingForAnAnswer)
{
    // These are the default waits, so none is shortened here. The object is declared first and
    // therefore destroyed last, when it sets the waits once more after endAllWaits.
    ShortWaits waits(ZNet::HTTPTimeouts::kDefaultAnswer, ZNet::HTTPTimeouts::kDefaultStall,
                     ZNet::HTTPTimeouts::kDefaultSlowWindow);
    std::atomic<bool> stop{false};
    std::atomic<int> asked{0};
    ScriptedServer hanging([&](const std::string& request, int handle) {
        ++asked;
        // One path gets a head and 4 of 100 promised bytes, which leaves its client waiting in a
        // body read. The other gets nothing and leaves its client waiting for the headers.
        if (request.find(" /body") != std::string::npos)
            ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart");
        while (!stop)
            usleep(10000);
        return false;
    });
    struct Fetch {
        std::string url;
        bool whole = false; // read the body, else wait for the headers
        std::atomic<bool> done{false};
        bool failed = false;
    } headers{hanging.url("/headers")}, body{hanging.url("/body"), true};
    // A lambda without captures converts to the plain function pointer that the task call takes;
    // its data comes through the context pointer.
    auto run = [](void* context) -> int {
        auto* fetch = static_cast<Fetch*>(context);
        auto media = open(fetch->url);
        if (fetch->whole)
            fetch->failed = ZUtils::failed(readRange(media.get(), 0, 0).second);
        else
            fetch->failed = !media->exists();
        // Set after failed, so whoever sees done may rely on the result.
        fetch->done = true;
        return 0;
    };
    int32_t tasks[2] = {-1, -1};
    ASSERT_EQ(ZIF_CreateTaskCoop(run, &headers, &tasks[0], "headers"), 0);
    ASSERT_EQ(ZIF_CreateTaskCoop(run, &body, &tasks[1], "body"), 0);
    double start = ZIF_ZeroBasedTime();
    // Both requests must have reached the server before the waits are ended, or the test would
    // only show that new waits are refused.
    while (asked < 2 && ZIF_ZeroBasedTime() - start < 10.0)
        ZIF_YieldCoop();
    ASSERT_EQ(asked.load(), 2);
    // Shows that the exchanges really are waiting; had they already ended, endAllWaits would prove
    // nothing.
    EXPECT_FALSE(headers.done || body.done);
    ZUtils::Ptr<ZNet::HTTPTimeouts> timeouts(ZNet::kHTTPProtocolClass);
    timeouts->endAllWaits();
    start = ZIF_ZeroBasedTime();
    while (!(headers.done && body.done) && ZIF_ZeroBasedTime() - start < 10.0)
        ZIF_YieldCoop();
    EXPECT_TRUE(headers.done && body.done) << "still waiting for the server";
    // The tasks use headers and body, which live on this stack frame, so both are waited for
    // before the function returns.
    ZIF_WaitTaskCoop(tasks[0]);
    ZIF_WaitTaskCoop(tasks[1]);
    EXPECT_TRUE(headers.failed);
    EXPECT_TRUE(body.failed);
    // The server still hangs at this point, so a quick false can come only from the waits staying
    // ended.
    EXPECT_FALSE(open(hanging.url("/later"))->exists()) << "nothing new is waited for";
    // Frees the handlers, which the server's destructor joins.
    stop = true;
}

TEST(ScriptedHTTP, RedirectsAreBoundedHttpOnlyAndRelative)
{
    ScriptedServer loop([&](const std::string&, int handle) {
        ScriptedServer::send(handle, answer("302 Found", "Location: /again\r\n", ""));
        return true;
    });
    auto looped = open(loop.url("/start"));
    EXPECT_FALSE(looped->exists());
    // The first request and at most ten redirects. Each answer points to the same path, so only a
    // limit can end the chain.
    EXPECT_LE(loop.requests().size(), 11u);

    ScriptedServer other([&](const std::string& request, int handle) {
        // Tested first, because the path "/dir/target.txt" also matches the " /dir/" case below
        // and would redirect to itself.
        if (request.find("target.txt") != std::string::npos)
            ScriptedServer::send(handle, answer("200 OK", "", "found"));
        else if (request.find(" /elsewhere/") != std::string::npos)
            ScriptedServer::send(handle, answer("301 Moved", "Location: https://127.0.0.1/x\r\n", ""));
        else if (request.find(" /dir/") != std::string::npos)
            ScriptedServer::send(handle, answer("302 Found", "Location: target.txt\r\n", ""));
        else
            ScriptedServer::send(handle, answer("404 Not Found", "", ""));
        return true;
    });
    // The target is an https address, which the http scheme must not follow; the resource then
    // counts as missing.
    EXPECT_FALSE(open(other.url("/elsewhere/a"))->exists());
    auto relative = open(other.url("/dir/a"));
    EXPECT_TRUE(relative->exists());
    // "target.txt" replaces the last part of "/dir/a", as a relative reference does.
    EXPECT_EQ(std::string(relative->uri()), other.url("/dir/target.txt"));
}

// The gzip form of the bytes.
std::string gzipped(const std::string& plain)
{
    // compressBound gives the worst case for zlib's own wrapper; the 64 bytes more leave room for
    // the larger gzip header and trailer. The single deflate call below therefore finishes in one
    // go.
    std::string packed(compressBound(uLong(plain.size())) + 64, '\0');
    z_stream z{};
    // Window bits of 31 are 15, the largest window, plus 16, which selects the gzip wrapper.
    deflateInit2(&z, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

// The gzip form of `count` zero bytes, made a megabyte at a time.
std::string gzippedZeros(uint64_t count)
{
    std::vector<char> zeros(1 << 20, '\0');
    std::string packed;
    std::vector<char> out(1 << 16);
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    int flush = Z_NO_FLUSH;
    do {
        uInt piece = uInt(std::min<uint64_t>(count, zeros.size()));
        count -= piece;
        // The last piece carries Z_FINISH. For 1048577 zeros the pieces are 1048576 without a
        // flush and then 1 with it; a count of 0 finishes at once and still gives a valid stream.
        flush = count ? Z_NO_FLUSH : Z_FINISH;
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = piece;
        // A full output buffer means that deflate may hold more, so it is called again with the
        // same flush until it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            packed.append(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return packed;
}

TEST(ScriptedHTTP, GzipBodyIsDecodedAndEncodingIsEmpty)
{
    std::string plain = pattern(20000);
    std::string packed = gzipped(plain);
    // The HEAD names the coding in capitals and the GET in small letters; both have to be
    // recognised. encoding() is empty because readers get the decoded bytes.
    ScriptedServer server([&](const std::string& request, int handle) {
        if (isHead(request))
            ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Encoding: GZIP\r\nContent-Length: 0\r\n\r\n");
        else
            ScriptedServer::send(handle, answer("200 OK", "Content-Encoding: gzip\r\n", packed));
        return true;
    });
    auto media = open(server.url("/z"));
    EXPECT_STREQ(media->encoding(), "");
    EXPECT_EQ(readRange(media.get(), 0, 0).first, plain);
}

TEST(ScriptedHTTP, GzipSizesCountDecodedBytesAndDecodingIsBounded)
{
    std::string plain = pattern(20000);
    std::string packed = gzipped(plain);
    struct Case {
        const char* name;
        std::string head; // the HEAD answer's headers
        uint64_t size;    // size(), before and after the body has been read
        size_t delivered; // bytes a whole read gives
        bool fails;
    } cases[] = {
        // A resource stored gzip-coded: its length counts coded bytes, so the size is unknown.
        {"stored coded", "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(packed.size()) + "\r\n", 0,
         plain.size(), false},
        {"plain length known", "Content-Length: " + std::to_string(plain.size()) + "\r\n", plain.size(), plain.size(),
         false},
        // The known size bounds the decoded bytes.
        {"decodes beyond the size", "Content-Length: 100\r\n", 100, 100, true},
    };
    for (const Case& c : cases) {
        ScriptedServer server([&](const std::string& request, int handle) {
            if (isHead(request))
                ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\n" + c.head + "\r\n");
            else
                ScriptedServer::send(handle, answer("200 OK", "Content-Encoding: gzip\r\n", packed));
            return true;
        });
        auto media = open(server.url("/z"));
        // Asking for the size before any read makes the HEAD go out first, so its length is known
        // when the body is decoded.
        EXPECT_EQ(media->size(), c.size) << c.name;
        auto [bytes, result] = readRange(media.get(), 0, 0);
        EXPECT_EQ(bytes.size(), c.delivered) << c.name;
        // Where the read fails, the bytes delivered before it must still be the right beginning:
        // the first 100 in the last case.
        EXPECT_EQ(bytes, plain.substr(0, bytes.size())) << c.name;
        EXPECT_EQ(ZUtils::failed(result), c.fails) << c.name;
        // The GET's own Content-Length counts coded bytes and must not replace the size learned
        // earlier.
        EXPECT_EQ(media->size(), c.size) << c.name;
    }
}

TEST(ScriptedHTTP, GzipBodyOfUnknownSizeDecodesToABoundedNumberOfBytes)
{
    // One byte above the limit is the smallest body that must fail. Zeros pack so well that the
    // coded form stays small.
    std::string packed = gzippedZeros(ZNet::kMaxDecodedBody + 1);
    ScriptedServer server([&](const std::string& request, int handle) {
        if (isHead(request))
            ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        else
            ScriptedServer::send(handle, answer("200 OK", "Content-Encoding: gzip\r\n", packed));
        return true;
    });
    auto media = open(server.url("/bomb"));
    ZUtils::Ptr<ZIO::ReadStream> stream;
    ASSERT_EQ(media->openRead(0, 0, stream.put()), ZUtils::kSuccess);
    uint64_t total = 0;
    ZUtils::Result result = ZUtils::kSuccess;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        uint32_t count = 0;
        result = stream->read(buffer.data(), uint32_t(buffer.size()), &count, true);
        if (ZUtils::failed(result) || count == 0)
            break;
        // The bytes are only counted, not collected, as the decoded body may be large.
        total += count;
    }
    EXPECT_EQ(result, ZIO::kDecompressionFailed);
    // Everything up to the limit is delivered, and only then does the read fail.
    EXPECT_EQ(total, ZNet::kMaxDecodedBody);
}

// A whole read's GET answers for the headers: a HEAD goes out only for what it did not
// tell (a coded body's size) or when the headers are asked for before any read.
TEST(ScriptedHTTP, TheHeadGoesOutOnlyForWhatNoGetTells)
{
    const std::string plain = pattern(3000);
    const std::string packed = gzipped(plain);
    // The date is the same moment as the 784111777 seconds checked below.
    const std::string dated = "Content-Type: text/plain\r\nLast-Modified: Sun, 06 Nov 1994 08:49:37 GMT\r\n";
    const struct {
        const char* what;
        bool coded;        // the GET's body is gzip-coded
        bool headersFirst; // exists() before the read
        std::vector<std::string> methods;
    } cases[] = {
        {"a plain body", false, false, {"GET"}},
        {"a coded body", true, false, {"GET", "HEAD"}},
        {"headers asked first", false, true, {"HEAD", "GET"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServer server([&](const std::string& request, int handle) {
            if (isHead(request))
                ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\n" + dated +
                                                 "Content-Length: " + std::to_string(plain.size()) + "\r\n\r\n");
            else if (c.coded)
                ScriptedServer::send(handle, answer("200 OK", dated + "Content-Encoding: gzip\r\n", packed));
            else
                ScriptedServer::send(handle, answer("200 OK", dated, plain));
            return true;
        });
        auto media = open(server.url("/r"));
        if (c.headersFirst) {
            EXPECT_TRUE(media->exists());
        }
        ZUtils::Ptr<ZIO::ReadStream> stream;
        ASSERT_EQ(media->openRead(0, 0, stream.put()), ZUtils::kSuccess);
        EXPECT_TRUE(media->exists());
        // For a plain body the GET's length is the answer. For a coded one that length counts
        // packed bytes, so this call is what makes the HEAD go out.
        EXPECT_EQ(media->size(), plain.size());
        EXPECT_EQ(readAll(stream.get()).first, plain);
        EXPECT_STREQ(media->mimeType(), "text/plain");
        EXPECT_EQ(media->lastModified(), 784111777u);
        std::vector<std::string> methods;
        for (const std::string& request : server.requests())
            methods.push_back(request.substr(0, request.find(' ')));
        // The comparison covers order as well as number: a needless HEAD, a repeated GET or a swap
        // would each fail it.
        EXPECT_EQ(methods, c.methods);
    }
}

TEST(ScriptedHTTP, RefusedConnectionEndsEveryWait)
{
    // The port is bound but nobody listens on it, so connections are refused at once and no other
    // program can take it and answer.
    int port = NetTest::freePort();
    auto media = open("http://127.0.0.1:" + std::to_string(port) + "/x");
    EXPECT_FALSE(media->exists());
    ZUtils::Ptr<ZNet::HTTPResource> resource;
    ASSERT_EQ(resource.query(media.get()), ZUtils::kSuccess);
    EXPECT_EQ(resource->status(), 0u);
    // Unknown sizes are 0.
    EXPECT_EQ(media->size(), 0u);
    ZUtils::Ptr<ZIO::ReadStream> stream;
    EXPECT_EQ(media->openRead(0, 0, stream.put()), kFileNotFound);

    // Names under .invalid are reserved never to resolve. Resolving reports an error but still
    // hands out an object, whose size() must return instead of waiting for an exchange.
    auto unresolved = open("http://no-such-host.invalid/x", ZUtils::kInvalidData);
    ASSERT_TRUE(unresolved);
    EXPECT_EQ(unresolved->size(), 0u);
}

} // namespace

namespace {

TEST(ScriptedHTTP, SequentialExchangesShareOneKeptAliveConnection)
{
    ScriptedServer server([&](const std::string& request, int handle) {
        ScriptedServer::send(handle, answer("200 OK", "", isHead(request) ? "" : "0123456789"));
        return true;
    });
    // Each object's HEAD ends before its GETs start: every exchange follows the last.
    auto first = open(server.url("/a"));
    EXPECT_TRUE(first->exists());
    EXPECT_EQ(readRange(first.get(), 0, 0).first, "0123456789");
    auto second = open(server.url("/b"));
    EXPECT_TRUE(second->exists());
    EXPECT_EQ(readRange(second.get(), 0, 0).first, "0123456789");
    // The server ignores the range and sends the whole body with status 200; the three bytes asked
    // for must be cut from it.
    EXPECT_EQ(readRange(second.get(), 2, 3).first, "234");
    // A HEAD and a GET for each of the two objects, and one GET for the range: five requests over
    // a single connection.
    EXPECT_EQ(server.requests().size(), 5u);
    EXPECT_EQ(server.connections(), 1);
}

TEST(ScriptedHTTP, BlockReadsWaitForSlowBodiesInsteadOfEndingShort)
{
    ScriptedServer server([&](const std::string& request, int handle) {
        if (isHead(request)) {
            ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n");
            return true;
        }
        // The head promises twelve bytes but only three come with it; the others follow in threes,
        // 30 ms apart. A read that took the first piece for the whole block would end at "bc".
        ScriptedServer::send(handle,
                             "HTTP/1.1 206 Partial\r\nContent-Range: bytes 0-11/12\r\nContent-Length: 12\r\n\r\nabc");
        for (const char* piece : {"def", "ghi", "jkl"}) {
            usleep(30000);
            ScriptedServer::send(handle, piece);
        }
        return true;
    });
    auto media = open(server.url("/slow"));
    auto [bytes, result] = readRange(media.get(), 1, 11);
    EXPECT_EQ(result, ZUtils::kSuccess);
    EXPECT_EQ(bytes, "bcdefghijkl");
}

} // namespace

namespace {

TEST(ScriptedHTTP, KeptAliveConnectionClosedAsTheRequestGoesOutIsReplaced)
{
    // Declared before the server together with the lock, as the handler uses both on the worker
    // threads until the server is destroyed.
    std::map<int, int> answered;
    std::mutex lock;
    ScriptedServer server([&](const std::string& request, int handle) {
        std::lock_guard<std::mutex> guard(lock);
        // Each connection (by its peer's port) answers once, then closes on the next
        // request unanswered.
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        getpeername(handle, reinterpret_cast<sockaddr*>(&peer), &length);
        // The count is compared before it is raised: the first request on a connection sees 0 and
        // is answered, the second sees 1 and the connection closes.
        if (answered[peer.sin_port]++ > 0)
            return false;
        ScriptedServer::send(handle, answer("200 OK", "", isHead(request) ? "" : "body"));
        return true;
    });
    ZTest::LogRecorder log;
    auto media = open(server.url("/a"));
    EXPECT_TRUE(media->exists());
    EXPECT_EQ(readRange(media.get(), 0, 0).first, "body");
    // The HEAD uses up the first connection; the GET finds it closing and is sent again on a
    // second one without the caller noticing.
    EXPECT_EQ(server.connections(), 2);
    // Asking again is no failure: nothing of it is logged as one.
    EXPECT_EQ(log.count("EOF reading HTTP stream"), 0u);
    EXPECT_EQ(log.count("Response header error"), 0u);
}

} // namespace

namespace {

// A frame loop that draws slower than its frame rate only yields and never lets the
// cooperative thread idle: a task waiting there for an answer must still get it.
TEST(ScriptedHTTP, AnAnswerReachesATaskWhileTheOtherTaskOnlyYields)
{
    ScriptedServer server([&](const std::string&, int handle) {
        ScriptedServer::send(handle, answer("200 OK", "", "body"));
        return true;
    });
    // Plain flags are enough here: the task and the test are cooperative tasks that take turns,
    // and the server's thread does not touch them.
    struct Fetch {
        std::string url;
        bool done = false;
        bool exists = false;
    } fetch{server.url("/a")};
    int32_t task = -1;
    auto run = [](void* context) -> int {
        auto* state = static_cast<Fetch*>(context);
        state->exists = open(state->url)->exists();
        state->done = true;
        return 0;
    };
    ASSERT_EQ(ZIF_CreateTaskCoop(run, &fetch, &task, "fetch"), 0);
    const double start = ZIF_ZeroBasedTime();
    // Nothing in this loop sleeps or waits, so the answer can arrive only if yielding itself leads
    // to a poll of the sockets. The 10 seconds keep a failure from hanging the run.
    while (!fetch.done && ZIF_ZeroBasedTime() - start < 10.0)
        ZIF_YieldCoop();
    EXPECT_TRUE(fetch.done) << "the answer waited on a poll that no yield ran";
    // The task holds a pointer to fetch, so it has to end before this function does.
    ZIF_WaitTaskCoop(task);
    EXPECT_TRUE(fetch.exists);
}

} // namespace
