/*
 * Builds a small list editor: a tree widget shows the objects an owner entry lists, and a button
 * with a combo box adds new or existing ones. Control starts in start(), which fills mRows and
 * then the choices; after that, user actions go out as changeEntry calls or host commands, and
 * receive() brings the results back as messages that rebuild or adjust both lists. Tree row i
 * matches mRows[i], and combo row mCreateRows + i matches mCandidates[i], so each pair must change
 * together. Candidates are gathered only when the combo box is first opened.
 */
#include "zsframework/EntryListHandler.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/Subscriptions.h"

namespace ZStudio {

namespace {

// The flag of opening an entry.
constexpr uint32_t kOpenFlagField = 0x6003D;

// Labels and sorts the choices; the rows of the list take their text from entryRowText instead.
QString nameOf(Entry* entry)
{
    return QString::fromUtf8(entryDisplayName(entry).c_str());
}

} // namespace

void SmallComboBox::showPopup()
{
    // The listener runs before the base call so that the popup opens with the items it has just
    // filled in.
    if (mListener)
        mListener->aboutToPopup();
    QComboBox::showPopup();
}

// An entry with a null or empty name still gets a visible text. An object without an entry of its
// own reads as embedded, even where findEmbeddedEntry finds one for its menu.
QString entryRowText(Entry* entry, ZUtils::Unknown* object)
{
    if (entry) {
        const char* name = entry->getName();
        return name && *name ? QString::fromUtf8(name) : QStringLiteral("<unnamed>");
    }
    return object ? QStringLiteral("<embedded>") : QStringLiteral("<null>");
}

// Two pointers match when they are equal, which includes two nulls, so callers that must not match
// null test for it first. Different pointers match when both give an id with the same database and
// the same number; number 0 never matches.
bool sameEntry(Entry* a, Entry* b)
{
    if (a == b)
        return true;
    ObjectId first, second;
    return a && b && ZUtils::succeeded(a->getObjectId(&first)) && ZUtils::succeeded(b->getObjectId(&second)) &&
           first.number != 0 && first.number == second.number && first.database == second.database;
}

// Gives null for a null object, an absent entry manager or a failed lookup; the reset drops
// whatever a failed call may have left in the pointer.
ZUtils::Ptr<Entry> findObjectEntry(ZUtils::Unknown* object)
{
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<Entry> entry;
    if (!object || !entries || ZUtils::failed(entries->findEntry(object, entry.put())))
        entry.reset();
    return entry;
}

ZUtils::Ptr<Entry> findEmbeddedEntry(Entry* owner, ZUtils::Unknown* object)
{
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<Entry> entry;
    if (!owner || !object || !entries || ZUtils::failed(entries->findEmbeddedEntry(owner, object, entry.put())))
        entry.reset();
    return entry;
}

// Builds the widgets and subscribes, but leaves the list and the choices empty for start() to
// fill. mOwner stays null when the control is null or offers no EntryControl; update() then shows
// an empty list and adding or removing fails.
EntryListHandlerBase::EntryListHandlerBase(const char* label, const ZUtils::UUID& createClass, ZUtils::Unknown* parent,
                                           Control* control)
    : ControlHandlerBase(control), mCreateClass(createClass), mBox(new QWidget(parentWidgetOf(parent)))
{
    ZUtils::Ptr<EntryControl> entryControl;
    if (control && ZUtils::succeeded(entryControl.query(control)))
        entryControl->getEntry(mOwner.put());
    auto* layout = new QVBoxLayout(mBox);
    layout->setContentsMargins(0, 0, 0, 0);
    mList = new QTreeWidget(mBox);
    mList->setObjectName(kListName);
    mList->setHeaderLabels({QString::fromUtf8(label ? label : "")});
    mList->setRootIsDecorated(false);
    mList->setFixedHeight(120);
    mList->setContextMenuPolicy(Qt::CustomContextMenu);
    mList->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    layout->addWidget(mList);
    auto* row = new QHBoxLayout;
    mAdd = new QPushButton(QStringLiteral("+"), mBox);
    mAdd->setObjectName(kAddName);
    mAdd->setFixedSize(22, 22);
    mChoices = new SmallComboBox(mBox);
    mChoices->setObjectName(kChoiceName);
    mChoices->setPopupListener(this);
    mChoices->setMinimumWidth(90);
    mChoices->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(mAdd);
    row->addWidget(mChoices, 1);
    layout->addLayout(row);
    installPopupHelp(mList.data());
    installPopupHelp(mChoices.data());
    // The widget that sends the signal is also the context of each connection here, so the lambdas
    // holding this are dropped together with the widgets.
    QObject::connect(mAdd, &QPushButton::clicked, mAdd, [this] { addChosen(); });
    QObject::connect(mList, &QTreeWidget::customContextMenuRequested, mList, [this](const QPoint& point) {
        QTreeWidgetItem* item = mList->itemAt(point);
        if (!item)
            return;
        QMenu menu(mList);
        addRowCommands(&menu, static_cast<uint32_t>(mList->indexOfTopLevelItem(item)));
        if (!menu.isEmpty())
            menu.exec(mList->viewport()->mapToGlobal(point));
    });
    QObject::connect(mList, &QTreeWidget::itemChanged, mList, [this](QTreeWidgetItem* item, int column) {
        // mRenaming is set while the code itself writes to the list, so only a text typed by the
        // user reaches renameRow. An item that is not top level gives index -1, which becomes
        // 4294967295 and fails the range check there.
        if (!mRenaming && column == 0)
            renameRow(static_cast<uint32_t>(mList->indexOfTopLevelItem(item)), item->text(0));
    });
    QObject::connect(mList, &QTreeWidget::itemDoubleClicked, mList, [this](QTreeWidgetItem* item, int) {
        const int index = mList->indexOfTopLevelItem(item);
        if (index < 0 || static_cast<size_t>(index) >= mRows.size() || !mRows[static_cast<size_t>(index)].entry)
            return;
        // Opened once the list has finished with the click.
        ZUtils::Ptr<Entry> entry = mRows[static_cast<size_t>(index)].entry;
        // The lambda holds its own pointer to the entry, because a refresh may clear mRows before
        // the timer fires.
        QTimer::singleShot(0, mList, [this, entry] { openEntry(entry.get()); });
    });
    for (const ZUtils::UUID& source : {kEntryManagerClass, kObjectServiceClass})
        if (ZUtils::Ptr<ZUtils::Unknown> service = createHostService<ZUtils::Unknown>(source))
            subscribeToSource(this, service.get(), true);
}

// The rows come first because fillChoices leaves out the entries already in mRows.
void EntryListHandlerBase::start()
{
    update();
    fillChoices();
}

EntryListHandlerBase::~EntryListHandlerBase()
{
    // Undoes the two subscriptions of the constructor before the widgets go, so that no message is
    // handled with the box already deleted.
    for (const ZUtils::UUID& source : {kEntryManagerClass, kObjectServiceClass})
        if (ZUtils::Ptr<ZUtils::Unknown> service = createHostService<ZUtils::Unknown>(source))
            subscribeToSource(this, service.get(), false);
    // The combo box holds a plain pointer to this handler as its listener, so it is cleared before
    // the handler goes.
    if (mChoices)
        mChoices->setPopupListener(nullptr);
    // The list, the button and the combo box are children of the box and are deleted with it.
    delete mBox.data();
}

void EntryListHandlerBase::fillRow(QTreeWidgetItem* item, const Row& row)
{
    // The earlier value is put back instead of false, so a call made while the flag is already set
    // does not clear it too soon.
    const bool renaming = mRenaming;
    mRenaming = true;
    item->setText(0, entryRowText(row.entry.get(), row.object.get()));
    mRenaming = renaming;
}

// Rebuilds the tree and mRows from the owner, in the order listEntries gives. Nothing is kept from
// the old rows, so a row index taken before this call may mean another object afterwards, or none.
ZUtils::Result EntryListHandlerBase::update()
{
    if (!mList)
        return ZUtils::kSuccess;
    mRenaming = true;
    mList->clear();
    mRows.clear();
    mRenaming = false;
    if (!mOwner)
        return ZUtils::kSuccess;
    // A fixed list hides the controls for adding; addRowCommands makes the same test before it
    // offers removal.
    const bool fixed = isFixed(mOwner.get());
    mAdd->setVisible(!fixed);
    mChoices->setVisible(!fixed);
    for (ZUtils::Ptr<ZUtils::Unknown>& object : listEntries(mOwner.get())) {
        Row row{object, findObjectEntry(object.get()), nullptr};
        // The embedded lookup is only a fallback, so a row has at most one of entry and embedded
        // set.
        if (!row.entry)
            row.embedded = findEmbeddedEntry(mOwner.get(), object.get());
        auto* item = new QTreeWidgetItem;
        // Only a row with an entry of its own can be edited in place, since renameRow has nothing
        // to rename in the others.
        if (row.entry)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        fillRow(item, row);
        mRenaming = true;
        mList->addTopLevelItem(item);
        mRenaming = false;
        mRows.push_back(std::move(row));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result EntryListHandlerBase::refresh()
{
    update();
    fillChoices();
    return ZUtils::kSuccess;
}

// Inserts before the first name that sorts after the new one, so equal names keep their order of
// arrival. With mCreateRows 1 and candidates Ada and Cid, Bob gets place 1 in mCandidates and row
// 2 in the combo box. The row is worked out before emplace, which invalidates the iterator.
void EntryListHandlerBase::addCandidate(Entry* entry)
{
    const QString name = nameOf(entry);
    auto place = std::find_if(mCandidates.begin(), mCandidates.end(), [&](const auto& candidate) {
        return QString::localeAwareCompare(candidate.first, name) > 0;
    });
    const int row = mCreateRows + static_cast<int>(place - mCandidates.begin());
    mCandidates.emplace(place, name, ZUtils::Ptr<Entry>(entry));
    const QSignalBlocker quiet(mChoices);
    mChoices->insertItem(row, name);
}

// Drops the first match from both lists at the same position; an entry that is not a candidate
// changes nothing.
void EntryListHandlerBase::removeCandidate(Entry* entry)
{
    for (size_t i = 0; i < mCandidates.size(); ++i) {
        if (sameEntry(mCandidates[i].second.get(), entry)) {
            mCandidates.erase(mCandidates.begin() + static_cast<long>(i));
            const QSignalBlocker quiet(mChoices);
            mChoices->removeItem(mCreateRows + static_cast<int>(i));
            return;
        }
    }
}

// Rebuilds the choices from nothing. mCreateRows counts the leading rows that stand for creation,
// either 0 or 1, and shifts all later rows against mCandidates.
void EntryListHandlerBase::fillChoices()
{
    if (!mChoices)
        return;
    const QSignalBlocker quiet(mChoices);
    mChoices->clear();
    mCandidates.clear();
    mCreateRows = 0;
    if (mCreateClass != ZUtils::UUID::Null) {
        mChoices->addItem(QObject::tr("<create new object>"));
        mCreateRows = 1;
    } else if (!mPopulated) {
        // Without a create row the combo box would be empty before the first popup, so a blank row
        // is added. It is not counted in mCreateRows, and addChosen fails on it because there is
        // no candidate 0 yet.
        mChoices->addItem(QString());
    }
    if (mPopulated) {
        for (ZUtils::Ptr<Entry>& candidate : listCandidates()) {
            const bool listed = std::any_of(mRows.begin(), mRows.end(), [&](const Row& row) {
                return sameEntry(row.entry.get(), candidate.get());
            });
            // Entries already in the list are not offered again.
            if (candidate && !listed)
                addCandidate(candidate.get());
        }
    }
    mChoices->setCurrentIndex(0);
    mChoices->setEnabled(true);
    mAdd->setEnabled(true);
}

// Gathers the candidates on the first popup only; later changes arrive through receive().
void EntryListHandlerBase::aboutToPopup()
{
    if (mPopulated)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        const QSignalBlocker quiet(mChoices);
        mChoices->setEditable(false);
        mChoices->setItemText(mChoices->currentIndex() < 0 ? 0 : mChoices->currentIndex(),
                              QStringLiteral("populating..."));
    }
    // Lets the placeholder text be painted before the gathering blocks the event loop. Listing
    // messages handled here are ignored because mPopulated is still false, and the full gathering
    // below covers them.
    QCoreApplication::processEvents();
    // Must be set before fillChoices, which lists candidates only when it is true.
    mPopulated = true;
    fillChoices();
    QApplication::restoreOverrideCursor();
}

// Adds what the combo box shows: a create row makes a new object first, any other row names a
// candidate. Neither path touches mRows; the list follows when a changed message for the owner
// arrives.
ZUtils::Result EntryListHandlerBase::addChosen()
{
    const int chosen = mChoices ? mChoices->currentIndex() : -1;
    if (!mOwner || chosen < 0)
        return ZUtils::kFailure;
    if (chosen < mCreateRows) {
        CompoundStep step("Add");
        ZUtils::Ptr<CommandExecutor> executor = createHostService<CommandExecutor>(kCommandExecutorClass);
        ZUtils::Ptr<EntryDatabase> database;
        mOwner->getDatabase(database.put());
        ZUtils::Ptr<ZMessage::Message> context =
            makeCreateContext(kClassIdField, mCreateClass, kCreateParentField, database.get(), kFlagsField, 1);
        ZUtils::Result result = executeCommandByClassId(executor.get(), kCreateObjectCommand, context.get());
        ZUtils::Ptr<Entry> made;
        // The create command hands the new entry back in its own context. If none is there, the
        // step counts as failed even when the command reported success.
        if (ZUtils::succeeded(result) && context)
            made = messageObject<Entry>(context.get(), kNewEntryField);
        if (!made)
            result = ZUtils::kFailure;
        if (ZUtils::succeeded(result)) {
            // Runs before the new entry is added to the owner, so a handler can prepare it first.
            objectCreated(mOwner.get(), made.get());
            result = changeEntry(true, mOwner.get(), made.get(), 0);
        }
        // The step is committed only when both creating and adding succeeded.
        if (ZUtils::succeeded(result))
            step.commit();
        return result;
    }
    // With one create row, combo row 3 is candidate 2.
    const size_t candidate = static_cast<size_t>(chosen - mCreateRows);
    if (candidate >= mCandidates.size())
        return ZUtils::kFailure;
    return changeEntry(true, mOwner.get(), mCandidates[candidate].second.get(), 0);
}

ZUtils::Result EntryListHandlerBase::removeRow(uint32_t index)
{
    if (!mOwner || index >= mRows.size())
        return ZUtils::kFailure;
    // A separate pointer keeps the entry alive if a message during the change rebuilds mRows.
    ZUtils::Ptr<Entry> entry = mRows[index].entry;
    const ZUtils::Result result = changeEntry(false, mOwner.get(), entry.get(), index);
    // The owner is announced as changed even if the removal failed; receive() answers that message
    // with a refresh, so the list again shows what the owner holds.
    if (ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass))
        entries->notifyEntry(kEntryChangedMessage, mOwner.get(), nullptr);
    return result;
}

// Sends the typed text through the rename command instead of setting the name directly. The
// context stays null when no text value can be made, and that counts as a failure.
ZUtils::Result EntryListHandlerBase::renameRow(uint32_t index, const QString& text)
{
    if (index >= mRows.size() || !mRows[index].entry)
        return ZUtils::kSuccess;
    ZUtils::Ptr<TextValue> name;
    ZUtils::Ptr<ZMessage::Message> context;
    if (ZUtils::succeeded(name.create(kTextValueClass)) && name) {
        name->setText(text.toUtf8().constData());
        context = makeCommandContextValue(kEntryField, mRows[index].entry.get(), kNewValueObjectField, name.get());
    }
    ZUtils::Ptr<CommandExecutor> executor = createHostService<CommandExecutor>(kCommandExecutorClass);
    const ZUtils::Result result =
        context ? executeCommandByName(executor.get(), "zstudio:entry.name", context.get()) : ZUtils::kFailure;
    // The tree already shows the typed text, so after a failure the row is written again from the
    // entry.
    if (ZUtils::failed(result) && mList)
        if (QTreeWidgetItem* item = mList->topLevelItem(static_cast<int>(index)))
            fillRow(item, mRows[index]);
    return result;
}

void EntryListHandlerBase::addRowCommands(QMenu* menu, uint32_t index)
{
    const Row* row = mOwner && index < mRows.size() ? &mRows[index] : nullptr;
    // An embedded entry can still offer its own commands, though its row shows no name.
    Entry* entry = row ? (row->entry ? row->entry.get() : row->embedded.get()) : nullptr;
    if (!entry)
        return;
    // The row's entry's own commands, as its menu in the object tree offers them.
    if (ZUtils::Ptr<EntryMenuService> menus = createHostService<EntryMenuService>(kEntryMenuServiceClass)) {
        menu->addSeparator();
        menus->addEntryCommands(entry, menu, nullptr);
    }
    // An embedded object is kept only by its owner: taking it out of the list is not
    // offered.
    if (!row->entry || isFixed(mOwner.get()))
        return;
    menu->addSeparator();
    // The command holds a row index and not the entry, so removeRow checks the index again when it
    // runs.
    ZUtils::Ptr<RemoveCmdImpl> command = ZUtils::make<RemoveCmdImpl>(this, index);
    QAction* item = menu->addAction(QObject::tr("Remove from list"));
    QObject::connect(item, &QAction::triggered, menu, [command] {
        if (ZUtils::Ptr<CommandExecutor> executor = createHostService<CommandExecutor>(kCommandExecutorClass))
            executor->execute(command.get(), makeCommandContext().get());
    });
}

void EntryListHandlerBase::openEntry(Entry* entry)
{
    ZUtils::Ptr<CommandExecutor> executor = createHostService<CommandExecutor>(kCommandExecutorClass);
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContextFlagged(kEntryField, entry, kOpenFlagField, true);
    executeCommandByClassId(executor.get(), kOpenEntryCommand, context.get());
}

// Keeps rows and choices in step with the entry manager and the object service. A message type not
// handled here is returned as the result itself.
ZUtils::Result EntryListHandlerBase::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    const uint32_t kind = message->getType();
    ZUtils::Ptr<Entry> about = messageObject<Entry>(message, kEntryField);
    switch (kind) {
    case kEntryListedMessage: {
        ZUtils::Ptr<ZMessage::Field> flags;
        const bool appeared = ZUtils::succeeded(message->getField(kFlagsField, flags.put())) && flags &&
                              (flags->getInt() & static_cast<int32_t>(kEntryAppearedFlag));
        // Before the first popup there are no candidates to correct.
        if (!about || !mPopulated)
            break;
        if (!appeared)
            removeCandidate(about.get());
        else if (isCandidate(about.get()))
            addCandidate(about.get());
        break;
    }
    case kEntriesResetMessage:
        fillChoices();
        break;
    case kEntryRenamedMessage:
    case kEntryMovedMessage:
        if (about && mPopulated) {
            const bool listed = std::any_of(mCandidates.begin(), mCandidates.end(),
                                            [&](const auto& c) { return sameEntry(c.second.get(), about.get()); });
            // The name may have changed the sort position, so the entry is taken out and put in
            // again, but only if it was a candidate before.
            removeCandidate(about.get());
            if (listed)
                addCandidate(about.get());
        }
        break;
    case kEntryChangedMessage:
        // The test of about is needed because sameEntry would match a null entry with a null
        // owner.
        if (about && sameEntry(about.get(), mOwner.get()))
            refresh();
        break;
    case kEntryNoticeMessage:
        for (uint32_t i = 0; about && i < mRows.size(); ++i) {
            if (sameEntry(mRows[i].entry.get(), about.get())) {
                removeRow(i);
                // The loop has to stop here: removeRow announces the owner as changed, which can
                // rebuild mRows and make later indexes meaningless.
                break;
            }
        }
        break;
    default:
        return static_cast<ZUtils::Result>(kind);
    }
    return ZUtils::kSuccess;
}

// mKeep holds a reference to the handler, so that the plain mHandler pointer stays valid for as
// long as the command exists.
RemoveCmdImpl::RemoveCmdImpl(EntryListHandlerBase* handler, uint32_t index)
    : mKeep(static_cast<ControlHandler*>(handler)), mHandler(handler), mIndex(index)
{
    setText("Remove from list");
    setName("zstudio:entrylist.remove");
}

ZUtils::Result RemoveCmdImpl::onExecute(ZMessage::Message*)
{
    return mHandler->removeRow(mIndex);
}

} // namespace ZStudio
