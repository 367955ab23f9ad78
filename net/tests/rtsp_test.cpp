#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Peers.h"
#include "TestServers.h"
#include "ccache/ConnectionCache.h"
#include "rtsp/RTSPObject.h"
#include "rtsp/RTSPServer.h"
#include "rtsp/RTSPTransport.h"
#include "server/Session.h"
#include "zio/URIManager.h"
#include "znet/Net.h"
#include "znet/RTSP.h"
#include "znet/Server.h"
#include "ztest/TestSupport.h"

namespace {

using NetTest::RawClient;

const std::string kSDP = "v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=test\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
                         "m=audio 0 RTP/AVP 0\r\n";

TEST(TransportSpecTest, ParsesAndFormatsParameters)
{
    ZNet::TransportSpec transport("RTP/AVP/UDP;unicast;client_port=5000-5001;ttl=7;source=10.0.0.1");
    EXPECT_EQ(transport.protocol(), "RTP");
    EXPECT_EQ(transport.profile(), "AVP/UDP");
    EXPECT_TRUE(transport.has("unicast"));
    EXPECT_EQ(transport.value("unicast"), "");
    int low = 0;
    int high = 0;
    EXPECT_TRUE(transport.range("client_port", low, high));
    EXPECT_EQ(low, 5000);
    EXPECT_EQ(high, 5001);
    EXPECT_TRUE(transport.range("ttl", low, high));
    EXPECT_EQ(high, 7);
    EXPECT_EQ(transport.integer("ttl"), 7);
    EXPECT_FALSE(transport.range("server_port", low, high));
    transport.addRange("server_port", 20000, 20001);
    EXPECT_EQ(transport.text(),
              "RTP/AVP/UDP;unicast;client_port=5000-5001;ttl=7;source=10.0.0.1;server_port=20000-20001");
    EXPECT_EQ(ZNet::TransportSpec("RTP").text(), "RTP/");
    EXPECT_EQ(ZNet::TransportSpec("a/b;x=99999999999").integer("x"), 65535);
}

class RTSPTest : public testing::Test {
protected:
    void SetUp() override
    {
        ZNet::RTSPServer::resetRegistries();
        mPort = NetTest::freePort();
        mBase = "rtsp://127.0.0.1:" + std::to_string(mPort);
        mServer->listen(mBase.c_str(), nullptr);
    }
    void TearDown() override
    {
        // A connection that a client of the case left idle in the library's cache keeps
        // its session on the server, and a session outlives its server: the case closes
        // them, so that no session of it is left for the next case to count.
        ZNet::CAddress address;
        if (address && ZUtils::succeeded(address->resolveURI(mBase.c_str(), nullptr)))
            while (ZUtils::Ptr<ZNet::Socket> idle = ZNet::ConnectionCache::instance().take(address.get()))
                idle->close();
        EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::Session::liveCount() == 0; }));
        ZNet::RTSPServer::resetRegistries();
    }

    std::string request(const std::string& method, const std::string& path, int sequence,
                        const std::string& headers = std::string())
    {
        return method + " " + mBase + path + " RTSP/1.0\r\nCSeq: " + std::to_string(sequence) + "\r\n" + headers +
               "\r\n";
    }

    ZNet::CServer mServer;
    int mPort = 0;
    std::string mBase;
};

// Reads payloads without waiting until one arrives, polling the engine meanwhile.
std::string nextPayload(ZIO::ReadStream* stream, const std::function<void()>& meanwhile)
{
    std::string payload;
    ZTest::pollUntil([&] {
        char buffer[9000];
        uint32_t count = 0;
        while (stream->read(buffer, sizeof buffer, &count, false) == ZUtils::kSuccess)
            if (count > 0) {
                payload.assign(buffer, count);
                return true;
            }
        meanwhile();
        return false;
    });
    return payload;
}

