// The playback control of a sound's page: a "Loop" check box, the position slider
// "PositionController" (0 to 100, spanning the sound's length) with its label
// "PositionDisplay", and the play/pause and stop buttons ("PlayControls", an exclusive
// pair with stop on at first). An editor derives its handler from the shim and drives
// its engine sound from the virtual operations; the shim's own operations keep the
// widgets in their playing or stopped state:
//
//     class Playback : public ZStudio::AudioControlHandlerSS {
//         void onPlay() override { ... start or pause the sound ...; AudioControlHandlerSS::onPlay(); }
//     };
//     box->addWidget(playback.buildWidgets(box, sound->getDuration()));
#pragma once

#include <stdint.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QWidget>

#include "zmessage/Message.h"
#include "zutils/Result.h"

namespace ZStudio {

class AudioControlHandlerSS {
public:
    AudioControlHandlerSS() = default;
    virtual ~AudioControlHandlerSS() = default;
    AudioControlHandlerSS(const AudioControlHandlerSS&) = delete;
    AudioControlHandlerSS& operator=(const AudioControlHandlerSS&) = delete;

    // Builds the widgets in a new widget of the parent, which it gives to be laid out;
    // `seconds`: what the slider spans.
    QWidget* buildWidgets(QWidget* parent, float seconds);

    // The host's refresh (kPeriodicMessage) calls onUpdate; 0, or the kind of a message
    // the shim does not handle.
    ZUtils::Result receiveShim(ZMessage::Message* message);

    virtual void onUpdate() {}
    // Toggles between playing and stopped: the slider is disabled while playing and
    // the button shows pause.
    virtual void onPlay();
    // When playing: position 0, slider enabled, the play picture again.
    virtual void onStop();
    virtual void onLoop(bool) {}
    virtual void onPositionReleased() {}
    // Shows the position the slider was moved to, in seconds.
    virtual void onPositionMoved(int value);

    // Writes the seconds in the label and moves the slider there, without signals.
    void showPosition(float seconds);
    float length() const { return mLength; }
    void setLength(float seconds) { mLength = seconds; }
    bool isStopped() const { return mStopped; }
    bool isLooping() const;
    int sliderValue() const;
    // Null once the widgets are gone.
    QAbstractButton* stopButton() const { return mStop.data(); }
    // Turns the stop button on (the play button off) without signals.
    void showStopped();

private:
    float mLength = 0.0f;
    bool mStopped = true;
    QPointer<QCheckBox> mLoop;
    QPointer<QSlider> mSlider;
    QPointer<QLabel> mPosition;
    QPointer<QAbstractButton> mPlay;
    QPointer<QAbstractButton> mStop;
};

} // namespace ZStudio
