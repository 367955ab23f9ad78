// The server manager: settings of section "Halvoran2Servers", read at construction
// (missing ones written back with their defaults), fail-over to the next chunk server
// and a return to the first every refresh interval of engine ticks. The current index
// is guarded: file-updater tasks on other threads read it and report problems while
// the ticks reset it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "misc/AppServices.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"

namespace HV {

class ServerManagerImpl : public ZUtils::Implement<ServerManager, ZMessage::TickListener> {
public:
    ServerManagerImpl();
    ~ServerManagerImpl() override;

    ZUtils::String getChunkServer() override;
    void reportChunkServerProblem() override;
    ZUtils::String getContentServer() override;
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    void readSettings();

    std::mutex mLock;
    std::string mContentServer;
    std::vector<std::string> mChunkServers;
    size_t mCurrent = 0;
    uint32_t mRefreshInterval = 900;
    bool mSortByResponseTime = false;
    float mElapsed = 0.0f;
};

} // namespace HV
