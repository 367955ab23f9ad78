#include "FileReadQueue.h"

#include "FileHandle.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <initializer_list>

#include "zio/ReadCache.h"
#include "zsys23.h"
#include "zutils/Allocator.h"

namespace ZIO {

FileReadQueue& FileReadQueue::instance()
{
    static FileReadQueue queue;
    return queue;
}

FileReadQueue::~FileReadQueue()
{
    if (mPollRegistered)
        ZIF_RemovePollCallback(&FileReadQueue::pollCallback, this);
    if (mStarted) {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mStopping = true;
        }
        sem_post(&mWakeUp);
        pthread_join(mThread, nullptr);
        sem_destroy(&mWakeUp);
        // The completion task sees the stop at its next wake-up and ends.
        ZIF_SetEventCoop(mCompletionEvent);
        ZIF_WaitTaskCoop(mCompletionTask);
        ZIF_DestroyEventCoop(mCompletionEvent);
    }
    // Reads that never ran or were never delivered end with the library, as failed
    // reads: each block gives back the reference that its load holds.
    for (Request* list : {mQueue.head, mCompleted.head}) {
        for (; list; list = list->next) {
            list->block->complete(0, kReadFailed);
            list->file->release();
        }
    }
    for (Request* list : {mQueue.head, mCompleted.head, mFree}) {
        while (list) {
            Request* next = list->next;
            ZUtils::CAllocator::theAllocator()->free(list);
            list = next;
        }
    }
}

FileReadQueue::Request* FileReadQueue::newRequest()
{
    if (Request* request = mFree) {
        mFree = request->next;
        return request;
    }
    return static_cast<Request*>(ZUtils::CAllocator::theAllocator()->allocate(sizeof(Request)));
}

ZUtils::Result FileReadQueue::start()
{
    if (!mPollRegistered) {
        ZIF_AddPollCallback(&FileReadQueue::pollCallback, this);
        mPollRegistered = true;
    }
    if (mStarted)
        return ZUtils::kSuccess;
    mCompletionEvent = ZIF_CreateEventCoop(0, 0);
    if (mCompletionEvent <= 0)
        return kReadFailed;
    if (ZIF_CreateTaskCoop(&FileReadQueue::completionTask, this, &mCompletionTask, "ZIO file read completions") < 0) {
        ZIF_DestroyEventCoop(mCompletionEvent);
        return kReadFailed;
    }
    sem_init(&mWakeUp, 0, 0);
    if (pthread_create(&mThread, nullptr, &FileReadQueue::readerThread, this) != 0) {
        // The task ends at once: it finds the queue stopping.
        mStopping = true;
        ZIF_SetEventCoop(mCompletionEvent);
        sem_destroy(&mWakeUp);
        return kReadFailed;
    }
    pthread_setname_np(mThread, "zio-reader");
    mStarted = true;
    return ZUtils::kSuccess;
}

bool FileReadQueue::readWithoutWaiting(FileHandle* file, CacheBlock* block)
{
    struct iovec buffer = {block->getData(), block->getCapacity()};
    ssize_t n = preadv2(file->fd(), &buffer, 1, static_cast<off_t>(block->getOffset()), RWF_NOWAIT);
    if (n < 0)
        return false; // not all in memory (EAGAIN), or not supported here
    uint32_t done = static_cast<uint32_t>(n);
    if (done < block->getCapacity()) {
        // A short read is the end of the file, or only part of the block in memory.
        struct stat info;
        if (fstat(file->fd(), &info) != 0 || static_cast<uint64_t>(info.st_size) > block->getOffset() + done)
            return false;
    }
    block->complete(done, ZUtils::kSuccess);
    return true;
}

uint32_t FileReadQueue::readAtOnce(FileHandle* file, uint64_t offset, void* destination, uint32_t size)
{
    if (!mReadAtOnce || mStopping || size == 0)
        return 0;
    struct iovec buffer = {destination, size};
    ssize_t n = preadv2(file->fd(), &buffer, 1, static_cast<off_t>(offset), RWF_NOWAIT);
    return n > 0 ? static_cast<uint32_t>(n) : 0;
}

ZUtils::Result FileReadQueue::submit(FileHandle* file, CacheBlock* block)
{
    // A block that the system holds in memory is copied at once, on this thread: the
    // trip to the reader thread and back would cost more than the copy.
    if (mReadAtOnce && !mStopping && readWithoutWaiting(file, block))
        return ZUtils::kSuccess;
    ZUtils::Result result = mStopping ? kReadFailed : start();
    Request* request = ZUtils::succeeded(result) ? newRequest() : nullptr;
    if (!request) {
        block->complete(0, kReadFailed);
        return kReadFailed;
    }
    file->addRef();
    *request = Request{nullptr, file, block->getData(), block->getCapacity(), block->getOffset(), block, kReadFailed};
    {
        std::lock_guard<std::mutex> guard(mLock);
        mQueue.append(request);
    }
    sem_post(&mWakeUp);
    return ZUtils::kSuccess;
}

void FileReadQueue::readRequest(Request* request)
{
    uint32_t done = 0;
    bool failed = false;
    // Short reads go on until the block is full or the file ends.
    while (done < request->size) {
        ssize_t n = pread(request->file->fd(), request->buffer + done, request->size - done,
                          static_cast<off_t>(request->offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        done += static_cast<uint32_t>(n);
    }
    request->size = failed ? 0 : done;
    request->result = failed ? kReadFailed : ZUtils::kSuccess;
}

void FileReadQueue::readerLoop()
{
    for (;;) {
        while (sem_wait(&mWakeUp) != 0 && errno == EINTR) {}
        Request* request;
        {
            std::lock_guard<std::mutex> guard(mLock);
            if (mStopping)
                return;
            request = mQueue.takeFirst();
            if (!request)
                continue;
        }
        readRequest(request);
        request->next = nullptr;
        {
            std::lock_guard<std::mutex> guard(mLock);
            mCompleted.append(request);
        }
        ZIF_SetEventCoop(mCompletionEvent);
    }
}

void FileReadQueue::deliverCompleted()
{
    Request* completed;
    {
        std::lock_guard<std::mutex> guard(mLock);
        completed = mCompleted.head;
        mCompleted = RequestList();
    }
    // complete may run arbitrary code (evictions, postings), so it is called
    // outside the lock.
    while (completed) {
        Request* request = completed;
        completed = request->next;
        request->block->complete(request->size, request->result);
        request->file->release();
        request->next = mFree;
        mFree = request;
    }
}

int FileReadQueue::pollCallback(void* queue)
{
    static_cast<FileReadQueue*>(queue)->deliverCompleted();
    return 0;
}

int FileReadQueue::completionTask(void* queue)
{
    FileReadQueue* self = static_cast<FileReadQueue*>(queue);
    for (;;) {
        ZIF_WaitEventCoop(self->mCompletionEvent);
        if (self->mStopping)
            return 0;
        self->deliverCompleted();
    }
}

void* FileReadQueue::readerThread(void* queue)
{
    static_cast<FileReadQueue*>(queue)->readerLoop();
    return nullptr;
}

} // namespace ZIO
