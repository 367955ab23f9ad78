/*
 * Tests syntax tree nodes, token lists, the parser's error reports and the script file types, on
 * objects made from their class ids. A token keeps its next one alive but not its previous one,
 * which decides how lists are relinked and freed. The two listeners call back into the interpreter
 * from report(), because the node of the error can be had only while the parse runs; they store
 * what they find, and the test reads it after parseText() returns.
 */
#include <gtest/gtest.h>

#include "InterpreterImpl.h"
#include "ScriptTestSupport.h"
#include "zscripting/SourceLine.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"

namespace {

TEST(SyntaxTree, FactoryNodeStartsEmptyAndRefusesNullChildren)
{
    auto node = ZTest::create<ZScripting::SyntaxTree>(ZScripting::CSyntaxTree::kCLSID);
    ASSERT_TRUE(node);
    // IntLiteral is also the kind of a node nobody has set up, so the kind alone doesn't show that
    // a literal was parsed.
    EXPECT_EQ(node->getKind(), ZScripting::IntLiteral);
    EXPECT_STREQ(node->getText(), "");
    EXPECT_EQ(node->getFirstLine(), 0);
    EXPECT_EQ(node->getLastColumn(), 0);
    EXPECT_EQ(node->addChild(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(node->getChildCount(), 0u);
    node->setText(nullptr);
    EXPECT_STREQ(node->getText(), "");
}

TEST(Token, SetNextMovesATokenFromItsFormerPrevious)
{
    auto a = ZTest::create<ZScripting::Token>(ZScripting::CToken::kCLSID);
    auto b = ZTest::create<ZScripting::Token>(ZScripting::CToken::kCLSID);
    auto c = ZTest::create<ZScripting::Token>(ZScripting::CToken::kCLSID);
    ASSERT_TRUE(a && b && c);
    c->setNext(b.get());
    // b has a single previous link, so tying it to a must also clear c's next; otherwise c would
    // still lead to a token that points back to a.
    a->setNext(b.get());
    ZUtils::Ptr<ZScripting::Token> next;
    c->getNext(next.put());
    EXPECT_FALSE(next);
    ZUtils::Ptr<ZScripting::Token> previous;
    b->getPrevious(previous.put());
    EXPECT_EQ(previous.get(), a.get());
    ZScripting::Token* raw = b.get();
    b = nullptr;
    a->getNext(next.put());
    EXPECT_EQ(next.get(), raw); // a keeps b alive
}

TEST(Token, ALongKeptListIsFreedWithoutRecursionAndLeavesNoDanglingBackLink)
{
    auto first = ZTest::create<ZScripting::Token>(ZScripting::CToken::kCLSID);
    ZUtils::Ptr<ZScripting::Token> last = first;
    ZUtils::Ptr<ZScripting::Token> kept;
    for (int i = 0; i < 200000; ++i) {
        auto token = ZTest::create<ZScripting::Token>(ZScripting::CToken::kCLSID);
        last->setNext(token.get());
        last = token;
        // Counting first as 0, this is token 1001, so dropping first frees the 1001 tokens before
        // it. The 198,999 behind it go when kept does, at the end of the test; a release that
        // recursed would then need a stack level for each.
        if (i == 1000)
            kept = token;
    }
    last = nullptr;
    first = nullptr; // frees the list up to the token still held
    ZUtils::Ptr<ZScripting::Token> previous;
    kept->getPrevious(previous.put());
    EXPECT_FALSE(previous);
}

// A listener that asks for a second parse while the first one reports.
class NestingListener final : public ZUtils::Implement<ZScripting::CompileListener> {
public:
    explicit NestingListener(ZScripting::Interpreter* interpreter) : mInterpreter(interpreter) {}
    void report(const char*, const char*, int32_t line) override
    {
        ZUtils::Ptr<ZScripting::SyntaxTree> root;
        // The nested parse comes before the request for the node, so the test also shows that a
        // refused parse leaves the running one's report node in place.
        nestedResult = mInterpreter->parseText("x = 1;", 0, nullptr, root.put());
        mInterpreter->getReportNode(reportNode.put());
        reportedLine = line;
    }
    // Starts as a success, so a report that never came would fail the test's check for kFailure.
    ZUtils::Result nestedResult = ZUtils::kSuccess;
    ZUtils::Ptr<ZScripting::SyntaxTree> reportNode;
    int32_t reportedLine = 0;

private:
    ZScripting::Interpreter* mInterpreter;
};

TEST(Interpreter, OneParseAtATimeAndTheReportNode)
{
    auto interpreter = ZTest::create<ZScripting::Interpreter>(ZScripting::CInterpreter::kCLSID);
    ASSERT_TRUE(interpreter);
    auto listener = ZUtils::make<NestingListener>(interpreter.get());
    ZUtils::Ptr<ZScripting::SyntaxTree> root;
    EXPECT_EQ(interpreter->parseText("a = 1;\n  b = = 2;\n", 0, listener.get(), root.put()), ZScripting::kSyntaxError);
    EXPECT_EQ(listener->nestedResult, ZUtils::kFailure);
    ASSERT_TRUE(listener->reportNode);
    EXPECT_EQ(listener->reportNode->getFirstLine(), 2);
    // Lines count from 1 and columns from 0: in "  b = = 2;" the second "=" stands after six
    // characters.
    EXPECT_EQ(listener->reportNode->getFirstColumn(), 6);
    EXPECT_EQ(listener->reportedLine, 2);

    ZUtils::Ptr<ZScripting::SyntaxTree> after;
    // The interpreter gives up the node when the parse ends; the listener's own reference keeps it
    // alive for the checks above.
    interpreter->getReportNode(after.put());
    EXPECT_FALSE(after);
    EXPECT_EQ(interpreter->parseText("x = 1;", 0, nullptr, root.put()), ZUtils::kSuccess);
    EXPECT_EQ(interpreter->parseText(nullptr, 0, nullptr, root.put()), ZUtils::kInvalidData);
}

TEST(ScriptFileTypes, ScriptExtensionsAndTheProgramHandler)
{
    auto types = ZTest::create<ZIO::FileMimeProvider>(ZScripting::CScriptFileTypes::kCLSID);
    ASSERT_TRUE(types);
    ZUtils::Ptr<ZUtils::StringCollector> extensions, mimeTypes;
    ASSERT_EQ(types->getFileMimeTypes(extensions.put(), mimeTypes.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZUtils::textsOf(extensions.get()), (std::vector<std::string>{"zs", "pike"}));
    EXPECT_EQ(ZUtils::textsOf(mimeTypes.get()),
              (std::vector<std::string>{"text/x-script.zscript", "text/x-script.zscript"}));

    ZUtils::Ptr<ZIO::MediaHandlerRegistrar> registrar;
    ASSERT_EQ(registrar.query(types.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UUIDCollector> classIds;
    ZUtils::Ptr<ZUtils::StringCollector> handled;
    EXPECT_EQ(registrar->getMediaHandlers(ZScripting::Interpreter::kIID, classIds.put(), handled.put()),
              ZUtils::kFailure);
    EXPECT_FALSE(classIds);
    ASSERT_EQ(registrar->getMediaHandlers(ZScripting::kProgramInterfaceId, classIds.put(), handled.put()),
              ZUtils::kSuccess);
    ZUtils::UUID id;
    ASSERT_EQ(classIds->next(1, &id, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(id, ZScripting::kProgramClassId);
    EXPECT_EQ(ZUtils::textsOf(handled.get()), (std::vector<std::string>{"text/x-script.zscript"}));
}

// Rebuilds the offending token's source line while the parse reports.
class ContextListener final : public ZUtils::Implement<ZScripting::CompileListener> {
public:
    explicit ContextListener(ZScripting::Interpreter* interpreter) : mInterpreter(interpreter) {}
    void report(const char*, const char*, int32_t) override
    {
        ZUtils::Ptr<ZScripting::SyntaxTree> position;
        mInterpreter->getReportNode(position.put());
        // Stays null when there is no node to ask. A false answer from sourceLineText() records
        // nothing, so such a report leaves no line.
        ZUtils::Ptr<ZScripting::Token> error;
        if (position)
            position->getFirstToken(error.put());
        std::string line, marker;
        if (ZScripting::sourceLineText(error.get(), line, marker))
            lines.push_back(line + "|" + marker);
    }
    std::vector<std::string> lines;

private:
    ZScripting::Interpreter* mInterpreter;
};

TEST(Interpreter, TheReportedTokenGivesItsSourceLineAndAMarker)
{
    auto interpreter = ZTest::create<ZScripting::Interpreter>(ZScripting::CInterpreter::kCLSID);
    ASSERT_TRUE(interpreter);
    struct Case {
        const char* source;
        uint32_t flags;
        std::vector<std::string> lines; // line + "|" + marker, one per report
    };
    // The text stops after the offending token, and the marker has a caret for each of its
    // characters: "foo" at column 7 gives seven spaces and "^^^". A tab shows as one space, and of
    // a comment over two lines only the part on the token's line appears. Two bad statements give
    // two entries, as parsing goes on after the first.
    const Case cases[] = {
        {"a = 1;\n  b = = 2;\n", 0, {"  b = =|      ^"}},
        {"\tx = ) 1;", 0, {" x = )|     ^"}},
        {"yy = 1 foo;", 0, {"yy = 1 foo|       ^^^"}},
        {"/* one\n two */ z = ];", 0, {" two */ z = ]|            ^"}},
        {"a = 1;\n\nb = ];\nc = 2;\nd = [;\n", 0, {"b = ]|    ^", "d = [;|     ^"}},
        {"x = = 1;", ZScripting::kParseNoTokens, {}},
    };
    for (const Case& c : cases) {
        // A new listener for each case keeps the lines apart, while the interpreter is shared and
        // has to recover from the case before.
        auto listener = ZUtils::make<ContextListener>(interpreter.get());
        ZUtils::Ptr<ZScripting::SyntaxTree> root;
        interpreter->parseText(c.source, c.flags, listener.get(), root.put());
        EXPECT_EQ(listener->lines, c.lines) << c.source;
    }
}

} // namespace
