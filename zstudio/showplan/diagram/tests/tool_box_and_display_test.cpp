// The diagram tool box and the plan display in the editor host: the box has a page per
// category of the installed plan element classes, containers first, with a button per
// class in name order that switches on its create tool; it docks in the host's dock
// area while a diagram's view is shown in a viewport and leaves when none is; its
// stored dock pane record and the refusal of newer records. The plan display lists the
// project's show plans two per background step and tells when it has finished.
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DiagramHostHelpers.h"
#include "display/DiagramDisplayImpl.h"
#include "toolbox/DiagramToolBoxImpl.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostScreens.h"
#include "zsframework/ReceiverBase.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zstore/Database.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using namespace DiagramTest;

// A create tool that only names itself.
using NamedTool = SwitchTool<ZStudio::Tool>;

// Categories and tools of the classes the test names; every other class gets none.
class ListedClasses final : public ZStudio::ToolBoxClasses {
public:
    std::string categoryOf(const ZUtils::UUID& classId) override
    {
        // Looked up with find rather than the index operator, so asking about an unlisted class
        // adds no entry to the map and yields an empty category.
        auto found = categories.find(classId);
        return found == categories.end() ? std::string() : found->second;
    }
    ZUtils::Ptr<ZStudio::Tool> createToolOf(const ZUtils::UUID& classId) override
    {
        // An unlisted class gives a null tool. A listed one gives the very object the test stored,
        // so a test that kept its own pointer can watch that tool's state.
        auto found = tools.find(classId);
        return found == tools.end() ? nullptr : found->second;
    }
    // Both maps are keyed by class id, and the tests here fill them before they make the box.
    std::map<ZUtils::UUID, std::string> categories;
    std::map<ZUtils::UUID, ZUtils::Ptr<ZStudio::Tool>> tools;
};

// The name in the class's installed description, or an empty string when the entry manager is
// missing, the lookup fails or it yields no description. The checks run left to right, so the
// description is read only after a successful lookup. The name is copied into the returned string
// before the description is released.
std::string nameOf(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<ZStudio::EntryManager> manager(ZStudio::kEntryManagerClass);
    ZUtils::Ptr<ZStudio::ClassDesc> description;
    return manager && ZUtils::succeeded(manager->findClassDesc(classId, description.put())) && description
               ? description->getName()
               : "";
}

TEST(DiagramToolBox, HasAPagePerCategoryAndAButtonPerClassInNameOrder)
{
    ListedClasses classes;
    // The element class comes first here and the container second, the reverse of the page order
    // expected below.
    const ZUtils::UUID elements[] = {ZShowPlan::CChangeAttributeElement::kCLSID, ZShowPlan::CTimelineGroup::kCLSID};
    classes.categories[elements[0]] = "Timeline Elements";
    classes.categories[elements[1]] = "Timeline Containers";
    // Kept under its own type as well as in the map, since the test asks this same object later
    // whether the click made it active.
    ZUtils::Ptr<NamedTool> attribute = ZUtils::make<NamedTool>("Change Attribute");
    classes.tools[elements[0]] = ZUtils::Ptr<ZStudio::Tool>(attribute.get());
    classes.tools[elements[1]] = ZUtils::make<NamedTool>("Group");
    ZUtils::Ptr<ZStudio::DiagramToolBoxImpl> box = ZUtils::make<ZStudio::DiagramToolBoxImpl>(classes);
    EXPECT_STREQ(box->getTitle(), "Elements");
    EXPECT_STREQ(box->getName(), "Elements");
    EXPECT_STREQ(box->getTip(), "Elements");
    ASSERT_EQ(box->pages().size(), 2u);
    EXPECT_EQ(box->pages()[0]->name(), "Timeline Containers");
    EXPECT_EQ(box->pages()[1]->name(), "Timeline Elements");
    EXPECT_EQ(box->pages()[1]->buttonTexts(), std::vector<std::string>{"Change Attribute"});
    auto* pages = static_cast<QToolBox*>(box->getToolBoxWidget());
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->itemText(0).toStdString(), "Timeline Containers");
    // A click on the button switches its tool on.
    auto* button = pages->widget(1)->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(attribute->isActive());
    ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    // Empties the viewport's tool slot again, so the clicked tool does not stay current after the
    // test.
    if (tools)
        tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
    ZUtils::Ptr<ZStudio::DockItem> copy;
    EXPECT_EQ(box->clone(copy.put()), ZUtils::kNotImplemented);

    // Without element classes (or without categories) the box is empty but titled.
    ListedClasses none;
    ZUtils::Ptr<ZStudio::DiagramToolBoxImpl> empty = ZUtils::make<ZStudio::DiagramToolBoxImpl>(none);
    EXPECT_STREQ(empty->getTitle(), "Elements");
    EXPECT_EQ(static_cast<QToolBox*>(empty->getToolBoxWidget())->count(), 0);
}

