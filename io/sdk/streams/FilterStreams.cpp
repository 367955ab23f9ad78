/*
 * Pulls blocks from a source stream into a buffer and lets the derived class's filter turn them
 * into the caller's output. read alternates filter and refill until output appears, the stream
 * finishes, or the source fails or has nothing yet. A client listener is driven by invoke while
 * input is already buffered, and afterwards by the source's own signals through readDone.
 */
#include <string.h>

#include "FilterStreamsImpl.h"
#include "IOLog.h"
#include "zutils/LogSite.h"

namespace ZIO {

namespace {

constexpr ZUtils::Result kReaderRegistered = ZUtils::resultCode(0x80040A02);

} // namespace

FilterStream::FilterStream(ReadStream* source) : mSource(source) {}

FilterStream::~FilterStream()
{
    // The source was given this object as its listener, so it is withdrawn before the object goes
    // away.
    listenToSource(false);
}

ZUtils::Result FilterStream::setSource(ReadStream* source)
{
    // This must run before mSource changes, because the registration to withdraw is the one with
    // the old source.
    listenToSource(false);
    mSource = source;
    mClient = nullptr;
    mPosition = 0;
    mFill = 0;
    mFinished = false;
    mSourceEnded = false;
    return ZUtils::kSuccess;
}

ZUtils::Result FilterStream::refill(bool wait)
{
    if (mPosition < mFill)
        return ZUtils::kSuccess;
    if (mSourceEnded)
        return kNotYet;
    uint32_t count = 0;
    ZUtils::Result result = mSource->read(mInput, kInputSize, &count, wait);
    if (result != ZUtils::kSuccess)
        return result;
    mFill = count;
    mPosition = 0;
    // A successful read of zero bytes is the source's end; kNotYet has already returned above and
    // leaves the buffer state untouched.
    if (count == 0)
        mSourceEnded = true;
    return ZUtils::kSuccess;
}

ZUtils::Result FilterStream::read(void* buffer, uint32_t size, uint32_t* count, bool wait)
{
    *count = 0;
    if (!mSource)
        return ZUtils::raiseError(ZUtils::kFailure, "A filter stream has no source to read", ioCategory());
    if (size == 0)
        return ZUtils::kSuccess;
    while (!mFinished) {
        // Once the source has ended, filter runs even with an empty buffer: BufferStream needs
        // that call to set mFinished.
        if (mPosition < mFill || mSourceEnded) {
            ZUtils::Result result = filter(buffer, size, count);
            if (ZUtils::failed(result))
                return result;
            // Output is returned before mFinished is looked at, so the last bytes reach the caller
            // and the following read reports the end with a zero count.
            if (*count > 0)
                return ZUtils::kSuccess;
            if (mFinished)
                break;
            if (mSourceEnded && mPosition >= mFill) {
                // The source ended before the filter's last byte: waiting cannot help.
                Z_LOG_ERROR("io", "Compressed stream ended before its end was decoded");
                return kDecompressionFailed;
            }
        }
        ZUtils::Result result = refill(wait);
        if (result != ZUtils::kSuccess)
            return result;
    }
    *count = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result FilterStream::advance(uint32_t, const void**, uint32_t*, bool)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result FilterStream::setReadListener(ReadListener* listener)
{
    if (!listener) {
        listenToSource(false);
        mClient = nullptr;
        return ZUtils::kSuccess;
    }
    if (mClient)
        return ZUtils::raiseError(kReaderRegistered, "reader already registered", ioCategory());
    mClient = listener;
    if (buffered())
        postDeferredCall();
    else
        listenToSource(true);
    return ZUtils::kSuccess;
}

void FilterStream::listenToSource(bool listen)
{
    if (!mSource || listen == mListeningToSource)
        return;
    mListeningToSource = listen;
    mSource->setReadListener(listen ? static_cast<ReadListener*>(this) : nullptr);
}

void FilterStream::postDeferredCall()
{
    if (!mClient || !(buffered() || mFinished))
        return;
    ZMessage::CCallbackQueue queue;
    if (queue)
        queue->post(static_cast<ZMessage::Callback*>(this));
}

void FilterStream::readDone(ReadStream*)
{
    // The client may release the stream or unregister inside its readDone, so a reference is held
    // here and mClient is tested again after each call.
    ZUtils::Ptr<LayeredReadStream> keepAlive(this);
    for (;;) {
        // After the end this loop stops only when the client unregisters, so a client must do that
        // once it has seen the end or a failure.
        while (mClient && (buffered() || mFinished || mSourceEnded))
            mClient->readDone(this);
        if (!mClient)
            return;
        ZUtils::Result result = refill(false);
        if (!mClient)
            return;
        if (result == ZUtils::kSuccess && !mFinished)
            continue;
        while (mFinished && mClient)
            mClient->readDone(this);
        return;
    }
}

ZUtils::Result FilterStream::invoke()
{
    if (!mClient)
        return ZUtils::kSuccess;
    ZUtils::Ptr<LayeredReadStream> keepAlive(this);
    while (mClient && (buffered() || mFinished))
        mClient->readDone(this);
    if (mClient)
        listenToSource(true);
    return ZUtils::kSuccess;
}

ZUtils::Result BufferStream::filter(void* out, uint32_t outSize, uint32_t* produced)
{
    // With 100 bytes buffered and an outSize of 30, 30 go out and 70 stay for the next call.
    uint32_t n = buffered() < outSize ? buffered() : outSize;
    memcpy(out, mInput + mPosition, n);
    mPosition += n;
    // An empty buffer alone is not the end, since the source may still deliver another block.
    if (mSourceEnded && buffered() == 0)
        mFinished = true;
    *produced = n;
    return ZUtils::kSuccess;
}

} // namespace ZIO
