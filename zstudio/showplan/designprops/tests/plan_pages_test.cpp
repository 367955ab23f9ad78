// The pages of time elements, time connections and connections in the editor host as
// a person uses them: an object is selected in the main window, its page shows the
// rows read from the object (read-only where they cannot change), a number typed into
// an editable row is one undo step, undo and redo show in the row, and the saved
// database read back holds the change.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "MenuFixture.h"
#include "PlanFixture.h"
#include "PlanWindowFixture.h"
#include "zmessage/Field.h"
#include "zscene/Node.h"
#include "zshell/Attribute.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

class PlanPages : public PlanTest::PlanWindowTest {
protected:
    PlanPages() : PlanWindowTest(PlanTest::writePlan, "plan.zml2") {}
};

TEST_F(PlanPages, ATimeElementShowsItsTimesReadOnly)
{
    ASSERT_TRUE(select("a"));
    QDoubleSpinBox* start = row(ZShowPlan::kTimeElementStartTimeKey);
    QDoubleSpinBox* end = row(ZShowPlan::kTimeElementEndTimeKey);
    QDoubleSpinBox* duration = row(ZShowPlan::kTimeElementDurationKey);
    ASSERT_TRUE(start && end && duration);
    EXPECT_DOUBLE_EQ(start->value(), 5.0);
    EXPECT_DOUBLE_EQ(end->value(), 10.0);
    EXPECT_DOUBLE_EQ(duration->value(), 5.0);
    // A junction's duration follows its connectors.
    for (QDoubleSpinBox* box : {start, end, duration})
        EXPECT_FALSE(box->isEnabled());
}

