/*
 * Checks a download and a destination, then builds the installation in a staging folder and
 * renames it into place. installContent does not call verifyContent or checkTarget itself, so a
 * caller has to run them before it; it repeats just the folder name and emptiness checks, as the
 * folder may have changed since. The staging folder's name carries the process id, which lets
 * removeStaleStaging tell abandoned folders from those of an installer still running.
 */
#include "ContentInstall.h"

#include <fnmatch.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ContentArchive.h"
#include "DesktopEntry.h"

namespace fs = std::filesystem;

namespace ZSetupApp {
namespace {

std::string home()
{
    const char* value = std::getenv("HOME");
    return value ? value : "/";
}

std::string environmentFolder(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // The XDG rule: a relative path is to be ignored.
    if (value && value[0] == '/')
        return value;
    return home() + fallback;
}

bool writeFile(const fs::path& path, const std::string& text)
{
    // A stream that failed to open ignores the write and the flush, so the one test at the end
    // covers opening, writing and flushing. An existing file is replaced.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush());
}

// The folder the person chose, absolute, without a trailing "/".
fs::path targetFolder(const std::string& chosen)
{
    // "/opt/x/../Maths/" becomes "/opt/Maths/", whose filename is empty; taking the parent then
    // gives "/opt/Maths". Without this, filename() and parent_path() would give the wrong staging
    // name and place.
    fs::path target = fs::absolute(chosen).lexically_normal();
    return target.filename().empty() ? target.parent_path() : target;
}

// Whether a desktop entry can name the folder; the reason in `error` if not.
bool entryCanName(const fs::path& target, std::string& error)
{
    if (DesktopEntry::writable(target.string()))
        return true;
    error = "The folder name holds a control character (such as a line break): choose another folder.";
    return false;
}

// The staging folders of this installer beside `target` are named
// ".<target's name>.zsetup-<process id>-<random>".
std::string stagingPrefix(const fs::path& target)
{
    // For "/opt/Maths" this is ".Maths.zsetup-". installContent creates names with it and
    // removeStaleStaging parses the digits after it, so the process id has to stay directly behind
    // the prefix.
    return "." + target.filename().string() + ".zsetup-";
}

// A folder of the installation, 0755 whatever the umask.
void makeFolder(const fs::path& path)
{
    std::error_code failure;
    fs::create_directories(path, failure);
    fs::permissions(path, fs::perms(0755), failure);
}

} // namespace

std::vector<std::string> programFiles(const std::string& folder, const std::vector<std::string>& programs)
{
    std::vector<std::string> files;
    for (const std::string& program : programs) {
        // A plain name is listed without a look at the disk, so that a missing program fails the
        // copy in installContent instead of being left out unnoticed. A pattern that matches
        // nothing adds nothing.
        if (program.find_first_of("*?[") == std::string::npos) {
            files.push_back((fs::path(folder) / program).string());
            continue;
        }
        std::error_code failure;
        std::vector<std::string> matched;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure))
            if (entry.is_regular_file() && fnmatch(program.c_str(), entry.path().filename().c_str(), 0) == 0)
                matched.push_back(entry.path().string());
        std::sort(matched.begin(), matched.end());
        files.insert(files.end(), matched.begin(), matched.end());
    }
    return files;
}

std::string xdgDataHome()
{
    return environmentFolder("XDG_DATA_HOME", "/.local/share");
}

std::string xdgCacheHome()
{
    return environmentFolder("XDG_CACHE_HOME", "/.cache");
}

std::string fileSha256(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    char buffer[65536];
    // The last read usually comes up short and fails, yet gcount tells how much it got: for 100000
    // bytes the reads give 65536, then 34464 with the stream failed, then 0, which ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        EVP_DigestUpdate(context.get(), buffer, static_cast<size_t>(file.gcount()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        text += hex;
    }
    return text;
}

