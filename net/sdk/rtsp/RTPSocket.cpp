#include "RTPSocket.h"

#include <string.h>

#include <algorithm>
#include <cmath>

#include "NetLog.h"
#include "zsys23.h"
#include "zutils/Random.h"

namespace ZNet {

namespace {

int sLowPort = 30000;
int sPortLimit = 60000;

constexpr uint16_t kMaxDropout = 3000;
constexpr uint16_t kMaxMisorder = 100;
constexpr uint32_t kMinSequential = 2;

uint32_t middle(uint64_t ntp)
{
    return uint32_t(ntp >> 16);
}

ZUtils::Ptr<Socket> bindDatagram(int port, Address* pattern)
{
    CAddress address;
    CSocket socket;
    if (!address || !socket || ZUtils::failed(address->resolvePort(nullptr, port, true, pattern)))
        return nullptr;
    socket->setLocalAddress(address.get());
    if (ZUtils::failed(socket->bind()))
        return nullptr;
    ZUtils::Ptr<Address> bound;
    socket->getLocalAddress(bound.put());
    if (!bound || bound->getPort() != port)
        return nullptr;
    return ZUtils::Ptr<Socket>(std::move(socket));
}

} // namespace

void RTPSource::restart(uint16_t sequence)
{
    base = uint32_t(sequence) - 1;
    highest = sequence;
    bad = 65537;
    cycles = 0;
    jitter = 0.0;
    receivedPrior = 0;
    expectedPrior = 0;
}

bool RTPSource::update(uint32_t packetSSRC, uint32_t timestamp, uint16_t sequence, uint32_t nowMiddle)
{
    if (packetSSRC != ssrc) {
        ssrc = packetSSRC;
        probation = kMinSequential;
        highest = uint16_t(sequence - 1);
    }
    if (timestampOffset != 0) {
        int64_t now = int64_t(uint32_t(nowMiddle + timestampOffset)) - int64_t(timestamp);
        uint32_t current = now < 0 ? 0 : uint32_t(now);
        double d = std::fabs(double(current) - double(transit));
        jitter += (d - jitter) / 16.0;
        transit = current;
        lastTimestamp = timestamp;
    }
    uint16_t delta = uint16_t(sequence - highest);
    if (probation) {
        if (sequence == uint16_t(highest + 1)) {
            --probation;
            highest = sequence;
            if (probation == 0) {
                restart(sequence);
                received = 1;
                return true;
            }
        } else {
            probation = kMinSequential - 1;
            highest = sequence;
        }
        return false;
    }
    if (delta < kMaxDropout) {
        if (sequence < highest)
            cycles += 65536;
        highest = sequence;
    } else if (delta <= 65536 - kMaxMisorder) {
        if (sequence != bad) {
            bad = uint32_t(uint16_t(sequence + 1));
            return false;
        }
        restart(sequence);
        received = 0;
    }
    ++received;
    return true;
}

void RTPSocket::setPortRange(int low, int limit)
{
    sLowPort = low;
    sPortLimit = limit;
}

RTPSocket::RTPSocket(Address* pattern)
    : mSSRC(ZUtils::random32()), mSequence(uint16_t(ZUtils::random32())), mTimestampOffset(ZUtils::random32())
{
    mDataListener = ZUtils::make<DataListener>(*this);
    mControlListener = ZUtils::make<ControlListener>(*this);
    bindPair(pattern);
}

RTPSocket::~RTPSocket()
{
    cancelTimer();
    if (mReader && mDataIn)
        mDataIn->setReadListener(nullptr);
    if (mControlRegistered && mControlIn)
        mControlIn->setReadListener(nullptr);
}

void RTPSocket::bindPair(Address* pattern)
{
    int low = sLowPort + (sLowPort & 1);
    for (int port = low; port + 1 < sPortLimit; port += 2) {
        ZUtils::Ptr<Socket> data = bindDatagram(port, pattern);
        if (!data)
            continue;
        ZUtils::Ptr<Socket> control = bindDatagram(port + 1, pattern);
        if (!control)
            continue;
        mData = data;
        mControl = control;
        mDataPort = port;
        mControlPort = port + 1;
        mDataIn.query(mData.get());
        mDataOut.query(mData.get());
        mControlIn.query(mControl.get());
        mControlOut.query(mControl.get());
        return;
    }
    Z_LOG_ERROR("network", "no free RTP port pair in %d-%d", sLowPort, sPortLimit);
}

ZUtils::Result RTPSocket::connect(const char* host, int dataPort, int controlPort)
{
    if (!mData || !mControl)
        return ZUtils::kFailure;
    CAddress data;
    CAddress control;
    if (ZUtils::failed(data->resolvePort(host, dataPort, true, nullptr)) ||
        ZUtils::failed(control->resolvePort(host, controlPort, true, nullptr)))
        return ZUtils::kInvalidData;
    mData->setRemoteAddress(data.get());
    mControl->setRemoteAddress(control.get());
    ZUtils::Result result = mData->connect(true);
    if (ZUtils::succeeded(result))
        result = mControl->connect(true);
    if (ZUtils::failed(result))
        return result;
    if (!mControlRegistered && ZUtils::succeeded(mControlIn->setReadListener(mControlListener.get())))
        mControlRegistered = true;
    return ZUtils::kSuccess;
}

void RTPSocket::setSending(bool sending)
{
    mSending = sending;
    if (sending)
        sendReport();
}

ZUtils::Result RTPSocket::write(const void* data, uint32_t size, uint32_t* written, bool wait)
{
    return send(data, size, written, wait, middle(ZIF_CurrentTimeNTP()) + mTimestampOffset, 0, false);
}

ZUtils::Result RTPSocket::relay(const void* data, uint32_t size, const RTPHeader& header)
{
    uint32_t written = 0;
    return send(data, size, &written, true, header.timestamp + mTimestampOffset, header.payloadType, header.marker);
}

ZUtils::Result RTPSocket::send(const void* data, uint32_t size, uint32_t* written, bool wait, uint32_t timestamp,
                               uint8_t payloadType, bool marker)
{
    *written = 0;
    if (size > kMaxRTPPayload)
        return ZUtils::raiseError(ZUtils::kInvalidData, "RTP payload too large", netCategory());
    if (!mDataOut)
        return ZUtils::kFailure;
    uint8_t packet[kMaxRTPDatagram];
    writeRTPHeader(packet, mSequence, timestamp, mSSRC, payloadType, marker);
    memcpy(packet + kRTPHeaderSize, data, size);
    uint32_t sent = 0;
    ZUtils::Result result = mDataOut->write(packet, uint32_t(kRTPHeaderSize + size), &sent, wait);
    if (ZUtils::failed(result) || result == ZIO::kNotYet)
        return result;
    ++mSequence;
    if (sent < kRTPHeaderSize)
        return ZUtils::kSuccess;
    ++mPacketsSent;
    mOctetsSent += size;
    *written = sent - uint32_t(kRTPHeaderSize);
    return ZUtils::kSuccess;
}

ZUtils::Result RTPSocket::read(void* buffer, uint32_t size, uint32_t* count, bool wait)
{
    RTPHeader header;
    return readPacket(buffer, size, count, wait, header);
}

ZUtils::Result RTPSocket::readPacket(void* buffer, uint32_t size, uint32_t* count, bool wait, RTPHeader& header)
{
    *count = 0;
    if (!mDataIn)
        return ZUtils::kFailure;
    uint8_t packet[kMaxRTPDatagram];
    uint32_t got = 0;
    ZUtils::Result result = mDataIn->read(packet, sizeof packet, &got, wait);
    if (ZUtils::failed(result) || result == ZIO::kNotYet)
        return result;
    if (!parseRTPHeader(packet, got, header))
        return ZIO::kNotYet;
    if (!mSource.update(header.ssrc, header.timestamp, header.sequence, middle(ZIF_CurrentTimeNTP())))
        return ZUtils::kSuccess;
    *count = uint32_t(std::min<size_t>(size, header.payloadLength));
    memcpy(buffer, packet + header.payloadOffset, *count);
    return ZUtils::kSuccess;
}

ZUtils::Result RTPSocket::setReadListener(ZIO::ReadListener* listener)
{
    if (listener) {
        if (mReader)
            return ZUtils::raiseError(ZUtils::kInvalidData, "reader already registered", netCategory());
        if (!mDataIn)
            return ZUtils::kFailure;
        mReader = listener;
        return mDataIn->setReadListener(mDataListener.get());
    }
    if (mReader && mDataIn)
        mDataIn->setReadListener(nullptr);
    mReader = nullptr;
    return ZUtils::kSuccess;
}

void RTPSocket::DataListener::readDone(ZIO::ReadStream*)
{
    ZUtils::Ptr<RTPSocket> self(&mOwner);
    if (mOwner.mReader)
        mOwner.mReader->readDone(&mOwner);
}

void RTPSocket::sendReport()
{
    if (!mControlOut)
        return;
    uint64_t now = ZIF_CurrentTimeNTP();
    std::string packet;
    if (mSending) {
        packet += char(0x80);
        packet += char(200);
        packet += char(0);
        packet += char(6);
        putUInt32(packet, mSSRC);
        putUInt32(packet, uint32_t(now >> 32));
        putUInt32(packet, uint32_t(now));
        putUInt32(packet, middle(now) + mTimestampOffset);
        putUInt32(packet, mPacketsSent);
        putUInt32(packet, mOctetsSent);
        // Source description: one chunk with the CNAME, ended and padded with zeros.
        std::string chunk;
        putUInt32(chunk, mSSRC);
        std::string name = mCNAME.substr(0, 255);
        chunk += char(1);
        chunk += char(name.size());
        chunk += name;
        chunk += char(0);
        while (chunk.size() % 4)
            chunk += char(0);
        packet += char(0x81);
        packet += char(202);
        size_t words = chunk.size() / 4;
        packet += char(words >> 8);
        packet += char(words);
        packet += chunk;
    } else {
        uint32_t extended = mSource.cycles + mSource.highest;
        uint32_t expected = extended - mSource.base;
        uint32_t expectedInterval = expected - mSource.expectedPrior;
        uint32_t receivedInterval = mSource.received - mSource.receivedPrior;
        mSource.expectedPrior = expected;
        mSource.receivedPrior = mSource.received;
        uint32_t lost = expected - mSource.received;
        if (lost > 0xFFFFFF)
            lost = 0xFFFFFF;
        int64_t lostInterval = int64_t(expectedInterval) - int64_t(receivedInterval);
        uint32_t fraction = expectedInterval && lostInterval > 0 ? uint32_t((lostInterval << 8) / expectedInterval) : 0;
        packet += char(0x81);
        packet += char(201);
        packet += char(0);
        packet += char(7);
        putUInt32(packet, mSSRC);
        putUInt32(packet, mSource.ssrc);
        putUInt32(packet, (fraction & 0xFF) << 24 | lost);
        putUInt32(packet, extended);
        putUInt32(packet, uint32_t(mSource.jitter));
        putUInt32(packet, mSource.lastSR);
        putUInt32(packet, mSource.lastSRArrival ? middle(now - mSource.lastSRArrival) : 0);
    }
    uint32_t written = 0;
    mControlOut->write(packet.data(), uint32_t(packet.size()), &written, true);
    schedule(packet.size());
}

void RTPSocket::receiveReport()
{
    ZUtils::Ptr<RTPSocket> self(this);
    uint8_t packet[kMaxRTPDatagram];
    uint32_t got = 0;
    ZUtils::Result result = mControlIn->read(packet, sizeof packet, &got, false);
    if (ZUtils::failed(result) || result == ZIO::kNotYet || got == 0)
        return;
    RTCPSummary summary = parseRTCP(packet, got);
    if (summary.packets == 0)
        return;
    ++mReportsReceived;
    if (summary.senderReport) {
        mSource.lastSR = summary.ntpMiddle;
        mSource.lastSRArrival = ZIF_CurrentTimeNTP();
        mSource.timestampOffset = summary.rtpTimestamp - summary.ntpMiddle;
    }
    if (mInitial)
        schedule(128);
}

void RTPSocket::schedule(size_t size)
{
    double minimum = 5.0;
    if (mInitial) {
        mInitial = false;
        mAverageSize = 128;
        minimum = 2.5;
    }
    mAverageSize = uint32_t(int64_t(mAverageSize) + (int64_t(size) - int64_t(mAverageSize)) / 16);
    double interval = std::max(minimum, 2.0 * mAverageSize / 1000.0);
    interval *= double(ZUtils::random32()) * (1.0 / 4294967296.0) + 0.5;
    cancelTimer();
    ZMessage::CTickBroadcaster ticks;
    if (ticks && ZUtils::succeeded(ticks->addListener(mControlListener.get(), 0, float(interval), 0, 0)))
        mTimerArmed = true;
}

void RTPSocket::cancelTimer()
{
    if (!mTimerArmed)
        return;
    mTimerArmed = false;
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->removeListener(mControlListener.get());
}

ZUtils::Result RTPSocket::ControlListener::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    ZUtils::Ptr<RTPSocket> self(&mOwner);
    mOwner.cancelTimer();
    mOwner.sendReport();
    return ZUtils::kSuccess;
}

} // namespace ZNet
