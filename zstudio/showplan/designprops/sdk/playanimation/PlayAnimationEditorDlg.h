// The "Play Animation Editor": a modeless dialog on one play-animation element, bound
// to it through the element's show-editor context. Above, the playback buttons (<<,
// Play, Stop, Pause, >>); in the middle the tags list and the track selector beside
// the key spreadsheet (only for an animation with key tracks), the graph editor and
// the speed graph; below, "Add connector", "Add Thing" (a speed link at the selected
// time) and Close. The animation control previews the element on the host's ticks and
// changes it only through the host's value change and the library's commands; the
// changes come back as plan and host messages to the dialog's receiver, which updates
// the views. Delete removes the selected tag; no other key reaches the dialog's own
// handling (Escape does not close it).
#pragma once

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "AnimationControl.h"
#include "AnimationSpeedGraph.h"
#include "GraphEditor.h"
#include "TrackViews.h"
#include "editordlg/DialogReceiver.h"
#include "editordlg/ElementDialog.h"
#include "editordlg/PlaybackButtons.h"
#include "editordlg/TagsListView.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostControls.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/ShowEditor.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/Implement.h"

namespace ZStudio {

class PlayAnimationEditorDlgImpl;

// The dialog's form: its buttons, the frame the editors go into, and its layouts.
class PlayAnimationEditorDlg {
public:
    void setupUi(QDialog* dialog);
    void languageChange();

    QPushButton* startButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* pauseButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QFrame* mainFrame_ = nullptr;
    QPushButton* addTagButton_ = nullptr;
    QPushButton* addThingButton_ = nullptr;
    QPushButton* btnClose_ = nullptr;
};

namespace PlayAnimationEditorDlgHelpers {

// Hears the plan's notices about the element's connectors, the host's ticks, entry
// and palette changes for its dialog (none once the dialog is gone).
using ReceiverImpl = EditorDlgHelpers::DialogReceiver<PlayAnimationEditorDlgImpl>;

} // namespace PlayAnimationEditorDlgHelpers

class PlayAnimationEditorDlgImpl final
    : public EditorDlgHelpers::ElementDialog<ZShowPlan::PlayAnimationElement,
                                             PlayAnimationEditorDlgHelpers::AnimationControl> {
public:
    PlayAnimationEditorDlgImpl(QWidget* parent, const char* name, bool modal);
    ~PlayAnimationEditorDlgImpl() override;

    // Binds the dialog to the context's element and builds the editors (none for no
    // context); the same context again does nothing. 0.
    ZUtils::Result setContext(ShowEditorCtxt* context);

    bool keyMode() const { return mKeyMode; }
    const PlayAnimationEditorDlg& form() const { return mForm; }
    PlayAnimationEditorDlgHelpers::TrackSelector* trackSelector() const { return mTrackSelector; }
    PlayAnimationEditorDlgHelpers::SpreadsheetEditor* spreadsheet() const { return mSpreadsheet; }
    PlayAnimationEditorDlgHelpers::GraphEditor* graphEditor() const { return mGraphEditor; }
    PlayAnimationEditorDlgHelpers::AnimationSpeedGraph* speedGraph() const { return mSpeedGraph; }
    QSplitter* mainSplitter() const { return mMainSplitter; }
    // The running spreadsheet build, or null.
    BackgroundTask* buildTask() const { return mBuildTask.get(); }

    // The selector's choice goes to the graph editor, and a new spreadsheet build
    // replaces the running one.
    void tracksChosen();

    // What the receiver hands on, besides the connectors and ticks.
    void entryChanged();
    void paletteChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildEditors();
    void wire();
    void updateCaption();
    void stopBuild();

    PlayAnimationEditorDlg mForm;
    ZUtils::Ptr<PlayAnimationEditorDlgHelpers::ReceiverImpl> mReceiver;
    bool mKeyMode = false;
    ZUtils::Ptr<BackgroundTask> mBuildTask;
    QPointer<PlayAnimationEditorDlgHelpers::TrackSelector> mTrackSelector;
    QPointer<PlayAnimationEditorDlgHelpers::GraphEditor> mGraphEditor;
    QPointer<PlayAnimationEditorDlgHelpers::SpreadsheetEditor> mSpreadsheet;
    QPointer<PlayAnimationEditorDlgHelpers::AnimationSpeedGraph> mSpeedGraph;
    QPointer<QSplitter> mMainSplitter;
    QPointer<QSplitter> mSelectorsSplitter;
    QPointer<QSplitter> mEditorsSplitter;
    bool mSizing = true;
};

} // namespace ZStudio
