// HTTP and RTSP messages: a start line and a header map written in case-insensitive
// alphabetical order of the names, with the outgoing request and the incoming response.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <string_view>

#include "zio/Streams.h"
#include "zutils/Result.h"

namespace ZIO {
class URI;
}

namespace ZNet {

// Orders header names ignoring case.
struct HeaderNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using HeaderMap = std::map<std::string, std::string, HeaderNameLess>;

// Longest header block and header line accepted from a peer.
inline constexpr size_t kMaxHeaderBlock = 64 * 1024;
inline constexpr size_t kMaxHeaderLine = 8 * 1024;

class Message {
public:
    Message() = default;
    Message(const char* protocol, uint32_t major, uint32_t minor);
    virtual ~Message() = default;

    // The header's value, or null.
    const std::string* findHeader(const std::string& name) const;
    void setHeader(const std::string& name, const std::string& value) { mHeaders[name] = value; }
    const HeaderMap& headers() const { return mHeaders; }
    const std::string& protocol() const { return mProtocol; }
    uint32_t major() const { return mMajor; }
    uint32_t minor() const { return mMinor; }
    const std::string& startLine() const { return mStartLine; }

    // The message's text: start line, headers, empty line.
    std::string text() const;
    // Writes every byte of the text (waiting); the stream's failure, or kFailure
    // when the stream stops taking bytes.
    virtual ZUtils::Result write(ZIO::WriteStream* stream);

protected:
    HeaderMap mHeaders;
    std::string mProtocol;
    uint32_t mMajor = 0;
    uint32_t mMinor = 0;
    std::string mStartLine;
};

// An outgoing request in origin form (or absolute form) for a URI.
class Request : public Message {
public:
    Request(const char* protocol, uint32_t major, uint32_t minor, const char* method, const ZIO::URI& uri,
            bool absolute);

    const std::string& method() const { return mMethod; }
    const std::string& target() const { return mTarget; }

private:
    std::string mMethod;
    std::string mTarget;
};

// Whether the character may stand in a token (a method, a protocol, a header name):
// visible ASCII but for the separators, and every byte above 127.
bool isTokenChar(char c);
// The text without the blanks and tabs at either end.
std::string_view trimBlanks(std::string_view text);

} // namespace ZNet
