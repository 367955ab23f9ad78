// The local clip cache: the folder "root:/data/cache/lru1/" of the installation, one
// file per chunk clip named by its clip name, and its temporary folder "temp/". It
// turns clip names into the media objects of cached files, refusing names that would
// lead outside the folder, and keeps the folder under a size limit (setting
// "ClipCacheSizeLimitMB" of section "Halvoran2", 2048 by default) by removing the
// clips used least recently. Use order survives a run as the files' access times.
//
//     ZUtils::Ptr<ZIO::MediaObject> file;
//     if (ZUtils::succeeded(HV::LRUCacheImpl::instance()->resolve("3_l05_x0012_y0007.png", &file)) && file->exists())
//         ...
//
// Callable from any thread.
#pragma once

#include <stdint.h>

#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "zio/Media.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class LRUCacheImpl : public ZUtils::Implement<ZUtils::Unknown> {
public:
    static constexpr uint32_t kDefaultLimitMB = 2048;

    // The process-wide cache, made on first use.
    static LRUCacheImpl* instance();
    static const char* getBaseLocation() { return "root:/data/cache/lru1/"; }
    static const char* getTempLocation() { return "root:/data/cache/lru1/temp/"; }

    // The media object of a name in the cache folder or its temporary folder:
    // 0x80000003 for an unsafe name or a file that would lie outside the folder, else
    // the URI manager's result. `checkedPath`, when given, is the name's local path as
    // localPath gave it: a media object of that very path needs no second look at where
    // it lies.
    ZUtils::Result resolve(const char* name, ZUtils::Ptr<ZIO::MediaObject>* out, const std::string& checkedPath = {});
    ZUtils::Result resolveTemp(const char* name, ZUtils::Ptr<ZIO::MediaObject>* out);
    // The local path of a name in the cache folder or its temporary folder, exactly as
    // the cache writes it (0x80000003 for an unsafe name or one outside the folder).
    // The cache is the only writer of its folder, so no other case of the name is
    // looked for: a miss costs no listing of a folder of thousands of clips.
    // When given, `absent` tells whether the path was seen to name nothing yet (false
    // where that was not looked at), and `regularFile` whether it was seen to name a
    // plain file, so that a caller need not look again.
    ZUtils::Result localPath(const char* name, bool temporary, std::string* out, bool* absent = nullptr,
                             bool* regularFile = nullptr);

    // A cached clip was used: it becomes the most recently used.
    void touch(const std::string& name);
    // A clip of `bytes` was stored under the name; clips used least recently (never
    // this one) are removed while the cache is over its limit.
    void added(const std::string& name, uint64_t bytes);

    // The limit in bytes (read from the settings on first use).
    uint64_t getLimit();
    void setLimit(uint64_t bytes);
    // The bytes of the clips the cache knows of.
    uint64_t getTotal();

private:
    struct Entry {
        std::string name;
        uint64_t bytes = 0;
    };
    using Order = std::list<Entry>;

    ZUtils::Result resolveIn(const char* location, const char* name, ZUtils::Ptr<ZIO::MediaObject>* out,
                             const std::string& checkedPath = {});
    // The local folder of the cache; empty when the root is not available.
    std::string folder();
    // Fills the use order from the folder, oldest access first (once).
    void scan();
    void evict(const std::string& keep);

    std::mutex mLock;
    // The root the cache folder was last worked out from, and that folder.
    std::mutex mFolderLock;
    std::string mFolderRoot;
    std::string mFolder;
    std::optional<uint64_t> mLimit;
    bool mScanned = false;
    std::string mScannedFolder;
    Order mOrder;
    std::unordered_map<std::string, Order::iterator> mEntries;
    uint64_t mTotal = 0;
};

} // namespace HV
