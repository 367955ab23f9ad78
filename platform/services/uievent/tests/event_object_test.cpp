// The UI event object made by class id: its symbol, and its arguments read back in
// order with their kinds.
#include <gtest/gtest.h>

#include "zshell/Attribute.h"
#include "zshellext/EventSource.h"
#include "ztest/TestSupport.h"

namespace {

TEST(EventObject, KeepsTheSymbolAndTheArgumentsInOrder)
{
    auto event = ZTest::create<ZShellExt::Event>(ZShellExt::kEventClass);
    ASSERT_TRUE(event);
    event->setSymbol(0x10000B9);
    event->addVec2fArgument(ZMath::Vec2<float>(12.5f, -3.0f));
    event->addIntArgument(-7);
    event->addFloatArgument(0.25f);
    // Chosen to lie above the int32_t range and to have no exact float form, so a detour through
    // either type can be noticed.
    event->addUIntArgument(0xFFFFFFF0u);
    EXPECT_EQ(event->getSymbol(), 0x10000B9u);
    ASSERT_EQ(event->getArgumentCount(), 4u);

    struct Case {
        uint32_t index;
        uint32_t type;
        float asFloat;
    };
    // The kinds are added in an order unlike their codes, so a mix-up of index and type shows. The
    // vector's expected scalar is its x, 12.5.
    const Case cases[] = {{0, 4, 12.5f}, {1, 1, -7.0f}, {2, 3, 0.25f}, {3, 2, float(0xFFFFFFF0u)}};
    for (const Case& c : cases) {
        ZUtils::Ptr<ZShell::ValueGenerator> value;
        ASSERT_EQ(event->getArgument(c.index, value.put()), ZUtils::kSuccess) << c.index;
        ASSERT_TRUE(value);
        EXPECT_EQ(value->getType(), c.type) << c.index;
        // The last case compares rounded floats on both sides; the exact unsigned value is checked
        // separately at the end.
        EXPECT_FLOAT_EQ(value->getFloat(), c.asFloat) << c.index;
    }
    ZUtils::Ptr<ZShell::ValueGenerator> point, integer, large;
    event->getArgument(0, point.put());
    ZMath::Vec2<float> read(0.0f, 0.0f);
    ASSERT_EQ(point->getVec2f(read), ZUtils::kSuccess);
    // The scalar getters never give y, so only getVec2f can show that it was kept.
    EXPECT_EQ(read.y, -3.0f);
    event->getArgument(1, integer.put());
    EXPECT_EQ(integer->getInt(), -7);
    // The kind decides here, although the same argument does convert to a float.
    EXPECT_NE(integer->getVec2f(read), ZUtils::kSuccess) << "an int is no point";
    event->getArgument(3, large.put());
    EXPECT_EQ(large->getUInt(), 0xFFFFFFF0u) << "kept exactly, not through a float";
}

TEST(EventObject, AnArgumentHoldsNoValueOfTheOtherKinds)
{
    auto event = ZTest::create<ZShellExt::Event>(ZShellExt::kEventClass);
    ASSERT_TRUE(event);
    event->addVec2fArgument(ZMath::Vec2<float>(1.0f, 2.0f));
    ZUtils::Ptr<ZShell::ValueGenerator> value;
    ASSERT_EQ(event->getArgument(0, value.put()), ZUtils::kSuccess);
    ZMath::Vec3<float> vec3;
    ZMath::Vec4f vec4;
    ZMath::Quat4f quat;
    ZMath::Color4b color;
    ZMath::Box3f box3;
    ZMath::Box2f box2;
    ZUtils::UUID id;
    // ArgumentValue overrides none of the getters from here on; the answers come from its base
    // class.
    EXPECT_EQ(value->getVec3f(vec3), ZUtils::kFailure);
    EXPECT_EQ(value->getVec4f(vec4), ZUtils::kFailure);
    EXPECT_EQ(value->getQuat4f(quat), ZUtils::kFailure);
    EXPECT_EQ(value->getColor4b(color), ZUtils::kFailure);
    EXPECT_EQ(value->getBox3f(box3), ZUtils::kFailure);
    EXPECT_EQ(value->getBox2f(box2), ZUtils::kFailure);
    EXPECT_EQ(value->getUUID(id), ZUtils::kFailure);
    EXPECT_EQ(value->getMatrix4f(), nullptr);
    EXPECT_STREQ(value->getString(), "");
    // Starts as a non-null pointer, so the null check at the end proves that getUnknown cleared it
    // rather than left it alone.
    void* object = value.get();
    EXPECT_EQ(value->getUnknown(ZUtils::Unknown::kIID, &object), ZUtils::kNoInterface);
    EXPECT_EQ(object, nullptr);
}

TEST(EventObject, AnArgumentBeyondTheLastIsNull)
{
    auto event = ZTest::create<ZShellExt::Event>(ZShellExt::kEventClass);
    ASSERT_TRUE(event);
    event->addIntArgument(1);
    ZUtils::Ptr<ZShell::ValueGenerator> missing;
    // Index 1 equals the count, the smallest index that is out of range.
    EXPECT_TRUE(ZUtils::failed(event->getArgument(1, missing.put())));
    EXPECT_FALSE(missing);
    event->clearArguments();
    // Clearing empties the list of arguments; the symbol is a separate field that clearArguments
    // does not touch.
    EXPECT_EQ(event->getArgumentCount(), 0u);
}

} // namespace