bool verifyContent(const std::string& path, const SetupSettings& settings, std::string& error)
{
    std::error_code failure;
    uintmax_t size = fs::file_size(path, failure);
    if (failure) {
        error = "The downloaded content is missing.";
        return false;
    }
    if (size != settings.contentSize) {
        error = "The downloaded content has " + std::to_string(size) + " bytes where " +
                std::to_string(settings.contentSize) + " were expected.";
        return false;
    }
    if (fileSha256(path) != settings.contentSha256) {
        error = "The downloaded content is damaged: its SHA-256 does not match.";
        return false;
    }
    return true;
}

bool checkTarget(const std::string& chosen, uint64_t bytes, std::string& error)
{
    const fs::path target = targetFolder(chosen);
    if (!entryCanName(target, error))
        return false;
    std::error_code failure;
    fs::file_status status = fs::status(target, failure);
    if (fs::exists(status) && !fs::is_directory(status)) {
        error = target.string() + " is a file, not a folder: choose another folder.";
        return false;
    }
    if (fs::is_directory(status) && !fs::is_empty(target, failure)) {
        error = "The folder " + target.string() + " is not empty: choose an empty or a new folder.";
        return false;
    }
    // The nearest folder that exists is where the installation's folders are made: a
    // folder made and removed there shows that this user may.
    fs::path existing = target.parent_path();
    // For "/opt/a/b/Maths" with just "/opt" present this climbs from "/opt/a/b" to "/opt". The
    // root is its own parent, which ends the climb there.
    while (!fs::exists(existing, failure) && existing.has_parent_path() && existing != existing.parent_path())
        existing = existing.parent_path();
    if (!fs::is_directory(existing, failure)) {
        error = existing.string() + " is a file, not a folder: choose another folder.";
        return false;
    }
    std::string probe = (existing / ".zsetup-probe-XXXXXX").string();
    if (!mkdtemp(probe.data())) {
        error =
            "Cannot install in " + target.string() + ": " + std::strerror(errno) + " (in " + existing.string() + ").";
        return false;
    }
    ::rmdir(probe.c_str());
    struct statvfs space {};
    // f_bavail counts the blocks an ordinary user may take, in units of f_frsize. If the file
    // system gives no answer, the space test is skipped rather than refusing the folder.
    if (::statvfs(existing.c_str(), &space) == 0) {
        uint64_t free = uint64_t{space.f_bavail} * space.f_frsize;
        if (free < bytes) {
            // The need is rounded up and the free space down, so the message cannot show equal
            // numbers: a need of 5 MB plus one byte against 5 MB free reads as 6 and 5.
            error = "The folder " + target.string() + " needs " + std::to_string((bytes + (1 << 20) - 1) >> 20) +
                    " MB free; its disk has " + std::to_string(free >> 20) + " MB.";
            return false;
        }
    }
    return true;
}

void removeStaleStaging(const std::string& chosen)
{
    const fs::path target = targetFolder(chosen);
    const std::string prefix = stagingPrefix(target);
    std::error_code failure;
    // The folders are collected first and removed after the loop, since removing entries while
    // iterating leaves it unspecified what the iterator still sees.
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), failure)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_directory(failure))
            continue;
        // A folder whose installer still runs is that installer's.
        long owner = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 sends nothing and just tests whether the process exists; a refusal such as
        // EPERM means it does, so the folder stays. In ".Maths.zsetup-4711-a1B2c3" strtol stops at
        // the dash and gives 4711. A value of 0 or less is no process id (kill would address a
        // group), and the folder counts as stale.
        if (owner <= 0 || (::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH))
            stale.push_back(entry.path());
    }
    for (const fs::path& path : stale)
        fs::remove_all(path, failure);
}

