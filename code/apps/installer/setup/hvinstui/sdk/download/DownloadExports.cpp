// The exports of the download and of the install progress.
#include <cmath>
#include <cstring>

#include "Download.h"
#include "DownloadState.h"
#include "ExportCall.h"
#include "ModuleState.h"
#include "WindowSkin.h"
#include "hvinstui/Exports.h"

using namespace HvInstUi;

namespace {

constexpr size_t kOptionLimit = 127;
constexpr size_t kMessageLimit = 255;
constexpr size_t kNumberLimit = 259;
constexpr uint32_t kProgressPeriodMilliseconds = 20;

uint64_t popCount()
{
    int64_t value = readDecimal(popText(kNumberLimit));
    return static_cast<uint64_t>(value);
}

// Pops the options; gives the first text that is none (the first URL), if any.
bool popOptions(std::string& firstUrl)
{
    DownloadState& state = downloadState();
    std::string text;
    while (ZSetup::popString(text)) {
        if (text.empty() || text[0] != '/') {
            firstUrl = text;
            return true;
        }
        auto is = [&](const char* option) { return strcasecmp(text.c_str(), option) == 0; };
        if (is("/username"))
            state.proxyUser = popText(kOptionLimit);
        else if (is("/password"))
            state.proxyPassword = popText(kOptionLimit);
        else if (is("/useragent"))
            state.userAgent = popText(kOptionLimit);
        else if (is("/proxy")) {
            state.proxy = popText(kOptionLimit);
            state.access = AccessType::Proxy;
        } else if (is("/noproxy"))
            state.access = AccessType::Direct;
        else if (is("/timeout"))
            state.connectTimeout = static_cast<uint32_t>(popCount());
        else if (is("/totalsize")) {
            if (popCount() == 0) {
                state.barPosition = state.chunkBase = 0;
                state.totalSize = 0;
            }
        } else if (is("/resume")) {
            state.retry = true;
            std::string message = popText(kMessageLimit);
            if (!message.empty())
                state.failureMessage = message;
        } else if (is("/quiet"))
            state.quiet = true;
        else if (is("/end")) {
            // The list's end where a URL was due: nothing to download.
            firstUrl = text;
            return true;
        }
        // Any other option is passed over.
    }
    return false;
}

// The rest of the list, up to its "/end", when the call cannot work it.
void dropList()
{
    std::string text;
    while (ZSetup::popString(text) && strcasecmp(text.c_str(), "/end") != 0) {}
}

} // namespace

extern "C" {

void download(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    DownloadState& state = downloadState();
    downloadRunning() = true;
    state.quiet = state.retry = false;
    state.mainWindow = mainWindow;
    state.access = AccessType::Preconfigured;
    state.status = "Connecting";
    state.userAgent.clear();
    state.proxy.clear();
    state.proxyUser.clear();
    state.proxyPassword.clear();
    state.contentLength = 0;
    state.chunkBase = state.barPosition.load();
    state.callStartBytes = state.overallBytes.load();

    std::string firstUrl;
    bool listed = popOptions(firstUrl);

    Window* page = nullptr;
    if (!state.quiet) {
        std::lock_guard<std::recursive_mutex> guard(interfaceLock());
        page = findPage(mainWindow);
        if (page && state.totalSize == 0 && state.barPosition == 0)
            if (Window* bar = page->child(kProgressBar))
                bar->setRange(0, kProgressRange);
    }
    if (!state.quiet && !page) {
        // Without the page there is no progress to show: the call does nothing.
        if (listed && strcasecmp(firstUrl.c_str(), "/end") != 0)
            dropList();
        downloadRunning() = false;
        ZSetup::pushString("No Page Error");
        return;
    }
    if (listed)
        ZSetup::pushString(firstUrl);
    TimerId progressTimer = 0;
    if (!state.quiet)
        progressTimer = startTimer(kProgressPeriodMilliseconds, [page] { downloadProgressTick(page); });
    runDownloads();
    stopTimer(progressTimer);
    ZSetup::pushString(state.status);
    if (!downloadRunning())
        ZSetup::pushString("Abort");
    downloadRunning() = false;
}

void setTotalSize(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    DownloadState& state = downloadState();
    state.totalSize = popCount();
    state.barPosition = 0;
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    if (Window* page = findPage(mainWindow))
        if (Window* bar = page->child(kProgressBar))
            bar->setRange(0, kProgressRange);
}

void setChunkSize(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    DownloadState& state = downloadState();
    uint64_t size = popCount();
    uint64_t steps = popCount();
    state.chunkBase = state.barPosition.load();
    state.chunkRatio = size ? static_cast<float>(steps) / static_cast<float>(size) : 0.0f;
}

void setChunkComplete(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    DownloadState& state = downloadState();
    float steps = static_cast<float>(popCount());
    float bytes = state.chunkRatio > 0 ? std::trunc(steps / state.chunkRatio) : 0.0f;
    uint64_t done = bytes > 0 && std::isfinite(bytes) ? static_cast<uint64_t>(bytes) : 0;
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    setBarPosition(findPage(mainWindow), state.chunkBase + scaleToBar(done, state.totalSize));
}

void setComplete(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    DownloadState& state = downloadState();
    uint64_t done = popCount();
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    setBarPosition(findPage(mainWindow), scaleToBar(done, state.totalSize));
}

} // extern "C"