TEST(DiagramToolBox, ButtonsFollowTheClassesNamesNotTheirListing)
{
    // Three element classes on one page, named in an order of their own.
    ListedClasses classes;
    // The expected order is worked out from the installed names instead of being written down, so
    // the test still holds if a class is renamed.
    const ZUtils::UUID listed[] = {ZShowPlan::CTimelineGroup::kCLSID, ZShowPlan::CChangeAttributeElement::kCLSID,
                                   ZShowPlan::CTimelinePlan::kCLSID};
    std::vector<std::string> names;
    for (const ZUtils::UUID& id : listed) {
        // One category for all three classes gives a single page, which leaves the order of the
        // buttons as the only thing that can differ.
        classes.categories[id] = "Timeline Elements";
        // Each tool carries its class's own name, so the button texts can be compared directly
        // with the sorted class names.
        classes.tools[id] = ZUtils::make<NamedTool>(nameOf(id));
        names.push_back(nameOf(id));
    }
    std::sort(names.begin(), names.end());
    ZUtils::Ptr<ZStudio::DiagramToolBoxImpl> box = ZUtils::make<ZStudio::DiagramToolBoxImpl>(classes);
    ASSERT_EQ(box->pages().size(), 1u);
    EXPECT_EQ(box->pages()[0]->buttonTexts(), names);
}

