// HTTP exchanges: one request and its answer on one connection for an HTTP object.
// HTTPHeaderReader sends HEAD and ends the object's header phase; HTTPBodyReader
// sends GET and is the caller's read stream of the whole body or the filler of one
// block of the read cache. Everything runs from listener calls, without waiting.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "message/Message.h"
#include "message/Response.h"
#include "zio/ReadCache.h"
#include "zio/Streams.h"
#include "zio/URI.h"
#include "znet/Net.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZNet {

class HTTPObject;

// Redirects followed at most by one exchange, and replacements of cached
// connections found closed before the request went out.
inline constexpr int kMaxRedirects = 10;
inline constexpr int kMaxReconnects = 4;
// Most bytes a gzip-coded body of unknown size may decode to.
inline constexpr uint64_t kMaxDecodedBody = uint64_t(256) << 20;

class HTTPReader {
public:
    enum State { Idle, SendingHead, SendingGet, AwaitingHead, AwaitingGet, Body, Done };

    HTTPReader(HTTPObject* object, bool head);
    virtual ~HTTPReader();

    State state() const { return mState; }

protected:
    void start();
    void openConnection();
    void connectionWritable();
    void connectionReadable();
    void handleStatus();
    // Gives the connection back to the cache, closes it or lets it go.
    void releaseConnection();
    // The exchange cannot go on: the object's header phase ends in failure.
    virtual void fail(ZUtils::Result result);
    virtual void onReady() = 0;
    virtual void onData() = 0;
    virtual ZIO::ReadListener* readListener() = 0;
    virtual ZIO::WriteListener* writeListener() = 0;
    virtual void addRange(Request&) {}

    State mState = Idle;
    bool mHead;
    ZUtils::Ptr<HTTPObject> mObject;
    ZUtils::Ptr<Socket> mConnection;
    ZUtils::Ptr<Response> mResponse;
    ZUtils::Result mFailure = ZUtils::kSuccess;
    int mRedirects = 0;
    int mReconnects = 0;
    // The connection came from the connection cache.
    bool mReused = false;
};

class HTTPHeaderReader : public HTTPReader, public ZUtils::Implement<ZIO::ReadListener, ZIO::WriteListener> {
public:
    explicit HTTPHeaderReader(HTTPObject* object);
    ~HTTPHeaderReader() override;
    void begin() { start(); }
    // The answer was waited for long enough: the exchange ends in failure and closes
    // its connection, which a late answer could otherwise hold for good.
    void abandon() { fail(ZUtils::kFailure); }

    void readDone(ZIO::ReadStream*) override;
    void writeDone(ZIO::WriteStream*) override;

protected:
    void fail(ZUtils::Result result) override;
    void onReady() override;
    void onData() override {}
    ZIO::ReadListener* readListener() override { return this; }
    ZIO::WriteListener* writeListener() override { return this; }
};

class HTTPBodyReader : public HTTPReader,
                       public ZUtils::Implement<ZIO::ReadStream, ZIO::ReadListener, ZIO::WriteListener> {
public:
    // Stream mode (no range, no block) or block mode (the block's range).
    HTTPBodyReader(HTTPObject* object, uint64_t offset, uint64_t length, ZIO::CacheBlock* block);
    ~HTTPBodyReader() override;
    void begin() { start(); }

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener* listener) override;
    void readDone(ZIO::ReadStream*) override;
    void writeDone(ZIO::WriteStream*) override;

protected:
    void fail(ZUtils::Result result) override;
    void onReady() override;
    void onData() override;
    ZIO::ReadListener* readListener() override { return static_cast<ZIO::ReadListener*>(this); }
    ZIO::WriteListener* writeListener() override { return this; }
    void addRange(Request& request) override;

private:
    // Reads body bytes for the caller: skips what lies before a range that the
    // server answered whole, and stops at its end.
    ZUtils::Result readBody(char* buffer, uint32_t size, uint32_t* count, bool wait);
    // The decoded body has given all it may: the end, or a failure when more follows.
    ZUtils::Result refuseDecodedBeyond(bool wait);
    void finishBlock(ZUtils::Result result);
    void tellListener();

    uint64_t mOffset;
    uint64_t mLength;
    ZUtils::Ptr<ZIO::ReadStream> mBody;
    ZUtils::Ptr<ZIO::CacheBlock> mBlock;
    uint32_t mFilled = 0;
    uint64_t mSkip = 0;
    uint64_t mLimit = UINT64_MAX;
    // The body is gzip-decoded, and the bytes it gave so far.
    bool mDecoding = false;
    uint64_t mDecoded = 0;
    ZIO::ReadListener* mListener = nullptr;
    bool mListeningToBody = false;
    // Set when body data arrive, for a waiting read.
    int32_t mDataEvent = -1;
    // The seconds waited for body data, and the bytes read, since the stall window
    // began.
    double mWaited = 0;
    uint64_t mWindowBytes = 0;
};

} // namespace ZNet
