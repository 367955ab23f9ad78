// One connection of the HTTP server: requests read, answered and sent.
//
// What is where: range parsing; start and teardown; reading and parsing requests;
// refusals; the resource path of a target; handling a request; the session's states;
// writing and pumping the body; idle time-outs.
#include "HTTPSession.h"

#include <string.h>
#include <strings.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "message/HTTPDate.h"
#include "server/ServerImpl.h"

namespace ZNet {

namespace {

// A header that is absent arrives as null and compares as false, so the results of findHeader can
// be passed in unchecked.
bool equalsIgnoringCase(const std::string* value, const char* text)
{
    return value && strcasecmp(value->c_str(), text) == 0;
}

// A single range "bytes=first-last", "bytes=first-" or "bytes=-suffix" of a resource
// of `size` bytes: 1 with the range, 0 when the header is to be ignored, -1 when it
// cannot be satisfied.
int parseRange(const std::string& text, uint64_t size, uint64_t& offset, uint64_t& length)
{
    // A list of ranges counts as a header to ignore, so it gets the whole resource instead of
    // several parts.
    if (text.compare(0, 6, "bytes=") != 0 || text.find(',') != std::string::npos)
        return 0;
    std::string bounds = text.substr(6);
    size_t dash = bounds.find('-');
    if (dash == std::string::npos)
        return 0;
    auto number = [](const std::string& digits, uint64_t& value) {
        // Eighteen digits at most keep the sum below 10^18, which fits in 64 bits, so the
        // multiplication below cannot wrap around. An empty text is no number either, which makes
        // "bytes=-" an ignored header.
        if (digits.empty() || digits.size() > 18)
            return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + uint64_t(c - '0');
        }
        return true;
    };
    std::string first = bounds.substr(0, dash);
    std::string last = bounds.substr(dash + 1);
    uint64_t a = 0;
    uint64_t b = 0;
    // The suffix form counts from the end: "bytes=-300" of 1000 bytes gives offset 700 and length
    // 300. A suffix longer than the resource is cut to its size and gives all of it.
    if (first.empty()) {
        if (!number(last, b))
            return 0;
        if (b == 0 || size == 0)
            return -1;
        length = std::min(b, size);
        offset = size - length;
        return 1;
    }
    // A last position before the first, as in "bytes=5-2", makes the header invalid and therefore
    // ignored, not unsatisfiable.
    if (!number(first, a) || (!last.empty() && (!number(last, b) || b < a)))
        return 0;
    // This also catches an empty resource, so size - 1 below cannot wrap around.
    if (a >= size)
        return -1;
    // Both bounds are inclusive, hence the + 1 in the length. With 1000 bytes, "bytes=990-2000"
    // ends at 999 and gives offset 990 and length 10. The two output values are written just
    // before a return of 1; the other results leave the caller's defaults as they were.
    uint64_t end = last.empty() ? size - 1 : std::min(b, size - 1);
    offset = a;
    length = end - a + 1;
    return 1;
}

} // namespace

void HTTPSession::start(ServerImpl* server, Socket* connection, const std::string& origin)
{
    // The session owns itself: its own reference goes at its deferred release.
    new (ZUtils::CAllocator::theAllocator()) HTTPSession(server, connection, origin);
}

HTTPSession::HTTPSession(ServerImpl* server, Socket* connection, const std::string& origin)
{
    attach(server, connection, origin);
    mBodyListener = ZUtils::make<BodyListener>(*this);
    // Silent connections end as well, also before their first request.
    armIdle();
    // Registration comes last, when the body listener and the idle time-out are already set up,
    // because data may be reported from here on. mRegistered is set on success alone, and the
    // destructor relies on it to know whether there is a listener to remove.
    if (connectionIn() && ZUtils::succeeded(connectionIn()->setReadListener(this)))
        mRegistered = this;
}

