/*
 * Keeps one entry per planet name symbol, name format and chunk key under mLock, and starts a
 * FileUpdater for a key that has neither a task nor the up-to-date mark. An updater that succeeds
 * comes back through markUpToDate, which sets the mark and drops the handle. One that fails leaves
 * its handle in the entry, so that key is not tried again.
 */
#include "FileUpdateManagerImpl.h"

#include "FileUpdater.h"
#include "task/Scheduler.h"

namespace HV {

ZUtils::Result FileUpdateManagerImpl::checkForUpdate(Planet* planet, ZIO::MediaObject* local, const char* nameFormat,
                                                     const ChunkKey* key)
{
    if (!planet || !local || !nameFormat || !key || !local->exists())
        return ZUtils::kFailure;
    std::lock_guard guard(mLock);
    // Creates a blank entry on first sight; if no scheduler is found below, it stays blank and a
    // later call tries again.
    Entry& entry = mEntries[{planet->getNameSymbol(), nameFormat, *key}];
    if (entry.upToDate || entry.task)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Scheduler> scheduler(kUpdateCoopSchedulerClass);
    if (!scheduler)
        return ZUtils::kFailure;
    auto updater = ZUtils::make<FileUpdater>(planet, local, nameFormat, *key, mServers.get());
    scheduler->schedule(updater.get(), entry.task.put());
    if (entry.task)
        entry.task->keepAlive();
    return ZUtils::kSuccess;
}

ZUtils::Result FileUpdateManagerImpl::markUpToDate(Planet* planet, const char* nameFormat, const ChunkKey* key)
{
    if (!planet || !nameFormat || !key)
        return ZUtils::kFailure;
    std::lock_guard guard(mLock);
    Entry& entry = mEntries[{planet->getNameSymbol(), nameFormat, *key}];
    entry.upToDate = true;
    entry.task.reset();
    return ZUtils::kSuccess;
}

ZUtils::Ptr<TaskHandle> FileUpdateManagerImpl::getTask(Planet* planet, const char* nameFormat, const ChunkKey& key)
{
    std::lock_guard guard(mLock);
    // Looks up with find, so that asking adds no entry.
    auto found = mEntries.find({planet ? planet->getNameSymbol() : 0, nameFormat ? nameFormat : "", key});
    return found == mEntries.end() ? ZUtils::Ptr<TaskHandle>() : found->second.task;
}

void FileUpdateManagerImpl::setServerManager(ServerManager* servers)
{
    std::lock_guard guard(mLock);
    mServers = servers;
}

} // namespace HV
