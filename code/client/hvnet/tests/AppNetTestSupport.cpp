/*
 * Gives the networking tests a connected pair of loopback sockets, raw byte transfer with time
 * limits, and a shared record of dispatched messages. SocketPair makes the connection, sendAll()
 * and receiveFor() work on its sockets below the message layer, and valuesOn() picks one stream's
 * values out of the record.
 */
#include "AppNetTestSupport.h"

#include <gtest/gtest.h>

#include "hvnet/Streams.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace AppNetTest {

namespace {

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Note>> sNote(kNoteClass, "AppNetTest::CNote",
                                                                                  "A test note");
// Having a factory means that a refusal of this class comes from the stream's class list and not
// from the class being unknown.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Unlisted>> sUnlisted(kUnlistedClass,
                                                                                          "AppNetTest::CUnlisted",
                                                                                          "A message no stream lists");

} // namespace

std::vector<Dispatched>& dispatched()
{
    // One list serves the whole process and nothing here empties it, so entries from earlier tests
    // remain until a test clears them.
    static std::vector<Dispatched> sDispatched;
    return sDispatched;
}

std::vector<uint32_t> valuesOn(HVNet::NetStream* stream)
{
    std::vector<uint32_t> values;
    for (const Dispatched& d : dispatched())
        if (d.stream == stream)
            values.push_back(d.value);
    return values;
}

SocketPair::SocketPair() : listening(HVNet::CSocket::kCLSID), client(HVNet::CSocket::kCLSID)
{
    HVNet::CAddress local;
    // Port 0 lets the system choose a free port, so the real one is read back after listen() and
    // given to the client.
    EXPECT_EQ(local->lookup("127.0.0.1", "0", false, nullptr), ZUtils::kSuccess);
    listening->setLocalAddress(local.get());
    EXPECT_EQ(listening->listen(), ZUtils::kSuccess);
    ZUtils::Ptr<HVNet::Address> bound;
    listening->getLocalAddress(bound.put());
    HVNet::CAddress remote;
    EXPECT_EQ(remote->lookupPort("127.0.0.1", bound->getPort(), false, nullptr), ZUtils::kSuccess);
    client->setRemoteAddress(remote.get());
    EXPECT_EQ(client->connect(true), ZUtils::kSuccess);
    // accept() does not wait and may report would block at first, so it is polled.
    EXPECT_TRUE(ZTest::pollUntil([&] { return listening->accept(accepted.put()) == ZUtils::kSuccess; }));
}

bool sendAll(HVNet::Socket* socket, const std::string& bytes, double seconds)
{
    ZUtils::Ptr<HVIO::WriteStream> out;
    out.query(socket);
    size_t sent = 0;
    bool failed = false;
    ZTest::pollUntil(
        [&] {
            // The count sent is kept outside the lambda, so each poll continues where the last one
            // stopped. Returning true ends the polling, for a failure as well as for completion.
            while (sent < bytes.size()) {
                uint32_t count = 0;
                ZUtils::Result result = out->write(bytes.data() + sent, uint32_t(bytes.size() - sent), &count, false);
                if (result == HVIO::kWouldBlock)
                    return false;
                if (ZUtils::failed(result) || count == 0) {
                    failed = true;
                    return true;
                }
                sent += count;
            }
            return true;
        },
        seconds);
    // A timeout leaves sent short of the size and gives false; an empty string gives true.
    return !failed && sent == bytes.size();
}

std::string receiveFor(HVNet::Socket* socket, double seconds)
{
    ZUtils::Ptr<HVIO::ReadStream> in;
    in.query(socket);
    std::string received;
    ZTest::pollUntil(
        [&] {
            char bytes[4096];
            uint32_t count = 0;
            while (in->read(bytes, sizeof bytes, &count, false) == ZUtils::kSuccess && count > 0)
                received.append(bytes, count);
            // Never reports being done, so the polling lasts the full time and later bytes are
            // collected too. The result does not show whether the peer closed or was just quiet.
            return false;
        },
        seconds);
    return received;
}

} // namespace AppNetTest
