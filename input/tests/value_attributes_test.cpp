// The attributes over device state, and the dead zone.
#include <cmath>

#include <gtest/gtest.h>

#include "AttrBase.h"
#include "ValueAttributes.h"
#include "zinput/Symbols.h"

namespace {

using ZInput::applyDeadZone;

TEST(DeadZone, ValuesWithinReadZeroAndTheRestIsStretched)
{
    struct Case {
        float raw, deadZone, reads;
    } cases[] = {{0.2f, 0.2f, 0.0f},   {-0.2f, 0.2f, 0.0f}, {0.4f, 0.2f, 0.25f}, {1.0f, 0.2f, 1.0f},
                 {-1.0f, 0.2f, -1.0f}, {0.5f, 0.0f, 0.5f},  {3.0f, 0.0f, 3.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(applyDeadZone(c.raw, c.deadZone), c.reads, 1e-6) << c.raw << " " << c.deadZone;
}

TEST(DeadZone, ADeadZoneOfOneOrMoreGivesFiniteValues)
{
    // Stretching divides by 1 - deadZone, which is 0 for a zone of 1 and negative above that. For
    // a raw value of 1 the test therefore asks only for a finite result that is not negative, not
    // for a particular number.
    for (float deadZone : {1.0f, 1.5f, 100.0f}) {
        EXPECT_EQ(applyDeadZone(0.5f, deadZone), 0.0f);
        EXPECT_EQ(applyDeadZone(-0.99f, deadZone), 0.0f);
        EXPECT_TRUE(std::isfinite(applyDeadZone(1.0f, deadZone)));
        EXPECT_GE(applyDeadZone(1.0f, deadZone), 0.0f);
        EXPECT_TRUE(std::isfinite(applyDeadZone(-1.0f, deadZone)));
    }
}

// A negative dead zone would make a centred axis read non-zero: both kinds of dead-zone
// attribute refuse it (and a value that is not a number) and keep the old one.
TEST(DeadZone, NegativeDeadZonesAreRefused)
{
    int16_t axis = 0;
    int16_t stick[2] = {0, 0};
    // One single-axis and one two-axis attribute, both centred, go through the same checks by way
    // of their shared interface.
    ZUtils::Ptr<ZInput::DeadZoneAttribute> attributes[] = {
        ZUtils::make<ZInput::AnalogueValue<int16_t>>(ZInput::XboxLeftTrigger, 0, &axis, 0, 1.0f / 32768, 0.1f),
        ZUtils::make<ZInput::JoystickValue>(ZInput::XboxLeftThumb, stick)};
    for (const ZUtils::Ptr<ZInput::DeadZoneAttribute>& attribute : attributes) {
        float before = attribute->getDeadZone();
        // -1e-6 tests just below the limit of 0, which is itself accepted further down. A nan
        // compares false with everything, so a plain test for less than 0 would let it through.
        for (float refused : {-0.2f, -1e-6f, std::nanf("")}) {
            EXPECT_EQ(attribute->setDeadZone(refused), ZUtils::kInvalidData) << refused;
            EXPECT_EQ(attribute->getDeadZone(), before);
        }
        EXPECT_EQ(attribute->getFloat(), 0.0f) << "a centred axis reads 0";
        ZMath::Vec2<float> v(9, 9);
        // Only the thumbstick is a two-component value; the analogue attribute skips this part.
        if (attribute->getType() == ZShell::kAttributeVec2f) {
            attribute->getVec2f(v);
            EXPECT_EQ(v, ZMath::Vec2<float>(0, 0));
        }
        for (float accepted : {0.0f, 0.5f}) {
            EXPECT_EQ(attribute->setDeadZone(accepted), ZUtils::kSuccess);
            EXPECT_EQ(attribute->getDeadZone(), accepted);
        }
    }
}

TEST(ValueAttributes, ThumbstickEdges)
{
    // -32768 / 32768 is -1, the full range, and 6553 / 32768 is 0.19998, just inside the dead
    // zone, so y reads 0.
    int16_t stick[2] = {-32768, 6553}; // y just within 0.2
    ZUtils::Ptr<ZInput::JoystickValue> value = ZUtils::make<ZInput::JoystickValue>(ZInput::XboxLeftThumb, stick);
    ZMath::Vec2<float> v(9, 9);
    ASSERT_EQ(value->getVec2f(v), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(v.x, -1.0f);
    EXPECT_EQ(v.y, 0.0f);
    // A pair has no single number to offer, so the scalar reads give false and 0 even with x at
    // its limit.
    EXPECT_FALSE(value->getBool());
    EXPECT_EQ(value->getRawFloat(), 0.0f);
    // The attribute points at the array, so the new value counts at once, without an update. 13107
    // / 32768 is a little under 0.4 and stretches to about 0.25.
    stick[1] = 13107; // 0.4
    value->getVec2f(v);
    EXPECT_NEAR(v.y, 0.25f, 1e-4);
    int32_t out = 0;
    EXPECT_EQ(value->reservedRawQuery(&out), ZUtils::kNotImplemented);
}

TEST(ValueAttributes, BytesAndBits)
{
    // 0x80 sets the high bit, which stands for a key held down; 0 is a key that is up.
    uint8_t byte = 0x80;
    ZUtils::Ptr<ZInput::ByteValue> key = ZUtils::make<ZInput::ByteValue>(ZInput::KeyA, 0, &byte);
    EXPECT_EQ(key->getFloat(), 1.0f);
    EXPECT_TRUE(key->getBool());
    byte = 0;
    EXPECT_EQ(key->getFloat(), 0.0f);
    EXPECT_FALSE(key->getBool());
    // 0x1000 has only bit 12 set, so the attribute on bit 12 reads 1 and its neighbour on bit 13
    // reads 0.
    uint16_t word = 0x1000;
    EXPECT_EQ(ZUtils::make<ZInput::BitValue>(ZInput::XboxAButton, 0, &word, 12)->getFloat(), 1.0f);
    EXPECT_EQ(ZUtils::make<ZInput::BitValue>(ZInput::XboxBButton, 0, &word, 13)->getFloat(), 0.0f);
}

TEST(ValueAttributes, InputAttributesRefuseEveryWrite)
{
    uint8_t byte = 0x80;
    ZUtils::Ptr<ZShell::Attribute> key = ZUtils::make<ZInput::ByteValue>(ZInput::KeyA, 0, &byte);
    EXPECT_TRUE(key->isReadOnly());
    EXPECT_EQ(key->setFloat(0.0f), ZUtils::kFailure);
    EXPECT_EQ(key->setBool(false), ZUtils::kFailure);
    EXPECT_EQ(key->setId(3), ZUtils::kFailure);
    EXPECT_EQ(key->setSlot(3), ZUtils::kFailure);
    EXPECT_EQ(key->setGenerator(nullptr), ZUtils::kFailure);
    EXPECT_EQ(key->update(), ZUtils::kFailure);
    // Refusing is not enough: neither the device state behind the attribute nor its identifier may
    // have changed.
    EXPECT_EQ(byte, 0x80);
    EXPECT_EQ(key->getId(), ZInput::KeyA);
    ZMath::Vec3<float> v;
    EXPECT_EQ(key->getVec3f(v), ZUtils::kNotImplemented);
}

TEST(ValueAttributes, AxisOfThreeWithYNegated)
{
    int32_t x = 50, y = 25;
    ZUtils::Ptr<ZShell::Attribute> ax = ZUtils::make<ZInput::AnalogueValue<int32_t>>(0, 0, &x, 0, 0.01f, 0.0f);
    ZUtils::Ptr<ZShell::Attribute> ay = ZUtils::make<ZInput::AnalogueValue<int32_t>>(0, 0, &y, 0, 0.01f, 0.0f);
    // The third axis is null and reads as 0. The last argument negates y: 25 * 0.01 = 0.25 becomes
    // -0.25, while x stays at 50 * 0.01 = 0.5.
    ZUtils::Ptr<ZInput::AxisValue> axis =
        ZUtils::make<ZInput::AxisValue>(ZInput::JoystickAxis, 0, ax.get(), ay.get(), nullptr, true);
    ZMath::Vec3<float> v(9, 9, 9);
    ASSERT_EQ(axis->getVec3f(v), ZUtils::kSuccess);
    EXPECT_NEAR(v.x, 0.5f, 1e-6);
    EXPECT_NEAR(v.y, -0.25f, 1e-6);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(axis->getType(), ZShell::kAttributeVec3f);
    EXPECT_EQ(axis->getFloat(), 0.0f);
}

TEST(ValueAttributes, AnalogueValuesDoNotOverflowFarFromTheCentre)
{
    int32_t value = INT32_MIN;
    ZUtils::Ptr<ZInput::AnalogueValue<int32_t>> axis =
        ZUtils::make<ZInput::AnalogueValue<int32_t>>(0, 0, &value, INT32_MAX, 1.0f, 0.0f);
    // INT32_MIN - INT32_MAX is -4294967295, which does not fit in 32 bits; wrapped around it would
    // be 1. The difference has to be taken in a wider type to come out below -4.0e9.
    EXPECT_LT(axis->getRawFloat(), -4.0e9f);
}

} // namespace
