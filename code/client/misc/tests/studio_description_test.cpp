// Tool descriptions of classes and interfaces: the interface ids collected from the
// class's factory, the interface descriptions found through the host, a class
// description listing the values its interface description puts on a page, the
// object-list columns, context commands, lifetime plug-ins and creatability, and the
// key, tip and help a description is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StudioLamp.h"
#include "zmessage/Field.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptionstest/StudioHost.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryRegistration.h"

namespace {

using StudioHost::Lamp;
using StudioHost::LampImpl;
using ZUtils::Ptr;

// Registered at namespace scope, the lamp's factory is in place before the tests run. Class
// descriptions with this class id draw their interface ids from it.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<LampImpl>> sLamp(StudioHost::kLampClass,
                                                                                      "StudioTest::Lamp", "Lamp");

// No interface in this file carries this id. Finding it in a description therefore shows that an
// id added by hand is kept beside those from the factory.
const ZUtils::UUID kOtherInterface = ZUtils::UUID::literal("{5B0D7D7E-8D5C-4C1A-8A0B-57C2B1D0E001}");

class LampClassDesc final : public ZStudio::ClassDescBase {
public:
    // The texts set here come back in the tests: the name fills the "type" column and the "Create
    // Lamp" command.
    LampClassDesc()
    {
        setClassId(StudioHost::kLampClass);
        setName("Lamp");
        setDescription("A lamp");
        setCategory("Lights");
    }
};

// Puts the lamp's two values on the page, each found by its description.
class LampInterfaceDesc final : public ZStudio::InterfaceDescBase {
public:
    LampInterfaceDesc()
    {
        setId(Lamp::kIID);
        setName("Lamp");
        // The same base is added twice on purpose: a later test expects a base count of 1, so
        // repeats must be dropped.
        addBaseId(ZUtils::Unknown::kIID);
        addBaseId(ZUtils::Unknown::kIID);
        brightnessDesc.attach(new (ZUtils::CAllocator::theAllocator()) StudioHost::RangeDesc(0.0f, 1.0f));
        bulbsDesc.attach(new (ZUtils::CAllocator::theAllocator()) StudioHost::RangeDesc(1.0f, 8.0f));
    }
    // Shows an object's values on a page. Each value is tied to the entry and to a getter and
    // setter of the lamp, so reading the value later calls the getter on the entry's object.
    // Either argument lacking the needed interface ends the call before anything is added.
    ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        Ptr<ZStudio::Entry> entry;
        Ptr<ZStudio::ControlGroup> group;
        if (ZUtils::failed(entry.query(object)) || ZUtils::failed(group.query(page)))
            return ZUtils::kFailure;
        // The unchecked cast holds only because the tests pass the test host's own Page; with
        // another ControlGroup it would be undefined behaviour.
        auto* target = static_cast<StudioHost::Page*>(group.get());
        Ptr<ZStudio::Value> brightness, bulbs;
        brightness.attach(new (ZUtils::CAllocator::theAllocator()) ZStudio::FnValueImpl<Lamp, float>(
            nullptr, entry.get(), brightnessDesc.get(), &Lamp::getBrightness, &Lamp::setBrightness));
        bulbs.attach(new (ZUtils::CAllocator::theAllocator()) ZStudio::FnValueImpl<Lamp, uint32_t>(
            nullptr, entry.get(), bulbsDesc.get(), &Lamp::getBulbs, &Lamp::setBulbs));
        // The order of these calls fixes the indexes, brightness at 0 and bulbs at 1, and the test
        // that reads the page relies on it.
        target->add(brightnessDesc->key(), brightness.get());
        target->add(bulbsDesc->key(), bulbs.get());
        return ZUtils::kSuccess;
    }
    // Held as members, the two descriptions are shared by the values of every createControls call,
    // so their keys stay the same from page to page.
    Ptr<StudioHost::RangeDesc> brightnessDesc, bulbsDesc;
};

// Makes an object through the library's allocator. Attaching takes over the object's first
// reference, so the returned pointer is its only owner.
template <class T>
Ptr<T> newObject()
{
    Ptr<T> object;
    object.attach(new (ZUtils::CAllocator::theAllocator()) T);
    return object;
}

class ToolDescriptions : public ::testing::Test {
protected:
    // The host's state is shared by all tests. Resetting it before and after drops descriptions,
    // plug-ins and counters that would otherwise change the results of the next test.
    void SetUp() override { StudioHost::reset(); }
    void TearDown() override { StudioHost::reset(); }
};

