/*
 * Checks the UTF-8 string class and its iterator: building, converting, searching, cutting and
 * editing text. Sizes and positions count code points, while spaceUsed(), bytePosition() and the
 * export sizes count bytes. Many tests therefore use kMixed, whose four characters take one to
 * four bytes, so that a mix-up of the two units changes the result. Two helpers turn a string into
 * a vector of code points or tokens for comparison. The last test checks that the allocator's byte
 * count returns to where it began.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "OutputCapture.h"
#include "zutils/Allocator.h"
#include "zutils/Result.h"
#include "zutils/String.h"

using ZUtils::String;
using ZUtils::StringIterator;

namespace {

// a, e acute, euro sign, grinning face: 1 + 2 + 3 + 4 bytes.
const char kMixed[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

std::vector<uint32_t> codepoints(const String& text)
{
    std::vector<uint32_t> result;
    // valid() turns false at the end of the text, and at once for a string without a buffer.
    for (StringIterator it = text.begin(); it.valid(); ++it)
        result.push_back(*it);
    return result;
}

std::vector<std::string> tokens(const char* text, uint32_t separator)
{
    String line(text);
    std::vector<std::string> result;
    String token;
    // The loop has no step of its own: nextToken() fills the token, moves the iterator on and
    // returns false when no token is left.
    for (StringIterator it = line.begin(); it.nextToken(separator, token);)
        result.push_back(token.utf8());
    return result;
}

} // namespace

TEST(String, EmptyFormsHaveNoBufferAndEqualEachOther)
{
    String fromEmpty("");
    String fromNull(static_cast<const char*>(nullptr));
    String byDefault;
    for (const String* s : {&fromEmpty, &fromNull, &byDefault}) {
        EXPECT_EQ(0u, s->space());
        EXPECT_STREQ("", s->utf8());
        // Comparing with a null pointer asks whether there is no buffer, not merely no text;
        // emptyBuffer below has a buffer and so differs from null, yet equals an empty string.
        EXPECT_TRUE(*s == static_cast<const char*>(nullptr));
        EXPECT_TRUE(*s == "");
        EXPECT_FALSE(s->begin().valid());
    }
    EXPECT_TRUE(fromEmpty == fromNull);
    EXPECT_TRUE(fromNull == byDefault);

    String emptyBuffer(uint32_t('x'), 0u); // count 0: an empty text in a one-byte buffer
    EXPECT_NE(0u, emptyBuffer.space());
    EXPECT_FALSE(emptyBuffer == static_cast<const char*>(nullptr));
    EXPECT_TRUE(emptyBuffer == byDefault);
}

TEST(String, CountsCodePointsAndBytes)
{
    String mixed(kMixed);
    EXPECT_EQ(4u, mixed.size());
    // 1 + 2 + 3 + 4 bytes; the terminating zero is not counted.
    EXPECT_EQ(10u, mixed.spaceUsed());
    EXPECT_EQ((std::vector<uint32_t>{0x61, 0xE9, 0x20AC, 0x1F600}), codepoints(mixed));
    EXPECT_EQ(0x20ACu, mixed[2]);
    // The index just past the last code point reads as 0.
    EXPECT_EQ(0u, mixed[4]);

    String repeated(0x20ACu, 3u);
    EXPECT_EQ(3u, repeated.size());
    EXPECT_STREQ("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", repeated.utf8());
}

TEST(String, ExportsToEveryEncoding)
{
    String mixed(kMixed);

    // UTF-16: surrogate pair for the last code point, and a terminating zero unit.
    EXPECT_EQ(12u, mixed.exportData(nullptr, 0, String::UTF16, true));
    // Three code points take one unit each, U+1F600 takes two and the zero one: 6 units, or 12
    // bytes.
    char16_t utf16[6];
    // Filled with ones, so that a unit left unwritten, the zero above all, would show in the
    // compare.
    memset(utf16, 0xFF, sizeof utf16);
    EXPECT_EQ(12u, mixed.exportData(utf16, sizeof utf16, String::UTF16, true));
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    const char16_t expected16[] = {0x61, 0xE9, 0x20AC, 0xD83D, 0xDE00, 0};
    EXPECT_EQ(0, memcmp(expected16, utf16, sizeof expected16));

    // Latin-1 drops the code points above 255 and does not count them.
    EXPECT_EQ(3u, mixed.exportData(nullptr, 0, String::Latin1, true));
    unsigned char latin1[3];
    EXPECT_EQ(3u, mixed.exportData(latin1, sizeof latin1, String::Latin1, true));
    EXPECT_EQ(0x61, latin1[0]);
    EXPECT_EQ(0xE9, latin1[1]);
    EXPECT_EQ(0, latin1[2]);

    // Four code points and the zero at four bytes each make 20.
    uint32_t utf32[5];
    EXPECT_EQ(20u, mixed.exportData(utf32, sizeof utf32, String::UTF32, true));
    EXPECT_EQ(0x1F600u, utf32[3]);
    EXPECT_EQ(0u, utf32[4]);

    EXPECT_EQ(10u, mixed.exportData(nullptr, 0, String::UTF8, false));
    // A string without a buffer exports nothing, not even the terminator that was asked for.
    EXPECT_EQ(0u, String().exportData(nullptr, 0, String::UTF16, true));
}

TEST(String, ExportIntoSmallBufferWritesWholeUnitsAndTerminates)
{
    String mixed(kMixed);
    char16_t units[4];
    memset(units, 0xFF, sizeof units);
    // Room for three units: a and e acute fit, the terminator is kept, the rest is cut.
    EXPECT_EQ(12u, mixed.exportData(units, 6, String::UTF16, true));
    // The call returned the 12 bytes that the full text needs, not the 6 it had room for, so a
    // caller can tell that the text was cut.
    EXPECT_EQ(u'a', units[0]);
    EXPECT_EQ(0xE9, units[1]);
    EXPECT_EQ(0, units[2]);
    // The fourth unit lies outside the 6 bytes given and must stay untouched.
    EXPECT_EQ(0xFFFF, units[3]);

    char utf8[6];
    memset(utf8, 'z', sizeof utf8);
    mixed.exportData(utf8, sizeof utf8, String::UTF8, true);
    EXPECT_STREQ("a\xC3\xA9", utf8); // the euro sign's three bytes would not fit with the zero

    // Too small for one unit: measuring only.
    EXPECT_EQ(12u, mixed.exportData(units, 1, String::UTF16, true));
    // Still the letter from the first export, as one byte cannot hold a UTF-16 unit.
    EXPECT_EQ(u'a', units[0]);
}

TEST(String, ImportsFromEveryEncoding)
{
    const char16_t utf16[] = u"a\u00E9\u20AC\U0001F600";
    EXPECT_STREQ(kMixed, String(utf16).utf8());
    // A byte count of 0 means reading up to the terminating zero.
    EXPECT_STREQ(kMixed, String(utf16, 0, String::UTF16).utf8());
    EXPECT_STREQ("a\xC3\xA9", String(utf16, 4, String::UTF16).utf8()); // byte count limits

    const uint32_t utf32[] = {0x61, 0xE9, 0x20AC, 0x1F600, 0};
    EXPECT_STREQ(kMixed, String(utf32, 0, String::UTF32).utf8());

    const char latin1[] = "caf\xE9";
    // Each Latin-1 byte is one code point, so 0xE9 grows to two bytes in UTF-8 while the size
    // stays 4.
    String cafe(latin1, 0, String::Latin1);
    EXPECT_STREQ("caf\xC3\xA9", cafe.utf8());
    EXPECT_EQ(4u, cafe.size());

    EXPECT_EQ(0u, String(latin1, 0, String::Encoding(7)).space()); // unknown encoding
    EXPECT_EQ(0u, String(u"", 0, String::UTF16).space());

    String appended("x");
    appended.appendData(u"\u20AC", 0, String::UTF16);
    EXPECT_STREQ("x\xE2\x82\xAC", appended.utf8());
    EXPECT_EQ(2u, appended.size());

    // importData() replaces the old text, where appendData() above added to it.
    appended.importData("new", 0, String::UTF8);
    EXPECT_STREQ("new", appended.utf8());
    EXPECT_EQ(3u, appended.size());
}

TEST(String, UnpairedHighSurrogateAtTheEndStaysInsideTheInput)
{
    // Only the given two units are read, although the next unit would pair with it.
    const char16_t units[] = {u'a', 0xD83D, 0xDE00};
    String text(units, 4, String::UTF16);
    EXPECT_EQ(2u, text.size());
    // The size would be 2 with the pair joined as well; only this value tells the cases apart, as
    // reading the third unit would give 0x1F600.
    EXPECT_EQ(0xD83Du, text[1]);
}

TEST(String, RoundTripsThroughUTF16)
{
    String mixed(kMixed);
    char16_t* units = mixed.newUTF16();
    ASSERT_NE(nullptr, units);
    EXPECT_EQ(std::u16string(u"a\u00E9\u20AC\U0001F600"), std::u16string(units));
    EXPECT_TRUE(String(units) == mixed);
    // The caller owns the buffer from newUTF16() and gives it back to the allocator. For an empty
    // string the result is null and there is nothing to free.
    ZUtils::CAllocator::theAllocator()->free(units);
    EXPECT_EQ(nullptr, String().newUTF16());
}

TEST(String, InvalidCharacterRaisesAndDecodesAsZero)
{
    // Clears what an earlier test may have left, so that the code checked below comes from this
    // string.
    ZUtils::clearError();
    OutputCapture quiet(2);
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // escape.
    String text("\x80"
                "a"); // a stray continuation byte
    EXPECT_EQ(0u, *text.begin());
    EXPECT_EQ(ZUtils::kInvalidData, ZUtils::lastError());
    EXPECT_EQ(uint32_t('a'), *(text.begin() + 1)); // one byte skipped
}

TEST(String, TruncatedLastSequenceWarnsAndCountsZero)
{
    // This warning is looked for in a capture built with 1, unlike the raised error above, which
    // is caught with 2.
    OutputCapture out(1);
    // 0xE2 opens a three-byte sequence, but only two bytes are there. The size becomes 0 for the
    // whole text, although "ab" is valid.
    String cut("ab\xE2\x82");
    EXPECT_EQ(0u, cut.size());
    EXPECT_NE(std::string::npos, out.finish().find("Invalid UTF-8 data encountered"));
    // Stepping never passes the terminating zero.
    StringIterator it = cut.begin() + 3;
    // Two steps pass "a" and "b", and the third starts at byte 2. Trusting the lead byte would
    // land on byte 5, past the zero at byte 4.
    EXPECT_EQ(cut.end(), it);
}

TEST(String, FormattingAppends)
{
    String text("x");
    text.printf("%d-%s", 42, "y");
    EXPECT_STREQ("x42-y", text.utf8());
    EXPECT_EQ(5u, text.size());

    // A result beyond the small formatting buffer.
    String longer("a");
    std::string expected(150, 'b');
    longer.printf("%s", expected.c_str());
    EXPECT_EQ("a" + expected, longer.utf8());
    EXPECT_EQ(151u, longer.size());

    // Arguments may be the string's own text, even when the buffer grows.
    String self("\xC3\xA9t\xC3\xA9");
    self.printf(String::UTF8, "%s%s%s", self.utf8(), self.utf8(), expected.c_str());
    EXPECT_EQ(std::string("\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9\xC3\xA9t\xC3\xA9") + expected, self.utf8());
    // The text has 3 code points in 5 bytes; itself and two copies make 9, and the long argument
    // adds 150.
    EXPECT_EQ(9u + 150u, self.size());
}

TEST(String, ComparesByCodePoint)
{
    EXPECT_EQ(-1, String("ab").compare("abc"));
    EXPECT_EQ(1, String("abc").compare("ab"));
    EXPECT_EQ(0, String("abc").compare("abc"));
    EXPECT_EQ(-1, String("ABC").icompare("abd"));
    EXPECT_EQ(0, String("ABC").icompare("abc"));
    EXPECT_EQ(1, String("\xC3\xA9").compare("z")); // U+00E9 after U+007A
    // U+FFFF sorts before U+1F600. Comparing UTF-16 units would turn this round, since the
    // surrogate 0xD83D is below 0xFFFF.
    EXPECT_EQ(-1, String("\xEF\xBF\xBF").compare("\xF0\x9F\x98\x80"));
    EXPECT_TRUE(String() < String("a"));
    EXPECT_TRUE(String("b") >= String("a"));
}

TEST(String, PrefixesSuffixesAndSearch)
{
    String text("hello world, hello");
    EXPECT_TRUE(text.startsWith("hello"));
    EXPECT_TRUE(text.startsWith(""));
    EXPECT_FALSE(text.startsWith("hello world, hello!"));
    EXPECT_TRUE(text.endsWith(", hello"));
    // A suffix longer than the text is no match.
    EXPECT_FALSE(String("lo").endsWith("hello"));

    EXPECT_EQ(4u, text.find('o').position());
    EXPECT_EQ(17u, text.findReverse('o').position());
    // A backward search also returns the start of the match: the last "hello" covers 13 to 17.
    EXPECT_EQ(13u, text.findReverse(String("hello")).position());
    EXPECT_EQ(6u, text.find(String("world")).position());
    // A failed search gives an invalid iterator.
    EXPECT_FALSE(text.find(String("moon")).valid());
    EXPECT_FALSE(text.find('z').valid());
    EXPECT_TRUE(text.contains(','));
    EXPECT_FALSE(text.contains('!'));

    String mixed(kMixed);
    EXPECT_EQ(3u, mixed.find(0x1F600).position());
    // Three code points come before it, in 1 + 2 + 3 = 6 bytes.
    EXPECT_EQ(6, mixed.find(0x1F600).bytePosition());
}

TEST(String, Substrings)
{
    String mixed(kMixed);
    // The second index is the end and is left out, so this takes code points 1 and 2.
    EXPECT_STREQ("\xC3\xA9\xE2\x82\xAC", mixed(1, 3).utf8());
    EXPECT_EQ(2u, mixed(1, 3).size());
    EXPECT_STREQ("\xE2\x82\xAC\xF0\x9F\x98\x80", mixed(2).utf8());
    // An empty range, or a start past the end, gives a string without a buffer.
    EXPECT_EQ(0u, mixed(3, 3).space());
    EXPECT_EQ(0u, mixed(9).space());

    StringIterator from = mixed.begin() + 1;
    StringIterator to = mixed.begin() + 2;
    EXPECT_STREQ("\xC3\xA9", mixed(from, to).utf8());
    EXPECT_STREQ(mixed(1).utf8(), mixed(from, StringIterator()).utf8()); // invalid end: to the end
    EXPECT_STREQ(mixed(1).utf8(), mixed(from).utf8());
    // A range whose end lies before its start is empty as well.
    EXPECT_EQ(0u, mixed(to, from).space());
    EXPECT_EQ(0u, mixed(mixed.end(), mixed.end()).space());
}

TEST(String, IteratorStepsStopAtBothEnds)
{
    String mixed(kMixed);
    StringIterator it = mixed.begin();
    // Stepping back from the first code point leaves the text: the iterator becomes invalid, with
    // byte position -1. Stepping on at the end stays there instead.
    --it;
    EXPECT_FALSE(it.valid());
    EXPECT_EQ(-1, it.bytePosition());

    StringIterator end = mixed.end();
    EXPECT_EQ(10, end.bytePosition());
    EXPECT_EQ(4u, end.position());
    StringIterator atEnd = end;
    ++atEnd;
    EXPECT_EQ(end, atEnd);

    StringIterator last = end - 1;
    EXPECT_EQ(0x1F600u, *last);
    EXPECT_EQ(6, last.bytePosition());
    // A negative offset steps backwards, from position 3 to 2.
    EXPECT_EQ(2u, (last + (-1)).position());
    EXPECT_EQ(3u, (mixed.begin() += 3u).position());
    EXPECT_EQ(mixed.begin() + 4, mixed.begin() + 9); // never past the end
    EXPECT_TRUE(mixed.begin() < end);
    // An iterator that belongs to no string reports this value as its position.
    EXPECT_EQ(0xFFFFFFFFu, StringIterator().position());
}

TEST(String, IteratorFindAndSkip)
{
    // The positions used below: the tab is at 2, "v" at 4, ";" at 9 and "next" at 11 to 14.
    String text("  \t value; next");
    StringIterator it = text.begin();
    EXPECT_TRUE(it.skipAny(" \t"));
    EXPECT_EQ(uint32_t('v'), *it);
    EXPECT_TRUE(it.findAny(";,"));
    EXPECT_EQ(uint32_t(';'), *it);
    EXPECT_TRUE(it.find(';')); // stays when already there
    EXPECT_EQ(9u, it.position());
    EXPECT_FALSE(it.find('!'));
    // A failed forward search leaves the iterator at the end, so the old place is lost.
    EXPECT_EQ(text.end(), it);

    StringIterator back = text.end();
    EXPECT_TRUE(back.findReverse('e'));
    EXPECT_EQ(12u, back.position());
    // Starts on the "e" at 12, passes the "n" at 11 and stops on the space at 10.
    EXPECT_TRUE(back.skipAnyReverse("next"));
    EXPECT_EQ(uint32_t(' '), *back);
    EXPECT_TRUE(back.findAnyReverse("v"));
    EXPECT_EQ(4u, back.position());
    EXPECT_FALSE(back.findReverse('#'));
    // A failed backward search runs out at the front and ends invalid.
    EXPECT_FALSE(back.valid());

    StringIterator spaces = text.begin();
    EXPECT_TRUE(spaces.skip(' '));
    EXPECT_EQ(uint32_t('\t'), *spaces);
    // Searching for an empty string fails but, unlike other failed searches, leaves the iterator
    // in place.
    EXPECT_FALSE(spaces.find(String()));
    EXPECT_EQ(uint32_t('\t'), *spaces);
    EXPECT_TRUE(spaces.find(String("next")));
    EXPECT_EQ(11u, spaces.position());
}

TEST(String, Tokens)
{
    EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), tokens("a,,b", ','));
    // A separator at the very end opens no further token, while one at the start gives an empty
    // first token.
    EXPECT_EQ((std::vector<std::string>{"a"}), tokens("a,", ','));
    EXPECT_EQ((std::vector<std::string>{"", "x"}), tokens(",x", ','));
    EXPECT_TRUE(tokens("", ',').empty());

    String line("key = value;rest");
    StringIterator it = line.begin();
    String token;
    EXPECT_TRUE(it.nextToken(String(" =;"), token));
    EXPECT_STREQ("key", token.utf8());
    // Only one separator is used up per token. The space after "key" ended the first, so the
    // iterator stands on "=" and the next token is empty.
    EXPECT_TRUE(it.nextToken(String(" =;"), token));
    EXPECT_EQ(0u, token.space()); // an empty token has no buffer
}

TEST(String, Editing)
{
    String text("hello world");
    text.remove(text.begin() + 5, text.end());
    EXPECT_STREQ("hello", text.utf8());
    text.insert(String(" there"), text.end());
    EXPECT_STREQ("hello there", text.utf8());
    text.insert(0xE9u, text.begin());
    EXPECT_STREQ("\xC3\xA9hello there", text.utf8());
    EXPECT_EQ(12u, text.size());
    // The range covers two code points, the accented letter and "h", which are three bytes.
    text.replace(String("H"), text.begin(), text.begin() + 2);
    EXPECT_STREQ("Hello there", text.utf8());
    text.replace(String("x"), StringIterator(), text.end()); // invalid start: nothing
    EXPECT_STREQ("Hello there", text.utf8());

    String empty;
    // begin() and end() of an empty string are accepted as a place to write, unlike the default
    // iterator above.
    empty.replace(String("abc"), empty.begin(), empty.end());
    EXPECT_STREQ("abc", empty.utf8());

    text.truncate(5u);
    EXPECT_STREQ("Hello", text.utf8());
    text.truncate(text.begin() + 2);
    EXPECT_STREQ("He", text.utf8());
    EXPECT_EQ(2u, text.size());

    // Source and target are the same string, so its text must still be readable while it grows.
    text += text;
    EXPECT_STREQ("HeHe", text.utf8());
    text += 0x20ACu;
    text += "!";
    EXPECT_EQ(6u, text.size());
    EXPECT_STREQ("HeHe\xE2\x82\xAC!", (String() + text).utf8());

    String self("ab");
    // The inserted text is the string as it was before the call: "a", then "ab", then "b".
    self.insert(self, self.begin() + 1);
    EXPECT_STREQ("aabb", self.utf8());
}

TEST(String, SubstituteContinuesAfterEachReplacement)
{
    String text("aaa");
    // The replacement contains the pattern. If the search went back over inserted text, it would
    // find new matches without end; instead three letters become six.
    text.substitute("a", "aa");
    EXPECT_STREQ("aaaaaa", text.utf8());
    EXPECT_EQ(6u, text.size());

    String path("a/b//c");
    path.substitute("/", "\xE2\x82\xAC");
    EXPECT_STREQ("a\xE2\x82\xAC"
                 "b\xE2\x82\xAC\xE2\x82\xAC"
                 "c",
                 path.utf8());
    // One byte grows to three at each match, but the number of code points stays 6.
    EXPECT_EQ(6u, path.size());

    String unchanged("abc");
    // An empty pattern leaves the text as it is.
    unchanged.substitute("", "x");
    EXPECT_STREQ("abc", unchanged.utf8());
}

TEST(String, StripAndTrim)
{
    const String whitespace(" \t");
    String text("  a \t b  ");
    // Strips both ends and turns each inner run into one given character: the space, tab and space
    // between the letters become a single space.
    text.trim(whitespace, ' ');
    EXPECT_STREQ("a b", text.utf8());
    EXPECT_EQ(3u, text.size());

    String both("\t x y \t");
    both.stripStart(whitespace);
    EXPECT_STREQ("x y \t", both.utf8());
    both.stripEnd(whitespace);
    EXPECT_STREQ("x y", both.utf8());

    // Text made only of stripped characters: the cuts from both sides meet and nothing is left.
    String only(" \t ");
    only.stripBoth(whitespace);
    EXPECT_STREQ("", only.utf8());
    EXPECT_EQ(0u, only.size());

    String euros("\xE2\x82\xAC"
                 "a\xE2\x82\xAC\xE2\x82\xAC"
                 "b\xE2\x82\xAC");
    // The stripped character may take several bytes: the pair between the letters becomes one
    // dash, and those at the ends go.
    euros.trim(String("\xE2\x82\xAC"), '-');
    EXPECT_STREQ("a-b", euros.utf8());
}

TEST(String, CopiesAndMoves)
{
    String original(kMixed);
    String copy(original);
    EXPECT_TRUE(copy == original);
    EXPECT_EQ(original.size(), copy.size());
    // Compares the two addresses, not the texts: a copy has a buffer of its own.
    EXPECT_NE(original.utf8(), copy.utf8());

    String assigned("other");
    assigned = original;
    EXPECT_TRUE(assigned == original);
    const String& same = assigned; // an assignment to itself, on purpose
    // The text must survive; freeing the old buffer before copying would lose it.
    assigned = same;
    EXPECT_TRUE(assigned == original);

    String moved(std::move(copy));
    EXPECT_TRUE(moved == original);
    // Moving takes the buffer over and leaves the source without one.
    EXPECT_EQ(0u, copy.space());

    assigned = String();
    EXPECT_EQ(0u, assigned.space());
    EXPECT_EQ(0u, assigned.size());
}

TEST(String, ReturnsEveryBufferToTheAllocator)
{
    ZUtils::Allocator* allocator = ZUtils::CAllocator::theAllocator();
    uint32_t before = allocator->allocatedBytes();
    {
        String text(kMixed);
        String copy = text + text;
        // Adds 199 zeros and a 7; the substitution then doubles the zeros to 398, so the text has
        // to grow repeatedly.
        copy.printf("%0200d", 7);
        copy.substitute("0", "00");
        char16_t* units = copy.newUTF16();
        allocator->free(units);
        String moved(std::move(copy));
        // Assigns over a string that already holds a buffer, which must not be lost.
        moved = text;
    }
    EXPECT_EQ(before, allocator->allocatedBytes());
}
