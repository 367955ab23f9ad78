// The tracks of the "Play Animation Editor": the track selector (the animation's
// tracks grouped under their slots, with their key counts in key mode; the chosen ones
// are shown by the graph editor and the spreadsheet) and the spreadsheet of the chosen
// key tracks' values (one column per distinct key time, one row per component of each
// track), filled by a background task of the host in small steps so that a long table
// never blocks the dialog.
#pragma once

#include <stdint.h>

#include <vector>

#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "AnimationTracks.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"

namespace ZStudio {
class PlayAnimationEditorDlgImpl;
}

namespace ZStudio::PlayAnimationEditorDlgHelpers {

// A slot's row: "slot: %1"; slot rows sort by their numbers.
class SlotItem : public QTreeWidgetItem {
public:
    SlotItem(QTreeWidget* list, uint32_t slot);
    uint32_t slotNumber() const { return mSlot; }
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    uint32_t mSlot;
};

// A track's row under its slot: its name and, when not 0, its key count.
class TrackItem : public QTreeWidgetItem {
public:
    TrackItem(SlotItem* slot, const TrackId& track, uint32_t keys);
    const TrackId& track() const { return mTrack; }

private:
    TrackId mTrack;
};

class TrackSelector : public QTreeWidget {
    Q_OBJECT

public:
    TrackSelector(PlayAnimationEditorDlgImpl* dialog, bool keyMode, QWidget* parent, const char* name);
    // The rows again, from the dialog's element's animation.
    void fill();
    // The chosen tracks, sorted, each once.
    const std::vector<TrackId>& selection() const { return mSelection; }

protected slots:
    void onSelectionChanged();

private:
    PlayAnimationEditorDlgImpl* mDialog;
    bool mKeyMode;
    std::vector<TrackId> mSelection;
};

class SpreadsheetEditor : public QTableWidget {
    Q_OBJECT

public:
    SpreadsheetEditor(PlayAnimationEditorDlgImpl* dialog, QWidget* parent, const char* name);
    // No times, no rows, no columns.
    void clearSheet();
    // One column per time, labelled with it.
    void setTimes(const std::vector<float>& times);
    const std::vector<float>& times() const { return mTimes; }
    // The first column from `from` on whose time is not less than `time`; 0 past the
    // last.
    int columnForTime(float time, int from) const;
    // The rows of the track's components, and its keys' values in their columns.
    void addTrack(const TrackId& track);

private:
    PlayAnimationEditorDlgImpl* mDialog;
    std::vector<float> mTimes;
};

// Builds the spreadsheet of the selector's choice: clears it, collects the key times
// one track per step, makes the columns, then adds one track per step.
class BuildSSTracksImpl final : public ZUtils::Implement<BackgroundTask> {
public:
    explicit BuildSSTracksImpl(PlayAnimationEditorDlgImpl* dialog);
    // True while there is more to do.
    bool step() override;

private:
    TrackId chosen(uint32_t index);
    PlayAnimationEditorDlgImpl* mDialog;
    int mPhase = 0;
    uint32_t mCount;
    uint32_t mPosition = 0;
    std::vector<float> mTimes;
};

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
