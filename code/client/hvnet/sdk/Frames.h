// The message frame on the wire:
//
//     01 02 01 02 | time (decimal digits) | 03 04 03 04 | body | 01 03 01 03 | time | 02 04 02 04
//
// The time pairs a frame's end with its start. FrameReader collects received bytes and
// takes complete frames out of them; the bytes are untrusted, so a frame's time has at
// most ten digits, the search goes on from where it stopped, and more than kMaxFrame
// bytes without a complete frame make the reader report the frame too large.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "hvnet/NetStream.h"
#include "hvnet/Streams.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace HVNet {

// Writes a frame's start (or end) marker with its time; the stream's result.
ZUtils::Result writeFrameMark(HVIO::WriteStream* stream, bool start, uint32_t time);

// The whole frame of a message, in a finished buffer; 0 or the codec's failure.
ZUtils::Result encodeFrame(WireMessage* message, uint32_t time, ZUtils::Ptr<HVIO::Buffer>& frame);

// The message of a taken frame (body and end marker) when its class, and that of every
// object inside it, is in `allowed`; null otherwise (nothing of another class is made).
ZUtils::Ptr<WireMessage> decodeMessage(const uint8_t* frame, size_t size, const std::vector<ZUtils::UUID>& allowed);

class FrameReader {
public:
    enum class Take { None, Frame, TooLarge };

    FrameReader();

    void append(const uint8_t* bytes, size_t count);
    // The next complete frame: Frame with its body and end marker in [*frame, *frame +
    // *size) (valid until the next append), None when no frame is complete yet (the
    // bytes that cannot begin one are dropped), TooLarge when the frame being received
    // or taken is longer than kMaxFrame.
    Take take(const uint8_t** frame, size_t* size);
    size_t buffered() const { return mEnd - mStart; }

private:
    enum class Match { No, Cut, Yes };
    struct Mark {
        Match match = Match::No;
        size_t length = 0;
        std::string time;
    };
    Mark markAt(size_t at, const uint8_t* open, const uint8_t* close) const;

    std::vector<uint8_t> mBytes;
    size_t mStart = 0;
    size_t mEnd = 0;
    // The search so far, relative to mStart: the bytes examined, the body of the first
    // start marker of each time, and the first start marker.
    size_t mScanned = 0;
    std::map<std::string, size_t> mBodies;
    size_t mFirstStart = 0;
};

} // namespace HVNet
