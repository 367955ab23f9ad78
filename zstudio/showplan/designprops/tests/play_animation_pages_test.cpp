// The pages of play-animation, puppet-mode and puppet-stop elements in the editor host
// as a person uses them: the element is selected, its page holds the rows read from
// it, a typed number or a picked choice is one undo step, input below a row's limit
// changes nothing, and the saved database read back holds the changes.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "AnimationPlanFixture.h"
#include "EntryManagerImpl.h"
#include "PlanFixture.h"
#include "PlanWindowFixture.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ZShowPlan::Time;

// Runs each test on a window over a plan written by writeAnimationPlan. A test selects an element
// by name, works the widgets of its page with typed text or key presses, and compares the
// element's own state with the host's count of undo steps. Elements are looked up by name at each
// check, so the same check still works after reopen() has loaded the saved database again. Undo
// and redo go through the host's action manager, not the page, which shows whether the page
// follows changes it did not make.
class AnimationPages : public PlanTest::PlanWindowTest {
protected:
    AnimationPages() : PlanWindowTest(PlanTest::writeAnimationPlan, "animations.zml2") {}

    void TearDown() override { closeDialogs(); }
    // A failed ASSERT in here leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to end the test as well. Widgets fetched before the call should be
    // fetched again after it.
    void reopen()
    {
        std::string problem;
        ASSERT_TRUE(mWindow.save(&problem)) << problem;
        ASSERT_TRUE(mWindow.openDatabase(mPath, &problem)) << problem;
    }
    // Puts the current item in brackets, so one comparison covers both the list and the selection:
    // "fall" and "rise" with index 1 current give {"fall", "[rise]"}. A null box gives an empty
    // list.
    static std::vector<std::string> itemsOf(QComboBox* box)
    {
        std::vector<std::string> items;
        for (int i = 0; box && i < box->count(); ++i) {
            const std::string text = box->itemText(i).toStdString();
            items.push_back(i == box->currentIndex() ? "[" + text + "]" : text);
        }
        return items;
    }
    static uint32_t steps() { return ZStudioHost::hostActions()->stepCount(); }
};

// "animation start-end" of the walker, in microseconds.
std::string walkerState()
{
    ZUtils::Ptr<ZShowPlan::PlayAnimationElement> walker =
        PlanTest::objectNamed<ZShowPlan::PlayAnimationElement>("walker");
    // A missing element becomes a text that matches no expected state, so the check fails readably
    // instead of dereferencing null.
    if (!walker)
        return "?";
    Time start, end;
    walker->getStartOffset(&start);
    walker->getEndOffset(&end);
    const uint32_t animation = walker->getAnimation();
    const std::string name = animation == PlanTest::symbolOf("rise")   ? "rise"
                             : animation == PlanTest::symbolOf("fall") ? "fall"
                                                                       : "other";
    return name + " " + std::to_string(start.value()) + "-" + std::to_string(end.value());
}

