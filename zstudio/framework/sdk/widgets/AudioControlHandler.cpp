/*
 * Builds and runs the loop, position and play/stop controls for a sound of known duration. The
 * constructor subscribes to the host's central object, whose periodic message drives update.
 * buildWidgets must run before the controls do anything; until then the handlers return early.
 * mPaused and mStarted hold the playback state that the play and stop handlers change, while the
 * slider holds the position as a percentage of mDuration.
 */
#include "zsframework/AudioControlHandler.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>

#include "zmessage/Message.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/GroupBox.h"

namespace ZStudio {

namespace {

// The central object goes back through the parameter because the caller needs it as the source of
// the subscription. The result is null when that object cannot be created.
ZUtils::Ptr<MessageService> hostMessages(ZUtils::Ptr<CentralObject>& central)
{
    ZUtils::Ptr<MessageService> service;
    if (ZUtils::succeeded(central.create(kCentralObjectClass)) && central)
        central->getMessageService(service.put());
    return service;
}

QPushButton* playControlButton(QWidget* parent, const char* name, const QIcon& icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedWidth(22);
    button->setIcon(icon);
    button->setCheckable(true);
    return button;
}

} // namespace

AudioControlHandlerSS::AudioControlHandlerSS()
{
    ZUtils::Ptr<CentralObject> central;
    if (ZUtils::Ptr<MessageService> service = hostMessages(central))
        service->subscribe(central.get(), this);
}

AudioControlHandlerSS::~AudioControlHandlerSS()
{
    ZUtils::Ptr<CentralObject> central;
    if (ZUtils::Ptr<MessageService> service = hostMessages(central))
        service->unsubscribe(central.get(), this);
}

ZUtils::Result AudioControlHandlerSS::queryInterface(const ZUtils::UUID& id, void** out)
{
    // The cast selects the Receiver base explicitly: the result leaves as void*, so the compiler
    // can no longer adjust the address for the caller.
    if (id == ZMessage::Receiver::kIID || id == ZUtils::Unknown::kIID) {
        *out = static_cast<ZMessage::Receiver*>(this);
        return ZUtils::kSuccess;
    }
    *out = nullptr;
    return ZUtils::kNoInterface;
}

ZUtils::Result AudioControlHandlerSS::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    // A null message or one of another type is ignored and still reported as success.
    if (message && message->getType() == kPeriodicMessage)
        update();
    return ZUtils::kSuccess;
}

void AudioControlHandlerSS::buildWidgets(PropsGroupBox* box, float duration)
{
    // Paused but not started is the idle state: the first press of play flips mPaused to false,
    // and stop does nothing until then.
    mStarted = false;
    mPaused = true;
    mDuration = duration;

    mLoop = new QCheckBox(box);
    mLoop->setObjectName("Loop");
    connect(mLoop, &QCheckBox::toggled, this, &AudioControlHandlerSS::onLoop);
    box->addRow(QString("%1").arg(tr("Loop")), mLoop);
    box->addSeparator();

    auto* position = new QWidget(box);
    position->setObjectName("PositionControls");
    auto* positionLayout = new QHBoxLayout(position);
    positionLayout->setContentsMargins(0, 0, 0, 0);
    mSlider = new QSlider(Qt::Horizontal, position);
    mSlider->setObjectName("PositionController");
    // The slider works in whole percent, so one step of a 20 second sound is 0.2 seconds.
    mSlider->setRange(0, 100);
    mSlider->setPageStep(1);
    mSlider->setValue(0);
    connect(mSlider, &QSlider::sliderReleased, this, &AudioControlHandlerSS::onPositionReleased);
    connect(mSlider, &QSlider::sliderMoved, this, &AudioControlHandlerSS::onPositionMoved);
    positionLayout->addWidget(mSlider);
    mPositionLabel = new QLabel(position);
    mPositionLabel->setObjectName("PositionDisplay");
    mPositionLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    mPositionLabel->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    positionLayout->addWidget(mPositionLabel);
    box->addWidget(position);

    auto* buttons = new QWidget(box);
    buttons->setObjectName("PlayControls");
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(4);
    // The host offers no pictures by key; the style's media pictures stand in.
    QStyle* style = QApplication::style();
    // Index 0 is shown while paused and index 1 while playing; onPlay picks between them from
    // mPaused.
    mIconSets[0] = style->standardIcon(QStyle::SP_MediaPlay);
    mIconSets[1] = style->standardIcon(QStyle::SP_MediaPause);
    mPlayButton = playControlButton(buttons, "PlayButton", mIconSets[0]);
    connect(mPlayButton, &QPushButton::released, this, &AudioControlHandlerSS::onPlay);
    buttonLayout->addWidget(mPlayButton);
    mStopButton = playControlButton(buttons, "StopButton", style->standardIcon(QStyle::SP_MediaStop));
    connect(mStopButton.data(), &QPushButton::released, this, &AudioControlHandlerSS::onStop);
    buttonLayout->addWidget(mStopButton);
    // The exclusive group keeps one of the two buttons checked, so checking stop also releases
    // play. The group is a child of the buttons widget and is destroyed with it.
    auto* pair = new QButtonGroup(buttons);
    pair->setExclusive(true);
    pair->addButton(mPlayButton);
    pair->addButton(mStopButton);
    mStopButton->setChecked(true);
    auto* spacer = new QWidget(buttons);
    spacer->setObjectName("PlayControlSpc");
    spacer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    buttonLayout->addWidget(spacer);
    box->addWidget(buttons);
}

