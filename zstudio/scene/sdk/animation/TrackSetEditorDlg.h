// The track set editor: a modeless dialog, pointed at a show-editor context, that
// shows the tracks of one animation or one track set. On the left a tree of the
// animated attributes grouped by slot ("slot: 2", numeric order) with their key counts;
// on the right the selected tracks as curves over time in a graph (grid, axes, key
// markers; Alt with the middle button pans, Alt with the right button zooms) above a
// spreadsheet with a column per distinct key time and a row per value component. The
// spreadsheet is filled by a background task of the host, one track per step, so the
// dialog stays responsive; a number typed into a key's cell sets that component of the
// key as one undo step. Its caption is "Track Editor - <name> (<n> tracks)", or for an
// animation "Animation Editor - <name> (duration = 1.5s, [track segment @ 0.5s, ]<n>
// playouts)"; it carries the host's Edit and Help menus with the help path
// "zstudio/scene/trackseteditor".
#pragma once

#include <stdint.h>

#include <vector>

#include <QPixmap>
#include <QPointer>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include "zanimation/KeyTrack.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/ShowEditor.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

class QSplitter;

namespace ZStudio {

class TrackSetEditorDlgImpl;

namespace TrackSetEditorDlgHelpers {

// One animated attribute: its symbol and slot, ordered by slot, then by symbol.
struct TrackEntry {
    uint32_t id = 0;
    uint32_t slot = 0;
    bool operator==(const TrackEntry&) const = default;
    bool operator<(const TrackEntry& other) const { return slot != other.slot ? slot < other.slot : id < other.id; }
};

// Adds the entry to the sorted array unless it is there.
void addSorted(std::vector<TrackEntry>& entries, const TrackEntry& entry);

// One key as the dialog shows it: its place in its track, its time (for a track
// animation relative to the animation's start) and its value.
struct Key {
    uint32_t index = 0;
    float time = 0.0f;
    ZUtils::Ptr<ZShell::Attribute> value;
};

// The time range a graph shows on a new context: [start, end], with the vertical pair
// (a, b); pending while start != end or a != b.
struct FitRequest {
    float start = 0.0f;
    float a = 0.0f;
    float end = 0.0f;
    float b = 0.0f;
};

// The value components of a value kind (ValueKind) read from a generator; the count.
uint32_t readComponents(ZShell::ValueGenerator* source, uint32_t valueType, float* out);

// A track's value at chosen times: sample(t) gives the components at time t.
class Evaluator {
public:
    Evaluator(ZUtils::Ptr<ZAnimation::Playout> playout, float offset);
    bool isValid() const { return mPlayout && mTime; }
    uint32_t sample(float time, uint32_t valueType, float* out);

private:
    ZUtils::Ptr<ZAnimation::Playout> mPlayout;
    // The float attribute 0x30035 the playout reads its time from.
    ZUtils::Ptr<ZShell::Attribute> mTime;
    float mOffset;
};

class SlotItem final : public QTreeWidgetItem {
public:
    SlotItem(QTreeWidget* parent, uint32_t slot);
    uint32_t slot() const { return mSlot; }
    // Slots compare as numbers, other columns as text.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    uint32_t mSlot;
};

class SlotEntryItem final : public QTreeWidgetItem {
public:
    SlotEntryItem(SlotItem* parent, const TrackEntry& entry, uint32_t keyCount);
    const TrackEntry& entry() const { return mEntry; }
    void setKeyCount(uint32_t keyCount);

private:
    TrackEntry mEntry;
};

class SlotEntrySelector final : public QTreeWidget {
public:
    explicit SlotEntrySelector(TrackSetEditorDlgImpl* dialog);
    const std::vector<TrackEntry>& selectedEntries() const { return mSelected; }

protected:
    void onSelectionChanged();

private:
    TrackSetEditorDlgImpl* mDialog;
    std::vector<TrackEntry> mSelected;
};

class GraphEditor final : public QWidget {
public:
    explicit GraphEditor(TrackSetEditorDlgImpl* dialog);
    ~GraphEditor() override;

    // Draws the pixmap anew at the next paint.
    void redraw();
    void setEntries(const std::vector<TrackEntry>& entries);
    void setFitRequest(const FitRequest& request) { mFit = request; }
    // What the last paint drew.
    const QPixmap& pixmap() const { return mPixmap; }
    float horizontalScale() const { return mScaleX; }
    float verticalScale() const { return mScaleY; }
    float horizontalOffset() const { return mOffsetX; }
    // Where a time and a value are drawn in the current view.
    float xOf(float time) const;
    float yOf(float value) const;

