// The binary persistence codec ("ZIO::CBinaryCodec") over byte streams in the
// "CORV0200" chunk format of zio/BinaryFormat.h.
//
// Writing collects the fields of one level in a chunk of at most 32 KB and ends the
// chunk whenever the level changes, the chunk is full, a data block ends or the owner
// calls syncLevel. Ended chunks stay in the buffer behind each other, their headers
// patched in place, and go to the stream together: when the buffer has no room for
// another full chunk, at syncLevel, before a long run or block that goes out
// straight, and when the codec begins anew or goes away. Reading walks the chunks with the level checks that make a
// stream valid; streams that keep their bytes in memory are read without copying
// (advance), others through a 32 KB buffer.
//
// Bookkeeping of the reader: alignment and padding are counted from the start of the
// current chunk (`consumed`), which lies at a multiple of 8 from the stream start, so
// the buffer itself may start anywhere.
#pragma once

#include <stdint.h>
#include <string.h>

#include "ValueCodec.h"
#include "streams/WriteRoom.h"
#include "zio/BinaryFormat.h"
#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "zutils/Ptr.h"

namespace ZIO {

class CodecImpl : public ValueCodec<CodecImpl> {
public:
    CodecImpl() = default;
    ~CodecImpl() override;

    ZUtils::Result beginRead(ReadStream* stream) override;
    ZUtils::Result beginWrite(WriteStream* stream) override;
    ZUtils::Result beginGroup(const char* name) override;
    ZUtils::Result endGroup(const char* name) override;
    ZUtils::Result codeUUID(const char* name, ZUtils::UUID* value) override;
    ZUtils::Result codeSymbol(const char* name, uint32_t* symbol) override;
    ZUtils::Result codeString(const char* name, uint32_t size, char* text) override;
    ZUtils::Result codeData(const char* name, uint32_t size, void* data) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags) override;
    ZUtils::Result syncLevel() override;
    // What the codec's buffer and the stream behind it still hold (a memory stream or a
    // cached file's range); unknown for other streams.
    uint64_t readBound() override;

private:
    // refill's answer when the stream ended before the bytes asked for.
    static constexpr ZUtils::Result kEnd = 1;
    // Runs of values and data blocks of at least this many bytes in one chunk pass
    // between the stream and the caller's memory without a copy in the buffer.
    static constexpr uint32_t kStraightCopy = 4096;
    // The size of mBuffer: the ended chunks not yet written and a full chunk behind
    // them, then room for the 8-byte zero stores that pad the bytes written last.
    static constexpr uint32_t kBufferSize = 2 * BinaryFormat::kChunkBufferSize + BinaryFormat::kChunkAlignment;

    template <typename T>
    ZUtils::Result codeScalar(T* value);
    template <typename T>
    ZUtils::Result codeArray(uint32_t count, T* values);
    // The coders of ValueCodec; the kind is not stored.
    friend class ValueCodec<CodecImpl>;
    template <typename T>
    ZUtils::Result codeNumber(const char*, const char*, T* value)
    {
        return codeScalar(value);
    }
    template <typename T>
    ZUtils::Result codeNumbers(const char*, const char*, uint32_t count, T* values)
    {
        return codeArray(count, values);
    }
    ZUtils::Result codeRun(const char*, const char*, float* run, uint32_t count) { return codeArray(count, run); }

    // --- Writing.
    // Reserves `size` bytes aligned to `size` in the chunk buffer (ending the chunk
    // first when they do not fit) and stores where they go in *at.
    ZUtils::Result reserve(uint32_t size, uint8_t** at)
    {
        *at = roomFor(size, size);
        return *at ? ZUtils::kSuccess : reserveInNextChunk(size, at);
    }
    // ... when they do not fit in the chunk.
    ZUtils::Result reserveInNextChunk(uint32_t size, uint8_t** at);
    // Where `size` bytes aligned to `alignment` go when they fit in the current chunk
    // (reserved); otherwise null.
    uint8_t* roomFor(uint32_t alignment, uint32_t size)
    {
        // The members are read once, before the byte stores that could alias them.
        const uint32_t position = mPosition;
        uint32_t gap = (0u - position) & (alignment - 1);
        if (BinaryFormat::kChunkBufferSize - position < gap + size)
            return nullptr;
        uint8_t* end = mChunk + position;
        mPosition = position + gap + size;
        // The gap's zero bytes in one store (the buffer has room for it behind its end).
        const uint64_t zeros = 0;
        memcpy(end, &zeros, sizeof zeros);
        return end + gap;
    }
    // Ends the current chunk and continues at `newLevel`.
    ZUtils::Result writeChunk(uint32_t newLevel);
    // Writes the ended chunks to the stream; the next chunk starts the buffer.
    ZUtils::Result writeEndedChunks();
    // When a writing codec begins anew or goes away: its ended chunks still go to its
    // stream, as they would have when each was written at its end.
    void writeLeftChunks();
    // `count` values of `size` bytes, stored as they are in memory (little-endian
    // hosts): the bytes of the values coded one by one, copied in runs.
    ZUtils::Result writeRun(const void* values, uint32_t count, uint32_t size);
    // A data block: the bytes end the current chunk.
    ZUtils::Result writeBlock(const void* data, uint32_t size);
    // Writes the ended chunks, then a chunk whose payload is the buffered bytes
    // followed by `tailSize` bytes from `tail` and `padding` zero bytes, under
    // `header`, without copying the tail into the buffer; the next chunk starts the
    // buffer.
    ZUtils::Result writeChunkParts(uint32_t header, const uint8_t* tail, uint32_t tailSize, uint32_t padding);
    // Writes all bytes to the stream, or fails.
    ZUtils::Result writeAll(const void* data, uint32_t size);
    ZUtils::Result writeObject(const char* name, void** object) override;

