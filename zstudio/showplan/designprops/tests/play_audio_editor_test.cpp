// The "Play 2D Audio Editor" in the editor host: the command (and the page's toggle)
// opens, toggles and closes it on an element with a sample, never on one without;
// the waveform draws one lane per channel of the sample read through the audio
// library's reader, its peaks where the sample's are; the position label shows the
// selected time and nothing while a tag is selected; the Split button splits at the
// selection in one step.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>

#include "ActionManagerImpl.h"
#include "AudioPlanFixture.h"
#include "EntryManagerImpl.h"
#include "PlanFixture.h"
#include "PlanWindowFixture.h"
#include "play2daudio/PlayAudioEditorDlg.h"
#include "stdelements/Play2DAudioEditCmd.h"
#include "zmessage/Message.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ZStudio::PlayAudioEditorDlgImpl;

class AudioEditor : public PlanTest::EditorDialogTest<PlayAudioEditorDlgImpl> {
protected:
    AudioEditor() : EditorDialogTest(PlanTest::writeAudioPlan, "audio.zml2", ZShowPlan::kEditPlay2DAudioCmdClass) {}

    PlayAudioEditorDlgImpl* openVoice() { return openOn("voice", 900, 700); }
};

TEST_F(AudioEditor, TheCommandOpensTogglesAndClosesTheEditorOfAnElementWithASample)
{
    ASSERT_NO_FATAL_FAILURE(expectEditToggles("voice", "Play 2D Audio Editor - voice"));
    EXPECT_EQ(edit("empty"), ZUtils::kInvalidData) << "no sample";
    EXPECT_EQ(shownEditor(), nullptr);
}

TEST_F(AudioEditor, TheWaveformDrawsALanePerChannelWithTheSamplesPeaks)
{
    PlayAudioEditorDlgImpl* dialog = openVoice();
    ASSERT_NE(dialog, nullptr);
    ZStudio::PlayAudioEditorDlgHelpers::WaveformDisplay* display = dialog->waveform();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(dialog->control()->sampleData().channels(), 2);
    EXPECT_EQ(dialog->control()->sampleData().rate(), PlanTest::kStereoRate);
    const ZStudio::EditorDlgHelpers::GraphLanes& lanes = display->lanes();
    ASSERT_EQ(lanes.laneCount(), 2);
    EXPECT_FLOAT_EQ(lanes.lane(0).tStart(), -1.2f) << "10 % of the 12 s empty on either side";
    EXPECT_TRUE(dialog->form().superimposeButton_->isEnabled()) << "stereo";
    const QImage picture = display->grab().toImage();
    if (const char* keep = getenv("Z_KEEP_WAVEFORM"))
        picture.save(keep);
    const QColor background = picture.pixelColor(lanes.plotRect(0).left() + 1, lanes.plotRect(0).top() + 1);
    // The highest (or lowest) drawn pixel of the columns about a sample time in a lane
    // (a column whose extremes share a pixel, as at a peak, draws nothing).
    auto extent = [&](float time, int lane, bool top) {
        const QRect plot = lanes.plotRect(lane);
        for (int i = 0; i < plot.height(); ++i) {
            const int y = top ? plot.top() + i : plot.bottom() - i;
            for (int x = lanes.timeToX(time) - 2; x <= lanes.timeToX(time) + 2; ++x) {
                const QColor colour = picture.pixelColor(x, y);
                if (colour != background && colour.saturation() > 60)
                    return y;
            }
        }
        return -1;
    };
    // Left: a 1 Hz sine at half of full scale; right: 2 Hz at a quarter.
    const struct {
        float time;
        int lane;
        bool top;
        float value;
    } peaks[] = {{3.25f, 0, true, 0.5f},
                 {3.75f, 0, false, -0.5f},
                 {8.25f, 0, true, 0.5f},
                 {3.125f, 1, true, 0.25f},
                 {3.375f, 1, false, -0.25f}};
    for (const auto& peak : peaks)
        EXPECT_NEAR(extent(peak.time, peak.lane, peak.top), lanes.valueToY(peak.value, peak.lane), 2)
            << peak.time << " s in lane " << peak.lane;
    // Before the first sample nothing is drawn.
    EXPECT_EQ(extent(-0.5f, 0, true), -1);
}

