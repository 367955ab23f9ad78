// The attract shot's descriptions for the editing tools: the class and interface
// descriptions, the property page they build in the editor host (every value with its
// key, texts and settings, in order), and how the page's values read and write a shot:
// unchanged writes, refused and adjusted ones, plans, locations and refreshes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttractTestSupport.h"
#include "zio/Persistent.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptionstest/StudioHost.h"
#include "ztest/LogRecorder.h"

namespace {

using ZUtils::Ptr;
using ZUtils::UUID;

// Creates the shot's class and interface descriptions by id, has the interface description build a
// property page in a test host, and then drives the page's values as an editing tool would. An
// entry in the host holds the shot, and the page built for it is a group whose rows are addressed
// by the Row values. A write goes through a value to the shot's setter, and a change comes back as
// a message recorded in the host's global state. Some tests use a real shot, others a double that
// counts setter calls.
const UUID kShotDescClass = UUID::literal("{068B612A-CAEF-11DF-99ED-001CDF9D2E58}");
const UUID kShotClassDescClass = UUID::literal("{07CE8F8A-CAEF-11DF-99ED-001CDF9D2E58}");

// Row indices of the attract shot's page.
enum Row : uint32_t { kTitle, kClickableClass, kPlan, kActiveLocations, kLocation1, kLocation2, kLocation3 };

// An attract shot that counts its setters' calls; its title setter can be made to
// store the title in capitals.
class ShotDouble final : public ZUtils::Implement<HV::AttractShot> {
public:
    // The pointer leads into title and goes stale when the title next changes, so a caller has to
    // use or copy the text before that.
    const char* getName() override { return title.c_str(); }
    ZUtils::Result getPlan(ZUtils::Unknown** out) override { return ZUtils::handOut(plan.get(), out); }
    ZUtils::Result setTitle(const char* text) override
    {
        // Counted first, so a call that stores an equal value shows up as well.
        ++sets;
        title = text;
        // Imitates a shot that stores something other than it was given and still reports success.
        // The page can find out by reading the title back.
        if (capitals) {
            // toupper() is not defined for negative values other than EOF, so a char goes through
            // unsigned char first.
            for (char& c : title)
                c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result setShowPlan(ZShowPlan::ShowPlan* given) override
    {
        ++sets;
        // A null is taken as it is and leaves the double without a plan.
        plan = given;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setLocation1(const ZMath::Vec2<float>& value) override
    {
        ++sets;
        location = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getLocation1(ZMath::Vec2<float>& out) override
    {
        out = location;
        return ZUtils::kSuccess;
    }

    std::string title = "Dawn";
    Ptr<ZShowPlan::ShowPlan> plan;
    ZMath::Vec2<float> location{1.5f, 2.5f};
    bool capitals = false;
    // One counter for the title, plan and first location setters together, so a test that counts
    // calls for one of them has to leave the other two alone.
    uint32_t sets = 0;
};

class AttractToolDescriptions : public ::testing::Test {
protected:
    // The host's state is global, so it is cleared on both sides of a test: messages and
    // registered descriptions left over would otherwise be counted by the next one.
    void SetUp() override { StudioHost::reset(); }
    void TearDown() override { StudioHost::reset(); }

    Ptr<ZStudio::InterfaceDesc> interfaceDesc() { return ZTest::create<ZStudio::InterfaceDesc>(kShotDescClass); }
    // The shot's page in the host, built through the interface description.
    Ptr<StudioHost::InterfaceGroup> pageOf(StudioHost::Entry* entry)
    {
        // When the description cannot be created the page is null, and the tests stop at their
        // ASSERT_TRUE on it.
        auto description = interfaceDesc();
        return description ? StudioHost::buildGroup(description.get(), entry) : nullptr;
    }
};

TEST_F(AttractToolDescriptions, DescribeTheShotClassAndItsInterface)
{
    auto classDesc = ZTest::create<ZStudio::ClassDesc>(kShotClassDescClass);
    auto description = interfaceDesc();
    ASSERT_TRUE(classDesc && description);
    EXPECT_EQ(ZTest::create<ZStudio::ClassDesc>(kShotClassDescClass).get(), classDesc.get()) << "one instance";
    EXPECT_EQ(interfaceDesc().get(), description.get()) << "one instance";
    for (const UUID& id : {kShotDescClass, kShotClassDescClass}) {
        void* refused = nullptr;
        Ptr<ZUtils::Unknown> shot(HV::CAttractShot::kCLSID);
        // The second argument is an outer object, which makes this a request for aggregation. Both
        // ids refuse it and hand out nothing.
        EXPECT_EQ(ZUtils::PtrBase::createInstance(id, shot.get(), ZUtils::Unknown::kIID, &refused),
                  ZUtils::kNoAggregation);
        EXPECT_EQ(refused, nullptr);
    }

    UUID id{};
    classDesc->getUUID(&id);
    EXPECT_EQ(id, HV::CAttractShot::kCLSID);
    EXPECT_STREQ(classDesc->getName(), "Attract Shot");
    EXPECT_STREQ(classDesc->getDescription(), "An attractShot");
    // The shot's interface first; the base adds those its factory lists after it.
    ASSERT_GE(classDesc->getInterfaceCount(), 1u);
    classDesc->getInterfaceId(0, &id);
    EXPECT_EQ(id, HV::AttractShot::kIID);
    EXPECT_TRUE(classDesc->hasInterface(ZIO::Persistent::kIID));
    // An index equal to the count is one past the end. It is refused with the same code as
    // getBaseId(0) below, where there are no bases at all.
    EXPECT_EQ(classDesc->getInterfaceId(classDesc->getInterfaceCount(), &id), ZUtils::resultCode(0x80000003));
    EXPECT_TRUE(classDesc->getFlagA());
    EXPECT_FALSE(classDesc->getFlagB());
    EXPECT_EQ(classDesc->getFlags(), 0u);
    EXPECT_STREQ(classDesc->getCategory(), "");
    Ptr<ZUtils::Unknown> icon;
    // Having no icon is reported as a success with an empty output, so a caller has to check the
    // pointer as well as the result.
    EXPECT_EQ(classDesc->getIcon(icon.put()), ZUtils::kSuccess);
    EXPECT_FALSE(icon);

    description->getUUID(&id);
    EXPECT_EQ(id, HV::AttractShot::kIID);
    EXPECT_STREQ(description->getName(), "Attract Shot");
    EXPECT_STREQ(description->getDescription(), "An  attract shot");
    EXPECT_EQ(description->getBaseCount(), 0u);
    EXPECT_EQ(description->getBaseId(0, &id), ZUtils::resultCode(0x80000003));
    EXPECT_TRUE(description->getFlagB());
    EXPECT_FALSE(description->getFlagC());

    // The host's registry answers the class's one interface with the description.
    StudioHost::state().interfaceDescs[HV::AttractShot::kIID] = Ptr<ZUtils::Unknown>(description.get());
    // This call collects the descriptions, so the registry entry has to be in place before it.
    EXPECT_EQ(classDesc->updateInterfaceDescs(), ZUtils::kSuccess);
    // The class has further interfaces, ZIO::Persistent among them, but the one with a registered
    // description is the one that counts here.
    ASSERT_EQ(classDesc->getInterfaceDescCount(), 1u);
    Ptr<ZStudio::InterfaceDesc> found;
    classDesc->getInterfaceDesc(0, found.put());
    EXPECT_EQ(found.get(), description.get());
}

TEST_F(AttractToolDescriptions, ListShotsAsAttractShotsAndOfferToCreateThem)
{
    auto classDesc = ZTest::create<ZStudio::ClassDesc>(kShotClassDescClass);
    ASSERT_TRUE(classDesc);
    // The entry holds no object: its class description is enough to fill the type column.
    auto entry = StudioHost::entryOf(nullptr);
    entry->classDesc = classDesc;
    EXPECT_STREQ(classDesc->getColumnText(entry.get(), "type"), "Attract Shot");

    auto menu = ZUtils::make<StudioHost::ContextMenu>();
    classDesc->addContextCommands(nullptr, menu.get());
    // The order of the items is part of the check: the create command comes before those of the
    // interface.
    EXPECT_EQ(menu->texts(), (std::vector<std::string>{"-", "Create Attract Shot", "interface commands"}));
    auto withObject = ZUtils::make<StudioHost::ContextMenu>();
    Ptr<ZUtils::Unknown> shot(HV::CAttractShot::kCLSID);
    // With an object passed in, the menu stays empty. The null in the call above is what brings
    // the create command.
    classDesc->addContextCommands(shot.get(), withObject.get());
    EXPECT_TRUE(withObject->items.empty());
}

TEST_F(AttractToolDescriptions, ThePageHoldsEveryPropertyWithItsTextsAndSettings)
{
    auto plan = AttractTest::planOf(2.0);
    auto shot = AttractTest::shotOf("Dawn", HV::kEarthShotClass, plan.get());
    auto entry = StudioHost::entryOf(shot.get());
    ZUtils::Result result = ZUtils::kFailure;
    // Goes to the host directly instead of through pageOf(), because the result code is wanted as
    // well.
    auto group = StudioHost::buildGroup(interfaceDesc().get(), entry.get(), &result);
    ASSERT_TRUE(group);
    EXPECT_EQ(result, ZUtils::kSuccess);
    EXPECT_EQ(group->interfaceId, HV::AttractShot::kIID);
    Ptr<ZStudio::ControlDesc> groupDesc;
    group->getDesc(groupDesc.put());
    // The double records the calls made on a description as "name:value" texts, so this checks
    // their order along with their values.
    EXPECT_EQ(StudioHost::callsOf(groupDesc.get()),
              (std::vector<std::string>{"label:Attract Shot", "option:0", "tip:", "help:"}));

    // The parameters come as key, label, tip and help, but the strings follow the order in which
    // the page makes the calls: name, tip, help, label.
    auto texts = [](const char* key, const char* label, const char* tip, const char* help) {
        return std::vector<std::string>{std::string("name:") + key, std::string("tip:") + tip,
                                        std::string("help:") + help, std::string("label:") + label};
    };
    auto with = [](std::vector<std::string> calls, std::vector<std::string> settings) {
        // The settings go behind the four texts because the page makes those calls later. The list
        // was taken by value, so the caller's own is left as it was.
        calls.insert(calls.end(), settings.begin(), settings.end());
        return calls;
    };
    auto location = [&](const char* n) {
        // One label serves as label, tip and heading: "1" gives "Location 1 (long lat)". The key
        // of these rows has "attractshot" in small letters where the other rows have
        // "attractShot", and it is compared exactly as it stands.
        const std::string label = std::string("Location ") + n + " (long lat)";
        return with(texts((std::string("halvoran:attract:attractshot:Location") + n).c_str(), label.c_str(),
                          label.c_str(), ("<H3>" + label + "</H3><P>" + label + ".</P>").c_str()),
                    {"option:1"});
    };
    // One list for each row, in the order of the Row values, since the loop below uses the same
    // number for both.
    const std::vector<std::vector<std::string>> expected = {
        with(texts("halvoran:attract:attractShot:AttractShotTitle", "Title", "The title of the attract shot",
                   "<H3>Title</H3><P>The title of the attract shot.</P>"),
             {"option:0"}),
        with(texts("halvoran:attract:attractShot:ClickableClass", "Clickable class",
                   "The clickable class of the attract shot",
                   "<H3>Clickable class</H3><P>The clickable class of the attract shot.</P>"),
             {"option:0"}),
        with(texts("halvoran:attract:attractShot:ShowPlan", "ShowPlan", "The ShowPlan.",
                   "<H3>ShowPlan 1</H3><P>The ShowPlan.</P>"),
             {"filter:set", "settings:2,true,true"}),
        with(texts("halvoran:attract:attractShot:ActiveLocationCount", "Active Location Count",
                   "The number of locations that are active",
                   "<H3>Active Location Count</H3><P>The number of locations that are active.</P>"),
             {"option:0", "minimum:0", "maximum:3", "default:1"}),
        location("1"),
        location("2"),
        location("3"),
    };
    // Fatal, because the loop takes its row numbers from expected and would ask the group for rows
    // it lacks.
    ASSERT_EQ(group->controls.size(), expected.size());
    for (uint32_t row = 0; row < expected.size(); ++row) {
        // Adds the row number to a failure message, which the shared expectations in the loop
        // would not show.
        SCOPED_TRACE(row);
        EXPECT_EQ(StudioHost::callsOf(group->descOf(row).get()), expected[row]);
        ASSERT_TRUE(group->value(row));
        EXPECT_FALSE(group->value(row)->isReadOnly());
    }
    // The cast gives null when the row has another kind of control, and the assertion then stops
    // before the filter is used.
    auto* planDesc = dynamic_cast<StudioHost::ObjectDesc*>(group->descOf(kPlan).get());
    ASSERT_TRUE(planDesc && planDesc->filter);
    EXPECT_EQ(planDesc->filter->accepted, ZShowPlan::ShowPlan::kIID);
    EXPECT_EQ(planDesc->filter->calls.list.back(), "option:0");

    // The values read the shot.
    Ptr<ZStudio::Variant> read;
    group->value(kTitle)->getValue(read.put());
    EXPECT_EQ(StudioHost::textOf(read.get()), "Dawn");
    group->value(kPlan)->getValue(read.put());
    Ptr<ZUtils::Unknown> object;
    read->getObject(object.put());
    // The same pointer is expected: the value hands out the shot's own plan and not a copy.
    EXPECT_EQ(object.get(), static_cast<ZUtils::Unknown*>(plan.get()));
    // Changed through the shot, behind the page's back. The next read fetches the new location,
    // sees that it differs from the one the value knew and sends one change message.
    shot->setLocation2({-3.0f, 51.5f});
    group->value(kLocation2)->getValue(read.put());
    ZMath::Vec2<float> where{0.0f, 0.0f};
    read->getVec2(&where);
    EXPECT_EQ(where, (ZMath::Vec2<float>{-3.0f, 51.5f}));
    EXPECT_EQ(StudioHost::valueChanges(group->value(kLocation2).get()).size(), 1u) << "the read noticed a change";
}

TEST_F(AttractToolDescriptions, AnUnchangedTitleOrLocationReachesNoSetter)
{
    auto shot = ZUtils::make<ShotDouble>();
    auto entry = StudioHost::entryOf(shot.get());
    auto group = pageOf(entry.get());
    ASSERT_TRUE(group);
    // The same text as the shot holds: the write ends before the setter and still reports success.
    EXPECT_EQ(group->value(kTitle)->setValue(StudioHost::textVariant("Dawn").get()), ZUtils::kSuccess);
    EXPECT_EQ(group->value(kLocation1)->setValue(StudioHost::vec2Variant(1.5f, 2.5f).get()), ZUtils::kSuccess);
    EXPECT_EQ(shot->sets, 0u);
    EXPECT_TRUE(StudioHost::state().sentOfType(ZStudio::kValueChangedMessage).empty());

    // A difference in one of the two numbers is enough, here 2.5 to 2.75, for the whole location
    // to be written.
    EXPECT_EQ(group->value(kLocation1)->setValue(StudioHost::vec2Variant(1.5f, 2.75f).get()), ZUtils::kSuccess);
    EXPECT_EQ(shot->location, (ZMath::Vec2<float>{1.5f, 2.75f}));
    auto changes = StudioHost::valueChanges(group->value(kLocation1).get());
    ASSERT_EQ(changes.size(), 1u);
    // Starts at 0, 0, so an output that was not filled could not match 1.5, 2.75.
    ZMath::Vec2<float> sent{0.0f, 0.0f};
    changes[0]->getVec2(&sent);
    EXPECT_EQ(sent, shot->location);
}

TEST_F(AttractToolDescriptions, ACountAboveThreeIsRefusedLoggedAndNotShown)
{
    // A real shot and not the double, because the limit of three is enforced by the shot's own
    // setter.
    auto shot = AttractTest::shotOf("Dawn", HV::kEarthShotClass);
    shot->setActiveLocationCount(2);
    auto entry = StudioHost::entryOf(shot.get());
    auto group = pageOf(entry.get());
    ASSERT_TRUE(group);
    auto count = group->value(kActiveLocations);
    // Created after the page is built, so that the count below concerns the writes and not the
    // building.
    ZTest::LogRecorder log;
    // The value passes the setter's own result on to the caller, besides logging it once.
    EXPECT_EQ(count->setValue(StudioHost::uintVariant(4).get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Couldn't set value 2147483648:" + std::string(ZUtils::resultToString(ZUtils::kFailure))), 1u);
    EXPECT_EQ(shot->getActiveLocationCount(), 2u);
    // A refused write sends no change message, so nothing tells the page to show the 4.
    EXPECT_TRUE(StudioHost::valueChanges(count.get()).empty());
    // 3 is the highest accepted count, and the earlier refusal does not stand in its way.
    EXPECT_EQ(count->setValue(StudioHost::uintVariant(3).get()), ZUtils::kSuccess);
    EXPECT_EQ(shot->getActiveLocationCount(), 3u);
}

TEST_F(AttractToolDescriptions, AnAdjustedTitleIsReportedAndShownAsStored)
{
    auto shot = ZUtils::make<ShotDouble>();
    shot->capitals = true;
    auto entry = StudioHost::entryOf(shot.get());
    auto group = pageOf(entry.get());
    ASSERT_TRUE(group);
    auto title = group->value(kTitle);
    // "dusk" goes in and the shot stores "DUSK". The value reads the title back, sees the
    // difference and answers kValueAdjusted in place of a plain success.
    EXPECT_EQ(title->setValue(StudioHost::textVariant("dusk").get()), ZStudio::kValueAdjusted);
    auto changes = StudioHost::valueChanges(title.get());
    ASSERT_EQ(changes.size(), 1u);
    // The message carries the stored text and not the written one, so a tool that shows it agrees
    // with the shot.
    EXPECT_EQ(StudioHost::textOf(changes[0].get()), "DUSK");
    // What the shot stored is the value now: writing it again changes nothing.
    EXPECT_EQ(title->setValue(StudioHost::textVariant("DUSK").get()), ZUtils::kSuccess);
    // Two writes but one setter call: the second text equals the stored one and stops at the
    // comparison.
    EXPECT_EQ(shot->sets, 1u);
}

TEST_F(AttractToolDescriptions, AnObjectThatIsNoPlanClearsThePlanOnce)
{
    auto shot = ZUtils::make<ShotDouble>();
    shot->plan = AttractTest::planOf(1.0);
    auto entry = StudioHost::entryOf(shot.get());
    auto group = pageOf(entry.get());
    ASSERT_TRUE(group);
    auto plan = group->value(kPlan);
    // The shot itself serves as an object that offers no plan interface.
    auto notAPlan = StudioHost::objectVariant(shot.get());
    // No plan can be had from the object, so the setter is given null, and the write still counts
    // as a success.
    EXPECT_EQ(plan->setValue(notAPlan.get()), ZUtils::kSuccess);
    EXPECT_FALSE(shot->plan);
    EXPECT_EQ(shot->sets, 1u);
    EXPECT_EQ(StudioHost::valueChanges(plan.get()).size(), 1u);
    // The outcome is again null and the shot already has none, so the setter is left alone, as
    // with an unchanged title.
    EXPECT_EQ(plan->setValue(notAPlan.get()), ZUtils::kSuccess);
    EXPECT_EQ(shot->sets, 1u) << "already without a plan";

    // A real plan written afterwards goes in as the same object, so the earlier clearing does not
    // hold it up.
    auto next = AttractTest::planOf(3.0);
    EXPECT_EQ(plan->setValue(StudioHost::objectVariant(next.get()).get()), ZUtils::kSuccess);
    EXPECT_EQ(shot->plan.get(), next.get());
}

TEST_F(AttractToolDescriptions, EveryPageOfTheShotRefreshesOnItsEntrysChange)
{
    auto shot = ZUtils::make<ShotDouble>();
    auto entry = StudioHost::entryOf(shot.get());
    // Both pages share one description and one entry but have values of their own, and each value
    // has to receive the change by itself.
    auto first = pageOf(entry.get());
    auto second = pageOf(entry.get());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->value(kTitle).get(), second->value(kTitle).get());
    // Assigned directly, so no setter runs and no value has noticed it yet; the message below is
    // what makes the pages read the title again.
    shot->title = "Noon";
    ZMessage::CMessage changed;
    changed->setType(ZStudio::kEntryChangedMessage);
    changed->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(entry.get()));
    ZStudio::getMessageService()->send(Ptr<ZStudio::EntryManager>(ZStudio::kEntryManagerClass).get(), nullptr,
                                       changed.get());
    for (auto* group : {first.get(), second.get()}) {
        auto changes = StudioHost::valueChanges(group->value(kTitle).get());
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(StudioHost::textOf(changes[0].get()), "Noon");
    }
    // Another entry's change is ignored.
    shot->title = "Dusk";
    // A second entry for the same shot: what decides is the entry named in the message, not the
    // object behind it.
    auto other = StudioHost::entryOf(shot.get());
    // The message is used again, so the first entry is taken out before the other goes in under
    // the same field.
    changed->removeField(ZStudio::kEntryField);
    changed->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(other.get()));
    ZStudio::getMessageService()->send(Ptr<ZStudio::EntryManager>(ZStudio::kEntryManagerClass).get(), nullptr,
                                       changed.get());
    // Still the one change from "Noon": the title is "Dusk" by now, but the page was not made to
    // read it.
    EXPECT_EQ(StudioHost::valueChanges(first->value(kTitle).get()).size(), 1u);
}

} // namespace
