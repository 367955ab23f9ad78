/*
 * Gives the inventory its raw view of the machine: file text, folder names, link targets, volume
 * space, environment variables and monitors. Paths pass through under(), which puts the root
 * folder in front, while environment variables come from the process itself. Failures are reported
 * as an empty result or nothing, so a probe can treat an absent source as an unknown value.
 */
#include "SystemSources.h"

#include "DisplayScreens.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ZSetup {

SystemSources::SystemSources(std::string root) : root_(std::move(root))
{
    // Trailing slashes go so that joining does not double them: "/tmp/m/" becomes "/tmp/m". A lone
    // "/" is kept because under() and screens() compare against it.
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
}

// The path must begin with a slash, as none is inserted between it and the root.
std::string SystemSources::under(const std::string& path) const
{
    return root_ == "/" ? path : root_ + path;
}

std::optional<std::string> SystemSources::readFile(const std::string& path) const
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
    int fd = ::open(under(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    constexpr size_t kLimit = 1 << 20;
    std::string text;
    char buffer[4096];
    // Reads until end of file instead of asking for the size first, because files in /proc
    // commonly report a size of 0.
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
        if (text.size() >= kLimit) {
            text.resize(kLimit);
            break;
        }
    }
    ::close(fd);
    return text;
}

std::string SystemSources::readLine(const std::string& path) const
{
    std::optional<std::string> text = readFile(path);
    if (!text)
        return {};
    std::string line = text->substr(0, text->find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::vector<std::string> SystemSources::listFolder(const std::string& path) const
{
    std::vector<std::string> names;
    DIR* folder = ::opendir(under(path).c_str());
    if (!folder)
        return names;
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::string SystemSources::linkName(const std::string& path) const
{
    char target[4096];
    ssize_t length = ::readlink(under(path).c_str(), target, sizeof target - 1);
    if (length <= 0)
        return {};
    // readlink does not terminate its result, so the string is built from the returned length.
    std::string text(target, static_cast<size_t>(length));
    size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

std::optional<std::string> SystemSources::environment(const char* name) const
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::optional<SystemSources::VolumeSpace> SystemSources::volumeSpace(const std::string& path) const
{
    struct statvfs info {};
    if (::statvfs(under(path).c_str(), &info) != 0)
        return std::nullopt;
    VolumeSpace space;
    // Block counts are in units of f_frsize; widening before the multiplication prevents overflow
    // where the fields are 32 bits wide.
    space.totalBytes = static_cast<uint64_t>(info.f_blocks) * info.f_frsize;
    space.freeBytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
    space.totalFreeBytes = static_cast<uint64_t>(info.f_bfree) * info.f_frsize;
    return space;
}

std::string keyValue(const std::string& text, const std::string& key)
{
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        // Comparing the "=" as well keeps VERSION from matching a VERSION_ID line. The first
        // matching line wins.
        if (line.compare(0, key.size() + 1, key + "=") != 0)
            continue;
        std::string value = line.substr(key.size() + 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.pop_back();
        // Only a matching pair of quotes is removed; the size check keeps a value that is a single
        // quote character from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::vector<SystemSources::Screen> SystemSources::screens() const
{
    std::optional<std::string> name = environment("DISPLAY");
    if (root_ != "/" || !name || name->empty())
        return {};
    return displayScreens(*name);
}

} // namespace ZSetup
