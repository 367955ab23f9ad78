/*
 * Shows an animation's tracks as a tree grouped by slot and the keys of the chosen ones as a sheet
 * with one column per key time. A changed selection is gathered into a list of tracks and reported
 * to the dialog, which makes a new build task. The task's steps first collect the key times of all
 * chosen tracks, then lay out the columns, then add the rows track by track. The columns have to
 * be complete before the first row, because a key finds its cell by its time.
 */
#include "TrackViews.h"

#include <algorithm>
#include <map>

#include <QHeaderView>

#include "PlayAnimationEditorDlg.h"
#include "common/PlanAnimation.h"
#include "zsframework/EditorHelpers.h"
#include "zutils/Result.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

namespace {

// Keeps the times rising and free of duplicates, as columnForTime needs. Into 0, 1, 2 a further 1
// changes nothing, while 1.5 goes between 1 and 2. Times are the same only when exactly equal.
void insertTime(std::vector<float>& times, float time)
{
    auto place = std::lower_bound(times.begin(), times.end(), time);
    if (place == times.end() || *place != time)
        times.insert(place, time);
}

} // namespace

SlotItem::SlotItem(QTreeWidget* list, uint32_t slot) : QTreeWidgetItem(list), mSlot(slot)
{
    setText(0, QString("slot: %1").arg(slot));
}

// Compares slot numbers in the first column, since as text "slot: 10" would come before "slot: 2".
// Other columns and other kinds of item use the standard comparison.
bool SlotItem::operator<(const QTreeWidgetItem& other) const
{
    const auto* slot = dynamic_cast<const SlotItem*>(&other);
    if (slot && treeWidget() && treeWidget()->sortColumn() == 0)
        return mSlot < slot->mSlot;
    return QTreeWidgetItem::operator<(other);
}

TrackItem::TrackItem(SlotItem* slot, const TrackId& track, uint32_t keys) : QTreeWidgetItem(slot), mTrack(track)
{
    setText(0, trackName(track));
    // A count of 0 leaves the cell empty; that is also what a track without a key track gets.
    if (keys != 0)
        setText(1, QString::number(keys));
}

TrackSelector::TrackSelector(PlayAnimationEditorDlgImpl* dialog, bool keyMode, QWidget* parent, const char* name)
    : QTreeWidget(parent), mDialog(dialog), mKeyMode(keyMode)
{
    setObjectName(name);
    setColumnCount(keyMode ? 2 : 1);
    setHeaderLabels(keyMode ? QStringList{"Track", "Keys"} : QStringList{"Track"});
    header()->setSortIndicatorShown(true);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TrackSelector::onSelectionChanged);
}

void TrackSelector::fill()
{
    // With rows selected, clear() would report a changed selection and set off tracksChosen in the
    // middle of the refill.
    const QSignalBlocker quiet(this);
    clear();
    ZUtils::Ptr<ZAnimation::Animation> animation = ZShowPlan::animationOf(mDialog->element());
    if (!animation)
        return;
    std::map<uint32_t, SlotItem*> slotRows;
    for (const TrackId& track : tracksOf(animation.get(), mKeyMode)) {
        const auto slot = static_cast<uint32_t>(track.slot);
        // A slot seen for the first time gets a null entry in the map, which is then filled; later
        // tracks of that slot go under the same row.
        SlotItem*& item = slotRows[slot];
        if (!item)
            item = new SlotItem(this, slot);
        ZUtils::Ptr<ZAnimation::KeyTrack> keys = mKeyMode ? keyTrackOf(animation.get(), track) : nullptr;
        new TrackItem(item, track, keys ? keys->getKeyCount() : 0);
    }
    expandAll();
}

void TrackSelector::onSelectionChanged()
{
    mSelection.clear();
    for (QTreeWidgetItem* item : selectedItems()) {
        // A selected slot stands for all its tracks. A track selected along with its slot is
        // handed to insertTrack twice.
        if (auto* slot = dynamic_cast<SlotItem*>(item)) {
            for (int i = 0; i < slot->childCount(); ++i)
                if (auto* track = dynamic_cast<TrackItem*>(slot->child(i)))
                    insertTrack(mSelection, track->track());
        } else if (auto* track = dynamic_cast<TrackItem*>(item)) {
            insertTrack(mSelection, track->track());
        }
    }
    mDialog->tracksChosen();
}

SpreadsheetEditor::SpreadsheetEditor(PlayAnimationEditorDlgImpl* dialog, QWidget* parent, const char* name)
    : QTableWidget(parent), mDialog(dialog)
{
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setSortingEnabled(false);
}

void SpreadsheetEditor::clearSheet()
{
    mTimes.clear();
    // clear() empties cells and headers but keeps the table's dimensions, so both counts are set
    // to 0 as well.
    clear();
    setRowCount(0);
    setColumnCount(0);
}

