/*
 * Checks that a text enumerator keeps a position which next() and skip() move and reset() returns
 * to the start, that both answer 1 when fewer texts are left than asked for, and that a clone
 * starts over with its own texts.
 */
#include <gtest/gtest.h>

#include "EnumStringImpl.h"
#include "zutils/Ptr.h"

namespace {

ZUtils::Ptr<ZIO::EnumStringImpl> twoTexts()
{
    ZUtils::Ptr<ZIO::EnumStringImpl> texts;
    texts.attach(ZIO::EnumStringImpl::create());
    texts->addText("alpha");
    texts->addText("beta");
    return texts;
}

TEST(EnumString, NextHandsOutWhatIsLeftAndTellsTheEnd)
{
    auto texts = twoTexts();
    const char* out[3] = {};
    uint32_t fetched = 99;
    // Two of three are given: the result 1 says that fewer came, and the count tells how many
    // entries of out are filled.
    EXPECT_EQ(texts->next(3, out, &fetched), 1);
    EXPECT_EQ(fetched, 2u);
    EXPECT_STREQ(out[0], "alpha");
    EXPECT_STREQ(out[1], "beta");
    EXPECT_EQ(texts->next(1, out, &fetched), 1);
    EXPECT_EQ(fetched, 0u);

    EXPECT_EQ(texts->reset(), ZUtils::kSuccess);
    // Taking exactly what is left is plain success, and the count pointer may be null.
    EXPECT_EQ(texts->next(2, out, nullptr), ZUtils::kSuccess);
}

TEST(EnumString, SkipStopsAtTheEnd)
{
    auto texts = twoTexts();
    EXPECT_EQ(texts->skip(1), ZUtils::kSuccess);
    const char* out = nullptr;
    EXPECT_EQ(texts->next(1, &out, nullptr), ZUtils::kSuccess);
    EXPECT_STREQ(out, "beta");
    texts->reset();
    // Falls short of 5, yet still moves to the end.
    EXPECT_EQ(texts->skip(5), 1);
    EXPECT_EQ(texts->next(1, &out, nullptr), 1);
}

TEST(EnumString, ACloneStartsAtTheFirstText)
{
    auto texts = twoTexts();
    const char* out = nullptr;
    texts->next(1, &out, nullptr);
    ZUtils::Ptr<ZUtils::EnumString> copy;
    ASSERT_EQ(texts->clone(copy.put()), ZUtils::kSuccess);
    ASSERT_EQ(copy->next(1, &out, nullptr), ZUtils::kSuccess);
    EXPECT_STREQ(out, "alpha");
    texts = nullptr; // the clone owns copies of the texts
    ASSERT_EQ(copy->next(1, &out, nullptr), ZUtils::kSuccess);
    EXPECT_STREQ(out, "beta");
}

} // namespace
