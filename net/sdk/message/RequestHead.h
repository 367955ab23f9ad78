// Incoming HTTP and RTSP requests: the request line and header block parsed from the
// received bytes, and the status line of an outgoing answer. Every byte comes from
// the peer: the head is bounded and a malformed line refuses the whole head.
#pragma once

#include <stdint.h>

#include <string>
#include <string_view>

#include "Message.h"

namespace ZNet {

// Longest request head (request line, headers, empty line) taken from a peer.
inline constexpr size_t kMaxRequestHead = 16 * 1024;

class RequestHead : public Message {
public:
    enum Status { Incomplete, Complete, TooLarge, Malformed };

    // Parses the head at the front of `bytes`; with Complete, `consumed` is its length.
    // Incomplete while no empty line has arrived within kMaxRequestHead bytes, TooLarge
    // after that.
    Status parse(std::string_view bytes, size_t& consumed);

    const std::string& method() const { return mMethod; }
    const std::string& target() const { return mTarget; }
    // The Content-Length: -1 when absent, -2 when not a plain decimal number (negative
    // and non-numeric lengths included) or above 2^40.
    int64_t contentLength() const;

private:
    bool parseRequestLine(std::string_view line);
    bool parseHeaderLine(std::string_view line);

    std::string mMethod;
    std::string mTarget;
};

// An answer to be written: the status line of the protocol, then the headers.
class Reply : public Message {
public:
    Reply(const char* protocol, uint32_t major, uint32_t minor, uint32_t status, const char* reason);
    void setStatus(uint32_t status, const char* reason);
    uint32_t status() const { return mStatus; }

private:
    uint32_t mStatus = 0;
};

// "%41b" gives "Ab"; false for a "%" not followed by two hexadecimal digits.
bool percentDecode(std::string_view text, std::string& decoded);

} // namespace ZNet
