// The update task of one cached chunk clip: compares the cached file's time of change
// with that of the chunk server's copy and, when the server's is later, downloads it,
// checks that the answer is the clip's (ClipLoaderImpl::answersForClip) and decodes,
// and puts it in place of the cached file (written beside it and renamed over it, so
// that a failed update leaves the cached file as it was). The clip in use is not
// touched: the fresh copy serves the next load.
#pragma once

#include <stdint.h>

#include <string>

#include "misc/AppServices.h"
#include "planet/ChunkKey.h"
#include "planet/Planet.h"
#include "task/Task.h"
#include "zio/Media.h"
#include "zstore/Clip.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class FileUpdater : public ZUtils::Implement<Task> {
public:
    // Tries of the replacement before the update gives up.
    static constexpr uint32_t kReplaceTries = 3;

    // Without `servers` the application's server manager is used.
    FileUpdater(Planet* planet, ZIO::MediaObject* local, const char* nameFormat, const ChunkKey& key,
                ServerManager* servers = nullptr);

    // One step: compare (and download), then replace; 0 when the cached file is
    // current, a failure when the update failed.
    ZUtils::Result run(TaskContext* context) override;

private:
    enum State { Compare, Replace, Done };

    ZUtils::Result compare();
    ZUtils::Result replace();
    ZUtils::Result markUpToDate();

    ZUtils::Ptr<Planet> mPlanet;
    ZUtils::Ptr<ZIO::MediaObject> mLocal;
    std::string mNameFormat;
    std::string mClipName;
    ChunkKey mKey;
    State mState = Compare;
    uint32_t mTries = 0;
    ZUtils::Ptr<ZStore::Clip> mClip;
    ZUtils::Ptr<ServerManager> mServers;
};

} // namespace HV
