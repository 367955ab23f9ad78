// The HTML export log, parsed back with libxml2: its heading and stylesheet, message boxes
// by level with their titles and lines, escaped texts, sections made only when written
// into, the counts, the file's name, and the messages of an export reaching it through
// the process log, localised texts checked against their arguments.
#include <gtest/gtest.h>

#include <stdarg.h>

#include <string>
#include <vector>

#include "ExportFixtures.h"
#include "ParsedLog.h"
#include "zexporter/Logger.h"
#include "ztest/TestSupport.h"
#include "zutils/Log.h"

namespace {

using ZExportTest::ParsedLog;

// The logger reads its arguments through a pointer to a va_list, so this variadic wrapper builds
// the list and must end it only after the call has returned.
void beginSection(ZUtils::SectionLogger* logger, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logger->beginSection(format, &arguments);
    va_end(arguments);
}

// Each test gets its own folder and a logger that is not yet open; the tests open and close it
// themselves, because the file can be parsed only once close has saved it.
class ExportLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(log);
        // The same object is reached through a second interface: messages go in through log and
        // sections through this pointer, and both act on one document.
        ASSERT_EQ(sections.query(log.get()), ZUtils::kSuccess);
        // The base path has no extension; the logger adds ".html", which is why the tests parse
        // base + ".html".
        base = folder / "log_1";
    }
    // Hands the message straight to the logger, with the process log only as an argument. The
    // category named here is the first half of a box's title, as in "export - error".
    void message(uint32_t level, const char* text)
    {
        ZUtils::Log* process = ZUtils::CLog::theLog();
        log->logMessage(process, level, process->getCategory("export"), text);
    }

    // Declared first and so destroyed last: the logger's pointers are released while the folder
    // still exists.
    ZTest::TempFolder folder;
    ZUtils::Ptr<ZExport::Logger> log{ZExport::CLogger::kCLSID};
    ZUtils::Ptr<ZUtils::SectionLogger> sections;
    std::string base;
};

TEST_F(ExportLog, OpensWithItsHeadingAndStyleSheet)
{
    ASSERT_EQ(log->open(base.c_str(), "world.zml2"), ZUtils::kSuccess);
    EXPECT_EQ(std::string(log->getFileName()), base + ".html");
    ASSERT_EQ(log->close(), ZUtils::kSuccess);
    // The name is gone after close, so a caller that needs it has to read it while the log is
    // open.
    EXPECT_STREQ(log->getFileName(), "");

    ParsedLog parsed(base + ".html");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.count("/html/head/style[@type='text/css']"), 1u);
    const std::string style = parsed.text("/html/head/style");
    // rfind with position 0 tries only the start of the text, so a result of 0 means the style
    // sheet begins with this rule.
    EXPECT_EQ(style.rfind("\n\n.section-name .section-name {\n    margin-left: 2em;\n}", 0), 0u);
    EXPECT_NE(style.find("    text-align: centre;\n"), std::string::npos);
    EXPECT_NE(style.find(".debug .title {"), std::string::npos);
    EXPECT_EQ(parsed.count("/html/head/meta[@http-equiv='Content-Type']"), 1u);
    EXPECT_EQ(parsed.text("/html/body/h2"), "Export log file");
    // This paragraph is there because open was given a target name. It comes first and moves the
    // "Created" line to p[2].
    EXPECT_EQ(parsed.text("/html/body/p[1]"), "Log for export to \"world.zml2\"");
    EXPECT_EQ(parsed.text("/html/body/p[2]").rfind("Created ", 0), 0u);
}

TEST_F(ExportLog, AMessageIsABoxOfItsLevelWithOneLinePerPiece)
{
    ASSERT_EQ(log->open(base.c_str(), nullptr), ZUtils::kSuccess);
    message(ZUtils::kLogError, "first line\nsecond line");
    EXPECT_EQ(log->getErrorCount(), 1u);
    ASSERT_EQ(log->close(), ZUtils::kSuccess);

    ParsedLog parsed(base + ".html");
    // With a null target the "Log for export to" paragraph is left out, so a single paragraph
    // remains.
    EXPECT_EQ(parsed.count("/html/body/p"), 1u);
    EXPECT_EQ(parsed.text("/html/body/div[@class='error']/div[@class='message']/span[@class='title']"),
              "export - error");
    const std::string string = "/html/body/div[@class='error']/div[@class='message']/span[@class='string']";
    // The line break in the message becomes one br element between two text nodes, so the lines
    // are addressed as text()[1] and text()[2].
    EXPECT_EQ(parsed.count(string + "/text()"), 2u);
    EXPECT_EQ(parsed.count(string + "/br"), 1u);
    EXPECT_EQ(parsed.text(string + "/text()[1]"), "first line");
    EXPECT_EQ(parsed.text(string + "/text()[2]"), "second line");
}

