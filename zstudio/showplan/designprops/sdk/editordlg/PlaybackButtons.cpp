/*
 * Holds one playback state and brings the buttons and the signals in line with it. Clicks arrive
 * through the button group as ids, and outside changes call the same onSet...() slots, so both
 * take one path.
 */
#include "PlaybackButtons.h"

#include "EditorControl.h"

namespace ZStudio::EditorDlgHelpers {

PlaybackButtonsManager::PlaybackButtonsManager(QAbstractButton* play, QAbstractButton* pause, QAbstractButton* stop,
                                               QObject* parent, const char* name)
    : QObject(parent), mPlay(play), mPause(pause), mStop(stop)
{
    setObjectName(name);
    int id = 0;
    for (QAbstractButton* button : {play, pause, stop}) {
        if (button) {
            button->setCheckable(true);
            mGroup.addButton(button, id);
        }
        // Counts missing buttons too, because onClicked relies on fixed ids: without a pause
        // button, stop still gets 2.
        ++id;
    }
    mGroup.setExclusive(true);
    connect(&mGroup, &QButtonGroup::idClicked, this, &PlaybackButtonsManager::onClicked);
    mState = Abstract::kStopped;
    if (mPause)
        mPause->setEnabled(false);
    turnOn(mStop);
    emit setStopped();
}

void PlaybackButtonsManager::turnOn(QAbstractButton* button)
{
    // Checking a button in code does not raise idClicked, so this cannot come back through
    // onClicked; the exclusive group unchecks the other buttons.
    if (button && !button->isChecked())
        button->setChecked(true);
}

void PlaybackButtonsManager::onSetPlaying()
{
    if (mState == Abstract::kPlaying)
        return;
    // Set before the signal goes out, so that a connected slot calling back in here returns at
    // once.
    mState = Abstract::kPlaying;
    if (mPause)
        mPause->setEnabled(true);
    turnOn(mPlay);
    emit setPlaying();
}

void PlaybackButtonsManager::onSetPaused()
{
    if (mState == Abstract::kPaused)
        return;
    mState = Abstract::kPaused;
    turnOn(mPause);
    emit setPaused();
}

void PlaybackButtonsManager::onSetStopped()
{
    if (mState == Abstract::kStopped)
        return;
    mState = Abstract::kStopped;
    if (mPause)
        mPause->setEnabled(false);
    turnOn(mStop);
    emit setStopped();
}

void PlaybackButtonsManager::onClicked(int id)
{
    if (id == 0)
        onSetPlaying();
    else if (id == 1)
        onSetPaused();
    else if (id == 2)
        onSetStopped();
}

} // namespace ZStudio::EditorDlgHelpers
