// The "Play Animation Editor" in the editor host: the command opens, toggles and
// closes it on an element (never on one without a binding); it previews the element
// on the host's ticks (the animated attribute moves, and stops with it); the spreadsheet
// of the chosen tracks is filled by background steps, not at once; the chosen curve is
// drawn where its values lie; offsets changed from the dialog are undo steps that the
// dialog follows; speed links map the times both ways.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

#include "ActionManagerImpl.h"
#include "AnimationPlanFixture.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "PlanFixture.h"
#include "PlanWindowFixture.h"
#include "playanimation/PlayAnimationEditorDlg.h"
#include "stdelements/PlayAnimationEditCmd.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

// Opens the editor on an element of a plan written for the test, works it through its control
// object, buttons, keys and mouse events, and compares what the views, the plan's elements and the
// host's action list then hold. Undo and redo go through the host's action manager rather than the
// dialog, so the checks after them show that the views follow changes made elsewhere. The preview
// test sends the host's ticks itself, and the tags list is read only after ZIF_PollTasks has run.
// The last test works on the speed links alone and needs no window.
extern "C" void ZIF_PollTasks();

namespace {

using ZStudio::PlayAnimationEditorDlgImpl;
using ZStudio::PlayAnimationEditorDlgHelpers::SpeedLinks;
using PlanTest::sendPeriodic;

// The base class supplies the steps the tests share: edit() runs the command on a named entry,
// shownEditor() gives the dialog on show or null, and openOn() gives the dialog opened on an
// element.
class AnimationEditor : public PlanTest::EditorDialogTest<PlayAnimationEditorDlgImpl> {
protected:
    // The tests rely on what this plan holds: "walker" is bound, runs over 4 s of animation from
    // offset 0 and has one tag, "beat", at 1 s; "idle" has no binding; "mic" has the volume that
    // the animation drives. A change to any of these changes the numbers expected below.
    AnimationEditor()
        : EditorDialogTest(PlanTest::writeAnimationPlan, "animations.zml2", ZShowPlan::kEditPlayAnimationCmdClass)
    {}

