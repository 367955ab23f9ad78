// The documentary's descriptions for the editing tools: the class and interface
// descriptions, the property page they build in the editor host (every value with its
// key, texts and settings, in order), and the plan and clean-up script values, which
// refer to objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documentary/DocumentaryClasses.h"
#include "ziotest/MemoryMedia.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsshowplanbase/ElementGroup.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using ZUtils::UUID;

// The row numbers follow the order of the addRow calls in the interface description; moving a row
// there means moving it here.
enum Row : uint32_t { kTitle, kClickableClass, kPlan, kCleanupScript };

class DocumentaryToolDescriptions : public ::testing::Test {
protected:
    // The host's state is static and shared by the tests, so it is reset both before and after
    // each one.
    void SetUp() override { StudioHost::reset(); }
    void TearDown() override { StudioHost::reset(); }

    Ptr<ZStudio::InterfaceDesc> interfaceDesc()
    {
        // Spelled out rather than taken from DocumentaryDescImpl::kCLSID, so a changed id in the
        // library fails these tests.
        return ZTest::create<ZStudio::InterfaceDesc>(UUID::literal("{DCDC6BA0-C723-11DF-99ED-001CDF9D2E58}"));
    }
    Ptr<ZStudio::ClassDesc> classDesc()
    {
        return ZTest::create<ZStudio::ClassDesc>(UUID::literal("{E5814000-C723-11DF-99ED-001CDF9D2E58}"));
    }
};

// Checks what the two constructors set, then the list column and context menu that the class
// description's base builds from it.
TEST_F(DocumentaryToolDescriptions, DescribeTheDocumentaryClassAndItsInterface)
{
    auto described = classDesc();
    auto description = interfaceDesc();
    ASSERT_TRUE(described && description);
    // The first pointer is still held, so the second request must return that same singleton.
    EXPECT_EQ(classDesc().get(), described.get()) << "one instance";
    UUID id{};
    described->getUUID(&id);
    EXPECT_EQ(id, HV::CDocumentary::kCLSID);
    EXPECT_STREQ(described->getName(), "Documentary");
    EXPECT_STREQ(described->getDescription(), "A documentary");
    // Index 0 is the only interface added, and its id must equal the one the interface description
    // reports below.
    described->getInterfaceId(0, &id);
    EXPECT_EQ(id, HV::Documentary::kIID);
    EXPECT_TRUE(described->getFlagA());
    EXPECT_FALSE(described->getFlagB());

    description->getUUID(&id);
    EXPECT_EQ(id, HV::Documentary::kIID);
    EXPECT_STREQ(description->getName(), "Documentary");
    EXPECT_STREQ(description->getDescription(), "A documentary");
    EXPECT_EQ(description->getBaseCount(), 0u);
    EXPECT_TRUE(description->getFlagB());
    EXPECT_FALSE(description->getFlagC());

    // An entry with no object behind it: the type column needs only the class description, whose
    // name it shows.
    auto entry = StudioHost::entryOf(nullptr);
    entry->classDesc = described;
    EXPECT_STREQ(described->getColumnText(entry.get(), "type"), "Documentary");
    auto menu = ZUtils::make<StudioHost::ContextMenu>();
    described->addContextCommands(nullptr, menu.get());
    // A separator comes first, then the create command ending in the class's name, then the
    // interface commands.
    EXPECT_EQ(menu->texts(), (std::vector<std::string>{"-", "Create Documentary", "interface commands"}));
}

