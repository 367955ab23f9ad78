// The Element page in the editor host as a person uses it: a plan element is selected
// in the main window, its connector list shows its connectors and connections; a
// connector renamed in place, a tag's time typed (wrong text refused) and a tag deleted
// with the Delete key are one undo step each, the list follows undo and redo, and the
// saved database read back holds the change.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

#include "ActionManagerImpl.h"
#include "ConnectorList.h"
#include "EntryManagerImpl.h"
#include "PlanFixture.h"
#include "PlanWindowFixture.h"
#include "zmessage/MessageManager.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstore/Database.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

enum Column { kId, kName, kTime, kConnection, kPointId, kPointName };

// The plan "show" holds the group "outer" (with the tag "cue") and the junction "b";
// "outer" holds the junction "a", ending at 10 s; "link" leads from a's end to b's start.
void storePagePlan(ZStore::Database* database)
{
    auto plan = PlanTest::createStored<ZShowPlan::ShowPlan>(database, "show", ZShowPlan::CTimelinePlan::kCLSID);
    auto outer = PlanTest::createStored<ZShowPlan::ElementGroup>(database, "outer", ZShowPlan::CTimelineGroup::kCLSID);
    auto a = PlanTest::createStored<ZShowPlan::Element>(database, "a", ZShowPlan::CJunctionElement::kCLSID);
    auto b = PlanTest::createStored<ZShowPlan::Element>(database, "b", ZShowPlan::CJunctionElement::kCLSID);
    auto link = PlanTest::createStored<ZShowPlan::TimeConnection>(database, "link", ZShowPlan::CTimeConnection::kCLSID);
    ASSERT_TRUE(plan && outer && a && b && link);
    plan->addChild(outer.get());
    plan->addChild(b.get());
    outer->addChild(a.get());
    PlanTest::timeConnectorOf(a.get(), ZShowPlan::kEndPoint)->setTime(ZShowPlan::Time(10000000), true);
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ASSERT_EQ(taggable.query(plan.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> cue;
    ASSERT_EQ(taggable->addTag("cue", ZShowPlan::kNoPoint, ZShowPlan::Time(0), cue.put()), ZUtils::kSuccess);
    PlanTest::timeConnectorOf(a.get(), ZShowPlan::kEndPoint)->addConnection(link.get(), 0);
    PlanTest::timeConnectorOf(b.get(), ZShowPlan::kStartPoint)->addConnection(link.get(), 1);
}

void writePagePlan(const std::string& path)
{
    PlanTest::writeDatabase(path, storePagePlan);
}

std::string storedTagName(const std::string& path)
{
    std::string name = "?";
    PlanTest::readStored<ZShowPlan::Element>(path, "show", [&](ZShowPlan::Element* plan) {
        ZUtils::Ptr<ZShowPlan::TimeConnector> tag = PlanTest::timeConnectorOf(plan, 1000);
        name = tag ? tag->getName() : "none";
    });
    return name;
}

// The connector rows: "id name time" each.
std::vector<std::string> rowsOf(QTreeWidget* list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        rows.push_back((row->text(kId) + " " + row->text(kName) + " " + row->text(kTime)).toStdString());
    }
    return rows;
}

class ElementPage : public PlanTest::PlanWindowTest {
protected:
    ElementPage() : PlanWindowTest(writePagePlan, "plan.zml2") {}

    QTreeWidget* select(const char* name)
    {
        if (!PlanWindowTest::select(name))
            return nullptr;
        return mWindow.findChild<QTreeWidget*>("connectorList");
    }
};

TEST_F(ElementPage, ListsTheConnectorsAndConnectionsOfTheSelectedElement)
{
    QTreeWidget* list = select("b");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowsOf(list), (std::vector<std::string>{"0 start 0", "1 end 0"}));
    ASSERT_EQ(list->topLevelItem(0)->childCount(), 1);
    QTreeWidgetItem* connection = list->topLevelItem(0)->child(0);
    EXPECT_EQ(connection->text(kConnection), "link");
    EXPECT_EQ(connection->text(kPointId), "1");
    list = select("show");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowsOf(list), (std::vector<std::string>{"0 start 0", "1 end 10", "1000 cue 0"}));
}

