// Tool values bound to an engine object, edited through their handlers: what they
// send to the host when their value, state and limits change, how a committed edit
// reaches the object (clamped, refused, unchanged), group handlers' label widths, and
// a constraint that keeps one value within another.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StudioLamp.h"
#include "zmessage/Field.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/Watchers.h"
#include "zsdescriptionstest/StudioHost.h"
#include "ztest/LogRecorder.h"

namespace {

using StudioHost::floatOf;
using StudioHost::floatVariant;
using StudioHost::Lamp;
using StudioHost::LampImpl;
using ZUtils::Ptr;

// Allocates with the engine's allocator and hands the new object to the Ptr through attach. A Ptr
// built from a raw pointer is used elsewhere in these tests for objects that already have an
// owner, as with the lamp in SetUp.
template <class T, class... Arguments>
Ptr<T> newObject(Arguments&&... arguments)
{
    Ptr<T> object;
    object.attach(new (ZUtils::CAllocator::theAllocator()) T(std::forward<Arguments>(arguments)...));
    return object;
}

using BrightnessValue = ZStudio::FnValueImpl<Lamp, float>;
using BulbsValue = ZStudio::FnValueImpl<Lamp, uint32_t>;

// One lamp, held by one entry, and one description ranging from 0 to 1. The host's state is shared
// by all tests through StudioHost::state(), so it is reset on both sides of each test. TearDown
// runs after the test's own values and handlers are gone but while the lamp, entry and description
// still live.
class ToolValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        StudioHost::reset();
        lamp = newObject<LampImpl>();
        entry = newObject<StudioHost::Entry>();
        // Values are given the entry, not the lamp, so this link is how their reads and writes
        // find the object. Emptying it makes reads empty and writes fail.
        entry->object = Ptr<ZUtils::Unknown>(lamp.get());
        description = newObject<StudioHost::RangeDesc>(0.0f, 1.0f);
    }
    void TearDown() override { StudioHost::reset(); }

    // Without a setter the value gets a null member pointer, which makes it read-only from the
    // start.
    Ptr<BrightnessValue> brightness(bool withSetter = true)
    {
        return newObject<BrightnessValue>(nullptr, entry.get(), description.get(), &Lamp::getBrightness,
                                          withSetter ? &Lamp::setBrightness : nullptr);
    }
    // The downcast is unchecked: it relies on the test host making a StudioHost::ValueHandler for
    // the value's description. The local reference ends on return, so the result holds one of its
    // own.
    Ptr<StudioHost::ValueHandler> handlerOf(ZStudio::Value* value)
    {
        Ptr<ZStudio::ControlHandler> made;
        EXPECT_EQ(value->createHandler(nullptr, made.put()), ZUtils::kSuccess);
        return Ptr<StudioHost::ValueHandler>(static_cast<StudioHost::ValueHandler*>(made.get()));
    }
    // The values carried by the value-changed messages sent so far.
    std::vector<float> changes()
    {
        // Collects in sending order and does not filter by sender, so in a test with several
        // values their changes would be mixed.
        std::vector<float> values;
        for (ZMessage::Message* message : StudioHost::state().sentOfType(ZStudio::kValueChangedMessage)) {
            Ptr<ZMessage::Field> field;
            Ptr<ZStudio::Variant> variant;
            message->getField(ZStudio::kNewValueField, field.put());
            field->getObject(ZStudio::Variant::kIID, variant.putVoid());
            values.push_back(floatOf(variant.get()));
        }
        return values;
    }

    Ptr<LampImpl> lamp;
    Ptr<StudioHost::Entry> entry;
    Ptr<StudioHost::RangeDesc> description;
};

TEST_F(ToolValues, AValueWithoutSetterIsReadOnlyAndIgnoresWrites)
{
    auto value = brightness(false);
    EXPECT_TRUE(value->isReadOnly());
    // Nothing has been changed on the value yet, so this one message comes from its construction
    // without a setter.
    EXPECT_EQ(StudioHost::state().sentOfType(ZStudio::kStateChangedMessage).size(), 1u);
    // An ignored write still answers kSuccess. Only the lamp's count of setter calls and its
    // unchanged 0.5 show that nothing was written.
    EXPECT_EQ(value->setValue(floatVariant(0.25f).get()), ZUtils::kSuccess);
    EXPECT_EQ(lamp->sets, 0u);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
}

