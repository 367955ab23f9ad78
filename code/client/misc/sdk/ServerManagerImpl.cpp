#include "ServerManagerImpl.h"

#include "MiscLog.h"
#include "ServerList.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr uint32_t kTextSize = 1024;
constexpr int32_t kDefaultRefreshInterval = 900;

// The text setting, or its default (written back) when it cannot be read.
std::string readText(HVRegistryConfig* settings, const char* name, const char* fallback)
{
    std::vector<char> buffer(kTextSize, '\0');
    if (settings->getString(name, buffer.data(), kTextSize, kServersSection))
        return std::string(buffer.data());
    settings->setString(name, fallback, kServersSection);
    return fallback;
}

int32_t readInt(HVRegistryConfig* settings, const char* name, int32_t fallback)
{
    int32_t value = fallback;
    if (!settings->getInt(name, &value, kServersSection)) {
        value = fallback;
        settings->setInt(name, fallback, kServersSection);
    }
    return value;
}

} // namespace

ServerManagerImpl::ServerManagerImpl()
{
    if (ZMessage::CTickBroadcaster ticks; ticks)
        ticks->addListener(this, 0, 0.0f, 0, 0);
    readSettings();
    Z_LOG_INFO(kMiscCategory, "Using chunk server: %s", mChunkServers.front().c_str());
}

ServerManagerImpl::~ServerManagerImpl()
{
    if (ZMessage::CTickBroadcaster ticks; ticks)
        ticks->removeListener(this);
}

void ServerManagerImpl::readSettings()
{
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    if (!settings) {
        mContentServer = kDefaultContentServer;
        mChunkServers = splitServerList(kDefaultChunkServers);
        return;
    }
    mContentServer = readText(settings.get(), "ContentServer", kDefaultContentServer);
    mChunkServers = splitServerList(readText(settings.get(), "ChunkServers", kDefaultChunkServers).c_str());
    mRefreshInterval =
        static_cast<uint32_t>(readInt(settings.get(), "ChunkServerRefreshInterval", kDefaultRefreshInterval));
    // Read and kept; the servers stay in their configured order.
    mSortByResponseTime = readInt(settings.get(), "ChunkServerSortByResponseTime", 0) != 0;
}

ZUtils::String ServerManagerImpl::getChunkServer()
{
    std::lock_guard guard(mLock);
    return ZUtils::String(mChunkServers[mCurrent].c_str());
}

void ServerManagerImpl::reportChunkServerProblem()
{
    std::lock_guard guard(mLock);
    Z_LOG_WARNING(kMiscCategory, "Problem with current chunk server: %s", mChunkServers[mCurrent].c_str());
    if (mCurrent + 1 < mChunkServers.size()) {
        ++mCurrent;
        Z_LOG_INFO(kMiscCategory, "Now using chunk server: %s", mChunkServers[mCurrent].c_str());
    }
}

ZUtils::String ServerManagerImpl::getContentServer()
{
    return ZUtils::String(mContentServer.c_str());
}

ZUtils::Result ServerManagerImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    mElapsed += seconds;
    if (static_cast<uint32_t>(mElapsed) >= mRefreshInterval) {
        std::lock_guard guard(mLock);
        mCurrent = 0;
        Z_LOG_INFO(kMiscCategory, "Refreshed. Now using chunk server: %s", mChunkServers.front().c_str());
        mElapsed = 0.0f;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
