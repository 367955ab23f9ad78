// Keeps cached chunk clips current: the first time in a run that a cached clip is
// used, the clip loader asks the manager to check it, and the manager starts, at most
// once per planet, name format and chunk, a file updater on the update scheduler that
// replaces the cached file when the chunk server's copy is newer. A clip the loader
// has just downloaded is marked up to date and never checked in the same run.
// Callable from any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "misc/AppServices.h"
#include "planet/ChunkKey.h"
#include "planet/Planet.h"
#include "task/Task.h"
#include "zio/Media.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class FileUpdateManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(FileUpdateManager, ZUtils::Unknown, "{051920B2-3B80-11E1-B250-90FBA6984601}");

    // 0x80000000 without a planet or with a local file that does not exist. Else 0,
    // starting an update task unless the chunk is up to date or has had one.
    virtual ZUtils::Result checkForUpdate(Planet* planet, ZIO::MediaObject* local, const char* nameFormat,
                                          const ChunkKey* key) = 0;
    // The chunk needs no check for the rest of the run.
    virtual ZUtils::Result markUpToDate(Planet* planet, const char* nameFormat, const ChunkKey* key) = 0;
};

inline constexpr ZUtils::UUID kFileUpdateManagerClass = ZUtils::UUID::literal("{051920B3-3B80-11E1-B250-90FBA6984601}");

class FileUpdateManagerImpl : public ZUtils::Implement<FileUpdateManager> {
public:
    ZUtils::Result checkForUpdate(Planet* planet, ZIO::MediaObject* local, const char* nameFormat,
                                  const ChunkKey* key) override;
    ZUtils::Result markUpToDate(Planet* planet, const char* nameFormat, const ChunkKey* key) override;

    // The update task of a chunk, or null.
    ZUtils::Ptr<TaskHandle> getTask(Planet* planet, const char* nameFormat, const ChunkKey& key);
    // The server manager of the update tasks started from now on; null: the
    // application's.
    void setServerManager(ServerManager* servers);

private:
    struct Entry {
        bool upToDate = false;
        ZUtils::Ptr<TaskHandle> task;
    };
    using EntryKey = std::tuple<uint32_t, std::string, ChunkKey>;

    std::mutex mLock;
    std::map<EntryKey, Entry> mEntries;
    ZUtils::Ptr<ServerManager> mServers;
};

} // namespace HV
