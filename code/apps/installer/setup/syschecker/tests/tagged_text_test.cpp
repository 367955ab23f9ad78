// The tagged-text readers, the version and date parsers and the number texts.
#include <gtest/gtest.h>

#include "DeviceEnumeration.h"
#include "TaggedText.h"

using namespace ZSetup;

namespace {

// A path is either a bare tag such as "a", or a tag and the value of its name attribute: "Map/A"
// means <Map name="A">.
struct ElementCase {
    const char16_t* text;
    const char16_t* path;
    const char16_t* element; // nullptr: not found
};

TEST(TaggedText, readElementCases)
{
    const ElementCase cases[] = {
        // The outer element whole, through its own close tag.
        {u"x<Map name=\"A\"><Map name=\"B\"><Integer name=\"I\">1</Integer></Map></Map>y", u"Map/A",
         u"<Map name=\"A\"><Map name=\"B\"><Integer name=\"I\">1</Integer></Map></Map>"},
        // Short inner open tags directly followed by their close tags are counted.
        {u"<Map name=\"A\"><Map></Map></Map>", u"Map/A", u"<Map name=\"A\"><Map></Map></Map>"},
        // The nesting word in content, not after "<" or "</", is ignored.
        {u"<a>a-a</a>tail", u"a", u"<a>a-a</a>"},
        {u"<languages lang=\"x\"><language>eng</language></languages>", u"languages", nullptr},
        {u"<Map name=\"A\"><String name=\"S\">x</String>", u"Map/A", nullptr},
        {u"", u"a", nullptr},
        // A tag without a name names nothing, even where the document holds "<>".
        {u"<>x</>", u"", nullptr},
        {u"a<>b<><", u"", nullptr},
        {u"<Map name=\"\">x</Map>", u"/", nullptr},
    };
    for (const ElementCase& c : cases) {
        // The marker shows that a failed search clears the output and does not leave the old text
        // in it.
        WText element = u"untouched";
        size_t position = readElement(c.text, c.path, element);
        if (!c.element) {
            EXPECT_EQ(position, kNotFound) << wideToUtf8(c.text);
            EXPECT_TRUE(element.empty());
            // There is no expected element to compare with here, and a null pointer must not reach
            // the comparison below.
            continue;
        }
        EXPECT_EQ(element, c.element) << wideToUtf8(c.text);
        // The position returned lies just past the close tag, where a caller can go on reading:
        // for "<a>a-a</a>tail" it is 10, the index of "t".
        EXPECT_EQ(position, WView(c.text).find(c.element) + WView(c.element).size());
    }
}

TEST(TaggedText, innerTextCountsNoNesting)
{
    WText inner;
    EXPECT_NE(readInnerText(u"<a><a>x</a></a>", u"a", inner), kNotFound);
    // The text ends at the first close tag, so the inner open tag stays in it; readElement would
    // have counted the nesting.
    EXPECT_EQ(inner, u"<a>x");
    // A bare path does not match a tag that carries attributes, and the failure empties the
    // output.
    EXPECT_EQ(readInnerText(u"<a b=\"1\">x</a>", u"a", inner), kNotFound);
    EXPECT_EQ(inner, u"");
}

TEST(TaggedText, attributesMatchWholeNames)
{
    WText value;
    // "pid" ends in "id" and comes first, so a plain search for the name would have found 7.
    EXPECT_EQ(readAttribute(u"<r pid=\"7\" id=\"cpu\">", u"id", value), 0);
    EXPECT_EQ(value, u"cpu");
    EXPECT_EQ(readAttribute(u"<r pid=\"7\">", u"id", value), 1);
    // A value without its closing quote counts as not found.
    EXPECT_EQ(readAttribute(u"<r id=\"open", u"id", value), 1);
    EXPECT_EQ(value, u"");
}

TEST(TaggedText, integersAndGatheredValues)
{
    int64_t value = 42;
    // Leading blanks are skipped and the number ends at the first character that is not a digit.
    EXPECT_EQ(readIntegerValue(u"<Integer name=\"M\">  -12x</Integer>", u"M", value), 0);
    EXPECT_EQ(value, -12);
    EXPECT_EQ(readIntegerValue(u"<Integer name=\"N\">5</Integer>", u"M", value), 1);
    // Unlike the text readers, a failed integer read keeps the caller's value, so a default set
    // beforehand survives.
    EXPECT_EQ(value, -12);
    // Memory of a large machine is not cut to 32 bits.
    EXPECT_EQ(textToInteger(u"8589934592"), 8589934592ll);

    const char16_t* report =
        u"<List name=\"L\"><Map><Integer name=\"W\">1</Integer></Map>"
        u"<Map><Map><Integer name=\"W\">2</Integer></Map></Map></List><Integer name=\"W\">3</Integer>";
    std::vector<WText> values;
    // Values are gathered at whatever depth inside the list; the 3 stands after the list's end and
    // is left out.
    EXPECT_EQ(gatherValues(report, u"List/L", u"Integer/W", values), 0);
    EXPECT_EQ(values, (std::vector<WText>{u"1", u"2"}));
    // An element without its close tag makes the whole call fail, and the values of the earlier
    // call are cleared.
    EXPECT_EQ(gatherValues(u"<List name=\"L\"><Integer name=\"W\">1</List>", u"List/L", u"Integer/W", values), 1);
    EXPECT_TRUE(values.empty());
}

TEST(TaggedText, versionsGatheredWithMissingComponentsZero)
{
    const char16_t* report = u"<Map name=\"B\"><Map name=\"Version\"><Integer name=\"Major\">5</Integer>"
                             u"<Integer name=\"Build\">9</Integer></Map><Map name=\"Version\"><Integer "
                             u"name=\"Major\">1</Integer><Integer name=\"Minor\">2</Integer><Integer "
                             u"name=\"Product\">3</Integer><Integer name=\"Build\">4</Integer></Map></Map>";
    std::vector<WText> versions;
    gatherVersions(report, u"Map/B", versions);
    // The order is Major, Minor, Product, Build. The first version lacks the middle two, so they
    // are filled with zeros and Build keeps its place.
    EXPECT_EQ(versions, (std::vector<WText>{u"5.0.0.9", u"1.2.3.4"}));
}

TEST(TaggedText, versionComparisonIsNumeric)
{
    // As text "3" would sort after "10"; as numbers 3 is less than 10, so the first version is the
    // older one.
    EXPECT_EQ(compareVersions(u"1.2.3.4", u"1.2.10.0"), -1);
    EXPECT_EQ(compareVersions(u"2.0.0.0", u"1.9.9.9"), 1);
    // Missing components count as zero, and so does the empty one between two dots below.
    EXPECT_EQ(compareVersions(u"1.2", u"1.2.0.0"), 0);
    EXPECT_EQ(splitVersionNumbers(u"1..2"), (std::vector<int32_t>{1, 0, 2}));
}

TEST(TaggedText, driverVersionAndDateTexts)
{
    uint32_t version[4] = {0, 0, 0, 0};
    parseVersionText("1.2", version);
    EXPECT_EQ((std::vector<uint32_t>(version, version + 4)), (std::vector<uint32_t>{1, 2, 0, 0}));
    // Only four components are kept, so the 99 is dropped; with fewer, the rest are zero.
    parseVersionText("6.1.7601.17514.99", version);
    EXPECT_EQ((std::vector<uint32_t>(version, version + 4)), (std::vector<uint32_t>{6, 1, 7601, 17514}));
    uint32_t day = 0, month = 0, year = 0;
    // The month comes first, and a two-digit year is given as it stands: 07 is 7, not 2007.
    parseDateText("04/25/07", day, month, year);
    EXPECT_EQ(month, 4u);
    EXPECT_EQ(day, 25u);
    EXPECT_EQ(year, 7u);
    // Dashes separate as well as slashes, and a single digit is enough for a day.
    parseDateText("12-1-2019", day, month, year);
    EXPECT_EQ(month, 12u);
    EXPECT_EQ(day, 1u);
    EXPECT_EQ(year, 2019u);
}

TEST(TaggedText, integersOutOfRangeStopAtTheEndsOfTheRange)
{
    // The cases lie on both sides of each limit. INT64_MIN is reached exactly although its digits
    // alone exceed INT64_MAX. 184467440737095516160 is ten times 2 to the power of 64, so
    // arithmetic that wrapped would yield 0 and not the limit.
    const struct {
        const char16_t* text;
        int64_t value;
    } cases[] = {
        {u"9223372036854775807", INT64_MAX},
        {u"9223372036854775808", INT64_MAX},
        {u"99999999999999999999999", INT64_MAX},
        {u"-9223372036854775807", -INT64_MAX},
        {u"-9223372036854775808", INT64_MIN},
        {u"-9223372036854775809", INT64_MIN},
        {u"-184467440737095516160", INT64_MIN},
        {u" \t+42x", 42},
        {u"-", 0},
        {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textToInteger(c.text), c.value) << wideToUtf8(c.text);
}

TEST(TaggedText, textsConvert)
{
    EXPECT_EQ(formatHex(0x10de), "10de");
    EXPECT_EQ(decimalText(-5), "-5");
    // U+1F600 takes four bytes in UTF-8 and a surrogate pair in UTF-16, so both directions have to
    // treat the pair as one character.
    EXPECT_EQ(utf8ToWide("B\xc3\xa4r \xf0\x9f\x98\x80"), u"B\u00e4r \U0001F600");
    EXPECT_EQ(wideToUtf8(u"B\u00e4r \U0001F600"), "B\xc3\xa4r \xf0\x9f\x98\x80");
    EXPECT_EQ(utf8ToWide("a\xff"), u"a\uFFFD");
    // Only A to Z are lowered; U+00C4 stays as it is, whatever the locale.
    EXPECT_EQ(lowerAscii(WView(u"ENG\u00C4")), u"eng\u00C4");
}

} // namespace
