// Keeps three toggle buttons (play, pause, stop) in step with a playback state, and
// tells when a click changes it. Every step is skipped when the state is reached
// already, so a dialog may wire the manager to its control both ways without a loop.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QObject>
#include <QPointer>

namespace ZStudio::EditorDlgHelpers {

class PlaybackButtonsManager : public QObject {
    Q_OBJECT

public:
    // The buttons are not owned; the pause button starts disabled, the stop button on.
    PlaybackButtonsManager(QAbstractButton* play, QAbstractButton* pause, QAbstractButton* stop, QObject* parent,
                           const char* name);
    int state() const { return mState; }

signals:
    void setPlaying();
    void setPaused();
    void setStopped();

public slots:
    void onSetPlaying();
    void onSetPaused();
    void onSetStopped();

private slots:
    void onClicked(int id);

private:
    static void turnOn(QAbstractButton* button);
    QPointer<QAbstractButton> mPlay;
    QPointer<QAbstractButton> mPause;
    QPointer<QAbstractButton> mStop;
    QButtonGroup mGroup;
    int mState = 2;
};

} // namespace ZStudio::EditorDlgHelpers
