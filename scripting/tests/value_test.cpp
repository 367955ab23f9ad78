#include <gtest/gtest.h>

#include <string>

#include "RuntimeTestSupport.h"
#include "types/PrimitiveTypes.h"
#include "types/SharedStrings.h"

using RuntimeTest::typeCharOf;
using ZScripting::Value;

namespace {

TEST(Value, NewCellIsNull)
{
    auto v = ZScripting::newValue();
    EXPECT_EQ(typeCharOf(v.get()), '0');
    EXPECT_TRUE(Value::isFalse(v.get()));
    EXPECT_EQ(v->toInt(), 0);
    EXPECT_EQ(v->toFloat(), 0.0f);
    EXPECT_EQ(v->toString(), nullptr);
}

TEST(Value, ReadingsConvertBetweenKinds)
{
    struct Case {
        const char* what;
        void (*set)(Value*);
        int32_t asInt;
        float asFloat;
        bool isFalse;
    };
    const Case cases[] = {
        {"int 5", [](Value* v) { v->setInt(5); }, 5, 5.0f, false},
        {"int 0", [](Value* v) { v->setInt(0); }, 0, 0.0f, true},
        {"float 2.9", [](Value* v) { v->setFloat(2.9f); }, 2, 2.9f, false},
        {"float -2.9", [](Value* v) { v->setFloat(-2.9f); }, -2, -2.9f, false},
        {"float 0.0", [](Value* v) { v->setFloat(0.0f); }, 0, 0.0f, false},
        {"float 1e20", [](Value* v) { v->setFloat(1e20f); }, INT32_MAX, 1e20f, false},
        {"string 12abc", [](Value* v) { v->setString("12abc"); }, 12, 12.0f, false},
        {"string 2.5", [](Value* v) { v->setString("2.5"); }, 2, 2.5f, false},
        {"empty string", [](Value* v) { v->setString(""); }, 0, 0.0f, false},
        {"null", [](Value* v) { v->setNull(); }, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        auto v = ZScripting::newValue();
        c.set(v.get());
        EXPECT_EQ(v->toInt(), c.asInt) << c.what;
        EXPECT_FLOAT_EQ(v->toFloat(), c.asFloat) << c.what;
        EXPECT_EQ(Value::isFalse(v.get()), c.isFalse) << c.what;
    }
}

TEST(Value, AssignCopiesNumbersAndSharesStrings)
{
    auto a = ZScripting::newValue();
    auto b = ZScripting::newValue();
    a->setInt(3);
    ASSERT_EQ(Value::assign(b.get(), a.get()), ZUtils::kSuccess);
    b->setInt(4);
    EXPECT_EQ(a->toInt(), 3);
    EXPECT_EQ(b->toInt(), 4);
    EXPECT_NE(a->getData(), b->getData());

    a->setFloat(1.5f);
    Value::assign(b.get(), a.get());
    EXPECT_NE(a->getData(), b->getData());
    EXPECT_EQ(b->toFloat(), 1.5f);

    std::string text = "shared text";
    a->setString(text.c_str());
    b->setString(std::string("shared text").c_str());
    EXPECT_STREQ(a->toString(), "shared text");
    EXPECT_EQ(a->toString(), b->toString()) << "equal strings hold the same text";
    EXPECT_NE(a->toString(), text.c_str()) << "the text is copied";

    EXPECT_EQ(Value::assign(b.get(), nullptr), ZUtils::kFailure);
    EXPECT_STREQ(b->toString(), "shared text");
    EXPECT_EQ(Value::assign(b.get(), b.get()), ZUtils::kSuccess);
}

TEST(Value, OneCellChangesBetweenNullNumbersAndText)
{
    struct Step {
        const char* what;
        void (*set)(Value*);
        int32_t typeChar;
        int32_t asInt;
        float asFloat;
    };
    const Step steps[] = {
        {"int 5", [](Value* v) { v->setInt(5); }, 'i', 5, 5.0f},
        {"float 1.5", [](Value* v) { v->setFloat(1.5f); }, 'f', 1, 1.5f},
        {"null", [](Value* v) { v->setNull(); }, '0', 0, 0.0f},
        {"float -2.5", [](Value* v) { v->setFloat(-2.5f); }, 'f', -2, -2.5f},
        {"int -3", [](Value* v) { v->setInt(-3); }, 'i', -3, -3.0f},
        {"null again", [](Value* v) { v->setNull(); }, '0', 0, 0.0f},
        {"int 9", [](Value* v) { v->setInt(9); }, 'i', 9, 9.0f},
        {"string 4", [](Value* v) { v->setString("4"); }, 's', 4, 4.0f},
        {"null after text", [](Value* v) { v->setNull(); }, '0', 0, 0.0f},
        {"string 8", [](Value* v) { v->setString("8"); }, 's', 8, 8.0f},
        {"int 6", [](Value* v) { v->setInt(6); }, 'i', 6, 6.0f},
    };
    auto v = ZScripting::newValue();
    ZScripting::DataWord payload = 0;
    for (const Step& step : steps) {
        step.set(v.get());
        EXPECT_EQ(typeCharOf(v.get()), step.typeChar) << step.what;
        EXPECT_EQ(v->toInt(), step.asInt) << step.what;
        EXPECT_FLOAT_EQ(v->toFloat(), step.asFloat) << step.what;
        if (step.typeChar != 'i' && step.typeChar != 'f')
            continue;
        // A number lives in the cell itself: every number after the first is in the same place.
        if (!payload)
            payload = v->getData();
        EXPECT_EQ(v->getData(), payload) << step.what;
    }
    // A float copied into a cell holding an int: the cell takes the float's type and payload.
    auto other = ZScripting::newValue();
    other->setFloat(0.25f);
    Value::assign(v.get(), other.get());
    EXPECT_EQ(typeCharOf(v.get()), 'f');
    EXPECT_EQ(v->toFloat(), 0.25f);
    EXPECT_EQ(other->toFloat(), 0.25f);
}

TEST(Value, SettingTheHeldPairChangesNothing)
{
    auto v = ZScripting::newValue();
    v->setInt(7);
    ZUtils::Ptr<ZScripting::Class> type;
    v->getClass(type.put());
    ZScripting::DataWord data = v->getData();
    ASSERT_EQ(v->set(type.get(), data), ZUtils::kSuccess);
    EXPECT_EQ(v->getData(), data) << "no copy was made and nothing freed";
    EXPECT_EQ(v->toInt(), 7);
}

TEST(Value, SharedTextLivesWhileAValueHoldsIt)
{
    auto a = ZScripting::newValue();
    a->setString("kept");
    const char* kept = a->toString();
    {
        auto b = ZScripting::newValue();
        Value::assign(b.get(), a.get());
        b->setNull();
    }
    EXPECT_EQ(a->toString(), kept);
    EXPECT_STREQ(kept, "kept");
    a->setString("other");
    auto c = ZScripting::newValue();
    c->setString("other");
    EXPECT_EQ(c->toString(), a->toString());
}

int gWraps = 0;
int gUnwraps = 0;

Value* frameObject(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Value> object;
    frame->objectContext(object.put());
    return object.get();
}

// Wrapping members that share and let go of texts as the stock ones do, and count it.
void countedWrap(ZScripting::Frame* frame)
{
    ++gWraps;
    Value* value = frameObject(frame);
    value->setData(reinterpret_cast<ZScripting::DataWord>(
        ZScripting::SharedStrings::share(reinterpret_cast<const char*>(value->getData()))));
}

void countedUnwrap(ZScripting::Frame* frame)
{
    ++gUnwraps;
    ZScripting::SharedStrings::unshare(reinterpret_cast<const char*>(frameObject(frame)->getData()));
}

// Gives the string type the counting wrapping members or its stock ones back; starts with
// no wraps counted.
class WrappingMembers {
public:
    explicit WrappingMembers(ZScripting::ClassImpl* strings)
        : mStrings(strings), mStock{{"__WRAP", nullptr, nullptr, strings->ownMember("__WRAP")->function},
                                    {"__UNWRAP", nullptr, nullptr, strings->ownMember("__UNWRAP")->function},
                                    {}}
    {
        gWraps = 0;
        gUnwraps = 0;
    }
    void counted() { define(mCounted); }
    void stock() { define(mStock); }

private:
    void define(const ZScripting::MemberDefinition* members)
    {
        ZScripting::ClassDefinition definition;
        definition.flags = ZScripting::kDefineReplace;
        definition.members = members;
        mStrings->define(&definition);
    }

    ZScripting::ClassImpl* mStrings;
    const ZScripting::MemberDefinition mStock[3];
    const ZScripting::MemberDefinition mCounted[3] = {
        {"__WRAP", nullptr, nullptr, countedWrap}, {"__UNWRAP", nullptr, nullptr, countedUnwrap}, {}};
};

// A string type given wrapping members of its own calls them for each new text and for
// each text its last value lets go, in place of the stock ones.
TEST(Value, StringTypesCallWrappingMembersOfTheirOwn)
{
    auto a = ZScripting::newValue();
    ZScripting::ClassImpl* strings = ZScripting::PrimitiveTypes::of('s');
    ASSERT_TRUE(strings && strings->ownMember("__WRAP") && strings->ownMember("__UNWRAP"));
    WrappingMembers members(strings);
    members.counted();
    a->setString("a counted text");
    EXPECT_EQ(gWraps, 1);
    auto b = ZScripting::newValue();
    Value::assign(b.get(), a.get());
    EXPECT_EQ(gWraps, 1) << "a text values share is wrapped once";
    a->setNull();
    EXPECT_EQ(gUnwraps, 0);
    b->setNull();
    EXPECT_EQ(gUnwraps, 1);
    members.stock();
    a->setString("a counted text");
    a->setNull();
    EXPECT_EQ(gWraps, 1);
    EXPECT_EQ(gUnwraps, 1);
}

// A text's entry counts every value that holds it, whether the value shared the text, copied
// it from another value or found it again from equal bytes; values that took the text under
// replaced wrapping members and under the stock ones each let it go as they took it, and
// the entry is freed with the last of them.
TEST(Value, TextEntriesCountTheirHoldersAcrossReplacedWrappingMembers)
{
    auto binding = RuntimeTest::defaultBinding();
    WrappingMembers members(ZScripting::PrimitiveTypes::of('s'));
    auto stockShared = ZScripting::newValue();
    auto stockCopy = ZScripting::newValue();
    auto countedShared = ZScripting::newValue();
    auto countedCopy = ZScripting::newValue();
    auto found = ZScripting::newValue();
    stockShared->setString("a text of many holders");
    const char* text = stockShared->toString();
    Value::assign(stockCopy.get(), stockShared.get());
    found->setString(std::string("a text of many holders").c_str());
    EXPECT_EQ(found->toString(), text);
    EXPECT_EQ(ZScripting::SharedStrings::holders(text), 3u);
    found->setNull();

    members.counted();
    auto copiedUnderCounted = ZScripting::newValue();
    Value::assign(copiedUnderCounted.get(), stockShared.get());
    EXPECT_EQ(gWraps, 0) << "a copy of a text the stock members shared is only counted";
    countedShared->setString("a text of many holders");
    Value::assign(countedCopy.get(), countedShared.get());
    EXPECT_EQ(gWraps, 1);
    EXPECT_EQ(countedShared->toString(), text);
    // The replaced members' two values count as the one holder their wrap made.
    EXPECT_EQ(ZScripting::SharedStrings::holders(text), 4u);

    members.stock();
    stockShared->setNull();
    countedShared->setNull();
    EXPECT_EQ(ZScripting::SharedStrings::holders(text), 3u);
    copiedUnderCounted->setNull();
    countedCopy->setNull();
    EXPECT_EQ(gUnwraps, 0) << "the stock members let go of the replaced ones' text";
    EXPECT_EQ(ZScripting::SharedStrings::holders(text), 1u);
    EXPECT_STREQ(stockCopy->toString(), "a text of many holders");
    stockCopy->setNull();
    // The entry went with its last holder: equal bytes make a text of one holder again.
    found->setString("a text of many holders");
    EXPECT_EQ(ZScripting::SharedStrings::holders(found->toString()), 1u);
}

TEST(Value, PrimitiveTypesByCharacter)
{
    auto binding = RuntimeTest::defaultBinding();
    const char* names = "0ifsamupFoS";
    const char* expected[] = {"null",     "int",     "float",    "string", "array", "mapping",
                              "multiset", "program", "function", "object", "symbol"};
    for (int i = 0; names[i]; ++i) {
        ZUtils::Ptr<ZScripting::Class> type;
        ASSERT_EQ(binding->getPrimitiveType(names[i], type.put()), ZUtils::kSuccess) << names[i];
        EXPECT_STREQ(type->getName(), expected[i]);
        EXPECT_EQ(type->typeChar(), names[i]);
        EXPECT_EQ(std::string(type->getDescription()), std::string("the ") + expected[i] + " primitive type");
    }
    ZUtils::Ptr<ZScripting::Class> none;
    EXPECT_EQ(binding->getPrimitiveType('x', none.put()), ZScripting::kNotFound);
    EXPECT_EQ(binding->getPrimitiveType('q', none.put()), ZScripting::kNotFound);
}

// A string's size counts its code points and its "__hash" sums them (wherever the text
// leaves plain ASCII); a byte that starts no whole UTF-8 sequence counts as one code
// point of its own.
TEST(Value, StringSizeAndHashReadCodePoints)
{
    auto binding = RuntimeTest::defaultBinding();
    const struct {
        const char* member;
        const char* text;
        int32_t expected;
    } cases[] = {
        {"_sizeof", "", 0},
        {"_sizeof", "plain", 5},
        {"_sizeof", "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 4},
        {"_sizeof", "\x80\xBF", 2},  // continuation bytes alone
        {"_sizeof", "\xE2\x82x", 3}, // a sequence cut short: its bytes stand for themselves
        {"_sizeof", "\xF0\x9F\x98", 3},
        {"_sizeof", "a\xC3", 2},
        {"__hash", "", 0},
        {"__hash", "key42", 107 + 101 + 121 + 52 + 50},
        {"__hash", "h\xC3\xA9\xE2\x82\xAC", 104 + 0xE9 + 0x20AC},
        {"__hash", "a\xF0\x9F\x98\x80", 97 + 0x1F600},
        {"__hash", "ab\x80", 97 + 98 + 0x80},              // a continuation byte alone
        {"__hash", "x\xE2\x82y", 120 + 0xE2 + 0x82 + 121}, // a sequence cut short
    };
    for (const auto& c : cases) {
        auto text = ZScripting::newValue();
        text->setString(c.text);
        auto answer = ZScripting::newValue();
        ASSERT_NE(Value::invokeNoArguments(text.get(), c.member, answer.get()), ZScripting::kNotFound) << c.member;
        EXPECT_EQ(answer->toInt(), c.expected) << c.member << " " << c.text;
    }
}

TEST(Value, SymbolsAreBoxedAndCounted)
{
    auto a = ZScripting::newValue();
    uint32_t id = 77;
    ASSERT_EQ(Value::setTyped(a.get(), 'S', reinterpret_cast<ZScripting::DataWord>(&id)), ZUtils::kSuccess);
    EXPECT_NE(a->getData(), reinterpret_cast<ZScripting::DataWord>(&id));
    auto b = ZScripting::newValue();
    Value::assign(b.get(), a.get());
    EXPECT_EQ(b->getData(), a->getData()) << "one boxed id, shared by both cells";
    a->setNull();
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(b->getData()), 77u);
}

TEST(Value, ObjectsOfOtherInterfacesAreRefused)
{
    auto v = ZScripting::newValue();
    ZUtils::Ptr<ZScripting::Binding> wrong;
    EXPECT_EQ(wrong.query(v.get()), ZUtils::kNoInterface);
    EXPECT_FALSE(wrong);
}

} // namespace
