/*
 * Runs fixed HTTP answers through the response reader and checks the headers, the body bytes, the
 * last read result and whether the connection may be reused. The answer tests go through one
 * helper that reads the headers first, then drains the body in small pieces and returns everything
 * for comparison, mostly against tables of cases. The other tests write a request into a scripted
 * stream and convert HTTP dates in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptedStream.h"
#include "message/HTTPDate.h"
#include "message/Message.h"
#include "message/Response.h"
#include "zio/URI.h"
#include "znet/Net.h"
#include "ztest/TestSupport.h"

namespace {

using NetTest::ScriptedStream;

// The body result is that of the last read made, so a body that starts well and breaks off later
// shows as failed while its earlier bytes stay in the string.
struct Parsed {
    ZUtils::Result headers = 0;
    ZUtils::Result body = 0;
    std::string bytes;
    bool reusable = false;
    uint32_t status = 0;
    ZUtils::Ptr<ZNet::Response> response;
};

// A header failure does not stop the helper: it still reads, so tests can also check that a
// refused answer yields no bytes.
Parsed parse(const std::string& wire, bool head = false)
{
    Parsed out;
    ZUtils::Ptr<ScriptedStream> stream = ZUtils::make<ScriptedStream>(wire);
    out.response = ZUtils::make<ZNet::Response>(stream.get());
    out.headers = out.response->readHeaders(head);
    out.status = out.response->status();
    // Five bytes is less than some bodies in the tables, so those need several reads: the nine of
    // "abcdefghi" take at least two.
    char buffer[5];
    uint32_t count = 0;
    // The bound ends the loop even if a reader keeps succeeding without reaching its end; at five
    // bytes a turn that is 50000 bytes at most.
    for (int i = 0; i < 10000; ++i) {
        out.body = out.response->read(buffer, sizeof buffer, &count, true);
        // Success with a count of zero is the end of the body. Bytes from a failed read are not
        // appended, so the "abc" of the truncated case has to come from reads that succeeded
        // before the failure.
        if (ZUtils::failed(out.body) || count == 0)
            break;
        out.bytes.append(buffer, count);
    }
    out.reusable = out.response->isReusable();
    return out;
}

TEST(Response, BodyFramings)
{
    // Headers must succeed in every case; the failure flag is about the body alone. Reuse is a
    // separate question: a body running to the end of the stream, or one under "Connection:
    // close", reads well yet leaves nothing to reuse. With length 5, "helloEXTRA" gives "hello"
    // and the rest stays unread.
    struct Case {
        const char* name;
        std::string wire;
        std::string body;
        bool reusable;
        bool failed;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", "hello", true, false},
        {"until end", "HTTP/1.1 200 OK\r\n\r\nall of it", "all of it", false, false},
        {"chunked with extension",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n5;x=y\r\nefghi\r\n0\r\n\r\n", "abcdefghi",
         true, false},
        {"gzip, chunked is chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         "abc", true, false},
        {"chunked then trailer", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\nX-T: 1\r\n\r\n",
         "ab", true, false},
        {"chunk size overflow", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFF\r\nab", "",
         false, true},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab", "", false, true},
        {"truncated length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", "abc", false, true},
        {"connection close", "HTTP/1.1 200 OK\r\nConnection: ClOsE\r\nContent-Length: 1\r\n\r\nx", "x", false, false},
        {"big length", "HTTP/1.1 200 OK\r\nContent-Length: 5000000000\r\n\r\nab", "ab", false, true},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.wire);
        EXPECT_EQ(p.headers, ZUtils::kSuccess) << c.name;
        EXPECT_EQ(p.bytes, c.body) << c.name;
        EXPECT_EQ(p.reusable, c.reusable) << c.name;
        EXPECT_EQ(ZUtils::failed(p.body), c.failed) << c.name;
    }
}

TEST(Response, HeadersAndStatusLine)
{
    // The line starting with blanks continues the one before, and its leading blanks shrink to one
    // space: "one" and "  two" become "one two". The empty value must be found as empty and must
    // not swallow the next header.
    Parsed p = parse("HTTP/1.1 206 Partial Content\r\nX-Folded: one\r\n  two\r\nX-Empty:\r\nX-Next: n\r\n"
                     "Content-Length: 0\r\n\r\n");
    ASSERT_EQ(p.headers, ZUtils::kSuccess);
    EXPECT_EQ(p.status, 206u);
    EXPECT_EQ(p.response->reason(), "Partial Content");
    EXPECT_EQ(*p.response->findHeader("x-folded"), "one two");
    EXPECT_EQ(*p.response->findHeader("X-Empty"), "");
    EXPECT_EQ(*p.response->findHeader("X-Next"), "n");
    // No such header was sent, so this lookup yields a default; getting a value does not prove the
    // server gave one.
    EXPECT_EQ(*p.response->findHeader("Content-Type"), "application/octet-stream");

    EXPECT_EQ(parse("HTTP/1.1 200\r\n\r\n").headers, ZNet::kParseError);
    EXPECT_EQ(parse("HTTP/1.1 2x0 OK\r\n\r\n").headers, ZNet::kParseError);
    EXPECT_EQ(parse("HTTP/1.1 200 OK\r\nContent-Len").headers, ZNet::kParseError);
    // No byte of an answer at all: the connection was closed, which the caller judges.
    EXPECT_EQ(parse("").headers, ZNet::kConnectionClosed);
    // A HEAD answer has no body even with a length.
    Parsed head = parse("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", true);
    // No body bytes follow here, so if the 1000 counted, the read would end as truncated and the
    // connection could not be reused.
    EXPECT_EQ(head.response->bodyState(), ZNet::Response::None);
    EXPECT_TRUE(head.reusable);
}

TEST(Response, TwoDifferentLengthsAreRefused)
{
    // Repeated lengths are refused only if their values differ; letter case and blanks around the
    // number do not matter.
    struct Case {
        const char* lengths;
        ZUtils::Result headers;
        const char* body;
    } cases[] = {
        {"Content-Length: 3\r\nContent-Length: 12\r\n", ZNet::kParseError, ""},
        {"Content-Length: 12\r\ncontent-length: 3\r\n", ZNet::kParseError, ""},
        {"Content-Length: 3\r\nX-Between: y\r\nCONTENT-LENGTH:  3 \r\n", ZUtils::kSuccess, "abc"},
    };
    for (const Case& c : cases) {
        // Twelve letters follow, enough for either length, so a refusal cannot come from a short
        // body.
        Parsed p = parse(std::string("HTTP/1.1 200 OK\r\n") + c.lengths + "\r\nabcdefghijkl");
        EXPECT_EQ(p.headers, c.headers) << c.lengths;
        EXPECT_EQ(p.bytes, c.body) << c.lengths;
        EXPECT_EQ(p.reusable, ZUtils::succeeded(c.headers)) << c.lengths;
    }
}

TEST(Response, HeaderBlockAndLinesAreBounded)
{
    std::string longLine = "HTTP/1.1 200 OK\r\nX-Long: " + std::string(ZNet::kMaxHeaderLine + 10, 'a') + "\r\n\r\n";
    EXPECT_EQ(parse(longLine).headers, ZNet::kParseError);
    std::string many = "HTTP/1.1 200 OK\r\n";
    // Each added line has 107 bytes: 5 of name, 100 letters and 2 of line end. Here the total
    // passes the limit, not one overlong line.
    while (many.size() <= ZNet::kMaxHeaderBlock)
        many += "X-A: " + std::string(100, 'b') + "\r\n";
    EXPECT_EQ(parse(many + "\r\n").headers, ZNet::kParseError);
}

TEST(Message, WritesHeadersInNameOrderAndEveryByte)
{
    ZIO::URI uri("http://example.test:8080/a/b?x=1");
    ZNet::Request request("HTTP", 1, 1, "HEAD", uri, false);
    // Set in reverse of the expected order, so the output shows sorting and not insertion order.
    // Host comes from the URI, with its port 8080.
    request.setHeader("User-Agent", "ZNet/2.3");
    request.setHeader("Range", "bytes=0-1");
    ZUtils::Ptr<ScriptedStream> out = ZUtils::make<ScriptedStream>("");
    ASSERT_EQ(request.write(out.get()), ZUtils::kSuccess);
    EXPECT_EQ(out->written_, "HEAD /a/b?x=1 HTTP/1.1\r\nHost: example.test:8080\r\nRange: bytes=0-1\r\n"
                             "User-Agent: ZNet/2.3\r\n\r\n");
    out->accept = 0;
    EXPECT_TRUE(ZUtils::failed(request.write(out.get())));
}

TEST(HTTPDate, ThreeFormsAndFormatting)
{
    EXPECT_EQ(ZNet::parseHTTPDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
    EXPECT_EQ(ZNet::parseHTTPDate("Sunday, 06-Nov-94 08:49:37 GMT"), 784111777);
    EXPECT_EQ(ZNet::parseHTTPDate("Sun Nov  6 08:49:37 1994"), 784111777);
    EXPECT_EQ(ZNet::parseHTTPDate("sun, 06 Nov 1994 08:49:37 GMT"), -1);
    EXPECT_EQ(ZNet::parseHTTPDate(""), -1);
    EXPECT_EQ(ZNet::formatHTTPDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    // This is the start of 2100, beyond a signed 32-bit count of seconds, so the round trip needs
    // the wider type.
    EXPECT_EQ(ZNet::parseHTTPDate(ZNet::formatHTTPDate(4102444800).c_str()), 4102444800);
}

TEST(HTTPDate, FormattingKeepsItsWidthsFromTheEpochToYear9999AndBeyond)
{
    // The text has 29 characters through the last second of 9999 and 30 one second later, when the
    // year gains a digit. The case from 2000 is a leap day in a century year, which exists because
    // 2000 divides by 400.
    const struct {
        int64_t date;
        const char* text;
    } cases[] = {
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
        {253402300799, "Fri, 31 Dec 9999 23:59:59 GMT"},
        {253402300800, "Sat, 01 Jan 10000 00:00:00 GMT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZNet::formatHTTPDate(c.date), c.text) << c.date;
}

} // namespace
