/*
 * Checks the text the write stream makes, either literally or by reading it back and comparing
 * descriptions. Literal comparison is used for small trees where the layout matters; reading back
 * is used where quoting and anchors are free to vary as long as the tree stays the same. The round
 * trips therefore depend on the reader as well, including its depth limit. Tests that drive a
 * writer themselves let go of it before closing the pipe, so the output is complete when compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "YAMLTestSupport.h"
#include "ziotest/MemoryPipe.h"
#include "ztest/LogRecorder.h"

using namespace YAMLTest;

TEST(YAMLWriteStream, WritesOneDocumentPerWrite)
{
    auto abc = scalar("abc");
    EXPECT_EQ(writeAll({abc.get()}), "--- abc\n");
    auto list = sequence({abc.get()});
    // Each document opens with its own "---". A scalar root stays on that line, while a list
    // starts on the next.
    EXPECT_EQ(writeAll({abc.get(), list.get()}), "--- abc\n---\n- abc\n");
}

TEST(YAMLWriteStream, MappingKeepsInsertionOrderAndDuplicateKeys)
{
    // k1 and k3 have equal text but are two objects. Sharing goes by object, so no anchor is
    // written for them.
    auto k1 = scalar("name"), k2 = scalar("other"), k3 = scalar("name");
    auto v1 = scalar("1"), v2 = scalar("2"), v3 = scalar("3");
    auto map = mapping({{k1.get(), v1.get()}, {k2.get(), v2.get()}, {k3.get(), v3.get()}});
    EXPECT_EQ(writeAll({map.get()}), "---\nname: 1\nother: 2\nname: 3\n");
}

TEST(YAMLWriteStream, NodeMetTwiceIsAnchoredAtItsFirstPlace)
{
    auto shared = scalar("x");
    auto list = sequence({shared.get(), shared.get()});
    EXPECT_EQ(writeAll({list.get()}), "---\n- &id001 x\n- *id001\n");
}

TEST(YAMLWriteStream, WrittenTreesReadBackEqual)
{
    // The texts are picked to break if written plainly: "two words: yes # no" would read back as a
    // mapping with a comment, and others start with characters that have a meaning in YAML.
    auto a = scalar("a"), empty = scalar(""), number = scalar("1"), spaced = scalar("two words: yes # no");
    auto lines = scalar("line one\nline two\n"), accented = scalar("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"),
         quote = scalar("'\"\\ - [x]"), special = scalar("\t*star &amp !bang %p @at");
    auto shared = sequence({a.get(), number.get()});
    auto inner = mapping({{a.get(), shared.get()}, {number.get(), empty.get()}});
    auto complexKey = sequence({spaced.get()});
    // The lists and mappings made inside this expression live until it ends, and by then the new
    // mapping holds them.
    auto root = mapping({{a.get(), inner.get()},
                         {spaced.get(), shared.get()},
                         {complexKey.get(), lines.get()},
                         {accented.get(), sequence({quote.get(), special.get(), sequence({}).get()}).get()},
                         {empty.get(), mapping({}).get()},
                         {a.get(), a.get()}});
    // inner is also written alone, where its nodes are met fewer times than within root, so counts
    // left over from the write before would show as wrong anchors.
    std::string text = writeAll({root.get(), inner.get(), root.get()});
    auto back = readAll(text);
    ASSERT_EQ(back.size(), 3u) << text;
    EXPECT_EQ(describe(back[0].get()), describe(root.get())) << text;
    EXPECT_EQ(describe(back[1].get()), describe(inner.get())) << text;
    // A second write of the same tree stands on its own anchors.
    EXPECT_EQ(describe(back[2].get()), describe(root.get())) << text;
}

TEST(YAMLWriteStream, TagsAreHandedToTheEmitter)
{
    auto value = scalar("12");
    value->setTag("!custom");
    auto list = sequence({value.get()});
    list->setTag("tag:yaml.org,2002:seq");
    // The local tag goes out as it is, while the full form of the standard tag is shortened to
    // "!!seq". A tag on the root stands on the "---" line.
    EXPECT_EQ(writeAll({list.get()}), "--- !!seq\n- !custom 12\n");
}

TEST(YAMLWriteStream, NodesOfOtherKindsAreLeftOutWithAWarning)
{
    HV::CYAMLAlias alias;
    alias->setName("a");
    auto one = scalar("1"), two = scalar("2"), key = scalar("k");
    auto list = sequence({one.get(), alias.get(), two.get()});
    // The alias object is met in three places: as a value, as a key and as a list item, each
    // giving one warning.
    auto map = mapping({{key.get(), alias.get()}, {alias.get(), one.get()}, {two.get(), list.get()}});
    ZTest::LogRecorder log;
    std::string text = writeAll({map.get()});
    EXPECT_EQ(log.count("Unknown node type in YAMLWriteStreamImpl::write"), 3u);
    // Where YAML needs a node an empty one stands in, so the rest keeps its shape.
    auto back = readOne(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(describe(back.get()), "{'k': '', '': &1 '1', &2 '2': [*1, *2]}") << text;
}

TEST(YAMLWriteStream, SetStreamLeavesTheFirstTargetComplete)
{
    ZIOTest::MemoryPipe first, second;
    auto a = scalar("a"), b = scalar("b");
    HV::CYAMLWriteStream writer;
    writer->setStream(first.out.get());
    EXPECT_EQ(writer->write(a.get()), ZUtils::kSuccess);
    writer->setStream(second.out.get());
    EXPECT_EQ(writer->write(b.get()), ZUtils::kSuccess);
    // Replacing the writer releases the old one, which completes the second target before it is
    // closed.
    writer = HV::CYAMLWriteStream();
    EXPECT_EQ(first.close(), "--- a\n");
    EXPECT_EQ(second.close(), "--- b\n");
}

TEST(YAMLWriteStream, DeepTreeIsWrittenWithoutRecursion)
{
    ZUtils::Ptr<HV::YAMLNode> node = scalar("leaf");
    // Deep enough to be a real test, yet within what the reader accepts, since the result is read
    // back.
    const int depth = 900;
    for (int i = 0; i < depth; ++i)
        node = sequence({node.get()});
    auto back = readOne(writeAll({node.get()}));
    ASSERT_TRUE(back);
    int levels = 0;
    // Each list holds one node, so the walk goes down while there is exactly one child. The leaf
    // scalar has none and ends it after 900 steps.
    for (auto items = children(back.get()); items.size() == 1; items = children(items[0].get()))
        ++levels;
    EXPECT_EQ(levels, depth);
}

TEST(YAMLWriteStream, TextTheEmitterRefusesFailsThatWriteOnly)
{
    auto broken = scalar("\xff\xfe");
    ZUtils::Ptr<HV::YAMLScalar> text;
    text.query(broken.get());
    // These bytes are never valid UTF-8. If the string type changed them on the way in, the
    // emitter would have nothing to refuse, so the test is skipped.
    if (std::string(text->getValue()) != "\xff\xfe")
        GTEST_SKIP() << "the string type does not keep invalid UTF-8";
    auto list = sequence({broken.get()});
    auto fine = scalar("fine");
    ZIOTest::MemoryPipe pipe;
    HV::CYAMLWriteStream writer;
    writer->setStream(pipe.out.get());
    ZTest::LogRecorder log;
    EXPECT_EQ(writer->write(list.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Emitter error"), 1u);
    // The same writer is used again with no new setStream, so the failed write must not leave it
    // unusable.
    EXPECT_EQ(writer->write(fine.get()), ZUtils::kSuccess);
    writer = HV::CYAMLWriteStream();
    std::string written = pipe.close();
    // Looks just for the later document's text, leaving open what the failed write put into the
    // pipe.
    EXPECT_NE(written.find("fine"), std::string::npos) << written;
}
