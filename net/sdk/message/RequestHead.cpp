/*
 * Parses a request head from received bytes, reads its body length, builds the status line of an
 * answer and decodes percent escapes. parse() looks for the empty line within the size bound, then
 * hands the request line and the header lines to its helpers, which store into the message; the
 * first refused line ends the parse. Headers are not cleared beforehand, so a new head needs a
 * fresh object, though one that returned Incomplete can be tried again with more bytes.
 */
#include "RequestHead.h"

#include <string.h>
#include <strings.h>

namespace ZNet {

namespace {

// A short decimal number: at most 5 digits.
bool takeNumber(std::string_view& text, uint32_t& value)
{
    // Five digits cannot overflow the value; a sixth stays in the text and makes the caller refuse
    // the version.
    size_t n = 0;
    value = 0;
    while (n < text.size() && n < 5 && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + uint32_t(text[n++] - '0');
    text.remove_prefix(n);
    return n > 0;
}

} // namespace

RequestHead::Status RequestHead::parse(std::string_view bytes, size_t& consumed)
{
    consumed = 0;
    // The empty line has to end within the first kMaxRequestHead bytes, even when more have
    // arrived.
    size_t end = bytes.substr(0, kMaxRequestHead).find("\r\n\r\n");
    if (end == std::string_view::npos)
        return bytes.size() >= kMaxRequestHead ? TooLarge : Incomplete;
    consumed = end + 4;
    // Keeping the last line end means the searches below find one for every line. With "GET /
    // HTTP/1.1\r\nHost: a\r\n\r\n", end is 23, consumed is 27 and head is 25 bytes long.
    std::string_view head = bytes.substr(0, end + 2);
    size_t lineEnd = head.find("\r\n");
    if (!parseRequestLine(head.substr(0, lineEnd)))
        return Malformed;
    for (size_t at = lineEnd + 2; at < head.size();) {
        size_t next = head.find("\r\n", at);
        if (!parseHeaderLine(head.substr(at, next - at)))
            return Malformed;
        at = next + 2;
    }
    return Complete;
}

bool RequestHead::parseRequestLine(std::string_view line)
{
    size_t space = line.find(' ');
    // A single blank separates the parts: a second one would make the next part empty, which is
    // refused.
    if (space == std::string_view::npos || space == 0)
        return false;
    mMethod = std::string(line.substr(0, space));
    for (char c : mMethod)
        if (!isTokenChar(c))
            return false;
    line.remove_prefix(space + 1);
    space = line.find(' ');
    if (space == std::string_view::npos || space == 0)
        return false;
    mTarget = std::string(line.substr(0, space));
    // Control characters and DEL are refused; percent escapes stay encoded here.
    for (char c : mTarget)
        if (static_cast<unsigned char>(c) <= 32 || c == 127)
            return false;
    line.remove_prefix(space + 1);
    size_t slash = line.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return false;
    mProtocol = std::string(line.substr(0, slash));
    for (char c : mProtocol)
        if (!isTokenChar(c))
            return false;
    line.remove_prefix(slash + 1);
    if (!takeNumber(line, mMajor) || line.empty() || line[0] != '.')
        return false;
    line.remove_prefix(1);
    if (!takeNumber(line, mMinor) || !line.empty())
        return false;
    // Rebuilt from the parsed numbers, so "HTTP/01.1" is stored as "HTTP/1.1".
    mStartLine =
        mMethod + " " + mTarget + " " + mProtocol + "/" + std::to_string(mMajor) + "." + std::to_string(mMinor);
    return true;
}

bool RequestHead::parseHeaderLine(std::string_view line)
{
    // Folded continuation lines are refused (obsolete, and a smuggling aid).
    size_t colon = 0;
    // The name must run right up to the colon, so both " a: b" and "a : b" are refused.
    while (colon < line.size() && isTokenChar(line[colon]))
        ++colon;
    if (colon == 0 || colon >= line.size() || line[colon] != ':')
        return false;
    std::string name(line.substr(0, colon));
    std::string_view value = trimBlanks(line.substr(colon + 1));
    for (char c : value)
        if ((static_cast<unsigned char>(c) < 32 && c != '\t') || c == 127)
            return false;
    // A repeated Content-Length or Transfer-Encoding makes the framing ambiguous.
    if (findHeader(name) &&
        (strcasecmp(name.c_str(), "Content-Length") == 0 || strcasecmp(name.c_str(), "Transfer-Encoding") == 0))
        return false;
    // For other names, a repeated header replaces the earlier value.
    setHeader(name, std::string(value));
    return true;
}

int64_t RequestHead::contentLength() const
{
    const std::string* text = findHeader("Content-Length");
    if (!text)
        return -1;
    // Twelve digits fit easily in 64 bits, so the loop needs no overflow check.
    if (text->empty() || text->size() > 12)
        return -2;
    int64_t value = 0;
    for (char c : *text) {
        if (c < '0' || c > '9')
            return -2;
        value = value * 10 + (c - '0');
    }
    return value > (int64_t(1) << 40) ? -2 : value;
}

Reply::Reply(const char* protocol, uint32_t major, uint32_t minor, uint32_t status, const char* reason)
    : Message(protocol, major, minor)
{
    setStatus(status, reason);
}

void Reply::setStatus(uint32_t status, const char* reason)
{
    // The start line is rebuilt whole, so the status can change after headers have been set.
    mStatus = status;
    mStartLine = mProtocol + "/" + std::to_string(mMajor) + "." + std::to_string(mMinor) + " " +
                 std::to_string(status) + " " + reason;
}

bool percentDecode(std::string_view text, std::string& decoded)
{
    auto hex = [](char c) {
        // Setting bit 0x20 folds "A" to "F" onto lower case, so one range covers both.
        return c >= '0' && c <= '9' ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : -1;
    };
    decoded.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0)
            return false;
        // For "%41" this is 4 * 16 + 1 = 65, "A". The result is not decoded again: "%2541" gives
        // "%41".
        decoded += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
        i += 2;
    }
    return true;
}

} // namespace ZNet
