// The scene object manager on the recording host: attribute descriptions from the
// scene plug-ins it is told of (the first one announced for an id stays), merged field
// by field under what the entry's class description gives, draw states described from
// the draw library's describer once per id, and the manager as help plug-in and loader.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/PreferencePlugins.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/NodeEditor.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;

// Announces small plug-ins to the scene manager and checks what it then answers for an attribute
// id. The fixture holds two interfaces made from one class id: plug-ins go in through the loader,
// and their effect is read through the manager. The registrations are therefore state that the
// tests share, and whatever a test announces has to be withdrawn again. The helpers install and
// ask carry most of this traffic, while the draw state test needs no plug-in and the node handler
// test announces a real one itself.
constexpr uint32_t kShared = 0x7F0001;
// No plug-in here offers this id, so an answer for it has to come from an entry's class
// description.
constexpr uint32_t kOrdinary = 0x7F0002;

// A null value and a type of 0 count as not given: in the merge test the class description passes
// both, and the registered value and type show through.
Ptr<ZStudio::AttrDesc> attrDesc(uint32_t id, const char* name, ZStudio::ValueDesc* value, int32_t type)
{
    Ptr<ZStudio::AttrDesc> description(ZStudio::kAttrDescClass);
    description->setId(id);
    description->setName(name);
    description->setValueDesc(value);
    description->setValueType(type);
    return description;
}

// A scene plug-in offering the descriptions it is given.
class OfferingPlugin final : public ZUtils::Implement<ZStudio::ScenePlugin> {
public:
    // The list is a public member so that a test can also add items that are not attribute
    // descriptions.
    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return items.getItems(out); }
    ZStudio::ScenePluginBase items;
};

// An empty list gives a plug-in without items, to which a test can add odd ones.
Ptr<OfferingPlugin> offering(std::initializer_list<ZStudio::AttrDesc*> descriptions)
{
    Ptr<OfferingPlugin> plugin = ZUtils::make<OfferingPlugin>();
    for (ZStudio::AttrDesc* description : descriptions)
        plugin->items.addItem(description);
    return plugin;
}

// A class description that names every attribute "From the class" and gives nothing else.
class NamingClassDesc final : public ZStudio::SceneClassDescBase {
public:
    // Succeeds for every id and ignores the object, so when the manager fails despite this
    // description, the manager itself has turned it down. The detach hands the reference over to
    // the caller.
    ZUtils::Result getAttrDesc(ZUtils::Unknown*, uint32_t& id, ZStudio::AttrDesc** out) override
    {
        *out = attrDesc(id, "From the class", nullptr, 0).detach();
        return ZUtils::kSuccess;
    }
};