TEST_F(ExportLog, LevelsGiveTheirClassesAndCounts)
{
    // Levels 4 and 7 both give "debug", so a level above 4 still gets a class. Level 2 comes twice
    // to tell a count of warnings from a mere flag: the list must give 1 error and 2 warnings.
    const struct {
        uint32_t level;
        const char* className;
    } cases[] = {{1, "error"}, {2, "warning"}, {3, "info"}, {4, "debug"}, {7, "debug"}, {2, "warning"}};
    ASSERT_EQ(log->open(base.c_str(), nullptr), ZUtils::kSuccess);
    for (const auto& c : cases)
        message(c.level, c.className);
    EXPECT_EQ(log->getErrorCount(), 1u);
    EXPECT_EQ(log->getWarningCount(), 2u);
    ASSERT_EQ(log->close(), ZUtils::kSuccess);
    ParsedLog parsed(base + ".html");
    // XPath positions start at 1, and the boxes stand in the order in which the messages were
    // written, so the first case is div[1].
    size_t index = 1;
    for (const auto& c : cases) {
        const std::string box = "/html/body/div[" + std::to_string(index++) + "]";
        EXPECT_EQ(parsed.text(box + "/@class"), c.className);
        EXPECT_EQ(parsed.text(box + "//span[@class='title']"), std::string("export - ") + c.className);
    }
    EXPECT_EQ(parsed.count("//*[@class='success']"), 0u);
}

TEST_F(ExportLog, TextsAreEscaped)
{
    // Unescaped, these tags would be parsed as elements and vanish from the text. Escaped, the
    // parser turns the entities back and the text read equals the one written.
    const char* text = "<b>bold</b> & \"quoted\" <script>x</script>";
    ASSERT_EQ(log->open(base.c_str(), "<i>target</i>"), ZUtils::kSuccess);
    message(ZUtils::kLogWarning, text);
    log->write("<raw & text>");
    // The title is passed as an argument of "%s" and not as the format. A message must follow
    // inside, since a section without entries leaves no element to look at.
    beginSection(sections.get(), "%s", "<section>");
    message(ZUtils::kLogInfo, "inside");
    sections->endSection();
    ASSERT_EQ(log->close(), ZUtils::kSuccess);
    ParsedLog parsed(base + ".html");
    // Two spans match this path, the warning's and the one inside the section; the text expected
    // is that of the warning, which was written first.
    EXPECT_EQ(parsed.text("//span[@class='string']"), text);
    EXPECT_EQ(parsed.count("//b"), 0u);
    EXPECT_EQ(parsed.count("//script"), 0u);
    EXPECT_EQ(parsed.count("//i"), 0u);
    EXPECT_EQ(parsed.text("/html/body/p[1]"), "Log for export to \"<i>target</i>\"");
    // A text given to write lands in an info element directly under the body, without a box or
    // title.
    EXPECT_EQ(parsed.text("/html/body/info"), "<raw & text>");
    EXPECT_EQ(parsed.text("/html/body/span[@class='section-name']/text()[1]"), "<section>");
}

TEST_F(ExportLog, SectionsAppearOnlyWhenWrittenInto)
{
    ASSERT_EQ(log->open(base.c_str(), nullptr), ZUtils::kSuccess);
    // Begun and ended without an entry, so it adds nothing: the two section spans counted below
    // are those of A and B.
    beginSection(sections.get(), "empty %d", 1);
    sections->endSection();
    beginSection(sections.get(), "A");
    beginSection(sections.get(), "B %s", "inner");
    // Nothing has been written into A yet. This message makes both open sections appear, the outer
    // one around the inner one.
    message(ZUtils::kLogInfo, "in B");
    sections->endSection();
    message(ZUtils::kLogInfo, "in A");
    sections->endSection();
    sections->endSection(); // one too many: nothing happens
    // The surplus endSection above must leave the nesting at the top level, so this box belongs
    // directly under the body.
    message(ZUtils::kLogInfo, "top");
    ASSERT_EQ(log->close(), ZUtils::kSuccess);

    ParsedLog parsed(base + ".html");
    EXPECT_EQ(parsed.count("//span[@class='section-name']"), 2u);
    const std::string a = "/html/body/span[@class='section-name']";
    EXPECT_EQ(parsed.text(a + "/text()[1]"), "A");
    EXPECT_EQ(parsed.text(a + "/span[@class='section-name']/text()[1]"), "B inner");
    EXPECT_EQ(parsed.text(a + "/span[@class='section-name']/div//span[@class='string']"), "in B");
    // The single slash before div takes only boxes that are direct children of A, which keeps the
    // message of the nested section out.
    EXPECT_EQ(parsed.text(a + "/div//span[@class='string']"), "in A");
    EXPECT_EQ(parsed.text("/html/body/div//span[@class='string']"), "top");
}

