// The track set editor dialog (TrackSetEditorDlg.h): its layout, the slot tree and its
// selection, the caption, how tracks, keys and values are read from an animation or a
// track set, and a typed key component as an undo step. The graph, the spreadsheet and
// its background build are in TrackGraph.cpp.
#include "TrackSetEditorDlg.h"

#include <algorithm>
#include <string>

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include "CloseRow.h"
#include "EntryChanges.h"
#include "zmessage/Message.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/Subscriptions.h"
#include "zsscene/AnimationEditors.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

using namespace TrackSetEditorDlgHelpers;

namespace {

// The smallest positive normal float and the largest float. entryTimeRange reports them for a
// track whose first and last key cannot be read.
constexpr float kOpenStart = 1.1754944e-38f;
constexpr float kOpenEnd = 3.4028235e38f;
// The value kind of an attribute without a description: four components.
constexpr uint32_t kDefaultValueType = kVec4Value;

// Accepts both kinds of entry the dialog can edit: the entry's object is asked for as a track set
// first, then as a track animation, whose set is taken. The result is null if it is neither, and
// keyTrackIn accepts that null.
ZUtils::Ptr<ZAnimation::TrackSet> trackSetOf(Entry* entry)
{
    ZUtils::Ptr<ZAnimation::TrackSet> tracks;
    ZUtils::Ptr<ZAnimation::TrackAnimation> animation;
    if (!entry)
        return tracks;
    if (ZUtils::failed(entry->getObject(ZAnimation::TrackSet::kIID, tracks.putVoid())) || !tracks) {
        tracks.reset();
        if (ZUtils::succeeded(entry->getObject(ZAnimation::TrackAnimation::kIID, animation.putVoid())) && animation)
            animation->getTrackSet(tracks.put());
    }
    return tracks;
}

// Null if there is no set, if the attribute has no track in that slot, or if its track is not made
// of keys. Callers test this one pointer instead of the separate causes.
ZUtils::Ptr<ZAnimation::KeyTrack> keyTrackIn(ZAnimation::TrackSet* tracks, const TrackEntry& entry)
{
    ZUtils::Ptr<ZAnimation::Track> track;
    ZUtils::Ptr<ZAnimation::KeyTrack> keys;
    if (tracks && ZUtils::succeeded(tracks->getTrack(entry.id, entry.slot, track.put())) && track)
        keys.query(track.get());
    return keys;
}

// Sets one component of the value in the attribute's own kind; kInvalidData for a
// component the kind has not.
ZUtils::Result writeComponent(ZShell::Attribute* value, uint32_t component, float number)
{
    // The switch goes by the attribute's actual type, not by the described value kind, so the
    // setter matches what the key really stores.
    switch (value->getType()) {
    case ZShell::kAttributeBool:
    case ZShell::kAttributeInt:
    case ZShell::kAttributeUInt:
    case ZShell::kAttributeFloat:
        // One number, shown in every column of the attribute's components.
        return value->setFloat(number);
    // The whole vector is read first because the setter replaces all of it. Writing 5 to component
    // 1 of (1, 2) stores (1, 5), while component 2 returns kInvalidData before anything is
    // assigned. The larger kinds below work the same way.
    case ZShell::kAttributeVec2f: {
        ZMath::Vec2<float> v;
        value->getVec2f(v);
        float* parts[2] = {&v.x, &v.y};
        return component < 2 ? (*parts[component] = number, value->setVec2f(v)) : ZUtils::kInvalidData;
    }
    case ZShell::kAttributeVec3f: {
        ZMath::Vec3<float> v;
        value->getVec3f(v);
        float* parts[3] = {&v.x, &v.y, &v.z};
        return component < 3 ? (*parts[component] = number, value->setVec3f(v)) : ZUtils::kInvalidData;
    }
    // Colours share the path of the four-component vectors, read and written as floats through the
    // Vec4f accessors, with component 3 being w.
    case ZShell::kAttributeVec4f:
    case ZShell::kAttributeColor4b: {
        ZMath::Vec4f v;
        value->getVec4f(v);
        float* parts[4] = {&v.x, &v.y, &v.z, &v.w};
        return component < 4 ? (*parts[component] = number, value->setVec4f(v)) : ZUtils::kInvalidData;
    }
    case ZShell::kAttributeQuat4f: {
        ZMath::Quat4f q;
        value->getQuat4f(q);
        float* parts[4] = {&q.x, &q.y, &q.z, &q.w};
        return component < 4 ? (*parts[component] = number, value->setQuat4f(q)) : ZUtils::kInvalidData;
    }
    // Other kinds, such as text, cannot be edited by component. setKeyComponent turns this result
    // into a refusal before an action exists.
    default:
        return ZUtils::kInvalidData;
    }
}

// One component of one key of one track set from one number to another. The key is
// taken out and put in again with its type and time and the changed value.
class SetKeyComponentAction final : public ActionBase<> {
public:
    // Both numbers are kept, so undo and redo are the same write with a different value and
    // neither has to read the old one back from the track.
    SetKeyComponentAction(Entry* owner, Entry* shown, const TrackEntry& entry, uint32_t key, uint32_t component,
                          float before, float after)
        : ActionBase("Set key " + std::to_string(key)), mOwner(owner), mShown(shown), mEntry(entry), mKey(key),
          mComponent(component), mBefore(before), mAfter(after)
    {}
    ZUtils::Result redo() override { return write(mAfter); }
    ZUtils::Result undo() override { return write(mBefore); }

private:
    ZUtils::Result write(float number)
    {
        // The track is looked up again from the owner's entry at each write, so the action does
        // not depend on a track pointer obtained when it was created.
        ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackIn(trackSetOf(mOwner.get()).get(), mEntry);
        ZUtils::Ptr<ZShell::Attribute> value;
        int32_t type = 0;
        float time = 0.0f;
        // Type and time are read along with the value because the key is about to be removed, and
        // they are needed to put an equal key back.
        if (!keys || ZUtils::failed(keys->getKey(mKey, &type, &time, value.put())) || !value)
            return ZUtils::kFailure;
        // The value is changed before the key is taken out, so a component the kind refuses leaves
        // the track as it was.
        ZUtils::Result result = writeComponent(value.get(), mComponent, number);
        if (ZUtils::failed(result))
            return result;
        if (ZUtils::failed(result = keys->removeKey(mKey)))
            return result;
        // The index is passed by address so that mKey follows the key to the place where it was
        // inserted. The next undo or redo then addresses the same key.
        result = keys->addKeyFromGenerator(static_cast<uint8_t>(type), time, value.get(), &mKey);
        markModified({mOwner.get()});
        announceEntryChanged(mOwner.get());
        // With a track animation the set can have an entry of its own while the dialog watches the
        // animation's entry. Both are announced then, or the dialog would not refresh; if they are
        // the same entry, one announcement is enough.
        if (mShown.get() != mOwner.get())
            announceEntryChanged(mShown.get());
        return result;
    }

