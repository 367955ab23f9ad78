// The chunk layer of the binary codec: writing chunks and data blocks, and reading
// chunks, values and raw bytes with the checks that make a stream valid.
#include <string.h>

#include "BinaryCodecImpl.h"
#include "IOLog.h"
#include "zio/BinaryFormat.h"
#include "zio/MemoryStream.h"
#include "zio/ReadCache.h"
#include "zutils/Allocator.h"

namespace ZIO {

using namespace BinaryFormat;

namespace {

// The end of a data block's chunk (header and payload with padding) must keep the
// length within the header's 24 bits.
constexpr uint32_t kLargestChunk = kLengthMask + 1;

constexpr uint32_t alignUp(uint32_t value, uint32_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

} // namespace

// --- Writing ---------------------------------------------------------------------

ZUtils::Result CodecImpl::beginWrite(WriteStream* stream)
{
    if (!stream)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Codec::beginWrite needs a stream", ioCategory());
    writeLeftChunks();
    mRead = nullptr;
    mWrite = stream;
    mRoom = nullptr;
    mRoomAsked = false;
    mPosition = kHeaderSize;
    mLevel = 0;
    uint32_t written = 0;
    ZUtils::Result result = stream->write(kMagic, kMagicSize, &written, true);
    if (ZUtils::succeeded(result) && written != kMagicSize)
        result = ZUtils::raiseError(kFormatError, "Can't write magic number to stream", ioCategory());
    if (ZUtils::succeeded(result))
        result = allocateBuffer();
    mChunk = mBuffer;
    // A codec that could not begin codes nothing.
    if (ZUtils::failed(result)) {
        mWrite = nullptr;
        mRoom = nullptr;
    }
    return result;
}

ZUtils::Result CodecImpl::allocateBuffer()
{
    if (!mBuffer) {
        mBuffer = static_cast<uint8_t*>(ZUtils::CAllocator::theAllocator()->allocate(kBufferSize));
        if (!mBuffer)
            return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for the codec's buffer", ioCategory());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::reserveInNextChunk(uint32_t size, uint8_t** at)
{
    ZUtils::Result result = writeChunk(mLevel);
    if (ZUtils::failed(result))
        return result;
    if (size == 8) {
        memset(mChunk + mPosition, 0, 4);
        mPosition = 8;
    }
    *at = mChunk + mPosition;
    mPosition += size;
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::writeRun(const void* values, uint32_t count, uint32_t size)
{
    const uint8_t* from = static_cast<const uint8_t*>(values);
    // A run over several chunks: the stream makes room for all of them at once (each
    // chunk adds at most its header and its padding).
    const uint64_t total = uint64_t(count) * size;
    if (total > kChunkBufferSize && !mRoomAsked) {
        // Asked once per stream, and only for long runs: the cast costs more than
        // writing a small object.
        mRoom = dynamic_cast<WriteRoom*>(mWrite.get());
        mRoomAsked = true;
    }
    if (mRoom && total > kChunkBufferSize) {
        const uint64_t chunks = total / (kChunkBufferSize - kHeaderSize - kChunkAlignment) + 2;
        const uint64_t room =
            uint64_t(mChunk - mBuffer) + mPosition + total + chunks * (kHeaderSize + kChunkAlignment + size);
        if (room <= 0xFFFFFFFFu)
            mRoom->reserveRoom(uint32_t(room));
    }
    while (count) {
        // The first value goes where a single value would (aligned, perhaps in a new
        // chunk); the values after it that fit in the chunk follow it directly.
        uint8_t* at = nullptr;
        ZUtils::Result result = reserve(size, &at);
        if (ZUtils::failed(result))
            return result;
        uint32_t more = (kChunkBufferSize - mPosition) / size;
        if (more > count - 1)
            more = count - 1;
        uint32_t bytes = (more + 1) * size;
        if (more < count - 1 && bytes >= kStraightCopy) {
            // The run fills the chunk, which the next value would end: the chunk goes
            // out now, with these values taken from the caller instead of the buffer.
            mPosition -= size;
            uint32_t end = mPosition + bytes;
            result = writeChunkParts(makeHeader(end - kHeaderSize, mLevel, false), from, bytes,
                                     alignUp(end, kChunkAlignment) - end);
            if (ZUtils::failed(result))
                return result;
        } else {
            memcpy(at, from, bytes);
            mPosition += more * size;
        }
        from += bytes;
        count -= more + 1;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::writeChunk(uint32_t newLevel)
{
    if (newLevel > kMaxLevel)
        return ZUtils::raiseError(kFormatError, "Format error: groups nested deeper than 127 levels", ioCategory());
    const uint64_t zeros = 0;
    memcpy(mChunk + mPosition, &zeros, sizeof zeros);
    storeLittleEndian<uint32_t>(mChunk, makeHeader(mPosition - kHeaderSize, mLevel, newLevel < mLevel));
    mChunk += alignUp(mPosition, kChunkAlignment);
    mLevel = newLevel;
    mPosition = kHeaderSize;
    // The next chunk may grow to the full chunk size.
    if (mChunk > mBuffer + kChunkBufferSize)
        return writeEndedChunks();
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::writeEndedChunks()
{
    uint32_t size = static_cast<uint32_t>(mChunk - mBuffer);
    mChunk = mBuffer;
    return writeAll(mBuffer, size);
}

void CodecImpl::writeLeftChunks()
{
    if (mWrite && mChunk != mBuffer)
        writeEndedChunks();
}

ZUtils::Result CodecImpl::writeBlock(const void* data, uint32_t size)
{
    if (size <= kChunkBufferSize - mPosition) {
        if (size)
            memcpy(mChunk + mPosition, data, size);
        mPosition += size;
        return writeChunk(mLevel);
    }
    // Too large for the buffer: the header and the buffered payload, the block, then
    // the padding, with the padding counted in the length. A block beyond the 24-bit
    // length goes on in further chunks of the same level.
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (size) {
        uint32_t piece = size < kLargestChunk - mPosition ? size : kLargestChunk - mPosition;
        uint32_t end = mPosition + piece;
        uint32_t paddedEnd = alignUp(end, kChunkAlignment);
        ZUtils::Result result =
            writeChunkParts(makeHeader(paddedEnd - kHeaderSize, mLevel, false), bytes, piece, paddedEnd - end);
        if (ZUtils::failed(result))
            return result;
        bytes += piece;
        size -= piece;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::writeChunkParts(uint32_t header, const uint8_t* tail, uint32_t tailSize, uint32_t padding)
{
    static const uint8_t kZeros[kChunkAlignment] = {};
    storeLittleEndian<uint32_t>(mChunk, header);
    ZUtils::Result result = writeAll(mBuffer, static_cast<uint32_t>(mChunk - mBuffer) + mPosition);
    mChunk = mBuffer;
    if (ZUtils::succeeded(result))
        result = writeAll(tail, tailSize);
    if (ZUtils::succeeded(result))
        result = writeAll(kZeros, padding);
    mPosition = kHeaderSize;
    return result;
}

ZUtils::Result CodecImpl::writeAll(const void* data, uint32_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t remaining = size;
    while (remaining) {
        uint32_t written = 0;
        ZUtils::Result result = mWrite->write(bytes, remaining, &written, true);
        if (ZUtils::failed(result))
            return ZUtils::raiseErrorf(kFormatError, ioCategory(), "Format error: can't write %d bytes to stream",
                                       static_cast<int>(remaining));
        if (written == 0)
            break;
        bytes += written;
        remaining -= written < remaining ? written : remaining;
    }
    if (remaining)
        return ZUtils::raiseError(kFormatError, "Format error: can't write chunk", ioCategory());
    return ZUtils::kSuccess;
}

// --- Reading ---------------------------------------------------------------------

ZUtils::Result CodecImpl::beginRead(ReadStream* stream)
{
    if (!stream)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Codec::beginRead needs a stream", ioCategory());
    writeLeftChunks();
    mWrite = nullptr;
    mRoom = nullptr;
    mRead = stream;
    mBytes = nullptr;
    mDirect = false;
    mFill = 0;
    mPosition = 0;
    mLevel = 0;
    mEnd = false;
    mClose = false;
    // Only the magic: what follows may be a long run that is read straight.
    mReadExactly = true;
    ZUtils::Result result = refill(kMagicSize, 0);
    mReadExactly = false;
    if (result == kEnd || (result == ZUtils::kSuccess && memcmp(mBytes + mPosition, kMagic, kMagicSize) != 0))
        result = ZUtils::raiseError(
            kFormatError, "Stream magic number missing or corrupt: this codec implementation cannot read this stream",
            ioCategory());
    if (ZUtils::failed(result)) {
        // A codec that could not begin codes nothing.
        mRead = nullptr;
        return result;
    }
    mPosition += kMagicSize;
    mConsumed = 0;
    mChunkSize = 0;
    return ZUtils::kSuccess;
}

uint64_t CodecImpl::readBound()
{
    if (!mRead)
        return kUnknownReadBound;
    const uint64_t atHand = mBytes ? mFill - mPosition : 0;
    if (mEnd)
        return atHand;
    // What the stream still holds from its own position on: a memory stream's unread
    // bytes, or the rest of a cached file's range.
    uint64_t held = 0;
    ZUtils::Ptr<DataStream> memory;
    ZUtils::Ptr<CacheReadStream> cached;
    if (ZUtils::succeeded(memory.query(mRead.get())))
        held = memory->available();
    else if (ZUtils::succeeded(cached.query(mRead.get())))
        held = cached->bytesLeft();
    else
        return kUnknownReadBound;
    // A stream that lends its bytes stands at the start of the piece it lent.
    if (mDirect)
        return held > mPosition ? held - mPosition : 0;
    return atHand + held;
}

ZUtils::Result CodecImpl::refill(uint32_t need, uint32_t skip)
{
    if (mFill - mPosition >= static_cast<uint64_t>(need) + skip) {
        consume(skip);
        return ZUtils::kSuccess;
    }
    if (!mBytes) {
        // The first time: does the stream lend its bytes?
        const void* data = nullptr;
        uint32_t size = 0;
        ZUtils::Result result = mRead->advance(0, &data, &size, true);
        if (result == ZUtils::kNotImplemented) {
            result = allocateBuffer();
            if (ZUtils::failed(result))
                return result;
            mBytes = mBuffer;
        } else if (ZUtils::failed(result)) {
            return result;
        } else {
            mDirect = true;
            mBytes = static_cast<const uint8_t*>(data);
            mFill = size;
        }
    }
    uint32_t taken = skip < mFill - mPosition ? skip : mFill - mPosition;
    consume(taken);
    skip -= taken;
    if (mDirect) {
        while (mPosition == mFill && (skip || need)) {
            // The lent piece is used up: the next one.
            const void* data = nullptr;
            uint32_t size = 0;
            ZUtils::Result result = mRead->advance(mFill, &data, &size, true);
            if (ZUtils::failed(result))
                return result;
            mPosition = 0;
            if (!data || size == 0) {
                mFill = 0;
                return kEnd;
            }
            mBytes = static_cast<const uint8_t*>(data);
            mFill = size;
            taken = skip < mFill ? skip : mFill;
            consume(taken);
            skip -= taken;
        }
        if (mFill - mPosition >= need)
            return ZUtils::kSuccess;
        // A value runs over the end of the lent piece.
        ZUtils::Result result = readThroughBuffer();
        if (ZUtils::failed(result))
            return result;
    }
    // Buffered: keep the unread bytes, then read behind them.
    uint32_t unread = mFill - mPosition;
    if (mPosition)
        memmove(mBuffer, mBuffer + mPosition, unread);
    mPosition = 0;
    mFill = unread;
    while (skip) {
        uint32_t got = 0;
        uint32_t wanted = kChunkBufferSize;
        if (mReadExactly && uint64_t(skip) + need < wanted)
            wanted = skip + need;
        ZUtils::Result result = mRead->read(mBuffer, wanted, &got, true);
        if (ZUtils::failed(result))
            return result;
        if (got == 0)
            return kEnd;
        taken = skip < got ? skip : got;
        mConsumed += taken;
        skip -= taken;
        memmove(mBuffer, mBuffer + taken, got - taken);
        mFill = got - taken;
    }
    while (mFill < need) {
        uint32_t got = 0;
        uint32_t wanted = mReadExactly ? need - mFill : kChunkBufferSize - mFill;
        ZUtils::Result result = mRead->read(mBuffer + mFill, wanted, &got, true);
        if (ZUtils::failed(result))
            return result;
        if (got == 0)
            return kEnd;
        mFill += got;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::readThroughBuffer()
{
    // The stream still stands at the start of the lent piece: move it to the first
    // unread byte, from where reads go on.
    const void* data = nullptr;
    uint32_t size = 0;
    ZUtils::Result result = mRead->advance(mPosition, &data, &size, true);
    if (ZUtils::failed(result))
        return result;
    result = allocateBuffer();
    if (ZUtils::failed(result))
        return result;
    mDirect = false;
    mBytes = mBuffer;
    mFill = 0;
    mPosition = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::peekHeader(uint32_t* header)
{
    ZUtils::Result result = refill(kHeaderSize, 0);
    if (result != ZUtils::kSuccess)
        return result;
    *header = loadLittleEndian<uint32_t>(mBytes + mPosition);
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::enterChunkSlow(bool check, uint32_t expectedLevel)
{
    uint32_t padding = (0u - mConsumed) & (kChunkAlignment - 1);
    if (padding && !mEnd) {
        ZUtils::Result result = refill(0, padding);
        if (result == kEnd)
            return ZUtils::raiseError(kFormatError, "Format error: unexpected end-of-file", ioCategory());
        if (ZUtils::failed(result))
            return result;
    }
    if (mConsumed != mChunkSize)
        return ZUtils::raiseError(
            kFormatError, "Format error: starting new chunk when current chunk has not been consumed", ioCategory());
    if (check && expectedLevel < mLevel && !mClose)
        return ZUtils::raiseError(kFormatError, "Format error: reducing level but current chunk has not been closed",
                                  ioCategory());
    uint32_t header = 0;
    ZUtils::Result result = mEnd ? kEnd : peekHeader(&header);
    if (ZUtils::failed(result))
        return result;
    if (result == kEnd) {
        mEnd = true;
        header = 0;
    }
    // Empty continuation chunks of this level are passed over when moving to another.
    while (!mEnd && headerLevel(header) == mLevel && headerLength(header) == 0 && !headerClose(header) &&
           expectedLevel != mLevel) {
        result = refill(0, kChunkAlignment);
        if (result == ZUtils::kSuccess)
            result = peekHeader(&header);
        if (ZUtils::failed(result))
            return result;
        if (result == kEnd) {
            mEnd = true;
            header = 0;
        }
    }
    if (check && headerLevel(header) != expectedLevel)
        return ZUtils::raiseErrorf(kFormatError, ioCategory(),
                                   "Format error: new chunk (level %d) doesn't match expected level %d",
                                   static_cast<int>(headerLevel(header)), static_cast<int>(expectedLevel));
    mLevel = headerLevel(header);
    mChunkSize = chunkSize(header);
    mClose = headerClose(header);
    if (mEnd) {
        // An empty level-0 chunk stands for the end; there are no bytes to consume.
        mConsumed = mChunkSize;
    } else {
        mPosition += kHeaderSize;
        mConsumed = kHeaderSize;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::readValueSlow(uint32_t size, const uint8_t** at)
{
    for (;;) {
        if (mEnd)
            return ZUtils::raiseError(kFormatError, nullptr, ioCategory());
        uint32_t gap = (0u - mConsumed) & (size - 1);
        if (mConsumed + gap >= mChunkSize) {
            ZUtils::Result result = enterChunk(true, mLevel);
            if (ZUtils::failed(result))
                return result;
            continue;
        }
        if (mChunkSize - mConsumed - gap < size)
            return ZUtils::raiseError(kFormatError, "Format error: chunk too small for primitive", ioCategory());
        ZUtils::Result result = refill(size, gap);
        if (result == kEnd)
            return ZUtils::raiseError(kFormatError, "Unexpected EOF", ioCategory());
        if (ZUtils::failed(result))
            return result;
        *at = mBytes + mPosition;
        consume(size);
        return ZUtils::kSuccess;
    }
}

ZUtils::Result CodecImpl::readRun(void* values, uint32_t count, uint32_t size)
{
    uint8_t* to = static_cast<uint8_t*>(values);
    // A long run read through the buffer takes from the stream only the bytes it
    // needs between chunks, so that the values of each chunk can come straight.
    struct ExactReads {
        bool& on;
        ~ExactReads() { on = false; }
    } exactReads{mReadExactly};
    mReadExactly = uint64_t(count) * size >= kStraightCopy;
    while (count) {
        // The first value is read as a single value would be; the values after it
        // that lie in the same chunk and in the bytes at hand are copied with it.
        const uint8_t* at = nullptr;
        ZUtils::Result result = readValue(size, &at);
        if (ZUtils::failed(result))
            return result;
        uint32_t more = (mChunkSize - mConsumed) / size;
        uint32_t atHand = (mFill - mPosition) / size;
        if (more > atHand)
            more = atHand;
        if (more > count - 1)
            more = count - 1;
        memcpy(to, at, size_t(more + 1) * size);
        consume(more * size);
        to += size_t(more + 1) * size;
        count -= more + 1;
        uint32_t straight = straightBytes(uint64_t(count) * size, size);
        if (straight) {
            result = readStraight(to, straight);
            if (ZUtils::failed(result))
                return result;
            to += straight;
            count -= straight / size;
        }
    }
    return ZUtils::kSuccess;
}

uint32_t CodecImpl::straightBytes(uint64_t size, uint32_t unit) const
{
    if (mDirect || mEnd || mPosition != mFill)
        return 0;
    uint32_t inChunk = mChunkSize > mConsumed ? mChunkSize - mConsumed : 0;
    uint32_t n = size < inChunk ? static_cast<uint32_t>(size) : inChunk;
    n -= n % unit;
    return n >= kStraightCopy ? n : 0;
}

ZUtils::Result CodecImpl::readStraight(uint8_t* out, uint32_t size)
{
    while (size) {
        uint32_t got = 0;
        ZUtils::Result result = mRead->read(out, size, &got, true);
        if (ZUtils::failed(result))
            return result;
        if (got == 0)
            return ZUtils::raiseError(kFormatError, "Unexpected EOF", ioCategory());
        if (got > size)
            got = size;
        out += got;
        size -= got;
        mConsumed += got;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::readBytes(void* out, uint32_t size)
{
    // A block at the very start of the stream lies in the first chunk, even when it
    // is empty and no byte of it makes the reader enter that chunk.
    if (mChunkSize == 0 && !mEnd) {
        ZUtils::Result result = enterChunk(true, mLevel);
        if (ZUtils::failed(result))
            return result;
    }
    ZUtils::Result result = readRawBytes(out, size);
    if (ZUtils::failed(result))
        return result;
    return enterChunk(true, mLevel);
}

ZUtils::Result CodecImpl::readRawBytes(void* out, uint32_t size)
{
    uint8_t* to = static_cast<uint8_t*>(out);
    while (size) {
        if (mEnd)
            return ZUtils::raiseError(kFormatError, "Unexpected EOF", ioCategory());
        if (mConsumed >= mChunkSize) {
            ZUtils::Result result = enterChunk(true, mLevel);
            if (ZUtils::failed(result))
                return result;
            continue;
        }
        uint32_t n = size;
        if (mChunkSize - mConsumed < n)
            n = mChunkSize - mConsumed;
        if (mFill - mPosition < n)
            n = mFill - mPosition;
        if (n == 0) {
            uint32_t straight = straightBytes(size, 1);
            if (straight) {
                ZUtils::Result result = readStraight(to, straight);
                if (ZUtils::failed(result))
                    return result;
                to += straight;
                size -= straight;
                continue;
            }
            ZUtils::Result result = refill(1, 0);
            if (result == kEnd)
                return ZUtils::raiseError(kFormatError, "Unexpected EOF", ioCategory());
            if (ZUtils::failed(result))
                return result;
            continue;
        }
        memcpy(to, mBytes + mPosition, n);
        consume(n);
        to += n;
        size -= n;
    }
    return ZUtils::kSuccess;
}

void CodecImpl::skipBackTo(uint32_t level)
{
    while (mLevel > level && !mEnd) {
        uint32_t rest = mChunkSize - mConsumed;
        if (rest && refill(0, rest) != ZUtils::kSuccess) {
            mEnd = true;
            mLevel = 0;
            return;
        }
        ZUtils::Result result = mClose ? enterChunk(true, mLevel - 1) : enterChunk(false, mLevel);
        if (ZUtils::failed(result))
            return;
    }
}

} // namespace ZIO
