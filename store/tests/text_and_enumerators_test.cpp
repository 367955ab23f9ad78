// Stored texts and the list-backed enumerators of object ids and names.
#include <gtest/gtest.h>

#include "ListEnumerators.h"
#include "StoreTestSupport.h"
#include "TextImpl.h"
#include "zstore/NullCodec.h"
#include "zstore/Text.h"

namespace StoreTest {
namespace {

// Notes the sizes a persist operation codes.
class SizeRecorder final : public ZStore::NullCodec {
public:
    // Only reads the value and reports success, so the persist operation goes on to its next
    // field.
    ZUtils::Result codeSizeT(const char* name, size_t* value) override
    {
        sizes.push_back({name, *value});
        return ZUtils::kSuccess;
    }
    // The size is the count the caller passes, terminator included; the characters themselves are
    // ignored.
    ZUtils::Result codeString(const char* name, uint32_t size, char*) override
    {
        sizes.push_back({name, size});
        return ZUtils::kSuccess;
    }
    // Entries stand in the order of the calls, so a test can check the order of the fields as well
    // as their sizes.
    std::vector<std::pair<std::string, size_t>> sizes;
};

TEST(Text, StoredFormCountsBytesAndAlwaysWritesTheTerminator)
{
    struct Case {
        const char* text;
        size_t size;
    };
    // An empty text still writes a value of one zero byte; "é" is two bytes.
    for (const Case& c : {Case{"", 0}, Case{"\xC3\xA9", 2}, Case{"plain", 5}}) {
        // Each case starts with a new text, so no earlier content can influence the sizes.
        ZStore::CText text;
        ASSERT_TRUE(text);
        text->setText(c.text);
        ZUtils::Ptr<ZIO::Persistent> persistent;
        ASSERT_EQ(persistent.query(text.get()), ZUtils::kSuccess);

        auto recorder = make<SizeRecorder>();
        ASSERT_EQ(persistent->persist(recorder.get(), 1), ZUtils::kSuccess);
        // One text makes exactly two codec calls, the size first and the value second. For the
        // two-byte "é" they carry 2 and 3.
        ASSERT_EQ(recorder->sizes.size(), 2u);
        EXPECT_EQ(recorder->sizes[0], (std::pair<std::string, size_t>{"size", c.size}));
        EXPECT_EQ(recorder->sizes[1], (std::pair<std::string, size_t>{"value", c.size + 1}));

        ZStore::CText copy;
        // The target is filled beforehand, so the empty case passes only if loading really
        // replaces the old content.
        copy->setText("stale");
        ZUtils::Ptr<ZIO::Persistent> into;
        ASSERT_EQ(into.query(copy.get()), ZUtils::kSuccess);
        copyThroughCodec("text", persistent.get(), into.get());
        EXPECT_STREQ(copy->getText(), c.text);
    }
}

TEST(Text, NewTextHandsOutAFreshObjectHoldingTheText)
{
    ZUtils::Ptr<ZStore::Text> first, second;
    ASSERT_EQ(ZStore::newText("caf\xC3\xA9", first.put()), ZUtils::kSuccess);
    // A null text is accepted and gives an object holding the empty string, not a failure.
    ASSERT_EQ(ZStore::newText(nullptr, second.put()), ZUtils::kSuccess);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_STREQ(first->getText(), "caf\xC3\xA9");
    EXPECT_STREQ(second->getText(), "");
}

TEST(Text, NullEmptiesAndUnknownVersionsAreRefused)
{
    ZStore::CText text;
    text->setText("something");
    text->setText(nullptr);
    // Checked before the string comparison: callers of getText() get a string to read even after
    // null was set.
    ASSERT_NE(text->getText(), nullptr);
    EXPECT_STREQ(text->getText(), "");

    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(text.get()), ZUtils::kSuccess);
    auto recorder = make<SizeRecorder>();
    // Version 1 is the one used for storing above. Version 2 is refused before the first codec
    // call, so nothing half-written reaches the codec.
    EXPECT_EQ(persistent->persist(recorder.get(), 2), ZUtils::kFailure);
    EXPECT_TRUE(recorder->sizes.empty());
}

TEST(Text, AggregatedTextRefusesOtherInterfaces)
{
    auto outer = make<TestLeaf>(nullptr);
    void* inner = nullptr;
    // Passing an outer object asks for aggregation. Asking for the text's own interface in that
    // case is refused, and the output pointer stays null.
    EXPECT_EQ(ZUtils::PtrBase::createInstance(ZStore::CText::kCLSID, outer.get(), ZStore::Text::kIID, &inner),
              ZUtils::kNoAggregation);
    EXPECT_EQ(inner, nullptr);
}

// Builds an enumerator over the ids in the given order, positioned at the first one; a repeated id
// would be dropped by addUnique().
ZUtils::Ptr<ZStore::EnumOIDImpl> idsOf(std::initializer_list<uint32_t> ids)
{
    auto list = make<ZStore::EnumOIDImpl>();
    for (uint32_t id : ids)
        list->addUnique(id);
    return list;
}

TEST(ObjectIdEnumerator, NextSkipAndEnd)
{
    uint32_t out[4] = {};
    // Starts at a value no call can produce here, so a next() that left the count unwritten would
    // show.
    uint32_t fetched = 99;
    auto empty = idsOf({});
    EXPECT_EQ(empty->next(0, out, &fetched), ZUtils::kSuccess);
    EXPECT_EQ(fetched, 0u);
    // The result 1 means that fewer items were delivered than asked for. It is not a failure, and
    // fetched tells how many of the output slots are filled.
    EXPECT_EQ(empty->next(1, out, &fetched), 1);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(empty->skip(1), 1);

    auto four = idsOf({4, 5, 6, 7});
    EXPECT_EQ(four->skip(3), ZUtils::kSuccess);
    // After skipping three of the four ids only 7 is left: two are asked for, one arrives in
    // out[0], and the result is 1.
    EXPECT_EQ(four->next(2, out, &fetched), 1);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(out[0], 7u);
    // At the end, asking for nothing is still a full answer.
    EXPECT_EQ(four->next(0, out, &fetched), ZUtils::kSuccess);
}

TEST(ObjectIdEnumerator, AddUniqueAndCloneFromTheStart)
{
    auto ids = idsOf({1, 2, 3});
    EXPECT_FALSE(ids->addUnique(2));
    uint32_t out[3] = {};
    // The count may be null when the caller does not need it. These two calls move the position to
    // the third id, so a copy that took over the position would deliver only 3.
    ids->next(1, out, nullptr);
    ids->next(1, out, nullptr);
    ZUtils::Ptr<ZStore::EnumOID> copy;
    ASSERT_EQ(ids->clone(copy.put()), ZUtils::kSuccess);
    uint32_t fetched = 0;
    EXPECT_EQ(copy->next(3, out, &fetched), ZUtils::kSuccess);
    EXPECT_EQ((std::vector<uint32_t>{out[0], out[1], out[2]}), (std::vector<uint32_t>{1, 2, 3}));
    // Only the enumerator's own interfaces are answered.
    ZUtils::Ptr<ZStore::EnumText> texts;
    EXPECT_EQ(texts.query(ids.get()), ZUtils::kNoInterface);
}

TEST(TextEnumerator, HandsOutCountedTexts)
{
    auto names = make<ZStore::EnumTextImpl>();
    ZUtils::Ptr<ZStore::Text> alpha;
    // attach() takes over the reference that create() hands out, so the count starts at 1 and not
    // 2.
    alpha.attach(ZStore::TextImpl::create("alpha"));
    names->add(alpha.get());
    ZStore::Text* out[2] = {};
    uint32_t fetched = 0;
    EXPECT_EQ(names->next(2, out, &fetched), 1);
    ASSERT_EQ(fetched, 1u);
    EXPECT_STREQ(out[0]->getText(), "alpha");
    // The three references belong to alpha, to the enumerator's list and to out[0].
    EXPECT_EQ(refCount(alpha.get()), 3u);
    // Each text handed out carries a reference of its own that the receiver must release. Dropping
    // the enumerator then gives back the list's reference, which leaves alpha's alone.
    out[0]->release();
    names = nullptr;
    EXPECT_EQ(refCount(alpha.get()), 1u);
}

} // namespace
} // namespace StoreTest