TEST(DiagramToolBox, StoresItsDockPaneRecordAndRefusesNewerOnes)
{
    ListedClasses none;
    ZUtils::Ptr<ZStudio::DiagramToolBoxImpl> box = ZUtils::make<ZStudio::DiagramToolBoxImpl>(none);
    {
        Archive archive;
        // The same call stores when given a writer and restores when given a reader, as the blocks
        // below do.
        ASSERT_EQ(box->persist(archive.writer(), 1), ZUtils::kSuccess);
        ZIO::Codec* in = archive.reader();
        // The start values differ from the expected ones (version 2, flags 0), so a read that left
        // its variable untouched would fail the checks.
        uint32_t version = 0;
        uint8_t flag = 1;
        ASSERT_EQ(in->beginGroup("dockPane"), ZUtils::kSuccess);
        ASSERT_EQ(in->codeUInt32("version", &version), ZUtils::kSuccess);
        EXPECT_EQ(version, 2u);
        // The pane's group is closed before the item's is opened: the two lie side by side in the
        // record, not one inside the other.
        ASSERT_EQ(in->endGroup("dockPane"), ZUtils::kSuccess);
        ASSERT_EQ(in->beginGroup("dockItem"), ZUtils::kSuccess);
        ASSERT_EQ(in->codeUInt32("version", &version), ZUtils::kSuccess);
        EXPECT_EQ(version, 1u);
        ASSERT_EQ(in->codeUInt8("canRemove", &flag), ZUtils::kSuccess);
        EXPECT_EQ(flag, 0);
        // The read above left 0 here. Without setting it back to 1, the next check would pass even
        // if nothing were read.
        flag = 1;
        ASSERT_EQ(in->codeUInt8("canClone", &flag), ZUtils::kSuccess);
        EXPECT_EQ(flag, 0);
    }
    {
        // A first record keeps the flags in the pane's group.
        Archive archive;
        // Written by hand in the older layout: version 1, both flags inside "dockPane" and no
        // "dockItem" group at all.
        ZIO::Codec* out = archive.writer();
        uint32_t version = 1;
        uint8_t on = 1;
        ASSERT_EQ(out->beginGroup("dockPane"), ZUtils::kSuccess);
        ASSERT_EQ(out->codeUInt32("version", &version), ZUtils::kSuccess);
        ASSERT_EQ(out->codeUInt8("canRemove", &on), ZUtils::kSuccess);
        ASSERT_EQ(out->codeUInt8("canClone", &on), ZUtils::kSuccess);
        ASSERT_EQ(out->endGroup("dockPane"), ZUtils::kSuccess);
        ASSERT_EQ(box->persist(archive.reader(), 1), ZUtils::kSuccess);
        // The box stored both flags as 0 above, so finding them on shows that they came from this
        // record.
        EXPECT_TRUE(box->canRemove());
        EXPECT_TRUE(box->canClone());
    }
    struct Newer {
        uint32_t pane, item;
        const char* message;
    };
    // Each case has one group too new and the other at the latest version or older: pane 3 with
    // item 1, then pane 2 with item 2. Both version checks are thus reached, each with its own
    // message.
    const Newer cases[] = {
        {3, 1, "Cannot restore dockPane version '3' expected version '2' or earlier"},
        {2, 2, "Cannot restore dockItem version '2' expected version '1' or earlier"},
    };
    for (const Newer& newer : cases) {
        Archive archive;
        archive.versionGroup("dockPane", newer.pane);
        archive.versionGroup("dockItem", newer.item);
        // A new recorder for each case, so the count of one covers this restore alone.
        ZTest::LogRecorder log;
        EXPECT_EQ(box->persist(archive.reader(), 1), ZUtils::kFailure);
        EXPECT_EQ(log.count(newer.message), 1u) << newer.message;
        // The flag was switched on by the version 1 record above, and a refused record must leave
        // it on.
        EXPECT_TRUE(box->canRemove());
    }
    Archive other;
    EXPECT_EQ(box->persist(other.reader(), 2), ZUtils::kFailure);
}

TEST(DiagramToolBox, SendsATitleChangeOnEverySet)
{
    ListedClasses none;
    ZUtils::Ptr<ZStudio::DiagramToolBoxImpl> box = ZUtils::make<ZStudio::DiagramToolBoxImpl>(none);
    struct Counter final : ZUtils::Implement<ZMessage::Receiver> {
        ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
        {
            // Adds 1 for a title message and 0 for anything else. The null check comes first, so a
            // missing message counts as 0.
            titles += message && message->getType() == ZStudio::kDockTitleChangedMessage;
            return ZUtils::kSuccess;
        }
        int titles = 0;
    };
    // Made outside the block below, so it outlives the subscription that refers to it and can
    // still be read afterwards.
    ZUtils::Ptr<Counter> counter = ZUtils::make<Counter>();
    {
        ZStudio::ReceiverBase subscription(counter.get());
        subscription.subscribe(static_cast<ZStudio::DockPane*>(box.get()));
        // The box already has this title when it is made, so neither call changes the text, yet
        // both must be announced: two calls, two messages.
        box->setTitle("Elements");
        box->setTitle("Elements");
    }
    EXPECT_EQ(counter->titles, 2);
}

