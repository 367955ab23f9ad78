/*
 * Checks addresses and sockets against the real network stack on 127.0.0.1. listenLocal and
 * connectTo build the two ends of a connection, and the tests reach the byte streams by querying
 * the sockets for them. Blocking calls are checked directly; for connections made without waiting,
 * WatchedClient hangs a CountingListener on the write stream and the test polls its counts. A
 * listener has to be set before its events can be counted, and is taken off by passing null.
 */
#include <gtest/gtest.h>

#include <string>

#include "zio/Streams.h"
#include "znet/Net.h"
#include "zsys23.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

// A listening socket on 127.0.0.1 with a port the system chose.
ZUtils::Ptr<ZNet::Socket> listenLocal(int& port)
{
    // Port 0 lets the system choose, so the real number is known only after bind and is read back
    // from the bound socket.
    ZNet::CAddress local;
    EXPECT_EQ(local->resolvePort("127.0.0.1", 0, false, nullptr), ZUtils::kSuccess);
    ZNet::CSocket server;
    server->setLocalAddress(local.get());
    EXPECT_EQ(server->bind(), ZUtils::kSuccess);
    ZUtils::Ptr<ZNet::Address> bound;
    server->getLocalAddress(bound.put());
    port = bound->getPort();
    return ZUtils::Ptr<ZNet::Socket>(server.get());
}

// With wait false, kSuccess means only that the connect was started. Even a connection that is
// refused later passes this check, so callers must look at the listener or the socket's state for
// the outcome.
ZUtils::Ptr<ZNet::Socket> connectTo(int port, bool wait)
{
    ZNet::CAddress remote;
    EXPECT_EQ(remote->resolvePort("127.0.0.1", port, false, nullptr), ZUtils::kSuccess);
    ZNet::CSocket client;
    client->setRemoteAddress(remote.get());
    EXPECT_EQ(client->connect(wait), ZUtils::kSuccess);
    return ZUtils::Ptr<ZNet::Socket>(client.get());
}

TEST(Address, ResolvesURIsByTheirSchemesDefaultPorts)
{
    // Without a port in the URI the scheme decides, 80 for http and 554 for rtsp; a written port
    // such as 8080 wins over the default.
    struct Case {
        const char* uri;
        int port;
    } cases[] = {{"http://127.0.0.1/x", 80}, {"rtsp://127.0.0.1/x", 554}, {"http://127.0.0.1:8080/", 8080}};
    for (const Case& c : cases) {
        ZNet::CAddress address;
        ASSERT_EQ(address->resolveURI(c.uri, nullptr), ZUtils::kSuccess) << c.uri;
        EXPECT_EQ(address->getPort(), c.port) << c.uri;
        EXPECT_STREQ(address->getHost(true), "127.0.0.1");
    }
    ZNet::CAddress empty;
    // An address that was never resolved gives port 0 and an empty text, not a null pointer.
    EXPECT_EQ(empty->getPort(), 0);
    EXPECT_STREQ(empty->getHost(false), "");
}

