/*
 * Builds a small player panel and keeps its play and stop buttons, position slider and time label
 * in step with one flag, mStopped. User clicks and slider moves arrive through Qt signals, while
 * playback progress arrives as periodic messages that receiveShim hands to onUpdate. buildWidgets
 * has to run first for the panel to show anything, since it creates the widgets and stores the
 * length that converts between seconds and the 0 to 100 slider scale.
 */
#include "zsframework/AudioControl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "zsdescriptions/HostServices.h"

namespace ZStudio {

namespace {

QString secondsText(float seconds)
{
    return QString::number(static_cast<double>(seconds), 'f', 3);
}

QIcon standardIcon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

} // namespace

QWidget* AudioControlHandlerSS::buildWidgets(QWidget* parent, float seconds)
{
    mLength = seconds;
    auto* box = new QWidget(parent);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    mLoop = new QCheckBox(QStringLiteral("Loop"), box);
    mLoop->setObjectName(QStringLiteral("Loop"));
    rows->addWidget(mLoop);

    auto* positionRow = new QHBoxLayout;
    mSlider = new QSlider(Qt::Horizontal, box);
    mSlider->setObjectName(QStringLiteral("PositionController"));
    mSlider->setRange(0, 100);
    mPosition = new QLabel(secondsText(0.0f), box);
    mPosition->setObjectName(QStringLiteral("PositionDisplay"));
    positionRow->addWidget(mSlider, 1);
    positionRow->addWidget(mPosition);
    rows->addLayout(positionRow);

    auto* controls = new QWidget(box);
    controls->setObjectName(QStringLiteral("PlayControls"));
    auto* buttons = new QHBoxLayout(controls);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* play = new QToolButton(controls);
    play->setObjectName(QStringLiteral("play"));
    play->setIcon(standardIcon(QStyle::SP_MediaPlay));
    play->setCheckable(true);
    auto* stop = new QToolButton(controls);
    stop->setObjectName(QStringLiteral("stop"));
    stop->setIcon(standardIcon(QStyle::SP_MediaStop));
    stop->setCheckable(true);
    // Stop starts checked, and the exclusive group then lets play and stop swap places without
    // further code.
    stop->setChecked(true);
    auto* pair = new QButtonGroup(controls);
    pair->setExclusive(true);
    pair->addButton(play);
    pair->addButton(stop);
    buttons->addWidget(play);
    buttons->addWidget(stop);
    buttons->addStretch(1);
    rows->addWidget(controls);
    mPlay = play;
    mStop = stop;

    // Uses clicked because it also fires when the already checked play button is pressed again,
    // which is how a second press reaches onPlay as a pause. With box as context, the connections
    // end with the panel, but the lambdas hold a bare this, so the handler has to live as long as
    // box can send signals.
    QObject::connect(play, &QToolButton::clicked, box, [this] { onPlay(); });
    QObject::connect(stop, &QToolButton::clicked, box, [this] { onStop(); });
    QObject::connect(mLoop, &QCheckBox::toggled, box, [this](bool on) { onLoop(on); });
    QObject::connect(mSlider, &QSlider::sliderReleased, box, [this] { onPositionReleased(); });
    QObject::connect(mSlider, &QSlider::valueChanged, box, [this](int value) { onPositionMoved(value); });
    return box;
}

// A null message counts as success. A message of another type is not handled here, and its type
// number is returned as the result.
ZUtils::Result AudioControlHandlerSS::receiveShim(ZMessage::Message* message)
{
    if (!message || message->getType() != kPeriodicMessage)
        return message ? static_cast<ZUtils::Result>(message->getType()) : ZUtils::kSuccess;
    onUpdate();
    return ZUtils::kSuccess;
}

void AudioControlHandlerSS::onPlay()
{
    mStopped = !mStopped;
    // The slider can be dragged only while nothing plays, so the user and the playback position
    // don't compete for it.
    if (mSlider)
        mSlider->setEnabled(mStopped);
    if (mPlay) {
        mPlay->setIcon(standardIcon(mStopped ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
        // A press while playing pauses: the play button is no longer on.
        if (mStopped && mStop) {
            const QSignalBlocker blocker(mStop.data());
            mStop->setChecked(true);
        }
    }
}

// From a stopped or paused state this returns early and leaves the shown position as it is. Only a
// stop during play resets it to zero.
void AudioControlHandlerSS::onStop()
{
    if (mStopped)
        return;
    mStopped = true;
    showPosition(0.0f);
    if (mSlider)
        mSlider->setEnabled(true);
    if (mPlay)
        mPlay->setIcon(standardIcon(QStyle::SP_MediaPlay));
}

void AudioControlHandlerSS::onPositionMoved(int value)
{
    // The slider value is a percentage of the length: 25 with a length of 8 seconds shows 2.000.
    if (mPosition)
        mPosition->setText(secondsText(static_cast<float>(value) / 100.0f * mLength));
}

void AudioControlHandlerSS::showPosition(float seconds)
{
    if (mPosition)
        mPosition->setText(secondsText(seconds));
    if (mSlider) {
        // Without the blocker, valueChanged would run onPositionMoved and replace the exact time
        // with one rebuilt from the rounded percentage. At 2.5 of 8 seconds the slider gets 31,
        // which would turn the label from 2.500 into 2.480. A length of zero puts the slider at 0
        // and avoids the division.
        const QSignalBlocker blocker(mSlider.data());
        mSlider->setValue(mLength > 0.0f ? static_cast<int>(std::lround(seconds / mLength * 100.0f)) : 0);
    }
}

bool AudioControlHandlerSS::isLooping() const
{
    return mLoop && mLoop->isChecked();
}

int AudioControlHandlerSS::sliderValue() const
{
    return mSlider ? mSlider->value() : 0;
}

void AudioControlHandlerSS::showStopped()
{
    if (mStop) {
        const QSignalBlocker blocker(mStop.data());
        mStop->setChecked(true);
    }
}

} // namespace ZStudio