TEST_F(PlanPages, ATypedDurationIsOneStepAndIsSaved)
{
    ASSERT_TRUE(select("fade"));
    QDoubleSpinBox* duration = row(ZShowPlan::kTimeElementDurationKey);
    QDoubleSpinBox* end = row(ZShowPlan::kTimeElementEndTimeKey);
    ASSERT_TRUE(duration && end);
    EXPECT_DOUBLE_EQ(duration->value(), 2.0);
    ASSERT_TRUE(duration->isEnabled());
    type(duration, "3.5");
    EXPECT_EQ(PlanTest::timeOf("fade", ZShowPlan::kEndPoint), 3500000);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(PlanTest::timeOf("fade", ZShowPlan::kEndPoint), 2000000);
    EXPECT_DOUBLE_EQ(duration->value(), 2.0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_DOUBLE_EQ(duration->value(), 3.5);
    std::string problem;
    ASSERT_TRUE(mWindow.save(&problem)) << problem;
    EXPECT_EQ(PlanTest::storedDuration<ZShowPlan::TimeElement>(mPath, "fade"), 3500000);
}

TEST_F(PlanPages, ATimeConnectionShowsItsEndsAndTakesATypedDuration)
{
    ASSERT_TRUE(select("link"));
    QDoubleSpinBox* from = row(ZShowPlan::kTimeConnectionFromTimeKey);
    QDoubleSpinBox* to = row(ZShowPlan::kTimeConnectionToTimeKey);
    QDoubleSpinBox* duration = row(ZShowPlan::kTimeConnectionDurationKey);
    ASSERT_TRUE(from && to && duration);
    EXPECT_DOUBLE_EQ(from->value(), 10.0);
    EXPECT_DOUBLE_EQ(to->value(), 10.0);
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(to->isEnabled());
    ASSERT_TRUE(duration->isEnabled());
    type(duration, "1.5");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_DOUBLE_EQ(duration->value(), 0.0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_DOUBLE_EQ(duration->value(), 1.5);
    std::string problem;
    ASSERT_TRUE(mWindow.save(&problem)) << problem;
    EXPECT_EQ(PlanTest::storedDuration<ZShowPlan::TimeConnection>(mPath, "link"), 1500000);
}

// The rows of the points list: "id name element connector-name connector-id" each.
std::vector<std::string> rowsOf(QTreeWidget* list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts << row->text(column);
        rows.push_back(texts.join(' ').toStdString());
    }
    return rows;
}

TEST_F(PlanPages, AConnectionListsItsPoints)
{
    ASSERT_TRUE(select("link"));
    auto* points = mWindow.findChild<QTreeWidget*>("pointList");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(rowsOf(points), (std::vector<std::string>{"0 from a end 1", "1 to b start 0"}));
    ASSERT_TRUE(select("spare"));
    points = mWindow.findChild<QTreeWidget*>("pointList");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(rowsOf(points), (std::vector<std::string>{"0 from   ", "1 to   "}));
}

// The hide-node element's node and flag as the plan reads them: "lamp hide" or "- show".
std::string hiderState()
{
    ZUtils::Ptr<ZShowPlan::HideNodeElement> hider = PlanTest::objectNamed<ZShowPlan::HideNodeElement>("hider");
    if (!hider)
        return "?";
    ZUtils::Ptr<ZScene::Node> node;
    hider->getNode(node.put());
    return PlanTest::nameOf(node.get()) + (hider->getHide() ? " hide" : " show");
}

TEST_F(PlanPages, AHideNodeElementsNodeIsPickedAndItsFlagClicked)
{
    ASSERT_TRUE(select("hider"));
    auto* node = row<QComboBox>(ZShowPlan::kHideNodeElementNodeKey);
    auto* hide = row<QCheckBox>(ZShowPlan::kHideNodeElementHideKey);
    ASSERT_TRUE(node && hide);
    EXPECT_EQ(hiderState(), "- hide");
    EXPECT_TRUE(hide->isChecked());
    // Only scene nodes are offered.
    ASSERT_EQ(node->count(), 3);
    EXPECT_TRUE(node->itemText(1).startsWith("lamp"));
    EXPECT_TRUE(node->itemText(2).startsWith("mic"));
    node->setFocus();
    QTest::keyClick(node, Qt::Key_Down);
    EXPECT_EQ(hiderState(), "lamp hide");
    hide->setFocus();
    QTest::keyClick(hide, Qt::Key_Space);
    EXPECT_EQ(hiderState(), "lamp show");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 2u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(hide->isChecked());
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(hiderState(), "- hide");
    EXPECT_EQ(node->currentIndex(), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(hiderState(), "lamp hide");
}

// The items of a combo box, the current one in brackets.
std::vector<std::string> itemsOf(QComboBox* box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) {
        const std::string text = box->itemText(i).toStdString();
        items.push_back(i == box->currentIndex() ? "[" + text + "]" : text);
    }
    return items;
}

// What the change-attribute element holds: "<object> <symbol>/<slot> <target>".
std::string fadeState()
{
    ZUtils::Ptr<ZShowPlan::ChangeAttributeElement> fade =
        PlanTest::objectNamed<ZShowPlan::ChangeAttributeElement>("fade");
    if (!fade)
        return "?";
    ZUtils::Ptr<ZShell::AttributeProvider> object;
    fade->getAttributeProvider(object.put());
    ZShowPlan::AttributeId key;
    fade->getAttributeId(&key);
    ZUtils::Ptr<ZMessage::Field> target;
    fade->getTargetValue(target.put());
    ZUtils::CSymbolManager symbols;
    return PlanTest::nameOf(object.get()) + " " + (key.symbol ? symbols->name(key.symbol) : "0") + "/" +
           std::to_string(key.slot) + " " + (target ? std::to_string(target->getFloat()) : "-");
}

TEST_F(PlanPages, AChangeAttributeElementsTargetIsChosenAndTypedInItsType)
{
    ASSERT_TRUE(select("fade"));
    auto* objects = row<QComboBox>(ZShowPlan::kChangeAttributeObjectKey);
    auto* slot = mWindow.findChild<QComboBox*>(ZShowPlan::kChangeAttributeSlotIdKey);
    auto* attribute = mWindow.findChild<QComboBox*>(ZShowPlan::kChangeAttributeAttrIdKey);
    auto* target = mWindow.findChild<QWidget*>(ZShowPlan::kChangeAttributeTargetKey);
    ASSERT_TRUE(objects && slot && attribute && target);
    // Without an object there is nothing to choose and nothing to edit.
    EXPECT_EQ(itemsOf(slot), (std::vector<std::string>{"[<choose>]"}));
    EXPECT_EQ(itemsOf(attribute), (std::vector<std::string>{"[<unlisted>]"}));
    EXPECT_EQ(target->findChild<QDoubleSpinBox*>(), nullptr);
    EXPECT_EQ(fadeState(), "- 0/0 -");

    // Only objects with attributes are offered; the microphone is picked by its name.
    EXPECT_EQ(itemsOf(objects), (std::vector<std::string>{"[<none>]", "lamp (Transform)", "mic (Microphone)"}));
    objects->setFocus();
    QTest::keyClicks(objects, "m");
    EXPECT_EQ(fadeState().substr(0, 4), "mic ");
    EXPECT_EQ(itemsOf(slot), (std::vector<std::string>{"<choose>", "[0]"}));
    ASSERT_EQ(attribute->count(), 2);
    EXPECT_EQ(attribute->currentIndex(), 0);
    EXPECT_TRUE(attribute->itemText(1).endsWith("[0]")) << attribute->itemText(1).toStdString();

    attribute->setFocus();
    QTest::keyClick(attribute, Qt::Key_Down);
    EXPECT_EQ(attribute->currentIndex(), 1);
    QDoubleSpinBox* number = target->findChild<QDoubleSpinBox*>();
    ASSERT_NE(number, nullptr);
    const std::string chosen = fadeState();
    type(number, "0.25");
    EXPECT_EQ(fadeState().substr(fadeState().rfind(' ')), " 0.250000") << fadeState();
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 3u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(fadeState(), chosen);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(attribute->currentIndex(), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(fadeState(), "- 0/0 -");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    const std::string changed = fadeState();
    EXPECT_EQ(changed.substr(changed.rfind(' ')), " 0.250000");
    std::string problem;
    ASSERT_TRUE(mWindow.save(&problem)) << problem;
    ASSERT_TRUE(mWindow.openDatabase(mPath, &problem)) << problem;
    EXPECT_EQ(fadeState(), changed);
}

// The plan commands act on the arguments a page, a context menu or a diagram tool
// gives them, never on the selection alone: the Commands menu, run with the selected
// object, leaves each of them disabled for every kind of plan object.
TEST_F(PlanPages, TheCommandsMenuLeavesThePlanCommandsDisabledForEachKindOfObject)
{
    auto enabled = [&](const char* text) {
        QMenu menu;
        for (QAction* action : mWindow.fillCommands(&menu))
            if (action->text().section('\t', 0, 0) == text)
                return action->isEnabled() ? 1 : 0;
        return -1;
    };
    // A plan, a group, a junction, a change-attribute element, a time connection, a
    // hide-node element.
    for (const char* selected : {"show", "outer", "a", "fade", "link", "hider"}) {
        SCOPED_TRACE(selected);
        ASSERT_TRUE(select(selected));
        for (const std::string& command : PlanTest::planCommandTexts())
            EXPECT_NE(enabled(command.c_str()), 1) << command;
    }
    // The menu lists them: they are disabled, not missing.
    EXPECT_EQ(enabled("Remove Element"), 0);
    EXPECT_EQ(enabled("Merge"), 0);
}

} // namespace