HTTPSession::~HTTPSession()
{
    disarmIdle();
    // The listeners go before the members that hold the streams are destroyed, so that no stream
    // is left calling a session that is gone.
    if (mBodyRegistered && mBody)
        mBody->setReadListener(nullptr);
    if (mWriteRegistered && connectionOut())
        connectionOut()->setWriteListener(nullptr);
    if (mConnection.in && mRegistered)
        mConnection.in->setReadListener(nullptr);
    mRegistered = nullptr;
}

void HTTPSession::readDone(ZIO::ReadStream*)
{
    // The extra reference keeps the session alive until this call returns, even if its own
    // reference is released meanwhile.
    ZUtils::Ptr<HTTPSession> self(this);
    if (mState == Ended || !connectionIn())
        return;
    const Received received = receiveInto(mBuffer);
    if (received == Received::NotYet)
        return;
    if (received == Received::Ended) {
        setState(Ended);
        return;
    }
    // Bytes that arrive while an answer is under way stay in mBuffer and are parsed on the return
    // to Waiting. Until then nothing consumes them, so a client that sends more than kMaxBuffered
    // ahead loses its connection.
    if (mState == Waiting)
        parseRequests();
    else if (mBuffer.size() > kMaxBuffered)
        setState(Ended);
}

void HTTPSession::parseRequests()
{
    // handleRequest can send a whole answer and be back in Waiting before it returns, having
    // parsed further requests in a nested call. The loop therefore tests the state and the buffer
    // afresh each time round.
    while (mState == Waiting && !mBuffer.empty()) {
        RequestHead request;
        size_t consumed = 0;
        switch (request.parse(mBuffer, consumed)) {
        case RequestHead::Incomplete:
            // The partial head stays in the buffer; the next readDone adds to it and parsing
            // starts again from its first byte.
            return;
        case RequestHead::TooLarge:
            refuse(431, "Request Header Fields Too Large");
            return;
        case RequestHead::Malformed:
            refuse(400, "Bad Request");
            return;
        case RequestHead::Complete:
            // The request must leave the buffer before it is handled: a nested parseRequests would
            // otherwise find the same request again and answer it twice.
            mBuffer.erase(0, consumed);
            handleRequest(request);
            break;
        }
    }
}

void HTTPSession::refuse(uint32_t status, const char* reason)
{
    // Passing through Handling stops the idle time-out before the answer is sent.
    setState(Handling);
    Reply reply("HTTP", 1, 1, status, reason);
    reply.setHeader("Server", "ZServer/0.1");
    reply.setHeader("Date", formatHTTPDate(time(nullptr)));
    reply.setHeader("Content-Length", "0");
    reply.setHeader("Connection", "close");
    mPending += reply.text();
    mCloseAfter = true;
    // After a head that could not be parsed it is unknown where the next request begins, so the
    // rest of the input is dropped and the connection closes after the answer.
    mBuffer.clear();
    setState(Sending);
}

