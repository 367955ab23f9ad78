// The offline judgement of a report against requirements, the responses it writes and
// reads back, the languages and pop-ups of a requirements document.
#include <gtest/gtest.h>

#include "OfflineJudgement.h"
#include "zsetup/Velmor.h"

using namespace ZSetup;

namespace {

WText requirement(const WText& id, const WText& values)
{
    return u"<requirement id=\"" + id + u"\">" + values + u"</requirement>";
}

WText value(const WText& key, const WText& text)
{
    return u"<value key=\"" + key + u"\">" + text + u"</value>";
}

struct RuleCase {
    const char* name;
    WText requirements;
    WText report;
    bool met;
};

TEST(OfflineJudgement, rulesAtTheirBoundaries)
{
    const WText processors =
        u"<List name=\"Processors\"><Map><Integer name=\"MaxClockSpeed\">800</Integer></Map></List>";
    const WText monitors = u"<List name=\"Monitors\"><Integer name=\"Width\">800</Integer><Integer "
                           u"name=\"Height\">600</Integer><Map><Integer name=\"Width\">1280</Integer><Integer "
                           u"name=\"Height\">1024</Integer></Map></List>";
    auto memory = [](const WText& bytes) {
        return u"<Map name=\"Computer\"><Integer name=\"Memory\">" + bytes + u"</Integer></Map>";
    };
    auto graphics = [](const WText& bytes) {
        return u"<List name=\"GraphicsCards\"><Map><Integer name=\"Memory\">" + bytes + u"</Integer></Map></List>";
    };
    auto os = [](const WText& name, const WText& pack) {
        return u"<Map name=\"OperatingSystem\"><String name=\"Name\">" + name +
               u"</String><String "
               u"name=\"ServicePack\">" +
               pack + u"</String></Map>";
    };
    auto bluetooth = [](const WText& provider, const WText& major) {
        return u"<Map name=\"Bluetooth\"><List name=\"Devices\"><Map><Map name=\"Driver\"><String "
               u"name=\"Provider\">" +
               provider + u"</String><Map name=\"Version\"><Integer name=\"Major\">" + major +
               u"</Integer></Map></Map></Map></List></Map>";
    };
    const RuleCase cases[] = {
        {"cpu at its threshold", requirement(u"cpu", value(u"clockSpeedMhz", u"800")), processors, true},
        {"cpu below", requirement(u"cpu", value(u"clockSpeedMhz", u"801")), processors, false},
        {"cpu without threshold", requirement(u"cpu", u""), processors, true},
        {"cpu without processors", requirement(u"cpu", u""), u"", false},
        {"ram exactly 256 MiB", requirement(u"ram", value(u"memoryMb", u"256")), memory(u"268435456"), true},
        {"ram one byte less", requirement(u"ram", value(u"memoryMb", u"256")), memory(u"268435455"), false},
        {"ram of 8 GiB", requirement(u"ram", value(u"memoryMb", u"4096")), memory(u"8589934592"), true},
        {"hdd", requirement(u"hdd", value(u"freeSpaceMb", u"300")),
         u"<List name=\"FixedDrives\"><Map><Integer name=\"FreeSpaceMB\">299</Integer></Map><Map><Integer "
         u"name=\"FreeSpaceMB\">300</Integer></Map></List>",
         true},
        {"graphics in MiB", requirement(u"graphics", value(u"memoryMb", u"128")), graphics(u"134217728"), true},
        {"graphics below", requirement(u"graphics", value(u"memoryMb", u"128")), graphics(u"134217727"), false},
        {"directx", requirement(u"directx", value(u"variant", u"900")),
         u"<Map name=\"DirectX\"><Integer name=\"Variant\">810</Integer></Map>", false},
        {"display by the second pair", requirement(u"display", value(u"width", u"1024") + value(u"height", u"768")),
         monitors, true},
        {"display too short", requirement(u"display", value(u"width", u"1024") + value(u"height", u"768")),
         u"<List name=\"Monitors\"><Integer name=\"Width\">1280</Integer><Integer "
         u"name=\"Height\">600</Integer></List>",
         false},
        {"usb", requirement(u"usb", value(u"present", u"TRUE")),
         u"<Map name=\"USB\"><Bool name=\"Present\">True</Bool></Map>", true},
        {"bluetooth without providers", requirement(u"bluetooth", value(u"provider", u"widcomm")), u"", true},
        {"bluetooth any version", requirement(u"bluetooth", value(u"providerAnyVersion", u"Microsoft")),
         bluetooth(u"Microsoft Corp", u"1"), true},
        {"bluetooth old version",
         requirement(u"bluetooth", value(u"provider", u"widcomm") + value(u"version", u"5.0.0.0")),
         bluetooth(u"WIDCOMM", u"4"), false},
        {"bluetooth new version",
         requirement(u"bluetooth", value(u"provider", u"widcomm") + value(u"version", u"5.0.0.0")),
         bluetooth(u"WIDCOMM", u"5"), true},
        {"os", requirement(u"os", value(u"name", u"debian")), os(u"Debian GNU/Linux 12", u""), true},
        {"os other", requirement(u"os", value(u"name", u"fedora")), os(u"Debian GNU/Linux 12", u""), false},
        {"os version pack", requirement(u"osVersion", value(u"name", u"windows xp") + value(u"servicePack", u"2")),
         os(u"Windows XP", u"Service Pack 2"), true},
        {"os version old pack", requirement(u"osVersion", value(u"name", u"windows xp") + value(u"servicePack", u"2")),
         os(u"Windows XP", u"Service Pack 1"), false},
    };
    for (const RuleCase& c : cases) {
        std::vector<RequirementRecord> records = readRequirements(c.requirements);
        ASSERT_EQ(records.size(), 1u) << c.name;
        std::optional<bool> met = judgeRequirement(c.report, records[0]);
        ASSERT_TRUE(met.has_value()) << c.name;
        EXPECT_EQ(*met, c.met) << c.name;
    }
}

TEST(OfflineJudgement, unknownValuesAndIdsAreNotJudged)
{
    std::vector<RequirementRecord> records =
        readRequirements(requirement(u"graphics", value(u"memoryMb", u"64")) + requirement(u"coffee", u""));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(
        judgeRequirement(u"<List name=\"GraphicsCards\"><Map><Integer name=\"Memory\">unknown</Integer></Map></List>",
                         records[0])
            .has_value());
    EXPECT_FALSE(judgeRequirement(u"", records[1]).has_value());
}

TEST(OfflineJudgement, documentOfUnmetRequirements)
{
    WText requirements = u"<reqs>" + requirement(u"ram", value(u"memoryMb", u"256")) +
                         requirement(u"osVersion", value(u"name", u"windows") + value(u"servicePack", u"2")) +
                         requirement(u"hdd", value(u"freeSpaceMb", u"1")) + u"</reqs>";
    WText report = u"<Map name=\"Computer\"><Integer name=\"Memory\">1024</Integer></Map><Map "
                   u"name=\"OperatingSystem\"><String name=\"Name\">Windows Vista</String></Map><List "
                   u"name=\"FixedDrives\"><Map><Integer name=\"FreeSpaceMB\">5</Integer></Map></List>";
    OfflineResult result = judgeOffline(report, requirements, u"fra", nullptr);
    EXPECT_EQ(result.title, u"Response");
    EXPECT_EQ(
        result.document,
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<eng>\n"
        u"  <response id=\"ram\">You do not have enough memory to run this product.\nThis product requires 256MB of "
        u"RAM or more.</response>\n"
        u"  <response id=\"osVista\">Your version of Windows has not been tested with this product.</response>\n"
        u"</eng>\n");
    EXPECT_EQ(offlineResponseCount(result.document), 2u);
    EXPECT_EQ(offlineResponseAt(result.document, 1).value_or(u""),
              u"Your version of Windows has not been tested with this product.");
    EXPECT_FALSE(offlineResponseAt(result.document, 2).has_value());

    OfflineResult none = judgeOffline(report, u"<reqs></reqs>", u"eng", nullptr);
    EXPECT_EQ(none.document, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<eng>\n</eng>\n");
    EXPECT_EQ(offlineResponseCount(none.document), 0u);
}

TEST(OfflineJudgement, customResponsesGiveTitleAndMissingTexts)
{
    WText custom = u"<deu><popupTitle>Pr\u00fcfung</popupTitle><ramResponse>Zu wenig Speicher.</ramResponse></deu>";
    WText requirements =
        requirement(u"ram", value(u"memoryMb", u"256")) + requirement(u"hdd", value(u"freeSpaceMb", u"9"));
    OfflineResult result = judgeOffline(u"", requirements, u"deu", &custom);
    EXPECT_EQ(result.title, u"Pr\u00fcfung");
    EXPECT_EQ(offlineResponseAt(result.document, 0).value_or(u""), u"Zu wenig Speicher.");
    EXPECT_NE(result.document.find(u"<response id=\"hdd\">Missing</response>"), WText::npos);
    EXPECT_EQ(offlineResponseAt(result.document, 1).value_or(u""), u"We were unable to test one of your components.");
}

TEST(OfflineJudgement, languagesMatchWholeItems)
{
    const char16_t* document = u"<x><languages><language>English</language><language> fra </language></languages></x>";
    EXPECT_EQ(VELMOR_languageIsSupported(document, u"FRA"), 1);
    EXPECT_EQ(VELMOR_languageIsSupported(document, u"english"), 1);
    EXPECT_EQ(VELMOR_languageIsSupported(document, u"eng"), 0);
    EXPECT_EQ(VELMOR_languageIsSupported(document, u"en"), 0);
    EXPECT_EQ(VELMOR_languageIsSupported(document, u""), 0);
    EXPECT_EQ(VELMOR_languageIsSupported(u"<languages><language>eng", u"eng"), 0);
}

TEST(OfflineJudgement, popupsOfALanguage)
{
    const char16_t* document =
        u"<eng><popups><popup id=\"p1\"><title>No body</title></popup><popup id=\"p1\"><title>Welcome</title>"
        u"<body>Hello</body></popup></popups></eng><fra><popups></popups></fra>";
    const char16_t* title = nullptr;
    const char16_t* body = nullptr;
    ASSERT_EQ(VELMOR_getPopupText(&title, &body, u"p1", u"eng", document), 0);
    EXPECT_EQ(WText(title), u"Welcome");
    EXPECT_EQ(WText(body), u"Hello");
    EXPECT_EQ(VELMOR_getPopupText(&title, &body, u"p1", u"fra", document), 1);
    EXPECT_EQ(VELMOR_getPopupText(&title, &body, u"p1", u"deu", document), 1);
    EXPECT_EQ(WText(title), u"Welcome"); // a failure leaves the outputs
    // An empty language names no element even where the document holds "<>".
    EXPECT_EQ(VELMOR_getPopupText(&title, &body, u"p1", u"", u"<><popups></popups></>"), 1);
}

TEST(OfflineJudgement, anEmptyLanguageIsJudgedInEnglish)
{
    const char16_t* responses = nullptr;
    const char16_t* title = nullptr;
    WText requirements = requirement(u"ram", value(u"memoryMb", u"1024"));
    ASSERT_EQ(VELMOR_getOfflineResponse(&responses, &title,
                                        u"<Map name=\"Computer\"><Integer name=\"Memory\">1</Integer></Map>",
                                        requirements.c_str(), u"", u"<><popupTitle>T</popupTitle></>"),
              0);
    EXPECT_EQ(WText(title), u"Response");
    EXPECT_TRUE(contains(responses, u"<eng>\n  <response id=\"ram\">Missing</response>\n</eng>"))
        << wideToUtf8(responses);
}

TEST(OfflineJudgement, requirementsReadAroundStrayTags)
{
    // Close tags without an open tag before them, and an open tag after them all: one
    // (empty) record each, as many as there are close tags before the last open tag.
    const size_t strays = 200000;
    WText strayCloses;
    for (size_t i = 0; i < strays; ++i)
        strayCloses += u"</requirement>";
    std::vector<RequirementRecord> records =
        readRequirements(strayCloses + requirement(u"cpu", value(u"clockSpeedMhz", u"800")));
    ASSERT_EQ(records.size(), strays + 1);
    EXPECT_TRUE(records.front().id.empty());
    EXPECT_EQ(records.back().id, u"cpu");
    ASSERT_EQ(records.back().values.size(), 1u);
    EXPECT_EQ(records.back().values[0].text, u"800");

    // Many values without their close tag: each runs to the next value.
    WText values;
    for (size_t i = 0; i < strays; ++i)
        values += u"<value key=\"k\">v";
    records = readRequirements(requirement(u"many", values + value(u"last", u"x")));
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].values.size(), strays + 1);
    EXPECT_EQ(records[0].values[0].text, u"v");
    EXPECT_EQ(records[0].values.back().key, u"last");
    EXPECT_EQ(records[0].values.back().text, u"x");
}

} // namespace
