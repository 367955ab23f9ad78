// The exchanges that read an http object: the shared reader, the HEAD exchange and the
// GET exchange with its body.
//
// What is where: stream and coding helpers; the shared reader (connection, status line,
// release, failure); the HEAD exchange; the GET exchange (ranges, body reads, gzip
// decoding, stream readers).
#include "HTTPReader.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "HTTPObject.h"
#include "NetLog.h"
#include "ccache/ConnectionCache.h"
#include "zio/FilterStreams.h"
#include "zsys23.h"

namespace ZNet {

namespace {

// A body that gives fewer than kSlowBytes while the reader waits the slow window for it
// is stalled as well: a server sending a byte now and then never ends otherwise.
constexpr uint64_t kSlowBytes = 1024;

template <class I>
ZUtils::Ptr<I> streamOf(Socket* socket)
{
    ZUtils::Ptr<I> stream;
    if (socket)
        stream.query(socket);
    return stream;
}

bool isGzip(const std::string* coding)
{
    return coding && strcasecmp(coding->c_str(), "gzip") == 0;
}

bool isRedirect(uint32_t status)
{
    // 304 is not among them: handleStatus treats it as a failure, like other codes besides 200 and
    // 206.
    return status == 300 || status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

HTTPReader::HTTPReader(HTTPObject* object, bool head) : mHead(head), mObject(object) {}

HTTPReader::~HTTPReader()
{
    releaseConnection();
}

// Also the way back in after a followed redirect or a lost kept-alive connection: the state
// returns to sending and a connection is asked for anew.
void HTTPReader::start()
{
    mState = mHead ? SendingHead : SendingGet;
    openConnection();
}

void HTTPReader::openConnection()
{
    ZUtils::Ptr<Socket> connection;
    // Connects without waiting; for a new socket the outcome arrives as a write report and is
    // judged in connectionWritable.
    ZUtils::Result result = ConnectionCache::instance().getConnection(mObject->address(), connection.put(), false);
    if (ZUtils::failed(result) || !connection) {
        fail(ZUtils::failed(result) ? result : ZUtils::kFailure);
        return;
    }
    mConnection = connection;
    // Remembered for connectionReadable, which repeats a request only if the connection was
    // already up when it was handed out.
    mReused = connection->isConnected();
    // A kept-alive connection takes the request at once; a new one when connected.
    if (connection->isConnected())
        connectionWritable();
    else
        streamOf<ZIO::WriteStream>(mConnection.get())->setWriteListener(writeListener());
}

void HTTPReader::connectionWritable()
{
    ZUtils::Ptr<Socket> connection = mConnection;
    // A late write report, after the request went out or the exchange ended, must not send a
    // second request.
    if (!connection || (mState != SendingHead && mState != SendingGet))
        return;
    ZUtils::Ptr<ZIO::WriteStream> out = streamOf<ZIO::WriteStream>(connection.get());
    out->setWriteListener(nullptr);
    // Writable but not connected means that the connect failed.
    if (!connection->isConnected()) {
        fail(ZUtils::kFailure);
        return;
    }
    Request request("HTTP", 1, 1, mHead ? "HEAD" : "GET", mObject->currentURI(), false);
    addRange(request);
    request.setHeader("User-Agent", "ZNet/2.3");
    if (ZUtils::failed(request.write(out.get()))) {
        // A cached connection that the server closed meanwhile: another one.
        connection->close();
        mConnection = nullptr;
        // The state is still a sending one, so the new connection passes the check at the top. As
        // openConnection may come straight back here, the counter also bounds the recursion;
        // connectionReadable counts on the same one.
        if (++mReconnects > kMaxReconnects)
            fail(ZUtils::kFailure);
        else
            openConnection();
        return;
    }
    mState = mHead ? AwaitingHead : AwaitingGet;
    ZUtils::Ptr<ZIO::ReadStream> in = streamOf<ZIO::ReadStream>(connection.get());
    // Made before the listener is set, since connectionReadable passes a report without a response
    // on to onData.
    mResponse = ZUtils::make<Response>(in.get());
    in->setReadListener(readListener());
}

// Runs from the read listener and also directly from HTTPBodyReader::read, so it must cope with
// finding nothing new. Incomplete headers leave the state and the listener as they are, and the
// next call goes on.
void HTTPReader::connectionReadable()
{
    if ((mState != AwaitingHead && mState != AwaitingGet) || !mResponse) {
        onData();
        return;
    }
    ZUtils::Result result = mResponse->readHeaders(mHead, false);
    if (result == ZIO::kNotYet)
        return;
    if (mConnection)
        streamOf<ZIO::ReadStream>(mConnection.get())->setReadListener(nullptr);
    // Repeated only if no byte of an answer was seen; once some arrived, or on a new connection,
    // the failure stands. The old socket is closed, so it does not return to the cache.
    if (ZUtils::failed(result) && mReused && !mResponse->sawBytes() && ++mReconnects <= kMaxReconnects) {
        // The server closed the kept-alive connection as the request went out.
        if (mConnection)
            mConnection->close();
        mConnection = nullptr;
        mResponse = nullptr;
        start();
        return;
    }
    if (ZUtils::failed(result))
        Z_LOG_ERROR("network", "Response header error");
    mFailure = ZUtils::failed(result) ? result : ZUtils::kSuccess;
    handleStatus();
    // A followed redirect leaves the state on the new request, and onReady then waits for that
    // answer.
    if (mState == Idle || mState == Body)
        onReady();
}

// Decides what the answer means: follow a redirect, or merge the headers, end the header phase and
// go to Body or Idle. A failed parse counts as status 0 and keeps its own error in mFailure.
void HTTPReader::handleStatus()
{
    uint32_t status = ZUtils::failed(mFailure) ? 0 : mResponse->status();
    if (isRedirect(status)) {
        const std::string* location = mResponse->findHeader("Location");
        // Resolved against the current URI, so a relative Location works. An empty one, another
        // scheme such as https, or too many hops ends the exchange as a failure.
        ZIO::URI next(mObject->currentURI(), location ? location->c_str() : "");
        bool followed = location && !location->empty() && ++mRedirects <= kMaxRedirects &&
                        strcasecmp(next.getScheme(), "http") == 0;
        // Only now, because location points into the response that this drops.
        releaseConnection();
        if (followed) {
            mObject->setURI(next);
            mState = Idle;
            start();
            return;
        }
        Z_LOG_ERROR("network", "Redirect not followed (%d hops)", mRedirects);
        status = 0;
    }
    bool ok = status == 200 || status == 206;
    if (ok) {
        // The lengths of a gzip-coded answer count coded bytes, not those a read gives.
        bool coded = isGzip(mResponse->findHeader("Content-Encoding"));
        // For a gzip answer the other headers are still merged, Content-Encoding among them.
        for (const auto& [name, value] : mResponse->headers())
            if (!coded ||
                (strcasecmp(name.c_str(), "Content-Length") != 0 && strcasecmp(name.c_str(), "Content-Range") != 0))
                mObject->mergeHeader(name, value);
    } else if (ZUtils::succeeded(mFailure)) {
        mFailure = ZUtils::kFileNotFound;
    }
    // After the merge, because this wakes the getters that read the merged headers.
    mObject->endHeaderPhase(ok, status);
    // A HEAD has no body to wait for, so its connection goes back at once; a good GET keeps it for
    // reading the body.
    if (mState == AwaitingHead || !ok) {
        releaseConnection();
        mState = Idle;
    } else {
        mState = Body;
    }
}

// Lets go of the connection, to the cache if it can serve another exchange, otherwise by closing
// it. May be called repeatedly: without a connection it only drops the response.
void HTTPReader::releaseConnection()
{
    if (mConnection) {
        ZUtils::Ptr<Socket> connection = mConnection;
        mConnection = nullptr;
        streamOf<ZIO::WriteStream>(connection.get())->setWriteListener(nullptr);
        // Removed before put, which installs the cache as the read listener; clearing it later
        // would leave the idle socket unwatched.
        streamOf<ZIO::ReadStream>(connection.get())->setReadListener(nullptr);
        // Unread body bytes left on the connection would be taken for the start of the next
        // answer, so only a body read to its end without failure allows reuse.
        bool finished = mResponse && mResponse->bodyState() == Response::None && !mResponse->bodyFailed();
        if (mResponse)
            mResponse->setReadListener(nullptr);
        if (mResponse && mResponse->isReusable() && finished && connection->isConnected())
            ConnectionCache::instance().put(connection.get());
        else
            connection->close();
    }
    mResponse = nullptr;
}

void HTTPReader::fail(ZUtils::Result result)
{
    if (mConnection) {
        streamOf<ZIO::WriteStream>(mConnection.get())->setWriteListener(nullptr);
        streamOf<ZIO::ReadStream>(mConnection.get())->setReadListener(nullptr);
        // Closed rather than cached, since it is not known how far the exchange got.
        mConnection->close();
        mConnection = nullptr;
    }
    mResponse = nullptr;
    // mFailure must hold a failure from here on, because reads test it; a success code passed in
    // becomes kFailure.
    mFailure = ZUtils::failed(result) ? result : ZUtils::kFailure;
    mObject->endHeaderPhase(false);
    mState = Idle;
}

// --- The HEAD exchange.

HTTPHeaderReader::HTTPHeaderReader(HTTPObject* object) : HTTPReader(object, true) {}

HTTPHeaderReader::~HTTPHeaderReader() = default;

void HTTPHeaderReader::readDone(ZIO::ReadStream*)
{
    // notifyListener drops the object's reference to this reader, perhaps the last one, while the
    // call is still running.
    ZUtils::Ptr<HTTPHeaderReader> self(this);
    connectionReadable();
}

void HTTPHeaderReader::writeDone(ZIO::WriteStream*)
{
    ZUtils::Ptr<HTTPHeaderReader> self(this);
    connectionWritable();
}

void HTTPHeaderReader::fail(ZUtils::Result result)
{
    ZUtils::Ptr<HTTPHeaderReader> self(this);
    // The base ends the header phase first, so the listener finds the headers settled when it is
    // told.
    HTTPReader::fail(result);
    mObject->notifyListener();
}

// Reached for good and bad answers alike; the listener learns which from exists() or status().
void HTTPHeaderReader::onReady()
{
    ZUtils::Ptr<HTTPHeaderReader> self(this);
    mObject->notifyListener();
}

// --- The GET exchange.

HTTPBodyReader::HTTPBodyReader(HTTPObject* object, uint64_t offset, uint64_t length, ZIO::CacheBlock* block)
    : HTTPReader(object, false), mOffset(offset), mLength(length), mBlock(block)
{
    mDataEvent = ZIF_CreateEventCoop(0, 0);
    // Counted from construction, before the request goes out, so that waitForHeaders already
    // relies on this GET and sends no HEAD.
    mObject->bodyExchangeBegan();
}

HTTPBodyReader::~HTTPBodyReader()
{
    // The response must not report to a reader that is being destroyed; the base destructor then
    // releases the connection.
    if (mBody && mListeningToBody)
        mBody->setReadListener(nullptr);
    mBody = nullptr;
    ZIF_DestroyEventCoop(mDataEvent);
    mObject->bodyExchangeEnded();
}

void HTTPBodyReader::addRange(Request& request)
{
    if (mOffset == 0 && mLength == 0) {
        request.setHeader("Accept-Encoding", "gzip");
        return;
    }
    // Ranges count stored bytes: no content coding is asked for.
    char range[64];
    // The last position is inclusive: offset 8192 with length 8192 asks for "bytes=8192-16383".
    // Length 0 with an offset asks for all from there on.
    if (mLength)
        snprintf(range, sizeof range, "bytes=%llu-%llu", static_cast<unsigned long long>(mOffset),
                 static_cast<unsigned long long>(mOffset + mLength - 1));
    else
        snprintf(range, sizeof range, "bytes=%llu-", static_cast<unsigned long long>(mOffset));
    request.setHeader("Range", range);
}

void HTTPBodyReader::readDone(ZIO::ReadStream*)
{
    ZUtils::Ptr<HTTPBodyReader> self(this);
    connectionReadable();
    // A read waiting for the answer looks again.
    if (!mBlock)
        ZIF_SetEventCoop(mDataEvent);
}

void HTTPBodyReader::writeDone(ZIO::WriteStream*)
{
    ZUtils::Ptr<HTTPBodyReader> self(this);
    connectionWritable();
}

void HTTPBodyReader::fail(ZUtils::Result result)
{
    ZUtils::Ptr<HTTPBodyReader> self(this);
    // Done before the base drops the response and closes the connection, so that closing brings no
    // further body report.
    if (mBody && mListeningToBody)
        mBody->setReadListener(nullptr);
    mListeningToBody = false;
    mBody = nullptr;
    HTTPReader::fail(result);
    // A block reader reports through its block and is finished. A stream reader wakes a waiting
    // read, which returns mFailure, and tells its listener.
    if (mBlock) {
        finishBlock(mFailure);
    } else {
        ZIF_SetEventCoop(mDataEvent);
        tellListener();
    }
}

void HTTPBodyReader::onReady()
{
    if (ZUtils::failed(mFailure) || mState != Body || !mResponse) {
        // A non-2xx answer: never the resource.
        fail(ZUtils::failed(mFailure) ? mFailure : ZUtils::kFailure);
        return;
    }
    bool ranged = mOffset != 0 || mLength != 0;
    if (ranged && mResponse->status() == 200) {
        // The whole resource came back: skip to the range and stop at its end.
        mSkip = mOffset;
        // For offset 8192 and length 8192, the first 8192 bytes are thrown away and the next 8192
        // delivered. UINT64_MAX stands for no limit.
        mLimit = mLength ? mLength : UINT64_MAX;
    } else if (ranged && mLength) {
        // A range answer that holds more than was asked for is cut at the same length.
        mLimit = mLength;
    }
    mBody = static_cast<ZIO::ReadStream*>(mResponse.get());
    // Only the whole read asked for gzip, so only its body is decoded; a ranged body passes as it
    // came.
    if (!ranged && isGzip(mResponse->findHeader("Content-Encoding"))) {
        ZUtils::Ptr<ZIO::LayeredReadStream> unzip(ZIO::kGZippedStreamClass);
        if (!unzip) {
            fail(ZUtils::kFailure);
            return;
        }
        unzip->setSource(mResponse.get());
        mBody = static_cast<ZIO::ReadStream*>(unzip.get());
        mDecoding = true;
    }
    // With neither, nobody needs reports yet: a later setReadListener or a read that has to wait
    // starts the listening.
    if (mListener || mBlock) {
        mListeningToBody = true;
        mBody->setReadListener(static_cast<ZIO::ReadListener*>(this));
    }
}

// One attempt at the body, shared by read and onData. Success with a count of 0 is the end,
// through the body or the limit; kNotYet means nothing is there now.
ZUtils::Result HTTPBodyReader::readBody(char* buffer, uint32_t size, uint32_t* count, bool wait)
{
    *count = 0;
    if (ZUtils::failed(mFailure))
        return mFailure;
    if (!mBody || mLimit == 0)
        return ZUtils::kSuccess;
    char skipped[8192];
    // mSkip lives in the reader, so a skip broken off by kNotYet goes on at the same place in the
    // next call.
    while (mSkip > 0) {
        uint32_t got = 0;
        ZUtils::Result result =
            mBody->read(skipped, static_cast<uint32_t>(std::min<uint64_t>(sizeof skipped, mSkip)), &got, wait);
        if (ZUtils::failed(result) || result == ZIO::kNotYet)
            return result;
        if (got == 0)
            return ZUtils::kSuccess;
        mSkip -= got;
    }
    uint64_t want = std::min<uint64_t>(size, mLimit);
    if (mDecoding) {
        // A small body may decode to a great many bytes: no more than the resource's
        // size where it is known.
        uint64_t known = 0;
        uint64_t bound = mObject->knownSize(known) ? known : kMaxDecodedBody;
        if (mDecoded >= bound)
            return refuseDecodedBeyond(wait);
        // With a known size of 20000 and 19000 bytes already decoded, a request for 8192 is cut to
        // 1000.
        want = std::min(want, bound - mDecoded);
    }
    ZUtils::Result result = mBody->read(buffer, static_cast<uint32_t>(want), count, wait);
    if (ZUtils::succeeded(result) && result != ZIO::kNotYet) {
        // The no-limit value must stay as it is, or it would start to count down like a real
        // limit.
        if (mLimit != UINT64_MAX)
            mLimit -= *count;
        mDecoded += *count;
    }
    return result;
}

// Called once the bound is reached, which may simply be the proper end of the body. One probe byte
// decides: none left is a normal end with a count of 0, one more fails the exchange for good, and
// kNotYet leaves it open until the next read.
ZUtils::Result HTTPBodyReader::refuseDecodedBeyond(bool wait)
{
    char probe = 0;
    uint32_t got = 0;
    ZUtils::Result result = mBody->read(&probe, 1, &got, wait);
    if (ZUtils::failed(result) || result == ZIO::kNotYet || got == 0)
        return result;
    fail(ZUtils::raiseErrorf(ZIO::kDecompressionFailed, netCategory(), "The body of %s decodes to too many bytes",
                             mObject->currentURI().getHost()));
    return mFailure;
}

void HTTPBodyReader::onData()
{
    // A stream reader only signals here, and the bytes are fetched by its caller's read. A block
    // reader fetches them itself, below.
    if (!mBlock) {
        ZIF_SetEventCoop(mDataEvent);
        tellListener();
        return;
    }
    if (mState != Body)
        return;
    ZUtils::Ptr<HTTPBodyReader> self(this);
    uint32_t capacity = mBlock->getCapacity();
    // Reads until nothing more is there, and mFilled carries the progress from one report to the
    // next.
    while (mFilled < capacity) {
        uint32_t got = 0;
        ZUtils::Result result =
            readBody(reinterpret_cast<char*>(mBlock->getData()) + mFilled, capacity - mFilled, &got, false);
        if (result == ZIO::kNotYet)
            return; // nothing this time: wait for the next report
        if (ZUtils::failed(result)) {
            fail(result);
            return;
        }
        // The body may end before the block is full: in a resource of 20000 bytes the block at
        // 16384 gets 3616.
        if (got == 0)
            break;
        mFilled += got;
    }
    finishBlock(ZUtils::kSuccess);
}

void HTTPBodyReader::finishBlock(ZUtils::Result result)
{
    ZUtils::Ptr<HTTPBodyReader> self(this);
    // A cleared mBlock means that it was already completed, so complete() is called once.
    if (!mBlock)
        return;
    if (mBody && mListeningToBody)
        mBody->setReadListener(nullptr);
    mListeningToBody = false;
    // Done before complete(), so a reusable connection is back in the cache if the completion
    // leads to another request.
    releaseConnection();
    mState = Done;
    // The member is cleared before complete(), so that a call coming back into the reader finds no
    // block to finish again.
    ZUtils::Ptr<ZIO::CacheBlock> block = mBlock;
    mBlock = nullptr;
    block->complete(ZUtils::failed(result) ? 0 : mFilled, result);
    // Last, as it may leave self as the only reference to the reader.
    mObject->removeBlockReader(this);
}

void HTTPBodyReader::tellListener()
{
    if (mListener)
        mListener->readDone(static_cast<ZIO::ReadStream*>(this));
}

// First waits for the headers, then for body bytes, each with its own limits. Without wait it
// returns kNotYet instead of blocking. At the end it gives success with a count of 0, and so do
// later calls.
ZUtils::Result HTTPBodyReader::read(void* buffer, uint32_t size, uint32_t* count, bool wait)
{
    *count = 0;
    if (mState == Done)
        return ZUtils::kSuccess;
    double start = ZIF_ZeroBasedTime();
    ZUtils::Ptr<HTTPBodyReader> self(this);
    while (mState != Body && mState != Done && ZUtils::succeeded(mFailure)) {
        // An answer already there is parsed at once; otherwise the socket manager's
        // delivery of the connection's readiness wakes this wait.
        if (mState == AwaitingGet)
            connectionReadable();
        if (mState == Body || mState == Done || ZUtils::failed(mFailure))
            break;
        if (!wait)
            return ZIO::kNotYet;
        // A limit of 0, after endAllWaits, fails this wait as soon as the clock has moved on.
        if (ZIF_ZeroBasedTime() - start > httpWaits().answer) {
            fail(ZUtils::kFailure);
            break;
        }
        ZIF_WaitEventTimedCoop(mDataEvent, 0.5);
    }
    if (mState == Done)
        return ZUtils::kSuccess;
    if (ZUtils::failed(mFailure))
        return mFailure;
    // The body is read without waiting in the socket: a server that stops sending
    // mid-body fails the read after a while instead of holding the caller for ever.
    ZUtils::Result result = ZUtils::kSuccess;
    // The loop leaves with the first bytes, so this measures the silence within this one call; the
    // slow window below covers several.
    double lastProgress = ZIF_ZeroBasedTime();
    for (;;) {
        result = readBody(static_cast<char*>(buffer), size, count, false);
        if (result != ZIO::kNotYet || !wait)
            break;
        const double now = ZIF_ZeroBasedTime();
        const HTTPWaits waits = httpWaits();
        if (now - lastProgress > waits.stall) {
            Z_LOG_ERROR("network", "No body data from %s", mObject->currentURI().getHost());
            fail(ZUtils::kFailure);
            return mFailure;
        }
        // mWaited and mWindowBytes carry over from read to read and count only time spent waiting
        // here, not the caller's pauses. With a window of 60 s, a server sending one byte a second
        // never trips the stall limit but has given about 60 bytes, under 1024, and fails. A
        // window with enough bytes starts afresh.
        if (mWaited >= waits.slowWindow) {
            if (mWindowBytes < kSlowBytes) {
                Z_LOG_ERROR("network", "The body from %s stalled: %llu bytes in %.0f s",
                            mObject->currentURI().getHost(), static_cast<unsigned long long>(mWindowBytes), mWaited);
                fail(ZUtils::kFailure);
                return mFailure;
            }
            mWaited = 0;
            mWindowBytes = 0;
        }
        // Listening starts only when a read has to wait: the report comes through readDone to
        // onData, which sets mDataEvent.
        if (mBody && !mListeningToBody) {
            mListeningToBody = true;
            mBody->setReadListener(static_cast<ZIO::ReadListener*>(this));
        }
        // At most half a second at a time, so the limits are looked at even if no report comes.
        ZIF_WaitEventTimedCoop(mDataEvent, 0.5);
        mWaited += ZIF_ZeroBasedTime() - now;
    }
    mWindowBytes += *count;
    // The end of the body: releasing now, rather than in the destructor, gives the connection to
    // the next exchange while the caller still holds the stream.
    if (result == ZUtils::kSuccess && *count == 0) {
        if (mBody && mListeningToBody)
            mBody->setReadListener(nullptr);
        mListeningToBody = false;
        releaseConnection();
        mBody = nullptr;
        mState = Done;
    }
    return result;
}

ZUtils::Result HTTPBodyReader::setReadListener(ZIO::ReadListener* listener)
{
    if (listener) {
        if (mListener)
            return ZUtils::raiseError(ZUtils::kInvalidData, "reader already registered", netCategory());
        mListener = listener;
        // A listener set before the answer is here is only stored, and onReady starts the
        // listening.
        if (mBody && mState == Body && !mListeningToBody) {
            mListeningToBody = true;
            mBody->setReadListener(static_cast<ZIO::ReadListener*>(this));
        }
    } else {
        mListener = nullptr;
        // The body stops reporting as well; a read that has to wait later turns it on again.
        if (mBody && mListeningToBody) {
            mListeningToBody = false;
            mBody->setReadListener(nullptr);
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZNet
