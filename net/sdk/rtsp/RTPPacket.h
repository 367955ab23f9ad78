// RTP and RTCP packet formats (RFC 3550), big-endian: the data packet header with its
// CSRC list, extension and padding, and the compound control packets this library
// sends (sender report with a source description, receiver report).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace ZNet {

inline constexpr size_t kRTPHeaderSize = 12;
// Largest datagram sent or received, header included.
inline constexpr size_t kMaxRTPDatagram = 8192;
inline constexpr size_t kMaxRTPPayload = kMaxRTPDatagram - kRTPHeaderSize;

struct RTPHeader {
    uint8_t payloadType = 0;
    bool marker = false;
    uint16_t sequence = 0;
    uint32_t timestamp = 0;
    uint32_t ssrc = 0;
    size_t payloadOffset = 0;
    size_t payloadLength = 0;
};

// Parses a data packet: version 2, the CSRC list, an extension and padding skipped.
// False when the packet is not a well-formed RTP packet.
bool parseRTPHeader(const uint8_t* data, size_t size, RTPHeader& header);
// The 12-byte header of a packet sent by this library (no CSRC, no extension); its own
// packets have payload type 0 and no marker, relayed ones those of their source.
void writeRTPHeader(uint8_t* out, uint16_t sequence, uint32_t timestamp, uint32_t ssrc, uint8_t payloadType = 0,
                    bool marker = false);

void putUInt32(std::string& out, uint32_t value);
uint32_t getUInt32(const uint8_t* data);

// What one walk over a received compound control packet found.
struct RTCPSummary {
    bool senderReport = false;
    uint32_t ntpMiddle = 0; // middle 32 bits of the sender report's NTP time
    uint32_t rtpTimestamp = 0;
    uint32_t packets = 0; // packets recognised
};

// Walks a compound control packet; every length is checked against the datagram.
RTCPSummary parseRTCP(const uint8_t* data, size_t size);

} // namespace ZNet
