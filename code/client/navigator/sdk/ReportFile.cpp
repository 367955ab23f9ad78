/*
 * Finds or makes the user's report folder and creates numbered files in it. createReportFile
 * passes its pattern to openReportFile, which gets the folder from reportFolder and tries one
 * number after another until a create succeeds. No state is kept between calls: the folder is
 * worked out from the environment each time, also for the failure texts.
 */
#include "ReportFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "NavigatorLog.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr int kLastNumber = 999;

bool makeFolder(const std::string& path)
{
    // An existing entry passes here, so the stat below has to tell a folder from a plain file of
    // that name.
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat status;
        return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }
    return false;
}

} // namespace

std::string reportFolder()
{
    std::string base;
    if (const char* state = getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        base = state;
    } else if (const char* home = getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.local";
        // mkdir makes one level only, so ".local" must exist before ".local/state" can be made.
        if (!makeFolder(base))
            return {};
        base += "/state";
    } else {
        return {};
    }
    if (!makeFolder(base) || !makeFolder(base + "/halvoran"))
        return {};
    return base + "/halvoran";
}

namespace {

FILE* openReportFile(const char* pattern, std::string* path)
{
    const std::string folder = reportFolder();
    if (folder.empty())
        return nullptr;
    for (int number = 1; number <= kLastNumber; ++number) {
        char name[256];
        snprintf(name, sizeof name, pattern, number);
        const std::string candidate = folder + "/" + name;
        // O_EXCL makes the test for a free name and the creation one step, so two processes cannot
        // get the same number.
        const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Only a taken name leads to the next number; other errors end the search.
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        FILE* file = fdopen(fd, "w");
        if (!file) {
            close(fd);
            return nullptr;
        }
        Z_LOG_INFO(kNavigatorCategory, "Writing the report %s", candidate.c_str());
        if (path)
            *path = candidate;
        return file;
    }
    return nullptr;
}

} // namespace

FILE* createReportFile(const char* pattern, std::string* path)
{
    FILE* file = openReportFile(pattern, path);
    if (!file)
        Z_LOG_ERROR(kNavigatorCategory, "Could not write the report %s in %s", pattern,
                    reportFolder().empty() ? "the state folder" : reportFolder().c_str());
    return file;
}

std::string reportNotice(const std::string& path)
{
    if (!path.empty())
        return "Report written to " + path;
    const std::string folder = reportFolder();
    return "Could not write the report in " + (folder.empty() ? std::string("the state folder") : folder);
}

} // namespace HV