// The plan "show" shown in a host viewport docks the tool box; no view shown, it goes.
TEST(DiagramToolBox, DocksWhileADiagramViewIsShownAndLeavesAfter)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "plan.zml2";
    // An ASSERT inside the lambda returns from the lambda only. The surrounding macro is what
    // stops the test when writing the database fails.
    ASSERT_NO_FATAL_FAILURE(writeDatabase(path, [](ZStore::Database* database) {
        ASSERT_TRUE(createStored<ZShowPlan::ElementGroup>(database, "show", ZShowPlan::CTimelinePlan::kCLSID));
    }));
    std::string problem;
    ASSERT_TRUE(entries().open(path, &problem)) << problem;
    ZUtils::Ptr<ZStudio::ScreenManager> screens(ZStudio::kScreenManagerClass);
    ZUtils::Ptr<ZStudio::DockArea> docks;
    ASSERT_TRUE(screens && ZUtils::succeeded(screens->getDockArea(docks.put())) && docks);
    // Looks the pane up by name afresh on each call and lets go of it on return, so the test
    // itself never keeps the pane alive between checks.
    auto docked = [&] {
        ZUtils::Ptr<ZStudio::DockPane> pane;
        return ZUtils::succeeded(docks->findPane("Elements", pane.put())) && pane;
    };
    // Opening a project docks nothing, and neither does giving the view its diagram further down.
    // Only setting the viewport does.
    EXPECT_FALSE(docked());
    ZUtils::Ptr<ZStudio::TimelineDiagram> diagram(ZStudio::kTimelineDiagramClass);
    ZUtils::Ptr<ZStudio::TimelineDiagramView> view(ZStudio::kTimelineDiagramViewClass);
    ASSERT_TRUE(diagram && view);
    diagram->setElementGroup(objectNamed<ZShowPlan::ElementGroup>("show").get());
    view->setDiagram(diagram.get());
    EXPECT_FALSE(docked());
    // Declared after the view and the diagram, so it would be destroyed before them. The view is
    // therefore released by hand below, while the viewport still exists.
    ZStudioHost::SceneViewport viewport;
    ASSERT_EQ(view->setViewport(viewport.viewportObject()), ZUtils::kSuccess);
    EXPECT_TRUE(docked());
    ASSERT_EQ(view->setViewport(nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(docked());
    // Shown a second time, so that the next step can test the other way of leaving: releasing the
    // view without first taking its viewport away.
    ASSERT_EQ(view->setViewport(viewport.viewportObject()), ZUtils::kSuccess);
    EXPECT_TRUE(docked());
    view = nullptr;
    EXPECT_FALSE(docked());
    // The diagram shows a plan of the open project, so it is released before the project is
    // closed.
    diagram = nullptr;
    entries().close();
}

// A tree display that keeps the entries added at the top.
class ListDisplay final : public ZUtils::Implement<ZStudio::TreeDisplay> {
public:
    ZUtils::Result setIcon(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result setFeatureFlags(uint32_t flags) override
    {
        features = flags;
        return ZUtils::kSuccess;
    }
    ZUtils::Result addItem(ZUtils::Unknown* parent, ZStudio::Entry* entry) override
    {
        // Every entry is expected at the top level; one added under a parent fails the test but is
        // still recorded.
        EXPECT_EQ(parent, nullptr);
        names.push_back(entry->getName());
        return ZUtils::kSuccess;
    }
    ZUtils::Result refresh() override { return ZUtils::kSuccess; }
    std::vector<std::string> names;
    uint32_t features = 0;
};

class PlanDisplay : public testing::Test {
protected:
    // Five plans and an element that is no plan.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(writeDatabase(mPath, [](ZStore::Database* database) {
            for (const char* name : {"one", "two", "three", "four", "five"})
                ASSERT_TRUE(createStored<ZShowPlan::ElementGroup>(database, name, ZShowPlan::CTimelinePlan::kCLSID));
            // Stored beside the plans to show that they are picked by kind: "cue" must not appear
            // in any list the tests compare.
            ASSERT_TRUE(createStored<ZShowPlan::Element>(database, "cue", ZShowPlan::CChangeAttributeElement::kCLSID));
        }));
        std::string problem;
        ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
    }
    // Google Test calls this even when SetUp failed, and before the members are destroyed, so the
    // project is closed while its temporary folder still exists.
    void TearDown() override { entries().close(); }

    // Must stay declared before the path, which is built from it; members are initialised in the
    // order of their declaration.
    ZTest::TempFolder mFolder;
    std::string mPath = mFolder / "plans.zml2";
};