TEST_F(ToolDescriptions, InterfaceLookupAnswersTheDescriptionInterfacesOnly)
{
    auto classDesc = newObject<LampClassDesc>();
    auto interfaceDesc = newObject<LampInterfaceDesc>();
    Ptr<ZStudio::UUIDDesc> common;
    // The cast chooses the interface through which the query starts. Both kinds of description
    // answer for the common one, but a class description must not pass for an interface
    // description.
    EXPECT_EQ(common.query(static_cast<ZStudio::ClassDesc*>(classDesc.get())), ZUtils::kSuccess);
    EXPECT_EQ(common.query(static_cast<ZStudio::InterfaceDesc*>(interfaceDesc.get())), ZUtils::kSuccess);
    Ptr<ZStudio::InterfaceDesc> wrong;
    EXPECT_EQ(wrong.query(static_cast<ZStudio::ClassDesc*>(classDesc.get())), ZUtils::kNoInterface);
    EXPECT_FALSE(wrong);
}

TEST_F(ToolDescriptions, InterfaceIdsComeFromTheFactoryUnlessTheDescriptionKeepsItsOwn)
{
    auto collected = newObject<LampClassDesc>();
    collected->addInterfaceId(kOtherInterface);
    // The factory supplies this id as well, so it tests that merging the two sources gives no
    // repeats.
    collected->addInterfaceId(Lamp::kIID);
    // Before any counting call only the added ids are known.
    EXPECT_TRUE(collected->hasInterface(kOtherInterface));
    // Counting is the step that brings in the factory's ids, so it has to come before going
    // through them by index.
    const uint32_t count = collected->getInterfaceCount();
    EXPECT_GE(count, 2u);
    std::vector<ZUtils::UUID> ids;
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::UUID id{};
        ASSERT_EQ(collected->getInterfaceId(i, &id), ZUtils::kSuccess);
        // Each id is looked for among those already seen, which catches a repeat at any distance
        // and not only between neighbours.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0);
        ids.push_back(id);
    }
    // This id was never added by hand, so it can only have come from the factory.
    EXPECT_TRUE(collected->hasInterface(ZUtils::Unknown::kIID));
    ZUtils::UUID none{};
    // Valid indexes end at count - 1, so the count itself is the first one refused.
    EXPECT_EQ(collected->getInterfaceId(count, &none), ZUtils::kInvalidData);

    auto own = newObject<LampClassDesc>();
    // The flag is set before the first count, so the factory is not asked: only the added id is
    // known, even though the lamp class is registered.
    own->setFlags(ZStudio::ClassDescBase::kOwnInterfaceIds);
    own->addInterfaceId(kOtherInterface);
    EXPECT_EQ(own->getInterfaceCount(), 1u);
    EXPECT_FALSE(own->hasInterface(Lamp::kIID));
}

TEST_F(ToolDescriptions, AFactoryInstalledLaterIsAskedOnTheNextCount)
{
    const ZUtils::UUID lateClass = ZUtils::UUID::literal("{3C1F4A2B-6E7D-4F80-9A1B-2C3D4E5F6071}");
    auto description = newObject<LampClassDesc>();
    // This replaces the class id set by the constructor, leaving the description without a factory
    // for now.
    description->setClassId(lateClass);
    description->addInterfaceId(kOtherInterface);
    // With no factory to ask, the count is just the added id. That answer must not be kept as
    // final, or the next count would miss the factory registered below.
    EXPECT_EQ(description->getInterfaceCount(), 1u);
    {
        const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<LampImpl>> late(lateClass, "Late", "Late");
        EXPECT_GT(description->getInterfaceCount(), 1u);
        EXPECT_TRUE(description->hasInterface(Lamp::kIID));
    }
}