// Builds the page for a real documentary and compares the recorded calls on each control
// description, which pins the texts, the settings and their order.
TEST_F(DocumentaryToolDescriptions, ThePageHoldsEveryPropertyWithItsTextsAndSettings)
{
    Ptr<HV::Documentary> documentary(HV::CDocumentary::kCLSID);
    ASSERT_TRUE(documentary);
    documentary->setTitle("Moons");
    auto entry = StudioHost::entryOf(documentary.get());
    auto group = StudioHost::buildGroup(interfaceDesc().get(), entry.get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->interfaceId, HV::Documentary::kIID);
    Ptr<ZStudio::ControlDesc> groupDesc;
    group->getDesc(groupDesc.put());
    // The group is made from a name and 0 alone, so its tip and help are recorded as empty
    // strings.
    EXPECT_EQ(StudioHost::callsOf(groupDesc.get()),
              (std::vector<std::string>{"label:Documentary", "option:0", "tip:", "help:"}));
    // One list per row, in page order. Text rows end with their option, while object rows record a
    // filter and three settings instead: the 2, true, true passed to makeObjectValueDesc.
    const std::vector<std::vector<std::string>> expected = {
        {"name:halvoran:documentary:documentary:DocumentaryTitle", "tip:The title of the documentary",
         "help:<H3>Title</H3><P>The title of the documentary.</P>", "label:Title", "option:0"},
        {"name:halvoran:documentary:documentary:ClickableClass", "tip:The clickable class of the documentary",
         "help:<H3>Clickable class</H3><P>The clickable class of the documentary.</P>", "label:Clickable class",
         "option:0"},
        {"name:halvoran:documentary:documentary:ShowPlan", "tip:The ShowPlan.",
         "help:<H3>ShowPlan 1</H3><P>The ShowPlan.</P>", "label:ShowPlan", "filter:set", "settings:2,true,true"},
        {"name:halvoran:documentary:documentary:CleanupScript", "tip:The cleanup script (optional).",
         "help:<H3>CleanupScript</H3><P>The cleanup script (optional)</P>", "label:Cleanup script", "filter:set",
         "settings:2,true,true"},
    };
    // Asserted, not just expected, because the loop below indexes the page's rows by this size.
    ASSERT_EQ(group->controls.size(), expected.size());
    for (uint32_t row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(StudioHost::callsOf(group->descOf(row).get()), expected[row]);
    }
    // The lists above show only that a filter was set; these pairs check which interface each
    // object row accepts.
    const struct {
        Row row;
        UUID accepted;
    } filters[] = {{kPlan, ZShowPlan::ShowPlan::kIID}, {kCleanupScript, ZIO::MediaObject::kIID}};
    for (const auto& f : filters) {
        // Gives null if the row is not an object row, which the assertion catches before the
        // filter is read.
        auto* objectDesc = dynamic_cast<StudioHost::ObjectDesc*>(group->descOf(f.row).get());
        ASSERT_TRUE(objectDesc && objectDesc->filter);
        EXPECT_EQ(objectDesc->filter->accepted, f.accepted);
    }
    Ptr<ZStudio::Variant> read;
    // Goes through the row's bound getter, so the title set on the documentary before the page was
    // built must come back.
    group->value(kTitle)->getValue(read.put());
    EXPECT_EQ(StudioHost::textOf(read.get()), "Moons");
}

// Sets objects through the page and reads them back from the documentary, then tries a wrong kind
// of object and a second page.
TEST_F(DocumentaryToolDescriptions, PlanAndScriptValuesWriteAndReadObjects)
{
    Ptr<HV::Documentary> documentary(HV::CDocumentary::kCLSID);
    auto entry = StudioHost::entryOf(documentary.get());
    auto group = StudioHost::buildGroup(interfaceDesc().get(), entry.get());
    ASSERT_TRUE(group);
    ZShowPlan::CTimelinePlan plan;
    auto script = ZUtils::make<ZIOTest::MemoryMedia>("-- tidy up", "text/x-lua");
    ASSERT_TRUE(plan && script);
    auto planVariant = StudioHost::objectVariant(plan.get());
    // The cast picks the MediaObject side of the script, the same pointer type that
    // getCleanupScript is compared with below.
    auto scriptVariant = StudioHost::objectVariant(static_cast<ZIO::MediaObject*>(script.get()));
    EXPECT_EQ(group->value(kPlan)->setValue(planVariant.get()), ZUtils::kSuccess);
    EXPECT_EQ(group->value(kCleanupScript)->setValue(scriptVariant.get()), ZUtils::kSuccess);
    Ptr<ZIO::MediaObject> stored;
    documentary->getCleanupScript(stored.put());
    EXPECT_EQ(stored.get(), static_cast<ZIO::MediaObject*>(script.get()));
    Ptr<ZUtils::Unknown> storedPlan;
    documentary->getPlan(storedPlan.put());
    Ptr<ZShowPlan::ShowPlan> asPlan;
    // getPlan hands out an Unknown, so the plan is queried for ShowPlan before its pointer is
    // compared with the one that was set.
    ASSERT_TRUE(storedPlan && ZUtils::succeeded(asPlan.query(storedPlan.get())));
    EXPECT_EQ(asPlan.get(), plan.get());
    // The notification carries the variant the value was given.
    auto changes = StudioHost::valueChanges(group->value(kCleanupScript).get());
    // One write to the script row so far, so exactly one change is recorded. The plan row's write
    // is not counted here.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].get(), scriptVariant.get());

    // A script that is not a media object clears it; a second page reads what the first wrote.
    EXPECT_EQ(group->value(kCleanupScript)->setValue(planVariant.get()), ZUtils::kSuccess);
    // The pointer still holds the script from the earlier read, so it becomes null only if the
    // documentary now hands out none.
    documentary->getCleanupScript(stored.put());
    EXPECT_FALSE(stored);
    // A new page for the same entry has only the documentary to read from, so finding the plan
    // shows that the value was stored there and not just in the first page.
    auto second = StudioHost::buildGroup(interfaceDesc().get(), entry.get());
    ASSERT_TRUE(second);
    Ptr<ZStudio::Variant> read;
    second->value(kPlan)->getValue(read.put());
    Ptr<ZUtils::Unknown> object;
    read->getObject(object.put());
    // Compared as Unknown pointers because the variant hands its object out as an Unknown.
    EXPECT_EQ(object.get(), static_cast<ZUtils::Unknown*>(plan.get()));
}

} // namespace
