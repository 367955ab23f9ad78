// The words of the account service's result codes and the reports composed for them:
// the title and text chosen by code, the default for codes outside the table, and the
// report the menu object keeps.
#include <gtest/gtest.h>

#include "ErrorReport.h"
#include "HalvoranUIImpl.h"

namespace {

// Checks the words given to result codes, then the reports built from them, and last the report
// kept by the menu object. The report test composes its expected heading with resultCodeWord(), so
// it relies on this first test to prove the words themselves. The tests share no state, and only
// the last one makes a menu.
TEST(ResultCodeWord, NamesTheServicesCodesAndPrintsOthersAsSignedNumbers)
{
    // Some rows sit on either side of an edge, such as 0x80041525 with a word and 0x80041526
    // without. A code without a word is printed as a signed 32-bit number: 0x80041501 is
    // 2147751169, and less 4294967296 that gives -2147216127.
    const struct {
        uint32_t code;
        const char* word;
    } rows[] = {
        {0x80041502u, "Dog"},
        {0x80041503u, "Rabbit"},
        {0x80041525u, "Gibbon"},
        {0x80041601u, "Sparrow"},
        {0x80041603u, "Eagle"},
        {0x80041623u, "Pigeon"},
        {0x80041501u, "-2147216127"},
        {0x80041526u, "-2147216090"},
        {0x80041600u, "-2147215872"},
        {0x80041624u, "-2147215836"},
        {0u, "0"},
        {1u, "1"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HV::resultCodeWord(row.code), row.word) << std::hex << row.code;
}

// The title and the start of the text of a report.
struct Expected {
    uint32_t code;
    const char* title;
    // Only the beginning is compared, so a text can change further on without touching the rows.
    const char* textStart;
};

TEST(ErrorReport, ChoosesTheTitleAndTextByCode)
{
    const char* const defaultText = "Halvoran has encountered a problem.";
    // Three codes share this title and text. 0x80041603 has similar words but says "please check"
    // and is titled "Error", so its row spells them out.
    const char* const missingTitle = "Halvoran was unable to connect to the Halvoran Servers.";
    const char* const missingText = "You must be online to use Halvoran. If you have a personal firewall, check";
    const Expected rows[] = {
        {0x80041603u, "Error", "You must be online to use Halvoran. If you have a personal firewall, please check"},
        {0x80041504u, "Error", "There was a problem connecting to Halvoran's validation system."},
        {0x80041505u, "Error", "There was a problem connecting to Halvoran's validation system."},
        {0x80041508u, "Error", "Your username or password were not recognised."},
        {0x80041509u, "Error", "Your username or password were not recognised."},
        {0x8004150Au, missingTitle, missingText},
        {0x8004150Bu, missingTitle, missingText},
        {0x80041515u, missingTitle, missingText},
        {0x8004150Du, "Error", "Your user account could not be authorized by Halvoran."},
        {0x80041510u, "Server Connection Lost", "The browser has lost its connection to the Halvoran server."},
        {0x80041511u, "Server Shutdown", "The Halvoran server has been shut down."},
        {0x80041514u, "Update Required", "A new version of Halvoran is available.\nPlease restart Halvoran"},
        {0u, "Error", defaultText},
        {1u, "Error", defaultText},
        {0x80041506u, "Error", defaultText},
        {0x80004005u, "Error", defaultText},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.code);
        const std::string report = HV::composeErrorReport(row.code);
        // The heading is the code's word, a blank line, the title and another blank line. For code
        // 0 the report starts "Error Code: 0", then "Error", then the default text.
        const std::string head = "Error Code: " + HV::resultCodeWord(row.code) + "\n\n" + row.title + "\n\n";
        // Fatal because the next check cuts the report at head.size(), and substr() throws when
        // the start lies beyond the end of the string.
        ASSERT_EQ(report.substr(0, head.size()), head);
        EXPECT_EQ(report.substr(head.size(), std::string(row.textStart).size()), row.textStart);
    }
}

TEST(ErrorReport, TheTextsNameTheServicesWebSite)
{
    // The expected sentences are built from the constant, so a changed site name must reach the
    // three texts checked here.
    const std::string site = HV::kServiceWebSite;
    EXPECT_NE(HV::composeErrorReport(0x8004150Au).find("See " + site + " for service status"), std::string::npos);
    const std::string shutdown = HV::composeErrorReport(0x80041511u);
    EXPECT_NE(shutdown.find("please check " + site + " for service news."), std::string::npos);
    EXPECT_EQ(shutdown.find("lost its connection"), std::string::npos) << "the shutdown and lost texts never mix";
    EXPECT_NE(HV::composeErrorReport(0x8004150Du)
                  .find("computer.\nYou can check your account details by logging in at " + site +
                        ". Please contact Halvoran accounts"),
              std::string::npos);
}

TEST(ErrorReport, TheMenuObjectKeepsTheLastReport)
{
    auto menu = ZUtils::make<HV::HalvoranUIImpl>();
    // Copied into a string at once, since the next call replaces the kept report and the first
    // pointer may no longer show the old text.
    const std::string first = menu->account().errorText(0x80041510u);
    const char* second = menu->account().errorText(0x80041511u);
    EXPECT_EQ(std::string(second), HV::composeErrorReport(0x80041511u));
    // One side is a std::string, so this compares the characters and not the addresses.
    EXPECT_NE(first, second);
}

} // namespace