    PlayAnimationEditorDlgImpl* openWalker() { return openOn("walker", 900, 600); }
};

TEST_F(AnimationEditor, TheCommandOpensTogglesAndClosesTheEditorOfABoundElement)
{
    // A fatal assertion inside a helper returns from the helper only; the macro makes the test
    // stop here too.
    ASSERT_NO_FATAL_FAILURE(
        expectEditToggles("walker", "Play Animation Editor - walker",
                          [](PlayAnimationEditorDlgImpl* dialog) { EXPECT_TRUE(dialog->keyMode()); }));

    EXPECT_EQ(edit("idle"), ZUtils::kFailure) << "no binding";
    // Null here also means that the toggling above ended with the editor closed.
    EXPECT_EQ(shownEditor(), nullptr);
    // The command edits play-animation elements only: another object's entry opens no
    // (empty) editor.
    EXPECT_NE(edit("mic"), static_cast<ZUtils::Result>(ZUtils::kSuccess)) << "an entry of no element is taken";
    // Lets queued events run first, so that the null below does not merely come too early for an
    // editor still about to open.
    QApplication::processEvents();
    EXPECT_EQ(shownEditor(), nullptr);
}

TEST_F(AnimationEditor, TheClassOffersEditOnlyForABoundElementAndItsEditShows)
{
    ZUtils::Ptr<ZStudio::ClassDesc> description;
    ASSERT_EQ(ZStudioHost::hostEntries()->findClassDesc(ZShowPlan::CPlayAnimationElement::kCLSID, description.put()),
              ZUtils::kSuccess);
    // Joins the texts of the entries that the class adds for the element, with "-" for a null
    // item. A separator followed by Edit thus reads "-Edit", and an element that is offered
    // nothing gives "".
    auto menuOf = [&](const char* element) {
        ZUtils::Ptr<ZStudioHost::ContextMenuImpl> menu = ZUtils::make<ZStudioHost::ContextMenuImpl>();
        description->addContextCommands(PlanTest::entryNamed(element), menu.get());
        std::string texts;
        for (const auto& item : menu->items)
            texts += item ? item->text : "-";
        return texts;
    };
    EXPECT_EQ(menuOf("walker"), "-Edit");
    EXPECT_EQ(menuOf("idle"), "");
    // The second round is the point: the command would close an open editor, while the Edit verb
    // has to leave it showing.
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(description->activateObject(PlanTest::entryNamed("walker"), ZStudio::kEditVerb, nullptr),
                  ZUtils::kSuccess);
    EXPECT_NE(shownEditor(), nullptr) << "Edit always shows";
}

TEST_F(AnimationEditor, DeleteRemovesTheSelectedTagAsAStepAndEscapeKeepsTheDialog)
{
    PlayAnimationEditorDlgImpl* dialog = openWalker();
    ASSERT_NE(dialog, nullptr);
    // Delete acts on the selected tag, so one is selected first; this id is that of the element's
    // only tag.
    dialog->control()->setSelectedTag(ZShowPlan::kFirstTagPoint);
    QTest::keyClick(dialog, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u) << "Delete with Shift does nothing";
    // A QDialog is rejected on Escape by default. Here the same dialog must stay on show, and the
    // tag must stay selected, since the next Delete still has to remove it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(shownEditor(), dialog);
    QTest::keyClick(dialog, Qt::Key_Delete);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ZIF_PollTasks();
    EXPECT_EQ(dialog->tagsList()->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog->graphEditor()->tags().empty());
}

TEST_F(AnimationEditor, ThePreviewPlaysTheElementOnTheHostsTicks)
{
    PlayAnimationEditorDlgImpl* dialog = openWalker();
    ASSERT_NE(dialog, nullptr);
    ZStudio::PlayAnimationEditorDlgHelpers::AnimationControl* control = dialog->control();
    ASSERT_NE(control, nullptr);
    dialog->form().playButton_->click();
    EXPECT_EQ(control->playState(), control->kPlaying);
    // Two ticks of 0.5 s put the preview at 1 s, halfway along the 2 s segment, hence the volume
    // halfway between -10 and -20.
    sendPeriodic(0.5f);
    sendPeriodic(0.5f);
    EXPECT_NEAR(control->selectedTime(), 1.0f, 1e-4f);
    // rise: -10 at 0 s to -20 at 2 s.
    EXPECT_NEAR(PlanTest::volumeOf("mic"), -15.0f, 0.05f);
    dialog->form().pauseButton_->click();
    sendPeriodic(0.5f);
    EXPECT_NEAR(control->selectedTime(), 1.0f, 1e-4f) << "paused";
    dialog->form().stopButton_->click();
    EXPECT_EQ(control->selectedTime(), 0.0f);
    // The volume that stopping leaves behind is taken as it is; the check is only that a further
    // tick no longer changes it.
    const float stopped = PlanTest::volumeOf("mic");
    sendPeriodic(0.5f);
    EXPECT_FLOAT_EQ(PlanTest::volumeOf("mic"), stopped) << "no longer driven";

    // Played to its end, the preview stops by itself at the start.
    dialog->form().playButton_->click();
    // Nine ticks make 4.5 s, which passes the end of the 4 s animation, so the stop is reached
    // without the stop button.
    for (int i = 0; i < 9; ++i)
        sendPeriodic(0.5f);
    EXPECT_EQ(control->playState(), control->kStopped);
    EXPECT_EQ(control->selectedTime(), 0.0f);
}

TEST_F(AnimationEditor, TheSpreadsheetOfTheChosenTracksFillsInBackgroundSteps)
{
    PlayAnimationEditorDlgImpl* dialog = openWalker();
    ASSERT_NE(dialog, nullptr);
    auto* selector = dialog->trackSelector();
    auto* sheet = dialog->spreadsheet();
    ASSERT_TRUE(selector && sheet);
    ASSERT_EQ(selector->topLevelItemCount(), 1);
    QTreeWidgetItem* slot = selector->topLevelItem(0);
    EXPECT_EQ(slot->text(0).toStdString(), "slot: 0");
    ASSERT_EQ(slot->childCount(), 2);
    // Choosing the slot chooses its tracks.
    slot->setSelected(true);
    EXPECT_EQ(selector->selection().size(), 2u);
    // Held, so that a later build cannot be made at its address.
    const ZUtils::Ptr<ZStudio::BackgroundTask> task(dialog->buildTask());
    // Choosing the tracks must already have started a build, though the sheet stays empty until
    // the task is stepped.
    ASSERT_TRUE(task);
    EXPECT_EQ(sheet->rowCount(), 0) << "nothing is built at once";
    // Starts at 1 so that the last call, which returns false and does not enter the loop body, is
    // counted as well: seven calls that return true and that one make 8.
    int steps = 1;
    while (task->step())
        ++steps;
    // Clear, two tracks' times and the end of them, the columns, two tracks' rows, and
    // the answer that it is done.
    EXPECT_EQ(steps, 8);
    ASSERT_EQ(sheet->columnCount(), 4);
    QStringList times;
    for (int column = 0; column < 4; ++column)
        times << sheet->horizontalHeaderItem(column)->text();
    // The columns are the key times of both tracks merged and sorted, with a shared time shown
    // once; a track without a key at a column's time has no item there.
    EXPECT_EQ(times.join(' ').toStdString(), "0 1 2 4");
    ASSERT_EQ(sheet->rowCount(), 2);
    // The order of the two rows is not fixed, so the pan row is looked up by its header and the
    // other one is 1 - pan. Columns count from 0: column 1 is 1 s, column 2 is 2 s and column 3 is
    // 4 s.
    int pan = sheet->verticalHeaderItem(0)->text().startsWith("[pan") ? 0 : 1;
    EXPECT_EQ(sheet->item(pan, 1)->text().toStdString(), "-0.5");
    EXPECT_EQ(sheet->item(pan, 2), nullptr) << "pan has no key at 2 s";
    EXPECT_EQ(sheet->item(1 - pan, 3)->text().toStdString(), "-30");
    EXPECT_EQ(sheet->item(1 - pan, 1), nullptr);
    // A new choice replaces the running build.
    slot->setSelected(false);
    // Deselecting the slot changes the choice, so the dialog must have let go of the task that was
    // built for the old one.
    EXPECT_NE(dialog->buildTask(), task.get());
}

TEST_F(AnimationEditor, TheChosenCurveIsDrawnWhereItsValuesLie)
{
    PlayAnimationEditorDlgImpl* dialog = openWalker();
    ASSERT_NE(dialog, nullptr);
    auto* selector = dialog->trackSelector();
    auto* graph = dialog->graphEditor();
    ASSERT_TRUE(selector && graph);
    // Finds the track by the start of its name, as its place under the slot is not relied on. Only
    // this curve may be drawn, or another could colour the points probed below.
    for (int i = 0; i < selector->topLevelItem(0)->childCount(); ++i) {
        QTreeWidgetItem* track = selector->topLevelItem(0)->child(i);
        if (track->text(0).startsWith("pan"))
            track->setSelected(true);
    }
    ASSERT_EQ(graph->shownTracks().size(), 1u);
    graph->resetView();
    // The lane's widget coordinates are used directly as pixels of this picture, which holds at a
    // device pixel ratio of 1.
    const QImage picture = graph->grab().toImage();
    // pan: 0.5 at 0 s to -0.5 at 1 s, drawn in the first component's colour (red).
    auto reddest = [&](int x, int y) {
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor colour = picture.pixelColor(x + dx, y + dy);
                best = std::max(best, colour.red() - std::max(colour.green(), colour.blue()));
            }
        return best;
    };
    const auto& lane = graph->lane();
    // The curve falls by 1 per second from 0.5, so it passes 0 at 0.5 s and 0.25 at 0.25 s. The
    // third probe, 0.6 at 0.5 s, lies above every value of the curve.
    EXPECT_GT(reddest(lane.timeToX(0.5f), lane.valueToY(0.0f)), 100);
    EXPECT_GT(reddest(lane.timeToX(0.25f), lane.valueToY(0.25f)), 100);
    EXPECT_LT(reddest(lane.timeToX(0.5f), lane.valueToY(0.6f)), 50) << "nothing where the curve is not";
}