TEST_F(ToolValues, WritesReachTheObjectAndReportWhatItHolds)
{
    // The cases share one lamp and one value, so their order matters: each starts from what the
    // one before left. The refused -1.0 therefore leaves 1.0, the result of the clamped 1.5, and
    // not the lamp's first 0.5.
    auto value = brightness();
    auto handler = handlerOf(value.get());
    const struct {
        float requested;
        ZUtils::Result result;
        float held;
    } cases[] = {
        {0.25f, ZUtils::kSuccess, 0.25f},
        {0.25f, ZUtils::kSuccess, 0.25f}, // the cached value: nothing is set or sent
        {1.5f, 1, 1.0f},                  // clamped by the lamp
        {-1.0f, ZUtils::kInvalidData, 1.0f},
    };
    std::vector<float> sent;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        ZTest::LogRecorder log;
        EXPECT_EQ(value->setValue(floatVariant(c.requested).get()), c.result);
        EXPECT_FLOAT_EQ(lamp->brightness, c.held);
        if (c.result == ZUtils::kInvalidData) {
            // The recorder is made anew for each case, so the count covers this write alone. A
            // refused write adds nothing to the expected messages.
            EXPECT_EQ(log.count("Couldn't set value 2147483651:"), 1u);
        } else if (sent.empty() || sent.back() != c.held) {
            // Grows only when the held value differs from the last one sent, so the four cases
            // give 0.25 and 1.0.
            sent.push_back(c.held);
        }
    }
    // Setter calls for 0.25, 1.5 and -1.0. The refused call counts too, since it is the lamp that
    // refuses; the repeated 0.25 never gets that far.
    EXPECT_EQ(lamp->sets, 3u);
    EXPECT_EQ(changes(), sent);
    // The handler is shown the held value, 1.0, and not the requested 1.5. Creating it showed
    // nothing, or the list would begin with 0.5.
    EXPECT_EQ(handler->shown, sent);
}

// Writes the value again from inside the value-changed message it receives.
class Reentrant final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        result = value->setValue(floatVariant(0.125f).get());
        return ZUtils::kSuccess;
    }
    // A plain pointer that keeps nothing alive: the test holds the value for longer and
    // unsubscribes before either goes.
    ZStudio::Value* value = nullptr;
    // Starts at -1 so that a message that never arrives is not mistaken for a write that
    // succeeded.
    ZUtils::Result result = -1;
};

TEST_F(ToolValues, AWriteFromInsideItsOwnChangeMessageIsIgnored)
{
    auto value = brightness();
    auto reentrant = newObject<Reentrant>();
    reentrant->value = value.get();
    // The cast picks the Value base of the implementation; unsubscribing below has to name the
    // same pointer.
    ZStudio::getMessageService()->subscribe(static_cast<ZStudio::Value*>(value.get()), reentrant.get());
    EXPECT_EQ(value->setValue(floatVariant(0.25f).get()), ZUtils::kSuccess);
    // The inner write of 0.125 is dropped yet reports success, so the lamp keeps the outer 0.25.
    EXPECT_EQ(reentrant->result, ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.25f);
    ZStudio::getMessageService()->unsubscribe(static_cast<ZStudio::Value*>(value.get()), reentrant.get());
}