TEST_F(AnimationPages, APlayAnimationElementShowsItsAnimationsAndTakesItsWindowInSteps)
{
    ASSERT_TRUE(select("walker"));
    auto* animations = mWindow.findChild<QComboBox*>("animationCombo");
    auto* start = row<QDoubleSpinBox>(ZShowPlan::kPlayAnimationStartOffsetKey);
    auto* end = row<QDoubleSpinBox>(ZShowPlan::kPlayAnimationEndOffsetKey);
    auto* length = row<QDoubleSpinBox>(ZShowPlan::kPlayAnimationDurationKey);
    auto* speed = row<QDoubleSpinBox>(ZShowPlan::kPlayAnimationSpeedKey);
    ASSERT_TRUE(animations && start && end && length && speed);
    ASSERT_NE(row<QComboBox>(ZShowPlan::kPlayAnimationSetLinkKey), nullptr);
    EXPECT_EQ(itemsOf(animations), (std::vector<std::string>{"fall", "[rise]"}));
    EXPECT_DOUBLE_EQ(start->value(), 0.0);
    EXPECT_DOUBLE_EQ(end->value(), 4.0);
    EXPECT_DOUBLE_EQ(length->value(), 4.0);
    EXPECT_FALSE(length->isEnabled());
    EXPECT_DOUBLE_EQ(speed->value(), 1.0);

    // The row takes seconds while the element holds microseconds: 1.5 becomes 1500000, and the end
    // stays at 4000000.
    type(start, "1.5");
    EXPECT_EQ(walkerState(), "rise 1500000-4000000");
    EXPECT_EQ(steps(), 1u);
    // Below the row's minimum nothing is taken.
    type(start, "-2");
    EXPECT_EQ(walkerState(), "rise 1500000-4000000");
    EXPECT_EQ(steps(), 1u);
    // This also shows that the refused -2 left no step behind, since one undo goes straight back
    // to 0 and not to 1.5.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(walkerState(), "rise 0-4000000");
    EXPECT_DOUBLE_EQ(start->value(), 0.0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_DOUBLE_EQ(start->value(), 1.5);

    // Another animation covers itself whole, in one step that undo takes back.
    animations->setFocus();
    // Up moves from index 1, "rise", to index 0, "fall". The start of 1.5 s is not carried over:
    // the window becomes 0 to 2 s.
    QTest::keyClick(animations, Qt::Key_Up);
    EXPECT_EQ(walkerState(), "fall 0-2000000");
    EXPECT_EQ(steps(), 2u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(walkerState().substr(0, 5), "rise ");
    // Redone before saving, so that the file must hold "fall" and not the animation the plan began
    // with.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(walkerState(), "fall 0-2000000");
}

TEST_F(AnimationPages, AnElementWithoutBindingListsNothingButKeepsItsRowsAndToggle)
{
    ASSERT_TRUE(select("idle"));
    auto* animations = mWindow.findChild<QComboBox*>("animationCombo");
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(animations->count(), 0);
    EXPECT_NE(row<QDoubleSpinBox>(ZShowPlan::kPlayAnimationSpeedKey), nullptr);
    auto* toggle = mWindow.findChild<QPushButton*>("zstudio:showplan:playAnimation.edit");
    ASSERT_NE(toggle, nullptr);
    // The click alone would leave a checkable button down; it has to come back up because no
    // editor opened.
    toggle->click();
    EXPECT_FALSE(toggle->isChecked()) << "no editor without a binding";
}

TEST_F(AnimationPages, APuppetModeListsTheMachinesModesOnceAndPicksOneAStep)
{
    ASSERT_TRUE(select("mode"));
    auto* modes = mWindow.findChild<QComboBox*>("modeCombo");
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(itemsOf(modes), (std::vector<std::string>{"[<none>]", "<start>", "idle", "walk"}));
    auto mode = [] { return PlanTest::objectNamed<ZShowPlan::PuppetModeElement>("mode")->getMode(); };
    modes->setFocus();
    QTest::keyClick(modes, Qt::Key_Down);
    EXPECT_EQ(mode(), 0u) << "<start>";
    QTest::keyClick(modes, Qt::Key_Down);
    QTest::keyClick(modes, Qt::Key_Down);
    EXPECT_EQ(mode(), PlanTest::symbolOf("walk"));
    EXPECT_EQ(steps(), 3u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(mode(), PlanTest::symbolOf("idle"));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(mode(), ZShowPlan::PuppetModeElement::kNoMode);
    // One redo leaves "<start>" as the saved mode, so the reload must keep a stored 0 apart from
    // no mode at all.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(mode(), 0u);
    // The reloaded element is selected anew and the combo found again before its current item is
    // read.
    ASSERT_TRUE(select("mode"));
    EXPECT_EQ(itemsOf(mWindow.findChild<QComboBox*>("modeCombo"))[1], "[<start>]");
}

TEST_F(AnimationPages, APuppetStopElementsFlagIsClickedAStep)
{
    ASSERT_TRUE(select("halt"));
    auto* stop = row<QCheckBox>(ZShowPlan::kPuppetStopElementStopKey);
    ASSERT_NE(row<QComboBox>(ZShowPlan::kPuppetStopElementPuppetKey), nullptr);
    ASSERT_NE(stop, nullptr);
    auto halts = [] { return PlanTest::objectNamed<ZShowPlan::PuppetStopElement>("halt")->getStop(); };
    EXPECT_TRUE(stop->isChecked());
    stop->setFocus();
    // Space toggles the focused check box, here from checked to unchecked.
    QTest::keyClick(stop, Qt::Key_Space);
    EXPECT_FALSE(halts());
    EXPECT_EQ(steps(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(halts());
    EXPECT_TRUE(stop->isChecked());
    // The flag began as true, so reading false after the reload shows that the change itself was
    // saved.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_FALSE(halts());
}

} // namespace
