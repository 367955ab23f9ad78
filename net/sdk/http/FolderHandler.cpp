#include "FolderHandler.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "server/ServerImpl.h"
#include "zio/IOClasses.h"
#include "zio/MediaObjectView.h"

namespace ZNet {

namespace {

constexpr ZUtils::Result kFileNotFound = ZUtils::resultCode(0x80040001);

bool safeRest(const std::string& rest)
{
    size_t at = 0;
    while (at < rest.size()) {
        size_t slash = rest.find('/', at);
        std::string segment = rest.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (segment == "." || segment == "..")
            return false;
        at = slash == std::string::npos ? rest.size() : slash + 1;
    }
    for (char c : rest)
        if (static_cast<unsigned char>(c) < 32 || c == 127 || c == '\\' || c == '?' || c == '#' || c == '%')
            return false;
    return true;
}

enum class Lookup { Regular, Other, Unsure };

// What the path names when the kernel resolves it without following any symbolic link
// (a path without links and without dot segments stays inside its folder): Regular (with
// its status in `info`) or Other; Unsure when the path holds a link or the look could
// not be made.
Lookup lookWithoutLinks(const std::string& path, struct stat& info)
{
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const int handle = int(syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
    if (handle < 0)
        return errno == ENOENT || errno == ENOTDIR ? Lookup::Other : Lookup::Unsure;
    const bool regular = fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
    close(handle);
    return regular ? Lookup::Regular : Lookup::Other;
}

// The path with every symbolic link resolved, when it lies inside the folder.
bool resolveInside(const std::string& folder, const std::string& path, std::string& resolved)
{
    char root[PATH_MAX];
    char target[PATH_MAX];
    if (!realpath(folder.c_str(), root) || !realpath(path.c_str(), target))
        return false;
    std::string inside = root;
    if (inside.back() != '/')
        inside += '/';
    resolved = target;
    return resolved.compare(0, inside.size(), inside) == 0;
}

// A kept file as the handler's look at it on this open found it: its size and date come
// from that look rather than from a status call each; the rest is the file's own.
class LookedAtFile final : public ZIO::MediaObjectView {
public:
    LookedAtFile(ZIO::MediaObject* file, const struct stat& info)
        : MediaObjectView(file), mSize(uint64_t(info.st_size)), mModified(uint64_t(info.st_mtim.tv_sec))
    {}

    uint64_t size() override { return mSize; }
    uint64_t lastModified() override { return mModified; }

private:
    const uint64_t mSize;
    const uint64_t mModified;
};

} // namespace

bool FolderHandler::FileIdentity::operator==(const FileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

FolderHandler::FileIdentity FolderHandler::FileIdentity::of(const struct stat& info)
{
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

FolderHandler::FolderHandler(std::string mount, std::string folder)
    : mMount(std::move(mount)), mFolder(std::move(folder)), mFiles(ZIO::kFileProtocolClass)
{
    while (mMount.size() > 1 && mMount.back() == '/')
        mMount.pop_back();
    while (mFolder.size() > 1 && mFolder.back() == '/')
        mFolder.pop_back();
}

ZUtils::Result FolderHandler::open(const char* uri, ZIO::MediaObject** object)
{
    *object = nullptr;
    std::string text = uri ? uri : "";
    if (!ServerImpl::underMount(text, mMount))
        return kFileNotFound;
    std::string rest = text.substr(mMount.size());
    if (!safeRest(rest))
        return kFileNotFound;
    std::string path = mFolder + rest;
    struct stat info {};
    // A kept file whose inode is still what the path leads to, unchanged, was found
    // inside the folder when it was opened (a link made to it since, or a move, would
    // have changed its change time).
    auto kept = mOpenFiles.find(path);
    if (kept != mOpenFiles.end() && stat(path.c_str(), &info) == 0 && kept->second.identity == FileIdentity::of(info))
        return share(kept->second.media.get(), info, object);
    switch (lookWithoutLinks(path, info)) {
    case Lookup::Regular:
        return openAndKeep(path, info, object);
    case Lookup::Other:
        return kFileNotFound;
    case Lookup::Unsure:
        break;
    }
    // Symbolic links are followed only while they stay inside the folder.
    std::string resolved;
    if (!resolveInside(mFolder, path, resolved))
        return kFileNotFound;
    if (stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !mFiles)
        return kFileNotFound;
    return mFiles->open(("file://" + resolved).c_str(), object);
}

ZUtils::Result FolderHandler::openAndKeep(const std::string& path, const struct stat& info, ZIO::MediaObject** object)
{
    if (!mFiles)
        return kFileNotFound;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Result result = mFiles->open(("file://" + path).c_str(), media.put());
    if (ZUtils::failed(result) || !media)
        return ZUtils::failed(result) ? result : kFileNotFound;
    // Gone since the look: answered as it is, not kept.
    if (!media->exists()) {
        *object = media.detach();
        return ZUtils::kSuccess;
    }
    auto kept = mOpenFiles.find(path);
    if (kept == mOpenFiles.end()) {
        if (mOpenFiles.size() >= kMostOpenFiles)
            mOpenFiles.erase(mOpenFiles.begin());
        kept = mOpenFiles.emplace(path, OpenFile{FileIdentity::of(info), media}).first;
    } else {
        kept->second = OpenFile{FileIdentity::of(info), media};
    }
    return share(media.get(), info, object);
}

ZUtils::Result FolderHandler::share(ZIO::MediaObject* file, const struct stat& info, ZIO::MediaObject** object)
{
    *object = ZUtils::make<LookedAtFile>(file, info).detach();
    return ZUtils::kSuccess;
}

} // namespace ZNet
