// The sound page's sample table. Index:
//   SetSampleActionImpl   the stored step that sets or removes one named sample
//   SamplesHandlerImpl    the table: names, media choices, typed names, removal
//   createSamplesControlDesc, the step's registration
#include "SoundSamples.h"

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "EntryChanges.h"
#include "KeyedMemberAction.h"
#include "MediaTypeFilter.h"
#include "PageLists.h"
#include "SymbolNames.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zmessage/Receiver.h"
#include "zscene/Audio.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostQueries.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryKey.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsframework/Subscriptions.h"
#include "zsscene/SoundEditor.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace ZStudio::StdObjSoundHelpers {

namespace {

using ZScene::Sound;

// Whether the sound has a sample of the symbol (asked without an error raised).
bool hasSample(Sound* sound, uint32_t symbol)
{
    // The collector is filled, reset and then copied out, so the search runs on a plain vector. A
    // null sound, a failed call or a missing collector counts as "no such sample".
    ZUtils::Ptr<ZUtils::SymbolIDCollector> ids;
    if (!sound || ZUtils::failed(sound->getSampleIds(ids.put())) || !ids)
        return false;
    ids->reset();
    const std::vector<uint32_t> all = ZUtils::itemsOf(ids.get());
    return std::find(all.begin(), all.end(), symbol) != all.end();
}

// The sound's current media object of the symbol (null: none).
ZUtils::Ptr<ZIO::MediaObject> sampleOf(Sound* sound, uint32_t symbol)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    // Membership is tested first, so getSampleInfo is not asked for a name the sound lacks. Voices
    // and duration are not wanted here and are passed as null; a failure empties the pointer.
    if (!hasSample(sound, symbol) || ZUtils::failed(sound->getSampleInfo(symbol, nullptr, nullptr, media.put())))
        media.reset();
    return media;
}

} // namespace

// Sets the media object of one named sample of a sound (none: the name stays without
// a sample), or removes the name. It names the sound and the media objects by entry
// key, so that it is kept in the project archive; a former sample that belongs to no
// entry (embedded in the sound) is held by the step itself, so that undo gives it back
// while the step lives. It is stored at version 2, the sound and the sample as "sound"
// and "sample".
class SetSampleActionImpl final : public KeyedMemberAction {
public:
    static constexpr uint32_t kVersion = 2;

    // Makes an empty step, whose sound, sample and symbol have to come from elsewhere, such as the
    // project archive. Both constructors must pass the same class id, version and fields.
    SetSampleActionImpl() : KeyedMemberAction(kSetSampleActionClass, kVersion, 0, kFields) {}
    SetSampleActionImpl(Entry* sound, Entry* sample, uint32_t symbol, bool remove)
        : KeyedMemberAction(kSetSampleActionClass, kVersion, 0, kFields, sound, sample, symbol, remove)
    {
        // The former sample is read here, not in redo, so the step has to be made before the sound
        // is changed. It ends up in one of two places: mBefore when the media object has an entry,
        // mEmbedded when it has none. A name that had no sample leaves both empty.
        ZUtils::Ptr<Sound> object;
        if (sound && ZUtils::succeeded(sound->getObject(Sound::kIID, object.putVoid())) && object) {
            ZUtils::Ptr<ZIO::MediaObject> before = sampleOf(object.get(), mSymbol);
            ZUtils::Ptr<Entry> beforeEntry = findObjectEntry(before.get());
            mBefore.set(beforeEntry.get());
            if (before && !beforeEntry)
                mEmbedded = before;
        }
    }