class SceneManager : public testing::Test {
protected:
    // The member pointers are made before this runs, with the fixture's constructor. They are
    // checked here because a failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override
    {
        StudioHost::reset();
        ASSERT_TRUE(manager && loader);
    }
    void TearDown() override
    {
        // Also runs when SetUp failed; the list is empty then, so a null loader is not touched. A
        // plug-in the test has already withdrawn is still listed and gets withdrawn a second time,
        // which is why the result is not checked.
        for (const Ptr<OfferingPlugin>& plugin : installed)
            loader->classInstalled(ZStudio::ScenePlugin::kIID, ZUtils::UUID::Null, plugin.get(), false);
        StudioHost::reset();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Withdrawing with on
    // set to false does not take the plug-in off the installed list.
    void install(OfferingPlugin* plugin, bool on = true)
    {
        ASSERT_EQ(loader->classInstalled(ZStudio::ScenePlugin::kIID, ZUtils::UUID::Null, plugin, on), ZUtils::kSuccess);
        if (on)
            installed.emplace_back(plugin);
    }
    // Takes the id by value because getAttrDesc wants a variable it can refer to, which a constant
    // is not. When a failure is expected the result is a null pointer.
    Ptr<ZStudio::AttrDesc> ask(uint32_t id, ZStudio::Entry* entry = nullptr, ZUtils::Result expected = 0)
    {
        Ptr<ZStudio::AttrDesc> found;
        EXPECT_EQ(manager->getAttrDesc(entry, id, found.put()), expected) << std::hex << id;
        return found;
    }

    Ptr<ZStudio::SceneMgr> manager{ZStudio::kSceneMgrClass};
    Ptr<ZStudio::PluginLoader> loader{ZStudio::kSceneMgrClass};
    std::vector<Ptr<OfferingPlugin>> installed;
};

TEST_F(SceneManager, AnIdNoSourceKnowsFailsAndLeavesTheOutPointer)
{
    // A marker address that is never dereferenced. It shows up a manager that writes null on
    // failure, and it sits in a raw pointer because a Ptr would try to release it.
    auto* untouched = reinterpret_cast<ZStudio::AttrDesc*>(0x1);
    ZStudio::AttrDesc* out = untouched;
    uint32_t id = kOrdinary;
    EXPECT_EQ(manager->getAttrDesc(nullptr, id, &out), ZUtils::kFailure);
    EXPECT_EQ(out, untouched);
    // Just outside the draw-state block the describer is not asked.
    uint32_t beyond = 0x20065;
    EXPECT_EQ(manager->getAttrDesc(nullptr, beyond, &out), ZUtils::kFailure);
    EXPECT_EQ(out, untouched);
}

TEST_F(SceneManager, TheFirstAnnouncedDescriptionOfAnIdStaysAndAnyRemovalTakesIt)
{
    Ptr<ZStudio::AttrDesc> first = attrDesc(kShared, "First", nullptr, 4);
    Ptr<ZStudio::AttrDesc> second = attrDesc(kShared, "Second", nullptr, 6);
    Ptr<OfferingPlugin> one = offering({first.get()}), two = offering({second.get()});
    install(one.get());
    install(two.get());
    Ptr<ZStudio::AttrDesc> found = ask(kShared);
    ASSERT_TRUE(found);
    EXPECT_STREQ(found->getName(), "First");
    EXPECT_EQ(found->getValueType(), 4);
    EXPECT_EQ(found->getId(), kShared);
    // A new description each time, not the registered one.
    EXPECT_NE(found.get(), first.get());

    // The answer came from the first plug-in, yet withdrawing the second removes it: the registry
    // goes by id and not by who offered it.
    install(two.get(), false);
    Ptr<ZStudio::AttrDesc> none;
    uint32_t id = kShared;
    EXPECT_EQ(manager->getAttrDesc(nullptr, id, none.put()), ZUtils::kFailure);
    // Items that are no attribute descriptions, and other interfaces, are passed over.
    Ptr<OfferingPlugin> odd = offering({});
    // A plug-in as an item: announcing it must still succeed, which install asserts.
    odd->items.addItem(ZUtils::make<OfferingPlugin>().get());
    install(odd.get());
    // This plug-in does offer kShared, so if the interface id were ignored the id would be known
    // again and the next check would fail.
    EXPECT_EQ(loader->classInstalled(ZStudio::AttrDesc::kIID, ZUtils::UUID::Null, one.get(), true), ZUtils::kSuccess);
    EXPECT_EQ(manager->getAttrDesc(nullptr, id, none.put()), ZUtils::kFailure);
}

TEST_F(SceneManager, TheClassDescriptionWinsFieldByFieldOverTheRegistry)
{
    Ptr<ZStudio::ValueDesc> value = ZStudio::createValueDesc("zstudio:test:Shared", "Shared", "", "", 1);
    Ptr<OfferingPlugin> plugin = offering({attrDesc(kShared, "Registered", value.get(), 6).get()});
    install(plugin.get());
    // The entry only needs some object; the plug-in at hand will do, as the class description
    // ignores it.
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(plugin.get());
    entry->classDesc.attach(new (ZUtils::CAllocator::theAllocator()) NamingClassDesc);
    Ptr<ZStudio::AttrDesc> found = ask(kShared, entry.get());
    ASSERT_TRUE(found);
    EXPECT_STREQ(found->getName(), "From the class");
    Ptr<ZStudio::ValueDesc> kept;
    found->getValueDesc(kept.put());
    EXPECT_EQ(kept.get(), value.get());
    EXPECT_EQ(found->getValueType(), 6);
    // The class alone is enough for an id no plug-in offers; without an object it gives nothing.
    Ptr<ZStudio::AttrDesc> classOnly = ask(kOrdinary, entry.get());
    ASSERT_TRUE(classOnly);
    EXPECT_STREQ(classOnly->getName(), "From the class");
    // Only the object goes; the class description stays on the entry and would still answer if
    // asked.
    entry->object.reset();
    ask(kOrdinary, entry.get(), ZUtils::kFailure);
}

TEST_F(SceneManager, ADrawStateIsDescribedOnceFromTheDescriber)
{
    constexpr uint32_t kDepthFunction = 0x20017;
    Ptr<ZStudio::AttrDesc> found = ask(kDepthFunction);
    ASSERT_TRUE(found);
    EXPECT_STREQ(found->getName(), "DepthFunction");
    EXPECT_EQ(found->getValueType(), 4);
    Ptr<ZStudio::ValueDesc> value;
    found->getValueDesc(value.put());
    auto* range = dynamic_cast<StudioHost::RangeDesc*>(value.get());
    ASSERT_TRUE(range);
    EXPECT_EQ(range->name, "zstudio:draw:state:DepthFunction");
    EXPECT_EQ(range->label, "DepthFunction");
    EXPECT_EQ(range->help, "Depth Comparison function");
    // Starting at -1 makes a bound that was never written differ from both expected values.
    int32_t low = -1, high = -1;
    ASSERT_TRUE(range->minimum && range->maximum);
    range->minimum->getInt(&low);
    range->maximum->getInt(&high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 7);
    // Asked again, the description kept for the id answers: the same value description.
    Ptr<ZStudio::AttrDesc> again = ask(kDepthFunction);
    Ptr<ZStudio::ValueDesc> sameValue;
    again->getValueDesc(sameValue.put());
    EXPECT_EQ(sameValue.get(), value.get());
    // A matrix state is a state value, the last state of the block is described too.
    Ptr<ZStudio::AttrDesc> world = ask(0x20000);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->getValueType(), 15);
    EXPECT_STREQ(world->getName(), "WorldMatrix");
}

