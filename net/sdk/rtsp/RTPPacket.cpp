#include "RTPPacket.h"

namespace ZNet {

uint32_t getUInt32(const uint8_t* data)
{
    return uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3];
}

void putUInt32(std::string& out, uint32_t value)
{
    out += char(value >> 24);
    out += char(value >> 16);
    out += char(value >> 8);
    out += char(value);
}

bool parseRTPHeader(const uint8_t* data, size_t size, RTPHeader& header)
{
    if (size < kRTPHeaderSize || (data[0] >> 6) != 2)
        return false;
    size_t offset = kRTPHeaderSize + 4 * size_t(data[0] & 0x0F);
    if (offset > size)
        return false;
    if (data[0] & 0x10) {
        if (offset + 4 > size)
            return false;
        size_t words = size_t(data[offset + 2]) << 8 | data[offset + 3];
        offset += 4 + 4 * words;
        if (offset > size)
            return false;
    }
    size_t end = size;
    if (data[0] & 0x20) {
        size_t padding = data[size - 1];
        if (padding == 0 || padding > end - offset)
            return false;
        end -= padding;
    }
    header.marker = data[1] & 0x80;
    header.payloadType = data[1] & 0x7F;
    header.sequence = uint16_t(data[2] << 8 | data[3]);
    header.timestamp = getUInt32(data + 4);
    header.ssrc = getUInt32(data + 8);
    header.payloadOffset = offset;
    header.payloadLength = end - offset;
    return true;
}

void writeRTPHeader(uint8_t* out, uint16_t sequence, uint32_t timestamp, uint32_t ssrc, uint8_t payloadType,
                    bool marker)
{
    out[0] = 0x80;
    out[1] = uint8_t((marker ? 0x80 : 0) | (payloadType & 0x7F));
    out[2] = uint8_t(sequence >> 8);
    out[3] = uint8_t(sequence);
    for (int i = 0; i < 4; ++i) {
        out[4 + i] = uint8_t(timestamp >> (24 - 8 * i));
        out[8 + i] = uint8_t(ssrc >> (24 - 8 * i));
    }
}

RTCPSummary parseRTCP(const uint8_t* data, size_t size)
{
    RTCPSummary summary;
    size_t at = 0;
    while (at + 4 <= size) {
        if ((data[at] >> 6) != 2)
            break;
        uint8_t type = data[at + 1];
        size_t length = 4 * ((size_t(data[at + 2]) << 8 | data[at + 3]) + 1);
        if (at + length > size)
            break;
        // A sender report: header, SSRC, NTP seconds and fraction, RTP timestamp.
        if (type == 200 && length >= 28) {
            summary.senderReport = true;
            uint32_t seconds = getUInt32(data + at + 8);
            uint32_t fraction = getUInt32(data + at + 12);
            summary.ntpMiddle = seconds << 16 | fraction >> 16;
            summary.rtpTimestamp = getUInt32(data + at + 16);
        }
        ++summary.packets;
        at += length;
    }
    return summary;
}

} // namespace ZNet