TEST_F(AnimationEditor, OffsetsChangedFromTheDialogAreUndoStepsTheViewsFollow)
{
    PlayAnimationEditorDlgImpl* dialog = openWalker();
    ASSERT_NE(dialog, nullptr);
    auto* control = dialog->control();
    auto* graph = dialog->graphEditor();
    ASSERT_TRUE(control && graph);
    EXPECT_EQ(graph->endOffset(), 4.0f);
    control->setStartOffset(1.0f);
    ZShowPlan::Time start;
    PlanTest::objectNamed<ZShowPlan::PlayAnimationElement>("walker")->getStartOffset(&start);
    // Plan times count microseconds, so 1 s is 1000000.
    EXPECT_EQ(start.value(), 1000000);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_EQ(graph->startOffset(), 1.0f);
    EXPECT_EQ(control->selectedTime(), 1.0f) << "the selection stays inside the element";
    // The end is already at 4, so the clamped request changes nothing. It must not record a step
    // either: the single undo below has to take back the start offset.
    control->setEndOffset(9.0f);
    EXPECT_EQ(graph->endOffset(), 4.0f) << "kept within the animation";
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(graph->startOffset(), 0.0f);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(graph->startOffset(), 1.0f);
}

TEST_F(AnimationEditor, TheTagsListShowsTheElementsTagsAndCreatesOneAsAStep)
{
    PlayAnimationEditorDlgImpl* dialog = openWalker();
    ASSERT_NE(dialog, nullptr);
    auto* tags = dialog->tagsList();
    ASSERT_NE(tags, nullptr);
    ASSERT_EQ(tags->topLevelItemCount(), 1);
    EXPECT_EQ(tags->topLevelItem(0)->text(0).toStdString(), "1.0000");
    EXPECT_EQ(tags->topLevelItem(0)->text(1).toStdString(), "beat");
    dialog->control()->setSelectedTime(2.5f);
    dialog->form().addTagButton_->click();
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ZIF_PollTasks();
    ASSERT_EQ(tags->topLevelItemCount(), 2);
    EXPECT_EQ(tags->topLevelItem(1)->text(0).toStdString(), "2.5000");
    EXPECT_EQ(dialog->graphEditor()->tags().size(), 2u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ZIF_PollTasks();
    EXPECT_EQ(tags->topLevelItemCount(), 1);
}

// A move of the mouse over the widget (the test's cursor moves no pointer of the
// offscreen platform).
void moveMouse(QWidget* widget, const QPoint& at, Qt::MouseButtons held)
{
    // For a move Qt expects no causing button, only the ones held down: none for hovering, the
    // left one for a drag. sendEvent delivers it before returning, so the next line sees its
    // effect.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// "anim>playback ..." of the links.
std::string linksOf(const SpeedLinks& links)
{
    std::string text;
    // Times are printed in their shortest form, so links 0 to 0 and 4 to 8 read "0>0 4>8".
    for (const auto& [anim, playback] : links.links())
        text += (text.empty() ? "" : " ") + QString::number(anim).toStdString() + ">" +
                QString::number(playback).toStdString();
    return text;
}

TEST_F(AnimationEditor, SpeedLinksAddedOrDraggedAreUndoStepsWhileTheDialogIsOpen)
{
    PlayAnimationEditorDlgImpl* dialog = openWalker();
    ASSERT_NE(dialog, nullptr);
    auto* control = dialog->control();
    auto* speed = dialog->speedGraph();
    ASSERT_TRUE(control && speed);
    EXPECT_EQ(linksOf(control->links()), "0>0 4>4") << "the identity over the animation";
    control->setSelectedTime(2.0f);
    // The new link is placed on the current mapping, 2 to 2 on the identity, so adding it does not
    // change the playback.
    dialog->form().addThingButton_->click();
    EXPECT_EQ(linksOf(dialog->graphEditor()->links()), "0>0 2>2 4>4");
    ASSERT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(linksOf(speed->links()), "0>0 4>4");

    // The segment of slope 1 dragged up to slope 2 moves the later link.
    const auto& lane = speed->lane();
    // The speed graph plots slope over animation time, so the one segment from 0 to 4 lies at
    // height 1, and 2 s is its middle.
    const QPoint onSegment(lane.timeToX(2.0f), lane.valueToY(1.0f));
    moveMouse(speed, onSegment, Qt::NoButton);
    // repaint() paints at once, where update() would wait for the event loop, so the widget has
    // drawn itself with the pointer over the segment before the press arrives.
    speed->repaint();
    QTest::mousePress(speed, Qt::LeftButton, Qt::NoModifier, onSegment);
    moveMouse(speed, QPoint(onSegment.x(), lane.valueToY(2.0f)), Qt::LeftButton);
    QTest::mouseRelease(speed, Qt::LeftButton, Qt::NoModifier, QPoint(onSegment.x(), lane.valueToY(2.0f)));
    // At slope 2 the 4 s of animation span 8 s of playback, counted from the earlier link, which
    // stays at 0.
    EXPECT_EQ(linksOf(control->links()), "0>0 4>8");
    EXPECT_EQ(linksOf(dialog->graphEditor()->links()), "0>0 4>8");
    // The added link was undone before the drag, so the count is 1 again rather than 2.
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u) << "the drag is one step";
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(linksOf(speed->links()), "0>0 4>4");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(linksOf(control->links()), "0>0 4>8");
}

TEST_F(AnimationEditor, DraggingTheStartHandleIsOneStepThatKeepsTheTagsInPlace)
{
    PlayAnimationEditorDlgImpl* dialog = openWalker();
    ASSERT_NE(dialog, nullptr);
    auto* graph = dialog->graphEditor();
    ASSERT_NE(graph, nullptr);
    graph->resetView();
    const auto& lane = graph->lane();
    // The handle is gripped 4 pixels left of the start and just above the bottom of the plot. The
    // view is reset first so that these positions come from the full range.
    const QPoint handle(lane.timeToX(0.0f) - 4, lane.plotRect().bottom() - 2);
    moveMouse(graph, handle, Qt::NoButton);
    graph->repaint();
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, handle);
    // Two moves before the release, so that a step recorded for each move would show in the count
    // below.
    for (float start : {0.2f, 0.5f})
        moveMouse(graph, QPoint(lane.timeToX(start), handle.y()), Qt::LeftButton);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, QPoint(lane.timeToX(0.5f), handle.y()));
    ZShowPlan::Time start;
    PlanTest::objectNamed<ZShowPlan::PlayAnimationElement>("walker")->getStartOffset(&start);
    // The mouse lands on whole pixels, so the start only comes close to 0.5 s.
    EXPECT_NEAR(start.toSeconds(), 0.5f, 0.02f);
    // The tag 1 s into the animation stays there: 0.5 s into the element.
    ZShowPlan::Time beat;
    PlanTest::timeConnectorOf("walker", ZShowPlan::kFirstTagPoint)->getTime(&beat);
    // Measured against the start actually reached, so pixel rounding drops out: a start of 0.51 s
    // expects the tag at 0.49 s.
    EXPECT_NEAR(beat.toSeconds(), 1.0f - start.toSeconds(), 0.001f);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    PlanTest::objectNamed<ZShowPlan::PlayAnimationElement>("walker")->getStartOffset(&start);
    EXPECT_EQ(start.value(), 0);
    EXPECT_EQ(PlanTest::timeOf("walker", ZShowPlan::kFirstTagPoint), 1000000);
}