TEST_F(SceneManager, TheNodeHandlerNamesTheLocalBoxOnceAnnounced)
{
    Ptr<ZUtils::Unknown> handler(ZStudio::kNodeHandlerClass);
    ASSERT_TRUE(handler);
    // Announced directly because install takes only an OfferingPlugin. TearDown does not know of
    // this handler, so the test withdraws it below.
    ASSERT_EQ(loader->classInstalled(ZStudio::ScenePlugin::kIID, ZStudio::kNodeHandlerClass, handler.get(), true),
              ZUtils::kSuccess);
    Ptr<ZStudio::AttrDesc> found = ask(0x3000F);
    ASSERT_TRUE(found);
    EXPECT_STREQ(found->getName(), "Local Box");
    EXPECT_EQ(found->getValueType(), 17);
    Ptr<ZStudio::ValueDesc> value;
    found->getValueDesc(value.put());
    auto* plain = dynamic_cast<StudioHost::PlainDesc*>(value.get());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->name, "zstudio:scene:NodeBox");
    EXPECT_EQ(plain->tip, "The box in local-coordinates that contains this node");
    loader->classInstalled(ZStudio::ScenePlugin::kIID, ZStudio::kNodeHandlerClass, handler.get(), false);
    ask(0x3000F, nullptr, ZUtils::kFailure);
}

TEST_F(SceneManager, AsLoaderAndHelpPluginItNamesItselfAndItsContents)
{
    EXPECT_STREQ(loader->getName(), "Scene");
    ZUtils::CUUIDCollector ids;
    ASSERT_TRUE(ids);
    EXPECT_EQ(loader->registerUUIDs(ids.get()), ZUtils::kSuccess);
    // Goes back to the start for reading; the ids added stay in the collector. The comparison
    // below also fixes their order.
    ids->reset();
    const std::vector<ZUtils::UUID> wanted{ZStudio::ScenePlugin::kIID, ZStudio::PreferencePlugin::kIID};
    EXPECT_EQ(ZUtils::itemsOf(ids.get()), wanted) << "scene plug-ins, and preference plug-ins to be made";

    Ptr<ZStudio::HelpPlugin> help(ZStudio::kSceneMgrClass);
    ASSERT_TRUE(help);
    Ptr<ZUtils::StringCollector> items;
    ASSERT_EQ(help->getHelpItems(items.put()), ZUtils::kSuccess);
    items->reset();
    EXPECT_EQ(ZUtils::textsOf(items.get()), std::vector<std::string>{"zstudio/scene/index:Scene Contents"});
}

} // namespace
