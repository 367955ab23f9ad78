/*
 * Holds one run of clip bytes in a buffer from the store's allocator and codes it as a size
 * followed by the data. Buffer and length change together, so a null buffer goes with size 0. The
 * calls that change bytes for a user (adopt, setSize, write) mark the object modified, while
 * allocate does not, so persist can use it when reading.
 */
#include "ClipPacket.h"

#include <string.h>

#include "zio/StoredVersion.h"
#include "zstore/PersistentInfo.h"
#include "zstore/Storable.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// The largest packet a stored form may announce: a clip is below 4 GiB and packets
// are far smaller; a larger size read from stored data is refused before allocating.
constexpr size_t kMaxStoredPacketBytes = 0x7FFFFFFF;

uint8_t* newBuffer(uint32_t n)
{
    return n ? static_cast<uint8_t*>(ZUtils::CAllocator::theAllocator()->allocate(n)) : nullptr;
}

void freeBuffer(uint8_t* p)
{
    if (p)
        ZUtils::CAllocator::theAllocator()->free(p);
}

} // namespace

PacketImpl::~PacketImpl()
{
    freeBuffer(mData);
}

PacketImpl* PacketImpl::from(ZUtils::Unknown* object)
{
    return storedAs<PacketImpl>(object);
}

// The old buffer is freed first, so its bytes are gone even when the new allocation fails.
bool PacketImpl::allocate(uint32_t n)
{
    freeBuffer(mData);
    mData = newBuffer(n);
    mSize = mData ? n : 0;
    return mData || n == 0;
}

// `data` must not be the buffer already held, since that one is freed before the pointer is
// stored.
void PacketImpl::adopt(uint8_t* data, uint32_t n)
{
    freeBuffer(mData);
    mData = data;
    mSize = data ? n : 0;
    markModified();
}

uint32_t PacketImpl::setSize(uint32_t n)
{
    if (n == mSize)
        return n;
    // Allocating before freeing leaves the packet intact on failure. Growing 10 bytes to 16 copies
    // 10 and zeroes 6.
    uint8_t* data = newBuffer(n);
    if (n && !data)
        return mSize;
    uint32_t kept = n < mSize ? n : mSize;
    if (kept)
        memcpy(data, mData, kept);
    if (n > kept)
        memset(data + kept, 0, n - kept);
    freeBuffer(mData);
    mData = data;
    mSize = n;
    markModified();
    return n;
}

uint32_t PacketImpl::read(uint32_t offset, void* destination, uint32_t length) const
{
    if (offset >= mSize)
        return 0;
    // After the check above the subtraction cannot wrap, as offset + length could: with 100 bytes,
    // offset 90 and length 20 give 10.
    uint32_t count = length < mSize - offset ? length : mSize - offset;
    memcpy(destination, mData + offset, count);
    return count;
}

uint32_t PacketImpl::write(uint32_t offset, const void* source, uint32_t length)
{
    if (offset >= mSize)
        return 0;
    uint32_t count = length < mSize - offset ? length : mSize - offset;
    memcpy(mData + offset, source, count);
    markModified();
    return count;
}

void PacketImpl::markModified()
{
    ZUtils::Ptr<Storable> storable;
    if (ZUtils::succeeded(storable.query(this)))
        storable->setModified(true);
}

ZUtils::Result PacketImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    size_t size = mSize;
    ZUtils::Result result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // The limit is tested before the size is narrowed to 32 bits; allocate then sets mSize and
        // mData for codeData to fill.
        if (size > kMaxStoredPacketBytes || !allocate(static_cast<uint32_t>(size)))
            return ZUtils::kFailure;
    }
    return codec->codeData("data", mSize, mData);
}

} // namespace ZStore
