// The editor objects of the scene configuration, the zone, the sphere and the skin as
// the plug-in installs them: their texts and class flags, no page for another id, the
// attribute items their scene plug-ins offer, the zone's camera view of its own nodes
// the rules that tie the zone's radius and the host command it runs on a zone the
// host has just made.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InstalledEditors.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/SceneConfiguration.h"
#include "zscene/SceneContext.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Primitives.h"
#include "zscenerenderables/Skin.h"
#include "zscenerenderables/SkinHolder.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/CameraViewPlugin.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/CommandBases.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/PluginRegistration.h"
#include "zsscene/SceneConfigurationEditor.h"
#include "zsscene/SkinEditor.h"
#include "zsscene/SphereEditor.h"
#include "zsscene/ZoneEditor.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace {

using ZUtils::Ptr;

// The rewind comes first because reading a collector moves its position: without it, a collector
// that had been read before would give a shortened or empty list. The caller keeps the collector,
// and the returned pointers hold the objects on their own.
std::vector<Ptr<ZUtils::Unknown>> itemsOf(ZUtils::UnknownCollector* collector)
{
    collector->reset();
    return ZUtils::objectsOf<ZUtils::Unknown>(collector);
}

// What the commands below were run with.
std::vector<Ptr<ZMessage::Message>> sZoneCommandRuns;
// What Executor::getCurrentCommand reports. Null stands for no command under way, which is the
// state SetUp leaves; a test that wants the zone's hook to run inside a command sets both before
// it sends the message. They live at namespace scope, so the fixture has to empty them or they
// would leak into the next test.
Ptr<ZStudio::Command> sRunning;
Ptr<ZMessage::Message> sRunningContext;

// Registered under the id of the command that follows a zone's creation. It does no work on the
// zone and just keeps its context, so the test can count the runs and read the fields after the
// hook has returned.
class ZoneCommand final : public ZStudio::CommandBase<> {
public:
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        sZoneCommandRuns.emplace_back(context);
        return ZUtils::kSuccess;
    }
};

// Has no effect when run. It exists so that kCreateObjectCommand can be instantiated and put into
// sRunning, where its class id is what sets it apart from another command.
class CreateCommand final : public ZStudio::CommandBase<> {
public:
    ZUtils::Result onExecute(ZMessage::Message*) override { return ZUtils::kSuccess; }
};

// A command executor that runs commands at once and reports sRunning as the one
// under way.
class Executor final : public ZUtils::Implement<ZStudio::CommandExecutor> {
public:
    ZUtils::Result execute(ZStudio::Command* command, ZMessage::Message* context) override
    {
        // Runs within the call instead of queueing, so a test may look at sZoneCommandRuns right
        // after onLifetime returns.
        return command->execute(context);
    }
    ZUtils::Result executeByClassId(const ZUtils::UUID& commandClass, ZMessage::Message* context) override
    {
        // Builds the command from its class id, which for kZoneCreatedCommand leads to ZoneCommand
        // above. An id that yields no command leaves the pointer null and answers kInvalidData
        // instead of being dereferenced.
        Ptr<ZStudio::Command> command(commandClass);
        return command ? command->execute(context) : ZUtils::kInvalidData;
    }
    // Both results are handed over with a reference of their own: the temporary Ptr takes one and
    // detach gives it to the caller, so releasing it there does not take away the reference that
    // sRunning or sRunningContext holds.
    ZUtils::Result getCurrentCommand(ZStudio::Command** command, ZMessage::Message** context) override
    {
        *command = Ptr<ZStudio::Command>(sRunning).detach();
        // The context may be left out by passing null, but the command pointer is written
        // unconditionally and must be valid.
        if (context)
            *context = Ptr<ZMessage::Message>(sRunningContext).detach();
        // With nothing under way the answer is kFailure, and the command has still been set to
        // null, so a caller that ignores the result reads no stale pointer.
        return sRunning ? ZUtils::kSuccess : ZUtils::kFailure;
    }
};

// These are namespace-scope objects, so the registrations exist before the first test runs. The
// lifetime hook receives just an entry and a message, so the executor and the commands have to be
// found by class id.
const ZStudio::PluginSingleton<ZoneCommand> sZoneCommand(ZStudio::kZoneCreatedCommand, "ZoneTest::ZoneCommand",
                                                         "Zone command", "zsscenetest");
const ZStudio::PluginSingleton<CreateCommand> sCreate(ZStudio::kCreateObjectCommand, "ZoneTest::CreateCommand",
                                                      "Create", "zsscenetest");
