/*
 * Drives the process log and checks what reaches its loggers and trace listeners. Messages go in
 * through logTo, which calls vlog directly, or through the Z_LOG macros; the log filters them by
 * category level, picks a logger by message level and adds a prefix by verbosity. Recording
 * loggers keep what they receive, while OutputCapture collects what the stream loggers print.
 * Sections and traces take separate paths, to the loggers that support sections and to the
 * registered listeners. The tests change settings of the log they are given, so the order of the
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>

#include "LogImpl.h"
#include "LogTestSupport.h"
#include "OutputCapture.h"
#include "zsys23.h"
#include "zutils/LogSection.h"
#include "zutils/LogSite.h"
#include "zutils/StandardLoggers.h"

namespace {

using ZUtils::kLogDebug;
using ZUtils::kLogError;
using ZUtils::kLogInfo;
using ZUtils::kLogWarning;

// Logs through the log's own entry point, as a logging site does.
void logTo(ZUtils::Log* log, uint32_t level, uint32_t category, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Passes a pointer to the argument list on to vlog without asking isEnabled first, so a message
// that goes missing was dropped by vlog itself. The fixed file and line are what the verbosity
// test looks for as "source.cpp:42".
void logTo(ZUtils::Log* log, uint32_t level, uint32_t category, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    log->vlog(level, category, "source.cpp", 42, format, &arguments);
    va_end(arguments);
}

TEST_F(LogTest, NewCategoryWritesUpToInfo)
{
    EXPECT_EQ(kLogInfo, log->getLevel());
    const uint32_t category = log->getCategory("logtest.levels");
    EXPECT_EQ(kLogInfo, log->getCategoryLevel(category));
    EXPECT_EQ(0u, log->getCategoryVerbosity(category));

    // Level 0 is refused although it is below the category's level of 3, so the check is more than
    // a comparison with that level.
    EXPECT_FALSE(log->isEnabled(0, category));
    EXPECT_TRUE(log->isEnabled(kLogError, category));
    EXPECT_TRUE(log->isEnabled(kLogInfo, category));
    EXPECT_FALSE(log->isEnabled(kLogDebug, category));

    auto logger = RecordingLogger::make();
    log->setDefaultLogger(logger.get());
    for (uint32_t level = 0; level <= 5; ++level)
        logTo(log, level, category, "level %u", level);
    // Of the levels 0 to 5 only 1, 2 and 3 arrive, which puts "level 1" at index 0 and "level 3"
    // at index 2.
    ASSERT_EQ(3u, logger->messages.size());
    EXPECT_EQ("level 1", logger->messages[0].text);
    EXPECT_EQ("level 3", logger->messages[2].text);
    EXPECT_EQ(category, logger->messages[2].category);
}

TEST_F(LogTest, CategoryIdentifiersAreStableAndNeverReused)
{
    const uint32_t first = log->getCategory("logtest.ids");
    EXPECT_EQ(first, log->getCategory("logtest.ids"));
    EXPECT_STREQ("logtest.ids", log->getCategoryName(first));

    // Once removed, the identifier is dead: its name is null, its level is 0, and setting or
    // removing it again fails.
    EXPECT_EQ(ZUtils::kSuccess, log->removeCategory(first));
    EXPECT_EQ(nullptr, log->getCategoryName(first));
    EXPECT_EQ(0u, log->getCategoryLevel(first));
    EXPECT_EQ(ZUtils::kFailure, log->setCategoryLevel(first, 4));
    EXPECT_EQ(ZUtils::kFailure, log->setCategoryVerbosity(first, 1));
    EXPECT_EQ(ZUtils::kFailure, log->removeCategory(first));
    EXPECT_FALSE(log->isEnabled(kLogError, first));

    auto logger = RecordingLogger::make();
    log->setDefaultLogger(logger.get());
    // A caller may still hold the old identifier; even an error sent to it must not reach a
    // logger.
    logTo(log, kLogError, first, "to a removed category");
    EXPECT_TRUE(logger->messages.empty());

    // The same name gets a new identifier, so holders of the old one cannot log into the new
    // category by accident.
    EXPECT_NE(first, log->getCategory("logtest.ids"));
    EXPECT_EQ(nullptr, log->getCategoryName(0xFFFF0000u));
}

TEST_F(LogTest, CategoriesAreSharedBetweenThreads)
{
    const char* const names[] = {"logtest.t0", "logtest.t1", "logtest.t2", "logtest.t3"};
    uint32_t ids[4][4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread starts at a different name: thread 1 asks for t1, t2, t3, t0. The
            // threads therefore compete to create the categories in different orders, and each
            // fills only its own row of ids.
            for (int n = 0; n < 4; ++n)
                ids[t][n] = log->getCategory(names[(n + t) % 4]);
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<uint32_t> distinct;
    for (int t = 0; t < 4; ++t)
        for (int n = 0; n < 4; ++n) {
            // Thread 0 asks in array order, so ids[0][k] belongs to names[k]. For t = 2 and n = 3
            // the name asked for was (3 + 2) % 4 = 1, which is compared with ids[0][1].
            EXPECT_EQ(ids[0][(n + t) % 4], ids[t][n]);
            distinct.insert(ids[t][n]);
        }
    EXPECT_EQ(4u, distinct.size());
}

TEST_F(LogTest, LevelNames)
{
    // From level 4 on, the number in brackets is the level minus 4, so 7 reads debug[3] and 104
    // reads debug[100].
    const std::pair<uint32_t, const char*> names[] = {
        {0, ""}, {1, "error"}, {2, "warning"}, {3, "info"}, {4, "debug[0]"}, {7, "debug[3]"}, {104, "debug[100]"},
    };
    for (const auto& [level, name] : names) {
        // The string starts with text in it, so level 0 passes only if getLevelName clears what
        // was there.
        ZUtils::String text("left over");
        log->getLevelName(level, text);
        EXPECT_STREQ(name, text.utf8()) << level;
    }
}

TEST_F(LogTest, LevelsSetGloballyAndPerCategory)
{
    const uint32_t quiet = log->getCategory("logtest.quiet");
    const uint32_t loud = log->getCategory("logtest.loud");
    EXPECT_EQ(ZUtils::kSuccess, log->setCategoryLevel(quiet, kLogError));
    EXPECT_EQ(ZUtils::kSuccess, log->setCategoryLevel(loud, 9));
    EXPECT_FALSE(log->isEnabled(kLogWarning, quiet));
    EXPECT_TRUE(log->isEnabled(9, loud));
    EXPECT_FALSE(log->isEnabled(10, loud));

    // Levels above the last entry share the logger of level 4.
    auto debugLogger = RecordingLogger::make();
    log->setLogger(kLogDebug, debugLogger.get());
    logTo(log, 9, loud, "fine detail");
    ASSERT_EQ(1u, debugLogger->messages.size());
    // The logger is chosen through the entry of level 4, but the message keeps its own level 9.
    EXPECT_EQ(9u, debugLogger->messages[0].level);

    // The global level applies to every existing category and to new ones.
    EXPECT_EQ(ZUtils::kSuccess, log->setLevel(kLogWarning));
    EXPECT_EQ(kLogWarning, log->getCategoryLevel(quiet));
    EXPECT_EQ(kLogWarning, log->getCategoryLevel(loud));
    // This category is created only now, after setLevel, so it shows the level that new categories
    // start with.
    EXPECT_EQ(kLogWarning, log->getCategoryLevel(log->getCategory("logtest.after")));
}

TEST_F(LogTest, VerbosityPrefixesTheSource)
{
    const uint32_t category = log->getCategory("logtest.verbosity");
    auto logger = RecordingLogger::make();
    log->setDefaultLogger(logger.get());

    // Verbosity 1 puts file and line before the text, while 3 and 0 leave the text bare. Verbosity
    // 2 adds a time and two task ids after the line.
    log->setCategoryVerbosity(category, 1);
    logTo(log, kLogWarning, category, "one %d", 1);
    log->setCategoryVerbosity(category, 3);
    logTo(log, kLogWarning, category, "three");
    log->setCategoryVerbosity(category, 0);
    logTo(log, kLogWarning, category, "none");
    log->setVerbosity(2); // the larger of the global and the category's verbosity
    // Setting the category back to 0 after the global call means the prefix can come only from the
    // global value.
    log->setCategoryVerbosity(category, 0);
    logTo(log, kLogWarning, category, "two");

    ASSERT_EQ(4u, logger->messages.size());
    EXPECT_EQ("source.cpp:42|one 1", logger->messages[0].text);
    EXPECT_EQ("three", logger->messages[1].text);
    EXPECT_EQ("none", logger->messages[2].text);
    std::smatch fields;
    const std::string& two = logger->messages[3].text;
    // The time must have exactly six decimals, and the two ids may be negative. This is an ASSERT
    // because the captured fields are read below.
    ASSERT_TRUE(
        std::regex_match(two, fields, std::regex(R"(source\.cpp:42\|([0-9]+\.[0-9]{6})\|(-?[0-9]+)\|(-?[0-9]+)\|two)")))
        << two;
    EXPECT_EQ(std::to_string(ZIF_CurrentTaskId()), fields[2].str());
    EXPECT_EQ(std::to_string(ZIF_CurrentTaskIdCoop()), fields[3].str());
}

TEST_F(LogTest, LoggerThatLeavesFormattingToTheLogGetsAJoinedLine)
{
    const uint32_t category = log->getCategory("logtest.plain");
    // With kNotImplemented as its answer to logMessage, the logger gets one finished line from the
    // log, joined with " | " and not with the bare "|" of the stream loggers.
    auto logger = RecordingLogger::make(ZUtils::kNotImplemented);
    log->setDefaultLogger(logger.get());
    logTo(log, kLogWarning, category, "x=%d", 5);
    EXPECT_EQ(std::vector<std::string>{"warning | logtest.plain | x=5"}, logger->written);
}

TEST_F(LogTest, LoggersPerLevelAndTheirDefaults)
{
    const uint32_t category = log->getCategory("logtest.loggers");
    auto errors = RecordingLogger::make();
    auto others = RecordingLogger::make();
    // The default has to be set before the error logger: setDefaultLogger replaces the loggers of
    // all levels, the error level included.
    log->setDefaultLogger(others.get());
    log->setLogger(kLogError, errors.get());
    EXPECT_EQ(ZUtils::kFailure, log->setLogger(0, errors.get()));

    ZUtils::Ptr<ZUtils::Logger> got;
    EXPECT_EQ(ZUtils::kSuccess, log->getLogger(kLogError, got.put()));
    EXPECT_EQ(errors.get(), got.get());
    // The pointer still held the error logger from the call above; a failed lookup must leave it
    // null, not stale.
    EXPECT_EQ(ZUtils::kFailure, log->getLogger(0, got.put()));
    EXPECT_EQ(nullptr, got.get());

    logTo(log, kLogError, category, "bad");
    logTo(log, kLogInfo, category, "fine");
    EXPECT_EQ(1u, errors->messages.size());
    EXPECT_EQ(1u, others->messages.size());

    // A null logger restores the level's default: errors to standard error.
    log->setLogger(kLogError, nullptr);
    OutputCapture stderrCapture(2);
    logTo(log, kLogError, category, "bad again");
    EXPECT_EQ("error|logtest.loggers|bad again\n", stderrCapture.finish());
    EXPECT_EQ(1u, errors->messages.size());

    // Restoring every default: the other levels go to standard output.
    log->setDefaultLogger(nullptr);
    OutputCapture stdoutCapture(1);
    // With the defaults restored, a warning goes to standard output, while the error above went to
    // standard error.
    logTo(log, kLogWarning, category, "careful");
    EXPECT_EQ("warning|logtest.loggers|careful\n", stdoutCapture.finish());
    EXPECT_EQ(1u, others->messages.size());
}

// A logger that also groups its output in sections.
class SectionRecorder : public ZUtils::Implement<ZUtils::Logger, ZUtils::SectionLogger> {
public:
    ZUtils::Result write(const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result logMessage(ZUtils::Log*, uint32_t, uint32_t, const char*) override { return ZUtils::kSuccess; }
    // Formatting may use up the argument list, so with several section loggers each needs a list
    // that starts at the first argument.
    void beginSection(const char* format, va_list* arguments) override
    {
        ZUtils::String title;
        title.vprintf(format, *arguments);
        sections.push_back(title.utf8());
    }
    void endSection() override { sections.push_back("end"); }

    std::vector<std::string> sections;
};

// Turns the variable arguments into the va_list pointer that the log's beginSection takes, as
// logTo does for messages.
void beginSection(ZUtils::Log* log, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    log->beginSection(format, &arguments);
    va_end(arguments);
}

TEST_F(LogTest, SectionsReachEverySectionLogger)
{
    EXPECT_FALSE(log->hasSectionLoggers());
    ZUtils::Ptr<SectionRecorder> first = ZUtils::make<SectionRecorder>();
    ZUtils::Ptr<SectionRecorder> second = ZUtils::make<SectionRecorder>();
    log->setDefaultLogger(first.get());
    log->setLogger(kLogError, second.get());
    EXPECT_TRUE(log->hasSectionLoggers());

    beginSection(log, "%s %d", "pass", 2);
    log->endSection();
    // Both recorders must hold the formatted title. If they shared one argument list, the second
    // could read past "pass" and 2.
    const std::vector<std::string> expected{"pass 2", "end"};
    EXPECT_EQ(expected, first->sections);
    EXPECT_EQ(expected, second->sections);

    // Only the default is reset, yet the recorder set for errors goes as well, so no section
    // logger is left.
    log->setDefaultLogger(nullptr);
    EXPECT_FALSE(log->hasSectionLoggers());
}

TEST_F(LogTest, LoggerSettingNamesTheLoggerOfEveryLevel)
{
    // applyLoggerSetting is reached through LogImpl. The static_cast does not check the type, so
    // log must really point to a LogImpl.
    auto* impl = static_cast<ZUtils::LogImpl*>(log);
    const uint32_t category = log->getCategory("logtest.setting");
    {
        // The setting covers every level: this error goes to standard output, although errors go
        // to standard error by default.
        impl->applyLoggerSetting("stdout");
        OutputCapture stdoutCapture(1);
        logTo(log, kLogError, category, "to stdout");
        EXPECT_EQ("error|logtest.setting|to stdout\n", stdoutCapture.finish());
    }
    {
        impl->applyLoggerSetting("null");
        OutputCapture stdoutCapture(1);
        OutputCapture stderrCapture(2);
        logTo(log, kLogError, category, "nowhere");
        // The captures are finished in the reverse order of their creation, as nested ones should
        // be.
        EXPECT_EQ("", stderrCapture.finish());
        EXPECT_EQ("", stdoutCapture.finish());
    }
    {
        // Neither setting changes the loggers. The null loggers set by the block above stay in
        // place, so these blocks cannot be reordered.
        impl->applyLoggerSetting("default");
        impl->applyLoggerSetting("not a logger");
        OutputCapture stdoutCapture(1);
        logTo(log, kLogWarning, category, "still nowhere");
        EXPECT_EQ("", stdoutCapture.finish());
    }
}

TEST_F(LogTest, ConfiguredLoggerClassIsMadeOnceTheFactoryManagerRuns)
{
    auto* impl = static_cast<ZUtils::LogImpl*>(log);
    // Creating a logger by its class gets the factory manager running, which the log needs before
    // it can make a logger from a class id.
    ZUtils::CNullLogger startsTheFactoryManager;
    ASSERT_TRUE(startsTheFactoryManager);
    const uint32_t category = log->getCategory("logtest.class");

    // A class that is not installed keeps the defaults, and is not reported.
    impl->applyLoggerSetting("0badc0de-0000-0000-0000-000000000001");
    {
        OutputCapture stdoutCapture(1);
        OutputCapture stderrCapture(2);
        EXPECT_TRUE(log->isEnabled(kLogWarning, category));
        logTo(log, kLogWarning, category, "kept");
        // Nothing on standard error means that the failed creation was not reported; the message
        // itself still goes out through the default logger.
        EXPECT_EQ("", stderrCapture.finish());
        EXPECT_EQ("warning|logtest.class|kept\n", stdoutCapture.finish());
    }

    // One character more than the text form of the id, for the terminating zero.
    char text[ZUtils::UUID::kTextLength + 1];
    ZUtils::CNullLogger::kCLSID.encode(text);
    impl->applyLoggerSetting(text);
    {
        OutputCapture stdoutCapture(1);
        logTo(log, kLogWarning, category, "discarded");
        // The same kind of message was printed in the block above, so the silence shows that the
        // configured null logger has taken over.
        EXPECT_EQ("", stdoutCapture.finish());
    }
}

TEST_F(LogTest, LoggingSitesFilterBeforeFormatting)
{
    auto logger = RecordingLogger::make();
    log->setDefaultLogger(logger.get());
    int evaluated = 0;
    // Counts how often a site evaluates its arguments, which must happen only when the message
    // passes the filter.
    auto count = [&] { return ++evaluated; };

    Z_LOG_INFO("logtest.site", "info %d", count());
    Z_LOG_DEBUG("logtest.site", "debug %d", count());
    Z_LOG(6, "logtest.site", "finer %d", count());
    Z_LOG_ERROR(nullptr, "no category %d", count());

    // The info and error sites pass; the debug site and the one at level 6 are filtered out and
    // never call count().
    EXPECT_EQ(2, evaluated);
    ASSERT_EQ(2u, logger->messages.size());
    EXPECT_EQ("info 1", logger->messages[0].text);
    EXPECT_EQ(log->getCategory("logtest.site"), logger->messages[0].category);
    EXPECT_EQ(kLogError, logger->messages[1].level);
    // A null category name is accepted and logged under "unknown".
    EXPECT_STREQ("unknown", log->getCategoryName(logger->messages[1].category));

    log->setCategoryLevel(log->getCategory("logtest.site"), 6);
    Z_LOG(6, "logtest.site", "finer %d", count());
    // With the category raised to 6 the message passes, so count() runs for the third time and the
    // text reads "finer 3".
    EXPECT_EQ(3, evaluated);
    EXPECT_EQ("finer 3", logger->messages.back().text);
}

TEST_F(LogTest, LoggingSitesCarryTheirSourceLine)
{
    auto logger = RecordingLogger::make();
    log->setDefaultLogger(logger.get());
    log->setVerbosity(1);
    // The logging macro has to stay on the very next line, or the expected number no longer
    // matches.
    const int line = __LINE__ + 1;
    Z_LOG_WARNING("logtest.source", "here");
    ASSERT_EQ(1u, logger->messages.size());
    EXPECT_EQ(std::string(__FILE__) + ":" + std::to_string(line) + "|here", logger->messages[0].text);
}

TEST_F(LogTest, CategoryHandleCachesTheIdentifier)
{
    ZUtils::LogCategory handle("logtest.handle");
    const uint32_t id = handle.id();
    EXPECT_EQ(log->getCategory("logtest.handle"), id);
    EXPECT_EQ(id, handle.id());
}

TEST_F(LogTest, LogClassGivesTheProcessLog)
{
    ZUtils::CLog byClass;
    ASSERT_TRUE(byClass);
    // The class hands out the log that already exists, not a second one with its own categories
    // and loggers.
    EXPECT_EQ(log, byClass.get());
}

// A trace listener that writes down what it is told, ">text" on entry and "<" on exit.
class TraceRecorder : public ZUtils::Implement<ZUtils::TraceListener> {
public:
    void enter(const char* text) override { calls.push_back(std::string(">") + text); }
    void leave() override { calls.push_back("<"); }

    std::vector<std::string> calls;
};

// Opens a trace section, returns early from the inner call when asked.
int tracedCall(int depth, bool returnEarly)
{
    ZUtils::TraceSection trace("call(%d)", depth);
    if (depth == 0)
        return 0;
    if (returnEarly)
        return depth;
    // Starting with tracedCall(3, false), depth 3 calls 2 with false and depth 2 calls 1 with
    // true. Depth 1 then returns early, so depth 0 is not reached, and all three sections close as
    // the calls return.
    return tracedCall(depth - 1, depth == 2);
}

class TraceTest : public LogTest {
protected:
    // Takes the listener off the log before the recorder goes away. The result is ignored, since a
    // test may have removed it already or never added it.
    void TearDown() override
    {
        log->removeTraceListener(recorder.get());
        LogTest::TearDown();
    }

    ZUtils::Ptr<TraceRecorder> recorder = ZUtils::make<TraceRecorder>();
};

TEST_F(TraceTest, SectionsNestAndCloseOnEveryPath)
{
    EXPECT_FALSE(log->hasTraceListeners());
    ASSERT_EQ(ZUtils::kSuccess, log->addTraceListener(recorder.get()));
    // Adding the same listener again succeeds but does not register it twice: each event is
    // recorded once, and one removal is enough.
    EXPECT_EQ(ZUtils::kSuccess, log->addTraceListener(recorder.get()));
    EXPECT_TRUE(log->hasTraceListeners());

    tracedCall(3, false);
    try {
        ZUtils::TraceSection trace("throws");
        // The section's destructor runs while the exception unwinds, which gives the last "<" in
        // the expected list.
        throw 1;
    } catch (int) {}
    const std::vector<std::string> expected{">call(3)", ">call(2)", ">call(1)", "<", "<", "<", ">throws", "<"};
    EXPECT_EQ(expected, recorder->calls);

    EXPECT_EQ(ZUtils::kSuccess, log->removeTraceListener(recorder.get()));
    EXPECT_EQ(ZUtils::kFailure, log->removeTraceListener(recorder.get()));
    EXPECT_FALSE(log->hasTraceListeners());
    EXPECT_EQ(ZUtils::kFailure, log->addTraceListener(nullptr));
}

TEST_F(TraceTest, ListenerAttachedInsideASectionSeesOnlyWhatItSawOpen)
{
    ZUtils::Ptr<TraceRecorder> early = ZUtils::make<TraceRecorder>();
    log->addTraceListener(early.get());
    {
        ZUtils::TraceSection outer("outer");
        // Attached while outer is already open, so the recorder must not be told when outer
        // closes; a "<" without its ">" would break its nesting.
        log->addTraceListener(recorder.get());
        ZUtils::TraceSection inner("inner %s", "x");
    }
    log->removeTraceListener(early.get());
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ((std::vector<std::string>{">outer", ">inner x", "<", "<"}), early->calls);
    EXPECT_EQ((std::vector<std::string>{">inner x", "<"}), recorder->calls);
}

TEST_F(TraceTest, DeferredSectionFindsItsTextOnlyWhenTraced)
{
    int lookups = 0;
    auto costlyName = [&lookups] {
        ++lookups;
        return "found";
    };
    auto deferred = [&] {
        // Declared outside the if so that, once opened, it stays open until the lambda returns.
        // Left unopened, it reports nothing.
        ZUtils::TraceSection trace;
        if (ZUtils::isTracing()) {
            // The name is looked up only behind isTracing(), because arguments of open are
            // evaluated before the call.
            EXPECT_TRUE(trace.open("name = %s", costlyName()));
        }
    };
    deferred();
    EXPECT_EQ(0, lookups);
    log->addTraceListener(recorder.get());
    deferred();
    EXPECT_EQ(1, lookups);
    EXPECT_EQ((std::vector<std::string>{">name = found", "<"}), recorder->calls);
}

} // namespace
