// An incoming HTTP (or RTSP) response: the status line and header block parsed from a
// stream, then the body served as a read stream by its framing (length, chunked or
// until the stream ends). Every byte comes from the peer: the header block, its lines
// and the chunk-size lines are bounded, and sizes that overflow are refused.
#pragma once

#include <stdint.h>

#include <string>

#include "Message.h"
#include "zio/Streams.h"
#include "zmessage/CallbackQueue.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZNet {

class Response : public Message, public ZUtils::Implement<ZIO::ReadStream, ZIO::ReadListener, ZMessage::Callback> {
public:
    enum BodyState : uint32_t { Eof, Length, Chunked, ChunkSize, ChunkEnd, Trailer, None };

    // A response to be read from the stream (a reference is kept).
    explicit Response(ZIO::ReadStream* stream);
    ~Response() override;

    // Reads the status line and the header block (waiting) and chooses the framing.
    // A response to HEAD has no body. Without wait, kNotYet until the whole block
    // has arrived (call again when the stream has more).
    ZUtils::Result readHeaders(bool headRequest = false, bool wait = true);

    uint32_t status() const { return mStatus; }
    const std::string& reason() const { return mReason; }
    // None before the header block is read, and once the body has been read whole.
    BodyState bodyState() const { return mState; }
    // Whether the connection may carry another request once the body is read: never
    // before the whole header block has arrived, since an answer still to come would
    // be taken for the next request's.
    bool isReusable() const { return mHeadersRead && mReusable; }
    // The body ended in a failure (framing, truncation, source error).
    bool bodyFailed() const { return ZUtils::failed(mFailure); }
    // Whether any byte of the answer has arrived.
    bool sawBytes() const { return !mReadAhead.empty(); }
    uint64_t bodyTotal() const { return mTotal; }

    // The body.
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener* listener) override;

    // The source stream has data: tell the body's listener.
    void readDone(ZIO::ReadStream* stream) override;
    // Buffered body bytes are there for a listener that registered after they arrived.
    ZUtils::Result invoke() override;

private:
    // Reads more bytes of the source into the read-ahead: kSuccess with the count
    // (0: the source ended), kNotYet or a failure.
    ZUtils::Result fill(bool wait, uint32_t& got);
    // The position after the line at `from` in the read-ahead (npos when incomplete).
    size_t lineEnd(size_t from, size_t& contentEnd) const;
    ZUtils::Result parseHeaderBlock(size_t end);
    ZUtils::Result chooseFraming(bool headRequest);
    // One step of the body framing.
    ZUtils::Result step(char* buffer, uint32_t size, uint32_t& delivered, bool wait);
    ZUtils::Result takeData(char* buffer, uint32_t size, uint32_t& delivered, bool wait, bool toEof);
    ZUtils::Result framingError(const char* text);
    // A complete line at the front of the read-ahead (waiting for it when asked).
    ZUtils::Result takeLine(std::string& line, bool wait);
    void notify();

    ZUtils::Ptr<ZIO::ReadStream> mStream;
    ZIO::ReadListener* mListener = nullptr;
    bool mListening = false;
    bool mPosted = false;
    uint32_t mStatus = 0;
    std::string mReason;
    BodyState mState = None;
    uint64_t mRemaining = 0;
    bool mReusable = true;
    bool mHeadersRead = false;
    uint64_t mTotal = 0;
    size_t mTrailerBytes = 0;
    // Why the body ended early: every later read gives it.
    ZUtils::Result mFailure = ZUtils::kSuccess;
    std::string mReadAhead;
    size_t mReadPos = 0;
};

} // namespace ZNet
