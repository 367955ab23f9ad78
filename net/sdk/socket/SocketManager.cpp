/*
 * Watches the handles of the sockets that have a listener or a waiting call, and tells them when
 * they are ready. The engine calls poll(), which marks the ready entries as pending and posts the
 * manager to a callback queue; invoke() then calls the listeners from there. An entry's pending
 * flag and its place in a pending list go together, and both are undone when it is removed. The
 * byte totals are shared by all sockets.
 */
#include "SocketManager.h"

#include <poll.h>

#include <algorithm>
#include <atomic>

#include "NetLog.h"
#include "SocketImpl.h"
#include "zsys23.h"
#include "zsys23_descriptors.h"

namespace ZNet {

namespace {

// Totals of the process since its start, atomic so that adding and reading need no lock.
std::atomic<uint64_t> sBytesRead{0};
std::atomic<uint64_t> sBytesWritten{0};

// The manager lives from its first use until the library is unloaded.
ZUtils::Ptr<SocketManager>& managerSlot()
{
    static ZUtils::Ptr<SocketManager> sManager;
    return sManager;
}

} // namespace

ZUtils::Ptr<SocketManager> SocketManager::theManager()
{
    ZUtils::Ptr<SocketManager>& slot = managerSlot();
    if (!slot)
        slot = ZUtils::make<SocketManager>();
    return slot;
}

SocketManager::SocketManager() : mQueue(ZMessage::CCallbackQueue::kCLSID)
{
    ZIF_AddPollCallbackWithDescriptors(&SocketManager::pollCallback, &SocketManager::listDescriptors, this);
    mStatistic = ZUtils::make<ZUtils::StatisticImpl>("Network", netCategory(), 0, &mStatisticsText);
    // The statistics manager is optional: when it cannot be created, sockets work just the same.
    if (ZUtils::succeeded(mStatsManager.create(ZUtils::CStatsManager::kCLSID)))
        mStatsManager->addProvider(this);
}

SocketManager::~SocketManager()
{
    if (mStatsManager)
        mStatsManager->removeProvider(this);
    // The callback holds a bare pointer to this object, so it is taken back before the entries are
    // deleted.
    ZIF_RemovePollCallback(&SocketManager::pollCallback, this);
    for (Entry* e : mReaders)
        delete e;
    for (Entry* e : mWriters)
        delete e;
}

int SocketManager::pollCallback(void* context)
{
    return static_cast<SocketManager*>(context)->poll() ? 1 : 0;
}

// Fills at most `capacity` places but counts on past them: with 5 entries and room for 3, three
// are written and 5 is returned. A handle with both a reader and a writer is listed twice here.
int SocketManager::listDescriptors(void* context, pollfd* fds, int capacity)
{
    auto* manager = static_cast<SocketManager*>(context);
    int count = 0;
    auto add = [&](const Entries& list, short events) {
        for (Entry* e : list) {
            // A pending entry has been noticed already, and its handle would go on reporting ready
            // until the listener has run.
            if (e->handle < 0 || e->pending)
                continue;
            if (count < capacity)
                fds[count] = pollfd{e->handle, events, 0};
            ++count;
        }
    };
    add(manager->mReaders, POLLIN);
    add(manager->mWriters, POLLOUT);
    return count;
}

void SocketManager::addReader(SocketImpl* socket, ZIO::ReadListener* listener, int handle)
{
    // One handle may have several entries, such as a socket's registered listener and its waker.
    mReaders.push_back(new Entry{socket, listener, handle});
    mPollFdsStale = true;
}

void SocketManager::addWriter(SocketImpl* socket, ZIO::WriteListener* listener, int handle)
{
    mWriters.push_back(new Entry{socket, listener, handle});
    mPollFdsStale = true;
}

// Removes one entry matching both listener and handle; an unknown pair is ignored, so removing
// twice does no harm.
void SocketManager::remove(Entries& list, Entries& pending, ZUtils::Unknown* listener, int handle)
{
    auto found = std::find_if(list.begin(), list.end(),
                              [&](Entry* e) { return e->listener == listener && e->handle == handle; });
    if (found == list.end())
        return;
    Entry* entry = *found;
    list.erase(found);
    mPollFdsStale = true;
    // A pending entry is also in the pending list, and invoke() would use it after its deletion if
    // it stayed there.
    if (entry->pending)
        pending.erase(std::find(pending.begin(), pending.end(), entry));
    delete entry;
}

void SocketManager::removeReader(SocketImpl*, ZIO::ReadListener* listener, int handle)
{
    remove(mReaders, mPendingReads, listener, handle);
}

void SocketManager::removeWriter(SocketImpl*, ZIO::WriteListener* listener, int handle)
{
    remove(mWriters, mPendingWrites, listener, handle);
}

void SocketManager::buildPollFds()
{
    mPollFds.clear();
    // Merges entries by handle. For a reader and a writer on handle 7, the first call adds {7,
    // POLLIN} at slot 0; the second finds handle 7 there and adds POLLOUT to it.
    auto want = [&](int handle, short events) {
        if (handle < 0)
            return;
        // The table is indexed by handle number: handle 12 needs 13 places, and the new ones start
        // at -1, meaning no slot.
        if (size_t(handle) >= mSlotOfHandle.size())
            mSlotOfHandle.resize(size_t(handle) + 1, -1);
        int& slot = mSlotOfHandle[size_t(handle)];
        // A slot left from an earlier build may point anywhere: it counts only when it
        // holds this handle.
        if (slot < 0 || size_t(slot) >= mPollFds.size() || mPollFds[size_t(slot)].fd != handle) {
            slot = int(mPollFds.size());
            mPollFds.push_back(pollfd{handle, 0, 0});
        }
        mPollFds[size_t(slot)].events |= events;
    };
    for (Entry* e : mReaders)
        want(e->handle, POLLIN);
    for (Entry* e : mWriters)
        want(e->handle, POLLOUT);
    mPollFdsStale = false;
}

// Valid only after buildPollFds() has covered this handle, as the slot is used without a check;
// adding an entry marks the array stale for that reason. Errors and hang-ups count as ready for
// readers and writers alike, so that their next call finds out what happened.
bool SocketManager::ready(int handle, short events) const
{
    return handle >= 0 &&
           (mPollFds[size_t(mSlotOfHandle[size_t(handle)])].revents & (events | POLLERR | POLLHUP | POLLNVAL));
}

bool SocketManager::poll()
{
    if (mReaders.empty() && mWriters.empty())
        return false;
    // One pollfd per handle, with the events of every entry on it.
    if (mPollFdsStale)
        buildPollFds();
    // The zero timeout makes this a look, not a wait, so the engine's polling is not held up.
    if (mPollFds.empty() || ::poll(mPollFds.data(), mPollFds.size(), 0) <= 0)
        return false;
    for (Entry* e : mReaders)
        if (!e->pending && ready(e->handle, POLLIN)) {
            e->pending = true;
            mPendingReads.push_back(e);
        }
    for (Entry* e : mWriters)
        if (!e->pending && ready(e->handle, POLLOUT)) {
            e->pending = true;
            mPendingWrites.push_back(e);
        }
    if (mPendingReads.empty() && mPendingWrites.empty())
        return false;
    // One post serves everything pending, so another is made only after invoke() has started.
    if (!mPosted && mQueue) {
        mPosted = true;
        mQueue->post(this);
    }
    return true;
}

ZUtils::Result SocketManager::invoke()
{
    // Cleared before the listeners run, so that a poll made while one of them waits can post
    // again.
    mPosted = false;
    // Keeps the manager alive should a listener drop the last other reference to it.
    ZUtils::Ptr<SocketManager> self(this);
    while (!mPendingReads.empty()) {
        size_t position = mPendingReads.size() - 1;
        Entry* entry = mPendingReads[position];
        // Holds the socket through the call, as the listener may release it.
        ZUtils::Ptr<SocketImpl> socket(entry->socket);
        static_cast<ZIO::ReadListener*>(entry->listener)->readDone(socket->readStream());
        // The listener may have unregistered itself, which deletes the entry. The pointer is
        // therefore looked for in the list before the entry is touched again.
        if (position < mPendingReads.size() && mPendingReads[position] == entry) {
            mPendingReads.erase(mPendingReads.begin() + position);
            entry->pending = false;
        }
    }
    while (!mPendingWrites.empty()) {
        size_t position = mPendingWrites.size() - 1;
        Entry* entry = mPendingWrites[position];
        ZUtils::Ptr<SocketImpl> socket(entry->socket);
        // A writable handle on a connecting socket means that the attempt has ended, well or not,
        // so its result is taken before the writer is told.
        if (socket->getState() == Socket::Connecting)
            socket->completeConnect();
        // Still connecting: it moved on to its next address.
        bool tell = socket->getState() != Socket::Connecting;
        if (position < mPendingWrites.size() && mPendingWrites[position] == entry) {
            mPendingWrites.erase(mPendingWrites.begin() + position);
            entry->pending = false;
        }
        if (tell)
            static_cast<ZIO::WriteListener*>(entry->listener)->writeDone(socket->writeStream());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SocketManager::updateStatistics(uint32_t, float)
{
    // The statistic object was given the address of this text when it was made, so the text is
    // rewritten in place.
    mStatisticsText = ZUtils::String();
    // Shifting by 20 divides by 1048576 and rounds down: 3500000 bytes show as 3MB.
    mStatisticsText.printf("Read: %lluMB, Write: %lluMB", static_cast<unsigned long long>(sBytesRead.load() >> 20),
                           static_cast<unsigned long long>(sBytesWritten.load() >> 20));
    return ZUtils::kSuccess;
}

ZUtils::Result SocketManager::getStatistics(ZUtils::UnknownCollector* collector)
{
    if (!collector)
        return ZUtils::kFailure;
    ZUtils::Unknown* statistic = static_cast<ZUtils::Statistic*>(mStatistic.get());
    collector->add(1, &statistic);
    return ZUtils::kSuccess;
}

void SocketManager::addRead(uint64_t bytes)
{
    // Sockets add here after each successful recv, with the count it returned; the end of a
    // connection adds 0.
    sBytesRead += bytes;
}
void SocketManager::addWritten(uint64_t bytes)
{
    sBytesWritten += bytes;
}

} // namespace ZNet
