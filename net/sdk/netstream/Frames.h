// The net-stream frame on the wire and the decoding of its body:
//
//     01 02 01 02 | tag (4, little-endian) | 03 04 03 04 | body | 01 03 01 03 | tag | 02 04 02 04
//
// The body is a binary persistence stream holding one object field "msg". Received
// bytes are untrusted: a frame is at most kMaxFrame bytes, the frame search is linear
// in the buffered bytes, and a body is decoded only when its object's class is allowed
// (and only objects of allowed classes are made inside it).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "znet/NetStream.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZNet {

inline constexpr size_t kFrameMark = 12;
// Longest frame accepted from a peer; a longer one closes the stream.
inline constexpr size_t kMaxFrame = 256 * 1024;

struct FrameScan {
    bool found = false;
    size_t bodyBegin = 0;
    size_t bodyEnd = 0;
    // Bytes at the front that are done with: the frame and what came before it, or
    // garbage that can never begin a frame.
    size_t consumed = 0;
};

// Finds the first complete frame in the bytes.
FrameScan scanFrames(const uint8_t* data, size_t size);

// Header and trailer of a frame with the tag around the body.
std::string frameBytes(uint32_t tag, const std::string& body);

// The class of the object a body's "msg" field holds; false when the body is not a
// binary persistence stream starting with an object in full.
bool messageClass(const uint8_t* body, size_t size, ZUtils::UUID& classId);

// Encodes a message as a body; the codec's failure otherwise.
ZUtils::Result encodeMessage(WireMessage* message, std::string& body);
// Decodes a body whose class, and that of every object inside it, is in `allowed`
// (Ping and Pong always are); null otherwise.
ZUtils::Ptr<WireMessage> decodeMessage(const uint8_t* body, size_t size, const std::vector<ZUtils::UUID>& allowed);

} // namespace ZNet
