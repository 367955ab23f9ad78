// Loggers that record what the log hands them, and a fixture that gives every
// test the log's initial settings back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

struct LoggedMessage {
    uint32_t level;
    uint32_t category;
    std::string text;
};

class RecordingLogger : public ZUtils::Implement<ZUtils::Logger> {
public:
    // A new logger held by the returned pointer.
    static ZUtils::Ptr<RecordingLogger> make(ZUtils::Result logMessageResult = ZUtils::kSuccess)
    {
        return ZUtils::make<RecordingLogger>(logMessageResult);
    }

    ZUtils::Result write(const char* text) override
    {
        written.push_back(text);
        return ZUtils::kSuccess;
    }

    ZUtils::Result logMessage(ZUtils::Log*, uint32_t level, uint32_t category, const char* text) override
    {
        messages.push_back({level, category, text});
        return mLogMessageResult;
    }

    std::vector<LoggedMessage> messages;
    std::vector<std::string> written;

    explicit RecordingLogger(ZUtils::Result logMessageResult) : mLogMessageResult(logMessageResult) {}

private:
    ZUtils::Result mLogMessageResult;
};

class LogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        log->setDefaultLogger(nullptr);
        log->setLevel(ZUtils::kLogInfo);
        log->setVerbosity(0);
    }

    ZUtils::Log* const log = ZUtils::CLog::theLog();
};