TEST_F(AudioEditor, ThePositionShowsTheSelectedTimeAndNothingForATag)
{
    PlayAudioEditorDlgImpl* dialog = openVoice();
    ASSERT_NE(dialog, nullptr);
    ZStudio::PlayAudioEditorDlgHelpers::AudioControl* control = dialog->control();
    EXPECT_EQ(dialog->positionLabel()->text().toStdString(), "00:00:02.000") << "stopped at the start offset";
    control->setSelectedTime(3725.5f);
    EXPECT_EQ(dialog->positionLabel()->text().toStdString(), "01:02:05.500");
    control->setSelectedTime(0.0004f);
    EXPECT_EQ(dialog->positionLabel()->text().toStdString(), "00:00:00.000");
    control->setSelectedTag(ZShowPlan::kFirstTagPoint);
    EXPECT_EQ(dialog->positionLabel()->text().toStdString(), "");
    EXPECT_EQ(dialog->tagsList()->topLevelItemCount(), 2) << "cut and beat";
}

TEST_F(AudioEditor, SplitSplitsAtTheSelectedTimeInOneStep)
{
    PlayAudioEditorDlgImpl* dialog = openVoice();
    ASSERT_NE(dialog, nullptr);
    // 8 s of the plan: 3 s into the element, 5 s into the sample.
    dialog->control()->setSelectedTime(5.0f);
    ASSERT_TRUE(dialog->form().splitButton_->isEnabled());
    dialog->form().splitButton_->click();
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ZShowPlan::Time end;
    PlanTest::objectNamed<ZShowPlan::Play2DAudioElement>("voice")->getEndOffset(&end);
    EXPECT_EQ(end.value(), 5000000);
    EXPECT_FLOAT_EQ(dialog->waveform()->endOffset(), 5.0f) << "the waveform follows the element";
    // What lies after the new end is shaded.
    const ZStudio::EditorDlgHelpers::GraphLanes& lanes = dialog->waveform()->lanes();
    const QImage picture = dialog->waveform()->grab().toImage();
    const int y = lanes.plotRect(0).top() + 3;
    EXPECT_LT(picture.pixelColor(lanes.timeToX(8.1f), y).value(), picture.pixelColor(lanes.timeToX(3.1f), y).value());
    dialog->control()->setSelectedTime(2.0005f);
    EXPECT_FALSE(dialog->form().splitButton_->isEnabled()) << "within a millisecond of the start";
}

TEST_F(AudioEditor, DraggingTheStartHandleIsOneStepThatKeepsTheTagsOnTheSample)
{
    PlayAudioEditorDlgImpl* dialog = openVoice();
    ASSERT_NE(dialog, nullptr);
    ZStudio::PlayAudioEditorDlgHelpers::WaveformDisplay* display = dialog->waveform();
    const ZStudio::EditorDlgHelpers::GraphLanes& lanes = display->lanes();
    const QRect b = lanes.boundingRect();
    const QPoint handle(lanes.timeToX(2.0f) - 4, b.top() + 2);
    auto send = [display](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, display->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(display, &event);
    };
    send(QEvent::MouseMove, handle, Qt::NoButton, Qt::NoButton);
    display->repaint(); // the handle under the mouse is found while drawing
    send(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
    const int to = lanes.timeToX(3.0f);
    for (int x = handle.x() + 5; x < to; x += 5)
        send(QEvent::MouseMove, QPoint(x, handle.y()), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(to, handle.y()), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(to, handle.y()), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ZUtils::Ptr<ZShowPlan::Play2DAudioElement> voice = PlanTest::objectNamed<ZShowPlan::Play2DAudioElement>("voice");
    ZShowPlan::Time start;
    voice->getStartOffset(&start);
    const float moved = static_cast<float>(start.value()) / 1e6f;
    EXPECT_NEAR(moved, 3.0f, 0.05f);
    // The tag "cut" stays 5 s into the sample: 1 s nearer the element's start.
    EXPECT_NEAR(static_cast<double>(PlanTest::timeOf("voice", ZShowPlan::kFirstTagPoint)), (8.0 - (moved - 2.0)) * 1e6,
                1000.0);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    voice->getStartOffset(&start);
    EXPECT_EQ(start.value(), 2000000);
    EXPECT_EQ(PlanTest::timeOf("voice", ZShowPlan::kFirstTagPoint), 8000000);
}

} // namespace