    // The entry of the track set, and that of the object the dialog shows.
    ZUtils::Ptr<Entry> mOwner;
    ZUtils::Ptr<Entry> mShown;
    TrackEntry mEntry;
    // Not constant over the action's life: write updates it when the key is inserted again.
    uint32_t mKey;
    uint32_t mComponent;
    float mBefore;
    float mAfter;
};

// Reads the dialog's object again when the host says it changed, and redraws the graph
// when a colour preference changed.
class DialogReceiver final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    explicit DialogReceiver(TrackSetEditorDlgImpl* dialog) : mDialog(dialog) {}
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        // mDialog is a guarded pointer that turns null once the dialog is destroyed, so a late
        // message ends here.
        if (!message || !mDialog)
            return ZUtils::kSuccess;
        if (message->getType() == kPaletteChangedMessage)
            mDialog->graph()->redraw();
        // Not at once: the change may come from a cell the spreadsheet is still writing.
        else if (mDialog->entry() && isChangeOf(message, mDialog->entry()))
            QMetaObject::invokeMethod(
                mDialog.data(), [dialog = mDialog] { dialog ? dialog->refresh() : void(); }, Qt::QueuedConnection);
        return static_cast<ZUtils::Result>(message->getType());
    }

private:
    // Guarded rather than plain because the receiver is reference counted and may outlive the
    // dialog.
    QPointer<TrackSetEditorDlgImpl> mDialog;
};