TEST_F(ToolDescriptions, AClassDescriptionListsTheValuesOfItsInterfaceDescriptions)
{
    auto classDesc = newObject<LampClassDesc>();
    auto lampDesc = newObject<LampInterfaceDesc>();
    // The host finds descriptions by interface id, so this entry must be in place before
    // updateInterfaceDescs collects them.
    StudioHost::state().interfaceDescs[Lamp::kIID] =
        Ptr<ZUtils::Unknown>(static_cast<ZStudio::InterfaceDesc*>(lampDesc.get()));
    ASSERT_EQ(classDesc->updateInterfaceDescs(), ZUtils::kSuccess);
    // Only the lamp interface has a description; the others are left out.
    ASSERT_EQ(classDesc->getInterfaceDescCount(), 1u);
    Ptr<ZStudio::InterfaceDesc> found;
    ASSERT_EQ(classDesc->getInterfaceDesc(0, found.put()), ZUtils::kSuccess);
    EXPECT_STREQ(found->getName(), "Lamp");
    EXPECT_EQ(found->getBaseCount(), 1u);
    ZUtils::UUID base{};
    // The base added twice was kept once, so index 1 is already past the end.
    EXPECT_EQ(found->getBaseId(1, &base), ZUtils::kInvalidData);
    EXPECT_EQ(classDesc->getInterfaceDesc(1, found.put()), ZUtils::kInvalidData);

    auto lamp = newObject<LampImpl>();
    lamp->brightness = 0.75f;
    lamp->bulbs = 3;
    auto entry = newObject<StudioHost::Entry>();
    // The values reach the lamp through this entry, which is why 0.75 and 3 turn up on the page.
    entry->object = Ptr<ZUtils::Unknown>(lamp.get());
    auto page = newObject<StudioHost::Page>();
    // The refused call above was also handed this pointer, so its content can't be relied on and
    // the description is fetched again.
    ASSERT_EQ(classDesc->getInterfaceDesc(0, found.put()), ZUtils::kSuccess);
    ASSERT_EQ(found->createControls(static_cast<ZStudio::Entry*>(entry.get()),
                                    static_cast<ZStudio::ControlGroup*>(page.get())),
              ZUtils::kSuccess);

    ASSERT_EQ(page->group().getValueCount(), 2u);
    // Both values are compared as floats, so the bulb count of 3 appears as 3.0. The type check in
    // the loop keeps the two kinds apart.
    const float expected[] = {0.75f, 3.0f};
    for (uint32_t i = 0; i < 2; ++i) {
        Ptr<ZStudio::Value> value;
        ASSERT_EQ(page->group().getValue(i, value.put()), ZUtils::kSuccess);
        Ptr<ZStudio::Variant> variant;
        ASSERT_EQ(value->getValue(variant.put()), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(StudioHost::floatOf(variant.get()), expected[i]);
        EXPECT_EQ(variant->getType(), i == 0 ? ZStudio::Variant::kFloat : ZStudio::Variant::kUInt);
    }
    Ptr<ZStudio::Value> beyond;
    EXPECT_EQ(page->group().getValue(2, beyond.put()), ZUtils::kInvalidData);
}

TEST_F(ToolDescriptions, ColumnsGiveTheEntrysTextsAndCompareNumbersByTheirLeadingDigits)
{
    auto classDesc = newObject<LampClassDesc>();
    auto first = newObject<StudioHost::Entry>();
    first->name = "desk";
    // Only the second number reaches the "identifier" column: the other entry, {1, 7}, shows as
    // "7".
    first->id = {1, 42};
    first->classDesc = Ptr<ZStudio::ClassDesc>(classDesc.get());
    first->database.attach(new (ZUtils::CAllocator::theAllocator()) StudioHost::Database("12 lights.z2", true, 300));
    auto second = newObject<StudioHost::Entry>();
    second->name = "ceiling";
    second->id = {1, 7};
    second->classDesc = Ptr<ZStudio::ClassDesc>(classDesc.get());
    second->database.attach(new (ZUtils::CAllocator::theAllocator()) StudioHost::Database("9 lamps.z2", false, 0));

    EXPECT_STREQ(classDesc->getColumnText(first.get(), "name"), "desk");
    EXPECT_STREQ(classDesc->getColumnText(first.get(), "type"), "Lamp");
    EXPECT_STREQ(classDesc->getColumnText(first.get(), "storage"), "12 lights.z2");
    EXPECT_STREQ(classDesc->getColumnText(first.get(), "size"), "300");
    EXPECT_STREQ(classDesc->getColumnText(second.get(), "size"), "");
    // An unknown column gives null, so a caller has to check before using the text.
    EXPECT_EQ(classDesc->getColumnText(first.get(), "colour"), nullptr);
    // One buffer per column: the second call overwrites the first text.
    const char* firstId = classDesc->getColumnText(first.get(), "identifier");
    const char* secondId = classDesc->getColumnText(second.get(), "identifier");
    EXPECT_EQ(firstId, secondId);
    EXPECT_STREQ(firstId, "7");

    // The leading numbers decide, 12 against 9, giving 1. Compared as text, "12" would come before
    // "9" and the sign would turn round.
    EXPECT_EQ(classDesc->compareColumn(first.get(), second.get(), "storage", false), 1);
    EXPECT_EQ(classDesc->compareColumn(second.get(), first.get(), "size", false), -1);
    // Names without digits are compared as text, and "desk" sorts after "ceiling".
    EXPECT_EQ(classDesc->compareColumn(first.get(), second.get(), "name", false), 1);
    first->database.attach(new (ZUtils::CAllocator::theAllocator()) StudioHost::Database("lights", false, 0));
    second->database.attach(new (ZUtils::CAllocator::theAllocator()) StudioHost::Database("lamps", false, 0));
    // Neither storage name starts with a digit, so there is nothing to compare by and the two rank
    // as equal although the texts differ.
    EXPECT_EQ(classDesc->compareColumn(first.get(), second.get(), "storage", false), 0);
}

TEST_F(ToolDescriptions, ContextCommandsOfferCreateUnlessSuppressedAndAlwaysTheInterfaceCommands)
{
    auto classDesc = newObject<LampClassDesc>();
    auto menu = newObject<StudioHost::ContextMenu>();
    auto lamp = newObject<LampImpl>();
    // Creating makes sense only where no object is selected, so with a lamp given the call
    // succeeds and adds nothing.
    EXPECT_EQ(classDesc->addContextCommands(lamp.get(), menu.get()), ZUtils::kSuccess);
    EXPECT_TRUE(menu->items.empty());

    ASSERT_EQ(classDesc->addContextCommands(nullptr, menu.get()), ZUtils::kSuccess);
    EXPECT_EQ(menu->texts(), (std::vector<std::string>{"-", "Create Lamp", "interface commands"}));
    // Index 0 is the separator. The reference stays valid because later calls fill other menus and
    // this one no longer grows.
    const auto& create = menu->items[1];
    EXPECT_EQ(create->command, ZStudio::kCreateObjectCommand);
    EXPECT_EQ(create->option, 0);
    ASSERT_TRUE(create->context);
    EXPECT_EQ(create->context->getType(), 0x50023u);
    Ptr<ZMessage::Field> classField;
    // The class to create travels in the command's context message as a UUID field, so whoever
    // handles the command can tell which class is meant.
    ASSERT_EQ(create->context->getField(0x60007, classField.put()), ZUtils::kSuccess);
    ZUtils::UUID named{};
    classField->getUUID(named);
    EXPECT_EQ(named, StudioHost::kLampClass);

    auto suppressed = newObject<StudioHost::ContextMenu>();
    // The flag removes the create command together with its separator, while the interface
    // commands stay.
    classDesc->setFlags(ZStudio::ClassDescBase::kNoCreateCommand);
    classDesc->addContextCommands(nullptr, suppressed.get());
    EXPECT_EQ(suppressed->texts(), (std::vector<std::string>{"interface commands"}));

    auto interfaceMenu = newObject<StudioHost::ContextMenu>();
    auto lampDesc = newObject<LampInterfaceDesc>();
    // Interface descriptions follow the same rule: a given object adds nothing, and null brings
    // the interface commands without a create command.
    lampDesc->addContextCommands(lamp.get(), interfaceMenu.get());
    EXPECT_TRUE(interfaceMenu->items.empty());
    lampDesc->addContextCommands(nullptr, interfaceMenu.get());
    EXPECT_EQ(interfaceMenu->texts(), (std::vector<std::string>{"interface commands"}));
}

class RecordingPlugin final : public ZUtils::Implement<ZStudio::LifetimePlugin> {
public:
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message*) override
    {
        // The pointer is stored without a reference, so it may be counted or compared but not used
        // once the object is gone.
        seen.push_back(object);
        return ZUtils::kSuccess;
    }
    std::vector<ZUtils::Unknown*> seen;
};

