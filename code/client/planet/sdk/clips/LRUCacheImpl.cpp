/*
 * Maps clip names to files in the cache folder and keeps the use order in a list, oldest at the
 * front, with a map from name to list position and a running byte total. The first call that needs
 * the order fills it by scan(); touch() then moves a clip to the back, and added() puts a new one
 * there and evicts from the front. mLock guards this state and the limit, and mFolderLock the
 * cached folder path; where both are held, mLock is taken first.
 */
#include "LRUCacheImpl.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "ClipNameFormat.h"
#include "FolderPaths.h"
#include "PlanetLog.h"
#include "misc/AppServices.h"
#include "zio/URIManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace fs = std::filesystem;

namespace {

// The cache folder below the installation root, and its temporary folder's name.
constexpr const char* kCacheFolder = "data/cache/lru1";
constexpr const char* kTempFolder = "temp";

// Sets a file's access time to now, leaving its modification time alone (the file
// updater compares that one with the server's).
void markAccess(const std::string& path)
{
    struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace

LRUCacheImpl* LRUCacheImpl::instance()
{
    // A function-local static is initialised once even when several threads make the first call
    // together.
    static const ZUtils::Ptr<LRUCacheImpl> sInstance = ZUtils::make<LRUCacheImpl>();
    return sInstance.get();
}

ZUtils::Result LRUCacheImpl::resolve(const char* name, ZUtils::Ptr<ZIO::MediaObject>* out,
                                     const std::string& checkedPath)
{
    return resolveIn(getBaseLocation(), name, out, checkedPath);
}

ZUtils::Result LRUCacheImpl::resolveTemp(const char* name, ZUtils::Ptr<ZIO::MediaObject>* out)
{
    return resolveIn(getTempLocation(), name, out);
}

ZUtils::Result LRUCacheImpl::localPath(const char* name, bool temporary, std::string* out, bool* absent,
                                       bool* regularFile)
{
    out->clear();
    if (absent)
        *absent = false;
    if (regularFile)
        *regularFile = false;
    if (!name || !ClipNameFormat::isSafeName(name)) {
        Z_LOG_ERROR(kPlanetCategory, "Clip name '%s' is refused", name ? name : "");
        return ZUtils::kInvalidData;
    }
    const std::string base = folder();
    if (base.empty())
        return ZUtils::kFailure;
    fs::path path = temporary ? fs::path(base) / "temp" / name : fs::path(base) / name;
    // A temporary name is tested against the cache folder too, since "temp" lies inside it.
    if (!liesUnder(path, base, absent, regularFile)) {
        Z_LOG_ERROR(kPlanetCategory, "Clip '%s' lies outside the clip cache", name);
        return ZUtils::kInvalidData;
    }
    *out = path.string();
    return ZUtils::kSuccess;
}

ZUtils::Result LRUCacheImpl::resolveIn(const char* location, const char* name, ZUtils::Ptr<ZIO::MediaObject>* out,
                                       const std::string& checkedPath)
{
    out->reset();
    if (!name || !ClipNameFormat::isSafeName(name)) {
        Z_LOG_ERROR(kPlanetCategory, "Clip name '%s' is refused", name ? name : "");
        return ZUtils::kInvalidData;
    }
    ZIO::CURIManager uris;
    if (!uris)
        return ZUtils::kFailure;
    std::string uri = std::string(location) + name;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ZUtils::Result result = uris->resolve(uri.c_str(), object.put());
    if (ZUtils::failed(result))
        return result;
    const std::string base = folder();
    const char* path = object ? object->path() : nullptr;
    // The shortcut holds only for an identical path text; any difference sends the path through
    // liesUnder again.
    const bool checked = path && !checkedPath.empty() && checkedPath == path;
    if (!object || base.empty() || !path || !(checked || liesUnder(path, base))) {
        Z_LOG_ERROR(kPlanetCategory, "Clip '%s' lies outside the clip cache", name);
        return ZUtils::kInvalidData;
    }
    *out = std::move(object);
    return result;
}

std::string LRUCacheImpl::folder()
{
    ZIO::CURIManager uris;
    const char* root = uris ? uris->getRoot() : nullptr;
    if (!root || !*root)
        return {};
    // Asked for on every load: the path is made again only when the root has changed.
    std::lock_guard guard(mFolderLock);
    if (mFolderRoot != root) {
        mFolderRoot = root;
        mFolder = (fs::path(root) / kCacheFolder).string();
    }
    return mFolder;
}

uint64_t LRUCacheImpl::getLimit()
{
    std::lock_guard guard(mLock);
    if (!mLimit) {
        int32_t megabytes = static_cast<int32_t>(kDefaultLimitMB);
        ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
        if (settings)
            settings->getInt("ClipCacheSizeLimitMB", &megabytes, kAppSection);
        // A zero or negative setting falls back to the default. The value is widened before the
        // shift because 2048 << 20 is 2147483648, one more than a signed 32-bit integer holds.
        mLimit = uint64_t(megabytes > 0 ? megabytes : int32_t(kDefaultLimitMB)) << 20;
    }
    return *mLimit;
}

void LRUCacheImpl::setLimit(uint64_t bytes)
{
    // Nothing is removed here: a lower limit takes effect at the next added().
    std::lock_guard guard(mLock);
    mLimit = bytes;
}

uint64_t LRUCacheImpl::getTotal()
{
    std::lock_guard guard(mLock);
    scan();
    return mTotal;
}

void LRUCacheImpl::scan()
{
    // The caller must hold mLock. The order is rebuilt when the folder differs from the one last
    // scanned, so a changed root does not leave entries of the old folder behind.
    const std::string base = folder();
    if (mScanned && base == mScannedFolder)
        return;
    mScanned = true;
    mScannedFolder = base;
    mOrder.clear();
    mEntries.clear();
    mTotal = 0;
    if (base.empty())
        return;
    struct Found {
        Entry entry;
        struct timespec accessed;
    };
    std::vector<Found> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        // Only a "temp" folder directly below the base is left out, so files there count neither
        // in the total nor for eviction.
        if (it->is_directory(error) && it->path().filename() == kTempFolder && it.depth() == 0) {
            it.disable_recursion_pending();
            continue;
        }
        struct stat info;
        if (!it->is_regular_file(error) || stat(it->path().c_str(), &info) != 0)
            continue;
        // Names are stored relative to the base with forward slashes, so that they match the clip
        // names passed to touch() and added().
        found.push_back(
            {{fs::relative(it->path(), base, error).generic_string(), uint64_t(info.st_size)}, info.st_atim});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.accessed.tv_sec != b.accessed.tv_sec ? a.accessed.tv_sec < b.accessed.tv_sec
                                                      : a.accessed.tv_nsec < b.accessed.tv_nsec;
    });
    for (Found& f : found) {
        mTotal += f.entry.bytes;
        mOrder.push_back(std::move(f.entry));
        // List iterators stay valid when other elements are added, removed or spliced, so the map
        // needs no update when the order changes.
        mEntries[mOrder.back().name] = std::prev(mOrder.end());
    }
}