TEST(Address, UnknownHostFailsAndLeavesNoEntries)
{
    ZNet::CAddress address;
    // The top-level name "invalid" is reserved and never resolves, so the failure does not depend
    // on the network.
    EXPECT_EQ(address->resolveURI("http://no-such-host.invalid/", nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(address->getAddrInfo(), nullptr);
    ZNet::CSocket socket;
    socket->setRemoteAddress(address.get());
    // Connecting to an address without entries fails at once as invalid data.
    EXPECT_EQ(socket->connect(true), ZUtils::kInvalidData);
}

TEST(Socket, ConnectsAcceptsAndCarriesBytesBothWays)
{
    int port = 0;
    auto server = listenLocal(port);
    ASSERT_GT(port, 0);
    auto client = connectTo(port, true);
    ASSERT_TRUE(client->isConnected());
    ZUtils::Ptr<ZNet::Socket> accepted;
    ASSERT_EQ(server->accept(accepted.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(out.query(client.get()), ZUtils::kSuccess);
    ASSERT_EQ(in.query(accepted.get()), ZUtils::kSuccess);
    char buffer[16] = {};
    uint32_t count = 0;
    // Nothing has been sent yet, so a read that may not wait reports kNotYet instead of success
    // with 0 bytes.
    EXPECT_EQ(in->read(buffer, sizeof buffer, &count, false), ZIO::kNotYet);
    uint32_t written = 0;
    ASSERT_EQ(out->write("hello", 5, &written, true), ZUtils::kSuccess);
    EXPECT_EQ(written, 5u);
    ASSERT_EQ(in->read(buffer, sizeof buffer, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(std::string(buffer, count), "hello");
    EXPECT_TRUE(client->isAlive());
    accepted->close();
    // The client learns of the close only when it arrives over the connection, so its state is
    // polled.
    ASSERT_TRUE(ZTest::pollUntil([&] { return !client->isAlive(); }));
}

// Records readDone calls.
class CountingListener : public ZUtils::Implement<ZIO::ReadListener, ZIO::WriteListener> {
public:
    void readDone(ZIO::ReadStream* stream) override
    {
        ++reads;
        // Takes up to 64 of the announced bytes without waiting, so that they do not stay unread
        // in the socket.
        char buffer[64];
        uint32_t count = 0;
        stream->read(buffer, sizeof buffer, &count, false);
    }
    void writeDone(ZIO::WriteStream*) override { ++writes; }
    int reads = 0;
    int writes = 0;
};

// A client connecting to the port without waiting, its write stream telling a
// counting listener when it can be written.
struct WatchedClient {
    // The members' initializers run before this body, so the listener already exists when it is
    // set. The connection may be finished or refused by then.
    explicit WatchedClient(int port) : socket(connectTo(port, false))
    {
        out.query(socket.get());
        out->setWriteListener(listener.get());
    }

    ZUtils::Ptr<ZNet::Socket> socket;
    ZUtils::Ptr<CountingListener> listener = ZUtils::make<CountingListener>();
    ZUtils::Ptr<ZIO::WriteStream> out;
};

TEST(Socket, ManagerReportsReadinessAndRefusesASecondListener)
{
    int port = 0;
    auto server = listenLocal(port);
    WatchedClient client(port);
    // A pending connect that succeeds makes the socket writable, so the first writeDone marks the
    // connection as made.
    ASSERT_TRUE(ZTest::pollUntil([&] { return client.listener->writes > 0; }));
    EXPECT_TRUE(client.socket->isConnected());
    client.out->setWriteListener(nullptr);

    ZUtils::Ptr<ZNet::Socket> accepted;
    ASSERT_EQ(server->accept(accepted.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::ReadStream> in;
    in.query(accepted.get());
    ASSERT_EQ(in->setReadListener(client.listener.get()), ZUtils::kSuccess);
    ZUtils::Ptr<CountingListener> other = ZUtils::make<CountingListener>();
    // A stream keeps its first listener: another one is refused while that is set, and its count
    // stays 0 below.
    EXPECT_EQ(in->setReadListener(other.get()), ZUtils::kInvalidData);
    uint32_t written = 0;
    client.out->write("x", 1, &written, true);
    ASSERT_TRUE(ZTest::pollUntil([&] { return client.listener->reads > 0; }));
    EXPECT_EQ(other->reads, 0);
    in->setReadListener(nullptr);
}

TEST(Socket, RefusedPendingConnectEndsClosedAndTellsTheWriter)
{
    int port = 0;
    {
        // The listening socket lives only in this block. Afterwards port names a port on which
        // nobody listens, so the connect is refused.
        auto server = listenLocal(port);
    }
    WatchedClient client(port);
    // Either sign ends the wait, as the test does not fix which comes first. A writeDone alone
    // does not prove a connection, hence the check that follows.
    ASSERT_TRUE(ZTest::pollUntil(
        [&] { return client.listener->writes > 0 || client.socket->getState() == ZNet::Socket::Closed; }));
    EXPECT_FALSE(client.socket->isConnected());
}

TEST(Socket, AcceptWithoutBindFails)
{
    ZNet::CSocket socket;
    ZUtils::Ptr<ZNet::Socket> accepted;
    EXPECT_EQ(socket->accept(accepted.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(accepted);
}

} // namespace
