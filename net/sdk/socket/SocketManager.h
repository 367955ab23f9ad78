// The process's socket manager: polls every registered socket handle from the engine
// system library's poll callbacks (which also wake the idle thread when one of the
// handles is ready) and calls the registered read and write listeners
// from the callback queue, outside the poll. It reports the bytes the process's
// sockets read and wrote as the statistic "Network".
#pragma once

#include <poll.h>
#include <stdint.h>

#include <vector>

#include "zio/Streams.h"
#include "zmessage/CallbackQueue.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"

namespace ZNet {

class SocketImpl;

class SocketManager : public ZUtils::Implement<ZMessage::Callback, ZUtils::StatsProvider> {
public:
    // The manager, made on first use (one reference for the caller).
    static ZUtils::Ptr<SocketManager> theManager();

    SocketManager();
    ~SocketManager() override;

    void addReader(SocketImpl* socket, ZIO::ReadListener* listener, int handle);
    void addWriter(SocketImpl* socket, ZIO::WriteListener* listener, int handle);
    void removeReader(SocketImpl* socket, ZIO::ReadListener* listener, int handle);
    void removeWriter(SocketImpl* socket, ZIO::WriteListener* listener, int handle);

    // One poll of every handle without waiting; true when ready entries were posted.
    bool poll();
    // Delivers the entries found ready.
    ZUtils::Result invoke() override;

    // Sets the statistic's text to "Read: %dMB, Write: %dMB" from the process's byte
    // counters, in whole mebibytes.
    ZUtils::Result updateStatistics(uint32_t frames, float seconds) override;
    ZUtils::Result getStatistics(ZUtils::UnknownCollector* collector) override;

    static void addRead(uint64_t bytes);
    static void addWritten(uint64_t bytes);

private:
    struct Entry {
        SocketImpl* socket;
        ZUtils::Unknown* listener;
        int handle;
        bool pending = false; // in its pending list
    };
    using Entries = std::vector<Entry*>;

    static int pollCallback(void* context);
    // The handles not yet found ready, for the idle thread to wait on.
    static int listDescriptors(void* context, pollfd* fds, int capacity);
    void remove(Entries& list, Entries& pending, ZUtils::Unknown* listener, int handle);
    // Makes mPollFds hold one entry per registered handle with the events of all its
    // registrations, and mSlotOfHandle the place of each handle in it.
    void buildPollFds();
    // Whether the last poll found the handle ready for the events (or failed).
    bool ready(int handle, short events) const;

    Entries mReaders;
    Entries mWriters;
    Entries mPendingReads;
    Entries mPendingWrites;
    // What each poll hands the kernel, kept from poll to poll while the entries stay
    // as they are (they change when a connection comes or goes, not per request).
    std::vector<pollfd> mPollFds;
    std::vector<int> mSlotOfHandle;
    bool mPollFdsStale = true;
    ZUtils::Ptr<ZMessage::CallbackQueue> mQueue;
    bool mPosted = false;
    ZUtils::Ptr<ZUtils::StatsManager> mStatsManager;
    ZUtils::String mStatisticsText;
    ZUtils::Ptr<ZUtils::StatisticImpl> mStatistic;
};

} // namespace ZNet
