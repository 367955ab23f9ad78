// The shared part of a sound's playback control on a property page: a "Loop" check
// box, a position slider (percent of the sound's length) with the position in seconds
// beside it, and play/pause and stop buttons. It keeps the buttons' and the slider's
// state and hears the host's refresh (kPeriodicMessage, from the host's central
// object), on which it calls update. It plays nothing: a sound editor derives from it,
// builds the widgets with the sound's length and starts, pauses, stops, loops and
// moves the sound in its overrides (calling these bases for the display).
//
// States: idle (not started, paused; slider enabled, play picture), running
// (started, not paused; slider disabled, pause picture), paused (started, paused;
// slider enabled, play picture). onPlay goes from idle or paused to running and from
// running to paused; onStop goes back to idle and does nothing when idle. The play and
// stop buttons are an exclusive pair: stop is down unless the control is running.
//
//     class Playback final : public ZStudio::AudioControlHandlerSS {
//         void update() override { ... showPosition(sound->getTime()) while it plays ... }
//         void onPlay() override { ... start or pause the sound ...; AudioControlHandlerSS::onPlay(); }
//     };
//     playback.buildWidgets(box, sound->getDuration());
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>

#include "zmessage/Receiver.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace ZStudio {

class PropsGroupBox;

class AudioControlHandlerSS : public QObject, public ZMessage::Receiver {
    Q_OBJECT

public:
    // Subscribed to the host's central object while it lives. It is owned by its
    // maker: the reference count is not what ends it.
    AudioControlHandlerSS();
    ~AudioControlHandlerSS() override;

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;
    uint32_t addRef() override { return 1; }
    uint32_t release() override { return 1; }
    // kPeriodicMessage calls update; every other kind is ignored.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // Builds the rows in `box` for a sound of `duration` seconds (once), idle.
    void buildWidgets(PropsGroupBox* box, float duration);
    // The label shows the seconds (three decimals); the slider moves to the percent
    // without telling anyone.
    void showPosition(float seconds);

    // Spans the slider over a new length (the sound's sample changed).
    void setDuration(float seconds) { mDuration = seconds; }
    // Puts the stop button down (the play button up) without signals.
    void showStopped();

    bool isStarted() const { return mStarted; }
    bool isPaused() const { return mPaused; }
    bool isLooping() const;
    float duration() const { return mDuration; }
    QSlider* positionSlider() const { return mSlider; }
    QPushButton* playButton() const { return mPlayButton; }
    // Null until the widgets are built and once they are gone.
    QPushButton* stopButton() const;

protected:
    // The derived handler refreshes its state from the sound.
    virtual void update() = 0;

protected slots:
    virtual void onPlay();
    virtual void onStop();
    // No action here.
    virtual void onLoop(bool on);
    virtual void onPositionReleased();
    // The label follows the slider while it is dragged.
    virtual void onPositionMoved(int percent);

private:
    QSlider* mSlider = nullptr;
    QLabel* mPositionLabel = nullptr;
    QPushButton* mPlayButton = nullptr;
    QPointer<QPushButton> mStopButton;
    float mDuration = 0.0f;
    // 0 play, 1 pause.
    QIcon mIconSets[2];
    bool mStarted = false;
    bool mPaused = true;
    QCheckBox* mLoop = nullptr;
};

} // namespace ZStudio
