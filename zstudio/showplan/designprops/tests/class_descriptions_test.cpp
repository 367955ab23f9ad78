// The plan classes as the editor host lists them: the class descriptions of the
// junction, change-attribute and hide-node elements, the timeline group and plan and
// the time connection, and the junction's interface description.
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

#include "EntryManagerImpl.h"
#include "PlanFixture.h"
#include "zsdescriptions/Descriptions.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstore/Database.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

// Takes the id of the class described, not that of the description. It needs no open database, and
// its callers use the result as a pointer that may be null.
ZUtils::Ptr<ZStudio::ClassDesc> classDescOf(const ZUtils::UUID& described)
{
    return ZStudioHost::hostEntries()->classDesc(described);
}

TEST(PlanClassDescriptions, NamesFlagsAndInterfaces)
{
    struct Case {
        ZUtils::UUID described;
        const char* name;
        uint32_t flags;
        // One interface the class must report and one it must not, so that a description that says
        // yes to everything fails. The group, for example, must not pass as a ShowPlan, though the
        // plan passes as an ElementGroup.
        ZUtils::UUID has;
        ZUtils::UUID hasNot;
    };
    for (const Case& c : {
             Case{ZShowPlan::CJunctionElement::kCLSID, "Junction", 0x104, ZShowPlan::JunctionElement::kIID,
                  ZShowPlan::TaggableElement::kIID},
             Case{ZShowPlan::CTimelineGroup::kCLSID, "Timeline Group", 0x1104, ZShowPlan::ElementGroup::kIID,
                  ZShowPlan::ShowPlan::kIID},
             Case{ZShowPlan::CTimelinePlan::kCLSID, "Timeline Plan", 0x1104, ZShowPlan::ShowPlan::kIID,
                  ZShowPlan::JunctionElement::kIID},
             Case{ZShowPlan::CChangeAttributeElement::kCLSID, "Change Attribute", 0x104,
                  ZShowPlan::TaggableElement::kIID, ZShowPlan::HideNodeElement::kIID},
             Case{ZShowPlan::CHideNodeElement::kCLSID, "Hide Node", 0x104, ZShowPlan::HideNodeElement::kIID,
                  ZShowPlan::TaggableElement::kIID},
             Case{ZShowPlan::CTimeConnection::kCLSID, "Time Connection ", 0, ZShowPlan::Connection::kIID,
                  ZShowPlan::Element::kIID},
         }) {
        ZUtils::Ptr<ZStudio::ClassDesc> description = classDescOf(c.described);
        // Ends the whole test, not just this case, since the checks below would use a null
        // pointer.
        ASSERT_TRUE(description) << c.name;
        // The text is compared to the last character, so the blank at the end of "Time Connection
        // " counts.
        EXPECT_STREQ(description->getName(), c.name);
        // The whole number is compared, so one flag more or less fails: the group and the plan
        // have 0x1000 on top of the 0x104 of the three simple elements.
        EXPECT_EQ(description->getFlags(), c.flags) << c.name;
        EXPECT_TRUE(description->getFlagA());
        EXPECT_FALSE(description->getFlagB());
        EXPECT_TRUE(description->hasInterface(c.has)) << c.name;
        EXPECT_FALSE(description->hasInterface(c.hasNot)) << c.name;
        // Flags of 0 mark the time connection, the one case that is no element; its row even
        // demands that Element is missing. The other five share these checks.
        if (c.flags != 0) {
            EXPECT_TRUE(description->hasInterface(ZShowPlan::Element::kIID)) << c.name;
            EXPECT_TRUE(description->hasInterface(ZShowPlan::TimeElement::kIID)) << c.name;
            EXPECT_STREQ(description->getCategory(), "Timeline Element") << c.name;
        }
    }
    // The timeline plan is also a group.
    EXPECT_TRUE(classDescOf(ZShowPlan::CTimelinePlan::kCLSID)->hasInterface(ZShowPlan::ElementGroup::kIID));
}

TEST(PlanClassDescriptions, BothJunctionDescriptionsShowOneIcon)
{
    ZUtils::Ptr<ZStudio::ClassDesc> description = classDescOf(ZShowPlan::CJunctionElement::kCLSID);
    ZUtils::Ptr<ZUtils::Unknown> interfaceDesc;
    ASSERT_EQ(ZStudioHost::hostEntries()->findInterfaceDesc(ZShowPlan::JunctionElement::kIID, interfaceDesc.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::InterfaceDesc> junction;
    // The host returns the description as a bare Unknown, so it has to be queried before its name
    // and icon can be read.
    ASSERT_EQ(junction.query(interfaceDesc.get()), ZUtils::kSuccess);
    EXPECT_STREQ(junction->getName(), "Junction Element");
    ZUtils::Ptr<ZUtils::Unknown> classIcon;
    ZUtils::Ptr<ZUtils::Unknown> interfaceIcon;
    ASSERT_EQ(description->getIcon(classIcon.put()), ZUtils::kSuccess);
    ASSERT_EQ(junction->getIcon(interfaceIcon.put()), ZUtils::kSuccess);
    // Without this, two null icons would count as equal in the next check.
    ASSERT_TRUE(classIcon);
    // Compares addresses: both descriptions must hand out the same icon object, not two that look
    // alike.
    EXPECT_EQ(classIcon.get(), interfaceIcon.get());
}

TEST(PlanClassDescriptions, IdsDependOnlyOnTheDescribedClass)
{
    ZUtils::UUID id{};
    // The description answers with the id of the class it describes, not with one of its own.
    ASSERT_EQ(classDescOf(ZShowPlan::CTimelinePlan::kCLSID)->getUUID(&id), ZUtils::kSuccess);
    EXPECT_EQ(id, ZShowPlan::CTimelinePlan::kCLSID);
    // The same class id and name must give the same result on each call, so a counter or a random
    // part in the computation would fail here.
    EXPECT_EQ(ZStudio::descriptionClassId(ZShowPlan::CTimelinePlan::kCLSID, "ZShowPlan::CTimelinePlan"),
              ZStudio::descriptionClassId(ZShowPlan::CTimelinePlan::kCLSID, "ZShowPlan::CTimelinePlan"));
}

TEST(PlanClassDescriptions, TheHostListsAPlanUnderItsClassName)
{
    // Declared before the window, so it is destroyed after it, when the window no longer uses the
    // file inside.
    ZTest::TempFolder folder;
    const std::string path = folder / "plan.zml2";
    // An ASSERT inside the lambda leaves only the lambda; the macro around it stops the test as
    // well, before a half-written file is opened.
    ASSERT_NO_FATAL_FAILURE(PlanTest::writeDatabase(path, [](ZStore::Database* database) {
        ASSERT_TRUE(PlanTest::createStored<ZShowPlan::ShowPlan>(database, "show", ZShowPlan::CTimelinePlan::kCLSID));
    }));
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.setTreeByClass(true);
    auto* tree = window.findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    // The recursive flag is needed because the plan's item lies below its class item, where a
    // search of the top level alone would miss it.
    const QList<QTreeWidgetItem*> found = tree->findItems("show", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // A top-level item has no parent, so this also fails when the tree is not grouped by class.
    ASSERT_NE(found[0]->parent(), nullptr);
    EXPECT_EQ(found[0]->parent()->text(0), "Timeline Plan");
}

} // namespace
