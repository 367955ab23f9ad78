/*
 * Moves bytes between callers and a clip's packets. A read takes a stored packet that it covers to
 * the end straight from the file database, and anything else through the packet the stream holds
 * as current. Writes below the buffer size gather in one block, which goes to the clip when the
 * next write would overflow it, when a large write arrives or when the stream is destroyed. Both
 * streams keep their own position in the clip and share one listener loop, which runs inside the
 * registering call.
 */
#include "ClipStreams.h"

#include <string.h>
#include <time.h>

#include <algorithm>

#include "StoreLog.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// Takes `listener` as the stream's one listener and has `tell` tell it the stream is
// ready for as long as it stays registered (the stream is held meanwhile: a listener
// may drop its reference); null unregisters the one there is. A second listener is
// refused.
template <class Stream, class Listener, class Tell>
ZUtils::Result listenUntilUnregistered(Stream* stream, ZUtils::Ptr<Listener>& held, Listener* listener, Tell tell)
{
    if (!listener) {
        held = nullptr;
        return ZUtils::kSuccess;
    }
    // The listener already registered is refused too if it comes again, even from inside its own
    // call.
    if (held)
        return ZUtils::raiseError(kListenerAlreadyRegistered, "A listener has already been registered",
                                  storeCategory().id());
    held = listener;
    ZUtils::Ptr<Stream> self(stream);
    while (held) {
        // This second reference keeps the listener alive through its own call, in which it may
        // unregister and so clear `held`.
        ZUtils::Ptr<Listener> current = held;
        tell(current.get());
    }
    return ZUtils::kSuccess;
}

} // namespace

ClipReadStream::ClipReadStream(ClipImpl* clip, uint32_t offset, uint32_t allowance)
    : mClip(clip), mDatabase(clip->database()), mPosition(offset), mAllowance(allowance)
{
    // Stays null for any other kind of database; readStored then returns 0 and the bytes go
    // through loaded packets.
    mFileDatabase = dynamic_cast<ZFileDatabase*>(mDatabase.get());
}

bool ClipReadStream::atPacket()
{
    auto entry = mClip->findEntry(mPosition);
    return entry != mClip->noEntry() && (entry->second.packet || entry->second.oid);
}

bool ClipReadStream::seekPacket()
{
    auto entry = mClip->findEntry(mPosition);
    PacketImpl* packet = entry == mClip->noEntry() ? nullptr : mClip->packetOf(entry->second, mDatabase.get());
    // On failure the former current packet and its offset stay as they were.
    if (!packet)
        return false;
    // The stream keeps its own reference, so the clip may release its packets.
    mPacketObject = entry->second.packet;
    mPacket = packet;
    mPacketOffset = entry->first;
    return true;
}

uint32_t ClipReadStream::readStored(uint8_t* out, uint32_t wanted)
{
    if (!mFileDatabase)
        return 0;
    auto entry = mClip->findEntry(mPosition);
    if (entry == mClip->noEntry() || entry->second.packet || !entry->second.oid)
        return 0;
    // With a packet at 1000 of size 500 and the position at 1200, inPacket is 200 and 300 bytes
    // are left. A read wanting 299 goes through the loaded packet; one wanting 800 gets the 300
    // here, with 500 spare bytes behind them.
    const uint32_t inPacket = mPosition - entry->first;
    if (inPacket >= entry->second.size || wanted < entry->second.size - inPacket)
        return 0;
    const uint32_t rest = entry->second.size - inPacket;
    // The read's bytes after this packet's may be filled meanwhile: the next packet's
    // bytes go there.
    if (ZUtils::failed(
            mFileDatabase->readStoredData(entry->second.oid, entry->second.size, inPacket, out, rest, wanted - rest)))
        return 0;
    return rest;
}

// The allowance is shared by all reads of the stream, so each one is cut to what is left of it.
// Once it is used up, a read succeeds with a count of 0.
ZUtils::Result ClipReadStream::read(void* buffer, uint32_t size, uint32_t* count, bool)
{
    *count = 0;
    const uint32_t n = size < mAllowance ? size : mAllowance;
    // Summed in 64 bits, since a position near the top of the 32-bit range plus the size would
    // wrap round.
    const uint64_t requestEnd = static_cast<uint64_t>(mPosition) + n;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    while (*count < n) {
        // The rest of a stored packet that the read covers comes straight from the
        // database; anything else through the loaded packet.
        if (const uint32_t direct = readStored(out + *count, n - *count)) {
            mPosition += direct;
            mAllowance -= direct;
            *count += direct;
            continue;
        }
        // Direct reads move the position without touching the current packet, so each round checks
        // that the packet still covers it.
        if (!mPacket || static_cast<uint64_t>(mPacketOffset) + mPacket->size() <= mPosition ||
            mPacketOffset > mPosition) {
            // Failure is reported only when nothing was read; otherwise the read succeeds with a
            // smaller count.
            if (!seekPacket())
                return *count ? ZUtils::kSuccess : ZUtils::kFailure;
        }
        const uint64_t packetEnd = static_cast<uint64_t>(mPacketOffset) + mPacket->size();
        // With the position at 100, 50 bytes asked and a packet covering 80 to 120, stop is 120:
        // 20 bytes are copied and the next round goes on from 120 towards 150.
        const uint64_t stop = requestEnd < packetEnd ? requestEnd : packetEnd;
        if (stop <= mPosition)
            break;
        const uint32_t copied =
            mPacket->read(mPosition - mPacketOffset, out + *count, static_cast<uint32_t>(stop - mPosition));
        mPosition += copied;
        mAllowance -= copied;
        *count += copied;
        // Without progress the loop would never end.
        if (copied == 0)
            break;
    }
    return ZUtils::kSuccess;
}