TEST_F(RTSPTest, ClientAndServerRelayARecordedStream)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve((mBase + "/live").c_str(), media.put()), ZUtils::kSuccess);
    EXPECT_EQ(media->size(), UINT64_MAX);
    EXPECT_TRUE(media->exists());
    ZUtils::Ptr<ZNet::RTSPConnection> recorder;
    ASSERT_EQ(recorder.query(media.get()), ZUtils::kSuccess);

    ASSERT_EQ(recorder->announce(kSDP.data(), uint32_t(kSDP.size())), ZUtils::kSuccess);
    char description[2048];
    uint32_t size = sizeof description;
    ASSERT_EQ(recorder->describe(description, &size), ZUtils::kSuccess);
    EXPECT_EQ(std::string(description, size), kSDP);
    ASSERT_EQ(recorder->setup((mBase + "/live").c_str()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(recorder->record(out.put()), ZUtils::kSuccess);

    // Every request took the next sequence number; the session id came with SETUP.
    auto* object = static_cast<ZNet::RTSPObject*>(recorder.get());
    EXPECT_EQ(object->nextSequence(), 5);
    EXPECT_EQ(object->session().size(), 16u);

    auto player = ZTest::make<ZNet::RTSPObject>((mBase + "/live").c_str());
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(player->openRead(0, 0, in.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZNet::RTSPServer::sessionCount(), 2u);
    EXPECT_EQ(ZNet::RTSPServer::findPresentation(mBase + "/live")->sinkCount(), 1u);

    // Whole payloads pass, larger than the 512 bytes a relay might cut them to.
    std::string payload(3000, 'p');
    int sent = 0;
    std::string received = nextPayload(in.get(), [&] {
        uint32_t written = 0;
        payload[0] = char('a' + sent++ % 26);
        out->write(payload.data(), uint32_t(payload.size()), &written, true);
    });
    EXPECT_EQ(received.size(), payload.size());
    EXPECT_EQ(received.substr(1), payload.substr(1));

    // A second RECORD into the same session answers 200 and keeps the first reader.
    ZUtils::Ptr<ZIO::WriteStream> again;
    EXPECT_EQ(recorder->record(again.put()), ZUtils::kSuccess);
    payload = "after the second record";
    auto send = [&] {
        uint32_t written = 0;
        out->write(payload.data(), uint32_t(payload.size()), &written, true);
    };
    // Earlier payloads may still be on their way.
    std::string last;
    for (int i = 0; i < 100 && last != payload; ++i)
        last = nextPayload(in.get(), send);
    EXPECT_EQ(last, payload);

    // Error answers are failures of the operation.
    auto stranger = ZTest::make<ZNet::RTSPObject>((mBase + "/nothing").c_str());
    size = sizeof description;
    EXPECT_EQ(stranger->describe(description, &size), ZNet::kRefusedByServer);
    ZUtils::Ptr<ZIO::ReadStream> none;
    EXPECT_EQ(stranger->play(none.put()), ZUtils::kFailure);
}

TEST_F(RTSPTest, RawRequestsGetTheirStatus)
{
    RawClient client(mPort);
    // Two requests in one segment are answered in order; a wrong version is 505.
    client.send("OPTIONS " + mBase + "/a RTSP/2.0\r\nCSeq: 41\r\n\r\n" + request("PAUSE", "/a", 42));
    std::string two = client.receive(2);
    EXPECT_NE(two.find("RTSP/1.0 505 RTSP Version Not Supported"), std::string::npos) << two;
    EXPECT_NE(two.find("CSeq: 41"), std::string::npos);
    EXPECT_NE(two.find("RTSP/1.0 501 Not Implemented", two.find("CSeq: 41")), std::string::npos) << two;
    // An ANNOUNCE whose body comes later is answered once it is complete.
    std::string body(1024, 'd');
    client.send(request("ANNOUNCE", "/b", 43, "Content-Length: 1024\r\n"));
    client.send(body.substr(0, 500));
    EXPECT_EQ(client.receive(3, 0.3).find("CSeq: 43"), std::string::npos);
    client.send(body.substr(500));
    EXPECT_NE(client.receive(3).find("CSeq: 43"), std::string::npos);
    client.send(request("DESCRIBE", "/b", 44));
    std::string described = client.receiveText(body);
    EXPECT_NE(described.find("Content-Length: 1024"), std::string::npos);
    EXPECT_NE(described.find("Content-Type: application/sdp"), std::string::npos);
    client.send(request("DESCRIBE", "/c", 45) + request("PLAY", "/b", 46, "Session: 123\r\n"));
    std::string more = client.receive(6);
    EXPECT_NE(more.find("404 Not Found"), std::string::npos);
    size_t unknown = more.find("454 Session Not Found");
    ASSERT_NE(unknown, std::string::npos);
    EXPECT_EQ(more.find("Allow", unknown), std::string::npos);
    client.send(request("OPTIONS", "/b", 47));
    EXPECT_NE(client.receive(7).find("Public: DESCRIBE"), std::string::npos);
    client.send(request("SETUP", "/b", 48));
    EXPECT_NE(client.receive(8).find("400 Bad Request"), std::string::npos);
    client.send(
        request("SETUP", "/b", 49, "Transport: RTP/AVP;unicast;destination=10.1.2.3;client_port=5000-5001\r\n"));
    EXPECT_NE(client.receive(9).find("403 Forbidden"), std::string::npos);
}

TEST_F(RTSPTest, HostileLengthsCloseTheConnection)
{
    struct Case {
        const char* length;
        const char* status;
    } cases[] = {{"1025", "413 Request Entity Too Large"}, {"-5", "400 Bad Request"}, {"12x", "400 Bad Request"}};
    for (const Case& c : cases) {
        RawClient client(mPort);
        client.send(request("ANNOUNCE", "/x", 1, std::string("Content-Length: ") + c.length + "\r\n"));
        EXPECT_NE(client.receive(1).find(c.status), std::string::npos) << c.length;
        EXPECT_TRUE(client.closedWithin(5)) << c.length;
    }
    RawClient endless(mPort);
    endless.send("DESCRIBE " + mBase + " RTSP/1.0\r\nX: " + std::string(20000, 'z'));
    EXPECT_NE(endless.receive(1).find("400 Bad Request"), std::string::npos);
    EXPECT_TRUE(endless.closedWithin(5));
}

TEST_F(RTSPTest, APeerThatNeverReadsCannotStallTheServer)
{
    RawClient announcer(mPort);
    announcer.send(request("ANNOUNCE", "/big", 1, "Content-Length: 1024\r\n"));
    announcer.send(std::string(1024, 's'));
    ASSERT_NE(announcer.receive(1).find("200 OK"), std::string::npos);
    RawClient flooder(mPort);
    std::string burst;
    for (int i = 0; i < 500; ++i)
        burst.append(request("DESCRIBE", "/big", i + 2));
    bool closed = false;
    for (int round = 0; round < 400 && !closed; ++round) {
        closed = !flooder.send(burst);
        ZTest::pollUntil([] { return false; }, 0.01);
    }
    EXPECT_TRUE(closed);
    RawClient other(mPort);
    other.send(request("OPTIONS", "/big", 1));
    EXPECT_NE(other.receive(1).find("200 OK"), std::string::npos);
}

TEST_F(RTSPTest, PresentationsAreLimited)
{
    auto client = std::make_unique<RawClient>(mPort);
    std::string requests;
    for (size_t i = 0; i <= ZNet::RTSPServer::kMaxPresentations; ++i) {
        requests.append(request("ANNOUNCE", "/p" + std::to_string(i), int(i) + 1, "Content-Length: 1\r\n"));
        requests.append("x");
    }
    client->send(requests);
    std::string answers = client->receive(ZNet::RTSPServer::kMaxPresentations + 1);
    size_t refused = answers.find("503 Service Unavailable");
    ASSERT_NE(refused, std::string::npos);
    EXPECT_NE(answers.find("CSeq: " + std::to_string(ZNet::RTSPServer::kMaxPresentations + 1), refused),
              std::string::npos);
    EXPECT_EQ(answers.find("503"), refused);
    EXPECT_FALSE(
        ZNet::RTSPServer::findPresentation(mBase + "/p" + std::to_string(ZNet::RTSPServer::kMaxPresentations)));
    // Their places are free again once their connection has gone.
    client = std::make_unique<RawClient>(mPort);
    EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::RTSPServer::presentationCount() == 0; }));
    client->send(request("ANNOUNCE", "/again", 1, "Content-Length: 1\r\n") + "x");
    EXPECT_NE(client->receive(1).find("200 OK"), std::string::npos);
}