TEST(SpeedLinks, MapBothWaysAndHoldPastTheEnds)
{
    SpeedLinks links;
    // With fewer than two links there is no slope to follow, and both directions answer 0.
    EXPECT_EQ(links.animToPlayback(3.0f), 0.0f) << "no links";
    links.add(0.0f, 0.0f);
    EXPECT_EQ(links.animToPlayback(3.0f), 0.0f) << "one link";
    EXPECT_EQ(links.playbackToAnim(3.0f), 0.0f);
    links.add(4.0f, 2.0f);
    // The refused link must leave the first one as it was: the cases below still expect 4 to map
    // to 2.
    EXPECT_FALSE(links.add(4.0f, 9.0f)) << "one link per animation time";
    // The links 0 to 0 and 4 to 2 give a slope of 0.5. Before the first link that slope carries
    // on, so -2 maps to -1, whereas past the last link the playback time stays at 2.
    const struct {
        float anim, playback;
    } cases[] = {{1.0f, 0.5f}, {4.0f, 2.0f}, {-2.0f, -1.0f}};
    for (const auto& row : cases) {
        EXPECT_FLOAT_EQ(links.animToPlayback(row.anim), row.playback) << row.anim;
        EXPECT_FLOAT_EQ(links.playbackToAnim(row.playback), row.anim) << row.playback;
    }
    EXPECT_FLOAT_EQ(links.animToPlayback(6.0f), 2.0f) << "past the last link";
    // Moves the link's animation time from 4 to 8 and keeps its playback time of 2. The slope
    // drops to 0.25, so 4 now maps to 1.
    links.move(4.0f, 8.0f);
    EXPECT_FLOAT_EQ(links.animToPlayback(4.0f), 1.0f);
}

} // namespace
