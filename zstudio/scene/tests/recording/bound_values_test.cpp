// Bound values whose getter and setter are free functions taking an argument of the
// page (a unit the gauge's level is shown in, an axis of its offset): the argument
// reaches both, a write the object clamps answers 1 with the clamped value, a write of
// the kept value or one without an object calls no setter; three floats differing by
// the sign of a zero are the same value; and a variable of the outer object held as a
// value.
#include <vector>

#include <gtest/gtest.h>

#include "RecordingHostTest.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/HeldValues.h"
#include "zsframework/ValueVariants.h"
#include "ztest/LogRecorder.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

class Gauge : public ZUtils::Unknown {
public:
    Z_INTERFACE(Gauge, ZUtils::Unknown, "{6A1F3E70-2B44-4C8D-9E11-0C7A5D3B8F20}");
    virtual float level() = 0;
    // Kept within 0 to 10.
    virtual ZUtils::Result setLevel(float level) = 0;
    virtual ZMath::Vec3<float> offset() = 0;
    virtual ZUtils::Result setOffset(const ZMath::Vec3<float>& offset) = 0;
};

class GaugeImpl final : public ZUtils::Implement<Gauge> {
public:
    float level() override { return mLevel; }
    ZUtils::Result setLevel(float level) override
    {
        ++writes;
        mLevel = level < 0.0f ? 0.0f : level > 10.0f ? 10.0f : level;
        return ZUtils::kSuccess;
    }
    ZMath::Vec3<float> offset() override { return mOffset; }
    ZUtils::Result setOffset(const ZMath::Vec3<float>& offset) override
    {
        ++writes;
        mOffset = offset;
        return ZUtils::kSuccess;
    }
    int writes = 0;
    // Objects pinned to the gauge's two marks.
    ZUtils::Ptr<ZUtils::Unknown> marks[2];

private:
    float mLevel = 1.0f;
    ZMath::Vec3<float> mOffset{0.0f, 0.0f, 0.0f};
};

// The level shown in a unit (the argument: how many shown units make one level).
float shownLevel(float unit, Gauge* gauge)
{
    return gauge->level() * unit;
}
ZUtils::Result setShownLevel(float unit, Gauge* gauge, float shown)
{
    return gauge->setLevel(shown / unit);
}

// The offset with one axis (the argument) edited.
ZUtils::Result offsetOf(int, Gauge* gauge, ZMath::Vec3<float>& out)
{
    out = gauge->offset();
    return ZUtils::kSuccess;
}
ZUtils::Result setOffsetOf(int axis, Gauge* gauge, const ZMath::Vec3<float>& offset)
{
    ZMath::Vec3<float> kept = gauge->offset();
    (axis == 0 ? kept.x : axis == 1 ? kept.y : kept.z) = (axis == 0 ? offset.x : axis == 1 ? offset.y : offset.z);
    return gauge->setOffset(kept);
}

// The object pinned to one mark (the argument).
ZUtils::Result markOf(int mark, Gauge* gauge, ZUtils::Unknown** out)
{
    *out = ZUtils::Ptr<ZUtils::Unknown>(static_cast<GaugeImpl*>(gauge)->marks[mark]).detach();
    return ZUtils::kSuccess;
}
ZUtils::Result setMarkOf(int mark, Gauge* gauge, ZUtils::Unknown* pinned)
{
    static_cast<GaugeImpl*>(gauge)->marks[mark] = ZUtils::Ptr<ZUtils::Unknown>(pinned);
    return ZUtils::kSuccess;
}
// A mark that takes nothing but answers success.
ZUtils::Result keepMarkOf(int, Gauge*, ZUtils::Unknown*)
{
    return ZUtils::kSuccess;
}

using LevelValue = ZStudio::AdaptArgFnValueImpl<Gauge, float, float>;
using OffsetValue = ZStudio::AdaptRefFnValueImpl<Gauge, ZMath::Vec3<float>, int>;
using MarkValue = ZStudio::AdaptPtrFnValueImpl<Gauge, ZUtils::Unknown, int>;

class BoundValues : public RecordingHostTest {
protected:
    void SetUp() override
    {
        RecordingHostTest::SetUp();
        gauge = ZUtils::make<GaugeImpl>();
        entry = StudioHost::entryOf(static_cast<Gauge*>(gauge.get()));
        description = ZUtils::make<StudioHost::RangeDesc>(0.0f, 100.0f);
    }

    Ptr<LevelValue> level(float unit)
    {
        return ZUtils::make<LevelValue>(nullptr, entry.get(), description.get(), &shownLevel, &setShownLevel,
                                        ZStudio::ArgumentAccess<Gauge, float, float>{unit});
    }

    Ptr<GaugeImpl> gauge;
    Ptr<StudioHost::Entry> entry;
    Ptr<StudioHost::RangeDesc> description;
};