TEST_F(RTSPTest, PresentationsGoWhenNothingUsesThem)
{
    const std::string setup = "Transport: RTP/AVP;unicast;client_port=40000-40001\r\n";
    auto announcer = std::make_unique<RawClient>(mPort);
    announcer->send(request("ANNOUNCE", "/live", 1, "Content-Length: 1\r\n") + "x");
    ASSERT_NE(announcer->receive(1).find("200 OK"), std::string::npos);
    // A player sets up and plays what the announcer made, which outlives its maker.
    auto player = std::make_unique<RawClient>(mPort);
    player->send(request("SETUP", "/live", 1, setup));
    std::string answer = player->receive(1);
    size_t at = answer.find("Session: ");
    ASSERT_NE(at, std::string::npos) << answer;
    std::string id = answer.substr(at + 9, answer.find("\r\n", at) - at - 9);
    // A second session, set up for a presentation of its own.
    player->send(request("SETUP", "/other", 2, setup));
    ASSERT_NE(player->receive(2).find("CSeq: 2"), std::string::npos);
    player->send(request("PLAY", "/live", 3, "Session: " + id + "\r\n"));
    ASSERT_NE(player->receive(3).find("CSeq: 3"), std::string::npos);
    announcer.reset();
    EXPECT_FALSE(ZTest::pollUntil([] { return ZNet::RTSPServer::presentationCount() < 2; }, 0.3));
    EXPECT_TRUE(ZNet::RTSPServer::findPresentation(mBase + "/live"));
    // Its last session ends with a TEARDOWN.
    player->send(request("TEARDOWN", "/live", 4, "Session: " + id + "\r\n"));
    ASSERT_NE(player->receive(4).find("CSeq: 4"), std::string::npos);
    EXPECT_FALSE(ZNet::RTSPServer::findPresentation(mBase + "/live"));
    EXPECT_TRUE(ZNet::RTSPServer::findPresentation(mBase + "/other"));
    player.reset();
    EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::RTSPServer::presentationCount() == 0; }));
}