TEST_F(ExportLog, ALongSectionTitleIsCut)
{
    // Of 3000 characters the first 2047 are kept. The format is only "%s", so the limit applies to
    // the formatted title, and the section still opens and takes its message.
    const std::string title(3000, 'x');
    ASSERT_EQ(log->open(base.c_str(), nullptr), ZUtils::kSuccess);
    beginSection(sections.get(), "%s", title.c_str());
    message(ZUtils::kLogInfo, "inside");
    sections->endSection();
    ASSERT_EQ(log->close(), ZUtils::kSuccess);
    ParsedLog parsed(base + ".html");
    EXPECT_EQ(parsed.text("/html/body/span[@class='section-name']/text()[1]"), title.substr(0, 2047));
}

TEST_F(ExportLog, ClosedLogsDropEntriesAndRefuseToClose)
{
    // Closing a log that was never opened is a failure, while writing to it below is quietly
    // accepted.
    EXPECT_EQ(log->close(), ZUtils::kFailure);
    message(ZUtils::kLogError, "dropped");
    EXPECT_EQ(log->write("dropped"), ZUtils::kSuccess);
    // The error sent to the closed log is not counted either, so the counts tell only of messages
    // that an open log took.
    EXPECT_EQ(log->getErrorCount(), 0u);

    // Counts stay across logs; a log in a folder that does not exist cannot be saved.
    ASSERT_EQ(log->open((folder / "missing/log").c_str(), nullptr), ZUtils::kSuccess);
    // Opening has succeeded although the folder is missing; the failure shows only when close
    // saves the file. The error is counted all the same.
    message(ZUtils::kLogError, "counted");
    EXPECT_EQ(log->close(), ZUtils::kFailure);
    ASSERT_EQ(log->open(base.c_str(), nullptr), ZUtils::kSuccess);
    message(ZUtils::kLogError, "counted again");
    // One error from the log that could not be saved and one from this log. Opening does not reset
    // the counter, so a caller that wants the errors of one log must compare with an earlier
    // value.
    EXPECT_EQ(log->getErrorCount(), 2u);
    EXPECT_EQ(log->close(), ZUtils::kSuccess);
}

TEST_F(ExportLog, SectionsOpenAcrossALogStayUsable)
{
    // Begun before any log is open. The section must survive both open calls, since it is ended
    // only in the second log.
    beginSection(sections.get(), "outer");
    ASSERT_EQ(log->open(base.c_str(), nullptr), ZUtils::kSuccess);
    message(ZUtils::kLogInfo, "first");
    ASSERT_EQ(log->close(), ZUtils::kSuccess);
    // The same base path again: the second log takes the place of the first, and it is the second
    // that is parsed below.
    ASSERT_EQ(log->open(base.c_str(), nullptr), ZUtils::kSuccess);
    message(ZUtils::kLogInfo, "second");
    sections->endSection();
    ASSERT_EQ(log->close(), ZUtils::kSuccess);
    ParsedLog parsed(base + ".html");
    // The section was not begun again for the second log, yet its message stands inside a section
    // span.
    EXPECT_EQ(parsed.text("/html/body/span[@class='section-name']/div//span[@class='string']"), "second");
}

// The export log as the process log's output during an export.
class ExportLogOfAnExport : public ZExportTest::ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        base = folder / "export";
        ASSERT_TRUE(log);
        ASSERT_EQ(log->open(base.c_str(), "memory"), ZUtils::kSuccess);
        // From here on, messages sent to the process log during an export arrive in this log. It
        // is opened before it is attached, since a closed log drops what it gets.
        ZUtils::CLog::theLog()->setDefaultLogger(log.get());
    }
    void TearDown() override
    {
        // The process log outlives the test, so it has to let go of this log before the fixture's
        // members are destroyed.
        ZUtils::CLog::theLog()->setDefaultLogger(nullptr);
        ExportTest::TearDown();
    }
    // Exports a mapping that fails to make its object, with the localised text given.
    void exportFailing(const char* text)
    {
        // The texts belong to this local object, so it has to stay in scope until the export below
        // has run.
        ZExportTest::TestLocalization texts(
            std::map<std::string, std::string>{{"Exporters::ExporterDidNotCreateNode", text}});
        auto module = ZUtils::make<ZExportTest::TransformModule>();
        module->fail = true;
        auto lamp = ZExportTest::mapping("lamp");
        lamp->setExportModule(module.get());
        // Makes the mapping an output of top, so that exporting top reaches it; its failure then
        // comes back as the result for the whole export.
        lamp->addInput(top.get());
        EXPECT_EQ(top->exportNode(context.get(), database.get(), true), ZUtils::kFailure);
    }

    ZTest::TempFolder folder;
    std::string base;
    ZUtils::Ptr<ZExport::Logger> log{ZExport::CLogger::kCLSID};
};

