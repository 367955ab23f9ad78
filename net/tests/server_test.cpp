/*
 * Starts servers on loopback ports and checks them from outside with raw text clients; the last
 * test sends no requests and asks a ServerImpl directly which entry serves a URI. In the later
 * tests a RecordingHandler stands behind the entries: it fails each open, so a client gets a 404
 * while the test reads in opened what the server asked for. Sessions end some time after their
 * connections, so their count is polled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Peers.h"
#include "TestServers.h"
#include "server/ServerImpl.h"
#include "server/Session.h"
#include "znet/Server.h"
#include "ztest/TestSupport.h"

namespace {

using NetTest::RawClient;

// Records the URIs it is asked to open and opens none.
class RecordingHandler : public ZUtils::Implement<ZIO::URIHandler> {
public:
    const char* scheme() override { return "http"; }
    const char* description() override { return "records"; }
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override
    {
        *object = nullptr;
        // The URI is noted before the call fails, so opened also counts requests that end in a
        // 404.
        opened.push_back(uri);
        return ZUtils::kNotImplemented;
    }
    std::vector<std::string> opened;
};

TEST(ServerTest, SessionsAreChosenByTheEntrysScheme)
{
    ZNet::CServer server;
    int http = NetTest::freePort();
    int rtsp = NetTest::freePort();
    int other = NetTest::freePort();
    server->listen(("http://127.0.0.1:" + std::to_string(http) + "/").c_str(), nullptr);
    server->listen(("rtsp://127.0.0.1:" + std::to_string(rtsp)).c_str(), nullptr);
    server->listen(("ftp://127.0.0.1:" + std::to_string(other) + "/").c_str(), nullptr);

    RawClient rtspClient(rtsp);
    rtspClient.send("OPTIONS rtsp://127.0.0.1/ RTSP/1.0\r\nCSeq: 1\r\n\r\n");
    // rfind with position 0 looks only at the start of the text, so this tests for a prefix.
    EXPECT_EQ(rtspClient.receive(1).rfind("RTSP/1.0 200 OK", 0), 0u);
    RawClient httpClient(http);
    httpClient.send("GET /x HTTP/1.0\r\n\r\n");
    EXPECT_EQ(httpClient.receive(1).rfind("HTTP/1.1 404 Not Found", 0), 0u);
    RawClient otherClient(other);
    // Connecting must work first: the server accepts on the ftp entry's port too, and then closes
    // the connection, having no session for that scheme.
    ASSERT_TRUE(otherClient.connected());
    EXPECT_TRUE(otherClient.closedWithin(5));
}

TEST(ServerTest, SessionsEndWithTheirConnections)
{
    ZNet::CServer server;
    int port = NetTest::freePort();
    server->listen(("http://127.0.0.1:" + std::to_string(port) + "/").c_str(), nullptr);
    {
        RawClient first(port);
        RawClient second(port);
        first.send("GET /x HTTP/1.1\r\nHost: h\r\n\r\n");
        first.receive(1);
        // The second client has sent nothing, so a session counts from its connection and not from
        // its first request.
        ASSERT_TRUE(ZTest::pollUntil([] { return ZNet::Session::liveCount() == 2; }));
    }
    EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::Session::liveCount() == 0; }));
}

TEST(ServerTest, ARemovedServerStopsAcceptingAndItsSessionsGoOn)
{
    auto handler = ZTest::make<RecordingHandler>();
    int port = NetTest::freePort();
    std::string origin = "http://127.0.0.1:" + std::to_string(port);
    ZUtils::Ptr<ZNet::Server> server(ZNet::CServer::kCLSID);
    server->listen(origin.c_str(), handler.get());
    auto early = std::make_unique<RawClient>(port);
    early->send("GET /a HTTP/1.1\r\nHost: h\r\n\r\n");
    EXPECT_NE(early->receive(1).find("404"), std::string::npos);
    // The handler gets the entry's own origin joined with the request's path, not the "h" of the
    // Host header.
    EXPECT_EQ(handler->opened, std::vector<std::string>{origin + "/a"});
    server.reset();
    EXPECT_FALSE(RawClient(port).connected());
    early->send("GET /b HTTP/1.1\r\nHost: h\r\n\r\n");
    std::string answers = early->receive(2);
    // Two answers must be there: the second search starts 3 characters after the first "404", just
    // past it.
    EXPECT_NE(answers.find("404", answers.find("404") + 3), std::string::npos);
    // Still 1: the session answers /b after the server has gone, but no longer asks the handler.
    EXPECT_EQ(handler->opened.size(), 1u);
    early.reset();
    EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::Session::liveCount() == 0; }));
}

TEST(ServerTest, ResourcesGoToTheLongestEntryOnSegmentBoundaries)
{
    auto server = ZTest::make<ZNet::ServerImpl>();
    auto root = ZTest::make<RecordingHandler>();
    auto sub = ZTest::make<RecordingHandler>();
    ZUtils::Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(server->openResource("http://h:1/a", media.put()), ZUtils::kInvalidData);
    // The results of listen are not looked at, as no client connects here; only the entries
    // matter.
    server->listen("http://h:1/data", root.get());
    server->listen("http://h:1/data/sub", sub.get());
    struct Case {
        const char* uri;
        RecordingHandler* handler; // null: no entry serves it
    } cases[] = {
        {"http://h:1/data/sub/x.txt", sub.get()}, {"http://h:1/data/sub", sub.get()},
        {"http://h:1/data/subway", root.get()},   {"http://h:1/data/x.txt", root.get()},
        {"http://h:1/database", nullptr},         {"http://h:1/other", nullptr},
        {"http://h:2/data/x", nullptr},
    };
    // "/data/subway" begins with "/data/sub", but the next character is "w" and not "/", so the
    // shorter "/data" serves it. "/database" fails against "/data" in the same way, and port 2
    // matches no entry.
    for (const Case& c : cases) {
        root->opened.clear();
        sub->opened.clear();
        ZUtils::Result result = server->openResource(c.uri, media.put());
        if (!c.handler) {
            EXPECT_EQ(result, ZUtils::kInvalidData) << c.uri;
            EXPECT_TRUE(root->opened.empty() && sub->opened.empty()) << c.uri;
            continue;
        }
        ASSERT_EQ(c.handler->opened.size(), 1u) << c.uri;
        EXPECT_EQ(c.handler->opened[0], c.uri);
    }
}

} // namespace