const ZStudio::PluginSingleton<Executor> sExecutor(ZStudio::kCommandExecutorClass, "ZoneTest::Executor", "Executor",
                                                   "zsscenetest");

// A view holder to pass through the create command's context.
class View final : public ZUtils::Implement<ZStudio::ViewportHolder> {
public:
    // The zone test needs the identity of the holder, not a real view. The output is cleared
    // before the failure is returned so that the caller is not left with an old value.
    ZUtils::Result getView3D(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
};

class SceneEditors : public testing::Test {
protected:
    // Resets the host and the statics of this file before the test body, so a test starts with no
    // recorded runs and no command under way, whatever ran before it.
    void SetUp() override
    {
        StudioHost::reset();
        sZoneCommandRuns.clear();
        sRunning = nullptr;
        sRunningContext = nullptr;
    }
    // Lets go of the recorded contexts and the running command before the host is reset, so
    // references held by this file's statics do not outlast the host state they were made with.
    void TearDown() override
    {
        sZoneCommandRuns.clear();
        sRunning = nullptr;
        sRunningContext = nullptr;
        StudioHost::reset();
    }
};

// Each type's handler texts, its class description's flags and codes, and that the
// interface description builds nothing for another object's entry.
TEST_F(SceneEditors, HandlersAndDescriptionsAreInstalled)
{
    const struct {
        ZUtils::UUID handler;
        const char* name;
        const char* description;
        ZUtils::UUID classDesc;
        uint32_t flags;
        // One number serves for both codes of the class description: the zone is expected to
        // answer 2 from getFirstCode and 2 from getSecondCode, the other types 0 from both.
        int32_t code;
    } types[] = {
        {ZStudio::kSceneConfigurationHandlerClass, "SceneConfiguration", "Configures the scene",
         ZStudio::descriptionClassId(ZScene::CSceneConfiguration::kCLSID, "ZScene::CSceneConfiguration"), 0, 0},
        {ZStudio::kZoneHandlerClass, "Zone", "Logically groups a portion of the scene graph",
         ZStudio::descriptionClassId(ZScene::CZone::kCLSID, "ZScene::CZone"), 0x20082, 2},
        {ZStudio::kSphereHandlerClass, "Sphere", "Sphere",
         ZStudio::descriptionClassId(ZScene::CSphere::kCLSID, "ZScene::CSphere"), 2, 0},
        {ZStudio::kSkinHandlerClass, "Skin", "Dynamic Mesh linked to a skeleton",
         ZStudio::descriptionClassId(ZScene::CSkin::kCLSID, "ZScene::CSkin"), 0x1105, 0},
    };
    for (const auto& type : types) {
        SCOPED_TRACE(type.name);
        const InstalledEditors::InstalledType installed =
            InstalledEditors::installedType(type.handler, type.name, type.description, type.classDesc, type.flags);
        // An ASSERT, since the next lines go through the pointer. A missing description ends the
        // test here, with the type's name in the trace.
        ASSERT_TRUE(installed.classDesc);
        EXPECT_EQ(installed.classDesc->getFirstCode(), type.code);
        EXPECT_EQ(installed.classDesc->getSecondCode(), type.code);
    }
    // A handler asked for another id adds nothing.
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(zone.get());
    for (const ZUtils::UUID& handlerId : {ZStudio::kSceneConfigurationHandlerClass, ZStudio::kZoneHandlerClass,
                                          ZStudio::kSphereHandlerClass, ZStudio::kSkinHandlerClass}) {
        Ptr<ZStudio::SceneHandler> handler(handlerId);
        Ptr<StudioHost::Page> page = ZUtils::make<StudioHost::Page>();
        // The id is the zone's class id, so even the zone's own handler is asked for something it
        // builds no page for: its page belongs to the interface id. Declining is not an error, and
        // success with an empty page is the expected answer.
        EXPECT_EQ(handler->createControls(ZScene::CZone::kCLSID, entry.get(), page.get()), ZUtils::kSuccess);
        EXPECT_TRUE(page->controls.empty());
    }
    Ptr<ZStudio::InterfaceDesc> zoneDesc(ZStudio::descriptionClassId(ZScene::Zone::kIID, "ZScene::Zone"));
    ASSERT_TRUE(zoneDesc);
    // Comparing whole vectors fixes the number of bases as well as their ids: the zone's interface
    // names Container and nothing else. The scene configuration is held to OpenAction in the same
    // way below.
    EXPECT_EQ(InstalledEditors::basesOf(zoneDesc.get()), std::vector<ZUtils::UUID>{ZScene::Container::kIID});
    Ptr<ZStudio::InterfaceDesc> configDesc(
        ZStudio::descriptionClassId(ZScene::SceneConfiguration::kIID, "ZScene::SceneConfiguration"));
    ASSERT_TRUE(configDesc);
    EXPECT_EQ(InstalledEditors::basesOf(configDesc.get()), std::vector<ZUtils::UUID>{ZStore::OpenAction::kIID});
}

// The attribute items of each scene plug-in: id, name, value description (that of the
// page row with the key, or none) and value type.
TEST_F(SceneEditors, ScenePluginsNameTheirAttributes)
{
    // The order matters: rows follow the order of the handler list in the loop and, within a
    // handler, the order in which getItems returns its items. A new attribute has to be inserted
    // at its place, not appended.
    const struct {
        ZUtils::UUID handler;
        uint32_t id;
        const char* name;
        // States whether getValueDesc is expected to deliver a description. The skin's joint is
        // the one row without.
        bool described;
        int32_t type;
    } expected[] = {
        {ZStudio::kZoneHandlerClass, ZScene::kAttrSimulationRadius, "Simulation Radius", true, 6},
        {ZStudio::kSphereHandlerClass, ZScene::kAttrRadius, "Radius", true, 6},
        {ZStudio::kSphereHandlerClass, ZScene::kAttrRings, "Rings", true, 5},
        {ZStudio::kSphereHandlerClass, ZScene::kAttrSections, "Sections", true, 5},
        {ZStudio::kSkinHandlerClass, ZScene::kAttrJoint, "Joint", false, 15},
    };
    // Also serves as the running index into expected, across plug-ins. The zone's single item uses
    // index 0, the sphere's three use 1 to 3, and the skin's joint uses 4.
    std::vector<std::string> seen;
    for (const ZUtils::UUID& handlerId :
         {ZStudio::kZoneHandlerClass, ZStudio::kSphereHandlerClass, ZStudio::kSkinHandlerClass}) {
        // The same class ids give a ScenePlugin here and a SceneHandler in the other tests, so the
        // object behind a handler id has to offer both interfaces.
        Ptr<ZStudio::ScenePlugin> plugin;
        ASSERT_EQ(plugin.create(handlerId), ZUtils::kSuccess);
        Ptr<ZUtils::UnknownCollector> items;
        ASSERT_EQ(plugin->getItems(items.put()), ZUtils::kSuccess);
        for (const Ptr<ZUtils::Unknown>& item : itemsOf(items.get())) {
            Ptr<ZStudio::AttrDesc> attribute;
            ASSERT_EQ(attribute.query(item.get()), ZUtils::kSuccess);
            Ptr<ZStudio::ValueDesc> description;
            // The result is not checked because having no description is a valid answer. The
            // pointer, which stays null then, is compared with the table below.
            attribute->getValueDesc(description.put());
            const size_t index = seen.size();
            // Stops the test before a surplus item would read past the end of the table. Missing
            // items are caught by the size comparison after the loops.
            ASSERT_LT(index, std::size(expected));
            EXPECT_EQ(attribute->getId(), expected[index].id);
            EXPECT_STREQ(attribute->getName(), expected[index].name);
            EXPECT_EQ(static_cast<bool>(description), expected[index].described) << expected[index].name;
            EXPECT_EQ(attribute->getValueType(), expected[index].type);
            seen.emplace_back(attribute->getName());
        }
    }
    EXPECT_EQ(seen.size(), std::size(expected));
}

// The zone's radius is tied to a rule of the host twice: once among the watched values
// of the page it builds, once among the constraints asked for afterwards; each rule
// holds the radius in both places. Another interface id adds no constraint.
TEST_F(SceneEditors, TheZonesRadiusIsTiedToTheHostsRules)
{
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone);
    Ptr<ZStudio::InterfaceDesc> description(ZStudio::descriptionClassId(ZScene::Zone::kIID, "ZScene::Zone"));
    ASSERT_TRUE(description);
    // Builds the page as the host would, which is also what fills group->watchers. The constraints
    // requested further down go into a separate list.
    Ptr<StudioHost::InterfaceGroup> group =
        StudioHost::buildGroup(description.get(), StudioHost::entryOf(zone.get()).get());
    ASSERT_TRUE(group);
    // The radius is row 0 of the zone's group. The later checks compare against this very pointer,
    // so the rules must hold the value object of this page and not an equal one.
    const Ptr<ZStudio::Value> radius = group->value(0);
    ASSERT_TRUE(radius);
    ASSERT_EQ(group->watchers.size(), 1u);
    auto* watched = dynamic_cast<StudioHost::SourceConstraint*>(group->watchers[0].get());
    ASSERT_NE(watched, nullptr);
    // Source and constrained value are the same object: the rule limits the radius against itself
    // rather than against a second row.
    EXPECT_EQ(watched->source.get(), radius.get());
    EXPECT_EQ(watched->constrained.get(), radius.get());

