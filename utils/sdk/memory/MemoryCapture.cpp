/*
 * Holds the entries of heap captures and of tracked allocation sites, sorts them, and hands them
 * out one at a time. An entry starts from one block and takes in more through merge, while matches
 * and isSite tell whether a block belongs to it. Entries form a singly linked list through their
 * next field; sorting relinks that same list, so iterators and later reads of the capture see the
 * new order. A capture keeps a reference to its allocator, because its destructor hands the
 * borrowed blocks back there.
 */
#include <string.h>

#include "InstrumentedAllocatorImpl.h"
#include "MemoryCaptureImpl.h"

namespace ZUtils {

namespace {

// The constructor stores these texts for null labels, so a null label inside an entry can only
// mean that merged blocks disagreed.
constexpr const char* kNoName = "Anonymous";
constexpr const char* kNoFile = "Unknown";

// Text order with null first.
int compareTexts(const char* a, const char* b)
{
    // With a null and b "x" this gives 0 - 1 = -1, so null goes first; two nulls give 0.
    if (!a || !b)
        return (a != nullptr) - (b != nullptr);
    return strcmp(a, b);
}

int compareLargestFirst(uint32_t a, uint32_t b)
{
    // Compares instead of subtracting, since an unsigned difference would wrap.
    return a < b ? 1 : (a > b ? -1 : 0);
}

// Negative when `a` goes before `b` under the key, positive when after.
int compareEntries(Information* a, Information* b, uint32_t key)
{
    switch (key) {
    case kSortByLine:
        return a->line() < b->line() ? -1 : (a->line() > b->line() ? 1 : 0);
    case kSortByFile:
        return compareTexts(a->file(), b->file());
    case kSortByName:
        return compareTexts(a->name(), b->name());
    case kSortByBlockBytes:
        return compareLargestFirst(a->totalBlockBytes(), b->totalBlockBytes());
    case kSortByRequestedBytes:
        return compareLargestFirst(a->totalRequestedBytes(), b->totalRequestedBytes());
    default:
        return compareLargestFirst(a->count(), b->count());
    }
}

class MemoryCaptureIteratorImpl final : public Implement<MemoryCaptureIterator> {
public:
    explicit MemoryCaptureIteratorImpl(MemoryCaptureImpl* capture) : mCapture(capture) {}