bool installContent(const InstallRequest& request, const SetupSettings& settings, std::string& error)
{
    const fs::path target = targetFolder(request.target);
    if (!entryCanName(target, error))
        return false;
    std::error_code failure;
    if (fs::exists(target, failure) && !fs::is_empty(target, failure)) {
        error = "The folder " + target.string() + " already exists and is not empty.";
        return false;
    }
    fs::create_directories(target.parent_path(), failure);
    // Staging lies in the target's own parent folder, so that the final rename moves a folder
    // within one directory and needs no copying.
    std::string pattern =
        (target.parent_path() / (stagingPrefix(target) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "Cannot create a folder beside " + target.string() + ": " + std::strerror(errno) + ".";
        return false;
    }
    fs::path staging = pattern;
    // Once the staging folder exists, errors up to the rename leave through here so that it is
    // removed. The reason text is built before the call, so remove_all may overwrite `failure`.
    auto fail = [&](const std::string& reason) {
        error = reason;
        fs::remove_all(staging, failure);
        return false;
    };
    // The installed folders and files are everyone's to read and run (mkdtemp makes 0700).
    if (::chmod(staging.c_str(), 0755) != 0)
        return fail("Cannot prepare " + staging.string() + ": " + std::strerror(errno) + ".");
    static const std::atomic<bool> kNever{false};
    const std::atomic<bool>& stop = request.stop ? *request.stop : kNever;
    std::vector<std::string> programs = programFiles(request.programsFolder, settings.programs);
    if (!programs.empty())
        makeFolder(staging / "bin");
    for (const std::string& source : programs) {
        // Just the file name is kept: programs land side by side in bin, where launchedProgram
        // looks for the main one. copy_file refuses to overwrite, so two sources with the same
        // name fail the installation.
        fs::path copy = staging / "bin" / fs::path(source).filename();
        fs::copy_file(source, copy, failure);
        if (failure)
            return fail("Cannot install the program " + source + ": " + failure.message() + ".");
        bool runs = (fs::status(copy, failure).permissions() & fs::perms::owner_exec) != fs::perms::none;
        fs::permissions(copy, fs::perms(runs ? 0755 : 0644), failure);
        if (stop)
            return fail("The installation was stopped.");
    }
    if (ContentArchive::isArchiveName(settings.contentFile)) {
        std::string reason;
        if (!ContentArchive(request.content).unpack(staging, stop, reason))
            return fail(reason);
    } else {
        makeFolder(staging / "data");
        fs::path content = staging / "data" / settings.contentFile;
        fs::copy_file(request.content, content, failure);
        if (failure)
            return fail("Cannot install the content: " + failure.message() + ".");
        fs::permissions(content, fs::perms(0644), failure);
    }
    if (stop)
        return fail("The installation was stopped.");
    // The entry names paths under the target, not under staging, because it is read after the
    // rename.
    DesktopEntry entry{settings.name, launchedProgram(settings, target).string(), target.string(),
                       settings.icon.empty() ? std::string() : (target / settings.icon).string()};
    std::string entryName = launchedProgram(settings, target).filename().string() + ".desktop";
    if (!writeFile(staging / entryName, entry.text()))
        return fail("Cannot write the desktop entry.");
    fs::permissions(staging / entryName, fs::perms(0644), failure);
    // remove does not delete a folder that has gained files since the check, and the rename then
    // fails on it, so those files stay. A missing target is no error.
    fs::remove(target, failure); // an empty folder the person chose
    fs::rename(staging, target, failure);
    if (failure)
        return fail("Cannot move the installation into " + target.string() + ": " + failure.message() + ".");
    // The desktop entries come last: they point into the folder now in place.
    fs::create_directories(request.applications, failure);
    // Staging has become the target by now, so a failure here does not go through `fail`: the
    // installed folder stays and the message says so.
    if (!writeFile(fs::path(request.applications) / entryName, entry.text())) {
        error = "Installed, but the desktop entry could not be written to " + request.applications + ".";
        return false;
    }
    if (!request.desktop.empty()) {
        fs::create_directories(request.desktop, failure);
        writeFile(fs::path(request.desktop) / entryName, entry.text());
    }
    return true;
}

fs::path launchedProgram(const SetupSettings& settings, const fs::path& target)
{
    // With `launch` empty, a main program "build/maths" and the target "/opt/Maths" give
    // "/opt/Maths/bin/maths", the place the copy loop puts it.
    return settings.launch.empty() ? target / "bin" / fs::path(settings.mainProgram).filename()
                                   : target / settings.launch;
}

} // namespace ZSetupApp
