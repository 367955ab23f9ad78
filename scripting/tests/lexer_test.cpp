#include <gtest/gtest.h>

#include <utility>

#include "Lexer.h"
#include "ParseState.h"
#include "ScriptTestSupport.h"
#include "StringReader.h"

using ScriptTest::parse;

namespace {

// The kept token list of a scan as "kind:text" items, white space left out.
std::vector<std::string> tokens(const std::string& source, std::string* joined = nullptr)
{
    auto reader = ZUtils::make<ZScripting::StringReader>(source.data(), source.size());
    ZScripting::ParseState state(reader.get(), nullptr, true, nullptr);
    ZScripting::restartLexer();
    while (zscriptlex() != 0) {}
    ZScripting::freeLexer();
    std::vector<std::string> out;
    ZUtils::Ptr<ZScripting::Token> token(state.firstToken());
    while (token) {
        if (joined)
            *joined += token->getText();
        if (token->getKind() != ZScripting::Whitespace)
            out.push_back(std::to_string(token->getKind()) + ":" + token->getText());
        ZUtils::Ptr<ZScripting::Token> next;
        token->getNext(next.put());
        token = std::move(next);
    }
    return out;
}

using List = std::vector<std::string>;

TEST(Lexer, LongestMatchAndRuleOrder)
{
    struct Case {
        const char* source;
        List expected;
    };
    const Case cases[] = {
        {"forx;", {"6:forx", "10:;"}},
        {"for", {"9:for"}},
        {"x=1e-5;", {"6:x", "11:=", "4:1e-5", "10:;"}},
        {"x=1e+5;", {"6:x", "11:=", "0:1", "6:e", "11:+", "0:5", "10:;"}},
        {"x=1.;", {"6:x", "11:=", "0:1", "10:.", "10:;"}},
        {"x[1..2];", {"6:x", "11:[", "0:1", "10:..", "0:2", "11:]", "10:;"}},
        {"x=0x;", {"6:x", "11:=", "0:0", "6:x", "10:;"}},
        {"x=0b12;", {"6:x", "11:=", "2:0b1", "0:2", "10:;"}},
        {"x=0x1F+0b1;", {"6:x", "11:=", "1:0x1F", "11:+", "2:0b1", "10:;"}},
        {"`a+b;", {"6:`a+b", "10:;"}},
        {"a`b;", {"6:a", "6:`b", "10:;"}},
        {"x=''';", {"6:x", "11:=", "3:'''", "10:;"}},
        {"x='\\';", {"6:x", "11:=", "3:'\\'", "10:;"}},
        {"x='ab';", {"6:x", "11:=", "6:ab", "10:;"}},
        {"caf\xC3\xA9;", {"6:caf", "10:;"}},
        {"m=(<x>);", {"6:m", "11:=", "10:(<", "6:x", "10:>)", "10:;"}},
        {"x = \"a\\\"b\";", {"6:x", "11:=", "5:\"a\\\"b\"", "10:;"}},
        {"a/*c*/+b # d", {"6:a", "7:/*c*/", "11:+", "6:b", "7:# d"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokens(c.source), c.expected) << c.source;
}

TEST(Lexer, KeptTokensCoverEveryCharacter)
{
    const std::string source = "// head\nint x = 1; /* two\nlines */\n\tx += 'a' + \"s\"; \x01 caf\xC3\xA9\n";
    std::string joined;
    tokens(source, &joined);
    EXPECT_EQ(joined, source);
}

TEST(Lexer, TokenPositionsAndEndOfInput)
{
    auto parsed = parse("a = 1;\nb = \"x\ny\";\n", 0);
    ASSERT_EQ(parsed.result, ZUtils::kSuccess);
    ZUtils::Ptr<ZScripting::SyntaxTree> second;
    parsed.root->getChild(1, second.put());
    ZUtils::Ptr<ZScripting::SyntaxTree> value;
    second->getChild(1, value.put());
    EXPECT_STREQ(value->getText(), "xy"); // the line break is not part of the string
    EXPECT_EQ(value->getFirstLine(), 2);
    EXPECT_EQ(value->getFirstColumn(), 4);
    EXPECT_EQ(value->getLastLine(), 3);
    EXPECT_EQ(value->getLastColumn(), 2);

    // A script that ends with a newline reports its end on the last line of text.
    auto broken = parse("a = 1;\nb = (\n");
    EXPECT_EQ(broken.result, ZScripting::kSyntaxErrorAtEnd);
    ASSERT_EQ(broken.reports.size(), 1u);
    EXPECT_EQ(broken.reports[0].message, "syntax error at the end of the input, expecting )");
    EXPECT_EQ(broken.reports[0].line, 2);
}

TEST(Lexer, TheRootStartsTheTokenListOnlyInKeepMode)
{
    auto parsed = parse("x = 1;", ZScripting::kParseNoTokens);
    ZUtils::Ptr<ZScripting::Token> first;
    parsed.root->getFirstToken(first.put());
    EXPECT_FALSE(first);

    const std::string source = "/* a */ x = 1; // b\n";
    auto kept = parse(source, 0);
    ASSERT_EQ(kept.result, ZUtils::kSuccess);
    kept.root->getFirstToken(first.put());
    std::string joined;
    while (first) {
        joined += first->getText();
        ZUtils::Ptr<ZScripting::Token> next;
        first->getNext(next.put());
        first = std::move(next);
    }
    EXPECT_EQ(joined, source);
}

// Every byte but the zero that ends a text: the control characters and the bytes from
// 128 on are white space, the double quote opens a string that the input never closes.
TEST(Lexer, ArbitraryBytesNeverCrash)
{
    std::string bytes;
    for (int i = 1; i < 256; ++i)
        bytes += static_cast<char>(i);
    struct Case {
        std::string source;
        ZUtils::Result result;
        std::vector<std::pair<std::string, int32_t>> reports; // message and line
    };
    const Case cases[] = {
        {bytes, ZScripting::kSyntaxErrorAtEnd, {{"unterminated string", 2}}},
        {"\"unterminated", ZUtils::kFailure, {{"unterminated string", 1}}},
        {"'\\", ZUtils::kSuccess, {}}, // a stray quote and backslash are white space
        {"/*", ZUtils::kFailure, {{"unmatched comments", 1}}},
        {std::string(100000, 'a'), ZUtils::kSuccess, {}},
        {"`" + bytes, ZScripting::kSyntaxErrorAtEnd, {{"syntax error", 2}, {"unterminated string", 2}}},
    };
    for (const Case& c : cases) {
        auto parsed = parse(c.source, 0);
        EXPECT_EQ(parsed.result, c.result) << c.source.substr(0, 20);
        EXPECT_EQ(static_cast<bool>(parsed.root), ZUtils::succeeded(c.result)) << c.source.substr(0, 20);
        std::vector<std::pair<std::string, int32_t>> reports;
        for (const auto& report : parsed.reports)
            reports.emplace_back(report.message, report.line);
        EXPECT_EQ(reports, c.reports) << c.source.substr(0, 20);
    }
}

} // namespace