TEST_F(ElementPage, ARenameInPlaceIsOneStepAndTheListFollowsUndo)
{
    QTreeWidget* list = select("show");
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* tag = list->topLevelItem(2);
    list->setCurrentItem(tag, kName);
    list->editItem(tag, kName);
    auto* editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // A name the element has already: the next free one is given.
    QTest::keyClicks(editor, "end");
    EXPECT_EQ(editor->text().toStdString(), "end");
    // What Return does in the editor of a shown list: the view takes the text.
    QMetaObject::invokeMethod(list, "commitData", Q_ARG(QWidget*, editor));
    EXPECT_EQ(rowsOf(list).back(), "1000 end1 0");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(rowsOf(list).back(), "1000 cue 0");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(rowsOf(list).back(), "1000 end1 0");
    std::string problem;
    ASSERT_TRUE(mWindow.save(&problem)) << problem;
    EXPECT_EQ(storedTagName(mPath), "end1");
}

TEST_F(ElementPage, ATimeTypedIsClampedAndWrongTextIsRefused)
{
    QTreeWidget* list = select("show");
    ASSERT_NE(list, nullptr);
    list->topLevelItem(2)->setText(kTime, "4.5");
    EXPECT_EQ(rowsOf(list).back(), "1000 cue 4.5");
    list->topLevelItem(2)->setText(kTime, "99");
    EXPECT_EQ(rowsOf(list).back(), "1000 cue 10");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 2u);
    list->topLevelItem(2)->setText(kTime, "abc");
    EXPECT_EQ(rowsOf(list).back(), "1000 cue 10");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 2u);
}

TEST_F(ElementPage, DeleteRemovesTheSelectedTagButNoFixedConnector)
{
    QTreeWidget* list = select("show");
    ASSERT_NE(list, nullptr);
    list->setFocus();
    list->topLevelItem(1)->setSelected(true);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(rowsOf(list).size(), 3u);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);
    list->clearSelection();
    list->topLevelItem(2)->setSelected(true);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(rowsOf(list), (std::vector<std::string>{"0 start 0", "1 end 10"}));
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Remove Connector");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(rowsOf(list).size(), 3u);
}

TEST_F(ElementPage, TheListFollowsThePlansOwnMessages)
{
    QTreeWidget* list = select("show");
    ASSERT_NE(list, nullptr);
    ZUtils::Ptr<ZShowPlan::Element> plan = PlanTest::objectNamed("show");
    ASSERT_TRUE(plan);
    // Changed by the plan itself, not through the editor: the plan's notices refresh it.
    ASSERT_EQ(PlanTest::timeConnectorOf(plan.get(), 1000)->rename("go"), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
    ASSERT_EQ(taggable.query(plan.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> added;
    ASSERT_EQ(taggable->addTag("more", ZShowPlan::kNoPoint, ZShowPlan::Time(0), added.put()), ZUtils::kSuccess);
    ZMessage::CMessageManager messages;
    ASSERT_TRUE(messages);
    messages->dispatchPosted();
    EXPECT_EQ(rowsOf(list), (std::vector<std::string>{"0 start 0", "1 end 10", "1000 go 0", "1001 more 0"}));
}

TEST(ConnectorListTimes, UnsetIsShownAsUnset)
{
    using ZShowPlan::ElementHelpers::ConnectorList;
    struct Case {
        ZShowPlan::Time time;
        const char* text;
    };
    for (const Case& c : {Case{ZShowPlan::Time::unset(), "unset"}, Case{ZShowPlan::Time(1500000), "1.5"},
                          Case{ZShowPlan::Time(0), "0"}, Case{ZShowPlan::Time(-250000), "-0.25"}})
        EXPECT_EQ(ConnectorList::timeText(c.time).toStdString(), c.text);
}

} // namespace
