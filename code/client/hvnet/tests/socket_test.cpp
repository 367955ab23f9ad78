#include <gtest/gtest.h>

#include "AppNetTestSupport.h"
#include "ztest/TestSupport.h"
#include "hvnet/Net.h"
#include "hvnet/Streams.h"

namespace {

class NullReader : public ZUtils::Implement<HVIO::ReadListener> {
public:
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
    EXPECT_NE(address->lookup("no-such-host.invalid", "80", false, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(address->getPort(), 0);
    ZUtils::String host("x");
    address->getHost(true, host);
    EXPECT_TRUE(host.empty());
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
    in->setReadListener(nullptr);
    EXPECT_EQ(AppNetTest::receiveFor(sockets.accepted.get(), 0.1), "hello");

    sockets.client->close();
    char byte = 0;
    uint32_t count = 1;
    EXPECT_TRUE(ZTest::pollUntil([&] { return in->read(&byte, 1, &count, false) == ZUtils::kSuccess; }));
    EXPECT_EQ(count, 0u);
}

} // namespace