TEST_F(RTSPTest, SessionsBelongToTheirConnection)
{
    auto owner = std::make_unique<RawClient>(mPort);
    owner->send(request("SETUP", "/s", 1, "Transport: RTP/AVP;unicast;client_port=40000-40001\r\n"));
    std::string answer = owner->receive(1);
    size_t at = answer.find("Session: ");
    ASSERT_NE(at, std::string::npos) << answer;
    std::string id = answer.substr(at + 9, answer.find("\r\n", at) - at - 9);
    EXPECT_EQ(id.size(), 16u);
    EXPECT_NE(answer.find("client_port=40000-40001;server_port="), std::string::npos);
    RawClient other(mPort);
    other.send(request("TEARDOWN", "/s", 2, "Session: " + id + "\r\n"));
    EXPECT_NE(other.receive(1).find("454 Session Not Found"), std::string::npos);
    EXPECT_EQ(ZNet::RTSPServer::sessionCount(), 1u);
    // One connection sets up a bounded number of sessions.
    std::string setups;
    for (size_t i = 1; i <= ZNet::RTSPServer::kMaxSessionsPerConnection; ++i)
        setups.append(request("SETUP", "/s", int(i) + 1, "Transport: RTP/AVP;unicast;client_port=40000-40001\r\n"));
    owner->send(setups);
    std::string more = owner->receive(ZNet::RTSPServer::kMaxSessionsPerConnection + 1);
    EXPECT_NE(more.find("503 Service Unavailable"), std::string::npos);
    EXPECT_EQ(ZNet::RTSPServer::sessionCount(), ZNet::RTSPServer::kMaxSessionsPerConnection);
    owner.reset();
    EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::RTSPServer::sessionCount() == 0; }));
}

