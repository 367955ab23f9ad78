#include "zutils/StandardLoggers.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include "FoundationRegistration.h"
#include "StandardLoggerImpls.h"
#include "zutils/ClassFactory.h"
#include "zutils/Log.h"
#include "zutils/String.h"

extern char** environ;

namespace ZUtils {

namespace {

bool streamOpen(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

// Writes all of the text, ignoring errors of the operating system.
void writeAll(int fd, const char* text)
{
    size_t left = strlen(text);
    while (left > 0) {
        ssize_t written = ::write(fd, text, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        text += written;
        left -= size_t(written);
    }
}

// The names of a message's level and category, as the log gives them.
struct MessageNames {
    MessageNames(Log* log, uint32_t level, uint32_t category)
    {
        log->getLevelName(level, levelName);
        categoryName = log->getCategoryName(category);
    }
    // The line "<level><separator><category><separator><text>" and a line break.
    String line(const char* separator, const char* text) const
    {
        String line;
        line.printf("%s%s%s%s%s\n", levelName.utf8(), separator, categoryName.utf8(), separator, text);
        return line;
    }
    String levelName;
    String categoryName;
};

bool systemLogAvailable()
{
    struct stat socketStat;
    return stat("/dev/log", &socketStat) == 0 && S_ISSOCK(socketStat.st_mode);
}

int syslogPriority(uint32_t level)
{
    switch (level) {
    case kLogError:
        return LOG_ERR;
    case kLogWarning:
        return LOG_WARNING;
    case kLogInfo:
        return LOG_INFO;
    default:
        return LOG_DEBUG;
    }
}

bool displayAvailable()
{
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Runs a message-box program with its arguments (no shell) and waits until the
// user has closed the box; false when the program cannot be started.
bool runMessageBox(const char* const* arguments)
{
    pid_t child;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        return false;
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return true;
}

// Shows the text in a message box with an OK button; without a display, or when no
// message-box program is installed, writes "<caption>: <text>" to standard error.
void showMessage(const char* caption, const char* text)
{
    if (displayAvailable()) {
        const char* zenity[] = {"zenity", "--info", "--no-markup", "--title", caption, "--text", text, nullptr};
        const char* kdialog[] = {"kdialog", "--title", caption, "--msgbox", text, nullptr};
        if (runMessageBox(zenity) || runMessageBox(kdialog))
            return;
    }
    String line;
    size_t length = strlen(text);
    line.printf("%s: %s%s", caption, text, length > 0 && text[length - 1] == '\n' ? "" : "\n");
    writeAll(STDERR_FILENO, line.utf8());
}

Ptr<Logger> adopt(Logger* logger)
{
    Ptr<Logger> held;
    held.attach(logger);
    return held;
}

template <class Impl>
using LoggerRegistration = FoundationRegistration<NonAggregatableFactoryImpl<Impl>>;

const LoggerRegistration<NullLoggerImpl> sNullLogger(CNullLogger::kCLSID, "ZUtils::CNullLogger", "Null logger object");
const LoggerRegistration<StdOutLoggerImpl> sStdOutLogger(CStdOutLogger::kCLSID, "ZUtils::CStdOutLogger",
                                                         "standard output logger object");
const LoggerRegistration<StdErrLoggerImpl> sStdErrLogger(CStdErrLogger::kCLSID, "ZUtils::CStdErrLogger",
                                                         "standard error logger object");
const LoggerRegistration<SystemLoggerImpl> sSystemLogger(CSystemLogger::kCLSID, "ZUtils::CSystemLogger",
                                                         "System logger object");
const LoggerRegistration<DialogLoggerImpl> sDialogLogger(CDialogLogger::kCLSID, "ZUtils::CDialogLogger",
                                                         "Dialog logger object");

} // namespace

Result NullLoggerImpl::write(const char*)
{
    return kSuccess;
}

Result NullLoggerImpl::logMessage(Log*, uint32_t, uint32_t, const char*)
{
    return kSuccess;
}

Result StdLoggerImpl::write(const char* text)
{
    const int fd = mStream == 0 ? STDOUT_FILENO : STDERR_FILENO;
    if (!streamOpen(fd))
        return kFailure;
    writeAll(fd, text);
    return kSuccess;
}

Result StdLoggerImpl::logMessage(Log* log, uint32_t level, uint32_t category, const char* text)
{
    return write(MessageNames(log, level, category).line("|", text).utf8());
}

void SystemLoggerImpl::writeWithPriority(int priority, const char* text)
{
    if (systemLogAvailable())
        syslog(LOG_USER | priority, "%s", text);
    else
        writeAll(STDERR_FILENO, text);
}

Result SystemLoggerImpl::write(const char* text)
{
    writeWithPriority(LOG_DEBUG, text);
    return kSuccess;
}

Result SystemLoggerImpl::logMessage(Log* log, uint32_t level, uint32_t category, const char* text)
{
    writeWithPriority(syslogPriority(level), MessageNames(log, level, category).line(": ", text).utf8());
    return kSuccess;
}

Result DialogLoggerImpl::write(const char* text)
{
    showMessage("Message", text);
    return kSuccess;
}

Result DialogLoggerImpl::logMessage(Log* log, uint32_t level, uint32_t category, const char* text)
{
    MessageNames names(log, level, category);
    String caption;
    caption.printf("%s - %s", names.categoryName.utf8(), names.levelName.utf8());
    showMessage(caption.utf8(), text);
    return kSuccess;
}

Logger* defaultOutputLogger()
{
    static const Ptr<Logger> logger =
        adopt(streamOpen(STDOUT_FILENO) ? newLogger<StdOutLoggerImpl>() : newLogger<SystemLoggerImpl>());
    return logger.get();
}

Logger* defaultErrorLogger()
{
    static const Ptr<Logger> logger =
        adopt(streamOpen(STDERR_FILENO) ? newLogger<StdErrLoggerImpl>() : newLogger<SystemLoggerImpl>());
    return logger.get();
}

} // namespace ZUtils
