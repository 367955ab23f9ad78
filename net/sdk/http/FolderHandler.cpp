#include "FolderHandler.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "server/ServerImpl.h"
#include "zio/IOClasses.h"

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

} // namespace

FolderHandler::FolderHandler(std::string mount, std::string folder)
    : mMount(std::move(mount)), mFolder(std::move(folder))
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
    // Symbolic links are followed only while they stay inside the folder.
    std::string path;
    if (!resolveInside(mFolder, mFolder + rest, path))
        return kFileNotFound;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return kFileNotFound;
    ZUtils::Ptr<ZIO::URIHandler> files(ZIO::kFileProtocolClass);
    if (!files)
        return kFileNotFound;
    return files->open(("file://" + path).c_str(), object);
}

} // namespace ZNet
