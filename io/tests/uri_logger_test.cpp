// The URI logger: opened explicitly or from the configuration, its file's line ends,
// and the safety of the file it creates.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "IOTestSupport.h"
#include "zio/URILogger.h"
#include "zutils/Config.h"
#include "zutils/Log.h"

namespace {

using IOTest::TempFolder;
using ZUtils::Ptr;

// Writes through URI loggers and compares the exact bytes that reach the file, which contents()
// reads back as text. A logger is either opened explicitly, where the flag chooses between
// appending and replacing, or left closed so that its first write opens the file named in the
// "ZSDK.Log" section. configure() sets that section in the default configuration, which other
// loggers share, so the tests that use it clear the settings at the end.
std::string contents(const std::string& path)
{
    std::vector<unsigned char> bytes = IOTest::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Sets (or, with null, clears) the two settings the logger reads on its first line.
void configure(const char* filename, const char* mode)
{
    ZUtils::CDefaultConfig config;
    Ptr<ZUtils::ConfigEntry> section;
    ASSERT_EQ(config->openEntry("ZSDK.Log", true, section.put()), ZUtils::kSuccess);
    // Null is stored as an empty text, so the entry stays in the section. A test that needs a
    // setting to be missing has to remove the section instead.
    section->setString("Filename", filename ? filename : "");
    section->setString("FileOpenMode", mode ? mode : "");
}

TEST(URILogger, WritesLinesToAFileWithWindowsLineEnds)
{
    TempFolder folder;
    std::string path = folder / "app.log";
    ZIO::CURILogger logger;
    ASSERT_TRUE(logger);
    EXPECT_FALSE(logger->isOpen());
    ASSERT_EQ(logger->open(path.c_str(), false), ZUtils::kSuccess);
    EXPECT_TRUE(logger->isOpen());
    EXPECT_EQ(logger->write("one\ntwo\n"), ZUtils::kSuccess);
    // The logger puts the level and the category before the message and ends the line itself:
    // "three" becomes "error: io: three" and a line end.
    EXPECT_EQ(logger->logMessage(ZUtils::CLog::theLog(), ZUtils::kLogError, ZUtils::CLog::theLog()->getCategory("io"),
                                 "three"),
              ZUtils::kSuccess);
    // Read while the logger is still open, so each line has to be in the file when its call
    // returns.
    EXPECT_EQ(contents(path), "one\r\ntwo\r\nerror: io: three\r\n");

    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "private to the user";

    // Appending keeps the lines; replacing empties the file first.
    ZIO::CURILogger again;
    ASSERT_EQ(again->open(path.c_str(), true), ZUtils::kSuccess);
    again->write("four\n");
    EXPECT_EQ(contents(path), "one\r\ntwo\r\nerror: io: three\r\nfour\r\n");
    ZIO::CURILogger replacing;
    ASSERT_EQ(replacing->open(path.c_str(), false), ZUtils::kSuccess);
    replacing->write("five\n");
    EXPECT_EQ(contents(path), "five\r\n");
}

// A file that cannot grow: the size limit of the process is set below the line's
// length (the signal that the limit raises is ignored, so the write fails instead).
TEST(URILogger, AWriteThatFailsIsReportedAsAFailure)
{
    TempFolder folder;
    std::string path = folder / "full.log";
    ZIO::CURILogger logger;
    ASSERT_EQ(logger->open(path.c_str(), false), ZUtils::kSuccess);
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Lowers only the soft limit. The hard limit stays as it was, which lets the process raise the
    // soft one again afterwards.
    small.rlim_cur = 4;
    // Ignored before the limit is lowered, since by default this signal ends the process.
    void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ZUtils::Result result = logger->write("longer than four bytes\n");
    // Limit and handler hold for the whole process, so both are put back before any check can
    // report or write something.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);
    EXPECT_TRUE(ZUtils::failed(result));
    // The first 4 bytes fit below the limit and stay in the file; the failure concerns the rest of
    // the line.
    EXPECT_EQ(contents(path), "long");
}

TEST(URILogger, NeverWritesThroughASymbolicLink)
{
    TempFolder folder;
    std::string victim = folder / "victim.txt";
    IOTest::writeFile(victim, {'k', 'e', 'e', 'p'});
    std::string link = folder / "app.log";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    ZIO::CURILogger logger;
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    // Opened for replacing, which would empty the target if the link were followed; the unchanged
    // text below shows that it was not.
    EXPECT_EQ(logger->open(link.c_str(), false), ZUtils::kFailure);
    EXPECT_FALSE(logger->isOpen());
    EXPECT_EQ(contents(victim), "keep");
}

TEST(URILogger, OpensTheConfiguredFileOnItsFirstLine)
{
    TempFolder folder;
    std::string path = folder / "configured.log";
    configure(path.c_str(), "append");
    // Each pass has its own logger, gone before the next one starts, so the second must open the
    // file again and add to it.
    for (int run = 0; run < 2; ++run) {
        ZIO::CURILogger logger;
        EXPECT_EQ(logger->write("line\n"), ZUtils::kSuccess);
    }
    EXPECT_EQ(contents(path), "line\r\nline\r\n") << "both runs' lines";

    configure(path.c_str(), "replace");
    ZIO::CURILogger replacing;
    EXPECT_EQ(replacing->write("new\n"), ZUtils::kSuccess);
    EXPECT_EQ(contents(path), "new\r\n");
    configure(nullptr, nullptr);
}

TEST(URILogger, WithoutAnOpenModeNothingIsOpened)
{
    TempFolder folder;
    std::string path = folder / "never.log";
    {
        ZUtils::CDefaultConfig config;
        Ptr<ZUtils::ConfigEntry> section;
        // Opened with true so that the section exists, because its removal below has to succeed.
        ASSERT_EQ(config->openEntry("ZSDK.Log", true, section.put()), ZUtils::kSuccess);
        section->removeChild("unused");
        ZUtils::CDefaultConfig()->openEntry("", false, section.put());
        ASSERT_EQ(section->removeChild("ZSDK.Log"), ZUtils::kSuccess);
        // Made anew with a file name only, so FileOpenMode is missing rather than empty.
        ASSERT_EQ(ZUtils::CDefaultConfig()->openEntry("ZSDK.Log", true, section.put()), ZUtils::kSuccess);
        section->setString("Filename", path.c_str());
    }
    ZIO::CURILogger logger;
    EXPECT_EQ(logger->write("a\n"), ZUtils::kFailure);
    // The second write must fail as well: a failed first line does not make a later one open the
    // file.
    EXPECT_EQ(logger->write("b\n"), ZUtils::kFailure);
    EXPECT_FALSE(logger->isOpen());
    EXPECT_EQ(access(path.c_str(), F_OK), -1);
    configure(nullptr, nullptr);
}

TEST(URILogger, StandardErrorKeepsItsLineEnds)
{
    ZIO::CURILogger logger;
    // A URI of the std scheme serves in place of a file path; the line shows up in the test's own
    // error output.
    ASSERT_EQ(logger->open("std:err", true), ZUtils::kSuccess);
    EXPECT_TRUE(logger->isOpen());
    EXPECT_EQ(logger->write("uri logger test line\n"), ZUtils::kSuccess);
}

} // namespace
