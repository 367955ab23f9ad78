/*
 * Reads an answer from a stream: first the header block, then the body with its framing removed.
 * Both draw on one read-ahead string with a read position, so body bytes that arrive with the
 * headers are kept. readHeaders() has to succeed before read(), since chooseFraming() sets the
 * state that step() advances by length, by chunks or up to the end of the stream. A failure inside
 * a framed body is stored and returned by later reads. The object also passes the stream's
 * readiness on to one listener, using the callback queue when bytes are already buffered.
 */
#include "Response.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "NetLog.h"
#include "znet/Net.h"

namespace ZNet {

namespace {

// Most bytes one fill takes from the stream, and the size of its stack buffer.
constexpr uint32_t kFillSize = 16384;
// Longest chunk-size line (with extensions) and trailer section.
constexpr size_t kMaxChunkLine = 4096;
constexpr size_t kMaxTrailer = 16 * 1024;
// Chunk sizes and lengths beyond this are refused.
constexpr uint64_t kMaxBodySize = uint64_t(1) << 60;

// Gives an owned, terminated string, which strcasecmp needs and a view does not promise.
std::string trimmed(const std::string& text)
{
    return std::string(trimBlanks(text));
}

// A decimal number of digits only, without overflow.
bool parseDecimal(const std::string& text, uint64_t& value)
{
    if (text.empty())
        return false;
    value = 0;
    for (char c : text) {
        // Testing before the multiplication keeps value * 10 + 9 within kMaxBodySize, so the sum
        // cannot wrap.
        if (c < '0' || c > '9' || value > (kMaxBodySize - 9) / 10)
            return false;
        value = value * 10 + uint64_t(c - '0');
    }
    return true;
}

} // namespace

Response::Response(ZIO::ReadStream* stream) : mStream(stream) {}

Response::~Response()
{
    // The stream was given a pointer to this object, so the registration has to go before the
    // object does.
    if (mListening && mStream)
        mStream->setReadListener(nullptr);
}

ZUtils::Result Response::fill(bool wait, uint32_t& got)
{
    got = 0;
    // Space is reclaimed once everything buffered has been consumed; until then new bytes are
    // appended and mReadPos stays valid.
    if (mReadPos > 0 && mReadPos == mReadAhead.size()) {
        mReadAhead.clear();
        mReadPos = 0;
    }
    // Read beside the read-ahead and appended: growing the string first would clear
    // kFillSize bytes on every read however few arrive.
    char piece[kFillSize];
    ZUtils::Result result = mStream->read(piece, kFillSize, &got, wait);
    // kNotYet passes the succeeded() test, so it is excluded by name. With any other success, a
    // count of 0 means the end of the stream.
    if (ZUtils::succeeded(result) && result != ZIO::kNotYet)
        mReadAhead.append(piece, got);
    else
        got = 0;
    return result;
}

// Finds the line starting at `from`, ended by CRLF or a bare LF. For "ab\r\n" from 0, contentEnd
// is 2 and the result is 4, the start of the next line. Without a line feed the result is npos and
// contentEnd is untouched.
size_t Response::lineEnd(size_t from, size_t& contentEnd) const
{
    size_t lf = mReadAhead.find('\n', from);
    if (lf == std::string::npos)
        return std::string::npos;
    // Requiring lf > from keeps the look back inside this line.
    contentEnd = lf > from && mReadAhead[lf - 1] == '\r' ? lf - 1 : lf;
    return lf + 1;
}

// Nothing is consumed until the whole block is buffered, so a call without waiting may return
// kNotYet and simply be made again.
ZUtils::Result Response::readHeaders(bool headRequest, bool wait)
{
    // Gather the whole header block: up to the first empty line.
    size_t scan = mReadPos;
    for (;;) {
        size_t contentEnd = 0;
        size_t next = lineEnd(scan, contentEnd);
        if (next != std::string::npos) {
            if (contentEnd - scan > kMaxHeaderLine)
                break;
            // An empty line ends the block only after a first line; a leading one is left for
            // parseHeaderBlock(), which refuses it as a status line.
            if (contentEnd == scan && scan > mReadPos) {
                ZUtils::Result result = parseHeaderBlock(next);
                if (ZUtils::failed(result)) {
                    mState = None;
                    mReusable = false;
                    return result;
                }
                return chooseFraming(headRequest);
            }
            scan = next;
            continue;
        }
        // Tested before each fill, so a peer that sends no line end cannot make the buffer grow
        // without bound.
        if (mReadAhead.size() - mReadPos > kMaxHeaderBlock || mReadAhead.size() - scan > kMaxHeaderLine)
            break;
        uint32_t got = 0;
        ZUtils::Result result = fill(wait, got);
        if (result == ZIO::kNotYet && !wait)
            return result;
        // kNotYet in answer to a waiting read counts as a failure, so the loop cannot spin on it.
        if (ZUtils::failed(result) || result == ZIO::kNotYet) {
            mState = None;
            mReusable = false;
            return ZUtils::failed(result) ? result : ZUtils::kFailure;
        }
        if (got == 0) {
            mState = None;
            mReusable = false;
            // Nothing of an answer at all is for the caller to judge (it may ask again
            // on another connection); an answer cut off inside its header is damaged.
            if (mReadAhead.empty())
                return kConnectionClosed;
            return ZUtils::raiseError(kParseError, "EOF reading HTTP stream", netCategory());
        }
    }
    mState = None;
    mReusable = false;
    return ZUtils::raiseError(kParseError, "HTTP header block too long", netCategory());
}

ZUtils::Result Response::parseHeaderBlock(size_t end)
{
    // The lines are read in place: the block stays in the read-ahead until the next fill.
    const std::string_view block(mReadAhead.data() + mReadPos, end - mReadPos);
    // The block counts as consumed even if a line below is refused; the view still reads it in
    // place, so no fill may happen before this method returns.
    mReadPos = end;
    size_t at = 0;
    // The next line without its end, or false after the last one.
    auto nextLine = [&](std::string_view& line) {
        if (at >= block.size())
            return false;
        size_t lf = block.find('\n', at);
        // The block ends with a line feed, so the search above finds one for every line.
        size_t stop = lf > at && block[lf - 1] == '\r' ? lf - 1 : lf;
        line = block.substr(at, stop - at);
        at = lf + 1;
        return true;
    };
    // Status line: protocol "/" major "." minor SP three digits SP reason.
    std::string_view status;
    nextLine(status);
    size_t pos = 0;
    while (pos < status.size() && isTokenChar(status[pos]))
        ++pos;
    if (pos == 0)
        return ZUtils::raiseError(kParseError, "Expected token reading HTTP stream", netCategory());
    mProtocol = status.substr(0, pos);
    auto number = [&](uint32_t& value) {
        size_t start = pos;
        value = 0;
        // At most six digits are taken, which cannot overflow; a seventh fails the check for the
        // character that follows.
        while (pos < status.size() && status[pos] >= '0' && status[pos] <= '9' && pos - start < 6)
            value = value * 10 + uint32_t(status[pos++] - '0');
        return pos > start;
    };
    auto expect = [&](char c) { return pos < status.size() && status[pos++] == c; };
    if (!expect('/') || !number(mMajor) || !expect('.') || !number(mMinor))
        return ZUtils::raiseError(kParseError, "Expected digit reading HTTP stream", netCategory());
    if (!expect(' '))
        return ZUtils::raiseError(kParseError, "Expected ' ' reading HTTP stream", netCategory());
    mStatus = 0;
    // The status code is exactly three digits, and the blank after it is required even when the
    // reason is empty.
    for (int i = 0; i < 3; ++i, ++pos) {
        if (pos >= status.size() || status[pos] < '0' || status[pos] > '9')
            return ZUtils::raiseError(kParseError, "Expected digit reading HTTP stream", netCategory());
        mStatus = mStatus * 10 + uint32_t(status[pos] - '0');
    }
    if (!expect(' '))
        return ZUtils::raiseError(kParseError, "Expected ' ' reading HTTP stream", netCategory());
    mReason = status.substr(pos);
    mStartLine = mProtocol + "/" + std::to_string(mMajor) + "." + std::to_string(mMinor) + " " +
                 std::to_string(mStatus) + " " + mReason;
    // Header lines; a line starting with a blank continues the previous value.
    std::string name;
    std::string value;
    // Two different lengths leave the body's end in doubt: such a message is refused.
    auto flush = [&] {
        bool agrees = true;
        if (!name.empty()) {
            const std::string_view text = trimBlanks(value);
            // Lengths are compared as trimmed text, not as numbers: "5" twice is accepted, "5" and
            // then "05" is refused. For other names the later value replaces the earlier one.
            const std::string* length =
                strcasecmp(name.c_str(), "Content-Length") == 0 ? findHeader("Content-Length") : nullptr;
            agrees = !length || *length == text;
            mHeaders[name].assign(text);
        }
        name.clear();
        value.clear();
        return agrees;
    };
    auto conflict = [] {
        return ZUtils::raiseError(kParseError, "Conflicting Content-Length reading HTTP stream", netCategory());
    };
    std::string_view line;
    while (nextLine(line)) {
        if (line.empty())
            break;
        if (line[0] == ' ' || line[0] == '\t') {
            if (name.empty())
                return ZUtils::raiseError(kParseError, "Expected token reading HTTP stream", netCategory());
            // The pieces are joined by one blank, so "a" continued by "   b" becomes "a b".
            value += ' ';
            value += trimBlanks(line);
            continue;
        }
        // A header is stored only when the next one starts, because until then a continuation line
        // may still extend its value.
        if (!flush())
            return conflict();
        size_t colon = 0;
        while (colon < line.size() && isTokenChar(line[colon]))
            ++colon;
        if (colon == 0)
            return ZUtils::raiseError(kParseError, "Expected token reading HTTP stream", netCategory());
        if (colon >= line.size() || line[colon] != ':')
            return ZUtils::raiseError(kParseError, "Expected : reading HTTP stream", netCategory());
        name.assign(line.substr(0, colon));
        value.assign(line.substr(colon + 1));
    }
    // The last header has no following line to store it.
    if (!flush())
        return conflict();
    return ZUtils::kSuccess;
}

ZUtils::Result Response::chooseFraming(bool headRequest)
{
    // Defaults are filled in so that later lookups of these two headers find a value.
    if (!findHeader("Content-Type"))
        setHeader("Content-Type", "application/octet-stream");
    if (!findHeader("Content-Encoding"))
        setHeader("Content-Encoding", "");
    const std::string* connection = findHeader("Connection");
    if (connection && strcasecmp(trimmed(*connection).c_str(), "close") == 0)
        mReusable = false;
    const std::string* transfer = findHeader("Transfer-Encoding");
    const std::string* length = findHeader("Content-Length");
    // The order decides: these answers have no body whatever their headers say, and
    // Transfer-Encoding takes precedence over Content-Length.
    if (headRequest || mStatus == 204 || mStatus == 304 || (mStatus >= 100 && mStatus < 200)) {
        mState = None;
    } else if (transfer) {
        // Chunked when it is the final coding ("gzip, chunked").
        size_t comma = transfer->rfind(',');
        std::string last = trimmed(comma == std::string::npos ? *transfer : transfer->substr(comma + 1));
        if (strcasecmp(last.c_str(), "chunked") == 0) {
            mState = ChunkSize;
        } else {
            // The body ends when the connection does, so the connection cannot carry another
            // answer. The same holds for the last case below, with neither header present.
            mState = Eof;
            mReusable = false;
        }
    } else if (length) {
        if (!parseDecimal(trimmed(*length), mRemaining)) {
            mState = None;
            mReusable = false;
            return ZUtils::raiseError(kParseError, "Invalid Content-Length reading HTTP stream", netCategory());
        }
        // A length of 0 goes straight to None, so in the Length state at least one byte is still
        // due.
        mState = mRemaining ? Length : None;
    } else {
        mState = Eof;
        mReusable = false;
    }
    mHeadersRead = true;
    return ZUtils::kSuccess;
}

// The log gets the specific text and the caller a general parse error. Storing it in mFailure lets
// read() tell this None state from a normal end of the body.
ZUtils::Result Response::framingError(const char* text)
{
    Z_LOG_ERROR("network", "%s", text);
    mReusable = false;
    mState = None;
    mFailure = ZUtils::raiseError(kParseError, "Parse Error", netCategory());
    return mFailure;
}

// Takes one line of the chunk framing. The position moves only when the line is complete, so after
// kNotYet the same step can be repeated.
ZUtils::Result Response::takeLine(std::string& line, bool wait)
{
    for (;;) {
        size_t contentEnd = 0;
        size_t next = lineEnd(mReadPos, contentEnd);
        if (next != std::string::npos) {
            if (contentEnd - mReadPos > kMaxChunkLine)
                return framingError("Chunk line too long reading HTTP stream");
            line = mReadAhead.substr(mReadPos, contentEnd - mReadPos);
            mReadPos = next;
            return ZUtils::kSuccess;
        }
        if (mReadAhead.size() - mReadPos > kMaxChunkLine)
            return framingError("Chunk line too long reading HTTP stream");
        uint32_t got = 0;
        ZUtils::Result result = fill(wait, got);
        if (result == ZIO::kNotYet)
            return result;
        // The end of the stream is an error here, since the chunk framing has not yet reached its
        // final empty line.
        if (ZUtils::failed(result) || got == 0)
            return framingError("Error reading HTTP stream");
    }
}

ZUtils::Result Response::takeData(char* buffer, uint32_t size, uint32_t& delivered, bool wait, bool toEof)
{
    // The cap at mRemaining keeps bytes after the body, such as the start of a next answer, out of
    // the caller's buffer.
    uint64_t want = toEof ? size : std::min<uint64_t>(size, mRemaining);
    size_t buffered = mReadAhead.size() - mReadPos;
    if (buffered > 0) {
        delivered = static_cast<uint32_t>(std::min<uint64_t>(want, buffered));
        memcpy(buffer, mReadAhead.data() + mReadPos, delivered);
        mReadPos += delivered;
    } else {
        // With nothing buffered, bytes go straight into the caller's buffer without a copy through
        // the read-ahead. With 10 remaining and 3 buffered, one call delivers the 3 and the next
        // asks the stream for at most 7.
        ZUtils::Result result = mStream->read(buffer, static_cast<uint32_t>(want), &delivered, wait);
        if (result == ZIO::kNotYet)
            return result;
        if (ZUtils::failed(result) || delivered == 0) {
            delivered = 0;
            // Without a length, the end of the stream or a failed read is taken as the end of the
            // body.
            if (toEof) {
                mState = None;
                return ZUtils::kSuccess;
            }
            mReusable = false;
            mState = None;
            // An end of stream before mRemaining bytes have come is a failure, so a shortened body
            // does not pass as a whole one.
            mFailure = ZUtils::failed(result)
                           ? result
                           : ZUtils::raiseError(kParseError, "EOF reading HTTP stream", netCategory());
            return mFailure;
        }
    }
    mTotal += delivered;
    if (!toEof)
        mRemaining -= delivered;
    return ZUtils::kSuccess;
}

// Makes one move of the body's state machine and may deliver nothing while succeeding.
// "5\r\nhello\r\n0\r\n\r\n" goes through ChunkSize, Chunked, ChunkEnd, ChunkSize, Trailer and
// None.
ZUtils::Result Response::step(char* buffer, uint32_t size, uint32_t& delivered, bool wait)
{
    delivered = 0;
    std::string line;
    switch (mState) {
    case None:
        return ZUtils::kSuccess;
    case Eof:
        return takeData(buffer, size, delivered, wait, true);
    case Length: {
        ZUtils::Result result = takeData(buffer, size, delivered, wait, false);
        if (ZUtils::succeeded(result) && result != ZIO::kNotYet && mRemaining == 0 && mState == Length)
            mState = None;
        return result;
    }
    case Chunked: {
        ZUtils::Result result = takeData(buffer, size, delivered, wait, false);
        if (ZUtils::succeeded(result) && result != ZIO::kNotYet && mRemaining == 0 && mState == Chunked)
            mState = ChunkEnd;
        return result;
    }
    case ChunkEnd: {
        ZUtils::Result result = takeLine(line, wait);
        if (result != ZUtils::kSuccess)
            return result;
        // The data of a chunk must be followed directly by a line end; anything else means the
        // chunk size was wrong.
        if (!line.empty())
            return framingError("Expected CR reading HTTP stream");
        mState = ChunkSize;
        return ZUtils::kSuccess;
    }
    case ChunkSize: {
        ZUtils::Result result = takeLine(line, wait);
        if (result != ZUtils::kSuccess)
            return result;
        uint64_t chunk = 0;
        size_t i = 0;
        for (; i < line.size() && isxdigit(static_cast<unsigned char>(line[i])); ++i) {
            // With chunk at most 2^56 here, another digit gives at most 2^60 + 15, which fits in
            // 64 bits. "1a" gives 1 * 16 + 10 = 26.
            if (chunk > (kMaxBodySize >> 4))
                return framingError("Chunk size too large reading HTTP stream");
            char c = line[i];
            chunk = chunk * 16 + uint64_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        // After the digits only blanks and extensions (";name=value") may follow.
        if (i == 0 || (i < line.size() && line[i] != ';' && line[i] != ' ' && line[i] != '\t'))
            return framingError("Expected hex digit reading HTTP stream");
        mRemaining = chunk;
        // A chunk of size 0 is the last one, and the trailer section follows it.
        mState = chunk ? Chunked : Trailer;
        mTrailerBytes = 0;
        return ZUtils::kSuccess;
    }
    case Trailer: {
        // Trailer fields are skipped up to the empty line.
        ZUtils::Result result = takeLine(line, wait);
        if (result != ZUtils::kSuccess)
            return result;
        // The 2 stands for the line end, so many very short lines also reach the limit.
        mTrailerBytes += line.size() + 2;
        if (mTrailerBytes > kMaxTrailer)
            return framingError("Trailer too long reading HTTP stream");
        if (line.empty())
            mState = None;
        return ZUtils::kSuccess;
    }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result Response::read(void* buffer, uint32_t size, uint32_t* count, bool wait)
{
    *count = 0;
    // A stored failure is repeated on later calls; without one, None gives success with a count of
    // 0, the normal end of the body.
    if (mState == None && ZUtils::failed(mFailure))
        return mFailure;
    char* out = static_cast<char*>(buffer);
    // The loop stops at a full buffer, even just before the end. Reading "hello" as one chunk into
    // 5 bytes stops in ChunkEnd; a further read takes the closing lines and returns a count of 0.
    while (*count < size && mState != None) {
        uint32_t delivered = 0;
        ZUtils::Result result = step(out + *count, size - *count, delivered, wait);
        // Bytes already delivered go out first; the failure stays for the next read.
        if (ZUtils::failed(result))
            return *count ? ZUtils::kSuccess : result;
        if (result == ZIO::kNotYet)
            return *count ? ZUtils::kSuccess : ZIO::kNotYet;
        *count += delivered;
        // Once something has been delivered, later steps take only what is ready, so the caller is
        // not held up to fill the buffer.
        if (delivered)
            wait = false;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result Response::setReadListener(ZIO::ReadListener* listener)
{
    if (listener) {
        // One listener at a time: the current one has to be removed with null before another is
        // set.
        if (mListener)
            return ZUtils::raiseError(ZUtils::kInvalidData, "Response::setReader, reader already registered",
                                      netCategory());
        mListener = listener;
        if (!mListening && mStream) {
            mListening = true;
            mStream->setReadListener(this);
        }
        // Bytes already buffered (or the end) raise no readiness of the source.
        if (mReadPos < mReadAhead.size() || mState == None)
            notify();
    } else {
        // A callback already posted is not withdrawn; invoke() finds the listener null and does
        // nothing.
        mListener = nullptr;
        if (mListening && mStream) {
            mListening = false;
            mStream->setReadListener(nullptr);
        }
    }
    return ZUtils::kSuccess;
}

void Response::notify()
{
    // One post at a time is enough. If there is no queue or posting fails, mPosted stays false and
    // a later call may try again.
    if (mPosted)
        return;
    ZMessage::CCallbackQueue queue;
    if (queue && ZUtils::succeeded(queue->post(this)))
        mPosted = true;
}

ZUtils::Result Response::invoke()
{
    // Cleared before the listener runs, so that the listener can cause a new post from inside its
    // callback.
    mPosted = false;
    if (mListener)
        readDone(nullptr);
    return ZUtils::kSuccess;
}

void Response::readDone(ZIO::ReadStream*)
{
    // Keeps this object alive through the calls below, as the listener may give up its last
    // reference while members are still needed.
    ZUtils::Ptr<Response> self(this);
    if (!mListener)
        return;
    mListener->readDone(this);
    // A listener that has not unregistered after the end is told again.
    for (int round = 0; mState == None && mListener && round < 16; ++round)
        mListener->readDone(this);
}

} // namespace ZNet