// Returns the service as its base interface, so that services of different types fit into the one
// list the constructor and the destructor loop over.
template <class I>
ZUtils::Ptr<ZUtils::Unknown> serviceObject(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<I> service(classId);
    return ZUtils::Ptr<ZUtils::Unknown>(service.get());
}

} // namespace

// The binary search relies on the array already being sorted by slot, then by symbol. With (slot
// 0, id 7) and (slot 1, id 3) present, (slot 0, id 9) goes between them, and adding it a second
// time changes nothing.
void TrackSetEditorDlgHelpers::addSorted(std::vector<TrackEntry>& entries, const TrackEntry& entry)
{
    auto at = std::lower_bound(entries.begin(), entries.end(), entry);
    if (at == entries.end() || !(*at == entry))
        entries.insert(at, entry);
}

// mSlot has to be set before the text: in a sorted tree a text change can trigger sorting, and
// operator< then reads the number.
SlotItem::SlotItem(QTreeWidget* parent, uint32_t slot) : QTreeWidgetItem(parent), mSlot(slot)
{
    setText(0, QStringLiteral("slot: %1").arg(slot));
    setExpanded(true);
}

// As text "slot: 10" would come before "slot: 2"; comparing the numbers puts slot 2 first. An item
// outside a tree has no sort column and is compared as if by column 0.
bool SlotItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (const auto* slot = dynamic_cast<const SlotItem*>(&other); slot && column == 0)
        return mSlot < slot->mSlot;
    return QTreeWidgetItem::operator<(other);
}

SlotEntryItem::SlotEntryItem(SlotItem* parent, const TrackEntry& entry, uint32_t keyCount)
    : QTreeWidgetItem(parent), mEntry(entry)
{
    ZUtils::String name;
    setText(0, QString::fromUtf8(appendSymbolName(entry.id, name)));
    setKeyCount(keyCount);
}

// A count of 0 leaves the cell blank, so tracks without keys stand out from those with some.
void SlotEntryItem::setKeyCount(uint32_t keyCount)
{
    setText(1, keyCount ? QString::number(keyCount) : QString());
}

// Created without a parent; the dialog's splitter adopts it in addWidget. Sorting is on from the
// start, so rows are ordered by slot and name whatever order the tracks are listed in.
SlotEntrySelector::SlotEntrySelector(TrackSetEditorDlgImpl* dialog) : QTreeWidget(nullptr), mDialog(dialog)
{
    setObjectName(kTrackSetSelectorName);
    setHeaderLabels({"Track", "Keys"});
    header()->setSortIndicatorShown(true);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
}

// Rebuilds the list of selected tracks from the rows, with a slot row standing for all its tracks.
// If a slot and one of its tracks are both selected, addSorted keeps the track once. The list is
// complete before the dialog is told, since the dialog reads it back through selectedEntries.
void SlotEntrySelector::onSelectionChanged()
{
    mSelected.clear();
    for (QTreeWidgetItem* item : selectedItems()) {
        if (auto* slot = dynamic_cast<SlotItem*>(item)) {
            for (int i = 0; i < slot->childCount(); ++i)
                if (auto* child = dynamic_cast<SlotEntryItem*>(slot->child(i)))
                    addSorted(mSelected, child->entry());
        } else if (auto* one = dynamic_cast<SlotEntryItem*>(item))
            addSorted(mSelected, one->entry());
    }
    mDialog->selectionChanged();
}

