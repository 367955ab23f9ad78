// The "Play 2D Audio Editor": a modeless dialog on one play-2D-audio element, bound to
// it through the element's show-editor context. On the left the element's tags; on
// the right the playback buttons (<<, Play, Pause, Stop, >>), the waveform, and the
// selected time beside "Split", "Add connector" and "Superimpose"; Close below. The
// audio control previews the element on the host's ticks through the element's own
// executor, and changes it only through the host's value change (offsets and fades)
// and the library's commands (tags, split); the changes come back as plan and value
// messages to the dialog's receiver, which updates the views. Delete removes the
// selected tag; the element losing its sample closes the dialog.
#pragma once

#include <stdint.h>

#include <memory>

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>

#include "SampleData.h"
#include "WaveformDisplay.h"
#include "editordlg/DialogReceiver.h"
#include "editordlg/ElementDialog.h"
#include "editordlg/OffsetControl.h"
#include "editordlg/PlaybackButtons.h"
#include "editordlg/TagsListView.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/ShowEditor.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/Implement.h"

namespace ZStudio {

class PlayAudioEditorDlgImpl;

// The dialog's form: the splitter with the tags frame and the main frame, the buttons
// and the frames the dialog's own widgets go into.
class PlayAudioEditorDlg {
public:
    void setupUi(QDialog* dialog);
    void languageChange(QDialog* dialog);

    QSplitter* splitter_ = nullptr;
    QFrame* tagsListViewFrame_ = nullptr;
    QFrame* mainFrame_ = nullptr;
    QFrame* waveformDisplayFrame_ = nullptr;
    QFrame* currentPositionLabelFrame_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QPushButton* pauseButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QPushButton* splitButton_ = nullptr;
    QPushButton* addTagButton_ = nullptr;
    QPushButton* superimposeButton_ = nullptr;
    QPushButton* btnClose_ = nullptr;
};

namespace PlayAudioEditorDlgHelpers {

// The selected time as "hh:mm:ss.zzz"; empty while no time is selected.
class CurrentPositionLabel : public QLabel {
    Q_OBJECT

public:
    CurrentPositionLabel(QWidget* parent, const char* name);

public slots:
    void displayTime(float seconds);
};

class AudioControl : public EditorDlgHelpers::OffsetControl {
    Q_OBJECT

public:
    // `entry` (not held) finds the element's page values by key.
    AudioControl(ZShowPlan::Play2DAudioElement* element, Entry* entry);

    float startOffset() override;
    float endOffset() override;
    // Every connector but the start, the end and the two fade connectors.
    bool isTagConnector(uint32_t pointId) override { return pointId > 3; }
    const SampleData& sampleData() const { return mData; }
    // The media the data were decoded from.
    ZIO::MediaObject* sample() const { return mSample.get(); }

    // The tags and selection (the base's), then the values and the sample's data.
    void start();
    // The offsets and fades again (the element's page values changed).
    void announceValues();
    // The sample decoded again.
    void announceData();

signals:
    void dataReady(int channels, int rate, int count, int divisor, float duration);
    void fadeInChanged(float time);
    void fadeOutChanged(float time);
    void canSplitSet(bool can);

public slots:
    void dataRequested(float tStart, float tEnd, int columns, int channel, int* minimums, int* maximums);
    void dataRequested(int index, int channel, int& value);
    void setSelectedTime(float time);
    void setSelectedTag(uint32_t id);
    void split() { split(true); }
    void split(bool before);
    void setFadeIn(float time);
    void setFadeOut(float time);

private:
    // The plan time (seconds) a split would cut at: the selected tag's, else the
    // selected time's.
    float splitTime();
    ZUtils::Ptr<ZShowPlan::Play2DAudioElement> mPlayed;
    SampleData mData;
    ZUtils::Ptr<ZIO::MediaObject> mSample;
};

// Hears the plan's notices about the element's connectors, the element's page values,
// the host's ticks and colour changes for its dialog (none once the dialog is gone).
using ReceiverImpl = EditorDlgHelpers::DialogReceiver<PlayAudioEditorDlgImpl>;

} // namespace PlayAudioEditorDlgHelpers

class PlayAudioEditorDlgImpl final
    : public EditorDlgHelpers::ElementDialog<ZShowPlan::Play2DAudioElement, PlayAudioEditorDlgHelpers::AudioControl> {
public:
    PlayAudioEditorDlgImpl(QWidget* parent, const char* name, bool modal);
    ~PlayAudioEditorDlgImpl() override;

    // Binds the dialog to the context's element (none for no context); the same context
    // again does nothing. 0.
    ZUtils::Result setContext(ShowEditorCtxt* context);

    const PlayAudioEditorDlg& form() const { return mForm; }
    PlayAudioEditorDlgHelpers::WaveformDisplay* waveform() const { return mWaveform; }
    PlayAudioEditorDlgHelpers::CurrentPositionLabel* positionLabel() const { return mLabel; }

    // The element's values again; its sample decoded again when it changed.
    void entryChanged();
    void paletteChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControl();
    void updateCaption();

    PlayAudioEditorDlg mForm;
    ZUtils::Ptr<PlayAudioEditorDlgHelpers::ReceiverImpl> mReceiver;
    QPointer<PlayAudioEditorDlgHelpers::WaveformDisplay> mWaveform;
    QPointer<PlayAudioEditorDlgHelpers::CurrentPositionLabel> mLabel;
};

} // namespace ZStudio
