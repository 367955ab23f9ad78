#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "rtsp/RTPSocket.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A plain UDP socket on 127.0.0.1 standing for a peer that speaks RTP by hand.
class RawPeer {
public:
    RawPeer()
    {
        mHandle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address = loopback(0);
        bind(mHandle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(mHandle, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
    }
    ~RawPeer() { close(mHandle); }
    int port() const { return mPort; }
    void sendTo(int port, const Bytes& bytes)
    {
        sockaddr_in address = loopback(port);
        sendto(mHandle, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    // The next datagram, polling the engine meanwhile.
    Bytes receive()
    {
        Bytes bytes(9000);
        ssize_t n = -1;
        ZTest::pollUntil([&] { return (n = recv(mHandle, bytes.data(), bytes.size(), 0)) >= 0; });
        bytes.resize(n > 0 ? size_t(n) : 0);
        return bytes;
    }

private:
    static sockaddr_in loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    int mHandle = -1;
    int mPort = 0;
};

// An RTP packet with CSRCs, an extension and padding around the payload.
Bytes decoratedPacket(uint16_t sequence, const std::string& payload)
{
    Bytes packet = {0xB2, 0x60, uint8_t(sequence >> 8), uint8_t(sequence), 0, 0, 0, 9, 0x11, 0x22, 0x33, 0x44};
    packet.insert(packet.end(), 8, 0xCC);                  // two CSRCs
    packet.insert(packet.end(), {0xBE, 0xDE, 0x00, 0x01}); // extension of one word
    packet.insert(packet.end(), 4, 0xEE);
    packet.insert(packet.end(), payload.begin(), payload.end());
    packet.insert(packet.end(), {0, 0, 3}); // three bytes of padding
    return packet;
}

std::string readPayload(ZNet::RTPSocket& socket)
{
    char buffer[9000];
    uint32_t count = 0;
    EXPECT_EQ(socket.read(buffer, sizeof buffer, &count, true), ZUtils::kSuccess);
    return std::string(buffer, count);
}

TEST(RTPPacketTest, HeadersAreParsedWithTheirOptionalParts)
{
    ZNet::RTPHeader header;
    Bytes decorated = decoratedPacket(7, "data");
    ASSERT_TRUE(ZNet::parseRTPHeader(decorated.data(), decorated.size(), header));
    EXPECT_EQ(header.sequence, 7);
    EXPECT_EQ(header.ssrc, 0x11223344u);
    EXPECT_EQ(header.payloadType, 0x60);
    EXPECT_EQ(std::string(decorated.begin() + long(header.payloadOffset),
                          decorated.begin() + long(header.payloadOffset + header.payloadLength)),
              "data");

    struct Case {
        const char* what;
        Bytes bytes;
    } refused[] = {
        {"short", Bytes(11, 0x80)},
        {"version 1", {0x40, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"CSRCs past the end", {0x8F, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}},
        {"extension past the end", {0x90, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}},
        {"padding of zero", {0xA0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0}},
        {"padding past the payload", {0xA0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5, 9}},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(ZNet::parseRTPHeader(c.bytes.data(), c.bytes.size(), header)) << c.what;
}

TEST(RTPPacketTest, SequenceValidationFollowsProbationDropoutAndWrap)
{
    ZNet::RTPSource source;
    struct Step {
        uint16_t sequence;
        bool delivered;
    } steps[] = {
        {100, false}, {101, true}, {102, true}, {5102, false}, {5103, true}, {5104, true},
    };
    for (const Step& step : steps)
        EXPECT_EQ(source.update(1, 0, step.sequence, 0), step.delivered) << step.sequence;
    ZNet::RTPSource wrapping;
    wrapping.update(2, 0, 65534, 0);
    EXPECT_TRUE(wrapping.update(2, 0, 65535, 0));
    EXPECT_TRUE(wrapping.update(2, 0, 0, 0));
    EXPECT_EQ(wrapping.cycles, 65536u);
    // A duplicate is delivered; a new source starts over with probation.
    EXPECT_TRUE(wrapping.update(2, 0, 0, 0));
    EXPECT_FALSE(wrapping.update(3, 0, 1, 0));
}

class RTPSocketTest : public testing::Test {
protected:
    void SetUp() override { ZNet::RTPSocket::setPortRange(41000, 42000); }
};

TEST_F(RTPSocketTest, PortPairsAreEvenAndAdjacent)
{
    auto first = ZTest::make<ZNet::RTPSocket>(nullptr);
    auto second = ZTest::make<ZNet::RTPSocket>(nullptr);
    for (ZNet::RTPSocket* socket : {first.get(), second.get()}) {
        EXPECT_EQ(socket->dataPort() % 2, 0);
        EXPECT_EQ(socket->controlPort(), socket->dataPort() + 1);
        EXPECT_GE(socket->dataPort(), 41000);
    }
    // Other test programs bind pairs from the same range at the same time, so the second
    // socket may find a lower pair free again; the two only never share one.
    EXPECT_NE(second->dataPort(), first->dataPort());
}

TEST_F(RTPSocketTest, PayloadsTravelBetweenTwoSockets)
{
    auto sender = ZTest::make<ZNet::RTPSocket>(nullptr);
    auto receiver = ZTest::make<ZNet::RTPSocket>(nullptr);
    ASSERT_EQ(sender->connect("127.0.0.1", receiver->dataPort(), receiver->controlPort()), ZUtils::kSuccess);
    ASSERT_EQ(receiver->connect("127.0.0.1", sender->dataPort(), sender->controlPort()), ZUtils::kSuccess);
    std::string big(ZNet::kMaxRTPPayload, 'x');
    for (const std::string& payload : {std::string("first"), std::string("second"), big}) {
        uint32_t written = 0;
        ASSERT_EQ(sender->write(payload.data(), uint32_t(payload.size()), &written, true), ZUtils::kSuccess);
        EXPECT_EQ(written, payload.size());
    }
    EXPECT_EQ(readPayload(*receiver), ""); // the new source is on probation
    EXPECT_EQ(readPayload(*receiver), "second");
    EXPECT_EQ(readPayload(*receiver), big);
    EXPECT_EQ(receiver->source().ssrc, sender->ssrc());

    std::string tooBig(ZNet::kMaxRTPPayload + 1, 'y');
    uint32_t written = 0;
    EXPECT_EQ(sender->write(tooBig.data(), uint32_t(tooBig.size()), &written, true), ZUtils::kInvalidData);
    EXPECT_EQ(written, 0u);
}

TEST_F(RTPSocketTest, PacketsOnTheWireHaveStandardHeaders)
{
    RawPeer data;
    RawPeer control;
    auto socket = ZTest::make<ZNet::RTPSocket>(nullptr);
    ASSERT_EQ(socket->connect("127.0.0.1", data.port(), control.port()), ZUtils::kSuccess);
    uint32_t written = 0;
    socket->write("hello", 5, &written, true);
    socket->write("again", 5, &written, true);
    Bytes first = data.receive();
    Bytes second = data.receive();
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(first[0], 0x80);
    EXPECT_EQ(first[1], 0x00);
    EXPECT_EQ(uint16_t(second[2] << 8 | second[3]), uint16_t((first[2] << 8 | first[3]) + 1));
    EXPECT_EQ(ZNet::getUInt32(first.data() + 8), socket->ssrc());
    EXPECT_EQ(std::string(first.begin() + 12, first.end()), "hello");

    // Packets from the peer with CSRCs, an extension and padding give their payload.
    data.sendTo(socket->dataPort(), decoratedPacket(40, "skipped"));
    data.sendTo(socket->dataPort(), decoratedPacket(41, "payload"));
    EXPECT_EQ(readPayload(*socket), "");
    EXPECT_EQ(readPayload(*socket), "payload");

    // Sending mode sends a sender report and a source description at once.
    socket->setCNAME("rtsp://host/x");
    socket->setSending(true);
    Bytes report = control.receive();
    ASSERT_GE(report.size(), 28u + 8u);
    EXPECT_EQ(report[0], 0x80);
    EXPECT_EQ(report[1], 200);
    EXPECT_EQ(report[3], 6);
    EXPECT_EQ(ZNet::getUInt32(report.data() + 4), socket->ssrc());
    EXPECT_EQ(ZNet::getUInt32(report.data() + 20), 2u);  // packets sent
    EXPECT_EQ(ZNet::getUInt32(report.data() + 24), 10u); // octets sent
    EXPECT_EQ(report[28], 0x81);
    EXPECT_EQ(report[29], 202);
    EXPECT_EQ(report.size() % 4, 0u);
    EXPECT_EQ(std::string(report.begin() + 38, report.begin() + 38 + 13), "rtsp://host/x");

    // A relayed payload keeps its payload type, its marker and its source's clock.
    ZNet::RTPHeader source;
    source.payloadType = 96;
    source.marker = true;
    source.timestamp = 90000;
    socket->relay("frame", 5, source);
    source.marker = false;
    source.timestamp += 9000;
    socket->relay("next", 4, source);
    Bytes frame = data.receive();
    Bytes next = data.receive();
    ASSERT_EQ(frame.size(), 17u);
    EXPECT_EQ(frame[1], 0x80 | 96);
    EXPECT_EQ(next[1], 96);
    EXPECT_EQ(ZNet::getUInt32(next.data() + 4) - ZNet::getUInt32(frame.data() + 4), 9000u);
    EXPECT_EQ(std::string(next.begin() + 12, next.end()), "next");
}

TEST_F(RTPSocketTest, ReportsAreExchangedOnTheTimer)
{
    auto sender = ZTest::make<ZNet::RTPSocket>(nullptr);
    auto receiver = ZTest::make<ZNet::RTPSocket>(nullptr);
    sender->connect("127.0.0.1", receiver->dataPort(), receiver->controlPort());
    receiver->connect("127.0.0.1", sender->dataPort(), sender->controlPort());
    ZMessage::CTickBroadcaster ticks;
    // A receiver reports only after hearing from the peer.
    ticks->tick(10.0f);
    EXPECT_EQ(sender->reportsReceived(), 0u);
    sender->setSending(true);
    ASSERT_TRUE(ZTest::pollUntil([&] { return receiver->reportsReceived() == 1; }));
    EXPECT_NE(receiver->source().lastSR, 0u);
    // Its first report comes within 1.25 to 3.75 seconds.
    ticks->tick(1.2f);
    EXPECT_FALSE(ZTest::pollUntil([&] { return sender->reportsReceived() > 0; }, 0.2));
    ticks->tick(2.6f);
    EXPECT_TRUE(ZTest::pollUntil([&] { return sender->reportsReceived() > 0; }));
}

} // namespace