TEST_F(BoundValues, TheArgumentReachesTheGetterAndTheSetter)
{
    Ptr<LevelValue> percent = level(10.0f);
    Ptr<ZStudio::Variant> shown;
    ASSERT_EQ(percent->getValue(shown.put()), ZUtils::kSuccess);
    EXPECT_EQ(StudioHost::floatOf(shown.get()), 10.0f);

    EXPECT_EQ(percent->setValue(StudioHost::floatVariant(45.0f).get()), ZUtils::kSuccess);
    EXPECT_EQ(gauge->level(), 4.5f);
}

TEST_F(BoundValues, AClampedWriteAnswersOneAndTellsTheClampedValue)
{
    Ptr<LevelValue> percent = level(10.0f);
    EXPECT_EQ(percent->setValue(StudioHost::floatVariant(250.0f).get()), ZStudio::kValueAdjusted);
    const std::vector<Ptr<ZStudio::Variant>> told = StudioHost::valueChanges(percent.get());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(StudioHost::floatOf(told[0].get()), 100.0f);
    // What the value now holds is what the object kept: no second change is told.
    Ptr<ZStudio::Variant> shown;
    percent->getValue(shown.put());
    EXPECT_EQ(StudioHost::floatOf(shown.get()), 100.0f);
    EXPECT_EQ(StudioHost::valueChanges(percent.get()).size(), 1u);
}

TEST_F(BoundValues, WritingTheKeptValueOrWithoutAnObjectCallsNoSetter)
{
    Ptr<LevelValue> percent = level(10.0f);
    EXPECT_EQ(percent->setValue(StudioHost::floatVariant(10.0f).get()), ZUtils::kSuccess);
    EXPECT_EQ(gauge->writes, 0);

    entry->object.reset();
    ZTest::LogRecorder log;
    EXPECT_EQ(percent->setValue(StudioHost::floatVariant(20.0f).get()), ZUtils::kFailure);
    EXPECT_EQ(gauge->writes, 0);
    EXPECT_EQ(log.count("Couldn't set value 2147483648"), 1u);
}

TEST_F(BoundValues, ThreeFloatsDifferingByTheSignOfAZeroAreTheSameValue)
{
    Ptr<OffsetValue> offset =
        ZUtils::make<OffsetValue>(nullptr, entry.get(), description.get(), &offsetOf, &setOffsetOf,
                                  ZStudio::RefArgumentAccess<Gauge, ZMath::Vec3<float>, int>{1});
    EXPECT_EQ(offset->setValue(ZStudio::createVec3fVariant({-0.0f, 0.0f, -0.0f}).get()), ZUtils::kSuccess);
    EXPECT_EQ(gauge->writes, 0);
    EXPECT_EQ(offset->setValue(ZStudio::createVec3fVariant({0.0f, 2.0f, 0.0f}).get()), ZUtils::kSuccess);
    EXPECT_EQ(gauge->offset().y, 2.0f);
    // Only the value's own axis is written: the object keeps x, so the write is adjusted.
    EXPECT_EQ(offset->setValue(ZStudio::createVec3fVariant({5.0f, 2.0f, 0.0f}).get()), ZStudio::kValueAdjusted);
    EXPECT_EQ(gauge->offset().x, 0.0f);
}

TEST_F(BoundValues, AVectorWithoutItsObjectReadsEmptyAndKeepsWhatItHeld)
{
    gauge->setOffset({1.0f, 2.0f, 3.0f});
    Ptr<OffsetValue> offset =
        ZUtils::make<OffsetValue>(nullptr, entry.get(), description.get(), &offsetOf, &setOffsetOf,
                                  ZStudio::RefArgumentAccess<Gauge, ZMath::Vec3<float>, int>{0});
    entry->object.reset();
    Ptr<ZStudio::Variant> read;
    ASSERT_EQ(offset->getValue(read.put()), ZUtils::kSuccess);
    EXPECT_EQ(read->getType(), ZStudio::kNoValue);
    offset->updateHandlers();
    EXPECT_TRUE(StudioHost::valueChanges(offset.get()).empty());

    // Writing the vector it held is still no change.
    entry->object = Ptr<ZUtils::Unknown>(static_cast<Gauge*>(gauge.get()));
    const int writes = gauge->writes;
    EXPECT_EQ(offset->setValue(ZStudio::createVec3fVariant({1.0f, 2.0f, 3.0f}).get()), ZUtils::kSuccess);
    EXPECT_EQ(gauge->writes, writes);
}

