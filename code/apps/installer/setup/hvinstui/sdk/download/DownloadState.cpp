#include "DownloadState.h"

#include <algorithm>
#include <cstdlib>

#include "WindowSkin.h"
#include "zsetupwindows/WindowModel.h"

namespace HvInstUi {

DownloadSettings& downloadSettings()
{
    // A host may name further authorities as curl's own tool takes them: an installer
    // that fetches its content from a server of its maker's own authority.
    static DownloadSettings settings = [] {
        DownloadSettings made;
        if (const char* bundle = std::getenv("CURL_CA_BUNDLE"))
            made.caFile = bundle;
        return made;
    }();
    return settings;
}

void DownloadState::reset()
{
    userAgent.clear();
    proxy.clear();
    proxyUser.clear();
    proxyPassword.clear();
    authUser.clear();
    authPassword.clear();
    access = AccessType::Preconfigured;
    quiet = retry = false;
    mainWindow = nullptr;
    connectTimeout = 0;
    failureMessage = DownloadState().failureMessage;
    status = "Connecting";
    failure.clear();
    currentBytes = 0;
    overallBytes = callStartBytes = contentLength = totalSize = 0;
    barPosition = chunkBase = 0;
    chunkRatio = 0;
}

DownloadState& downloadState()
{
    static DownloadState state;
    return state;
}

int64_t scaleToBar(uint64_t count, uint64_t total)
{
    if (total == 0)
        return 0;
    unsigned __int128 scaled = (static_cast<unsigned __int128>(count) * kProgressRange + total / 2) / total;
    return static_cast<int64_t>(std::min<unsigned __int128>(scaled, INT64_MAX));
}

void setBarPosition(Window* page, int64_t position)
{
    int bounded = static_cast<int>(std::clamp<int64_t>(position, 0, kProgressRange));
    downloadState().barPosition = bounded;
    if (!isWindow(page))
        return;
    if (Window* bar = page->child(kProgressBar))
        bar->setPosition(bounded);
}

void downloadProgressTick(Window* page)
{
    DownloadState& state = downloadState();
    int64_t position = state.chunkBase;
    uint64_t total = state.totalSize;
    if (state.contentLength != 0 && total != kNoLength)
        position += scaleToBar(state.overallBytes - state.callStartBytes, total);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    setBarPosition(page, position);
}

} // namespace HvInstUi