void SpreadsheetEditor::setTimes(const std::vector<float>& times)
{
    mTimes = times;
    setColumnCount(static_cast<int>(times.size()));
    for (size_t i = 0; i < times.size(); ++i) {
        const int column = static_cast<int>(i);
        // Six digits can make two close times look alike; columns are found through mTimes, not
        // through these texts.
        setHorizontalHeaderItem(column, new QTableWidgetItem(QString::number(static_cast<double>(times[i]), 'g', 6)));
        setColumnWidth(column, 80);
    }
}

// Gives the first column, counted from `from`, whose time is not less than the wanted one, and 0
// when there is none. With times 0, 0.5 and 2, a search for 2 from column 1 gives 2.
int SpreadsheetEditor::columnForTime(float time, int from) const
{
    for (size_t column = from < 0 ? 0 : static_cast<size_t>(from); column < mTimes.size(); ++column)
        if (!(mTimes[column] < time))
            return static_cast<int>(column);
    return 0;
}

// Adds one row per component below the present rows: a track of three components on a sheet of
// four rows takes rows 4 to 6. The columns must have been set by setTimes. Without a key track the
// rows stay empty.
void SpreadsheetEditor::addTrack(const TrackId& track)
{
    ZUtils::Ptr<ZAnimation::Animation> animation = ZShowPlan::animationOf(mDialog->element());
    const uint32_t type = trackValueType(mDialog->entry(), animation.get(), track);
    const auto components = static_cast<int>(componentCount(type));
    const int first = rowCount();
    setRowCount(first + components);
    const QString name = trackName(track);
    for (int i = 0; i < components; ++i)
        setVerticalHeaderItem(
            first + i, new QTableWidgetItem(
                           QString("[%1][%2]")
                               .arg(name, QString::fromUtf8(componentLabel(type, static_cast<uint32_t>(i)).c_str()))));
    ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackOf(animation.get(), track);
    int column = 0;
    for (uint32_t key = 0; keys && key < keys->getKeyCount(); ++key) {
        float time = 0.0f;
        ZUtils::Ptr<ZShell::Attribute> value;
        if (ZUtils::failed(keys->getKey(key, nullptr, &time, value.put())))
            continue;
        float parts[4];
        readComponents(value.get(), parts);
        // The search goes on from the previous key's column, so a track passes over the columns
        // just once. This relies on its keys coming in rising time.
        column = columnForTime(time, column);
        // A key value holds four floats: components beyond them stay empty.
        for (int i = 0; i < components && i < 4; ++i)
            setItem(first + i, column, new QTableWidgetItem(QString::number(static_cast<double>(parts[i]), 'g', 6)));
    }
}

// The number of tracks is fixed here; a changed selection needs a new task, which tracksChosen
// makes.
BuildSSTracksImpl::BuildSSTracksImpl(PlayAnimationEditorDlgImpl* dialog)
    : mDialog(dialog), mCount(static_cast<uint32_t>(dialog->trackSelector()->selection().size()))
{}

TrackId BuildSSTracksImpl::chosen(uint32_t index)
{
    const std::vector<TrackId>& selection = mDialog->trackSelector()->selection();
    // Covers a selection that has become shorter than the count taken at the start.
    if (index >= selection.size()) {
        ZUtils::raiseError(ZUtils::kInvalidData);
        return {};
    }
    return selection[index];
}

// Does one small piece of work per call and returns whether more may follow. For two tracks seven
// calls return true: one clears, two collect times, one changes phase, one sets the columns and
// two add rows; the eighth returns false.
bool BuildSSTracksImpl::step()
{
    SpreadsheetEditor* sheet = mDialog->spreadsheet();
    // With the sheet gone there is nothing to fill, so the build ends.
    if (!sheet)
        return false;
    switch (mPhase) {
    case 0:
        sheet->clearSheet();
        mPhase = 1;
        return true;
    case 1:
        if (mPosition < mCount) {
            ZUtils::Ptr<ZAnimation::Animation> animation = ZShowPlan::animationOf(mDialog->element());
            ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackOf(animation.get(), chosen(mPosition));
            for (uint32_t key = 0; keys && key < keys->getKeyCount(); ++key) {
                float time = 0.0f;
                // Just the time is asked for. A key that cannot be read is left out here as it is
                // in addTrack.
                if (ZUtils::succeeded(keys->getKey(key, nullptr, &time, nullptr)))
                    insertTime(mTimes, time);
            }
            ++mPosition;
            return true;
        }
        // The position starts again at 0, because the last phase goes through the same tracks a
        // second time.
        mPosition = 0;
        mPhase = 2;
        return true;
    case 2:
        // Without any key the sheet keeps its zero columns, and the rows are still added.
        if (!mTimes.empty())
            sheet->setTimes(mTimes);
        mPhase = 3;
        return true;
    default:
        if (mPosition < mCount) {
            sheet->addTrack(chosen(mPosition));
            ++mPosition;
            return true;
        }
        return false;
    }
}

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
