/*
 * Exercises addresses and sockets over the loopback: calls made without an address, lookups by URI
 * and by argument, a connect that does not wait, and a connected pair that carries bytes and then
 * closes. Socket events arrive only while the engine is polled, so the tests wait with pollUntil
 * and judge by the listeners' counters.
 */
#include <gtest/gtest.h>

#include "AppNetTestSupport.h"
#include "hvnet/Net.h"
#include "hvnet/Streams.h"
#include "ztest/TestSupport.h"

namespace {

class NullReader : public ZUtils::Implement<HVIO::ReadListener> {
public:
    // Leaves the bytes on the socket, so a test can still receive them after the listener was
    // called.
    void readReady(HVIO::ReadStream*) override { ++calls; }
    int calls = 0;
};

TEST(AppNetSockets, MisuseFailsCleanly)
{
    HVNet::CSocket socket;
    EXPECT_EQ(socket->connect(true), HVNet::kInvalidAddress);
    EXPECT_EQ(socket->listen(), HVNet::kInvalidAddress);
    ZUtils::Ptr<HVIO::ReadStream> in;
    ASSERT_EQ(in.query(socket.get()), ZUtils::kSuccess);
    char byte = 0;
    uint32_t count = 0;
    EXPECT_EQ(in->read(&byte, 1, &count, false), ZUtils::kFailure);

    HVNet::CAddress address;
    // The top-level name "invalid" is reserved and never resolves, so the lookup fails on any
    // network.
    EXPECT_NE(address->lookup("no-such-host.invalid", "80", false, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(address->getPort(), 0);
    // Starts filled, so that an empty string afterwards shows getHost cleared it.
    ZUtils::String host("x");
    address->getHost(true, host);
    EXPECT_TRUE(host.empty());
}

TEST(AppNetSockets, LookupsTakeTheServiceFromTheURIOrTheirArguments)
{
    struct Case {
        const char* uri;
        int port;
    } cases[] = {
        {"http://127.0.0.1/", 80},
        {"rtsp://127.0.0.1/stream", 554},
        {"http://127.0.0.1:8081/", 8081},
        {"ftp://127.0.0.1/", 21}, // the scheme as a service name
    };
    for (const Case& c : cases) {
        HVNet::CAddress address;
        EXPECT_EQ(address->lookupURI(c.uri), ZUtils::kSuccess) << c.uri;
        EXPECT_EQ(address->getPort(), c.port) << c.uri;
    }
    HVNet::CAddress passive;
    ASSERT_EQ(passive->lookup(nullptr, "0", false, nullptr), ZUtils::kSuccess);
    EXPECT_NE(passive->getEntries(), nullptr);
    HVNet::CAddress numeric;
    ASSERT_EQ(numeric->lookupPort("127.0.0.1", 8400, false, nullptr), ZUtils::kSuccess);
    ZUtils::String host;
    numeric->getHost(true, host);
    EXPECT_STREQ(host.utf8(), "127.0.0.1");
    HVNet::CAddress same;
    same->lookup("127.0.0.1", "8400", false, nullptr);
    // The port given as a number and as text must lead to equal addresses.
    EXPECT_TRUE(numeric->matches(same.get()));
    EXPECT_FALSE(numeric->matches(passive.get()));
}

// Told when the socket can be written; counts the calls.
class CountingWriter : public ZUtils::Implement<HVIO::WriteListener> {
public:
    void writeReady(HVIO::WriteStream*) override { ++calls; }
    int calls = 0;
};

TEST(AppNetSockets, AConnectWithoutWaitingEndsOnceTheSocketIsWritable)
{
    AppNetTest::SocketPair server;
    ASSERT_TRUE(server.accepted);
    ZUtils::Ptr<HVNet::Address> bound;
    // The port is read back from the listening socket, which still accepts connections beside the
    // pair's own.
    server.listening->getLocalAddress(bound.put());
    HVNet::CAddress remote;
    remote->lookupPort("127.0.0.1", bound->getPort(), false, nullptr);
    HVNet::CSocket socket;
    socket->setRemoteAddress(remote.get());
    ZUtils::Ptr<HVIO::WriteStream> out;
    out.query(socket.get());
    auto writer = ZTest::make<CountingWriter>();
    ASSERT_EQ(socket->connect(false), ZUtils::kSuccess);
    ASSERT_EQ(out->setWriteListener(writer.get()), ZUtils::kSuccess);
    // The connect has only been started when it returns kSuccess, so both the connected state and
    // a call to the writer are awaited.
    EXPECT_TRUE(ZTest::pollUntil([&] { return socket->isConnected() && writer->calls > 0; }));
    // The writer is destroyed before the stream and the socket, as it was declared last, so it is
    // taken off first.
    out->setWriteListener(nullptr);
}

TEST(AppNetSockets, ConnectedPairCarriesBytesAndReportsThePeersClose)
{
    AppNetTest::SocketPair sockets;
    ASSERT_TRUE(sockets.accepted);
    EXPECT_TRUE(sockets.client->isConnected());
    EXPECT_TRUE(sockets.accepted->isConnected());
    EXPECT_TRUE(sockets.client->isAlive());

    ZUtils::Ptr<HVIO::ReadStream> in;
    in.query(sockets.accepted.get());
    auto first = ZTest::make<NullReader>();
    auto second = ZTest::make<NullReader>();
    EXPECT_EQ(in->setReadListener(first.get()), ZUtils::kSuccess);
    EXPECT_EQ(in->setReadListener(second.get()), HVNet::kInvalidAddress);
    ASSERT_TRUE(AppNetTest::sendAll(sockets.client.get(), "hello"));
    ASSERT_TRUE(ZTest::pollUntil([&] { return first->calls > 0; }));
    EXPECT_EQ(second->calls, 0);
    // NullReader read nothing, so all of "hello" is still there for receiveFor.
    in->setReadListener(nullptr);
    EXPECT_EQ(AppNetTest::receiveFor(sockets.accepted.get(), 0.1), "hello");

    sockets.client->close();
    char byte = 0;
    // Starts at 1, so that the 0 checked below must come from the read. A successful read of no
    // bytes is how the peer's close shows.
    uint32_t count = 1;
    EXPECT_TRUE(ZTest::pollUntil([&] { return in->read(&byte, 1, &count, false) == ZUtils::kSuccess; }));
    EXPECT_EQ(count, 0u);
}

} // namespace