TEST_F(PlanDisplay, FiveShowPlansTakeThreeStepsAndOneMoreToFinish)
{
    // Declared before the task that is given its address, so the task is released first.
    ListDisplay display;
    ZUtils::Ptr<ZStudio::HierBuildTaskImpl> task =
        ZUtils::make<ZStudio::HierBuildTaskImpl>(&display, entryNamed("one"));
    // Totals after each step: two plans, two more, then the single one left. That third step still
    // returns true although it adds the last plan; only a fourth, which adds nothing, returns
    // false.
    const size_t expected[] = {2, 4, 5};
    for (size_t count : expected) {
        EXPECT_TRUE(task->step());
        EXPECT_EQ(display.names.size(), count);
    }
    EXPECT_FALSE(task->step());
    EXPECT_EQ(display.names, (std::vector<std::string>{"one", "two", "three", "four", "five"}));
}

TEST_F(PlanDisplay, TheControllerFillsItsDisplayInTheBackground)
{
    ListDisplay display;
    ZUtils::Ptr<ZStudio::DiagramDisplayImpl> controller = ZUtils::make<ZStudio::DiagramDisplayImpl>();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->attach(&display), ZUtils::kSuccess);
    EXPECT_EQ(display.features, 63u);
    EXPECT_STREQ(controller->getTreeKey(), "zshowplan:tree:diagram");
    uint32_t columns = 0;
    EXPECT_STREQ(controller->getColumns(&columns)[0].heading, "Item");
    ZUtils::Ptr<ZStudio::Entry> root = entryNamed("one");
    // True when no build is under way for this root; further down, cancelling one that is under
    // way gives false.
    EXPECT_TRUE(controller->cancel(root.get()));
    ASSERT_EQ(controller->build(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(controller->taskCount(), 1u);
    // Building only queues the task. Nothing reaches the display until the background steps run in
    // the wait below.
    EXPECT_TRUE(display.names.empty());
    ASSERT_TRUE(afterPosted([&] { return controller->taskCount() == 0; }));
    EXPECT_EQ(display.names.size(), 5u);

    // A build cancelled under way adds no more.
    display.names.clear();
    ASSERT_EQ(controller->build(root.get()), ZUtils::kSuccess);
    EXPECT_FALSE(controller->cancel(root.get()));
    EXPECT_EQ(controller->taskCount(), 0u);
    // Gives Qt's events 20 ms to run, so a step still queued from the cancelled build would have
    // the chance to add names. Checking at once would prove nothing.
    QTest::qWait(20);
    EXPECT_TRUE(display.names.empty());
}

TEST_F(PlanDisplay, ReadsItsFirstTwoVersionsAndRefusesLaterOnes)
{
    ZUtils::Ptr<ZStudio::DiagramDisplayImpl> controller = ZUtils::make<ZStudio::DiagramDisplayImpl>();
    ASSERT_TRUE(controller);
    // Nothing is written to either archive, so both versions must restore without needing any
    // stored data.
    for (uint32_t version : {0u, 1u}) {
        Archive archive;
        EXPECT_EQ(controller->persist(archive.reader(), version), ZUtils::kSuccess);
    }
    Archive archive;
    // Started after the accepted versions, so it records only what the refused one logs.
    ZTest::LogRecorder log;
    EXPECT_EQ(controller->persist(archive.reader(), 2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Cannot restore DiagramDisplay version '2' - expect version 1 or earlier"), 1u);
}

} // namespace