    // Made when first asked (also for a step read from the project archive).
    const char* getDescription() override
    {
        // The text is built once and kept, so the returned pointer refers to storage of the step
        // and later renames of the sound or sample do not alter it.
        if (!mDescription.empty())
            return mDescription.utf8();
        ZUtils::Ptr<Entry> sound, sample;
        mContainer.getEntry(kCreateMissingEntry, sound.put());
        mMember.getEntry(kCreateMissingEntry, sample.put());
        // snprintf writes at most 511 characters and a terminator into this buffer, so long names
        // are cut. Assigning through c_str() below then drops the unused zeros after the text.
        std::string text(512, '\0');
        // With a sound "Door", a name "open" and a sample "Creak" the texts are "Set Door open to
        // Creak" and "Remove open from Door".
        const std::string soundName = entryDisplayName(sound.get()), name = symbolName(mSymbol);
        if (mRemove)
            snprintf(text.data(), text.size(), "Remove %s from %s", name.c_str(), soundName.c_str());
        else
            snprintf(text.data(), text.size(), "Set %s %s to %s", soundName.c_str(), name.c_str(),
                     entryDisplayName(sample.get()).c_str());
        mDescription = text.c_str();
        return mDescription.utf8();
    }
    // Both directions share apply, which differs by direction just in the media object it puts
    // back and in whether the name stays removed.
    ZUtils::Result redo() override { return apply(true); }
    ZUtils::Result undo() override { return apply(false); }

private:
    static constexpr FieldNames kFields{"sound", "sample"};

    // A sound that has gone changes nothing (0); one that is no sound any more fails.
    ZUtils::Result apply(bool forward)
    {
        ZUtils::Ptr<Entry> soundEntry;
        ZUtils::Ptr<Sound> sound;
        if (ZUtils::failed(mContainer.getEntry(kCreateMissingEntry, soundEntry.put())) || !soundEntry)
            return ZUtils::kSuccess;
        if (ZUtils::failed(soundEntry->getObject(Sound::kIID, sound.putVoid())) || !sound)
            return ZUtils::kFailure;
        // Either entry may be null: no sample means the name is to be set without media, no former
        // entry means undo falls back to mEmbedded.
        ZUtils::Ptr<Entry> sample, before;
        mMember.getEntry(kCreateMissingEntry, sample.put());
        mBefore.getEntry(kCreateMissingEntry, before.put());
        // The name is taken out before it is added again, so a set replaces the old media object.
        // This result counts just for a forward removal; in the other cases addSample overwrites
        // it, so a name that was absent does not fail a set or an undo.
        ZUtils::Result result = hasSample(sound.get(), mSymbol) ? sound->removeSample(mSymbol) : ZScene::kNoSuchSample;
        // Skipped for redo of a removal alone. Undo of a removal does come through here and adds
        // the name again with its former media.
        if (!(forward && mRemove)) {
            ZUtils::Ptr<ZIO::MediaObject> media;
            // Redo takes the chosen sample, undo the former entry or else the embedded object.
            // Redo with no sample leaves media null on purpose, which is how "<null>" keeps the
            // name without a sample.
            if (Entry* chosen = forward ? sample.get() : before.get())
                chosen->getObject(ZIO::MediaObject::kIID, media.putVoid());
            else if (!forward)
                media = mEmbedded;
            result = sound->addSample(mSymbol, media.get());
        }
        return settleChange(result, {soundEntry.get(), sample.get(), before.get()});
    }

    // Not among the stored fields, so a step read back from the archive has it empty; undo then
    // relies on mBefore alone.
    ZUtils::Ptr<ZIO::MediaObject> mEmbedded;
    ZUtils::String mDescription;
};

namespace {

constexpr const char* kNewEntry = "<new entry>";
// These follow the order of the header labels and of the widths array in the handler's
// constructor, so a new or moved column has to be changed in all three places.
constexpr int kNameColumn = 0, kSampleColumn = 1, kDurationColumn = 2, kVoiceColumn = 3;
// Positions in the sample combo box, in the order refreshChoices adds the items. Candidate i sits
// at kFirstCandidate + i, so the third candidate (i = 2) is item 4.
constexpr int kNullChoice = 0, kEmbeddedChoice = 1, kFirstCandidate = 2;

} // namespace