TEST_F(BoundValues, AReferenceReachesTheSlotItsArgumentNames)
{
    Ptr<MarkValue> second =
        ZUtils::make<MarkValue>(nullptr, entry.get(), description.get(), &markOf, &setMarkOf,
                                ZStudio::PtrArgumentAccess<Gauge, ZUtils::Unknown, ZUtils::Unknown, int>{1});
    Ptr<StudioHost::CommandItem> pin = ZUtils::make<StudioHost::CommandItem>();
    EXPECT_EQ(second->setValue(StudioHost::objectVariant(pin.get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(gauge->marks[1].get(), static_cast<ZUtils::Unknown*>(pin.get()));
    EXPECT_FALSE(gauge->marks[0]);
    Ptr<ZStudio::Variant> read;
    ASSERT_EQ(second->getValue(read.put()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> held;
    ASSERT_EQ(read->getObject(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), static_cast<ZUtils::Unknown*>(pin.get()));
}

// A message about an entry, with the entry in its entry field.
Ptr<ZMessage::Message> messageAbout(uint32_t type, ZStudio::Entry* about)
{
    ZMessage::CMessage message;
    message->setType(type);
    message->addObjectField(ZStudio::kEntryField, about);
    return Ptr<ZMessage::Message>(message.get());
}

TEST_F(BoundValues, OnlyTheChangeOfItsOwnEntryRefreshesAValue)
{
    Ptr<LevelValue> percent = level(10.0f);
    gauge->setLevel(3.0f);
    Ptr<StudioHost::Entry> other = StudioHost::entryOf(nullptr);
    ZMessage::Receiver* receiver = percent.get();
    Ptr<ZMessage::Message> listed = messageAbout(ZStudio::kEntryListedMessage, entry.get());
    EXPECT_EQ(receiver->receive(nullptr, nullptr, listed.get()),
              static_cast<ZUtils::Result>(ZStudio::kEntryListedMessage));
    receiver->receive(nullptr, nullptr, messageAbout(ZStudio::kEntryChangedMessage, other.get()).get());
    EXPECT_TRUE(StudioHost::valueChanges(percent.get()).empty());
    receiver->receive(nullptr, nullptr, messageAbout(ZStudio::kEntryChangedMessage, entry.get()).get());
    const std::vector<Ptr<ZStudio::Variant>> told = StudioHost::valueChanges(percent.get());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(StudioHost::floatOf(told[0].get()), 30.0f);

    // A field is read by id and interface; a missing one, or one of another
    // interface, gives nothing.
    EXPECT_EQ(ZStudio::messageObject<ZStudio::Entry>(listed.get(), ZStudio::kEntryField).get(),
              static_cast<ZStudio::Entry*>(entry.get()));
    EXPECT_FALSE(ZStudio::messageObject<ZStudio::Entry>(listed.get(), ZStudio::kOwnerField));
    EXPECT_FALSE(ZStudio::messageObject<Gauge>(listed.get(), ZStudio::kEntryField));
}

TEST_F(BoundValues, AReferenceTheObjectDidNotTakeIsReadBackUnlessNotReadBack)
{
    using Access = ZStudio::PtrArgumentAccess<Gauge, ZUtils::Unknown, ZUtils::Unknown, int>;
    Ptr<StudioHost::CommandItem> pin = ZUtils::make<StudioHost::CommandItem>();
    Ptr<MarkValue> readBack =
        ZUtils::make<MarkValue>(nullptr, entry.get(), description.get(), &markOf, &keepMarkOf, Access{0});
    EXPECT_EQ(readBack->setValue(StudioHost::objectVariant(pin.get()).get()), ZUtils::kSuccess);
    Ptr<ZStudio::Variant> read;
    Ptr<ZUtils::Unknown> held;
    readBack->getValue(read.put());
    EXPECT_EQ(read->getObject(held.put()), ZUtils::kSuccess);
    EXPECT_FALSE(held);
    EXPECT_TRUE(StudioHost::valueChanges(readBack.get()).empty());

    using Unread = ZStudio::PtrFnValueImpl<Gauge, ZUtils::Unknown, ZUtils::Unknown, Access, false>;
    Ptr<Unread> unread = ZUtils::make<Unread>(nullptr, entry.get(), description.get(), &markOf, &keepMarkOf, Access{0});
    EXPECT_EQ(unread->setValue(StudioHost::objectVariant(pin.get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(StudioHost::valueChanges(unread.get()).size(), 1u);
}

TEST_F(BoundValues, AVariableIsWrittenByItsValueAndReadBackOnRefresh)
{
    float scale = 1.0f;
    Ptr<ZStudio::VarValueImpl<float>> value = ZUtils::make<ZStudio::VarValueImpl<float>>(nullptr, &scale);
    EXPECT_EQ(value->setValue(StudioHost::floatVariant(3.0f).get()), ZUtils::kSuccess);
    EXPECT_EQ(scale, 3.0f);
    EXPECT_EQ(StudioHost::valueChanges(value.get()).size(), 1u);
    // A text is no float: nothing changes.
    value->setValue(StudioHost::textVariant("big").get());
    EXPECT_EQ(scale, 3.0f);
    scale = 4.0f;
    Ptr<ZStudio::Variant> read;
    value->getValue(read.put());
    EXPECT_EQ(StudioHost::floatOf(read.get()), 4.0f);
}

} // namespace
