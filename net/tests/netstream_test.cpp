/*
 * Checks message streams from the bytes up: finding frames and decoding messages in plain strings,
 * queued handling by the network task, then a server on loopback talking to clients in this
 * process, to bare sockets and to a second process. Decoding creates objects from registered class
 * ids, and only classes a stream or call allows may be made. Notes append their value to one list
 * shared by the whole process, which tests poll until it has grown as expected. A test using that
 * list must start with it empty: the fixture clears it, and the peer test relies on a fresh
 * process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Peers.h"
#include "netstream/Frames.h"
#include "netstream/NetStreamImpl.h"
#include "netstream/NetStreamServerImpl.h"
#include "netstream/NetworkTask.h"
#include "netstream/PingPong.h"
#include "zmessage/TickBroadcaster.h"
#include "znet/NetStream.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Values received by notes, in the order handled.
std::vector<uint32_t>& handled()
{
    // Server and client in one process append to this same list, so a note of 1 and its answer of
    // 2 both appear in it.
    static std::vector<uint32_t> sValues;
    return sValues;
}

// A message with one number; a note of 1 is answered with a note of 2.
template <const ZUtils::UUID& ClassId>
class NumberMessage : public ZUtils::Implement<ZNet::WireMessage> {
public:
    // Objects made empty, as a codec makes them when it reads.
    static inline int sMade = 0;

    // Only this constructor counts. Notes built with a value to be sent leave the counter alone,
    // and each class id has its own counter because each is a separate template instance.
    NumberMessage() { ++sMade; }
    explicit NumberMessage(uint32_t value) : mValue(value) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        *info = {ClassId, 1};
        return ZUtils::kSuccess;
    }
    // One call serves both directions: the codec either writes the value or fills it in.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return codec->codeUInt32("value", &mValue); }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
    ZUtils::Result handle(ZNet::NetStream* stream, ZUtils::Unknown*) override
    {
        // The value is recorded before the answer is written, so 1 precedes 2 in the list. A 2
        // gets no answer, which ends the exchange after one round.
        handled().push_back(mValue);
        if (mValue == 1)
            stream->write(ZTest::make<NumberMessage>(2u).get());
        return ZUtils::kSuccess;
    }

private:
    uint32_t mValue = 0;
};

// The template takes its class id by reference, so these must be objects with static storage. Two
// ids make two distinct message types out of the same code.
constexpr ZUtils::UUID kNoteClass = ZUtils::UUID::literal("{0D6E2A41-5C7B-4E39-8F12-6A3B9C4D7E01}");
constexpr ZUtils::UUID kForbiddenClass = ZUtils::UUID::literal("{0D6E2A41-5C7B-4E39-8F12-6A3B9C4D7E02}");
using Note = NumberMessage<kNoteClass>;
using Forbidden = NumberMessage<kForbiddenClass>;

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Note>> sNote(kNoteClass, "NetTest::CNote",
                                                                                  "A test note");
// Registered like the allowed note, so that a refusal comes from the list of allowed classes and
// not from an unknown id.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Forbidden>> sForbidden(
    kForbiddenClass, "NetTest::CForbidden", "A message no stream allows");

// A message carrying another message inside it.
constexpr ZUtils::UUID kEnvelopeClass = ZUtils::UUID::literal("{0D6E2A41-5C7B-4E39-8F12-6A3B9C4D7E03}");

class Envelope : public ZUtils::Implement<ZNet::WireMessage> {
public:
    Envelope() = default;
    explicit Envelope(ZNet::WireMessage* inner) : mInner(inner) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        *info = {kEnvelopeClass, 1};
        return ZUtils::kSuccess;
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override
    {
        // Writing passes the address of a local copy of the pointer; reading passes the slot of
        // the member itself, so the decoded object lands in the envelope.
        void* inner = mInner.get();
        ZUtils::Result result = codec->codeObject("inner", nullptr, ZNet::WireMessage::kIID,
                                                  codec->isReading() ? mInner.putVoid() : &inner, 0);
        // Success codes other than the plain one are folded into it; failures pass through
        // unchanged.
        return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
    ZUtils::Result handle(ZNet::NetStream*, ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    // The pointer comes without a reference of its own, so it must not be used after the envelope
    // is gone.
    ZNet::WireMessage* inner() const { return mInner.get(); }

private:
    ZUtils::Ptr<ZNet::WireMessage> mInner;
};

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Envelope>> sEnvelope(kEnvelopeClass,
                                                                                          "NetTest::CEnvelope",
                                                                                          "A message in a message");

// Gives the encoded message alone, without the frame around it, which is the form decodeMessage
// takes.
std::string body(ZNet::WireMessage* message)
{
    std::string bytes;
    EXPECT_EQ(ZNet::encodeMessage(message, bytes), ZUtils::kSuccess);
    return bytes;
}

ZNet::FrameScan scan(const std::string& bytes)
{
    return ZNet::scanFrames(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(NetStreamFrames, FramesAreFoundWhole)
{
    std::string first = ZNet::frameBytes(7, "body one");
    std::string second = ZNet::frameBytes(8, "two");
    auto joined = [](std::initializer_list<std::string> parts) {
        std::string all;
        for (const std::string& part : parts)
            all.append(part);
        return all;
    };
    // The consumed count is how many leading bytes are finished with, including garbage before a
    // found frame: "xyz" adds 3. With no frame found, 0 means keep everything and wait for more.
    // Twelve bytes of garbage are kept but thirteen are dropped, and a tail that may begin a
    // header is held back: of 16 bytes only 13 go.
    struct Case {
        const char* what;
        std::string bytes;
        bool found;
        size_t consumed;
    } cases[] = {
        {"split before its trailer", first.substr(0, first.size() - 1), false, 0},
        {"whole", first, true, first.size()},
        {"two in one read: the first", joined({first, second}), true, first.size()},
        {"garbage before a frame", joined({"xyz", first}), true, 3 + first.size()},
        {"13 bytes of garbage", std::string(13, 'g'), false, 13},
        {"12 bytes of garbage", std::string(12, 'g'), false, 0},
        {"garbage ending in a header's start", joined({std::string(13, 'g'), "\x01\x02\x01"}), false, 13},
    };
    for (const Case& c : cases) {
        ZNet::FrameScan result = scan(c.bytes);
        EXPECT_EQ(result.found, c.found) << c.what;
        EXPECT_EQ(result.consumed, c.consumed) << c.what;
    }
    // A trailer with another tag inside the body does not end the frame.
    std::string inner = ZNet::frameBytes(9, "x");
    std::string nested = ZNet::frameBytes(7, joined({"a", inner.substr(inner.size() - 12), "b"}));
    ZNet::FrameScan result = scan(nested);
    ASSERT_TRUE(result.found);
    // The body is "a", a 12-byte trailer and "b", so 14 bytes. Stopping at the inner trailer would
    // leave just 1.
    EXPECT_EQ(result.bodyEnd - result.bodyBegin, 14u);
}

TEST(NetStreamFrames, OnlyAllowedClassesAreDecoded)
{
    std::string ping = body(ZTest::make<ZNet::Ping>().get());
    ZUtils::UUID classId;
    ASSERT_TRUE(ZNet::messageClass(reinterpret_cast<const uint8_t*>(ping.data()), ping.size(), classId));
    EXPECT_EQ(classId, ZNet::kPingClass);
    std::string note = body(ZTest::make<Note>(5u).get());
    const auto* bytes = reinterpret_cast<const uint8_t*>(note.data());
    // With an empty list the note is refused, while the Ping below decodes with the same empty
    // list: it needs no permission.
    EXPECT_FALSE(ZNet::decodeMessage(bytes, note.size(), {}));
    EXPECT_TRUE(ZNet::decodeMessage(bytes, note.size(), {kNoteClass}));
    EXPECT_TRUE(ZNet::decodeMessage(reinterpret_cast<const uint8_t*>(ping.data()), ping.size(), {}));
    // The class is allowed here, so only the missing bytes can cause the refusal. A cut of 0
    // covers empty input.
    for (size_t cut : {size_t(0), size_t(8), size_t(13), note.size() / 2})
        EXPECT_FALSE(ZNet::decodeMessage(bytes, cut, {kNoteClass})) << cut;
}

TEST(NetStreamFrames, ObjectsInsideAMessageAreHeldToTheAllowedClasses)
{
    std::string allowed = body(ZTest::make<Envelope>(ZTest::make<Note>(4u).get()).get());
    ZUtils::Ptr<ZNet::WireMessage> decoded = ZNet::decodeMessage(reinterpret_cast<const uint8_t*>(allowed.data()),
                                                                 allowed.size(), {kEnvelopeClass, kNoteClass});
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(static_cast<Envelope*>(decoded.get())->inner());

    std::string smuggled = body(ZTest::make<Envelope>(ZTest::make<Forbidden>(9u).get()).get());
    // Taken after encoding, so any change can come from decoding alone.
    int made = Forbidden::sMade;
    EXPECT_FALSE(ZNet::decodeMessage(reinterpret_cast<const uint8_t*>(smuggled.data()), smuggled.size(),
                                     {kEnvelopeClass, kNoteClass}));
    // Refusing the finished message would not be enough: the inner object must not even be
    // constructed.
    EXPECT_EQ(Forbidden::sMade, made);
    // Without its own class on the list the envelope is refused whatever it holds.
    EXPECT_FALSE(ZNet::decodeMessage(reinterpret_cast<const uint8_t*>(allowed.data()), allowed.size(), {kNoteClass}));
}

TEST(NetworkTaskTest, PostsAreHandledInOrderInOnePass)
{
    handled().clear();
    // This stream has no socket. The values 7 and 8 avoid 1, which would make the note write an
    // answer to it.
    auto stream = ZTest::make<ZNet::NetStreamImpl>();
    ZNet::NetworkTask::instance().post(ZTest::make<Note>(7u).get(), stream.get(), nullptr);
    ZNet::NetworkTask::instance().post(ZTest::make<Note>(8u).get(), stream.get(), nullptr);
    // Posting only queues the message; nothing is handled until the poll below lets the task run.
    EXPECT_TRUE(handled().empty());
    ASSERT_TRUE(ZTest::pollUntil([] { return handled().size() == 2; }));
    EXPECT_EQ(handled(), (std::vector<uint32_t>{7, 8}));
}

// Counts the connections a server reports.
class ConnectionCounter : public ZUtils::Implement<ZNet::NetStreamServerListener> {
public:
    void connectionOpened(ZNet::NetStreamServer*, ZNet::NetStream*) override { ++opened; }
    void connectionClosed(ZNet::NetStreamServer*, ZNet::NetStream*) override { ++closed; }
    int opened = 0;
    int closed = 0;
};

// A server on loopback and a client stream connected to it, in this process.
class NetStreamTest : public testing::Test {
protected:
    void SetUp() override
    {
        handled().clear();
        // Port 0 lets the system choose a free port, so test runs do not collide. The real number
        // is read back from the socket for the clients.
        mListening = ZNet::NetStreamServerImpl::bindListener(nullptr, 0);
        ASSERT_TRUE(mListening);
        ZUtils::Ptr<ZNet::Address> local;
        mListening->getLocalAddress(local.put());
        mPort = local->getPort();
        // Allowed before listening begins, so no connection can be accepted ahead of it. The
        // listener can follow afterwards, because no client connects until the test body runs.
        mServer->allowClass(kNoteClass);
        ASSERT_EQ(mServer->listen(mListening.get()), ZUtils::kSuccess);
        ASSERT_EQ(mServer->setListener(mCounter.get()), ZUtils::kSuccess);
    }
    // Members are destroyed in reverse order, the counter before the server, so the server is made
    // to forget the counter first.
    void TearDown() override { mServer->setListener(nullptr); }

    ZUtils::Ptr<ZNet::NetStream> connectClient()
    {
        ZNet::CAddress address;
        address->resolvePort("127.0.0.1", mPort, false, nullptr);
        ZNet::CSocket socket;
        socket->setRemoteAddress(address.get());
        // Fatal assertions work only in functions returning void, so this one reports the failure
        // and goes on.
        EXPECT_EQ(socket->connect(true), ZUtils::kSuccess);
        ZUtils::Ptr<ZNet::NetStream> stream(ZNet::kNetStreamClass);
        // Comes before attach, so the stream never has a socket while notes are still refused.
        stream->allowClass(kNoteClass);
        EXPECT_EQ(stream->attach(socket.get(), nullptr), ZUtils::kSuccess);
        return stream;
    }

    ZUtils::Ptr<ZNet::Socket> mListening;
    ZUtils::Ptr<ZNet::NetStreamServer> mServer{ZNet::kNetStreamServerClass};
    int mPort = 0;
    ZUtils::Ptr<ConnectionCounter> mCounter = ZTest::make<ConnectionCounter>();
};

TEST_F(NetStreamTest, AllowedMessagesArriveAndOthersAreDropped)
{
    ZUtils::Ptr<ZNet::NetStream> client = connectClient();
    ASSERT_TRUE(ZTest::pollUntil([&] { return mServer->connectionCount() == 1; }));
    EXPECT_EQ(mCounter->opened, 1);
    client->write(ZTest::make<Forbidden>(99u).get());
    client->write(ZTest::make<Note>(1u).get());
    client->write(ZTest::make<ZNet::Ping>().get());
    // Writing only queues, and nothing has polled since, so all three frames are still here, the
    // forbidden one included.
    EXPECT_EQ(client->pendingCount(), 3u);
    // The server handles 1 and answers 2; the forbidden 99 is never made.
    ASSERT_TRUE(ZTest::pollUntil([] { return handled().size() >= 2; }));
    // The forbidden message went first, so the arrival of 1 also shows that dropping a message
    // neither closes the stream nor holds up what follows.
    EXPECT_EQ(handled(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(client->pendingCount(), 0u);

    // Frames written while closed wait for resume.
    client->close();
    client->write(ZTest::make<Note>(3u).get());
    // Expecting false makes the poll run its full 0.2 seconds; absence can be shown only for that
    // long.
    EXPECT_FALSE(ZTest::pollUntil([] { return handled().size() > 2; }, 0.2));
    client->resume();
    ASSERT_TRUE(ZTest::pollUntil([] { return handled().size() > 2; }));
    EXPECT_EQ(handled().back(), 3u);

    // Letting go of the reference is enough to end the connection; the server must notice and
    // remove its stream.
    client.reset();
    EXPECT_TRUE(ZTest::pollUntil([&] { return mCounter->closed == 1; }));
    EXPECT_EQ(mServer->connectionCount(), 0u);
}

TEST_F(NetStreamTest, ListenersAreSingleAndSilentPeersAreClosed)
{
    auto stream = ZTest::make<ZNet::NetStreamImpl>();
    // The cast is unchecked and relies on the server class id creating this implementation.
    auto* listener = static_cast<ZNet::NetStreamServerImpl*>(mServer.get());
    EXPECT_EQ(stream->setListener(listener), ZUtils::kSuccess);
    // A second listener is refused even if it is the same one. Passing null clears the place.
    EXPECT_EQ(stream->setListener(listener), ZNet::kListenerRegistered);
    EXPECT_EQ(stream->setListener(nullptr), ZUtils::kSuccess);

    // A peer that never answers Pings: the accepted stream's keep-alive is shortened.
    NetTest::RawClient silent(mPort);
    ASSERT_TRUE(ZTest::pollUntil([&] { return mServer->connectionCount() == 1; }));
    ZUtils::Ptr<ZUtils::UnknownCollector> streams;
    ASSERT_EQ(mServer->getConnections(streams.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZNet::NetStream> accepted;
    ZUtils::Unknown* first = nullptr;
    ASSERT_EQ(streams->next(1, &first, nullptr), ZUtils::kSuccess);
    accepted.query(first);
    // The collector handed over a reference that has to be given back. This comes after the query,
    // when the typed pointer holds its own.
    first->release();
    accepted->setPingInterval(1);
    ZMessage::CTickBroadcaster ticks;
    ticks->tick(0.5f);
    EXPECT_EQ(mCounter->closed, 0);
    // The last Pong counts from a second after the interval was set.
    ZTest::pollUntil([] { return false; }, 1.5);
    // About 1.5 seconds have passed, but only 0.5 since the counted Pong, which is within the
    // interval of 1, so the stream must stay open.
    ticks->tick(0.5f);
    EXPECT_EQ(mCounter->closed, 0);
    // A condition that is never true turns the poll into a wait that still runs events. Afterwards
    // about 2.2 seconds have passed, 1.2 since the counted Pong, so the next tick must close the
    // stream.
    ZTest::pollUntil([] { return false; }, 0.7);
    ticks->tick(0.5f);
    EXPECT_TRUE(ZTest::pollUntil([&] { return mCounter->closed == 1; }));
    // The silent peer did receive Pings.
    EXPECT_FALSE(silent.receive(0, 0.1).empty());
}

TEST_F(NetStreamTest, AFrameBeyondTheLimitClosesTheStream)
{
    NetTest::RawClient client(mPort);
    ASSERT_TRUE(ZTest::pollUntil([&] { return mServer->connectionCount() == 1; }));
    // Keeps only the header of an empty frame. With a full limit's worth of body and no trailer,
    // the frame can never be completed within the limit, so the receiver must close instead of
    // buffering on.
    std::string header = ZNet::frameBytes(5, "").substr(0, ZNet::kFrameMark);
    header.append(ZNet::kMaxFrame, 'b');
    client.send(header);
    EXPECT_TRUE(ZTest::pollUntil([&] { return mCounter->closed == 1; }));
    EXPECT_EQ(mServer->connectionCount(), 0u);
}

// The peer process: connects to the port given by the parent, sends a refused message
// and a note of 1, and waits for the answer of 2.
TEST(NetStreamPeer, TalksToTheParent)
{
    // The variable is the switch: in an ordinary run it is unset and the test skips itself.
    const char* port = getenv("Z_NET_STREAM_PEER_PORT");
    if (!port)
        GTEST_SKIP() << "run by NetStreamTest.TwoProcessesExchangeMessages";
    ZNet::CAddress address;
    address->resolvePort("127.0.0.1", atoi(port), false, nullptr);
    ZNet::CSocket socket;
    socket->setRemoteAddress(address.get());
    ASSERT_EQ(socket->connect(true), ZUtils::kSuccess);
    ZUtils::Ptr<ZNet::NetStream> stream(ZNet::kNetStreamClass);
    stream->allowClass(kNoteClass);
    stream->attach(socket.get(), nullptr);
    stream->write(ZTest::make<Forbidden>(99u).get());
    stream->write(ZTest::make<Note>(1u).get());
    stream->flush();
    // Ten seconds is below the parent's limit of 30, so a peer left without an answer fails by
    // itself and can still report why.
    ASSERT_TRUE(ZTest::pollUntil([] { return !handled().empty(); }, 10));
    EXPECT_EQ(handled(), (std::vector<uint32_t>{2}));
}

TEST_F(NetStreamTest, TwoProcessesExchangeMessages)
{
    std::string program(4096, '\0');
    // readlink adds no terminator and returns the length, so the buffer is cut to it; otherwise
    // the path would carry trailing zeros.
    program.resize(size_t(readlink("/proc/self/exe", program.data(), program.size())));
    ZTest::ScopedEnvironment port("Z_NET_STREAM_PEER_PORT", std::to_string(mPort));
    // The child runs the peer test alone and inherits the port through the environment set above.
    // It passes only if this process accepts and answers while runProgram is waiting.
    NetTest::ProgramRun run = NetTest::runProgram({program, "--gtest_filter=NetStreamPeer.TalksToTheParent"}, 30);
    EXPECT_EQ(run.status, 0) << run.output;
    // Exit status 0 is not proof enough, since a skipped test or a filter matching nothing also
    // exits with 0.
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
    // The parent handled the note of 1 (and its peer the answer); 99 was refused.
    EXPECT_EQ(handled(), (std::vector<uint32_t>{1}));
}

} // namespace