void AudioControlHandlerSS::showPosition(float seconds)
{
    // The label is created together with the slider in buildWidgets, so this one test covers both.
    if (!mSlider)
        return;
    mPositionLabel->setText(QString::number(seconds, 'f', 3));
    // Blocks the slider's signals so that a move made by code is not announced as a value change.
    const QSignalBlocker quiet(mSlider);
    // At 1.5 seconds of 6 the slider goes to 25. A zero duration gives 0 instead of a division by
    // zero.
    mSlider->setValue(mDuration != 0.0f ? static_cast<int>(seconds / mDuration * 100.0f) : 0);
}

void AudioControlHandlerSS::onPlay()
{
    if (!mSlider)
        return;
    // The same button starts, pauses and resumes, so each press flips the state.
    mPaused = !mPaused;
    mStarted = true;
    // The user can drag the slider only while paused; during playback it is disabled.
    mSlider->setEnabled(mPaused);
    mPlayButton->setIcon(mIconSets[mPaused ? 0 : 1]);
    // Pausing moves the check mark to the stop button, so play is unchecked and its next press can
    // check it again.
    if (mPaused)
        showStopped();
    // Rebuilds the time from the slider: 25 percent of 6 seconds shows 1.500.
    showPosition(static_cast<float>(mSlider->value()) / 100.0f * mDuration);
}

void AudioControlHandlerSS::onStop()
{
    if (!mStarted || !mSlider)
        return;
    mPaused = true;
    mSlider->setEnabled(true);
    mPlayButton->setIcon(mIconSets[0]);
    showPosition(0.0f);
    // Cleared last; a second press of stop then returns at the top until play is pressed again.
    mStarted = false;
}

void AudioControlHandlerSS::showStopped()
{
    if (!mStopButton)
        return;
    // Blocks the stop button's own signals, so this change is not reported as if the user had made
    // it.
    const QSignalBlocker quiet(mStopButton.data());
    mStopButton->setChecked(true);
}

QPushButton* AudioControlHandlerSS::stopButton() const
{
    return mStopButton.data();
}

bool AudioControlHandlerSS::isLooping() const
{
    return mLoop && mStopButton && mLoop->isChecked();
}

void AudioControlHandlerSS::onLoop(bool) {}

void AudioControlHandlerSS::onPositionReleased() {}

void AudioControlHandlerSS::onPositionMoved(int percent)
{
    // Dragging changes only the label, by the same percent-to-seconds conversion as onPlay.
    if (mPositionLabel)
        mPositionLabel->setText(QString::number(static_cast<float>(percent) / 100.0f * mDuration, 'f', 3));
}

} // namespace ZStudio
