/*
 * Feeds YAML text to the read stream and checks the trees, the log and the failures that come out.
 * Most tests pass a text through the helpers and compare the tree's description; those that need
 * control over single reads or sources drive a reader themselves. The log recorder is created
 * before the read it watches, since the warnings are part of what is tested. Limits are tested
 * from both sides, with documents that must be refused and similar ones that must still be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "YAMLTestSupport.h"
#include "ziotest/MemoryPipe.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

using namespace YAMLTest;

TEST(YAMLReadStream, DocumentsBecomeTreesInDocumentOrder)
{
    struct Case {
        const char* text;
        const char* tree;
    };
    // Quoted and plain scalars give the same text, so 1 and "1" can't be told apart in the tree.
    // An anchor name may be used again: in the &x case the alias means 'w', the latest one, and
    // 'v' stays unmarked. A missing value becomes an empty scalar, and a bare "---" is a document
    // with an empty scalar as root, not the absence of one.
    const Case cases[] = {
        {"name: x\n", "{'name': 'x'}"},
        {"name: a\nname: b\n", "{'name': 'a', 'name': 'b'}"},
        {"a: \"1\"\nb: 1\nc: '1'\n", "{'a': '1', 'b': '1', 'c': '1'}"},
        {"- 3\n- [2, 1]\n- {z: y, a: b}\n", "['3', ['2', '1'], {'z': 'y', 'a': 'b'}]"},
        {"text: |\n  one\n  two\nfolded: >\n  one\n  two\n", "{'text': 'one\ntwo\n', 'folded': 'one two\n'}"},
        {"a: &s [1, 2]\nb: *s\n", "{'a': &1 ['1', '2'], 'b': *1}"},
        {"a: &x v\nb: &x w\nc: *x\n", "{'a': 'v', 'b': &1 'w', 'c': *1}"},
        {"? [k]\n: v\n", "{['k']: 'v'}"},
        {"k:\n", "{'k': ''}"},
        {"plain\n", "'plain'"},
        {"---\n", "''"},
    };
    for (const auto& c : cases) {
        auto root = readOne(c.text);
        ASSERT_TRUE(root) << c.text;
        EXPECT_EQ(describe(root.get()), c.tree) << c.text;
        // Nodes without a tag in the text report an empty one; no default tag is filled in.
        EXPECT_STREQ(root->getTag(), "");
    }
}

TEST(YAMLReadStream, EachReadGivesTheNextDocument)
{
    auto roots = readAll("--- a\n--- [b]\n...\n--- {c: d}\n");
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(describe(roots[0].get()), "'a'");
    EXPECT_EQ(describe(roots[1].get()), "['b']");
    EXPECT_EQ(describe(roots[2].get()), "{'c': 'd'}");
    // Anchors belong to their document.
    ZTest::LogRecorder log;
    // The anchor is defined in the first document and used in the second, where it is unknown. The
    // alias then becomes an empty scalar with a warning, and the read itself succeeds.
    roots = readAll("--- &a x\n--- *a\n");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(describe(roots[1].get()), "''");
    EXPECT_EQ(log.count("Bad anchor a encountered"), 1u);
}

TEST(YAMLReadStream, NothingToReadFailsWithNullRoot)
{
    // Text without any document is an ordinary end of input: the read fails, but no parser error
    // may be logged.
    for (const char* text : {"", "   \n\n", "# only a comment\n"}) {
        ZTest::LogRecorder log;
        EXPECT_TRUE(readAll(text).empty()) << text;
        EXPECT_EQ(log.count("Parser error"), 0u);
    }
    // A reader that was never given a stream must fail in the same way, with a null root.
    HV::CYAMLReadStream reader;
    ZUtils::Ptr<HV::YAMLNode> root;
    EXPECT_EQ(reader->read(root.put()), ZUtils::kFailure);
    EXPECT_FALSE(root);
}

TEST(YAMLReadStream, BadAnchorsBecomeEmptyScalarsAndTheTreeStaysAcyclic)
{
    struct Case {
        const char* text;
        const char* tree;
        const char* anchor;
    };
    // An unusable alias costs only its own place; the nodes around it are kept. In the last case
    // the first *later comes too early and turns into '', while the third item is the very node of
    // the second, hence &1 and *1.
    const Case cases[] = {
        {"a: *nowhere\nb: c\n", "{'a': '', 'b': 'c'}", "nowhere"},
        // An alias inside the node that carries the anchor names a node still open.
        {"&loop [1, *loop]\n", "['1', '']", "loop"},
        {"&m {k: *m}\n", "{'k': ''}", "m"},
        // The anchor counts from its node's end on.
        {"- *later\n- &later x\n- *later\n", "['', &1 'x', *1]", "later"},
    };
    for (const auto& c : cases) {
        ZTest::LogRecorder log;
        auto root = readOne(c.text);
        ASSERT_TRUE(root) << c.text;
        EXPECT_EQ(describe(root.get()), c.tree) << c.text;
        std::string warning = std::string("Bad anchor ") + c.anchor + " encountered";
        // Compares the whole recorded line, which carries the "yaml" category before the message,
        // so a change of category fails here too.
        EXPECT_EQ(log.matching(warning), "yaml|" + warning) << c.text;
    }
}

TEST(YAMLReadStream, SyntaxErrorLogsTheParsersTextAndFailsTheRead)
{
    // An unclosed list, a mapping with broken indentation, an unclosed mapping and an unclosed
    // quote: all of them start a document before the error is found, so a partly built tree must
    // not reach the caller.
    for (const char* text : {"a: [1, 2\n", "a: b\n c: d\n  - e\n", "{a: 1\n", "\"unterminated\n"}) {
        ZTest::LogRecorder log;
        auto source = ZUtils::make<ChunkedSource>(text, 1024);
        HV::CYAMLReadStream reader;
        reader->setStream(source.get());
        ZUtils::Ptr<HV::YAMLNode> root;
        EXPECT_EQ(reader->read(root.put()), ZUtils::kFailure) << text;
        EXPECT_FALSE(root);
        // With a start position of 0, rfind can match only at the beginning, so a result of 0
        // means the line starts with this text.
        EXPECT_EQ(log.matching("Parser error '").rfind("yaml|Parser error '", 0), 0u) << text;
        // The source has ended: the next read fails quietly.
        EXPECT_EQ(reader->read(root.put()), ZUtils::kFailure);
        // Still 1 after two failed reads, so the second one added no message.
        EXPECT_EQ(log.count("Parser error"), 1u);
    }
}

TEST(YAMLReadStream, LargeDocumentReadsTheSameInAnyFills)
{
    // The accented letters take two bytes each in UTF-8, so the read with a chunk of 1 splits them
    // between fills, and the parser has to join them again.
    std::string text;
    for (int i = 0; text.size() < 40000; ++i)
        text += "key" + std::to_string(i) + ": [" + std::to_string(i) + ", \"\xc3\xa9t\xc3\xa9 " + std::to_string(i) +
                "\"]\n";
    // The chunk is larger than the whole text, so the source never cuts a read short.
    auto source = ZUtils::make<ChunkedSource>(text, 1u << 20);
    HV::CYAMLReadStream reader;
    reader->setStream(source.get());
    ZUtils::Ptr<HV::YAMLNode> whole;
    ASSERT_EQ(reader->read(whole.put()), ZUtils::kSuccess);
    EXPECT_GT(source->fills, 2u); // the parser takes at most its buffer at a time
    auto bytewise = readAll(text, 1);
    ASSERT_EQ(bytewise.size(), 1u);
    EXPECT_EQ(describe(bytewise[0].get()), describe(whole.get()));
    // Each line of the text is one pair, and children() gives a key and a value for it, hence
    // twice the number of line ends.
    EXPECT_EQ(children(whole.get()).size(), 2 * size_t(std::count(text.begin(), text.end(), '\n')));
}

TEST(YAMLReadStream, DocumentsBeyondTheLimitsAreRefusedCleanly)
{
    struct Case {
        std::string text;
        const char* warning;
    };
    const size_t deep = 10000;
    // The first two cases are small in bytes but 10000 levels deep; the third is flat but has a
    // scalar of 5 MiB. Each must trip its own limit, with one warning and no tree.
    const Case cases[] = {
        {std::string(deep, '[') + std::string(deep, ']'), "nested deeper than"},
        {std::string(deep, '{') + "a" + std::string(deep, '}'), "nested deeper than"},
        {"a: " + std::string(5u << 20, 'x') + "\n", "larger than"},
    };
    for (const auto& c : cases) {
        ZTest::LogRecorder log;
        EXPECT_TRUE(readAll(c.text).empty());
        EXPECT_EQ(log.count(c.warning), 1u) << log.matching("yaml");
    }
    // Just inside the depth limit is fine.
    auto root = readOne(std::string(999, '[') + std::string(999, ']'));
    EXPECT_TRUE(root);
}

namespace {

// Each anchor names a list holding the one before: two levels of text, as deep as
// there are anchors once composed (and as large as the sum of their depths).
std::string aliasChain(int anchors)
{
    std::string text = "a0: &a0 [x]\n";
    for (int i = 1; i < anchors; ++i)
        text += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [*a" + std::to_string(i - 1) + "]\n";
    return text;
}

// Each anchor names a list of ten aliases of the one before: 10^levels leaves.
std::string aliasFanOut(int levels)
{
    std::string text = "l0: &l0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i < levels; ++i) {
        const std::string before = "*l" + std::to_string(i - 1);
        text += "l" + std::to_string(i) + ": &l" + std::to_string(i) + " [" + before;
        // Starts at 1 because the first alias is already written before the loop.
        for (int k = 1; k < 10; ++k)
            text += ", " + before;
        text += "]\n";
    }
    return text;
}

// Joins the items with commas: 3 gives "x, x, x". A count below 1 still gives one item.
std::string manyItems(int count)
{
    std::string text = "x";
    for (int i = 1; i < count; ++i)
        text += ", x";
    return text;
}

} // namespace

TEST(YAMLReadStream, AliasesCountAtTheirExpandedDepthAndSize)
{
    struct Case {
        std::string text;
        const char* warning; // null: the document is read
    };
    // The chain of 1500 stands for 1 + 2 + ... + 1500 = 1,125,750 nodes in about 31,000 bytes,
    // which trips the size check. The 200,000 byte comment adds no nodes but lengthens the text,
    // so the same chain passes that check and meets the depth limit instead. The last case stands
    // for some 360,000 items in about 120,000 bytes and must be accepted.
    const Case cases[] = {
        {aliasChain(400), nullptr},
        // Long enough a text for the size of the chain (its lists hold 1, 2 ... 1500 nodes).
        {"# " + std::string(200000, 'x') + "\n" + aliasChain(1500), "nested deeper than"},
        {aliasChain(1500), "aliases expanded"},
        {aliasFanOut(4), nullptr},
        {aliasFanOut(9), "aliases expanded"},
        // Few aliases of one large list: the text is short beside what it stands for.
        {"big: &b [" + manyItems(40000) + "]\nuse: [*b, *b, *b, *b, *b, *b, *b, *b]\n", nullptr},
    };
    for (const auto& c : cases) {
        // Names the failing case by its first 40 characters, as some texts run to hundreds of
        // thousands.
        SCOPED_TRACE(c.text.substr(0, 40));
        ZTest::LogRecorder log;
        auto roots = readAll(c.text);
        if (!c.warning) {
            EXPECT_EQ(roots.size(), 1u) << log.matching("");
            continue;
        }
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(log.count(c.warning), 1u) << log.matching("yaml");
    }
}

TEST(YAMLReadStream, SetStreamStartsOverOnTheNewSource)
{
    ZIOTest::MemoryPipe first, second;
    first.fill("--- one\n--- two\n");
    second.fill("--- three\n");
    HV::CYAMLReadStream reader;
    reader->setStream(first.in.get());
    ZUtils::Ptr<HV::YAMLNode> root;
    ASSERT_EQ(reader->read(root.put()), ZUtils::kSuccess);
    EXPECT_EQ(describe(root.get()), "'one'");
    // The first source still has "two" to give. It must not appear after the switch, even if its
    // bytes were already taken in.
    reader->setStream(second.in.get());
    ASSERT_EQ(reader->read(root.put()), ZUtils::kSuccess);
    EXPECT_EQ(describe(root.get()), "'three'");
    EXPECT_EQ(reader->read(root.put()), ZUtils::kFailure);
}

TEST(YAMLReadStream, TheCallerHoldsTheOnlyReferencesAfterARead)
{
    HV::CYAMLReadStream reader;
    auto source = ZUtils::make<ChunkedSource>("a: &s [x]\nb: *s\n", 64);
    reader->setStream(source.get());
    ZUtils::Ptr<HV::YAMLNode> root;
    ASSERT_EQ(reader->read(root.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZTest::refCount(root.get()), 1u);
    auto items = children(root.get());
    ASSERT_EQ(items.size(), 4u);
    // The four entries are key, value, key, value, so 1 and 3 are the values of a and b. The alias
    // must give the same object, not a copy.
    EXPECT_EQ(items[1].get(), items[3].get());
    // Two pairs and the list above.
    EXPECT_EQ(ZTest::refCount(items[1].get()), 4u);
}
