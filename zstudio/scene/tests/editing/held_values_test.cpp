// Values of data the editor holds: an owner's interface pointer and a flag variable,
// their change messages, write protection and setter failures.
#include <gtest/gtest.h>

#include "zsframework/EditorFunctions.h"
#include "zsframework/HeldValues.h"
#include "zstudiohosttest/MessageCounter.h"
#include "ztest/LogRecorder.h"

namespace {

using ZStudioHostTest::MessageCounter;

// Counts the value-changed messages of the value, which outlives the counter.
ZUtils::Ptr<MessageCounter> changesOf(ZStudio::Value* value)
{
    ZUtils::Ptr<ZUtils::Unknown> source;
    source.query(value);
    return ZUtils::make<MessageCounter>(ZStudio::kValueChangedMessage, source.get());
}

// An owner holding a variant as "its" object; a refusing owner fails every write.
struct Owner {
    // The value gets a raw pointer to the owner, so each test declares its Owner before the value:
    // locals are destroyed in reverse order, and the owner is still there when the value goes.
    ZUtils::Ptr<ZStudio::Variant> held;
    bool refuses = false;
    // Counts accepted writes only, since a refusal returns before the increment.
    int writes = 0;
};

// Reads the field afresh at each call, so a pointer put into the owner directly is seen at the
// next read.
ZUtils::Result getHeld(Owner* owner, ZStudio::Variant** out)
{
    return ZUtils::handOut(owner->held, out);
}

ZUtils::Result setHeld(Owner* owner, ZStudio::Variant* object)
{
    // Refusing comes before any change, so a failed write leaves both the held pointer and the
    // count as they were.
    if (owner->refuses)
        return ZUtils::kInvalidData;
    ++owner->writes;
    owner->held = ZUtils::Ptr<ZStudio::Variant>(object);
    return ZUtils::kSuccess;
}

using PointerValue = ZStudio::AdaptPtrValueImpl<ZStudio::Variant, Owner>;

// Passing nullptr for the setter gives a value that can only be read.
ZUtils::Ptr<ZStudio::Value> pointerValue(Owner* owner, PointerValue::Setter setter = &setHeld)
{
    ZUtils::Ptr<ZStudio::Value> value;
    value.attach(new (ZUtils::CAllocator::theAllocator()) PointerValue(nullptr, &getHeld, setter, owner, nullptr));
    return value;
}

// There are two variants here: the outer one carries the pointer to setValue, the inner one is the
// object the owner ends up holding. The tests therefore compare addresses and not the numbers
// inside.
ZUtils::Ptr<ZStudio::Variant> pointing(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
    variant->setObject(object);
    return variant;
}

TEST(HeldValues, APointerTheOwnerChangedIsToldOnceWhenRead)
{
    Owner owner;
    owner.held = ZStudio::createIntVariant(1);
    ZUtils::Ptr<ZStudio::Value> value = pointerValue(&owner);
    ZUtils::Ptr<MessageCounter> counter = changesOf(value.get());
    // The owner is changed past the value, which gets no call to notice it by. The first read
    // finds the new pointer and takes the count from 0 to 1; the second finds the same pointer and
    // leaves it at 1.
    owner.held = ZStudio::createIntVariant(2);
    ZUtils::Ptr<ZStudio::Variant> read;
    value->getValue(read.put());
    EXPECT_EQ(counter->count, 1);
    value->getValue(read.put());
    EXPECT_EQ(counter->count, 1);
}

TEST(HeldValues, APointerIsWrittenUnlessReadOnlyAndLocked)
{
    Owner owner;
    ZUtils::Ptr<ZStudio::Value> value = pointerValue(&owner);
    ZUtils::Ptr<ZStudio::ValueChanger> changer;
    ASSERT_EQ(changer.query(value.get()), ZUtils::kSuccess);
    ZUtils::Ptr<MessageCounter> counter = changesOf(value.get());
    ZUtils::Ptr<ZStudio::Variant> first = ZStudio::createIntVariant(1);

    // Changed at once, without the value-change service.
    EXPECT_EQ(changer->changeValue(pointing(first.get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(owner.held.get(), first.get());
    EXPECT_EQ(counter->count, 1);
    // The pointer it holds: no write, no message.
    EXPECT_EQ(value->setValue(pointing(first.get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(owner.writes, 1);
    EXPECT_EQ(counter->count, 1);

    // Read-only alone does not stop a write: the second pointer still arrives and makes the second
    // write.
    value->setReadOnly(true);
    ZUtils::Ptr<ZStudio::Variant> second = ZStudio::createIntVariant(2);
    EXPECT_EQ(value->setValue(pointing(second.get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(owner.held.get(), second.get());
    value->setWriteProtected(true);
    // With both flags set the write is dropped but still reported as success, so only the owner's
    // state shows that nothing happened.
    EXPECT_EQ(value->setValue(pointing(first.get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(owner.held.get(), second.get());
    EXPECT_EQ(owner.writes, 2);
}

TEST(HeldValues, ARefusedPointerIsLoggedAndKeepsTheOldOne)
{
    Owner owner;
    owner.refuses = true;
    ZUtils::Ptr<ZStudio::Value> value = pointerValue(&owner);
    ZUtils::Ptr<MessageCounter> counter = changesOf(value.get());
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZStudio::Variant> first = ZStudio::createIntVariant(1);
    // The setter's own error code comes back to the caller unchanged.
    EXPECT_EQ(value->setValue(pointing(first.get()).get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Couldn't set value"), 1u);
    EXPECT_EQ(owner.held.get(), nullptr);
    EXPECT_EQ(counter->count, 0);
}

TEST(HeldValues, WithoutASetterAPointerValueIsReadOnly)
{
    Owner owner;
    ZUtils::Ptr<ZStudio::Value> value = pointerValue(&owner, nullptr);
    EXPECT_TRUE(value->isReadOnly());
}

TEST(HeldValues, AFlagVariableIsWrittenAndToldOfOnce)
{
    bool flag = false;
    ZUtils::Ptr<ZStudio::Value> value;
    value.attach(new (ZUtils::CAllocator::theAllocator()) ZStudio::VarValueImpl<bool>(nullptr, &flag));
    ZUtils::Ptr<MessageCounter> counter = changesOf(value.get());
    ZUtils::Ptr<ZStudio::Variant> on = ZStudio::newVariant();
    on->setBool(true);
    EXPECT_EQ(value->setValue(on.get()), ZUtils::kSuccess);
    EXPECT_TRUE(flag);
    EXPECT_EQ(counter->count, 1);
    // Setting the value it already has succeeds without a second message.
    EXPECT_EQ(value->setValue(on.get()), ZUtils::kSuccess);
    EXPECT_EQ(counter->count, 1);

    value->setReadOnly(true);
    value->setWriteProtected(true);
    ZUtils::Ptr<ZStudio::Variant> off = ZStudio::newVariant();
    off->setBool(false);
    EXPECT_EQ(value->setValue(off.get()), ZUtils::kSuccess);
    EXPECT_TRUE(flag);

    // Changed behind the value's back: read as it is now.
    flag = false;
    ZUtils::Ptr<ZStudio::Variant> read;
    value->getValue(read.put());
    // Starts as true, so a false at the end can only have been written by getBool.
    bool shown = true;
    read->getBool(&shown);
    EXPECT_FALSE(shown);
}

} // namespace
