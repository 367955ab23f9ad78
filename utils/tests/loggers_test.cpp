/*
 * Checks the standard loggers by sending them messages directly and comparing the exact bytes that
 * reach standard output or standard error. The fixture supplies the log and a category, from which
 * the loggers take the level and category names of each line. Other tests cover a closed stream,
 * surroundings without a system log or display, creation by class id, and the choice of default
 * loggers.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "LogTestSupport.h"
#include "OutputCapture.h"
#include "StandardLoggerImpls.h"
#include "zutils/StandardLoggers.h"

namespace {

class LoggersTest : public LogTest {
protected:
    // This initialiser runs while the fixture is constructed, before SetUp, so log must be valid
    // by then.
    const uint32_t io = log->getCategory("io");
};

// Keeps an environment variable unset for the lifetime of the object.
class UnsetEnvironment {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does.
    explicit UnsetEnvironment(const char* name) : mName(name)
    {
        // The value is copied before unsetenv, since the pointer from getenv need not stay valid
        // afterwards. mWasSet tells a variable set to an empty value from one that was absent.
        if (const char* value = getenv(name))
            mSaved = value, mWasSet = true;
        unsetenv(name);
    }
    ~UnsetEnvironment()
    {
        if (mWasSet)
            setenv(mName, mSaved.c_str(), 1);
    }

private:
    const char* mName;
    std::string mSaved;
    bool mWasSet = false;
};

TEST_F(LoggersTest, StreamLoggersWriteOneLinePerMessage)
{
    struct Case {
        ZUtils::Ptr<ZUtils::Logger> logger;
        int fd;
    };
    const Case cases[] = {{ZUtils::CStdOutLogger(), 1}, {ZUtils::CStdErrLogger(), 2}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.logger);
        OutputCapture capture(c.fd);
        EXPECT_EQ(ZUtils::kSuccess, c.logger->logMessage(log, ZUtils::kLogWarning, io, "x"));
        EXPECT_EQ(ZUtils::kSuccess, c.logger->logMessage(log, 5, io, "caf\xC3\xA9"));
        EXPECT_EQ(ZUtils::kSuccess, c.logger->write("as is"));
        // Level 5 reads debug[1], the two UTF-8 bytes pass through unchanged, and write adds no
        // newline of its own.
        EXPECT_EQ("warning|io|x\ndebug[1]|io|caf\xC3\xA9\nas is", capture.finish()) << c.fd;
    }
}

TEST_F(LoggersTest, StreamLoggerFailsOnAClosedStream)
{
    ZUtils::CStdOutLogger logger;
    ASSERT_TRUE(logger);
    // Text still in the stdio buffer has to go out before the descriptor is closed.
    fflush(stdout);
    const int saved = dup(1);
    close(1);
    const ZUtils::Result written = logger->write("lost");
    const ZUtils::Result logged = logger->logMessage(log, ZUtils::kLogInfo, io, "lost");
    dup2(saved, 1);
    close(saved);
    // The results are checked only after standard output is restored, because a failed expectation
    // prints there.
    EXPECT_EQ(ZUtils::kFailure, written);
    EXPECT_EQ(ZUtils::kFailure, logged);
}

TEST_F(LoggersTest, SystemLoggerUsesStandardErrorWithoutASystemLog)
{
    struct stat socketStat;
    // With a system log present the lines go there, and there would be nothing to compare.
    if (stat("/dev/log", &socketStat) == 0)
        GTEST_SKIP() << "this system has a system log; its lines are not readable here";
    ZUtils::CSystemLogger logger;
    ASSERT_TRUE(logger);
    OutputCapture capture(2);
    EXPECT_EQ(ZUtils::kSuccess, logger->logMessage(log, ZUtils::kLogWarning, io, "x"));
    EXPECT_EQ("warning: io: x\n", capture.finish());
}

TEST_F(LoggersTest, DialogLoggerWithoutDisplayWritesTheBoxToStandardError)
{
    UnsetEnvironment x11("DISPLAY");
    UnsetEnvironment wayland("WAYLAND_DISPLAY");
    ZUtils::CDialogLogger logger;
    ASSERT_TRUE(logger);
    OutputCapture capture(2);
    EXPECT_EQ(ZUtils::kSuccess, logger->logMessage(log, ZUtils::kLogWarning, io, "x"));
    EXPECT_EQ(ZUtils::kSuccess, logger->write("hello\n"));
    EXPECT_EQ("io - warning: x\nMessage: hello\n", capture.finish());
}

TEST_F(LoggersTest, NullLoggerDiscardsEverything)
{
    ZUtils::CNullLogger logger;
    ASSERT_TRUE(logger);
    OutputCapture out(1);
    OutputCapture err(2);
    EXPECT_EQ(ZUtils::kSuccess, logger->logMessage(log, ZUtils::kLogError, io, "x"));
    EXPECT_EQ(ZUtils::kSuccess, logger->write("x"));
    EXPECT_EQ("", err.finish());
    EXPECT_EQ("", out.finish());
}

TEST_F(LoggersTest, EachCreationMakesANewLoggerAndAggregationIsRefused)
{
    const ZUtils::UUID classes[] = {ZUtils::CNullLogger::kCLSID, ZUtils::CStdOutLogger::kCLSID,
                                    ZUtils::CStdErrLogger::kCLSID, ZUtils::CSystemLogger::kCLSID,
                                    ZUtils::CDialogLogger::kCLSID};
    for (const ZUtils::UUID& clsid : classes) {
        ZUtils::Ptr<ZUtils::Logger> first(clsid);
        ZUtils::Ptr<ZUtils::Logger> second(clsid);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());

        // The refusal is expected, so its error report is suppressed while this object lives.
        ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
        // Starts as a non-null junk value, so the null seen afterwards proves that createInstance
        // cleared it.
        void* inner = reinterpret_cast<void*>(1);
        EXPECT_EQ(ZUtils::kNoAggregation,
                  ZUtils::PtrBase::createInstance(clsid, first.get(), ZUtils::Unknown::kIID, &inner));
        EXPECT_EQ(nullptr, inner);
    }
}

TEST_F(LoggersTest, DefaultLoggersFollowTheOpenStreams)
{
    // The test program has both streams, so the defaults are the stream loggers.
    EXPECT_NE(nullptr, dynamic_cast<ZUtils::StdOutLoggerImpl*>(ZUtils::defaultOutputLogger()));
    EXPECT_NE(nullptr, dynamic_cast<ZUtils::StdErrLoggerImpl*>(ZUtils::defaultErrorLogger()));
    // Repeated calls return the same object, unlike creation by class id.
    EXPECT_EQ(ZUtils::defaultOutputLogger(), ZUtils::defaultOutputLogger());
}

} // namespace