    // The distance of grid lines for a scale in pixels per unit: 40 pixels' worth,
    // rounded up to 1, 2 or 5 times a power of ten (500000 beyond).
    static float gridStep(float scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void onRestoreFocus();

private:
    void updateView();
    void drawGrid(QPainter& painter);
    void drawCurves(QPainter& painter);
    void endDrag();

    TrackSetEditorDlgImpl* mDialog;
    float mOffsetX = 0.0f;
    float mOffsetY = 0.0f;
    float mScaleX = 100.0f;
    float mScaleY = 100.0f;
    float mLeft = 0.0f, mRight = 1.0f, mBottom = -1.0f, mTop = 1.0f;
    FitRequest mFit;
    bool mZoomDrag = false;
    bool mPanDrag = false;
    QPoint mLastPosition;
    QPixmap mPixmap;
    bool mDirty = true;
    std::vector<TrackEntry> mEntries;
};

class SpreadsheetEditor final : public QTableWidget {
public:
    explicit SpreadsheetEditor(TrackSetEditorDlgImpl* dialog);
    // No column times, no rows, no columns.
    void clear();
    // One column per time at the front, headed by the time.
    void setColumns(const std::vector<float>& times);
    // One row per value component of the entry, its keys' values in their columns.
    void addEntryRows(const TrackEntry& entry);

private:
    void cellTyped(int row, int column);

    // What each row shows.
    struct Row {
        TrackEntry entry;
        uint32_t component;
    };
    TrackSetEditorDlgImpl* mDialog;
    std::vector<float> mTimes;
    std::vector<Row> mRows;
};

// Fills the spreadsheet for the selected entries: clear; read each entry's key times;
// make the columns; add each entry's rows, one per step.
class BuildSpreadsheetImpl final : public ZUtils::Implement<BackgroundTask> {
public:
    explicit BuildSpreadsheetImpl(TrackSetEditorDlgImpl* dialog);
    bool step() override;
    int stage() const { return mStage; }

private:
    QPointer<TrackSetEditorDlgImpl> mDialog;
    std::vector<TrackEntry> mEntries;
    int mStage = 0;
    size_t mCounter = 0;
    std::vector<float> mTimes;
};

} // namespace TrackSetEditorDlgHelpers

class TrackSetEditorDlgImpl : public DialogBase {
public:
    using TrackEntry = TrackSetEditorDlgHelpers::TrackEntry;
    using Key = TrackSetEditorDlgHelpers::Key;

    TrackSetEditorDlgImpl(QWidget* parent, const char* name, bool modal);
    ~TrackSetEditorDlgImpl() override;

    // Points the dialog at the context's animation or track set (null: at nothing) and
    // fills it; the same context again changes nothing.
    void setContext(ShowEditorCtxt* context);

    // What the graph and the spreadsheet read.
    // [0, duration] for an animation; the first and last key time of a track, or the
    // open range [1.1754944e-38, 3.4028235e38] without keys.
    void entryTimeRange(const TrackEntry& entry, float& start, float& end);
    TrackSetEditorDlgHelpers::Evaluator createEvaluator(const TrackEntry& entry, float start, float end);
    uint32_t keyCount(const TrackEntry& entry);
    std::vector<Key> getKeys(const TrackEntry& entry);
    TrackSetEditorDlgHelpers::FitRequest totalTimeRange();
    // The value kind of the attribute (4 components when it has no description).
    uint32_t valueType(const TrackEntry& entry);

    // Sets one component of a key as one undo step; false (nothing changed) when the
    // key or its track cannot take it.
    bool setKeyComponent(const TrackEntry& entry, uint32_t keyIndex, uint32_t component, float value);

    // The selection changed in the selector: the graph shows it and a new spreadsheet
    // build starts in place of the running one.
    void selectionChanged();
    // Reads the object again (its key counts, curves and spreadsheet).
    void refresh();

    TrackSetEditorDlgHelpers::SlotEntrySelector* selector() const { return mSelector; }
    TrackSetEditorDlgHelpers::GraphEditor* graph() const { return mGraph; }
    TrackSetEditorDlgHelpers::SpreadsheetEditor* spreadsheet() const { return mSpreadsheet; }
    BackgroundTask* buildTask() const { return mBuildTask.get(); }
    Entry* entry() const { return mEntry.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZUtils::Ptr<ZAnimation::TrackSet> keyTracks() const;
    ZUtils::Ptr<ZAnimation::KeyTrack> keyTrackOf(const TrackEntry& entry) const;
    void startBuild();
    void stopBuild();

    ZUtils::Ptr<ShowEditorCtxt> mContext;
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZAnimation::Animation> mAnimation;
    ZUtils::Ptr<ZAnimation::TrackSet> mTrackSet;
    ZUtils::Ptr<BackgroundTask> mBuildTask;
    ZUtils::Ptr<ZMessage::Receiver> mReceiver;
    QPointer<QSplitter> mMain;
    QPointer<QSplitter> mSelectors;
    QPointer<QSplitter> mEditors;
    TrackSetEditorDlgHelpers::SlotEntrySelector* mSelector = nullptr;
    TrackSetEditorDlgHelpers::GraphEditor* mGraph = nullptr;
    TrackSetEditorDlgHelpers::SpreadsheetEditor* mSpreadsheet = nullptr;
};

} // namespace ZStudio