// Registering returns only after the listener has been unregistered, which it can do from inside
// readDone.
ZUtils::Result ClipReadStream::setReadListener(ZIO::ReadListener* listener)
{
    return listenUntilUnregistered<ZIO::ReadStream>(this, mListener, listener,
                                                    [this](ZIO::ReadListener* current) { current->readDone(this); });
}

ClipWriteStream::~ClipWriteStream()
{
    // With nothing buffered this still stamps the clip's time and marks it modified.
    flushBuffer();
}

void ClipWriteStream::FreeBuffer::operator()(uint8_t* p) const
{
    ZUtils::CAllocator::theAllocator()->free(p);
}

ZUtils::Result ClipWriteStream::flushBuffer()
{
    if (mBuffered) {
        ZUtils::Result result = ZUtils::kSuccess;
        // A full buffer that becomes one new packet is handed over whole.
        if (mBuffered == mCapacity && mClip->writeTaken(mBufferOffset, mBuffer.get(), mBuffered, &result)) {
            mBuffer.release();
            mCapacity = 0;
        } else {
            uint32_t written = 0;
            result = mClip->writeAt(mBufferOffset, mBuffer.get(), mBuffered, &written);
        }
        // Cleared on failure too, so the same bytes are never handed over twice.
        mBuffered = 0;
        if (ZUtils::failed(result))
            return result;
    }
    mClip->setLastModified(static_cast<uint64_t>(time(nullptr)));
    mClip->markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ClipWriteStream::write(const void* data, uint32_t size, uint32_t* written, bool)
{
    *written = 0;
    // Nothing to keep (the buffer may not exist yet).
    if (size == 0)
        return ZUtils::kSuccess;
    if (size < kBufferSize) {
        // With 100000 bytes buffered, a write of 40000 would make 140000, above the 131072 of the
        // buffer, so the old bytes go out first and the new ones start a fresh run.
        if (mBuffered + size > kBufferSize) {
            if (ZUtils::Result result = flushBuffer(); ZUtils::failed(result))
                return result;
        }
        // A run of buffered bytes is contiguous, so only its first offset is kept.
        if (mBuffered == 0)
            mBufferOffset = mPosition;
        if (mBuffered + size > mCapacity && !growBuffer(mBuffered + size))
            return ZUtils::kFailure;
        memcpy(mBuffer.get() + mBuffered, data, size);
        mBuffered += size;
        mPosition += size;
        *written = size;
        return ZUtils::kSuccess;
    }
    // Earlier small writes must reach the clip before this one, which bypasses the buffer.
    if (ZUtils::Result result = flushBuffer(); ZUtils::failed(result))
        return result;
    ZUtils::Result result = mClip->writeAt(mPosition, data, size, written);
    mPosition += *written;
    return result;
}

bool ClipWriteStream::growBuffer(uint32_t needed)
{
    // From capacity 0 the first write gets exactly its size, say 300. Ten more bytes then need
    // 310, and doubling gives 600. From half the limit upwards the capacity goes straight to
    // kBufferSize.
    const uint32_t doubled = mCapacity < kBufferSize / 2 ? mCapacity * 2 : kBufferSize;
    const uint32_t capacity = std::max(needed, doubled);
    std::unique_ptr<uint8_t[], FreeBuffer> grown(
        static_cast<uint8_t*>(ZUtils::CAllocator::theAllocator()->allocate(capacity)));
    if (!grown)
        return false;
    if (mBuffered)
        memcpy(grown.get(), mBuffer.get(), mBuffered);
    mBuffer = std::move(grown);
    mCapacity = capacity;
    return true;
}

ZUtils::Result ClipWriteStream::setWriteListener(ZIO::WriteListener* listener)
{
    return listenUntilUnregistered<ZIO::WriteStream>(this, mListener, listener,
                                                     [this](ZIO::WriteListener* current) { current->writeDone(this); });
}

} // namespace ZStore
