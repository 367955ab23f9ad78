// The tokenizer of profile texts: keywords, words, numbers, strings, punctuation,
// comments, line counts across pushed-back characters, and the message texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileTokenizer.h"
#include "ztest/LogRecorder.h"

namespace {

using ZRender::ProfileSourceReader;
using ZRender::ProfileToken;

// Feeds short texts to the tokenizer from memory and compares the tokens, their values, the line
// count and the warnings. Most checks go through the form a token has in messages, so they cover
// the cutting and the wording at once. The reader carries the position and line from one call to
// the next, so tokens have to be read in order from the same reader, and its uri is what the
// warnings name.
ProfileSourceReader readerOf(const std::string& text)
{
    ProfileSourceReader reader;
    reader.fromText = true;
    reader.text = text;
    reader.uri = "file:///t.profile";
    return reader;
}

// Every token of the text as its message form, up to the end.
std::vector<std::string> tokensOf(const std::string& text)
{
    ProfileSourceReader reader = readerOf(text);
    std::vector<std::string> texts;
    ProfileToken token;
    // A string without its closing quote also reads as the end of the text, so it gives no token.
    while (ZRender::readToken(token, reader) != ZRender::kTokenEndOfFile)
        texts.push_back(ZRender::tokenText(token).utf8());
    return texts;
}

TEST(ProfileTokenizer, TextsCutIntoTokens)
{
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // A minus sign belongs to a word or a number it touches, while a plus sign before a number is
    // dropped. "1." is a float, but "0..2" stays two integers around "..", so a dot needs a look
    // at the character after it. 0x10 is 16, yet 0x1F stops at the letter and gives 1 and the word
    // F. Bytes outside ASCII come out one by one.
    const Case cases[] = {
        {"render-target-texture", {"'render-target-texture'"}},
        {"render-target-x", {"'render-target-x'"}},
        {"word- -5 - 5 +5 +x", {"'word-'", "'-5'", "'-'", "'5'", "'5'", "'+'", "'x'"}},
        {"1. 2.5 1e3 1E-2 007 0x10 0x1F",
         {"'1.000000'", "'2.500000'", "'1000.000000'", "'0.010000'", "'7'", "'16'", "'1'", "'F'"}},
        {"0x 0.5x", {"''", "''"}},
        {"0..2 a.b", {"'0'", "'..'", "'2'", "'a'", "'.'", "'b'"}},
        {"== = <= < >= > != ! ; ( ) [ ] { } ,",
         {"'=='", "'='", "'<='", "<", "'>='", ">", "'!='", "''", "';'", "'('", "')'", "'['", "']'", "'{'", "'}'",
          "','"}},
        {"\"a {b}\" \"\"", {"\"a {b}\"", "\"\""}},
        {"a # comment { \n b", {"'a'", "'b'"}},
        {"\"unterminated", {}},
        {"\xC3\xA9", {"'\xC3'", "'\xA9'"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;
}

TEST(ProfileTokenizer, KindsAndValues)
{
    ProfileSourceReader reader = readerOf("profile main -12 2.5 \"s\"");
    ProfileToken token;
    EXPECT_EQ(ZRender::readToken(token, reader), ZRender::keywordKind("profile"));
    // The kinds of three keywords are fixed as numbers here, so a change to the keyword table that
    // shifts them is noticed.
    EXPECT_EQ(token.kind, 81);
    // A keyword is known by its kind alone and leaves the text empty.
    EXPECT_TRUE(token.text.empty());
    EXPECT_EQ(ZRender::readToken(token, reader), ZRender::kTokenIdentifier);
    EXPECT_STREQ(token.text.utf8(), "main");
    EXPECT_EQ(ZRender::readToken(token, reader), ZRender::kTokenInteger);
    EXPECT_EQ(token.intValue, -12);
    EXPECT_EQ(ZRender::readToken(token, reader), ZRender::kTokenFloat);
    EXPECT_DOUBLE_EQ(token.floatValue, 2.5);
    EXPECT_EQ(ZRender::readToken(token, reader), ZRender::kTokenString);
    EXPECT_STREQ(token.text.utf8(), "s");
    EXPECT_EQ(ZRender::readToken(token, reader), ZRender::kTokenEndOfFile);
    EXPECT_EQ(ZRender::keywordKind("unordered-access"), 128);
    EXPECT_EQ(ZRender::keywordKind("add-override"), 25);
}

TEST(ProfileTokenizer, ExpectedKindTexts)
{
    const std::pair<int32_t, const char*> cases[] = {
        {ZRender::kTokenIdentifier, "identifier"}, {ZRender::kTokenOpenBrace, "'{'"},
        {ZRender::kTokenString, "\"\""},           {ZRender::kTokenEndOfFile, "end-of-file"},
        {ZRender::kTokenErrorMark, "error-mark"},  {23, "??"}};
    for (const auto& [kind, text] : cases) {
        ProfileToken token;
        token.kind = kind;
        EXPECT_STREQ(ZRender::tokenText(token).utf8(), text) << kind;
    }
}

TEST(ProfileTokenizer, LinesCountAcrossPushedBackLineFeeds)
{
    ProfileSourceReader reader = readerOf("a\n\nb\"x\ny\" c");
    ProfileToken token;
    ZRender::readToken(token, reader);
    // The word ends at the line feed, which is read and pushed back, so the count is still 1.
    EXPECT_EQ(reader.line, 1);
    EXPECT_EQ(ZRender::readChar(reader), '\n');
    EXPECT_EQ(reader.line, 2);
    ZRender::unreadChar(reader, '\n');
    EXPECT_EQ(reader.line, 1);
    ZRender::readToken(token, reader);
    EXPECT_STREQ(token.text.utf8(), "b");
    // Both line feeds before "b" are skipped on the way to it: 1 + 2 = 3. The one inside the
    // string then makes it 4.
    EXPECT_EQ(reader.line, 3);
    ZRender::readToken(token, reader);
    EXPECT_STREQ(token.text.utf8(), "x\ny");
    ZRender::readToken(token, reader);
    EXPECT_EQ(reader.line, 4);
}

TEST(ProfileTokenizer, IncludeInACommentIsWorthAWarning)
{
    // Only "#include" as a whole word right after the sign warns, not with a space between or
    // further letters. In each case the comment is skipped and "a" is read.
    const std::pair<const char*, size_t> cases[] = {
        {"#include \"x\"\na", 1}, {"# include \"x\"\na", 0}, {"#sinclude \"x\"\na", 0}, {"#included\na", 0}};
    for (const auto& [text, warnings] : cases) {
        // The recorder is made anew for each text and before the reading starts, so the counts do
        // not add up.
        ZTest::LogRecorder log;
        EXPECT_EQ(tokensOf(text), std::vector<std::string>{"'a'"}) << text;
        EXPECT_EQ(log.count("file:///t.profile:1: include statement detected in comment. Is this the intention ?"),
                  warnings)
            << text;
    }
}

} // namespace
