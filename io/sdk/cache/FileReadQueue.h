// The process-wide file reader: block reads of files that would wait for the disk run
// on one reader thread, so that reading never blocks the cooperative tasks; blocks
// the system holds in memory are copied at once. Every read ends with one call of
// its block's complete on the cooperative tasks' thread.
//
// The cooperative thread queues requests under the lock and wakes the reader thread
// through a semaphore; the reader thread reads, puts the request on the completed
// list under the lock and sets a cooperative event. Completed requests are delivered
// by a poll callback of the engine system library and, without waiting for the next
// poll, by a small cooperative task that waits on that event.
//
// Each request holds a reference to the file's shared handle, so a file object may be
// closed, reopened or destroyed while its reads are under way: the reader thread
// never touches the file object, only the block (which keeps itself alive while it
// is read) and the descriptor of the handle the request holds; the request's
// reference is dropped when the read is delivered, on the cooperative thread.
#pragma once

#include <pthread.h>
#include <semaphore.h>
#include <stdint.h>

#include <mutex>

#include "zutils/Result.h"

namespace ZIO {

// A block read that failed or could not be started.
inline constexpr ZUtils::Result kReadFailed = ZUtils::resultCode(0x80040002);

class CacheBlock;
class FileHandle;

class FileReadQueue {
public:
    // The reader of the process; its thread starts with the first read.
    static FileReadQueue& instance();

    FileReadQueue(const FileReadQueue&) = delete;
    FileReadQueue& operator=(const FileReadQueue&) = delete;

    // Reads the block (its capacity at its offset) from the file: at once when the
    // system has all of it in memory (the block completes before this returns), else
    // queued for the reader thread. When it cannot be queued the block completes at
    // once with the failure, which is also returned.
    ZUtils::Result submit(FileHandle* file, CacheBlock* block);

    // Copies up to `size` bytes at `offset` of the file straight into `destination`
    // when the system holds them in memory: the bytes copied, 0 when the first of them
    // would have to come from the disk (or reading at once is off). Fewer than `size`
    // at the end of the file or where the memory-held part ends.
    uint32_t readAtOnce(FileHandle* file, uint64_t offset, void* destination, uint32_t size);

    // Whether blocks in memory are read at once (the default); tests of the reader
    // thread turn it off.
    void setReadingAtOnce(bool atOnce) { mReadAtOnce = atOnce; }

private:
    struct Request {
        Request* next;
        FileHandle* file; // a reference, dropped once the read is delivered
        uint8_t* buffer;  // the block's data
        uint32_t size;    // in: the block's capacity; out: the bytes read
        uint64_t offset;
        CacheBlock* block;
        ZUtils::Result result;
    };
    // Requests linked through `next`, taken from the head and added at the tail.
    struct RequestList {
        Request* head = nullptr;
        Request* tail = nullptr;

        // Adds the request (whose next is null) at the tail.
        void append(Request* request)
        {
            if (tail)
                tail->next = request;
            else
                head = request;
            tail = request;
        }
        // Takes the request at the head; null when the list is empty.
        Request* takeFirst()
        {
            Request* first = head;
            if (first) {
                head = first->next;
                if (!head)
                    tail = nullptr;
            }
            return first;
        }
    };

    FileReadQueue() = default;
    ~FileReadQueue();

    ZUtils::Result start();
    Request* newRequest();
    // Reads the whole block with RWF_NOWAIT and completes it; false, with nothing
    // completed, when part of it would have to come from the disk.
    static bool readWithoutWaiting(FileHandle* file, CacheBlock* block);
    // Calls complete for every request on the completed list (cooperative thread).
    void deliverCompleted();
    void readerLoop();
    static void readRequest(Request* request);
    static int pollCallback(void* queue);
    static int completionTask(void* queue);
    static void* readerThread(void* queue);

    // Shared with the reader thread under mLock.
    std::mutex mLock;
    bool mStopping = false;
    RequestList mQueue;
    RequestList mCompleted;

    // The cooperative thread's own.
    bool mStarted = false;
    bool mPollRegistered = false;
    bool mReadAtOnce = true;
    Request* mFree = nullptr;
    pthread_t mThread{};
    sem_t mWakeUp{};
    int32_t mCompletionEvent = -1;
    int32_t mCompletionTask = 0;
};

} // namespace ZIO