// A row of the sample table, and an entry the sample choice offers.
struct SampleRecord {
    uint32_t symbol = 0;
    ZUtils::Ptr<ZIO::MediaObject> media;
    float duration = 0.0f;
    uint32_t voices = 0;
    bool operator==(const SampleRecord& other) const
    {
        // Media objects are compared by identity, not by content. refreshRows relies on this to
        // tell whether the table has to be rebuilt.
        return symbol == other.symbol && media.get() == other.media.get() && duration == other.duration &&
               voices == other.voices;
    }
};

// The text is the entry's display name when the list was built. It serves as sort key and as combo
// item, so a rename requires the list to be built again.
struct Candidate {
    ZUtils::Ptr<Entry> entry;
    std::string text;
};

namespace {

// The typed-name cell starts its edit empty, not with "<new entry>".
class NewNameDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && index.data().toString() == QObject::tr(kNewEntry))
            line->clear();
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
};

} // namespace

// The table: a row per named sample (its name, a choice of its media object among
// "<null>", "<embedded>" and the database's audio media, its duration and voices),
// then the row where a new name is typed. Choosing a sample and removing names are
// steps of the host's history; the table follows the sound's changes and the entries
// that come and go.
class SamplesHandlerImpl final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    SamplesHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t) : ControlHandlerBase(control)
    {
        // A control that is no EntryControl leaves mEntry null; the table then has no samples to
        // read.
        ZUtils::Ptr<EntryControl> owner;
        if (control && ZUtils::succeeded(owner.query(control)) && owner)
            owner->getEntry(mEntry.put());
        QTableWidget* table = new QTableWidget(0, 4, parentWidgetOf(parent));
        mTable = table;
        table->setObjectName(kSoundSamplesTable);
        table->setSortingEnabled(false);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        table->verticalHeader()->hide();
        table->setShowGrid(false);
        // The view does not take ownership of a delegate, so the table is given as its parent to
        // have it deleted along with the table.
        table->setItemDelegateForColumn(kNameColumn, new NewNameDelegate(table));
        table->setHorizontalHeaderLabels(
            {QObject::tr("Name"), QObject::tr("Sample"), QObject::tr("Duration"), QObject::tr("Voice")});
        const int widths[] = {120, 228, 50, 50};
        for (int column = 0; column < 4; ++column)
            table->setColumnWidth(column, widths[column]);
        mRemove = new QAction(QObject::tr("Remove from samples"), table);
        mRemove->setObjectName("removeSamples");
        mRemove->setShortcut(QKeySequence::Delete);
        // With the widget context the Delete key acts when the table itself has the focus, so it
        // still deletes characters while a name is being typed in the cell editor.
        mRemove->setShortcutContext(Qt::WidgetShortcut);
        table->addAction(mRemove);
        table->setContextMenuPolicy(Qt::CustomContextMenu);
        // The table is the context object of these connections and the destructor deletes it, so
        // none of the lambdas can run with a handler that is gone.
        QObject::connect(mRemove, &QAction::triggered, table, [this] { removeSelected(); });
        QObject::connect(table, &QTableWidget::customContextMenuRequested, table, [this](const QPoint& at) {
            // The typing row does not count as a sample row, so a selection of that row alone
            // opens no menu. The position comes in viewport coordinates, hence the mapping through
            // the viewport.
            if (mTable && !selectedSampleRows().empty())
                QMenu::exec({mRemove.data()}, mTable->viewport()->mapToGlobal(at), nullptr, mTable);
        });
        QObject::connect(table, &QTableWidget::itemChanged, table, [this](QTableWidgetItem* item) { edited(item); });
        QObject::connect(table, &QTableWidget::cellDoubleClicked, table, [this](int row, int) { open(row); });
        // Must precede refreshRows, which fills the combo boxes from mCandidates.
        rebuildCandidates();
        installPopupHelp(table);
        refreshRows();
        // The height is fixed once here: a hint of 80 gives 120, a hint of 192 gives 212. Rows
        // that do not fit are scrolled.
        table->setFixedHeight(std::max(table->sizeHint().height(), 100) + 20);
        if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
            mSubscriptions.subscribe(entries.get());
    }
    // If the parent widget has deleted the table already, the QPointer is null and the delete does
    // nothing.
    ~SamplesHandlerImpl() override { delete mTable.data(); }

    void* getWidget() override { return mTable.data(); }
    ZUtils::Result update() override
    {
        refreshRows();
        return ZUtils::kSuccess;
    }

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        const uint32_t kind = message ? message->getType() : 0;
        ZUtils::Ptr<Entry> about = messageObject<Entry>(message, kEntryField);
        // Only messages about the edited sound reread the rows. A change of another entry falls
        // through to the last branch.
        if ((kind == kEntryChangedMessage || kind == kObjectLifetimeMessage) && about && about.get() == mEntry.get()) {
            refreshRows();
        } else if (kind == kEntryListedMessage || kind == kEntriesResetMessage || kind == kEntryRenamedMessage ||
                   kind == kEntryMovedMessage) {
            // Rows stay as they are, but combo items are addressed by their position in
            // mCandidates, so a rebuilt list has to be followed at once by refilling the boxes.
            rebuildCandidates();
            refreshChoices();
        } else {
            // A message not handled here returns its own type as the result, or 0 when there is no
            // message.
            return static_cast<ZUtils::Result>(kind);
        }
        return ZUtils::kSuccess;
    }

