/*
 * Moves a clip's bytes in and out through streams, each with its own 32-bit position. A reader
 * holds on to the packet under its position and asks the clip for the next one when that runs out,
 * until its allowance is spent. A writer gathers small writes in a buffer and hands them to the
 * clip's writeAt when the buffer cannot take more, when a large write comes, or when it is
 * destroyed. Registering a listener on either stream runs a loop in the calling thread, which
 * returns once the listener has been cleared.
 */
#include "ClipStreams.h"

#include <string.h>
#include <time.h>

#include "StoreLog.h"

namespace ZStore {

ClipReadStream::ClipReadStream(ClipImpl* clip, uint32_t offset, uint32_t allowance)
    : mClip(clip), mDatabase(clip->database()), mPosition(offset), mAllowance(allowance)
{
}

// Takes the last packet starting at or before the position, which may end before it; read checks
// for that. On failure the packet held so far stays.
bool ClipReadStream::seekPacket()
{
    auto entry = mClip->findEntry(mPosition);
    PacketImpl* packet = entry == mClip->noEntry() ? nullptr : mClip->packetOf(entry->second, mDatabase.get());
    if (!packet)
        return false;
    // The stream keeps its own reference, so the clip may release its packets.
    mPacketObject = entry->second.packet;
    mPacket = packet;
    mPacketOffset = entry->first;
    return true;
}

ZUtils::Result ClipReadStream::read(void* buffer, uint32_t size, uint32_t* count, bool)
{
    *count = 0;
    const uint32_t n = size < mAllowance ? size : mAllowance;
    // Summed in 64 bits, since position plus request can pass 4 GiB.
    const uint64_t requestEnd = static_cast<uint64_t>(mPosition) + n;
    if (!mPacket || static_cast<uint64_t>(mPacketOffset) + mPacket->size() <= mPosition) {
        if (!seekPacket())
            return ZUtils::kFailure;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    for (;;) {
        const uint64_t packetEnd = static_cast<uint64_t>(mPacketOffset) + mPacket->size();
        const uint64_t stop = requestEnd < packetEnd ? requestEnd : packetEnd;
        // At the end of the clip, or in a gap between packets, nothing lies ahead: the read
        // succeeds with the count reached, possibly 0.
        if (stop <= mPosition)
            break;
        const uint32_t copied = mPacket->read(mPosition - mPacketOffset, out + *count,
                                              static_cast<uint32_t>(stop - mPosition));
        mPosition += copied;
        mAllowance -= copied;
        *count += copied;
        // With packets 0-100 and 100-200, 30 bytes from 90 take 10 here, then 20 from the next
        // packet.
        if (*count >= n || copied == 0 || !seekPacket())
            break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ClipReadStream::setReadListener(ZIO::ReadListener* listener)
{
    if (!listener) {
        mListener = nullptr;
        return ZUtils::kSuccess;
    }
    if (mListener)
        return ZUtils::raiseError(kListenerAlreadyRegistered, "A listener has already been registered",
                                  storeCategory().id());
    mListener = listener;
    // A callback may drop the caller's last reference; this one keeps the stream alive until the
    // loop ends.
    ZUtils::Ptr<ZIO::ReadStream> self(this);
    while (mListener) {
        ZUtils::Ptr<ZIO::ReadListener> current = mListener;
        current->readDone(this);
    }
    return ZUtils::kSuccess;
}

ClipWriteStream::~ClipWriteStream()
{
    flushBuffer();
}

ZUtils::Result ClipWriteStream::flushBuffer()
{
    if (mBuffered) {
        uint32_t written = 0;
        ZUtils::Result result = mClip->writeAt(mBufferOffset, mBuffer, mBuffered, &written);
        // Emptied before the result is looked at, so a failed flush is not repeated by the next
        // one.
        mBuffered = 0;
        if (ZUtils::failed(result))
            return result;
    }
    // Done even with an empty buffer: writeAt marks the clip only when it adds a packet, not when
    // it overwrites bytes in place.
    mClip->setLastModified(static_cast<uint64_t>(time(nullptr)));
    mClip->markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ClipWriteStream::write(const void* data, uint32_t size, uint32_t* written, bool)
{
    *written = 0;
    if (size < kBufferSize) {
        if (mBuffered + size > kBufferSize) {
            if (ZUtils::Result result = flushBuffer(); ZUtils::failed(result))
                return result;
        }
        // Buffered bytes are contiguous, so the offset of the first is enough.
        if (mBuffered == 0)
            mBufferOffset = mPosition;
        memcpy(mBuffer + mBuffered, data, size);
        mBuffered += size;
        mPosition += size;
        *written = size;
        return ZUtils::kSuccess;
    }
    // Earlier small writes have to reach the clip before this one, which bypasses the buffer.
    if (ZUtils::Result result = flushBuffer(); ZUtils::failed(result))
        return result;
    ZUtils::Result result = mClip->writeAt(mPosition, data, size, written);
    mPosition += *written;
    return result;
}

ZUtils::Result ClipWriteStream::setWriteListener(ZIO::WriteListener* listener)
{
    if (!listener) {
        mListener = nullptr;
        return ZUtils::kSuccess;
    }
    if (mListener)
        return ZUtils::raiseError(kListenerAlreadyRegistered, "A Listener has already been registered",
                                  storeCategory().id());
    mListener = listener;
    ZUtils::Ptr<ZIO::WriteStream> self(this);
    while (mListener) {
        ZUtils::Ptr<ZIO::WriteListener> current = mListener;
        current->writeDone(this);
    }
    return ZUtils::kSuccess;
}

} // namespace ZStore