TEST_F(RTSPTest, FfmpegPlaysARelayedStream)
{
    auto recorder = ZTest::make<ZNet::RTSPObject>((mBase + "/live").c_str());
    ASSERT_EQ(recorder->announce(kSDP.data(), uint32_t(kSDP.size())), ZUtils::kSuccess);
    ASSERT_EQ(recorder->setup((mBase + "/live").c_str()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(recorder->record(out.put()), ZUtils::kSuccess);
    size_t most = 0;
    std::string samples(160, char(0xFF));
    NetTest::ProgramRun run =
        NetTest::runProgram({"/usr/bin/ffmpeg", "-hide_banner", "-nostdin", "-rtsp_transport", "udp", "-i",
                             mBase + "/live", "-t", "0.5", "-f", "null", "-"},
                            30.0, [&] {
                                uint32_t written = 0;
                                out->write(samples.data(), uint32_t(samples.size()), &written, true);
                                most = std::max(most, ZNet::RTSPServer::sessionCount());
                            });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("pcm_mulaw"), std::string::npos) << run.output;
    // ffmpeg's session was set up beside the recorder's and torn down at its end.
    EXPECT_EQ(most, 2u);
    EXPECT_TRUE(ZTest::pollUntil([] { return ZNet::RTSPServer::sessionCount() == 1; }));
}

} // namespace

namespace {

// ffmpeg publishes A-law audio (payload type 8) over UDP; our client and a second ffmpeg
// play it through the relay.
TEST_F(RTSPTest, PlayersReceiveWhatFfmpegPublishesOverUDP)
{
    const std::string live = mBase + "/live";
    ZUtils::Ptr<ZNet::RTSPObject> client;
    ZUtils::Ptr<ZIO::ReadStream> in;
    size_t received = 0;
    auto readClient = [&] {
        char buffer[9000];
        uint32_t count = 0;
        while (in && in->read(buffer, sizeof buffer, &count, false) == ZUtils::kSuccess && count > 0)
            received += count;
    };
    NetTest::ProgramRun player;
    NetTest::ProgramRun publisher = NetTest::runProgram(
        {"/usr/bin/ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=3", "-c:a", "pcm_alaw", "-ar", "8000", "-f", "rtsp", "-rtsp_transport", "udp",
         live},
        30.0, [&] {
            readClient();
            // Once ffmpeg records, play it.
            if (client || ZNet::RTSPServer::sessionCount() == 0 || !ZNet::RTSPServer::findPresentation(live))
                return;
            client = ZTest::make<ZNet::RTSPObject>(live.c_str());
            EXPECT_EQ(client->openRead(0, 0, in.put()), ZUtils::kSuccess);
            player = NetTest::runProgram({"/usr/bin/ffmpeg", "-hide_banner", "-nostdin", "-rtsp_transport", "udp", "-i",
                                          live, "-t", "1", "-f", "null", "-"},
                                         10.0, readClient);
        });
    EXPECT_EQ(publisher.status, 0) << publisher.output;
    EXPECT_EQ(player.status, 0) << player.output;
    EXPECT_NE(player.output.find("time=00:00:01"), std::string::npos) << player.output;
    // A second of 8000 samples a second at least.
    EXPECT_GT(received, 8000u);
}

} // namespace