private:
    // Asked anew from the entry at each use; the callers test for null.
    ZUtils::Ptr<Sound> sound() const { return entryObject<Sound>(mEntry.get()); }

    std::vector<SampleRecord> readRecords() const
    {
        std::vector<SampleRecord> records;
        ZUtils::Ptr<Sound> object = sound();
        ZUtils::Ptr<ZUtils::SymbolIDCollector> ids;
        // On failure the list is empty, so the table shrinks to the typing row.
        if (!object || ZUtils::failed(object->getSampleIds(ids.put())) || !ids)
            return records;
        ids->reset();
        ZUtils::forEachItem(ids.get(), [&](uint32_t symbol) {
            SampleRecord record;
            record.symbol = symbol;
            object->getSampleInfo(symbol, &record.voices, &record.duration, record.media.put());
            records.push_back(std::move(record));
        });
        return records;
    }

    void refreshRows()
    {
        if (!mTable)
            return;
        std::vector<SampleRecord> records = readRecords();
        // The row count is tested too, because a sound without samples equals the initially empty
        // mRecords; without that test the typing row would not be made on the first call.
        if (mTable->rowCount() > 0 && records == mRecords)
            return;
        mRecords = std::move(records);
        // Setting items emits itemChanged, which would call edited while the rows are half built.
        const QSignalBlocker blocker(mTable.data());
        // Going through zero rows drops the old items and combo boxes before new ones are made.
        // Three samples then give four rows, with the typing row at index 3.
        mTable->setRowCount(0);
        mTable->setRowCount(static_cast<int>(mRecords.size()) + 1);
        auto fixed = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        for (size_t i = 0; i < mRecords.size(); ++i) {
            const int row = static_cast<int>(i);
            const SampleRecord& record = mRecords[i];
            mTable->setItem(row, kNameColumn, fixed(QString::fromStdString(symbolName(record.symbol))));
            auto* choice = new QComboBox(mTable);
            choice->setObjectName(QStringLiteral("sample%1").arg(row));
            mTable->setCellWidget(row, kSampleColumn, choice);
            // The activated signal comes from a user's choice, not from setCurrentIndex. The
            // captured row stays right because the boxes are made anew whenever the records
            // change.
            QObject::connect(choice, &QComboBox::activated, choice, [this, row](int index) { chosen(row, index); });
            mTable->setItem(row, kDurationColumn,
                            fixed(QString::fromStdString(DialogBase::formatDuration(record.duration))));
            mTable->setItem(row, kVoiceColumn, fixed(QString::number(record.voices)));
        }
        // Keeps the default flags and so is the one item that can be edited.
        mTable->setItem(newRow(), kNameColumn, new QTableWidgetItem(QObject::tr(kNewEntry)));
        refreshChoices();
    }

    int newRow() const { return static_cast<int>(mRecords.size()); }

    // The offered media: the database's audio media and every sample's own entry, in
    // the order of their texts.
    void rebuildCandidates()
    {
        mCandidates.clear();
        for (const ZUtils::Ptr<Entry>& entry : listedEntries(ZIO::MediaObject::kIID))
            if (hasMediaType(entry.get(), "audio/"))
                addCandidate(entry.get());
        // Adds entries the media type filter left out, so that a sample in use can still be shown.
        // The records are read from the sound because mRecords is still empty when the constructor
        // calls this.
        for (const SampleRecord& record : readRecords())
            if (ZUtils::Ptr<Entry> own = findObjectEntry(record.media.get()))
                addCandidate(own.get());
    }
    void addCandidate(Entry* entry)
    {
        const std::string text = entryDisplayName(entry);
        // Finds the first text not less than the new one: "cat" goes to index 1 between "bell" and
        // "door". The comparison is by character code, so "Zoo" precedes "apple".
        auto at = mCandidates.begin();
        while (at != mCandidates.end() && at->text < text)
            ++at;
        // Only the run of equal texts needs checking for the same entry. Two different entries
        // with one name are both kept, the later one in front.
        for (auto same = at; same != mCandidates.end() && same->text == text; ++same)
            if (same->entry.get() == entry)
                return;
        mCandidates.insert(at, {ZUtils::Ptr<Entry>(entry), text});
    }

    void refreshChoices()
    {
        for (int row = 0; mTable && row < newRow(); ++row) {
            auto* choice = qobject_cast<QComboBox*>(mTable->cellWidget(row, kSampleColumn));
            if (!choice)
                continue;
            const QSignalBlocker blocker(choice);
            choice->clear();
            choice->addItem(QStringLiteral("<null>"));
            choice->addItem(QStringLiteral("<embedded>"));
            for (const Candidate& candidate : mCandidates)
                choice->addItem(QString::fromStdString(candidate.text));
            // Worked out again from the record, as the same entry may have moved to another
            // position in the list.
            choice->setCurrentIndex(currentChoice(mRecords[static_cast<size_t>(row)]));
        }
    }
    int currentChoice(const SampleRecord& record) const
    {
        if (!record.media)
            return kNullChoice;
        // Media without an entry, or with an entry that is not among the candidates, is shown as
        // "<embedded>". An entry found at mCandidates[3] gives item 5.
        ZUtils::Ptr<Entry> own = findObjectEntry(record.media.get());
        for (size_t i = 0; own && i < mCandidates.size(); ++i)
            if (mCandidates[i].entry.get() == own.get())
                return kFirstCandidate + static_cast<int>(i);
        return kEmbeddedChoice;
    }

    // "<embedded>" changes nothing; "<null>" or an entry is one step.
    void chosen(int row, int index)
    {
        if (row < 0 || row >= newRow() || index < 0)
            return;
        // A copy, since a change message caused by the step can make refreshRows replace mRecords.
        const SampleRecord record = mRecords[static_cast<size_t>(row)];
        // The box already shows the user's pick, so refilling puts it back to the actual sample.
        // With three candidates the valid items are 0 to 4, and 5 is turned away here.
        if (index == kEmbeddedChoice || index == currentChoice(record) ||
            index >= kFirstCandidate + static_cast<int>(mCandidates.size())) {
            refreshChoices();
            return;
        }
        // Stays null for "<null>", which the step takes as a name without a sample.
        ZUtils::Ptr<Entry> sample;
        if (index >= kFirstCandidate)
            sample = mCandidates[static_cast<size_t>(index - kFirstCandidate)].entry;
        runStep(ZUtils::make<SetSampleActionImpl>(mEntry.get(), sample.get(), record.symbol, false));
    }

    // A name typed in the last row is added to the sound with no sample; an empty name
    // or one the sound has already changes nothing.
    void edited(QTableWidgetItem* item)
    {
        if (!mTable || !item || item->row() != newRow() || item->column() != kNameColumn)
            return;
        const std::string text = item->text().trimmed().toStdString();
        ZUtils::Ptr<Sound> object = sound();
        ZUtils::CSymbolManager symbols;
        bool added = false;
        // The placeholder itself is not taken as a name, so confirming the unchanged cell adds
        // nothing.
        if (!text.empty() && text != kNewEntry && object && symbols) {
            // Names are compared as symbols after trimming, so " step " is found to be the same as
            // an existing "step".
            const uint32_t symbol = symbols->intern(text.c_str());
            bool known = false;
            for (const SampleRecord& record : mRecords)
                known = known || record.symbol == symbol;
            added = !known && ZUtils::succeeded(object->addSample(symbol, nullptr));
        }
        if (added) {
            // The name is added directly and not as a step of the history, so marking the entry
            // modified and announcing the change have to be done here.
            markModified({mEntry.get()});
            announceEntryChanged(mEntry.get());
            refreshRows();
            // Rebuilding the rows has deleted the item, so it must not be touched after this
            // point.
            return;
        }
        // Without the blocker, restoring the placeholder would emit itemChanged and enter edited
        // again.
        const QSignalBlocker blocker(mTable.data());
        item->setText(QObject::tr(kNewEntry));
    }

    std::vector<int> selectedSampleRows() const
    {
        std::vector<int> rows;
        if (!mTable)
            return rows;
        for (int row = 0; row < newRow(); ++row)
            if (mTable->selectionModel()->isRowSelected(row, QModelIndex()))
                rows.push_back(row);
        return rows;
    }

    // One step per selected name, from the top.
    void removeSelected()
    {
        // Steps can refresh the table and shift its rows while the loop runs. The selected rows
        // are gathered once and looked up in this copy: with rows 1 and 2 selected, row 2 still
        // gives its own name after the first removal.
        const std::vector<SampleRecord> records = mRecords;
        for (int row : selectedSampleRows())
            runStep(ZUtils::make<SetSampleActionImpl>(mEntry.get(), nullptr, records[static_cast<size_t>(row)].symbol,
                                                      true));
        refreshRows();
    }

    void runStep(const ZUtils::Ptr<SetSampleActionImpl>& action)
    {
        if (action)
            recordAction(action.get());
    }

    // A double click opens the sample's own entry.
    void open(int row)
    {
        if (row < 0 || row >= newRow())
            return;
        // Null for a name without media and for an embedded sample; a double click then does
        // nothing.
        ZUtils::Ptr<Entry> own = findObjectEntry(mRecords[static_cast<size_t>(row)].media.get());
        ZUtils::Ptr<CommandExecutor> executor = createCommandExecutor();
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kEntryField, own.get());
        if (own && executor && context)
            executeCommandByClassId(executor.get(), kOpenEntryCommand, context.get());
    }

    ZUtils::Ptr<Entry> mEntry;
    // Becomes null when the parent widget deletes the table first, which is why the methods that
    // can run later test it.
    QPointer<QTableWidget> mTable;
    QPointer<QAction> mRemove;
    // Index equals table row, and the size is the index of the typing row.
    std::vector<SampleRecord> mRecords;
    std::vector<Candidate> mCandidates;
    // Declared last and so destroyed first, while the members that receive uses still exist.
    ReceiverBase mSubscriptions{this};
};

ZUtils::Ptr<ControlDesc> createSamplesControlDesc()
{
    return ZUtils::Ptr<ControlDesc>(createSimpleControlDesc<SamplesHandlerImpl>("Samples").get());
}

namespace {

// Registered under the class id that both constructors hand to the base, so the two must stay the
// same for a stored step to be matched with its class.
const PluginNewEachTime<SetSampleActionImpl> sSetSampleAction(kSetSampleActionClass,
                                                              "ZStudio::StdObjSoundHelpers::SetSampleActionImpl",
                                                              "Set the sample of a Sound", "zsscene");

} // namespace

} // namespace ZStudio::StdObjSoundHelpers
