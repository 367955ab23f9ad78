#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppNetTestSupport.h"
#include "NetStreamImpl.h"
#include "hvnet/NetStream.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

namespace {

using AppNetTest::dispatched;
using AppNetTest::Note;
using AppNetTest::valuesOn;

// Two message streams over one loopback connection, both listing the test note, with
// close recorders.
class AppNetStreams : public testing::Test {
protected:
    void SetUp() override
    {
        dispatched().clear();
        for (auto* stream : {&mClient, &mServer}) {
            (*stream)->allowClass(AppNetTest::kNoteClass);
            static_cast<HVNet::NetStreamImpl*>(stream->get())->setClock(&AppNetTest::TestClock::now);
        }
        ASSERT_EQ(mClient->setListener(mClientCloses.get()), ZUtils::kSuccess);
        ASSERT_EQ(mServer->setListener(mServerCloses.get()), ZUtils::kSuccess);
        ASSERT_TRUE(mSockets.accepted);
        ASSERT_EQ(mClient->attach(mSockets.client.get(), nullptr), ZUtils::kSuccess);
        ASSERT_EQ(mServer->attach(mSockets.accepted.get(), nullptr), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        for (auto* stream : {&mClient, &mServer}) {
            (*stream)->setPingTimeout(0);
            (*stream)->setListener(nullptr);
            (*stream)->close();
        }
    }

    AppNetTest::SocketPair mSockets;
    HVNet::CNetStream mClient;
    HVNet::CNetStream mServer;
    ZUtils::Ptr<AppNetTest::CloseRecorder> mClientCloses = ZTest::make<AppNetTest::CloseRecorder>();
    ZUtils::Ptr<AppNetTest::CloseRecorder> mServerCloses = ZTest::make<AppNetTest::CloseRecorder>();
};

TEST_F(AppNetStreams, MessagesArriveInOrderBothWays)
{
    for (uint32_t value : {10u, 11u, 12u})
        ASSERT_EQ(mClient->send(ZTest::make<Note>(value).get()), ZUtils::kSuccess);
    for (uint32_t value : {20u, 21u})
        ASSERT_EQ(mServer->send(ZTest::make<Note>(value).get()), ZUtils::kSuccess);
    ASSERT_TRUE(ZTest::pollUntil([&] { return dispatched().size() == 5; }));
    EXPECT_EQ(valuesOn(mServer.get()), (std::vector<uint32_t>{10, 11, 12}));
    EXPECT_EQ(valuesOn(mClient.get()), (std::vector<uint32_t>{20, 21}));
    EXPECT_EQ(mClient->pendingCount(), 0u);
    // A note of 1 is answered from the dispatcher's task on the same stream.
    mClient->send(ZTest::make<Note>(1u).get());
    ASSERT_TRUE(ZTest::pollUntil([&] { return valuesOn(mClient.get()).size() == 3; }));
    EXPECT_EQ(valuesOn(mClient.get()).back(), 2u);
}

TEST_F(AppNetStreams, FramesSentWhileClosedGoOutAfterResume)
{
    mClient->close();
    EXPECT_EQ(mClientCloses->disconnects, 1);
    mClient->send(ZTest::make<Note>(30u).get());
    EXPECT_EQ(mClient->pendingCount(), 1u);
    EXPECT_FALSE(ZTest::pollUntil([&] { return !dispatched().empty(); }, 0.1));
    EXPECT_EQ(mClient->resume(), ZUtils::kSuccess);
    ASSERT_TRUE(ZTest::pollUntil([&] { return !dispatched().empty(); }));
    EXPECT_EQ(valuesOn(mServer.get()), (std::vector<uint32_t>{30}));
}

TEST_F(AppNetStreams, AnUnlistedClassIsRefusedAndTheStreamGoesOn)
{
    int made = AppNetTest::Unlisted::sMade;
    mClient->send(ZTest::make<AppNetTest::Unlisted>(99u).get());
    mClient->send(ZTest::make<Note>(5u).get());
    ASSERT_TRUE(ZTest::pollUntil([&] { return !dispatched().empty(); }));
    EXPECT_EQ(valuesOn(mServer.get()), (std::vector<uint32_t>{5}));
    EXPECT_EQ(AppNetTest::Unlisted::sMade, made);
    EXPECT_EQ(mServerCloses->disconnects, 0);
}

TEST_F(AppNetStreams, AFrameBeyondTheLimitClosesTheStream)
{
    // The raw bytes of a frame that never ends, on the client's socket.
    mClient->close();
    std::string frame = "\x01\x02\x01\x02"
                        "42"
                        "\x03\x04\x03\x04";
    frame.append(HVNet::kMaxFrame + 1, 'b');
    AppNetTest::sendAll(mSockets.client.get(), frame);
    ASSERT_TRUE(ZTest::pollUntil([&] { return mServerCloses->disconnects == 1; }));
}

TEST_F(AppNetStreams, APongKeepsTheStreamOpen)
{
    AppNetTest::TestClock::sNow = ZUtils::Time(1000.0);
    ZMessage::CTickBroadcaster ticks;
    mClient->setPingTimeout(10);
    // At 1005 the first ping goes out; the note of 1 behind it is answered after the
    // pong, so its answer means the pong has been dispatched.
    AppNetTest::TestClock::sNow = ZUtils::Time(1005.0);
    ticks->tick(5.0f);
    mClient->send(ZTest::make<Note>(1u).get());
    ASSERT_TRUE(ZTest::pollUntil([&] { return valuesOn(mClient.get()).size() == 1; }));
    // 1014 is 13 s after the timeout began but 9 s after the pong.
    AppNetTest::TestClock::sNow = ZUtils::Time(1014.0);
    ticks->tick(5.0f);
    EXPECT_EQ(mClientCloses->disconnects, 0);
    // Without a ping timeout of its own the server answered and stays open.
    EXPECT_EQ(mServerCloses->disconnects, 0);
}

TEST_F(AppNetStreams, ListenersAreSingleAndCloseTellsHowTheSocketStood)
{
    EXPECT_EQ(mClient->setListener(mServerCloses.get()), HVNet::kListenerSet);
    mClient->close();
    EXPECT_EQ(mClientCloses->disconnects, 1);
    EXPECT_EQ(mClientCloses->connectFailures, 0);

    // A stream on a socket that never connected.
    HVNet::CNetStream unconnected;
    HVNet::CSocket socket;
    auto recorder = ZTest::make<AppNetTest::CloseRecorder>();
    unconnected->setListener(recorder.get());
    unconnected->attach(socket.get(), nullptr);
    unconnected->close();
    EXPECT_EQ(recorder->connectFailures, 1);
    EXPECT_EQ(recorder->disconnects, 0);
}

// A peer that never answers pings: a raw socket without a stream.
TEST(AppNetKeepAlive, ASilentPeerIsClosedAfterThePingTimeout)
{
    AppNetTest::SocketPair sockets;
    ASSERT_TRUE(sockets.accepted);
    HVNet::CNetStream stream;
    auto* impl = static_cast<HVNet::NetStreamImpl*>(stream.get());
    impl->setClock(&AppNetTest::TestClock::now);
    auto closes = ZTest::make<AppNetTest::CloseRecorder>();
    stream->setListener(closes.get());
    ASSERT_EQ(stream->attach(sockets.client.get(), nullptr), ZUtils::kSuccess);
    AppNetTest::TestClock::sNow = ZUtils::Time(2000.0);
    stream->setPingTimeout(10);
    ZMessage::CTickBroadcaster ticks;
    struct Step {
        double now;
        bool closed;
    } steps[] = {
        {2005.0, false}, // a ping
        {2011.0, false}, // exactly 10 s after the timeout began (it counts from 2001)
        {2011.5, true},  // more than 10 s without a pong
    };
    for (const Step& step : steps) {
        AppNetTest::TestClock::sNow = ZUtils::Time(step.now);
        ticks->tick(5.0f);
        EXPECT_EQ(closes->disconnects == 1, step.closed) << step.now;
        if (!step.closed) {
            EXPECT_TRUE(ZTest::pollUntil([&] { return stream->pendingCount() == 0; })) << step.now;
        }
    }
    // The silent peer did receive the pings.
    std::string received = AppNetTest::receiveFor(sockets.accepted.get(), 0.1);
    EXPECT_NE(received.find("\x01\x02\x01\x02"), std::string::npos);
    // Later ticks neither ping nor close again.
    ticks->tick(5.0f);
    EXPECT_EQ(closes->disconnects, 1);
    stream->setListener(nullptr);
}

TEST(AppNetKeepAlive, ATimeoutOfZeroStopsThePings)
{
    AppNetTest::SocketPair sockets;
    ASSERT_TRUE(sockets.accepted);
    HVNet::CNetStream stream;
    static_cast<HVNet::NetStreamImpl*>(stream.get())->setClock(&AppNetTest::TestClock::now);
    auto closes = ZTest::make<AppNetTest::CloseRecorder>();
    stream->setListener(closes.get());
    ASSERT_EQ(stream->attach(sockets.client.get(), nullptr), ZUtils::kSuccess);
    AppNetTest::TestClock::sNow = ZUtils::Time(3000.0);
    stream->setPingTimeout(10);
    stream->setPingTimeout(0);
    AppNetTest::TestClock::sNow = ZUtils::Time(3100.0);
    ZMessage::CTickBroadcaster ticks;
    ticks->tick(5.0f);
    ticks->tick(5.0f);
    EXPECT_EQ(closes->disconnects, 0);
    EXPECT_EQ(stream->pendingCount(), 0u);
    EXPECT_TRUE(AppNetTest::receiveFor(sockets.accepted.get(), 0.1).empty());
    stream->setListener(nullptr);
}

} // namespace