// Builds an empty dialog that is filled later by setContext. The widgets must exist before the
// receiver is subscribed, because a message may reach the graph at once.
TrackSetEditorDlgImpl::TrackSetEditorDlgImpl(QWidget* parent, const char* name, bool modal)
    : DialogBase(parent, name, modal)
{
    setObjectName("TrackSetEditorDlg");
    setWindowTitle(tr("Track Editor"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    auto* frame = new QFrame(this);
    frame->setObjectName("frameMain_");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame);
    addCloseRow(this, layout, "btnClose_")->setSpacing(6);
    resize(QSize(685, 422).expandedTo(minimumSizeHint()));
    setHelpPath("zstudio/scene/trackseteditor");
    buildMenus(kAllMenus);

    // The editor area: the slot tree beside the graph above the spreadsheet.
    auto* area = new QVBoxLayout(frame);
    area->setObjectName("frameMain_layout");
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    // Three nested splitters: the main one divides left from right, and each side has a vertical
    // one of its own. Giving mMain as the parent also inserts the inner splitters into it, in the
    // order they are created.
    mMain = new QSplitter(Qt::Horizontal, frame);
    mMain->setObjectName("TrackSetSplitterMain");
    mMain->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    area->addWidget(mMain);
    mSelectors = new QSplitter(Qt::Vertical, mMain);
    mSelectors->setObjectName("TrackSetSplitterSelectors");
    mSelector = new SlotEntrySelector(this);
    mSelectors->addWidget(mSelector);
    mEditors = new QSplitter(Qt::Vertical, mMain);
    mEditors->setObjectName("TrackSetSplitterEditors");
    mEditors->setChildrenCollapsible(true);
    mGraph = new GraphEditor(this);
    mEditors->addWidget(mGraph);
    mSpreadsheet = new SpreadsheetEditor(this);
    mEditors->addWidget(mSpreadsheet);
    // Watches for the first usable size of the splitter; the filter removes itself once the
    // initial sizes are set.
    mMain->installEventFilter(this);

    mReceiver = ZUtils::make<DialogReceiver>(this);
    ZUtils::Ptr<MessageService> messages = getMessageService();
    // Colour changes and entry changes reach the same receiver, which tells them apart by message
    // type. The destructor must unsubscribe from the same two sources.
    for (const ZUtils::Ptr<ZUtils::Unknown>& source :
         {serviceObject<PreferenceManager>(kPreferenceManagerClass), serviceObject<EntryManager>(kEntryManagerClass)})
        if (messages && source)
            messages->subscribe(source.get(), mReceiver.get());
}

// The build task is taken from the service before the widgets it fills are destroyed, and the
// receiver is unsubscribed so that the sources no longer send it messages.
TrackSetEditorDlgImpl::~TrackSetEditorDlgImpl()
{
    stopBuild();
    ZUtils::Ptr<MessageService> messages = getMessageService();
    for (const ZUtils::Ptr<ZUtils::Unknown>& source :
         {serviceObject<PreferenceManager>(kPreferenceManagerClass), serviceObject<EntryManager>(kEntryManagerClass)})
        if (messages && source)
            messages->unsubscribe(source.get(), mReceiver.get());
}

void TrackSetEditorDlgImpl::setContext(ShowEditorCtxt* context)
{
    if (context == mContext.get())
        return;
    mContext = context;
    mEntry.reset();
    mAnimation.reset();
    mTrackSet.reset();
    // The object is asked for as an animation first and as a track set only if that fails. So at
    // most one of mAnimation and mTrackSet is set, and the reading methods below choose their path
    // by that. With a null context, or an object of neither kind, both stay null and the dialog
    // shows no tracks.
    if (context && ZUtils::succeeded(context->getObject(mEntry.put())) && mEntry &&
        (ZUtils::failed(mEntry->getObject(ZAnimation::Animation::kIID, mAnimation.putVoid())) || !mAnimation)) {
        mAnimation.reset();
        if (ZUtils::failed(mEntry->getObject(ZAnimation::TrackSet::kIID, mTrackSet.putVoid())))
            mTrackSet.reset();
    }

    // The running task belongs to the old object. It is stopped before the views are cleared so
    // that it cannot add old rows to the emptied spreadsheet.
    stopBuild();
    {
        // Clearing the tree can change its selection. With signals blocked, that does not start a
        // spreadsheet build while the dialog is half switched.
        const QSignalBlocker quiet(mSelector);
        mSelector->clear();
        mSelector->setColumnCount(2);
        mSelector->setHeaderLabels({"Track", "Keys"});
    }
    mGraph->setEntries({});
    mSpreadsheet->clear();

    // The tracks, grouped by slot.
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> listed;
    if (mAnimation)
        mAnimation->getAnimatedAttributes(listed.put());
    else if (mTrackSet)
        mTrackSet->getAnimatedAttributes(listed.put());
    const std::vector<ZUtils::SymbolPlusSlot> pairs = ZUtils::itemsOf(listed.get());
    bool anyKeys = false;
    {
        const QSignalBlocker quiet(mSelector);
        std::vector<SlotItem*> slotRows;
        // Looks for the slot's row among those made so far and adds one if there is none. Tracks
        // in slots 0, 2 and 0 give two rows, the first with two children, so the listing need not
        // be grouped by slot.
        for (const ZUtils::SymbolPlusSlot& pair : pairs) {
            SlotItem* slot = nullptr;
            for (SlotItem* made : slotRows)
                slot = made->slot() == pair.slot ? made : slot;
            if (!slot)
                slotRows.push_back(slot = new SlotItem(mSelector, pair.slot));
            const TrackEntry entry{pair.symbol, pair.slot};
            const uint32_t keys = keyCount(entry);
            anyKeys = anyKeys || keys != 0;
            new SlotEntryItem(slot, entry, keys);
            slot->setExpanded(true);
        }
    }

    const std::string name = mEntry ? entryDisplayName(mEntry.get()) : std::string();
    QString caption = QString(mAnimation ? "Animation" : "Track") + " Editor - " +
                      (name.empty() ? QStringLiteral("<unnamed>") : QString::fromStdString(name)) + " (";
    if (mAnimation) {
        // The format 'g' with 2 gives two significant digits, not two decimals: 1.234 shows as 1.2
        // and 12.34 as 12.
        caption += QStringLiteral("duration = %1s, ").arg(QString::number(mAnimation->getDuration(), 'g', 2));
        ZUtils::Ptr<ZAnimation::TrackAnimation> segment;
        if (ZUtils::succeeded(segment.query(mAnimation.get())))
            caption += QStringLiteral("track segment @ %1s, ").arg(QString::number(segment->getStart(), 'g', 2));
    }
    // Counts the listed attributes, including those without keys.
    caption += QStringLiteral("%1 ").arg(pairs.size()) + (mAnimation ? "playouts" : "tracks") + ")";
    setWindowTitle(caption);

    // The range is requested before the first track is selected below, so the graph has its new
    // view when its entries arrive.
    mGraph->setFitRequest(totalTimeRange());
    if (!anyKeys)
        mSelector->setColumnCount(1);
    // Runs outside the signal blockers on purpose: selecting the first track goes through
    // onSelectionChanged to selectionChanged, which fills the graph and starts the first
    // spreadsheet build. Without tracks no build is started here.
    if (QTreeWidgetItem* first = mSelector->topLevelItem(0); first && first->childCount() > 0)
        first->child(0)->setSelected(true);
    mSpreadsheet->setVisible(anyKeys);
}

// The set whose keys can be shown and edited: the track set itself, or that of a track animation.
// Other animations have none, and the null result passes through keyTrackIn as a missing track.
ZUtils::Ptr<ZAnimation::TrackSet> TrackSetEditorDlgImpl::keyTracks() const
{
    if (mTrackSet)
        return mTrackSet;
    ZUtils::Ptr<ZAnimation::TrackAnimation> segment;
    ZUtils::Ptr<ZAnimation::TrackSet> tracks;
    if (mAnimation && ZUtils::succeeded(segment.query(mAnimation.get())))
        segment->getTrackSet(tracks.put());
    return tracks;
}

ZUtils::Ptr<ZAnimation::KeyTrack> TrackSetEditorDlgImpl::keyTrackOf(const TrackEntry& entry) const
{
    return keyTrackIn(keyTracks().get(), entry);
}

// For an animation the range is the same for all its attributes, as their playouts run on the
// animation's own time. For a track set it comes from the track's keys, and the open range stays
// in place if either end key cannot be read.
void TrackSetEditorDlgImpl::entryTimeRange(const TrackEntry& entry, float& start, float& end)
{
    if (mAnimation) {
        start = 0.0f;
        end = mAnimation->getDuration();
        return;
    }
    start = kOpenStart;
    end = kOpenEnd;
    ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackIn(mTrackSet.get(), entry);
    const uint32_t count = keys ? keys->getKeyCount() : 0;
    float first = 0.0f, last = 0.0f;
    if (count && ZUtils::succeeded(keys->getKey(0, nullptr, &first, nullptr)) &&
        ZUtils::succeeded(keys->getKey(count - 1, nullptr, &last, nullptr))) {
        start = first;
        end = last;
    }
}

// An animation's playout covers the whole animation, so start and end are not used and the offset
// is 0. A track's playout is made for the given range. If none can be made, the evaluator holds a
// null playout and its isValid returns false, which callers have to test.
Evaluator TrackSetEditorDlgImpl::createEvaluator(const TrackEntry& entry, float start, float end)
{
    ZUtils::Ptr<ZAnimation::Playout> playout;
    if (mAnimation) {
        mAnimation->createPlayout(entry.id, entry.slot, playout.put());
        return Evaluator(playout, 0.0f);
    }
    ZUtils::Ptr<ZAnimation::Track> track;
    if (mTrackSet && ZUtils::succeeded(mTrackSet->getTrack(entry.id, entry.slot, track.put())) && track)
        track->createPlayout(start, end, playout.put());
    // The playout's time 0 is the track's time `start`.
    return Evaluator(playout, start);
}

// An animation that is not a track animation has playouts but no keys, hence 0. setContext hides
// the key column and the spreadsheet if this is 0 for all tracks.
uint32_t TrackSetEditorDlgImpl::keyCount(const TrackEntry& entry)
{
    if (mAnimation) {
        ZUtils::Ptr<ZAnimation::TrackAnimation> segment;
        if (ZUtils::failed(segment.query(mAnimation.get())))
            return 0;
    }
    ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackOf(entry);
    return keys ? keys->getKeyCount() : 0;
}

// Times are moved to the animation's own time: with the segment starting at 0.5, a key stored at 2
// is returned at 1.5. For a plain track set the shift is 0.
std::vector<Key> TrackSetEditorDlgImpl::getKeys(const TrackEntry& entry)
{
    std::vector<Key> found;
    float shift = 0.0f;
    if (mAnimation) {
        ZUtils::Ptr<ZAnimation::TrackAnimation> segment;
        if (ZUtils::failed(segment.query(mAnimation.get())))
            return found;
        shift = segment->getStart();
    }
    ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackOf(entry);
    const uint32_t count = keys ? keys->getKeyCount() : 0;
    for (uint32_t index = 0; index < count; ++index) {
        Key key;
        // The index is the key's place in the track, not in the returned list. The two differ once
        // an unreadable key is skipped, and setKeyComponent needs the track's index.
        key.index = index;
        if (ZUtils::succeeded(keys->getKey(index, nullptr, &key.time, key.value.put())) && key.value) {
            key.time -= shift;
            found.push_back(std::move(key));
        }
    }
    return found;
}

FitRequest TrackSetEditorDlgImpl::totalTimeRange()
{
    // The members are start, a, end, b, so this asks for times 0 to the duration and values 0 to
    // 1. As a and b differ, the request counts as pending even for a duration of 0.
    if (mAnimation)
        return {0.0f, 0.0f, mAnimation->getDuration(), 1.0f};
    float minimum = kOpenStart;
    float maximum = 0.0f;
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> listed;
    if (mTrackSet)
        mTrackSet->getAnimatedAttributes(listed.put());
    for (const ZUtils::SymbolPlusSlot& pair : ZUtils::itemsOf(listed.get())) {
        ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackIn(mTrackSet.get(), {pair.symbol, pair.slot});
        const uint32_t count = keys ? keys->getKeyCount() : 0;
        float first = 0.0f, last = 0.0f;
        if (count && ZUtils::succeeded(keys->getKey(0, nullptr, &first, nullptr)) &&
            ZUtils::succeeded(keys->getKey(count - 1, nullptr, &last, nullptr))) {
            minimum = std::min(minimum, first);
            maximum = std::max(maximum, last);
        }
    }
    // Without a readable key, minimum is still kOpenStart, just above the 0 in maximum, and the
    // graph gets the times 0 to 1. The equal vertical pair asks for no value range.
    if (minimum > maximum)
        return {0.0f, 0.0f, 1.0f, 0.0f};
    return {minimum, 0.0f, maximum, 0.0f};
}

// The kind comes from the scene manager's description of the attribute on the shown entry. A
// missing service, a missing description or a value type of 0 or less gives the default.
uint32_t TrackSetEditorDlgImpl::valueType(const TrackEntry& entry)
{
    ZUtils::Ptr<SceneMgr> scenes(kSceneMgrClass);
    ZUtils::Ptr<AttrDesc> description;
    uint32_t id = entry.id;
    if (scenes && ZUtils::succeeded(scenes->getAttrDesc(mEntry.get(), id, description.put())) && description &&
        description->getValueType() > 0)
        return static_cast<uint32_t>(description->getValueType());
    return kDefaultValueType;
}

bool TrackSetEditorDlgImpl::setKeyComponent(const TrackEntry& entry, uint32_t keyIndex, uint32_t component, float value)
{
    ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackOf(entry);
    ZUtils::Ptr<ZShell::Attribute> key;
    if (!keys || ZUtils::failed(keys->getKey(keyIndex, nullptr, nullptr, key.put())) || !key)
        return false;
    // Read before the trial write below, so components[component] still holds the old number that
    // undo will restore.
    float components[16] = {};
    const uint32_t count = readComponents(key.get(), valueType(entry), components);
    // Tries the write on the fetched value first. A component beyond the described kind, or one
    // the stored type refuses, is reported to the user and no undo step is recorded.
    if (component >= count || ZUtils::failed(writeComponent(key.get(), component, value))) {
        refuseKind();
        return false;
    }
    // The track set's own entry keeps the change; a track animation's set is an object
    // of its own.
    ZUtils::Ptr<Entry> owner = mTrackSet ? mEntry : findEntry(keyTracks().get());
    // If the track animation's set has no entry of its own, the animation's entry acts as owner,
    // and trackSetOf finds the same set through it. For a plain track set, owner and shown entry
    // are the same.
    ZUtils::Ptr<SetKeyComponentAction> action = ZUtils::make<SetKeyComponentAction>(
        owner ? owner.get() : mEntry.get(), mEntry.get(), entry, keyIndex, component, components[component], value);
    const ZUtils::Result result = action ? recordAction(action.get()) : ZUtils::kFailure;
    if (ZUtils::failed(result))
        logSetValueFailure(result);
    return ZUtils::succeeded(result);
}

// Called by the selector once its list is up to date. The old build is stopped before the new one
// starts, since it was made for the previous selection.
void TrackSetEditorDlgImpl::selectionChanged()
{
    mGraph->setEntries(mSelector->selectedEntries());
    stopBuild();
    startBuild();
}

// Keeps the tree's rows and selection and updates their key counts in place. The spreadsheet is
// built anew because a changed key may need a different set of time columns.
void TrackSetEditorDlgImpl::refresh()
{
    for (int i = 0; i < mSelector->topLevelItemCount(); ++i) {
        QTreeWidgetItem* slot = mSelector->topLevelItem(i);
        for (int j = 0; j < slot->childCount(); ++j)
            if (auto* item = dynamic_cast<SlotEntryItem*>(slot->child(j)))
                item->setKeyCount(keyCount(item->entry()));
    }
    mGraph->redraw();
    stopBuild();
    startBuild();
}

// Call stopBuild first: mBuildTask is overwritten here, and a task still queued could then no
// longer be removed through it.
void TrackSetEditorDlgImpl::startBuild()
{
    ZUtils::Ptr<BackgroundTaskService> tasks(kBackgroundTaskServiceClass);
    mBuildTask = ZUtils::make<BuildSpreadsheetImpl>(this);
    if (tasks && mBuildTask)
        tasks->addTask(mBuildTask.get(), 0);
}

// May be called with no build running. The reference is dropped even if the service is gone, so
// buildTask returns null afterwards.
void TrackSetEditorDlgImpl::stopBuild()
{
    ZUtils::Ptr<BackgroundTaskService> tasks(kBackgroundTaskServiceClass);
    if (tasks && mBuildTask)
        tasks->removeTask(mBuildTask.get());
    mBuildTask.reset();
}

bool TrackSetEditorDlgImpl::eventFilter(QObject* watched, QEvent* event)
{
    // The first layout of the main splitter gives the tree 200 pixels and the graph
    // and the spreadsheet half of the height each.
    if (watched == mMain && mMain && mMain->width() - mMain->handleWidth() > 200) {
        mMain->setSizes({200, mMain->width() - mMain->handleWidth() - 200});
        const int half = (mMain->height() - mMain->handleWidth()) / 2;
        mSelectors->setSizes({half, half});
        mEditors->setSizes({half, half});
        // Sizes are set once. If the filter stayed, later events would undo the positions the user
        // drags the handles to.
        mMain->removeEventFilter(this);
    }
    return DialogBase::eventFilter(watched, event);
}

} // namespace ZStudio
