/*
 * Builds the text of outgoing messages and supplies the character, blank and name rules that the
 * parsers share. A request computes its start line once, at construction; headers collect in the
 * case-insensitive map, and text() joins both when write() sends them.
 */
#include "Message.h"

#include <strings.h>

#include "zio/URI.h"
#include "zio/WriteAll.h"

namespace ZNet {

namespace {

// The token characters, looked up per character of every name a peer sends.
constexpr auto kTokenChars = [] {
    struct Table {
        bool token[256] = {};
    } table;
    // Starting at 33 leaves the control characters and the blank out.
    for (int c = 33; c < 256; ++c)
        table.token[c] = c != 127;
    for (const char* separator = "()<>@,;:\\\"/[]?={}"; *separator; ++separator)
        table.token[static_cast<unsigned char>(*separator)] = false;
    return table;
}();

} // namespace

bool isTokenChar(char c)
{
    // Where char is signed, a byte above 127 would index before the table without the cast.
    return kTokenChars.token[static_cast<unsigned char>(c)];
}

std::string_view trimBlanks(std::string_view text)
{
    size_t begin = text.find_first_not_of(" \t");
    // Text made of blanks alone ends here, since substr would throw on npos.
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const
{
    // Names that differ in case share one entry: setting "host" after "Host" replaces the value
    // and keeps the first spelling.
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

Message::Message(const char* protocol, uint32_t major, uint32_t minor)
    : mProtocol(protocol), mMajor(major), mMinor(minor)
{}

const std::string* Message::findHeader(const std::string& name) const
{
    auto found = mHeaders.find(name);
    return found == mHeaders.end() ? nullptr : &found->second;
}

std::string Message::text() const
{
    // The 4 counts two line ends here, and ": " with a line end for each header below, so one
    // reservation is enough.
    size_t size = mStartLine.size() + 4;
    for (const auto& [name, value] : mHeaders)
        size += name.size() + value.size() + 4;
    std::string text;
    text.reserve(size);
    text += mStartLine;
    text += "\r\n";
    for (const auto& [name, value] : mHeaders) {
        text += name;
        text += ": ";
        text += value;
        text += "\r\n";
    }
    text += "\r\n";
    return text;
}

ZUtils::Result Message::write(ZIO::WriteStream* stream)
{
    std::string bytes = text();
    return ZIO::writeAll(stream, bytes.data(), bytes.size());
}

Request::Request(const char* protocol, uint32_t major, uint32_t minor, const char* method, const ZIO::URI& uri,
                 bool absolute)
    : Message(protocol, major, minor), mMethod(method)
{
    if (absolute) {
        mTarget = uri.getText();
    } else {
        // An empty path becomes "/", as an origin-form target has to start with a slash.
        mTarget = *uri.getPath() ? uri.getPath() : "/";
        if (uri.hasQueryPart())
            mTarget += std::string("?") + uri.getQuery();
    }
    mStartLine = mMethod + " " + mTarget + " " + mProtocol + "/" + std::to_string(major) + "." + std::to_string(minor);
    std::string host = uri.getHost();
    if (*uri.getPort())
        host += std::string(":") + uri.getPort();
    setHeader("Host", host);
}

} // namespace ZNet
