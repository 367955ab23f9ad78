// A pair of UDP sockets on adjacent local ports, the even one for RTP data and the next
// for RTCP control. Writing a block sends it as the payload of one RTP packet; reading
// returns the payload of one received packet from the connected peer. Beside that it
// keeps the reception statistics of the peer's source (sequence validation and jitter
// as RFC 3550 describes) and exchanges sender and receiver reports on a randomised
// timer of the tick broadcaster.
#pragma once

#include <stdint.h>

#include <string>

#include "RTPPacket.h"
#include "zio/Streams.h"
#include "zmessage/TickBroadcaster.h"
#include "znet/Net.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZNet {

// Reception state of the one remote source.
struct RTPSource {
    uint32_t ssrc = 0;
    uint16_t highest = 0;
    uint32_t cycles = 0;
    uint32_t base = 0;
    uint32_t bad = 0;
    uint32_t probation = 0;
    uint32_t received = 0;
    uint32_t receivedPrior = 0;
    uint32_t expectedPrior = 0;
    uint32_t transit = 0;
    double jitter = 0.0;
    uint32_t timestampOffset = 0;
    uint32_t lastSR = 0;
    uint64_t lastSRArrival = 0;
    uint32_t lastTimestamp = 0;

    // Records one packet; whether its payload is delivered.
    bool update(uint32_t packetSSRC, uint32_t timestamp, uint16_t sequence, uint32_t nowMiddle);

private:
    void restart(uint16_t sequence);
};

class RTPSocket : public ZUtils::Implement<ZIO::ReadStream, ZIO::WriteStream> {
public:
    // Local ports are taken from [low, limit) for sockets made from then on.
    static void setPortRange(int low, int limit);

    // Binds the port pair in the address family of `pattern` (any family when null).
    explicit RTPSocket(Address* pattern);
    ~RTPSocket() override;

    // Connects the data socket to (host, dataPort) and the control socket to
    // (host, controlPort), and starts listening for control packets.
    ZUtils::Result connect(const char* host, int dataPort, int controlPort);
    int dataPort() const { return mDataPort; }
    int controlPort() const { return mControlPort; }
    void setCNAME(const std::string& name) { mCNAME = name; }
    // An object kept alive as long as this socket (the RTSP client object).
    void holdConnection(ZUtils::Unknown* holder) { mHolder = holder; }
    // Sending mode sends sender reports (one at once); receiving mode receiver reports.
    void setSending(bool sending);
    uint32_t ssrc() const { return mSSRC; }
    const RTPSource& source() const { return mSource; }
    uint32_t reportsReceived() const { return mReportsReceived; }

    // One RTP packet; payloads above kMaxRTPPayload bytes are refused (kInvalidData).
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool wait) override;
    ZUtils::Result setWriteListener(ZIO::WriteListener*) override { return ZUtils::kNotImplemented; }
    // The payload of one packet; 0 bytes for a packet that is not delivered.
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    // The same, with the header the packet came with (its payload type, marker and
    // timestamp).
    ZUtils::Result readPacket(void* buffer, uint32_t size, uint32_t* count, bool wait, RTPHeader& header);
    // Sends a payload received by readPacket on as it came: with its payload type,
    // marker and the timestamps of its source's clock (moved by this socket's offset).
    ZUtils::Result relay(const void* data, uint32_t size, const RTPHeader& header);
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener* listener) override;

private:
    // Forwards readiness of the data socket to the reader.
    class DataListener : public ZUtils::Implement<ZIO::ReadListener> {
    public:
        explicit DataListener(RTPSocket& owner) : mOwner(owner) {}
        void readDone(ZIO::ReadStream*) override;

    private:
        RTPSocket& mOwner;
    };
    // Reads control packets and sends the reports when the timer comes.
    class ControlListener : public ZUtils::Implement<ZIO::ReadListener, ZMessage::TickListener> {
    public:
        explicit ControlListener(RTPSocket& owner) : mOwner(owner) {}
        void readDone(ZIO::ReadStream*) override { mOwner.receiveReport(); }
        ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t, float) override;

    private:
        RTPSocket& mOwner;
    };

    ZUtils::Result send(const void* data, uint32_t size, uint32_t* written, bool wait, uint32_t timestamp,
                        uint8_t payloadType, bool marker);
    void bindPair(Address* pattern);
    void sendReport();
    void receiveReport();
    void schedule(size_t size);
    void cancelTimer();

    ZUtils::Ptr<ZUtils::Unknown> mHolder;
    ZUtils::Ptr<Socket> mData;
    ZUtils::Ptr<Socket> mControl;
    ZUtils::Ptr<ZIO::ReadStream> mDataIn;
    ZUtils::Ptr<ZIO::WriteStream> mDataOut;
    ZUtils::Ptr<ZIO::ReadStream> mControlIn;
    ZUtils::Ptr<ZIO::WriteStream> mControlOut;
    ZUtils::Ptr<DataListener> mDataListener;
    ZUtils::Ptr<ControlListener> mControlListener;
    int mDataPort = 0;
    int mControlPort = 0;
    bool mSending = false;
    uint32_t mSSRC;
    ZIO::ReadListener* mReader = nullptr;
    bool mControlRegistered = false;
    bool mTimerArmed = false;
    RTPSource mSource;
    uint16_t mSequence;
    uint32_t mTimestampOffset;
    uint32_t mPacketsSent = 0;
    uint32_t mOctetsSent = 0;
    uint32_t mAverageSize = 128;
    bool mInitial = true;
    uint32_t mReportsReceived = 0;
    std::string mCNAME;
};

} // namespace ZNet
