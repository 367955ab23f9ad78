#include "CacheBlockImpl.h"

#include <utility>

#include "CacheBlockPool.h"
#include "ReadCacheImpl.h"
#include "zsys23.h"

namespace ZIO {

CacheBlockImpl::CacheBlockImpl(ReadCacheImpl* cache, CacheObject* object, uint64_t offset, uint32_t size,
                               uint32_t capacity)
    : mEvent(CacheBlockPool::instance().takeEvent()), mCache(cache), mObject(object), mOffset(offset), mSize(size),
      mCapacity(capacity), mData(CacheBlockPool::instance().takeBuffer(capacity))
{}

CacheBlockImpl::~CacheBlockImpl()
{
    for (CacheReader* reader : mReaders)
        reader->release();
    // Nobody waits any more: a waiter holds a reference.
    CacheBlockPool::instance().giveBuffer(mData, mCapacity);
    CacheBlockPool::instance().giveEvent(mEvent);
}

ZUtils::Result CacheBlockImpl::startLoad()
{
    if (mLoading)
        return ZUtils::kSuccess;
    if (isReady())
        return mResult;
    if (!mObject) {
        // The object has gone: the block can never be read.
        mResult = ZUtils::kFailure;
        mReady = true;
        ZIF_SetEventCoop(mEvent);
        return mResult;
    }
    // The block keeps itself, and a use, until its read has completed.
    addRef();
    addUse();
    mLoading = true;
    if (mSize == 0) {
        uint64_t objectSize = mObject->size();
        uint64_t left = objectSize > mOffset ? objectSize - mOffset : 0;
        mSize = left < mCapacity ? static_cast<uint32_t>(left) : mCapacity;
    }
    return mObject->readBlock(this);
}

void CacheBlockImpl::complete(uint32_t bytesRead, ZUtils::Result result)
{
    mSize = bytesRead;
    mResult = mStaleRead ? ZUtils::kFailure : result;
    mStaleRead = false;
    mLoading = false;
    mReady = true;
    ZIF_SetEventCoop(mEvent);
    if (!mReaders.empty())
        postReadyCallback();
    removeUse();
    release(); // the reference taken by startLoad; this may be the last
}

ZUtils::Result CacheBlockImpl::wait()
{
    ZIF_WaitEventCoop(mEvent);
    return mResult;
}

ZUtils::Result CacheBlockImpl::loadAndWait()
{
    if (isReady())
        return mResult;
    ZUtils::Result result = startLoad();
    if (ZUtils::failed(result))
        return result;
    return wait();
}

ZUtils::Result CacheBlockImpl::reload()
{
    ZIF_ResetEventCoop(mEvent);
    mReady = false;
    mResult = 1;
    return startLoad();
}

bool CacheBlockImpl::isReady()
{
    return mReady;
}

void CacheBlockImpl::invalidate()
{
    mResult = ZUtils::kFailure;
    if (mLoading)
        mStaleRead = true;
}

bool CacheBlockImpl::isValid()
{
    return isReady() && ZUtils::succeeded(mResult);
}

ZUtils::Result CacheBlockImpl::getObject(CacheObject** object)
{
    *object = mObject;
    if (!mObject)
        return ZUtils::kFailure;
    mObject->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result CacheBlockImpl::addReader(CacheReader* reader)
{
    if (mReaders.indexOf(reader) == ZUtils::VectorBase::kNoIndex &&
        mReaders.add(reader) != ZUtils::VectorBase::kNoIndex)
        reader->addRef();
    ZUtils::Result result = startLoad();
    if (isReady())
        postReadyCallback();
    return result;
}

void CacheBlockImpl::postReadyCallback()
{
    ZMessage::CCallbackQueue queue;
    if (queue)
        queue->post(this);
}

ZUtils::Result CacheBlockImpl::invoke()
{
    // Readers that register again while being told wait for the next completion.
    ZUtils::Vector<CacheReader*> readers(std::move(mReaders));
    for (CacheReader* reader : readers) {
        reader->onBlockReady();
        reader->release();
    }
    return ZUtils::kSuccess;
}

void CacheBlockImpl::addUse()
{
    if (mUseCount == 0 && mIdle && mCache)
        mCache->takeFromIdleList(this);
    ++mUseCount;
}

void CacheBlockImpl::removeUse()
{
    if (mUseCount == 0 || --mUseCount != 0)
        return;
    // Blocks whose object or cache has gone are not kept; a failed or invalidated
    // read is never kept either.
    if (!mCache || !mObject)
        return;
    mCache->putIntoIdleList(this);
    if (!isValid())
        mCache->evict(this, nullptr);
}

} // namespace ZIO
