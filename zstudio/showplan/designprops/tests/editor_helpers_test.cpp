// The element editor dialogs' helpers: the grid steps of the time graphs, the plot of
// a lane with and without its frame and ruler, and the playback buttons following a
// state without telling it twice.
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "editordlg/GraphLanes.h"
#include "editordlg/PlaybackButtons.h"

namespace {

using ZStudio::EditorDlgHelpers::GraphLane;

TEST(GraphLanes, TheGridStepIsTheFirstOfOneTwoFiveThatSpansTheDistance)
{
    // A step of 5 times a power of ten is split into 5 parts and a step of 1 or 2 into 4, so a
    // span of 3 gives step 5 with 5 parts, and 11 passes 10 and gives 20 with 4.
    const struct {
        float span;
        float step;
        int parts;
    } cases[] = {{0.03f, 0.05f, 5}, {3.0f, 5.0f, 5}, {1.5f, 2.0f, 4}, {1.0f, 1.0f, 4}, {11.0f, 20.0f, 4}};
    for (const auto& row : cases) {
        const float step = ZStudio::EditorDlgHelpers::tickStep(row.span);
        EXPECT_FLOAT_EQ(step, row.step) << row.span;
        EXPECT_EQ(ZStudio::EditorDlgHelpers::tickSubdivisions(step, true), row.parts) << row.span;
        EXPECT_EQ(ZStudio::EditorDlgHelpers::tickSubdivisions(step, false), 1);
    }
}

TEST(GraphLanes, APlotLeavesRoomForTheFrameAndTheRuler)
{
    // The rectangle is given by its corner coordinates, both inclusive, so without a frame the
    // plot is the same 0..199 by 0..99.
    GraphLane lane;
    lane.setRect(0, 0, 199, 99);
    lane.setHasFrame(false);
    EXPECT_EQ(lane.plotRect(), QRect(QPoint(0, 0), QPoint(199, 99)));
    lane.setHasFrame(true);
    lane.setShowsRuler(true);
    // The frame takes one pixel at the bottom, which leaves the ruler ending at 98, and the plot
    // ends above the ruler.
    EXPECT_EQ(lane.plotRect().bottom(), 99 - 2 - GraphLane::rulerHeight());
    EXPECT_EQ(lane.rulerRect().bottom(), 98);
    lane.setRange(0.0f, -1.0f, 4.0f, 1.0f);
    EXPECT_EQ(lane.timeToX(0.0f), lane.plotRect().left());
    EXPECT_EQ(lane.timeToX(4.0f), lane.plotRect().right());
    EXPECT_EQ(lane.valueToY(-1.0f), lane.plotRect().bottom());
    // Four seconds over nearly 200 pixels is about 0.02 s a pixel, so the way through a whole
    // pixel can lose that much.
    EXPECT_NEAR(lane.xToTime(lane.timeToX(2.5f)), 2.5f, 0.02f);
    // Centring keeps the span of 4 s, so the start is 10 - 2 = 8; zooming by 0.5 then halves the
    // span to 2 s.
    lane.centreOn(10.0f);
    EXPECT_FLOAT_EQ(lane.tStart(), 8.0f);
    lane.zoomTime(0.5f);
    EXPECT_FLOAT_EQ(lane.tEnd() - lane.tStart(), 2.0f);
}

TEST(PlaybackButtons, FollowTheStateAndTellEachChangeOnce)
{
    QPushButton play, pause, stop;
    ZStudio::EditorDlgHelpers::PlaybackButtonsManager buttons(&play, &pause, &stop, nullptr, "buttons");
    QSignalSpy stopped(&buttons, &ZStudio::EditorDlgHelpers::PlaybackButtonsManager::setStopped);
    QSignalSpy playing(&buttons, &ZStudio::EditorDlgHelpers::PlaybackButtonsManager::setPlaying);
    EXPECT_TRUE(stop.isChecked());
    EXPECT_FALSE(pause.isEnabled());
    buttons.onSetStopped();
    EXPECT_EQ(stopped.count(), 0) << "stopped already";
    play.click();
    EXPECT_EQ(playing.count(), 1);
    EXPECT_TRUE(pause.isEnabled());
    // The click has already set the playing state, so hearing it again from outside must not raise
    // a second signal.
    buttons.onSetPlaying();
    EXPECT_EQ(playing.count(), 1);
    stop.click();
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(play.isChecked());
}

} // namespace
