#include "CheckerFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZSetup {

const std::string& privateTemporaryFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base == '/' ? base : "/tmp") + "/zsetup-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return std::string();
        return pattern;
    }();
    return folder;
}

std::string writePrivateFile(const std::string& name, const std::string& bytes)
{
    const std::string& folder = privateTemporaryFolder();
    if (folder.empty() || name.find('/') != std::string::npos)
        return {};
    std::string path = folder + "/" + name;
    // Replacing means removing the old file first: the new one is always made afresh.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return {};
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return {};
        }
        done += static_cast<size_t>(wrote);
    }
    if (::close(fd) != 0)
        return {};
    return path;
}

FileRead readWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileRead::NotOpened;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileRead::Invalid;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (done == bytes.size())
        return FileRead::Ok;
    bytes.resize(done);
    return FileRead::Short;
}

} // namespace ZSetup
