#include "CacheReadStreamImpl.h"

#include <string.h>

#include "IOLog.h"
#include "zsys23.h"

namespace ZIO {

CacheReadStreamImpl::CacheReadStreamImpl()
{
    mCache.create(CReadCache::kCLSID);
}

CacheReadStreamImpl::~CacheReadStreamImpl()
{
    if (mCurrent)
        mCurrent->removeUse();
}

ZUtils::Result CacheReadStreamImpl::openRange(CacheObject* object, uint64_t start, uint64_t end)
{
    if (mCurrent) {
        mCurrent->removeUse();
        mCurrent = nullptr;
    }
    mObject = object;
    mFile = dynamic_cast<FileObjectBase*>(object);
    mPosition = start;
    mEnd = end;
    mListener = nullptr;
    if (start > end) {
        // An empty stream, whatever the caller does with the failure.
        mEnd = start;
        return ZUtils::raiseError(ZUtils::kInvalidData, "A cached read range ends before it starts", ioCategory());
    }
    if (!mCache || !object || start == end)
        return ZUtils::kSuccess;
    ZUtils::Result result = mCache->getBlock(object, start, mCurrent.put());
    if (ZUtils::failed(result))
        return result;
    mCurrent->startLoad();
    readAhead();
    return ZUtils::kSuccess;
}

ZUtils::Ptr<CacheBlock> CacheReadStreamImpl::takeBlock(uint64_t offset)
{
    ZUtils::Ptr<CacheBlock> block;
    if (!mCache || offset >= mEnd)
        return block;
    if (mCurrent && offset >= mCurrent->getOffset() && offset - mCurrent->getOffset() < mCurrent->getCapacity())
        return block;
    if (ZUtils::failed(mCache->getBlock(mObject.get(), offset, block.put())))
        return block;
    if (!block->isReady()) {
        if (ZUtils::failed(block->startLoad()))
            mCache->evict(block.get(), mObject.get()); // a later access tries again
        else if (mListener)
            block->addReader(this);
    }
    block->removeUse(); // a block being read keeps a use of its own
    return block;
}

uint32_t CacheReadStreamImpl::readPastTheCache(uint8_t* destination, uint32_t wanted)
{
    if (!mFile)
        return 0;
    const bool large = wanted >= mFile->blockSize();
    if (!large && mSmallReadsLeft == 0)
        return 0;
    if (mCurrent && mPosition >= mCurrent->getOffset() && mPosition - mCurrent->getOffset() < mCurrent->getCapacity() &&
        mCurrent->isReady())
        return 0;
    const uint64_t left = mEnd - mPosition;
    const uint32_t copied =
        mFile->readAtOnce(mPosition, destination, wanted < left ? wanted : static_cast<uint32_t>(left));
    if (copied) {
        mBlocksSinceDirect = 0;
        mSmallReadsLeft = large ? kSmallReadsPastTheCache : mSmallReadsLeft - 1;
    }
    return copied;
}

void CacheReadStreamImpl::readAhead()
{
    // Right after a large read passed the cache by, the block after the one now
    // needed would most likely be passed by too (a small read between large ones);
    // from the second block in a row read through the cache on, reading ahead pays.
    if (mCurrent && mBlocksSinceDirect >= 2)
        takeBlock(mCurrent->getOffset() + mCurrent->getCapacity());
}

ZUtils::Result CacheReadStreamImpl::followPosition()
{
    if (mPosition >= mEnd)
        return ZUtils::kSuccess; // at the end the last block stays current
    if (mCurrent && mPosition >= mCurrent->getOffset() && mPosition - mCurrent->getOffset() < mCurrent->getCapacity())
        return ZUtils::kSuccess;
    ZUtils::Ptr<CacheBlock> next = takeBlock(mPosition);
    if (!next)
        return ZUtils::kFailure;
    next->addUse();
    if (mCurrent)
        mCurrent->removeUse();
    mCurrent = next;
    if (mBlocksSinceDirect < 2)
        ++mBlocksSinceDirect;
    readAhead();
    return ZUtils::kSuccess;
}

ZUtils::Result CacheReadStreamImpl::loadCurrent(bool wait, bool reloadFailed)
{
    // The current block may lie behind the position after reads that passed the
    // cache by.
    ZUtils::Result followed = followPosition();
    if (ZUtils::failed(followed))
        return followed;
    if (!mCurrent) // at the end of a range that never had a block
        return ZUtils::kFailure;
    if (wait) {
        ZUtils::Result result = mCurrent->loadAndWait();
        // A block whose read failed (or was invalidated by a write) is read again, a
        // few times at most: a read that keeps failing fails.
        for (int reloads = 0; ZUtils::failed(result) && reloadFailed && reloads < kMaxReloads; ++reloads) {
            result = mCurrent->reload();
            if (ZUtils::succeeded(result))
                result = mCurrent->loadAndWait();
        }
        return result;
    }
    ZUtils::Result result = mCurrent->startLoad();
    if (ZUtils::failed(result))
        return result;
    if (!mCurrent->isReady()) {
        ZIF_PollTasks(); // lets pending completions arrive once
        if (!mCurrent->isReady())
            return kNotYet;
    }
    return mCurrent->startLoad(); // the read's result, now that it is done
}

uint64_t CacheReadStreamImpl::availableInCurrent()
{
    uint64_t blockEnd = mCurrent->getOffset() + mCurrent->getValidSize();
    if (blockEnd > mEnd)
        blockEnd = mEnd;
    if (blockEnd <= mPosition) {
        mEnd = mPosition;
        return 0;
    }
    return blockEnd - mPosition;
}

ZUtils::Result CacheReadStreamImpl::read(void* buffer, uint32_t size, uint32_t* count, bool wait)
{
    uint32_t copied = 0;
    *count = 0;
    while (mPosition < mEnd) {
        if (const uint32_t direct = readPastTheCache(static_cast<uint8_t*>(buffer) + copied, size - copied)) {
            mPosition += direct;
            copied += direct;
            if (copied == size)
                break;
            continue;
        }
        ZUtils::Result result = loadCurrent(wait, true);
        if (result == kNotYet || ZUtils::failed(result)) {
            if (copied != 0)
                break;
            return result;
        }
        const uint64_t available = availableInCurrent();
        if (available == 0)
            break;
        uint32_t n = size - copied < available ? size - copied : static_cast<uint32_t>(available);
        memcpy(static_cast<uint8_t*>(buffer) + copied, currentData(), n);
        mPosition += n;
        copied += n;
        // A read that does not wait leaves the next block loading for the next call.
        // One that waits follows the position when it next reads through the cache:
        // reads of a block or more may pass the cache by.
        if (!wait) {
            followPosition();
            break;
        }
        if (copied == size)
            break;
    }
    *count = copied;
    return ZUtils::kSuccess;
}

ZUtils::Result CacheReadStreamImpl::advance(uint32_t skip, const void** data, uint32_t* size, bool wait)
{
    if (mPosition > mEnd || skip > mEnd - mPosition)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Attempting to seek past the end of a stream", ioCategory());
    mPosition += skip;
    *data = nullptr;
    *size = 0;
    if (mPosition == mEnd)
        return ZUtils::kSuccess;
    ZUtils::Result result = followPosition();
    if (ZUtils::failed(result))
        return result;
    result = loadCurrent(wait, false);
    if (result == kNotYet || ZUtils::failed(result))
        return result;
    const uint64_t available = availableInCurrent();
    if (available == 0)
        return ZUtils::kSuccess;
    *data = currentData();
    *size = static_cast<uint32_t>(available);
    return ZUtils::kSuccess;
}

ZUtils::Result CacheReadStreamImpl::setReadListener(ReadListener* listener)
{
    mListener = listener;
    if (listener && mCurrent)
        mCurrent->addReader(this);
    return ZUtils::kSuccess;
}

void CacheReadStreamImpl::onBlockReady()
{
    // The listener may drop the last outside reference to the stream while it reads.
    ZUtils::Ptr<ReadStream> keepAlive(this);
    while (mListener && mCurrent && mCurrent->isReady())
        mListener->readDone(this);
}

} // namespace ZIO