TEST_F(ToolDescriptions, LifetimePluginsAreCollectedOnceAndEachToldOnce)
{
    auto classDesc = newObject<LampClassDesc>();
    auto lampDesc = newObject<LampInterfaceDesc>();
    auto plugin = newObject<RecordingPlugin>();
    StudioHost::state().interfaceDescs[Lamp::kIID] =
        Ptr<ZUtils::Unknown>(static_cast<ZStudio::InterfaceDesc*>(lampDesc.get()));
    // The same plug-in serves the class and its interface: it is listed once.
    StudioHost::state().plugins[StudioHost::kLampClass] = Ptr<ZStudio::LifetimePlugin>(plugin.get());
    StudioHost::state().plugins[Lamp::kIID] = Ptr<ZStudio::LifetimePlugin>(plugin.get());
    // This puts the lamp's description in the class's list, so the first notification looks for
    // plug-ins under the interface id as well as the class id.
    classDesc->updateInterfaceDescs();
    auto lamp = newObject<LampImpl>();
    classDesc->notifyLifetime(lamp.get(), nullptr);
    const uint32_t lookups = StudioHost::state().pluginLookups;
    // One lookup is for the class id and one for the lamp interface. The second notification must
    // reuse the list built here, which leaves the counter unchanged.
    EXPECT_EQ(lookups, 2u);
    classDesc->notifyLifetime(lamp.get(), nullptr);
    EXPECT_EQ(StudioHost::state().pluginLookups, lookups);
    // Two notifications to one listed plug-in make 2 calls; listed once for each id, it would have
    // received 4.
    EXPECT_EQ(plugin->seen.size(), 2u);
}

