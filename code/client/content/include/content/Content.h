// Content: the application's info nodes and the background work that brings their
// content in. Every content class is made by class id from the content library:
//
//     ZUtils::Ptr<HV::FileUpdater> updater(HV::CFileUpdater::kCLSID);
//     updater->addFile("UniverseClickable.yaml");
//     ZUtils::CBackgroundWorkQueue()->submit(updater.get(), nullptr, entry.put(), listener);
//
// Content files are mirrored from the content server (the server manager's base
// address) into the user's data folder, "localdata:/" (kContentFolder).
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"

namespace HV {

// The local folder of content files.
inline constexpr const char* kContentFolder = "localdata:/";

// Failures of the content library.
inline constexpr ZUtils::Result kContentCancelledElsewhere = ZUtils::resultCode(0x80041601);
inline constexpr ZUtils::Result kContentLocalLookUp = ZUtils::resultCode(0x80041602);
inline constexpr ZUtils::Result kContentServerLookUp = ZUtils::resultCode(0x80041603);
inline constexpr ZUtils::Result kContentCreateLocal = ZUtils::resultCode(0x80041605);
inline constexpr ZUtils::Result kContentReadServer = ZUtils::resultCode(0x80041606);
inline constexpr ZUtils::Result kContentWriteLocal = ZUtils::resultCode(0x80041607);
inline constexpr ZUtils::Result kContentCopy = ZUtils::resultCode(0x80041608);
inline constexpr ZUtils::Result kContentOpenForTimes = ZUtils::resultCode(0x80041622);
inline constexpr ZUtils::Result kContentSetTimes = ZUtils::resultCode(0x80041623);
// The content server failed to give a file (no answer, an error status, an answer cut
// off, timed out or shorter than announced): the file is asked for again later.
inline constexpr ZUtils::Result kContentServerFailed = ZUtils::resultCode(0x80041625);

// A load action's answer when it has handed its files to the download lanes: its
// entry in the work queue is done for now, and it is to be queued again once the
// files have come (the content manager does so).
inline constexpr ZUtils::Result kContentFetching = 0x40010;

// Keeps local copies of content files in step with the content server: a file is
// downloaded when it is missing locally, the server's copy is newer or the sizes
// differ, and then stamped with the server's time. While the account is offline a
// file that exists locally is left alone. A download goes to a temporary file that
// replaces the local copy only once it is complete.
class FileUpdater : public ZUtils::WorkItem {
public:
    Z_INTERFACE(FileUpdater, ZUtils::WorkItem, "{6B5803C0-F7D1-11DF-868D-001CDF9D2E58}");

    // Appends a file name (relative to the server and to the local folder) unless
    // the list holds it already; 0.
    virtual ZUtils::Result addFile(const char* name) = 0;
};

struct CFileUpdater {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E8FB8EF0-F7D1-11DF-868D-001CDF9D2E58}");
};

} // namespace HV
