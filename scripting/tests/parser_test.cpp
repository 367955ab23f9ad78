/*
 * Feeds script source to the parser and compares what comes back: a result code, a root node and a
 * list of reports. Accepted sources have their tree dumped to text and matched whole, so a change
 * in node kinds, nesting or child order shows up as a different string. Refused sources must give
 * no root, and their reports are matched by message and line. Further tests cover the nesting
 * limit and the positions stored in the root node.
 */
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"

using ScriptTest::dump;
using ScriptTest::parse;

namespace {

// A source and the dump of its tree: each node is written as its kind, its text in quotes if it
// has one, and its children in parentheses.
struct TreeCase {
    const char* source;
    const char* tree;
};

// Many rows pin down rewriting done while parsing, so the tree holds fewer forms than the
// language. Both x++ and ++x become an Assign "+" with the literal 1, an absent `for` condition
// becomes the literal 1, and x[..] becomes an index from 0 to -1. A lone statement stands as the
// root itself; two or more, or none, are wrapped in a Sequence.
TEST(Parser, CorpusOfSourcesGivesTheExpectedTrees)
{
    // Some rows fix choices that are easy to upset when the grammar changes. The conditional
    // operator groups to the left, so a ? b : c is the condition of the second one. A name in
    // parentheses before a minus is a cast, not a subtraction. An `else` goes to the nearest `if`.
    // 0xFFFFFFFF is held at 2147483647, while 007 keeps its digits as text. Class parameters
    // become members plus a `create` function, whose own parameter is called ";x" so that it can
    // be assigned to the member x.
    const TreeCase cases[] = {
        {"", "Sequence"},
        {"x = 1", "Assign(Name \"x\", IntLiteral \"1\")"},
        {"int x = 1; x += 2;",
         "Sequence(Variable \"x\"(Name \"int\", IntLiteral \"1\"), Assign \"+\"(Name \"x\", IntLiteral \"2\"))"},
        {"a ? b : c ? d : e;", "If(If(Name \"a\", Name \"b\", Name \"c\"), Name \"d\", Name \"e\")"},
        {"a < b == c;", "Operator \"==\"(Operator \"<\"(Name \"a\", Name \"b\"), Name \"c\")"},
        {"x++; ++x;",
         "Sequence(Assign \"+\"(Name \"x\", IntLiteral \"1\"), Assign \"+\"(Name \"x\", IntLiteral \"1\"))"},
        {"a = b = c;", "Assign(Name \"a\", Assign(Name \"b\", Name \"c\"))"},
        {"1 + 2 * 3 - 4;", "Operator \"-\"(Operator \"+\"(IntLiteral \"1\", Operator \"*\"(IntLiteral \"2\", "
                           "IntLiteral \"3\")), IntLiteral \"4\")"},
        {"for (;;) ;", "For(Sequence, IntLiteral \"1\", Sequence, Sequence)"},
        {"foreach (arr, int i) f(i);",
         "ForEach(Name \"arr\", Variable \"i\"(Name \"int\"), Operator \"()\"(Name \"f\", Name \"i\"))"},
        {"foreach (m; ; v) ;", "ForEach(Name \"m\", Sequence, Name \"v\", Sequence)"},
        {"switch (x) { case 1 .. 5: break; default: y(); }",
         "Switch(Name \"x\", Case(IntLiteral \"1\", IntLiteral \"5\"), Break, Default, Operator \"()\"(Name \"y\"))"},
        {"x[..]; x[2..];", "Sequence(Operator \"[]\"(Name \"x\", IntLiteral \"0\", IntLiteral \"-1\"), Operator "
                           "\"[]\"(Name \"x\", IntLiteral \"2\", IntLiteral \"-1\"))"},
        {"x = '\\n' + 0x1F + 0b101 + 007 + 0xFFFFFFFF + ''' + '\\'",
         "Assign(Name \"x\", Operator \"+\"(Operator \"+\"(Operator \"+\"(Operator \"+\"(Operator \"+\"(Operator "
         "\"+\"(IntLiteral \"10\", IntLiteral \"31\"), IntLiteral \"5\"), IntLiteral \"007\"), IntLiteral "
         "\"2147483647\"), IntLiteral \"39\"), IntLiteral \"39\"))"},
        {"s = \"a\\tb\" \"c\\x41\";", "Assign(Name \"s\", StringLiteral \"a\tbcA\")"},
        {"int x = if (c) 1 else 2;",
         "Variable \"x\"(Name \"int\", If(Name \"c\", IntLiteral \"1\", IntLiteral \"2\"))"},
        {"int|string x;", "Variable \"x\"(Operator \"|\"(Name \"int\", Name \"string\"))"},
        {"(a) - b;", "Cast(Name \"a\", Operator \"-\"(Name \"b\"))"},
        {"mapping(string:int) m = ([ \"a\": 1, ]);", "Variable \"m\"(Name \"mapping\"(Name \"string\", Name \"int\"), "
                                                     "MappingLiteral(StringLiteral \"a\", IntLiteral \"1\"))"},
        {"array a = ({ 1, 2 }); multiset s = (< 3 >);",
         "Sequence(Variable \"a\"(Name \"array\", ArrayLiteral(IntLiteral \"1\", IntLiteral \"2\")), Variable "
         "\"s\"(Name \"multiset\", MultisetLiteral(IntLiteral \"3\")))"},
        {"function(int,string:void) f;",
         "Variable \"f\"(Name \"function\"(Name \"void\", Name \"int\", Name \"string\"))"},
        {"int(0..9) d;", "Variable \"d\"(Name \"int\"(IntLiteral \"0\", IntLiteral \"9\"))"},
        {"[a, [b, c]] = f();",
         "Assign(ArrayLiteral(Name \"a\", ArrayLiteral(Name \"b\", Name \"c\")), Operator \"()\"(Name \"f\"))"},
        {"int f(int a, string) { return a; }", "Function \"f\"(Name \"int\", Variable \"a\"(Name \"int\"), "
                                               "Variable(Name \"string\"), Block(Return(Name \"a\")))"},
        {"function g = lambda(int a) { return a; };", "Variable \"g\"(Name \"function\", Function(Name \"mixed\", "
                                                      "Variable \"a\"(Name \"int\"), Block(Return(Name \"a\"))))"},
        {"class P(int x) { int y; }",
         "Class \"P\"(Variable \"y\"(Name \"int\"), Variable \"x\"(Name \"int\"), Function \"create\"(Name \"void\", "
         "Variable \";x\"(Name \"int\"), Sequence(Assign(Name \"x\", Name \";x\"))))"},
        {"class E { }", "Class \"E\""},
        {"enum Color { red, green = 2, }", "Enum \"Color\"(Constant \"red\", Constant \"green\"(IntLiteral \"2\"))"},
        {"inherit .a.b : base; import zs:x.y; import \"m.zs\";",
         "Sequence(Inherit \".a.b\"(Name \"base\"), Import \"zs:x.y\", Import \"m.zs\")"},
        {"::a::b; a::b.c;", "Sequence(Name \"::a::b\", Name \"a::b.c\")"},
        {"protected int a; static int b; private constant c = 1; local typedef int t; final int f() {}",
         "Sequence(Protected(Variable \"a\"(Name \"int\")), Protected(Variable \"b\"(Name \"int\")), Private(Constant "
         "\"c\"(IntLiteral \"1\")), Local(Typedef \"t\"(Name \"int\")), Final(Function \"f\"(Name \"int\", Block)))"},
        {"do x(); while (y); while (1) break; if (a) ; else continue;",
         "Sequence(DoWhile(Operator \"()\"(Name \"x\"), Name \"y\"), While(IntLiteral \"1\", Break), If(Name \"a\", "
         "Sequence, Continue))"},
        {"if (a) if (b) x(); else y();",
         "If(Name \"a\", If(Name \"b\", Operator \"()\"(Name \"x\"), Operator \"()\"(Name \"y\")))"},
        {"x = typeof(1.5e-3) + @a + !b + ~c + -d;",
         "Assign(Name \"x\", Operator \"+\"(Operator \"+\"(Operator \"+\"(Operator \"+\"(Operator "
         "\"typeof\"(FloatLiteral \"1.5e-3\"), Operator \"@\"(Name \"a\")), Operator \"!\"(Name \"b\")), Operator "
         "\"~\"(Name \"c\")), Operator \"-\"(Name \"d\")))"},
        {"/* c */ # line\n// more\nx = 1;", "Assign(Name \"x\", IntLiteral \"1\")"},
        {"`+(a);", "Operator \"()\"(Name \"`+\", Name \"a\")"},
    };
    for (const TreeCase& c : cases) {
        auto parsed = parse(c.source);
        // Stops the test on a failure, because the next line dumps the root and a failed parse has
        // none.
        ASSERT_EQ(parsed.result, ZUtils::kSuccess) << c.source;
        EXPECT_EQ(dump(parsed.root.get()), c.tree) << c.source;
        // An accepted source must also be silent: a right tree with a report beside it still
        // fails.
        EXPECT_TRUE(parsed.reports.empty()) << c.source;
    }
}

TEST(Parser, KeywordsAreMemberNamesAfterArrowAndDot)
{
    // `for`, `class` and `if` lose their keyword meaning after an arrow or a dot. The arrow makes
    // a node around its object, while the dotted path stays one Name holding the whole text.
    auto parsed = parse("o->for; a.class.if;");
    ASSERT_EQ(parsed.result, ZUtils::kSuccess);
    EXPECT_EQ(dump(parsed.root.get()), "Sequence(Arrow \"for\"(Name \"o\"), Name \"a.class.if\")");
}

// A source, the result code it must give and the lines reported, in order. An empty list means
// that nothing is reported.
struct BrokenCase {
    const char* source;
    ZUtils::Result result;
    std::vector<int32_t> lines; // one "syntax error" per line given
};

TEST(Parser, BrokenSnippetsReportSyntaxErrorsWithTheirLines)
{
    // `if` as a value is refused in a plain assignment, although a variable's initial value may be
    // one. A last statement without its semicolon is accepted at the end of the input.
    const BrokenCase cases[] = {
        {"int x = ;", ZScripting::kSyntaxError, {1}},
        {"x = 1;\ny = ) ( ;\nz = 2;", ZScripting::kSyntaxError, {2}},
        {"a b c d;", ZScripting::kSyntaxError, {1}},
        {"x = if (c) 1 else 2;", ZScripting::kSyntaxError, {1}},
        {"(a)[0];", ZScripting::kSyntaxError, {1}},
        {"f(<x);", ZScripting::kSyntaxError, {1}},
        {"a = 1;\n\nb = ];\nc = 2;\nd = [;\n", ZScripting::kSyntaxError, {3, 5}},
        {"int x = 1", ZUtils::kSuccess, {}},
        {"x = 0x;", ZScripting::kSyntaxError, {1}},   // 0 and the identifier x
        {"x = 0b12;", ZScripting::kSyntaxError, {1}}, // 0b1 and 2
    };
    for (const BrokenCase& c : cases) {
        auto parsed = parse(c.source);
        EXPECT_EQ(parsed.result, c.result) << c.source;
        // Negative results are failures, and a failure gives no tree, even when only one statement
        // of several was wrong.
        if (c.result < 0) {
            EXPECT_FALSE(parsed.root) << c.source;
        }
        // Gathering the lines first lets one comparison check the number of reports, their lines
        // and their order.
        std::vector<int32_t> lines;
        for (const auto& report : parsed.reports) {
            EXPECT_EQ(report.message, "syntax error") << c.source;
            EXPECT_EQ(report.source, "<null>");
            lines.push_back(report.line);
        }
        EXPECT_EQ(lines, c.lines) << c.source;
    }
}

// A source that stops too soon, the full text of its single report and the line that report names.
struct EndCase {
    const char* source;
    const char* message;
    int32_t line;
};

// An input that ends too early fails with one report naming the line and what was
// still expected.
TEST(Parser, InputEndingEarlyReportsWhatWasExpected)
{
    const EndCase cases[] = {
        {"int f() {", "syntax error at the end of the input, expecting }", 1},
        {"int main() {\n    write(\"x\");\n    if (1) {\n", "syntax error at the end of the input, expecting }", 3},
        {"x = (1 + ", "syntax error at the end of the input, expecting )", 1},
        {"x = ({ 1, 2", "syntax error at the end of the input, expecting }", 1},
        {"x = y[", "syntax error at the end of the input, expecting ]", 1},
        {"x = 1 +", "syntax error at the end of the input", 1},
        {"int x = 1;\nstring s = \"open\n", "unterminated string", 2},
        {"int f() {\n  return 1; /* open", "unmatched comments", 2},
    };
    for (const EndCase& c : cases) {
        auto parsed = parse(c.source);
        // Only the sign is checked because the codes are not all the same: an unmatched comment
        // gives kFailure rather than kSyntaxError.
        EXPECT_LT(parsed.result, 0) << c.source;
        EXPECT_FALSE(parsed.root) << c.source;
        ASSERT_EQ(parsed.reports.size(), 1u) << c.source;
        EXPECT_EQ(parsed.reports[0].message, c.message) << c.source;
        EXPECT_EQ(parsed.reports[0].line, c.line) << c.source;
    }
}

TEST(Parser, UnterminatedCommentFailsWithOneReport)
{
    auto parsed = parse("int x = 1;\n/* open\nstill open");
    EXPECT_EQ(parsed.result, ZUtils::kFailure);
    EXPECT_FALSE(parsed.root);
    ASSERT_EQ(parsed.reports.size(), 1u);
    EXPECT_EQ(parsed.reports[0].message, "unmatched comments");
    EXPECT_EQ(parsed.reports[0].line, 2);
}

TEST(Parser, DeepNestingEndsWithAMessageNotACrash)
{
    // 20000 open parentheses go past the nesting limit, which must end in an error code and not in
    // an overflow of the call stack.
    std::string deep = "x = " + std::string(20000, '(') + "1" + std::string(20000, ')') + ";";
    auto parsed = parse(deep);
    EXPECT_EQ(parsed.result, ZScripting::kNestedTooDeeply);
    EXPECT_FALSE(parsed.root);
    // Only the last report is matched, so others may come before it; back() needs the list not to
    // be empty.
    ASSERT_FALSE(parsed.reports.empty());
    EXPECT_EQ(parsed.reports.back().message, "script nested too deeply");

    // 100 levels are well inside the limit and must still parse, so the limit cannot be lowered
    // beyond that unnoticed.
    std::string fine = "x = " + std::string(100, '(') + "1" + std::string(100, ')') + ";";
    EXPECT_EQ(parse(fine).result, ZUtils::kSuccess);

    // The deepest tree the stack limit allows is released without deep recursion.
    std::string chain = "x = " + std::string(9000, '!') + "1;";
    // Each `!` adds an Operator node, giving a chain 9000 deep. `deepTree` is destroyed when the
    // test ends, so the release is exercised here although no line checks it.
    auto deepTree = parse(chain);
    EXPECT_EQ(deepTree.result, ZUtils::kSuccess);
}

TEST(Parser, SpansCountLinesFromOneAndColumnsFromZero)
{
    auto parsed = parse("\n  int x = 1;\n");
    ASSERT_EQ(parsed.result, ZUtils::kSuccess);
    auto* root = parsed.root.get();
    EXPECT_EQ(root->getFirstLine(), 2);
    EXPECT_EQ(root->getFirstColumn(), 2);
    EXPECT_EQ(root->getLastLine(), 2);
    EXPECT_EQ(root->getLastColumn(), 12);
}

} // namespace