    // A fresh list, so the count of one covers what createConstraints adds and not the rule that
    // was already placed among the watchers.
    auto list = ZUtils::make<StudioHost::ConstraintList>();
    EXPECT_EQ(description->createConstraints(static_cast<ZStudio::ControlGroup*>(group.get()), list.get()),
              ZUtils::kSuccess);
    ASSERT_EQ(list->constraints.size(), 1u);
    auto* rule = dynamic_cast<StudioHost::SourceConstraint*>(list->constraints[0].get());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->source.get(), radius.get());
    EXPECT_EQ(rule->constrained.get(), radius.get());

    Ptr<ZStudio::SceneHandler> handler(ZStudio::kZoneHandlerClass);
    ASSERT_TRUE(handler);
    auto none = ZUtils::make<StudioHost::ConstraintList>();
    // Goes to the handler directly with the zone's class id. The interface description above was
    // asked on behalf of the interface id, and that is the id the rule depends on; here the call
    // succeeds and leaves the list empty.
    EXPECT_EQ(
        handler->createConstraints(ZScene::CZone::kCLSID, static_cast<ZStudio::ControlGroup*>(group.get()), none.get()),
        ZUtils::kSuccess);
    EXPECT_TRUE(none->constraints.empty());
}

// Checks two stages that differ in strictness: checkViewObject accepts an entry whatever object it
// holds, while collectViewNodes insists on a zone.
TEST_F(SceneEditors, AViewOfAZoneShowsItsOwnNodes)
{
    Ptr<ZStudio::CameraViewPlugin> view;
    ASSERT_EQ(view.create(ZStudio::kZoneHandlerClass), ZUtils::kSuccess);
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    Ptr<ZScene::Transform> arm(ZScene::CTransform::kCLSID), hand(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(zone && arm && hand);
    ASSERT_EQ(zone->addNode(arm.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addNode(hand.get()), ZUtils::kSuccess);
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(zone.get());
    // Unlike the root's and the transform's, every object may be viewed.
    EXPECT_EQ(view->checkViewObject(entry.get()), ZUtils::kSuccess);
    EXPECT_EQ(view->checkViewObject(StudioHost::entryOf(arm.get()).get()), ZUtils::kSuccess);
    Ptr<ZUtils::UnknownCollector> nodes;
    ASSERT_EQ(view->collectViewNodes(entry.get(), nodes.put()), ZUtils::kSuccess);
    ASSERT_TRUE(nodes);
    // The zone's own root comes with the two transforms.
    const auto listed = itemsOf(nodes.get());
    // A lower bound instead of an exact count: the two added transforms must be there, and the
    // zone's root may raise the number to three without the test depending on it.
    EXPECT_GE(listed.size(), 2u);
    Ptr<ZUtils::UnknownCollector> none;
    // The arm passed checkViewObject a moment ago, yet it is not a zone and has no nodes to
    // collect. The call answers kInvalidData and leaves the output null, so a caller must check
    // this result even after a positive check.
    EXPECT_EQ(view->collectViewNodes(StudioHost::entryOf(arm.get()).get(), none.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(none);
    // Takes the transforms out of the zone again while zone, arm and hand are all still held by
    // this test.
    zone->removeNode(arm.get());
    zone->removeNode(hand.get());
}

// Borrows makeCommandContext to obtain a message, with a null target because the hook receives its
// object as a separate argument. The type is then replaced and the flag word added. If no message
// could be made, the result is null.
Ptr<ZMessage::Message> madeMessage(uint32_t type, uint32_t flags)
{
    Ptr<ZMessage::Message> message = ZStudio::makeCommandContext(ZStudio::kTargetObjectField, nullptr);
    if (message) {
        message->setType(type);
        message->addUIntField(ZStudio::kFlagsField, flags);
    }
    return message;
}

// Returns an address for comparison, not an owned object: the local reference ends with the
// function, and the object lives on through the message. Asking for Unknown yields the object's
// identity, which callers compare with an identity they queried the same way. A missing field and
// a field without an object both give null.
ZUtils::Unknown* objectField(ZMessage::Message* message, uint32_t id)
{
    Ptr<ZMessage::Field> field;
    Ptr<ZUtils::Unknown> object;
    if (ZUtils::failed(message->getField(id, field.put())) || !field)
        return nullptr;
    field->getObject(ZUtils::Unknown::kIID, object.putVoid());
    return object.get();
}

TEST_F(SceneEditors, AZoneTheHostMadeGetsTheZoneCommand)
{
    Ptr<ZStudio::LifetimePlugin> lifetime;
    ASSERT_EQ(lifetime.create(ZStudio::kZoneHandlerClass), ZUtils::kSuccess);
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    Ptr<StudioHost::Entry> entry = StudioHost::entryOf(zone.get());

    // Another message, or the flag word without 0x20: nothing runs.
    lifetime->onLifetime(entry.get(), madeMessage(ZStudio::kObjectLifetimeMessage, 0x20).get());
    // 0x1F sets the five bits below 0x20 and leaves 0x20 itself clear, so it shows that no lower
    // bit can start the command. The line before has the right bit but the wrong message type.
    lifetime->onLifetime(entry.get(), madeMessage(ZStudio::kObjectMadeMessage, 0x1F).get());
    EXPECT_TRUE(sZoneCommandRuns.empty());

    // No command under way: the zone's command runs on the zone without a view.
    lifetime->onLifetime(entry.get(), madeMessage(ZStudio::kObjectMadeMessage, 0x21).get());
    ASSERT_EQ(sZoneCommandRuns.size(), 1u);
    EXPECT_EQ(sZoneCommandRuns[0]->getType(), ZStudio::kCommandContextMessage);
    // Pointers to different interfaces of one object may differ in address, so the entry is first
    // asked for Unknown, matching what objectField returns.
    Ptr<ZUtils::Unknown> entryIdentity;
    entry->queryInterface(ZUtils::Unknown::kIID, entryIdentity.putVoid());
    EXPECT_EQ(objectField(sZoneCommandRuns[0].get(), ZStudio::kTargetObjectField), entryIdentity.get());
    EXPECT_EQ(objectField(sZoneCommandRuns[0].get(), ZStudio::kViewField), nullptr);

    // Under the create command, its view is passed on; under another command it is not.
    Ptr<View> shown = ZUtils::make<View>();
    sRunningContext = ZStudio::makeCommandContext(ZStudio::kViewField, shown.get());
    sRunning = Ptr<ZStudio::Command>(ZStudio::kCreateObjectCommand);
    lifetime->onLifetime(entry.get(), madeMessage(ZStudio::kObjectMadeMessage, 0x20).get());
    // sRunningContext is left as it was, view included. The run that follows therefore lacks a
    // view because of the kind of command under way, not because there was no view to pass on.
    sRunning = Ptr<ZStudio::Command>(ZStudio::kZoneCreatedCommand);
    lifetime->onLifetime(entry.get(), madeMessage(ZStudio::kObjectMadeMessage, 0x20).get());
    // Run 0 is the one without a command, run 1 came under the create command and run 2 under the
    // zone command. A changed running command alters the view field, not whether the zone's
    // command runs.
    ASSERT_EQ(sZoneCommandRuns.size(), 3u);
    Ptr<ZUtils::Unknown> viewIdentity;
    shown->queryInterface(ZUtils::Unknown::kIID, viewIdentity.putVoid());
    EXPECT_EQ(objectField(sZoneCommandRuns[1].get(), ZStudio::kViewField), viewIdentity.get());
    EXPECT_EQ(objectField(sZoneCommandRuns[2].get(), ZStudio::kViewField), nullptr);
}

// The limits a row's numeric description was given, as numbers (the first component
// of a vector).
double limitOf(ZStudio::Variant* limit)
{
    float real = 0.0f;
    uint32_t whole = 0;
    ZMath::Vec2<float> pair{0.0f, 0.0f};
    if (!limit)
        return -1.0;
    if (ZUtils::succeeded(limit->getFloat(&real)))
        return real;
    if (ZUtils::succeeded(limit->getUInt(&whole)))
        return whole;
    if (ZUtils::succeeded(limit->getVec2(&pair)))
        return pair.x;
    return -1.0;
}

// The numeric rows of the pages: key, label, option and limits, by their place in the
// interface's group.
TEST_F(SceneEditors, NumericRowsCarryTheirKeysOptionsAndLimits)
{
    // These pointers own the objects for the whole test. The table below stores raw pointers to
    // them and must not outlive them.
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    Ptr<ZScene::Sphere> sphere(ZScene::CSphere::kCLSID);
    Ptr<ZScene::SkinHolder> holder(ZScene::CSkinHolder::kCLSID);
    Ptr<ZScene::SceneContext> context(ZScene::CSceneContext::kCLSID);
    ASSERT_TRUE(zone && sphere && holder && context);
    const struct {
        ZUtils::UUID description;
        ZUtils::Unknown* object;
        // The place of the row within the group of its interface, counted from 0. The skin
        // holder's distance is row 3, so adding a row before it shifts this number.
        uint32_t row;
        const char* key;
        const char* label;
        int32_t option;
        // 3.4028235e38 is the largest finite float in short decimal form, in effect no upper
        // limit.
        double minimum, maximum;
    } rows[] = {
        {ZStudio::descriptionClassId(ZScene::Zone::kIID, "ZScene::Zone"), zone.get(), 0, "zstudio:scene:ZoneSimRadius",
         "Simulation Radius", 1, 0.0, 3.4028235e38},
        {ZStudio::descriptionClassId(ZScene::Sphere::kIID, "ZScene::Sphere"), sphere.get(), 0,
         "zstudio:scene:SphereRadius", "Radius", 1, 0.0, 1000000.0},
        {ZStudio::descriptionClassId(ZScene::Sphere::kIID, "ZScene::Sphere"), sphere.get(), 1,
         "zstudio:scene:SphereRings", "Rings", 2, 0.0, 1000.0},
        {ZStudio::descriptionClassId(ZScene::Sphere::kIID, "ZScene::Sphere"), sphere.get(), 2,
         "zstudio:scene:SphereSections", "Sections", 2, 0.0, 1000.0},
        {ZStudio::descriptionClassId(ZScene::SkinHolder::kIID, "ZScene::SkinHolder"), holder.get(), 3,
         "zstudio:scene:SkinHolderLevelTransitionDistance", "Level Transition Distance", 3, 0.0, 3.4028235e38},
        {ZStudio::descriptionClassId(ZScene::SceneContext::kIID, "ZScene::SceneContext"), context.get(), 0,
         "zstudio:scene:SceneContextCoordinateRange", "Coordinate range", 0, 0.0, 10000.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ptr<ZStudio::InterfaceDesc> description(row.description);
        ASSERT_TRUE(description);
        Ptr<StudioHost::Entry> entry = StudioHost::entryOf(row.object);
        // Starts as a failure so that the success expected below must have been written by
        // buildGroup.
        ZUtils::Result result = ZUtils::kFailure;
        Ptr<StudioHost::InterfaceGroup> group = StudioHost::buildGroup(description.get(), entry.get(), &result);
        ASSERT_TRUE(group);
        EXPECT_EQ(result, ZUtils::kSuccess);
        // The cast gives null when the row has no description or one that is not a range, and the
        // ASSERT then stops before the fields are read.
        auto* range = dynamic_cast<StudioHost::RangeDesc*>(group->descOf(row.row).get());
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->name, row.key);
        EXPECT_EQ(range->label, row.label);
        EXPECT_EQ(range->option, row.option);
        EXPECT_DOUBLE_EQ(limitOf(range->minimum.get()), row.minimum);
        // The maximum is compared as float because 3.4028235e38 written as a double is not exactly
        // the value a float holds. Narrowing both sides brings them to the same float; comparing
        // as doubles, as is done for the minimum, would fail.
        EXPECT_FLOAT_EQ(static_cast<float>(limitOf(range->maximum.get())), static_cast<float>(row.maximum));
    }
    // The zone's radius carries its own tip and help.
    Ptr<ZStudio::InterfaceDesc> zoneDesc(ZStudio::descriptionClassId(ZScene::Zone::kIID, "ZScene::Zone"));
    // Builds the zone's page once more, since the groups made in the loop were local to their
    // iterations.
    Ptr<StudioHost::InterfaceGroup> group =
        StudioHost::buildGroup(zoneDesc.get(), StudioHost::entryOf(zone.get()).get());
    ASSERT_TRUE(group);
    auto* radius = dynamic_cast<StudioHost::RangeDesc*>(group->descOf(0).get());
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->tip, "Maximum distance for simulation.");
    EXPECT_EQ(radius->help, "<H3>Simulation Radius</H3><P>A Zone will be simulated (updated) when it is inside "
                            "simulation radius of a simulation center.</P>");
}

} // namespace