TEST_F(ToolValues, StateAndLimitChangesAreSentUnlessMessagesAreBlocked)
{
    auto value = brightness();
    auto handler = handlerOf(value.get());
    auto& state = StudioHost::state();
    // Visibility is kept by the value but, unlike the three states below, is not announced.
    value->setVisible(false);
    EXPECT_FALSE(value->isVisible());
    EXPECT_TRUE(state.sent.empty());

    value->setEnabled(false);
    value->setReadOnly(true);
    value->setWriteProtected(true);
    auto states = state.sentOfType(ZStudio::kStateChangedMessage);
    ASSERT_EQ(states.size(), 3u);
    // Each message carries all three flags as they stand after its change, not just the one that
    // changed. Row i is the state after call i + 1, with columns for enabled, read-only and
    // write-protected.
    const bool expected[3][3] = {{false, false, false}, {false, true, false}, {false, true, true}};
    for (size_t i = 0; i < 3; ++i) {
        const uint32_t fields[] = {ZStudio::kEnabledField, ZStudio::kReadOnlyField, ZStudio::kWriteProtectedField};
        for (size_t f = 0; f < 3; ++f) {
            Ptr<ZMessage::Field> field;
            ASSERT_EQ(states[i]->getField(fields[f], field.put()), ZUtils::kSuccess);
            EXPECT_EQ(field->getBool(), expected[i][f]) << i << " " << f;
        }
    }
    // Read-only and write-protected together: writes are ignored.
    EXPECT_EQ(value->setValue(floatVariant(0.25f).get()), ZUtils::kSuccess);
    EXPECT_EQ(lamp->sets, 0u);

    Ptr<ZStudio::Variant> limit;
    value->setMaximum(floatVariant(0.75f).get());
    EXPECT_EQ(value->getMaximum(limit.put()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(floatOf(limit.get()), 0.75f);
    // A null limit drops the override and goes back to the description's range, here 1.0 at the
    // top and 0.0 at the bottom. The handler hears of both, with true marking a maximum and false
    // a minimum.
    value->setMaximum(nullptr);
    value->setMinimum(nullptr);
    EXPECT_EQ(value->getMaximum(limit.put()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(floatOf(limit.get()), 1.0f);
    EXPECT_EQ(handler->limits, (std::vector<std::pair<bool, float>>{{true, 0.75f}, {true, 1.0f}, {false, 0.0f}}));

    state.sent.clear();
    // From here a state change, a limit change and a changed lamp value each pass without a
    // message. The list was cleared first so that an empty one proves it.
    value->base().setStateBits(ZStudio::ValueImplBase::kBlocked, true);
    value->setEnabled(true);
    value->setMaximum(floatVariant(0.5f).get());
    lamp->brightness = 0.125f;
    value->updateHandlers();
    EXPECT_TRUE(state.sent.empty());
}

TEST_F(ToolValues, AnEntryChangeRefreshesTheValueAndItsHandlers)
{
    auto value = brightness();
    auto handler = handlerOf(value.get());
    // Set directly on the lamp, behind the value's back, so only the entry's message can make the
    // value read it again.
    lamp->brightness = 0.875f;
    ZMessage::CMessage changed;
    changed->setType(ZStudio::kEntryChangedMessage);
    changed->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(entry.get()));
    ZStudio::getMessageService()->send(Ptr<ZStudio::EntryManager>(ZStudio::kEntryManagerClass).get(), nullptr,
                                       changed.get());
    EXPECT_EQ(handler->shown, std::vector<float>{0.875f});
    // Another entry's change leaves it alone.
    auto other = newObject<StudioHost::Entry>();
    // The message is reused, so the first entry's field has to go before the other entry is named.
    changed->removeField(ZStudio::kEntryField);
    changed->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(other.get()));
    // Gives the value something new to find: had it reacted to the other entry, the handler would
    // show 0.25 as well.
    lamp->brightness = 0.25f;
    EXPECT_EQ(value->receive(nullptr, nullptr, changed.get()), ZUtils::kSuccess);
    EXPECT_EQ(handler->shown, std::vector<float>{0.875f});
}

TEST_F(ToolValues, WithoutAnObjectReadsAreEmptyAndWritesFail)
{
    entry->object.reset();
    auto value = brightness();
    Ptr<ZStudio::Variant> read;
    // Reading without an object is a success that yields an empty variant, so callers must check
    // the type as well as the result.
    ASSERT_EQ(value->getValue(read.put()), ZUtils::kSuccess);
    EXPECT_EQ(read->getType(), ZStudio::Variant::kEmpty);
    ZTest::LogRecorder log;
    EXPECT_EQ(value->setValue(floatVariant(0.25f).get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Couldn't set value"), 1u);
}

TEST_F(ToolValues, HandlersCommitThroughTheHostAndShowWhatTheValueReallyHolds)
{
    auto value = brightness();
    auto handler = handlerOf(value.get());
    auto& state = StudioHost::state();
    EXPECT_EQ(handler->commitValue(floatVariant(0.5f).get()), ZUtils::kSuccess);
    // The lamp already holds 0.5, so the commit ends before the host is asked for a change.
    EXPECT_EQ(state.changeRequests, 0u);

    // While committing the handler does not redraw; a clamped result shows the real value.
    EXPECT_EQ(handler->commitValue(floatVariant(3.0f).get()), 1);
    EXPECT_EQ(state.changeRequests, 1u);
    EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);
    EXPECT_EQ(handler->shown, std::vector<float>{1.0f});
    EXPECT_EQ(handler->commitValue(floatVariant(-2.0f).get()), ZUtils::kInvalidData);
    // A refused edit shows 1.0 again although the value did not change, so that the control does
    // not go on displaying the rejected -2.0.
    EXPECT_EQ(handler->shown, (std::vector<float>{1.0f, 1.0f}));

    // A handler that goes takes itself off its value.
    ZStudio::ControlHandler* raw = handler.get();
    handler.reset();
    Ptr<ZStudio::ControlHandler> second = handlerOf(value.get());
    EXPECT_EQ(value->removeHandler(raw), ZUtils::kSuccess);
    EXPECT_EQ(value->base().updateHandlers(), ZUtils::kSuccess);
}

TEST_F(ToolValues, DescriptionHoldersConfigureTheHostsDescriptions)
{
    ZStudio::ValueDescImplBase holder;
    holder.named().setName("brightness");
    holder.control().setLabel("Brightness");
    holder.control().setOption(3);
    EXPECT_EQ(holder.applyTo(description->key()), ZUtils::kSuccess);
    EXPECT_EQ(description->name, "brightness");
    EXPECT_EQ(description->label, "Brightness");
    EXPECT_EQ(description->option, 3);
    // An object without a name refuses the holder before anything is set.
    EXPECT_EQ(holder.applyTo(static_cast<Lamp*>(lamp.get())), ZUtils::kNoInterface);
}

TEST_F(ToolValues, PopupHelpOfTheDescriptionGoesToTheMainWindow)
{
    auto value = brightness();
    auto handler = handlerOf(value.get());
    int widget = 0;
    handler->installPopupHelp(&widget);
    ASSERT_EQ(StudioHost::state().popupHelps.size(), 1u);
    EXPECT_EQ(StudioHost::state().popupHelps[0].first, &widget);
    EXPECT_EQ(StudioHost::state().popupHelps[0].second, static_cast<ZStudio::PopupHelp*>(description.get()));
}

// The least a group handler must supply. It has no widget, so the tests give its own label width
// through setOwnLabelWidth.
class GroupHandler final : public ZStudio::ControlGroupHandlerBase {
public:
    using ControlGroupHandlerBase::ControlGroupHandlerBase;
    void* getWidget() override { return nullptr; }
    ZUtils::Result update() override { return ZUtils::kSuccess; }
};

TEST_F(ToolValues, GroupHandlersReportTheWidestLabelOfTheirGroups)
{
    auto page = newObject<StudioHost::Page>();
    auto outer = newObject<GroupHandler>(page.get());
    outer->setOwnLabelWidth(40);
    EXPECT_EQ(outer->getLabelWidth(), 40);
    auto inner = newObject<GroupHandler>(page.get());
    inner->setOwnLabelWidth(90);
    auto value = brightness();
    outer->addHandler(inner.get());
    outer->addHandler(handlerOf(value.get()).get());
    EXPECT_EQ(outer->getHandlerCount(), 2u);
    // The widest of the group's own 40 and the inner group's 90.
    EXPECT_EQ(outer->getLabelWidth(), 90);
    outer->setLabelWidth(120);
    // Assigning a width of 120 does not feed back into the reported one, which still comes from
    // the labels themselves.
    EXPECT_EQ(outer->getLabelWidth(), 90);
    Ptr<ZStudio::ControlHandler> child;
    // Indices run from 0 to 1 here, so 2 is the first one out of range, and the output stays null.
    EXPECT_EQ(outer->getHandler(2, child.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(child);
}

// Keeps its target at most the watched value: the target's maximum follows the
// watched value, and a target above it is brought down through the host.
class AtMostConstraint final : public ZUtils::Implement<ZStudio::ValueConstraint, ZMessage::Receiver> {
public:
    ZUtils::Result watchValue(ZStudio::Value* value) override { return watched.watchValue(value); }
    ZUtils::Result unwatchValue(ZStudio::Value* value) override { return watched.unwatchValue(value); }
    ZUtils::Result unwatchAll() override { return watched.unwatchAll(); }
    ZUtils::Result setTarget(ZStudio::Value* value) override
    {
        target = Ptr<ZStudio::Value>(value);
        return ZUtils::kSuccess;
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // Besides skipping other messages, this guards the use of values()[0] and the target
        // below, either of which may not be set yet.
        if (message->getType() != ZStudio::kValueChangedMessage || !target || watched.values().empty())
            return ZUtils::kSuccess;
        Ptr<ZStudio::Variant> bound, current;
        watched.values()[0]->getValue(bound.put());
        target->getValue(current.put());
        // The limit is set on every change, even when the target already fits. The target's value
        // is written only when it lies strictly above the bound.
        target->setMaximum(bound.get());
        if (floatOf(current.get()) > floatOf(bound.get())) {
            Ptr<ZStudio::ValueChanger> changer;
            changer.query(target.get());
            // The bound goes over as the watched value's own variant, an unsigned count in the
            // test below, so the target has to accept a type other than its own float.
            changer->changeValue(bound.get());
        }
        return ZUtils::kSuccess;
    }

    // Given this object as receiver, so that messages from the watched values arrive at receive.
    ZStudio::WatchedValues watched{this};
    Ptr<ZStudio::Value> target;
};

TEST_F(ToolValues, AConstraintKeepsOneValueWithinAnother)
{
    auto bulbsDescription = newObject<StudioHost::RangeDesc>(0.0f, 8.0f);
    auto page = newObject<StudioHost::Page>();
    auto bulbs = newObject<BulbsValue>(nullptr, entry.get(), bulbsDescription.get(), &Lamp::getBulbs, &Lamp::setBulbs);
    auto bright = brightness();
    // The rule names its values by description key, and attach looks them up on the page, so both
    // must be added first.
    page->add(bulbsDescription->key(), bulbs.get());
    page->add(description->key(), bright.get());
    lamp->brightness = 1.0f;
    // The lamp was changed directly, so the value has to be refreshed before the rule compares
    // against it.
    bright->updateHandlers();

    // Brightness at most the bulb count (a lamp with no bulbs is dark).
    ZStudio::ValueConstraintImplBase rule;
    rule.addKey(bulbsDescription->key());
    rule.setTargetKey(description->key());
    auto constraint = newObject<AtMostConstraint>();
    ASSERT_EQ(rule.attach(constraint.get(), page.get()), ZUtils::kSuccess);
    EXPECT_EQ(constraint->target.get(), static_cast<ZStudio::Value*>(bright.get()));
    ASSERT_EQ(constraint->watched.values().size(), 1u);
    // Watching a value twice succeeds but lists it once.
    EXPECT_EQ(constraint->watchValue(bulbs.get()), ZUtils::kSuccess);
    EXPECT_EQ(constraint->watched.values().size(), 1u);
    EXPECT_EQ(constraint->watchValue(nullptr), ZUtils::kFailure);

    // The user sets the bulbs to 0 through the bulbs' handler.
    auto handler = handlerOf(bulbs.get());
    // Committing 0 bulbs sends a value-changed message, on which the constraint sets the
    // brightness maximum to 0 and, as 1.0 is above 0, writes 0 to the brightness too.
    EXPECT_EQ(handler->commitValue(StudioHost::uintVariant(0).get()), ZUtils::kSuccess);
    EXPECT_EQ(lamp->bulbs, 0u);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.0f);
    Ptr<ZStudio::Variant> maximum;
    bright->getMaximum(maximum.put());
    EXPECT_FLOAT_EQ(floatOf(maximum.get()), 0.0f);

    constraint->unwatchAll();
    EXPECT_TRUE(constraint->watched.values().empty());
}

// Does no constraining: it notes the order of the calls that attach makes, and notes null
// arguments separately so that they would show up in the list.
class ForeignConstraint final : public ZUtils::Implement<ZStudio::FromForeignValueConstraint> {
public:
    ZUtils::Result watchValue(ZStudio::Value* value) override
    {
        order.push_back(value ? "watch" : "null");
        return value ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result unwatchValue(ZStudio::Value*) override { return ZUtils::kSuccess; }
    ZUtils::Result unwatchAll() override { return ZUtils::kSuccess; }
    ZUtils::Result setTarget(ZStudio::Value* value) override
    {
        order.push_back(value ? "target" : "no target");
        return ZUtils::kSuccess;
    }
    ZUtils::Result setForeignObject(ZUtils::Unknown* object) override
    {
        order.push_back(object ? "foreign" : "no foreign");
        return ZUtils::kSuccess;
    }
    std::vector<std::string> order;
};

TEST_F(ToolValues, AttachingHandsOverTheForeignObjectFirstAndStopsAtAMissingValue)
{
    auto page = newObject<StudioHost::Page>();
    auto bright = brightness();
    page->add(description->key(), bright.get());
    ZStudio::FromForeignValueConstraintImplBase rule;
    rule.addKey(description->key());
    rule.setTargetKey(description->key());
    rule.setForeignObject(lamp.get());
    auto constraint = newObject<ForeignConstraint>();
    EXPECT_EQ(rule.attach(constraint.get(), page.get()), ZUtils::kSuccess);
    // The foreign object comes before any value, so a constraint can already use it when its first
    // value is watched; the target comes last.
    EXPECT_EQ(constraint->order, (std::vector<std::string>{"foreign", "watch", "target"}));

    ZStudio::MultiValueWatcherImplBase watcher;
    auto unknownKey = newObject<StudioHost::RangeDesc>(0.0f, 1.0f);
    // This key was never put on the page and comes before a known one. The empty list afterwards
    // shows that attach gives up there, without going on to the second key or passing a null
    // value.
    watcher.addKey(unknownKey->key());
    watcher.addKey(description->key());
    constraint->order.clear();
    EXPECT_EQ(watcher.attach(constraint.get(), page.get()), ZUtils::kFailure);
    EXPECT_TRUE(constraint->order.empty());
}

} // namespace