TEST_F(ExportLogOfAnExport, MessagesGoUnderTheNodesSection)
{
    exportFailing("%s did not create '%s'");
    // Detached before closing, so that nothing sent to the process log later reaches a closed log.
    // TearDown makes the same call again, so it must bear repeating.
    ZUtils::CLog::theLog()->setDefaultLogger(nullptr);
    EXPECT_EQ(log->getErrorCount(), 1u);
    ASSERT_EQ(log->close(), ZUtils::kSuccess);
    ParsedLog parsed(base + ".html");
    const std::string section = "/html/body/span[@class='section-name']";
    EXPECT_EQ(parsed.text(section + "/text()[1]"), "Node export (name = lamp)");
    EXPECT_EQ(parsed.text(section + "/div[@class='error']//span[@class='title']"), "export - error");
    const std::string string = parsed.text(section + "/div[@class='error']//span[@class='string']");
    // Searched for and not compared whole, as the logged line may hold more than the localised
    // text. The two conversions are filled with the module's name and the mapping's name.
    EXPECT_NE(string.find("Test transform module did not create 'lamp'"), std::string::npos) << string;
}

TEST_F(ExportLogOfAnExport, LocalisedTextsThatDoNotFitTheArgumentsStandAsTheyAre)
{
    // The message has two texts to insert, and each format here fails to take exactly two plain
    // "%s": another conversion, three, one, none, or one with a flag and width. Such a text is
    // logged unformatted, since formatting it would read arguments of the wrong type or number.
    const char* texts[] = {"%n%s writes", "%s %s %s", "%d of %s", "only %s", "%-20s%s", "no conversion"};
    for (const char* text : texts)
        exportFailing(text);
    ZUtils::CLog::theLog()->setDefaultLogger(nullptr);
    ASSERT_EQ(log->close(), ZUtils::kSuccess);
    ParsedLog parsed(base + ".html");
    const std::vector<std::string> logged = parsed.texts("//div[@class='error']//span[@class='string']");
    // An assertion that stops the test, because the loop uses the same index for both lists. Each
    // failed export must log one error, in the order of the calls.
    ASSERT_EQ(logged.size(), std::size(texts));
    for (size_t i = 0; i < logged.size(); ++i)
        EXPECT_NE(logged[i].find(texts[i]), std::string::npos) << logged[i];
}

TEST(LocalisedFormats, ConversionsMustBeTheTextsGiven)
{
    // A format fits when its plain "%s" conversions are exactly as many as the texts. "%%" counts
    // as none, so "100%% of %s" takes one; "%5s" is refused even for one text, and so is a single
    // "%" at the end.
    const struct {
        const char* format;
        size_t texts;
        bool fits;
    } cases[] = {
        {"%s did not create '%s'", 2, true},
        {"100%% of %s", 1, true},
        {"plain", 0, true},
        {"%s", 2, false},
        {"%s %s %s", 2, false},
        {"%n", 0, false},
        {"%d", 1, false},
        {"%5s", 1, false},
        {"trailing %", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZExport::formatTakesTexts(c.format, c.texts), c.fits) << c.format;
}

TEST(LocalisedFormats, MissingServiceOrTagHaveTheirOwnTexts)
{
    // Has to come before the local texts are set up: it checks the answer given when there is no
    // localisation service at all.
    EXPECT_STREQ(ZExport::localize("Exporters::NoNodeInputsError").utf8(), "Localization Error");
    ZExportTest::TestLocalization texts(std::map<std::string, std::string>{{"known", "Known text"}});
    EXPECT_STREQ(ZExport::localize("known").utf8(), "Known text");
    // The unknown tag is inserted as plain text, so conversions inside it are shown and not
    // carried out.
    EXPECT_STREQ(ZExport::localize("%s%n").utf8(), "Tag '%s%n' not localized");
}

} // namespace