    MemoryDataEntry* next() override
    {
        if (!mCapture)
            return nullptr;
        // The list head is read at the first call, not at construction, so a sort made in between
        // still counts.
        mCurrent = mStarted ? mCurrent->next : mCapture->first();
        mStarted = true;
        // Drops the reference at the end of the list; further calls return null without touching
        // mCurrent.
        if (!mCurrent)
            mCapture = nullptr;
        return mCurrent;
    }

private:
    Ptr<MemoryCaptureImpl> mCapture;
    Information* mCurrent = nullptr;
    bool mStarted = false;
};

} // namespace

bool sameLabel(const char* a, const char* b, const char* placeholder)
{
    return strcmp(a ? a : placeholder, b ? b : placeholder) == 0;
}

// Only the label pointers are kept, so the texts must outlive the entry. Both counts start at 1
// through their member initialisers.
Information::Information(const char* name, const char* file, uint32_t line, uint32_t blockSize, uint32_t requested,
                         uint32_t generation)
    : mName(name ? name : kNoName), mFile(file ? file : kNoFile), mLine(line), mSmallestBlock(blockSize),
      mLargestBlock(blockSize), mSmallestRequest(requested), mLargestRequest(requested), mTotalRequested(requested),
      mTotalBlockBytes(blockSize), mLiveRequested(requested), mGeneration(generation)
{}

void Information::merge(const char* name, const char* file, uint32_t line, uint32_t blockSize, uint32_t requested)
{
    // 0 stands for mixed lines: 10 merged with 12 gives 0, and no later line brings a number back.
    if (mLine != line)
        mLine = 0;
    if (mFile && !sameLabel(mFile, file, kNoFile))
        mFile = nullptr;
    if (mName && !sameLabel(mName, name, kNoName))
        mName = nullptr;
    // After restart the smallest sizes are 0 and would win every comparison, so the first block
    // sets them afresh.
    if (mCount == 0) {
        mSmallestBlock = mLargestBlock = blockSize;
        mSmallestRequest = mLargestRequest = requested;
    } else {
        mSmallestBlock = blockSize < mSmallestBlock ? blockSize : mSmallestBlock;
        mLargestBlock = blockSize > mLargestBlock ? blockSize : mLargestBlock;
        mSmallestRequest = requested < mSmallestRequest ? requested : mSmallestRequest;
        mLargestRequest = requested > mLargestRequest ? requested : mLargestRequest;
    }
    ++mCount;
    mTotalRequested += requested;
    mTotalBlockBytes += blockSize;
    ++mLiveCount;
    mLiveRequested += requested;
}

bool Information::matches(uint32_t mask, const char* name, const char* file, uint32_t line, uint32_t blockSize,
                          uint32_t requested) const
{
    if ((mask & kGroupByLine) && mLine != line)
        return false;
    if ((mask & kGroupByFile) && !sameLabel(mFile, file, kNoFile))
        return false;
    if ((mask & kGroupByName) && !sameLabel(mName, name, kNoName))
        return false;
    // Comparing the smallest size is enough: a group built under this mask bit holds blocks of one
    // size only.
    if ((mask & kGroupByBlockSize) && mSmallestBlock != blockSize)
        return false;
    if ((mask & kGroupByRequestedSize) && mSmallestRequest != requested)
        return false;
    return true;
}

bool Information::isSite(uint32_t generation, uint32_t line, const char* file, const char* name) const
{
    // The generation is part of the key, so a block from another generation never counts for this
    // site, even from the same line.
    return mGeneration == generation && mLine == line && sameLabel(mFile, file, kNoFile) &&
           sameLabel(mName, name, kNoName);
}

void Information::restart()
{
    mCount = 0;
    mTotalRequested = 0;
    mTotalBlockBytes = 0;
    mSmallestBlock = mLargestBlock = 0;
    mSmallestRequest = mLargestRequest = 0;
}

void Information::blockFreed(uint32_t requested)
{
    // Must run once for each block counted by the constructor or merge; the unsigned live figures
    // would wrap below 0.
    --mLiveCount;
    mLiveRequested -= requested;
}

Result sortEntries(Information*& first, uint32_t key, bool descending)
{
    if (!first || !first->next)
        return kSuccess;
    if (key > kSortByCount)
        return kFailure;
    // Only strictly misplaced neighbours are exchanged, so equal entries keep their order and the
    // passes come to an end. `descending` reverses the key's own order: for sizes and counts,
    // which run largest first, it puts the smallest first.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (Information** link = &first; (*link)->next; link = &(*link)->next) {
            Information* a = *link;
            Information* b = a->next;
            int order = compareEntries(a, b, key);
            if (descending ? order < 0 : order > 0) {
                // Turns a, b, c into b, a, c. The link then advances to b's next field, so a is
                // compared with c in the same pass.
                a->next = b->next;
                b->next = a;
                *link = b;
                exchanged = true;
            }
        }
    }
    return kSuccess;
}

MemoryCaptureImpl::MemoryCaptureImpl(InstrumentedAllocatorImpl* allocator, const CaptureData& data)
    : mAllocator(allocator), mData(data)
{}

MemoryCaptureImpl::~MemoryCaptureImpl()
{
    // Runs before the members are destroyed, so mAllocator still holds its reference during the
    // call.
    mAllocator->releaseCapture(mData);
}

Result MemoryCaptureImpl::getEntries(MemoryCaptureIterator** out)
{
    *out = new (CAllocator::theAllocator()) MemoryCaptureIteratorImpl(this);
    return *out ? kSuccess : kFailure;
}

} // namespace ZUtils
