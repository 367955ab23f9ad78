// The shared sound playback control on the real host: its rows in a property box, the
// three play states driven by clicks on its buttons, the position shown without
// telling the slider's listeners, and update called on the host's refresh only.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "zmessage/Message.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/AudioControlHandler.h"
#include "zsframework/GroupBox.h"

namespace {

class CountingSound final : public ZStudio::AudioControlHandlerSS {
public:
    // Counts the calls of update, so a test can tell one refresh from none or two.
    int updates = 0;
    using AudioControlHandlerSS::onPlay;
    using AudioControlHandlerSS::onStop;

protected:
    void update() override { ++updates; }
};

struct Control {
    explicit Control(float duration) : box(false)
    {
        // The rows are made inside the box, and the duration passed here is what slider percents
        // are later turned into seconds with.
        sound.buildWidgets(&box, duration);
        box.show();
    }
    // Widgets are found by object name, and a missing one gives null.
    QLabel* label() const { return box.findChild<QLabel*>("PositionDisplay"); }
    QPushButton* button(const char* name) const { return box.findChild<QPushButton*>(name); }

    // Declared before the sound so that it exists when the rows are built, and is destroyed after
    // the sound, which works on widgets inside it.
    ZStudio::PropsGroupBox box;
    CountingSound sound;
};

TEST(AudioControl, BuildsItsRowsIdle)
{
    Control control(4.0f);
    ASSERT_TRUE(control.box.findChild<QCheckBox*>("Loop"));
    QSlider* slider = control.box.findChild<QSlider*>("PositionController");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->minimum(), 0);
    // The slider counts percent of the duration, not seconds.
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_TRUE(control.label());
    EXPECT_TRUE(control.button("PlayButton") && control.button("StopButton"));
    EXPECT_FALSE(control.sound.isStarted());
    // An idle control also counts as paused. Only isStarted tells idle from paused: idle is false
    // and true, running true and false, paused true and true.
    EXPECT_TRUE(control.sound.isPaused());
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_TRUE(control.button("StopButton")->isChecked());
    EXPECT_FALSE(control.sound.isLooping());
    control.box.findChild<QCheckBox*>("Loop")->setChecked(true);
    EXPECT_TRUE(control.sound.isLooping());
}

TEST(AudioControl, PlayPausesAndStopsThroughItsButtons)
{
    Control control(4.0f);
    QSlider* slider = control.sound.positionSlider();
    QPushButton* play = control.button("PlayButton");
    QPushButton* stop = control.button("StopButton");

    // Stopping an idle control changes nothing, the label included.
    control.label()->setText("untouched");
    // The marker text would be replaced by a time if stop did its work on a control that is
    // already idle.
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(control.sound.isStarted());
    EXPECT_EQ(control.label()->text(), "untouched");

    // 50 of 100 percent over 4.0 seconds is the 2.000 the label shows once play is clicked.
    slider->setValue(50);
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(control.sound.isStarted());
    EXPECT_FALSE(control.sound.isPaused()) << "running";
    // The slider is locked while the sound runs and free again when it is paused or stopped.
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(control.label()->text(), "2.000");
    EXPECT_TRUE(play->isChecked() && !stop->isChecked()) << "the pair shows running";

    // The second click on the same button pauses: the control stays started, and the stop button
    // now shows as checked.
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(control.sound.isStarted());
    EXPECT_TRUE(control.sound.isPaused()) << "paused";
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_TRUE(stop->isChecked() && !play->isChecked()) << "the pair shows not running";

    // Play resumes from the pause, so stop is clicked on a running control. Unlike a pause it also
    // sends the slider and the label back to zero.
    QTest::mouseClick(play, Qt::LeftButton);
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(control.sound.isStarted()) << "idle";
    EXPECT_TRUE(control.sound.isPaused());
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(control.label()->text(), "0.000");
}

TEST(AudioControl, ShowingThePositionTellsNoListener)
{
    struct Case {
        float duration;
        float seconds;
        int percent;
        const char* text;
    };
    // 1 of 4 seconds is 25 percent. 2 of 3 is 66.67, cut to 66 and not rounded up. A duration of 0
    // leaves the slider at 0 instead of dividing by it, while the label still shows the seconds.
    const Case cases[] = {{4.0f, 1.0f, 25, "1.000"}, {3.0f, 2.0f, 66, "2.000"}, {0.0f, 1.5f, 0, "1.500"}};
    for (const Case& one : cases) {
        Control control(one.duration);
        QSlider* slider = control.sound.positionSlider();
        // The spies are attached after the rows are built, so they count only what showPosition
        // causes.
        QSignalSpy changed(slider, &QSlider::valueChanged);
        QSignalSpy moved(slider, &QSlider::sliderMoved);
        control.sound.showPosition(one.seconds);
        EXPECT_EQ(slider->value(), one.percent) << one.duration;
        EXPECT_EQ(control.label()->text(), one.text) << one.duration;
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(moved.count(), 0);
    }
}

TEST(AudioControl, DraggingTheSliderShowsTheSeconds)
{
    Control control(8.0f);
    QSlider* slider = control.sound.positionSlider();
    // Moving a slider that is held down counts as a drag to Qt and emits sliderMoved. 25 percent
    // of 8.0 seconds is 2.000.
    slider->setSliderDown(true);
    slider->setSliderPosition(25);
    slider->setSliderDown(false);
    EXPECT_EQ(control.label()->text(), "2.000");
}

TEST(AudioControl, TheHostsRefreshCallsUpdateAndOtherMessagesDoNot)
{
    Control control(1.0f);
    ZUtils::Ptr<ZStudio::CentralObject> central(ZStudio::kCentralObjectClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(central && messages);
    // Nothing is sent by the test yet; waiting runs the event loop so that the host's own periodic
    // message can arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.sound.updates > 0; }, 5000)) << "the periodic message";

    // Taken after the wait. From here on the test does not return to the event loop, so the host's
    // timer cannot add to the count and an exact difference can be expected.
    const int before = control.sound.updates;
    ZMessage::CMessage other;
    other->setType(ZStudio::kValueChangedMessage);
    messages->send(central.get(), nullptr, other.get());
    EXPECT_EQ(control.sound.updates, before);
    ZMessage::CMessage refresh;
    refresh->setType(ZStudio::kPeriodicMessage);
    messages->send(central.get(), nullptr, refresh.get());
    EXPECT_EQ(control.sound.updates, before + 1);
}

} // namespace
