/*
 * Keeps bytes in a growable buffer whose unread part lies between mReadPosition and
 * mWritePosition. write makes room, appends, and then reaches both kinds of reader: tasks waiting
 * inside read through the event, and a listener through a posted invoke. read advances the read
 * position and resets the event once the buffer is drained. After close the remaining bytes can
 * still be read, and then reads succeed with a zero count.
 */
#include "MemoryStreamImpl.h"

#include <string.h>

#include "IOLog.h"
#include "zsys23.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"

namespace ZIO {

namespace {

constexpr ZUtils::Result kReaderRegistered = ZUtils::resultCode(0x80040A02);
constexpr uint32_t kFirstCapacity = 1024;

} // namespace

DataStreamImpl::DataStreamImpl() : mEvent(ZIF_CreateEventCoop(1, 0)) {}

DataStreamImpl::~DataStreamImpl()
{
    ZUtils::CAllocator::theAllocator()->free(mBuffer);
    if (mEvent > 0)
        ZIF_DestroyEventCoop(mEvent);
}

uint8_t DataStreamImpl::byteAt(uint32_t index)
{
    // The index counts from the read position. A result of 0 can mean a stored zero byte as well
    // as an index past the unread data.
    if (!mBuffer || index >= available())
        return 0;
    return mBuffer[mReadPosition + index];
}

ZUtils::Result DataStreamImpl::close()
{
    // mEnded is set before the event, because a woken reader tests it and would otherwise go back
    // to waiting.
    mEnded = true;
    ZIF_SetEventCoop(mEvent);
    notifyListener();
    return ZUtils::kSuccess;
}

ZUtils::Result DataStreamImpl::setCapacity(uint32_t capacity)
{
    if (available() != 0) {
        static constinit ZUtils::LogSite site{ZUtils::kLogWarning, "io", "io/sdk/datastream", 171};
        if (site.enabled())
            site.write("Can't resize DataStream buffer, contents are active");
        return ZUtils::kFailure;
    }
    if (capacity == mCapacity)
        return ZUtils::kSuccess;
    // A capacity of 0 gives up the buffer; the next write then starts again from kFirstCapacity.
    uint8_t* buffer = nullptr;
    if (capacity) {
        buffer = static_cast<uint8_t*>(ZUtils::CAllocator::theAllocator()->allocate(capacity));
        if (!buffer)
            return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a DataStream buffer", ioCategory());
    }
    // The new block is obtained before the old one is freed, so a failed allocation leaves the
    // stream as it was.
    ZUtils::CAllocator::theAllocator()->free(mBuffer);
    mBuffer = buffer;
    mCapacity = capacity;
    mReadPosition = 0;
    mWritePosition = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result DataStreamImpl::read(void* buffer, uint32_t size, uint32_t* count, bool wait)
{
    *count = 0;
    if (available() == 0 && !mEnded) {
        if (wait) {
            ++mWaiters;
            // Another reader may take the bytes before this task runs again, so the condition is
            // tested after every wake-up.
            while (available() == 0 && !mEnded)
                ZIF_WaitEventCoop(mEvent);
            --mWaiters;
        } else {
            ZIF_YieldCoop();
        }
    }
    uint32_t n = available() < size ? available() : size;
    if (n) {
        memcpy(buffer, mBuffer + mReadPosition, n);
        mReadPosition += n;
        // Only the read that empties the buffer resets the event. After close it stays set, as no
        // later write is needed to release a reader.
        if (available() == 0 && !mEnded && mSignalled) {
            ZIF_ResetEventCoop(mEvent);
            mSignalled = false;
        }
    }
    *count = n;
    // An empty but open stream answers kNotYet to a read that does not wait, which keeps it apart
    // from the end.
    if (n == 0 && !wait && !mEnded)
        return kNotYet;
    return ZUtils::kSuccess;
}

ZUtils::Result DataStreamImpl::advance(uint32_t, const void**, uint32_t*, bool)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result DataStreamImpl::setReadListener(ReadListener* listener)
{
    if (listener && mListener)
        return ZUtils::raiseError(kReaderRegistered, "reader already registered", ioCategory());
    mListener = listener;
    // Bytes written, or a close made, before the registration would otherwise go unreported.
    notifyListener();
    return ZUtils::kSuccess;
}

ZUtils::Result DataStreamImpl::write(const void* data, uint32_t size, uint32_t* written, bool)
{
    *written = 0;
    if (size == 0)
        return ZUtils::kSuccess;
    ZUtils::Result result = makeRoom(size);
    if (ZUtils::failed(result))
        return result;
    memcpy(mBuffer + mWritePosition, data, size);
    mWritePosition += size;
    // Only a reader waiting inside read needs waking; the others find the bytes.
    if (mWaiters) {
        ZIF_SetEventCoop(mEvent);
        mSignalled = true;
    }
    notifyListener();
    *written = size;
    return ZUtils::kSuccess;
}

ZUtils::Result DataStreamImpl::setWriteListener(WriteListener*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result DataStreamImpl::makeRoom(uint32_t n)
{
    // A drained buffer is filled from its start again.
    if (mReadPosition == mWritePosition)
        mReadPosition = mWritePosition = 0;
    // Comparing with the free tail avoids the overflow that mWritePosition + n could have.
    if (mCapacity - mWritePosition >= n)
        return ZUtils::kSuccess;
    // With capacity 1024, read position 600 and write position 1000, a request for 200 finds a
    // tail of 24; the 400 unread bytes leave 624 free, so they are moved to the front.
    uint32_t unread = available();
    if (static_cast<uint64_t>(mCapacity) - unread >= n) {
        // Moving the unread bytes to the front makes enough room.
        memmove(mBuffer, mBuffer + mReadPosition, unread);
        mReadPosition = 0;
        mWritePosition = unread;
        return ZUtils::kSuccess;
    }
    uint64_t capacity = mCapacity ? mCapacity : kFirstCapacity;
    // For 1000 unread bytes, n of 3000 and capacity 1024, doubling stops at 4096, which leaves
    // 3096. The 64-bit type lets a size beyond 4 GB be noticed below.
    while (capacity - unread < n)
        capacity *= 2;
    if (capacity > 0xFFFFFFFFu)
        return ZUtils::raiseError(ZUtils::kFailure, "DataStream buffer would exceed 4 GB", ioCategory());
    uint8_t* buffer =
        static_cast<uint8_t*>(ZUtils::CAllocator::theAllocator()->allocate(static_cast<uint32_t>(capacity)));
    if (!buffer)
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a DataStream buffer", ioCategory());
    // On the first growth mBuffer is null and nothing is unread, so there is nothing to copy.
    if (unread)
        memcpy(buffer, mBuffer + mReadPosition, unread);
    ZUtils::CAllocator::theAllocator()->free(mBuffer);
    mBuffer = buffer;
    mCapacity = static_cast<uint32_t>(capacity);
    mReadPosition = 0;
    mWritePosition = unread;
    return ZUtils::kSuccess;
}

void DataStreamImpl::notifyListener()
{
    if (!mListener || !hasNews())
        return;
    ZMessage::CCallbackQueue queue;
    if (queue)
        queue->post(static_cast<ZMessage::Callback*>(this));
}

ZUtils::Result DataStreamImpl::invoke()
{
    ZUtils::Ptr<DataStream> keepAlive(this);
    // The listener is called again until it has read everything. After close hasNews stays true,
    // so it must unregister to end the loop.
    while (mListener && hasNews())
        mListener->readDone(static_cast<ReadStream*>(this));
    return ZUtils::kSuccess;
}

} // namespace ZIO