    // --- Reading.
    // Makes `need` bytes available at the position after skipping `skip` bytes:
    // 0, kEnd, or a failure.
    ZUtils::Result refill(uint32_t need, uint32_t skip);
    // Leaves direct mode: the rest of the stream is read through a buffer of our own.
    ZUtils::Result readThroughBuffer();
    ZUtils::Result allocateBuffer();
    void consume(uint32_t n)
    {
        mPosition += n;
        mConsumed += n;
    }
    // Moves to the next chunk; with `check`, it must be at `expectedLevel` and the
    // current chunk must be closed when the level goes down.
    ZUtils::Result enterChunk(bool check, uint32_t expectedLevel)
    {
        // Mostly the current chunk is used up and the next header, of the level
        // expected, is at hand.
        using namespace BinaryFormat;
        uint32_t padding = (0u - mConsumed) & (kChunkAlignment - 1);
        if (check && !mEnd && mConsumed + padding == mChunkSize && mFill - mPosition >= padding + kHeaderSize &&
            (expectedLevel >= mLevel || mClose)) {
            uint32_t header = loadLittleEndian<uint32_t>(mBytes + mPosition + padding);
            if (headerLevel(header) == expectedLevel) {
                mPosition += padding + kHeaderSize;
                mLevel = expectedLevel;
                mChunkSize = chunkSize(header);
                mClose = headerClose(header);
                mConsumed = kHeaderSize;
                return ZUtils::kSuccess;
            }
        }
        return enterChunkSlow(check, expectedLevel);
    }
    ZUtils::Result enterChunkSlow(bool check, uint32_t expectedLevel);
    // Reads the next chunk header without consuming it: 0, or kEnd.
    ZUtils::Result peekHeader(uint32_t* header);
    // Stores in *at where the next value of `size` bytes lies in the buffer.
    ZUtils::Result readValue(uint32_t size, const uint8_t** at)
    {
        *at = bytesAtHand(size, size);
        return *at ? ZUtils::kSuccess : readValueSlow(size, at);
    }
    ZUtils::Result readValueSlow(uint32_t size, const uint8_t** at);
    // Where the next `size` bytes aligned to `alignment` lie in the buffer when they
    // are in the current chunk and at hand (consumed); otherwise null.
    const uint8_t* bytesAtHand(uint32_t alignment, uint32_t size)
    {
        uint32_t gap = (0u - mConsumed) & (alignment - 1);
        if (mEnd || mConsumed + gap + size > mChunkSize || mFill - mPosition < gap + size)
            return nullptr;
        consume(gap);
        const uint8_t* at = mBytes + mPosition;
        consume(size);
        return at;
    }
    // Reads `count` values of `size` bytes as writeRun stores them.
    ZUtils::Result readRun(void* values, uint32_t count, uint32_t size);
    // Reads raw bytes (a data block), then enters the chunk that follows it.
    ZUtils::Result readBytes(void* out, uint32_t size);
    // Reads raw bytes over as many chunks of the current level as they take.
    ZUtils::Result readRawBytes(void* out, uint32_t size);
    // The number of bytes, up to `size` and a multiple of `unit`, that are read from
    // the stream straight into the caller's memory: bytes of the current chunk, when
    // reading through the buffer has used up what the buffer holds and they are many
    // (kStraightCopy); otherwise 0.
    uint32_t straightBytes(uint64_t size, uint32_t unit) const;
    // Reads those `size` bytes of the current chunk from the stream into `out`.
    ZUtils::Result readStraight(uint8_t* out, uint32_t size);
    // Passes over whole chunks until the level is back at `level`.
    void skipBackTo(uint32_t level);
    ZUtils::Result readObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid,
                              void** object) override;

    // Logs the failure of an object's coding.
    void reportFailure(const char* prefix, const char* name, const ZUtils::UUID& clsid, uint32_t version);
    // The mark that opens every coded object: kObjectInFull or a reference, and the
    // object's number in the stream.
    ZUtils::Result codeObjectMark(uint8_t* flag, uint32_t* streamId);
    // What opens the chunk of an object in full: its class id and stored version.
    ZUtils::Result codeClassHead(PersistentInfo* info);

    // The write stream's face for making room ahead, when it has one (held by mWrite),
    // once it was asked for (mRoomAsked).
    WriteRoom* mRoom = nullptr;
    bool mRoomAsked = false;
    uint32_t mLevel = 0;
    uint32_t mChunkSize = 0;
    uint32_t mFill = 0;
    uint32_t mPosition = 0;
    uint32_t mConsumed = 0;
    bool mClose = false;
    bool mEnd = false;
    bool mDirect = false;
    // Reading through the buffer takes only the bytes asked for, not a full buffer
    // (while a long run of values is read).
    bool mReadExactly = false;
    // The buffer allocated here (the writer's chunks, the reader's copy buffer).
    uint8_t* mBuffer = nullptr;
    // Writing: the current chunk in mBuffer, behind the ended ones; mPosition counts
    // from its start.
    uint8_t* mChunk = nullptr;
    // The bytes being read: mBuffer, or the piece lent by the stream in direct mode.
    const uint8_t* mBytes = nullptr;
};

extern template class ValueCodec<CodecImpl>;

} // namespace ZIO
