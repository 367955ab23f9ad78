// The streams a clip opens: a read stream that holds one packet at a time, and a
// write stream that gathers small writes in its own buffer before handing them to
// the clip.
#pragma once

#include <stdint.h>

#include <memory>

#include "ClipImpl.h"
#include "FileDatabase.h"
#include "zio/Streams.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class ClipReadStream final : public ZUtils::Implement<ZIO::ReadStream> {
public:
    // Reads from `offset`, at most `allowance` bytes.
    ClipReadStream(ClipImpl* clip, uint32_t offset, uint32_t allowance);

    // True when a packet holds the position (without loading it).
    bool atPacket();
    // Takes the packet holding the position as the current one; false when none.
    bool seekPacket();
    // Reads the rest of the stored packet at the position straight from a file
    // database when the read wants all of it and the packet is not loaded; the
    // count read (0 when it cannot).
    uint32_t readStored(uint8_t* out, uint32_t wanted);

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener* listener) override;

private:
    ZUtils::Ptr<ClipImpl> mClip;
    ZUtils::Ptr<Database> mDatabase;
    // The database when it is a file database (held by mDatabase).
    ZFileDatabase* mFileDatabase = nullptr;
    ZUtils::Ptr<ZIO::Persistent> mPacketObject;
    PacketImpl* mPacket = nullptr;
    uint32_t mPacketOffset = 0;
    uint32_t mPosition;
    uint32_t mAllowance;
    ZUtils::Ptr<ZIO::ReadListener> mListener;
};

class ClipWriteStream final : public ZUtils::Implement<ZIO::WriteStream> {
public:
    static constexpr uint32_t kBufferSize = 0x20000;

    ClipWriteStream(ClipImpl* clip, uint32_t offset) : mClip(clip), mPosition(offset) {}
    // Hands the buffered bytes to the clip.
    ~ClipWriteStream() override;

    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool wait) override;
    ZUtils::Result setWriteListener(ZIO::WriteListener* listener) override;

private:
    ZUtils::Result flushBuffer();
    // Makes room for `needed` buffered bytes (at most kBufferSize), keeping those there;
    // false without memory.
    bool growBuffer(uint32_t needed);

    ZUtils::Ptr<ClipImpl> mClip;
    uint32_t mPosition;
    ZUtils::Ptr<ZIO::WriteListener> mListener;
    // Frees a buffer of the store's allocator.
    struct FreeBuffer {
        void operator()(uint8_t* p) const;
    };

    // Grown as the writes need, up to kBufferSize: most clips are written in a few
    // small writes, and a stream of the whole size for each would be allocated and
    // touched afresh every time. Made first of the size of the first write (a clip is
    // mostly written in one), and from the store's allocator, so that a buffer that
    // the written bytes fill becomes the new packet's bytes without a copy.
    std::unique_ptr<uint8_t[], FreeBuffer> mBuffer;
    uint32_t mCapacity = 0;
    uint32_t mBufferOffset = 0;
    uint32_t mBuffered = 0;
};

} // namespace ZStore