bool HTTPSession::resourcePath(const std::string& target, const std::string& origin, std::string& path)
{
    std::string rest = target;
    if (rest.empty())
        return false;
    if (rest[0] != '/') {
        if (origin.empty() || rest.compare(0, origin.size(), origin) != 0)
            return false;
        rest.erase(0, origin.size());
        if (rest.empty())
            rest = "/";
        if (rest[0] != '/')
            return false;
    }
    // The query is cut before decoding, so an encoded question mark is not taken for its start.
    // Such a character shows up after decoding and is refused below: "/a%3Fb" becomes "/a?b" and
    // fails.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string decoded;
    if (!percentDecode(rest, decoded))
        return false;
    // The cast matters where char is signed: bytes above 127, as in UTF-8 names, would be negative
    // there and be refused as control characters.
    for (char c : decoded)
        if (static_cast<unsigned char>(c) < 32 || c == 127 || c == '\\' || c == '?' || c == '#')
            return false;
    std::vector<std::string> segments;
    // Segments are split after decoding, so an encoded ".." or slash acts like a plain one. Empty
    // and "." segments vanish, ".." takes back the segment before it, and a ".." with nothing left
    // to take back refuses the target.
    size_t at = 1;
    while (at <= decoded.size()) {
        size_t slash = decoded.find('/', at);
        std::string segment = decoded.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        at = slash == std::string::npos ? decoded.size() + 1 : slash + 1;
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            if (segments.empty())
                return false;
            segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    path.clear();
    for (const std::string& segment : segments)
        path += "/" + segment;
    // The segments no longer show a trailing slash, so it is restored here: "/a/" and "/a/." both
    // give "/a/", while "/a" stays as it is.
    bool folder = decoded.back() == '/' || (decoded.size() >= 2 && decoded.compare(decoded.size() - 2, 2, "/.") == 0);
    if (path.empty() || folder)
        path += "/";
    return true;
}

void HTTPSession::handleRequest(const RequestHead& request)
{
    setState(Handling);
    Reply reply("HTTP", 1, 1, 200, "OK");
    // HTTP/1.0 connections stay open only when the client asks for it.
    const std::string* connection = request.findHeader("Connection");
    mCloseAfter = equalsIgnoringCase(connection, "close") ||
                  (request.major() == 1 && request.minor() == 0 && !equalsIgnoringCase(connection, "keep-alive"));
    reply.setHeader("Server", "ZServer/0.1");
    // One reading of the clock serves both the Date header and the limit on Last-Modified, so the
    // latter is not later than the former.
    int64_t now = time(nullptr);
    reply.setHeader("Date", formatHTTPDate(now));
    // Request bodies are never read: a request that has one is answered and the
    // connection closed, so its bytes are never taken for the next request.
    int64_t bodyLength = request.contentLength();
    if (bodyLength > 0 || bodyLength == -2 || request.findHeader("Transfer-Encoding"))
        mCloseAfter = true;
    bool hasBody = false;
    bool noLength = false;
    ZUtils::Ptr<ZIO::MediaObject> media;
    std::string path;
    // The first test that matches decides the status, so the resource is opened only once the
    // request itself has passed. A content length of -2 is answered as a malformed request.
    if (bodyLength == -2) {
        reply.setStatus(400, "Bad Request");
    } else if (request.protocol() != "HTTP" || request.major() != 1) {
        reply.setStatus(505, "HTTP Version Not Supported");
        mCloseAfter = true;
    } else if (request.minor() > 0 && !request.findHeader("Host")) {
        reply.setStatus(400, "Bad Request");
    } else if (request.method() != "GET" && request.method() != "HEAD") {
        reply.setStatus(501, "Not Implemented");
    } else if (!resourcePath(request.target(), mOrigin, path)) {
        reply.setStatus(400, "Bad Request");
    } else if (!mServer || ZUtils::failed(mServer->openResource(mOrigin + path, media.put())) || !media ||
               !media->exists()) {
        reply.setStatus(404, "Not Found");
    } else {
        uint64_t modified = media->lastModified();
        bool knownDate = modified != UINT64_MAX;
        if (knownDate) {
            modified = std::min<uint64_t>(modified, uint64_t(now));
            reply.setHeader("Last-Modified", formatHTTPDate(int64_t(modified)));
            const std::string* since = request.findHeader("If-Modified-Since");
            int64_t date = since ? parseHTTPDate(since->c_str()) : -1;
            // Equal times count as unchanged: with a modification time of 1000, a header date of
            // 1000 gives 304 and one of 999 keeps 200. A missing header or a negative parse result
            // leaves the status alone.
            if (date >= 0 && int64_t(modified) <= date)
                reply.setStatus(304, "Not Modified");
            const std::string* unmodified = request.findHeader("If-Unmodified-Since");
            date = unmodified ? parseHTTPDate(unmodified->c_str()) : -1;
            // This test comes second, so its 412 replaces a 304 set above when both conditions
            // hold.
            if (date >= 0 && int64_t(modified) > date)
                reply.setStatus(412, "Precondition Failed");
        }
        reply.setHeader("Content-Type", media->mimeType());
        // What the body is of: a client can tell an answer to another request from its own.
        reply.setHeader("Content-Location", request.target().substr(0, request.target().find('?')));
        if (strcmp(media->encoding(), "identity") != 0 && *media->encoding())
            reply.setHeader("Content-Encoding", media->encoding());
        if (reply.status() == 200) {
            uint64_t size = media->size();
            // Either marker means that the size is unknown; the answer is then chunked, and a
            // Range header is disregarded.
            bool knownSize = size != UINT64_MAX && size != 0xFFFFFFFFu;
            uint64_t offset = 0;
            uint64_t length = size;
            const std::string* range = request.findHeader("Range");
            if (knownSize) {
                reply.setHeader("Accept-Ranges", "bytes");
                // Without a usable range, offset and length keep their defaults of 0 and the full
                // size. Bytes 200 to 299 of 1000 yield "bytes 200-299/1000" and a Content-Length
                // of 100.
                int ranged = range ? parseRange(*range, size, offset, length) : 0;
                if (ranged < 0) {
                    reply.setStatus(416, "Range Not Satisfiable");
                    reply.setHeader("Content-Range", "bytes */" + std::to_string(size));
                } else if (ranged > 0) {
                    reply.setStatus(206, "Partial Content");
                    reply.setHeader("Content-Range", "bytes " + std::to_string(offset) + "-" +
                                                         std::to_string(offset + length - 1) + "/" +
                                                         std::to_string(size));
                }
            }
            if (reply.status() == 416) {
                reply.setHeader("Content-Length", "0");
            } else if (knownSize) {
                reply.setHeader("Content-Length", std::to_string(length));
                mRemaining = length;
                mChunked = false;
                // HEAD gets the same length headers as GET, but no stream is opened for it.
                hasBody = request.method() == "GET" && length > 0;
            } else {
                reply.setHeader("Transfer-Encoding", "chunked");
                mChunked = true;
                mLastChunk = false;
                hasBody = request.method() == "GET";
                // length still holds the marker for an unknown size here, which must not reach
                // openRead as a byte count.
                offset = length = 0;
            }
            if (hasBody && ZUtils::failed(media->openRead(offset, length, mBody.put()))) {
                // The whole reply is replaced, not just its status, because the length, range and
                // encoding headers already set describe a body that will not come.
                reply = Reply("HTTP", 1, 1, 404, "Not Found");
                reply.setHeader("Server", "ZServer/0.1");
                reply.setHeader("Date", formatHTTPDate(now));
                hasBody = false;
            }
        }
        noLength = reply.status() == 304;
    }
    // Answers without a body say so, so that a client need not wait for the end of
    // the connection (304 and the answers to HEAD describe the resource instead).
    if (!hasBody && !noLength && !reply.findHeader("Content-Length") && !reply.findHeader("Transfer-Encoding"))
        reply.setHeader("Content-Length", "0");
    if (mCloseAfter)
        reply.setHeader("Connection", "close");
    else if (request.minor() == 0)
        reply.setHeader("Connection", "keep-alive");
    mPending += reply.text();
    if (!hasBody)
        mBody.reset();
    setState(Sending);
}

void HTTPSession::setState(State state)
{
    // Ended is final, and entering the current state again does nothing. Listeners of the state
    // being left are removed first, while mBody is still held, since entering Waiting or Ended
    // drops it.
    if (state == mState || mState == Ended)
        return;
    State from = mState;
    if (from == WaitWrite && mWriteRegistered && connectionOut()) {
        connectionOut()->setWriteListener(nullptr);
        mWriteRegistered = false;
    }
    if (from == WaitBody && mBodyRegistered && mBody) {
        mBody->setReadListener(nullptr);
        mBodyRegistered = false;
    }
    // The new state is stored before its actions run, because these may call setState again:
    // Sending, for one, pumps and can move on to a wait, to Waiting or to Ended before this call
    // returns.
    mState = state;
    switch (state) {
    case Waiting:
        mBody.reset();
        // The time-out is armed before parsing: a request already in the buffer moves to Handling,
        // which disarms it. The other order could leave it armed while an answer is being sent.
        armIdle();
        parseRequests();
        break;
    case Handling:
        disarmIdle();
        break;
    case Sending:
        pump();
        break;
    case WaitWrite:
        // The flag is set ahead of the call so that a notification from within it already finds
        // the listener marked as registered. On failure it is cleared before Ended, and no removal
        // is tried.
        mWriteRegistered = true;
        if (!connectionOut() || ZUtils::failed(connectionOut()->setWriteListener(this))) {
            mWriteRegistered = false;
            setState(Ended);
        }
        break;
    case WaitBody:
        mBodyRegistered = true;
        if (ZUtils::failed(mBody->setReadListener(mBodyListener.get()))) {
            mBodyRegistered = false;
            setState(Ended);
        }
        break;
    case Ended: {
        disarmIdle();
        mBody.reset();
        close(this);
        // Callers further up the stack may still be using the session, so its own reference is
        // given up later, when the queue calls invoke.
        ZMessage::CCallbackQueue queue;
        if (queue)
            queue->post(this);
        break;
    }
    }
}

// Writes what the connection takes without waiting. True means that nothing failed, not that all
// is sent; callers look at mPending for that. mPendingAt marks how far it got, so a partial write
// needs no moving of bytes, and new data can still be appended behind it.
bool HTTPSession::writePending()
{
    while (mPendingAt < mPending.size() && connectionOut()) {
        uint32_t written = 0;
        ZUtils::Result result = connectionOut()->write(
            mPending.data() + mPendingAt, static_cast<uint32_t>(mPending.size() - mPendingAt), &written, false);
        if (result == ZIO::kNotYet || (ZUtils::succeeded(result) && written == 0))
            break;
        if (ZUtils::failed(result))
            return false;
        mPendingAt += written;
    }
    if (!connectionOut())
        return false;
    if (mPendingAt == mPending.size()) {
        mPending.clear();
        mPendingAt = 0;
    }
    return true;
}

bool HTTPSession::bodyLeft() const
{
    // A chunked body is over once its closing chunk is queued, a sized one when no announced byte
    // remains.
    return mBody && !(mChunked ? mLastChunk : mRemaining == 0);
}

ZUtils::Result HTTPSession::readBodyPiece()
{
    char bytes[kPiece];
    // A sized answer reads no more than it announced; surplus bytes would be taken by the client
    // for the start of the next answer.
    uint32_t want = mChunked ? kPiece : static_cast<uint32_t>(std::min<uint64_t>(mRemaining, kPiece));
    uint32_t count = 0;
    ZUtils::Result result = mBody->read(bytes, want, &count, false);
    if (result == ZIO::kNotYet)
        return result;
    if (ZUtils::failed(result))
        count = 0;
    if (mChunked) {
        // A chunk is its length in hexadecimal, the data and a line end: 26 bytes go out as "1a",
        // the bytes and the line end. A zero count writes the "0" line and an empty line, which
        // closes the body.
        char line[24];
        snprintf(line, sizeof line, "%x\r\n", count);
        mPending += line;
        if (count > 0) {
            mPending.append(bytes, count);
            mPending += "\r\n";
        } else {
            mPending += "\r\n";
            mLastChunk = true;
        }
    } else if (count == 0) {
        // The resource ended early: the client cannot tell where this answer ends.
        mCloseAfter = true;
        mRemaining = 0;
    } else {
        mRemaining -= count;
        mPending.append(bytes, count);
    }
    return ZUtils::kSuccess;
}

// Alternates between writing what is queued and reading the next piece, until one side would have
// to wait or the body ends. Beyond the first piece, reading waits until mPending is empty, so a
// slow client holds back the body instead of filling memory.
void HTTPSession::pump()
{
    ZUtils::Ptr<HTTPSession> self(this);
    for (;;) {
        if (mState == Ended || mState == Waiting || mState == Handling)
            return;
        // A short answer head leaves with the start of its body in one write.
        if (!mPending.empty() && mPending.size() < kPiece && bodyLeft())
            readBodyPiece();
        if (!writePending()) {
            setState(Ended);
            return;
        }
        // The connection took only part; writeDone carries on when it can take more.
        if (!mPending.empty()) {
            setState(WaitWrite);
            return;
        }
        if (!bodyLeft()) {
            finishBody();
            return;
        }
        if (readBodyPiece() == ZIO::kNotYet) {
            setState(WaitBody);
            return;
        }
    }
}

void HTTPSession::finishBody()
{
    // The state change unregisters from the body stream before it lets the stream go:
    // a stream that kept its listener would go on reporting data for ever.
    setState(mCloseAfter ? Ended : Waiting);
}

void HTTPSession::writeDone(ZIO::WriteStream* stream)
{
    ZUtils::Ptr<HTTPSession> self(this);
    // A notification outside WaitWrite has nothing to send, so it just removes a listener that is
    // still registered.
    if (mState != WaitWrite) {
        if (mWriteRegistered && stream) {
            stream->setWriteListener(nullptr);
            mWriteRegistered = false;
        }
        return;
    }
    if (!writePending()) {
        setState(Ended);
        return;
    }
    // If bytes remain, the state and the listener stay as they are for the next call. Otherwise
    // the change to Sending removes the listener and pumps on.
    if (mPending.empty())
        setState(Sending);
}

ZUtils::Result HTTPSession::tick(ZMessage::TickBroadcaster* broadcaster, uint32_t, float)
{
    ZUtils::Ptr<HTTPSession> self(this);
    if (broadcaster)
        broadcaster->removeListener(this);
    // The listener has just been removed, so the flag goes down too; the next armIdle can then
    // register again, and disarmIdle does not remove it twice.
    mIdleArmed = false;
    if (mState == Waiting)
        setState(Ended);
    return ZUtils::kSuccess;
}

ZUtils::Result HTTPSession::invoke()
{
    if (mState == Ended && !mReleased) {
        // mReleased lets the session's own reference go once, however often this is called. The
        // release may destroy the session, so no member is touched after it.
        mReleased = true;
        release();
    }
    return ZUtils::kSuccess;
}

void HTTPSession::checkIdle(double now)
{
    ZUtils::Ptr<HTTPSession> self(this);
    // Works without ticks, from the start time alone; now must come from the same clock as
    // ServerImpl::now. A negative mIdleSince means that no idle period is running.
    if (mState == Waiting && mIdleSince >= 0 && now - mIdleSince >= kIdleSeconds)
        setState(Ended);
}

void HTTPSession::armIdle()
{
    // The server's poll holds the time-out; the engine's ticks end it too where the
    // host ticks.
    if (mIdleSince < 0)
        mIdleSince = ServerImpl::now();
    if (mIdleArmed)
        return;
    if (mTicks && ZUtils::succeeded(mTicks->addListener(this, 0, kIdleSeconds, 0, 0)))
        mIdleArmed = true;
}

void HTTPSession::disarmIdle()
{
    // Cleared even when no tick listener is registered, since checkIdle goes by this value alone.
    mIdleSince = -1;
    if (!mIdleArmed)
        return;
    mIdleArmed = false;
    if (mTicks)
        mTicks->removeListener(this);
}

} // namespace ZNet
