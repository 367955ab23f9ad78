// The foundation's loggers and the log's default loggers.
#pragma once

#include <stdint.h>

#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"

namespace ZUtils {

class NullLoggerImpl : public Implement<Logger> {
public:
    Result write(const char* text) override;
    Result logMessage(Log* log, uint32_t level, uint32_t category, const char* text) override;
};

// Writes to standard output (stream 0) or standard error (stream 1).
class StdLoggerImpl : public Implement<Logger> {
public:
    Result write(const char* text) override;
    Result logMessage(Log* log, uint32_t level, uint32_t category, const char* text) override;

protected:
    explicit StdLoggerImpl(uint32_t stream) : mStream(stream) {}

private:
    uint32_t mStream;
};

class StdOutLoggerImpl : public StdLoggerImpl {
public:
    StdOutLoggerImpl() : StdLoggerImpl(0) {}
};

class StdErrLoggerImpl : public StdLoggerImpl {
public:
    StdErrLoggerImpl() : StdLoggerImpl(1) {}
};

// The system log, where a developer reads a program's diagnostics when it has no
// terminal; standard error when the system has no log service.
class SystemLoggerImpl : public Implement<Logger> {
public:
    Result write(const char* text) override;
    Result logMessage(Log* log, uint32_t level, uint32_t category, const char* text) override;

private:
    void writeWithPriority(int priority, const char* text);
};

// A message box per message.
class DialogLoggerImpl : public Implement<Logger> {
public:
    Result write(const char* text) override;
    Result logMessage(Log* log, uint32_t level, uint32_t category, const char* text) override;
};

// A new logger of the type, from the process allocator, with one reference for the
// caller (null when no memory can be had).
template <class T>
Logger* newLogger()
{
    return new (CAllocator::theAllocator()) T;
}

// The log's defaults, made on first need and kept until the process ends (no
// reference for the caller). The output logger writes to standard output when the
// process has that stream, the error logger to standard error when it has that;
// each is otherwise a system logger.
Logger* defaultOutputLogger();
Logger* defaultErrorLogger();

} // namespace ZUtils