void LRUCacheImpl::touch(const std::string& name)
{
    std::lock_guard guard(mLock);
    scan();
    // A name the scan did not find is not added to the order, though its file's access time is
    // still set below.
    auto found = mEntries.find(name);
    if (found != mEntries.end())
        mOrder.splice(mOrder.end(), mOrder, found->second);
    if (!mScannedFolder.empty())
        markAccess((fs::path(mScannedFolder) / name).string());
}

void LRUCacheImpl::added(const std::string& name, uint64_t bytes)
{
    // Makes sure mLimit has a value, which evict() dereferences. It must come before the guard,
    // because getLimit() locks mLock itself and a std::mutex cannot be locked twice by one thread.
    getLimit();
    std::lock_guard guard(mLock);
    scan();
    auto found = mEntries.find(name);
    // A clip stored again gives back its old size first: replacing 30 bytes by 50 raises the total
    // by 20, not 50.
    if (found != mEntries.end()) {
        mTotal -= found->second->bytes;
        mOrder.erase(found->second);
        mEntries.erase(found);
    }
    mOrder.push_back({name, bytes});
    mEntries[name] = std::prev(mOrder.end());
    mTotal += bytes;
    evict(name);
}

void LRUCacheImpl::evict(const std::string& keep)
{
    // With a limit of 100 and clips of 40 and 50 bytes, adding one of 30 makes 120; the oldest
    // goes, leaving 80, and the loop stops. The kept clip is at the back, so meeting it at the
    // front means no other is left, and it stays even when it alone exceeds the limit.
    while (mTotal > *mLimit && !mOrder.empty() && mOrder.front().name != keep) {
        Entry oldest = std::move(mOrder.front());
        mOrder.pop_front();
        mEntries.erase(oldest.name);
        mTotal -= oldest.bytes;
        std::error_code error;
        fs::remove(fs::path(mScannedFolder) / oldest.name, error);
    }
}

} // namespace HV
