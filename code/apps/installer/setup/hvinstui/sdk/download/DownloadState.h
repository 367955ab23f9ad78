// The download's module-wide state: the options of the current call, those kept from
// call to call, the status, the 64-bit byte counts and the install progress (the page's
// progress bar, 0 to 400). The counts and the total size are shared with the progress
// timer and are read and written whole.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace ZSetupWindows {
class Window;
}

namespace HvInstUi {

using ZSetupWindows::Window;

constexpr int kProgressRange = 400;
constexpr uint64_t kNoLength = UINT64_MAX; // the response named no content length

enum class AccessType { Preconfigured, Direct, Proxy };

// What the tests switch; no export reaches it.
struct DownloadSettings {
    std::string caFile;          // the authorities to trust, beside the system's own (at
                                 // first the file CURL_CA_BUNDLE names)
    bool allowPlainHttp = false; // plain HTTP, for test servers only
};
DownloadSettings& downloadSettings();

struct DownloadState {
    // Reset by every download call.
    std::string userAgent;
    std::string proxy;
    std::string proxyUser;
    std::string proxyPassword;
    std::string authUser, authPassword; // what the person gave after a 401 or 407
    AccessType access = AccessType::Preconfigured;
    bool quiet = false;
    bool retry = false;
    Window* mainWindow = nullptr;
    // Kept from call to call.
    uint32_t connectTimeout = 0; // milliseconds, 0: not set
    std::string failureMessage = "The download has failed.\nPlease reconnect to continue downloading.";
    const char* status = "Connecting";
    std::string failure; // what failed, in words, beside the status; "" when nothing did

    uint64_t currentBytes = 0;               // of the current file: on disk plus received
    std::atomic<uint64_t> overallBytes{0};   // found on disk or received since the load
    std::atomic<uint64_t> callStartBytes{0}; // the overall count when the call began
    std::atomic<uint64_t> contentLength{0};  // of the call's first response; 0: not known
    std::atomic<uint64_t> totalSize{0};      // 0: unknown
    std::atomic<int> barPosition{0};
    std::atomic<int> chunkBase{0};
    float chunkRatio = 0; // steps per byte

    void reset();
};

DownloadState& downloadState();

// A count scaled to the bar's range over the total, rounded (0 without a total).
int64_t scaleToBar(uint64_t count, uint64_t total);
// Puts the bar at the position, kept within 0 to 400, and shows it on the page's bar.
void setBarPosition(Window* page, int64_t position);
// What the progress timer does every 20 milliseconds of a download.
void downloadProgressTick(Window* page);

} // namespace HvInstUi
