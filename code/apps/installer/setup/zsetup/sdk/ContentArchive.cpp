/*
 * Unpacks a tar file into a folder, reading it once from front to back in 512-byte blocks. For
 * each member the header is checked, a name is put together and made relative, and then a folder
 * is made or a file is written. A GNU long name is a member of its own, whose text is kept for the
 * member after it. Success needs an all-zero block at the end; a failure or a stop ends the work
 * with a message, and what was already unpacked stays in the folder.
 */
#include "ContentArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace ZSetupApp {
namespace {

constexpr size_t kBlock = 512;
// A GNU long name longer than this is no name of the product's.
constexpr uint64_t kMaxLongName = 4096;

// An octal field of the header (NUL or space ended); false when it is none.
bool octal(const char* field, size_t size, uint64_t& value)
{
    value = 0;
    size_t i = 0;
    while (i < size && field[i] == ' ')
        ++i;
    size_t digits = 0;
    for (; i < size && field[i] >= '0' && field[i] <= '7'; ++i, ++digits) {
        // Refuses a number before the shift could push bits out. The 12-byte size field holds at
        // most 36 bits and never gets this far.
        if (value >> 60)
            return false;
        value = value << 3 | static_cast<uint64_t>(field[i] - '0');
    }
    // A field without digits is refused rather than read as 0, and so is one with other characters
    // after its digits. "0000755" and a NUL give 493, which is 0755.
    return digits > 0 && (i == size || field[i] == '\0' || field[i] == ' ');
}

std::string field(const char* text, size_t size)
{
    // A name that fills its field has no closing NUL, so the length has to be bounded.
    return std::string(text, strnlen(text, size));
}

// The member's name as a path inside the folder; empty when it is not a plain
// relative name.
fs::path safeName(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return {};
    fs::path path;
    for (const fs::path& part : fs::path(name)) {
        std::string text = part.string();
        // Refused wherever it stands, even in "a/../b", which would stay inside. Empty and "."
        // parts are merely dropped: "./a//b/" becomes "a/b".
        if (text == "..")
            return {};
        if (text.empty() || text == ".")
            continue;
        path /= part;
    }
    return path;
}

bool checksumHolds(const std::array<char, kBlock>& header)
{
    uint64_t stored = 0;
    if (!octal(header.data() + 148, 8, stored))
        return false;
    uint64_t sum = 0;
    // The checksum's own eight bytes count as spaces, as they did when the sum was made. The
    // others are added as unsigned bytes, so that bytes above 127 do not lower the sum.
    for (size_t i = 0; i < kBlock; ++i)
        sum += i >= 148 && i < 156 ? uint64_t{' '} : static_cast<uint8_t>(header[i]);
    return sum == stored;
}

// Makes the folders of `relative` below `folder` that are missing, each 0755 whatever
// the umask.
bool makeFolders(const fs::path& folder, const fs::path& relative, std::string& error)
{
    fs::path made = folder;
    for (const fs::path& part : relative) {
        made /= part;
        std::error_code failure;
        // symlink_status does not follow links, so a link to a folder is not taken for a folder.
        // create_directory then makes nothing new and the unpacking fails, instead of writing
        // through the link. Folders already there keep their mode.
        if (fs::is_directory(fs::symlink_status(made, failure)))
            continue;
        if (!fs::create_directory(made, failure) || ::chmod(made.c_str(), 0755) != 0) {
            error = "Cannot create the folder " + made.string() + ": " +
                    (failure ? failure.message() : std::string(std::strerror(errno))) + ".";
            return false;
        }
    }
    return true;
}

bool writeAll(int descriptor, const char* bytes, size_t size)
{
    while (size > 0) {
        // A write may take only part of the bytes; the loop goes on with the rest and repeats a
        // call that a signal interrupted.
        ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool ContentArchive::isArchiveName(const std::string& name)
{
    // Only the last extension counts, and its case matters: "data.tar" is one, "data.tar.gz" and
    // "data.TAR" are not.
    return fs::path(name).extension() == ".tar";
}

bool ContentArchive::unpack(const fs::path& folder, const std::atomic<bool>& stop, std::string& error) const
{
    std::ifstream archive(path_, std::ios::binary);
    if (!archive) {
        error = "Cannot read the content " + path_ + ".";
        return false;
    }
    auto refuse = [&](const std::string& reason) {
        error = "The content " + path_ + " is damaged: " + reason + ".";
        return false;
    };
    std::array<char, kBlock> header{};
    std::vector<char> buffer(1 << 20);
    std::string longName;
    while (true) {
        if (stop)
            return refuse("the installation was stopped");
        if (!archive.read(header.data(), kBlock))
            return refuse("it ends before its end marker");
        // Tested before the checksum, which an all-zero block would fail for want of digits.
        // Nothing after this block is read.
        if (std::all_of(header.begin(), header.end(), [](char c) { return c == '\0'; }))
            return true;
        if (!checksumHolds(header))
            return refuse("a member's header is damaged");
        uint64_t size = 0;
        uint64_t mode = 0;
        if (!octal(header.data() + 124, 12, size) || !octal(header.data() + 100, 8, mode))
            return refuse("a member's header is damaged");
        const char type = header[156];
        std::string name = field(header.data(), 100);
        // The ustar prefix holds the front part of a path too long for the name field: "data/maps"
        // and "a.bin" give "data/maps/a.bin".
        if (std::memcmp(header.data() + 257, "ustar", 5) == 0 && header[345] != '\0')
            name = field(header.data() + 345, 155) + "/" + name;
        // Used for one member only, then cleared, so that the next one gets its own name again.
        if (!longName.empty()) {
            name = longName;
            longName.clear();
        }
        if (type == 'L') {
            if (size == 0 || size > kMaxLongName)
                return refuse("a long name is too long");
            // The text is padded to whole blocks: a size of 600 reads 1024 bytes, which leaves the
            // archive at the next header. The size was limited above, before any memory is taken
            // for it.
            std::string text(static_cast<size_t>((size + kBlock - 1) / kBlock * kBlock), '\0');
            if (!archive.read(text.data(), static_cast<std::streamsize>(text.size())))
                return refuse("it ends inside a long name");
            longName = text.substr(0, strnlen(text.data(), static_cast<size_t>(size)));
            if (longName.empty())
                return refuse("a long name is empty");
            continue;
        }
        fs::path relative = safeName(name);
        if (relative.empty())
            return refuse("the member \"" + name + "\" is named outside the folder");
        fs::path target = folder / relative;
        if (type == '5') {
            if (!makeFolders(folder, relative, error))
                return false;
            continue;
        }
        if (type != '0' && type != '\0')
            return refuse("the member \"" + name + "\" is not a file or a folder");
        if (!makeFolders(folder, relative.parent_path(), error))
            return false;
        // O_EXCL makes an existing file an error, so nothing is overwritten, and a member named
        // twice fails the second time. The file is open to its owner alone until it is complete.
        int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            error = "Cannot write " + target.string() + ": " + std::strerror(errno) + ".";
            return false;
        }
        uint64_t left = size;
        bool written = true;
        int writeError = 0;
        while (left > 0 && written) {
            size_t piece = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
            if (!archive.read(buffer.data(), static_cast<std::streamsize>(piece))) {
                ::close(descriptor);
                return refuse("it ends inside " + name);
            }
            written = writeAll(descriptor, buffer.data(), piece);
            // Saved at once, since later calls may change errno.
            writeError = errno;
            left -= piece;
            // Leaves the file cut short; the check at the top of the outer loop then reports the
            // stop.
            if (stop)
                break;
        }
        // Only the execute bits of the archive's mode count: 0700 becomes 0755 and 0600 becomes
        // 0644. fchmod is not subject to the umask.
        bool finished = written && ::fchmod(descriptor, (mode & 0111) ? 0755 : 0644) == 0;
        // The close comes first in the condition so that it happens in every case; its error is
        // reported only when nothing failed earlier.
        if (::close(descriptor) != 0 && finished) {
            finished = false;
            writeError = errno;
        }
        if (!finished) {
            error = "Cannot write " + target.string() + ": " + std::strerror(writeError) + ".";
            return false;
        }
        // Skips the padding after the data: a size of 1000 leaves 24 bytes. The outer remainder
        // turns 512 into 0 when the size is a whole number of blocks.
        archive.ignore(static_cast<std::streamsize>((kBlock - size % kBlock) % kBlock));
    }
}

} // namespace ZSetupApp
