// Helpers of the registry-file and library-loading tests: a recorder of what the
// log receives while it lives, and running a scenario in a child process (whose
// factory manager starts as the parent's is, and whose loaded libraries and
// classes go away with it).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"

// Takes over every level of the log; each message is kept as "<category>|<text>".
class LogRecorder {
public:
    LogRecorder()
    {
        mLogger.attach(new (ZUtils::CAllocator::theAllocator()) Sink(messages));
        ZUtils::CLog::theLog()->setDefaultLogger(mLogger.get());
    }
    ~LogRecorder() { ZUtils::CLog::theLog()->setDefaultLogger(nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The messages holding `part`, joined by "\n".
    std::string matching(const std::string& part) const
    {
        std::string found;
        for (const std::string& message : messages) {
            if (message.find(part) != std::string::npos)
                found += (found.empty() ? "" : "\n") + message;
        }
        return found;
    }

    std::vector<std::string> messages;

private:
    class Sink final : public ZUtils::Implement<ZUtils::Logger> {
    public:
        explicit Sink(std::vector<std::string>& messages) : mMessages(messages) {}
        ZUtils::Result write(const char* text) override
        {
            mMessages.push_back(text);
            return ZUtils::kSuccess;
        }
        ZUtils::Result logMessage(ZUtils::Log* log, uint32_t, uint32_t category, const char* text) override
        {
            const char* name = log->getCategoryName(category);
            mMessages.push_back(std::string(name ? name : "?") + "|" + text);
            return ZUtils::kSuccess;
        }

    private:
        std::vector<std::string>& mMessages;
    };

    ZUtils::Ptr<ZUtils::Logger> mLogger;
};

// Runs `scenario` in a child process and gives back the text it returned
// ("<child failed>" when the child did not end normally).
inline std::string inChildProcess(const std::function<std::string()>& scenario)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "<no pipe>";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::string result = scenario();
        ssize_t ignored = write(channel[1], result.data(), result.size());
        (void)ignored;
        _exit(0); // no static destructors: the parent still owns the shared state
    }
    close(channel[1]);
    std::string result;
    char block[512];
    ssize_t got;
    while ((got = read(channel[0], block, sizeof block)) > 0)
        result.append(block, size_t(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child failed>";
    return result;
}