TEST_F(ToolDescriptions, CreatabilityAndObjectFactories)
{
    auto classDesc = newObject<LampClassDesc>();
    classDesc->setFlags(ZStudio::ClassDescBase::kAlwaysCreatable);
    EXPECT_TRUE(classDesc->isCreatable());
    // With the flag set, the description answers by itself and the host's question counter stays
    // at 0.
    EXPECT_EQ(StudioHost::state().creatableQuestions, 0u);
    classDesc->setFlags(0);
    EXPECT_FALSE(classDesc->isCreatable());
    StudioHost::state().creatable.push_back(StudioHost::kLampClass);
    // The same description said no a moment ago, so the host is asked each time and the earlier
    // answer is not kept.
    EXPECT_TRUE(classDesc->isCreatable());

    auto lamp = newObject<LampImpl>();
    Ptr<ZUtils::Unknown> factory;
    // A given object becomes the source of the factory; with null the host is handed the class
    // description instead. The host records which one it received.
    ASSERT_EQ(classDesc->createObject(lamp.get(), factory.put()), ZUtils::kSuccess);
    EXPECT_TRUE(factory);
    EXPECT_EQ(StudioHost::state().lastFactorySource.get(), static_cast<ZUtils::Unknown*>(lamp.get()));
    ASSERT_EQ(classDesc->createObject(nullptr, factory.put()), ZUtils::kSuccess);
    EXPECT_EQ(StudioHost::state().lastFactoryDesc.get(), static_cast<ZStudio::ClassDesc*>(classDesc.get()));
}

} // namespace

namespace {

TEST(ToolHelpTexts, ADescriptionsTipAndHelpFollowWhatItIsGiven)
{
    // The calls must arrive in the order name, tip, help. The label's line break turns into a
    // space in a tip but stays in the help heading. Help that is given replaces the built text;
    // otherwise the heading is built from the label, followed by the tip as a paragraph if there
    // is one. Without a tip the label serves as the tip, and no paragraph follows.
    const struct {
        const char* tip;
        const char* help;
        std::vector<std::string> calls;
    } cases[] = {
        {"The tip", "<P>Own help</P>", {"name:halvoran:lamp:Glow", "tip:The tip", "help:<P>Own help</P>"}},
        {"The tip", nullptr, {"name:halvoran:lamp:Glow", "tip:The tip", "help:<H3>Glow\nlevel</H3><P>The tip</P>"}},
        {nullptr, nullptr, {"name:halvoran:lamp:Glow", "tip:Glow level", "help:<H3>Glow\nlevel</H3>"}},
        {"", "", {"name:halvoran:lamp:Glow", "tip:Glow level", "help:<H3>Glow\nlevel</H3>"}},
    };
    for (const auto& c : cases) {
        // The tip call identifies the row in a failure message.
        SCOPED_TRACE(c.calls[1]);
        auto description = newObject<StudioHost::TextDesc>();
        EXPECT_EQ(ZStudio::setNameAndHelp(static_cast<ZStudio::TextValueDesc*>(description.get()), "halvoran:lamp:Glow",
                                          "Glow\nlevel", c.tip, c.help),
                  ZUtils::kSuccess);
        EXPECT_EQ(StudioHost::callsOf(static_cast<ZStudio::TextValueDesc*>(description.get())), c.calls);
    }
    // Without PopupHelp only the name is set.
    auto filter = newObject<StudioHost::ObjectFilter>();
    // The error code tells only that tip and help had nowhere to go, so a caller should not take
    // it to mean that nothing was set.
    EXPECT_EQ(ZStudio::setNameAndHelp(filter.get(), "key", "Label", "tip", nullptr), ZUtils::kNoInterface);
}

} // namespace
