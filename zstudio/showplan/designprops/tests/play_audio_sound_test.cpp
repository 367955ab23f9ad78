// The "Play 2D Audio Editor" plays its element through the element's own executor on
// the engine's audio: OpenAL writes what it plays to a wave file of this program's own
// (set up before OpenAL starts), and the sample's tone is read back from it.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <math.h>
#include <time.h>

#include <algorithm>
#include <string>

#include "AudioPlanFixture.h"
#include "PlanFixture.h"
#include "play2daudio/PlayAudioEditorDlg.h"
#include "stdelements/Play2DAudioEditCmd.h"
#include "zmessage/Message.h"
#include "zscene/Audio.h"
#include "zscene/Screen.h"
#include "zscenetest/AudioPlugins.h"
#include "zscenetest/WorkQueueDrain.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "ztest/WaveOutput.h"
#include "zutils/Time.h"

namespace {

using PlanTest::sendPeriodic;

// The audio libraries stay loaded for the whole program.
[[maybe_unused]] const bool gAudioKept = (ZSceneTest::keepAudioLoaded(), ZTest::shutDownWorkQueueAtEnd(), true);

using ZTest::peakOfWaveOutput;

TEST(AudioEditorSound, PlayingTheElementIsHeardOnTheEngineAudio)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "audio.zml2";
    PlanTest::writeAudioPlan(path);
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.show();
    ZScene::CScreen screen;
    ZUtils::Ptr<ZUtils::Unknown> held;
    ZUtils::Ptr<ZScene::AudioManager> audio;
    ASSERT_TRUE(screen && ZUtils::succeeded(screen->getAudioManager(held.put())) &&
                ZUtils::succeeded(audio.query(held.get())));
    audio->shutdown();
    ASSERT_EQ(audio->init(nullptr, nullptr, 0, nullptr), ZUtils::kSuccess);

    ZUtils::Ptr<ZMessage::Message> context =
        PlanTest::contextWith({{ZStudio::kEntryField, PlanTest::entryNamed("voice")}});
    context->addBoolField(ZStudio::kEnabledField, true);
    ASSERT_EQ(ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(),
                                               ZShowPlan::kEditPlay2DAudioCmdClass, context.get()),
              ZUtils::kSuccess);
    ZStudio::PlayAudioEditorDlgImpl* dialog = nullptr;
    for (QWidget* each : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<ZStudio::PlayAudioEditorDlgImpl*>(each))
            dialog = found;
    ASSERT_NE(dialog, nullptr);
    ZStudio::PlayAudioEditorDlgHelpers::AudioControl* control = dialog->control();
    dialog->form().playButton_->click();
    ASSERT_EQ(control->playState(), control->kPlaying);
    // A second of the element, from 2 s into the sample: the 1 Hz sine's peak at 2.25 s.
    ZUtils::Time last = ZUtils::Time::now();
    const ZUtils::Time end = last + ZUtils::Time(1.0);
    while (ZUtils::Time::now() < end) {
        ZSceneTest::drainWorkQueue(); // the sample loads
        audio->update(ZUtils::Time::now());
        const ZUtils::Time now = ZUtils::Time::now();
        sendPeriodic(static_cast<float>(static_cast<double>(now - last)));
        last = now;
        timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    EXPECT_NEAR(control->selectedTime(), 3.0f, 0.2f) << "the position follows the ticks";
    dialog->form().stopButton_->click();
    EXPECT_FLOAT_EQ(control->selectedTime(), 2.0f) << "stopped at the start offset";
    dialog->close();
    QApplication::processEvents();
    audio->shutdown();
    EXPECT_GT(peakOfWaveOutput(), 4000) << "the tone at half of full scale was heard";
}

} // namespace
