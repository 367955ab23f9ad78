// The object set's editor objects. Index:
//   SetObjectActionImpl   the stored, undoable change of one key (set or removed)
//   ObjectTable           the table of keys and objects, the new-key row, the menu
//   ObjectsControlImpl    the page's control that makes the table
//   ObjectSetHandlerImpl  the handler: icon, page description, the page
//   the descriptions and the registrations
#include "zsscene/ObjectSetEditor.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>

#include "KeptHandlersGroup.h"
#include "KeyedMemberAction.h"
#include "PageLists.h"
#include "PictureIcons.h"
#include "SelectionPage.h"
#include "zanimation/Animation.h"
#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/AnimationPlayback.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/ControlGroups.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryKey.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/Subscriptions.h"
#include "zsframework/ValueVariants.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace ZStudio {

namespace {

// Three stacked cards.
constexpr const char* kSetPicture[] = {
    "                ", "     ########   ", "     #oooooo#   ", "   ########o#   ",
    "   #oooooo#o#   ", " ########o#o#   ", " #oooooo#o#o#   ", " #o....o#o###   ",
    " #oooooo#o#     ", " #o....o###     ", " #oooooo#       ", " #o....o#       ",
    " #oooooo#       ", " ########       ", "                ", "                ",
};
constexpr const char* kSetColours = "  c None\n# c #303030\no c #F0E8C0\n. c #806040\n";

std::string keyName(uint32_t key)
{
    ZUtils::String text;
    appendSymbolName(key, text);
    return text.utf8();
}

ZUtils::Ptr<EntryManager> entryManager()
{
    return createHostService<EntryManager>(kEntryManagerClass);
}

// The set's keys with their objects, in the set's order.
std::vector<std::pair<uint32_t, ZUtils::Ptr<ZUtils::Unknown>>> membersOf(ZShell::ObjectSet* set)
{
    std::vector<std::pair<uint32_t, ZUtils::Ptr<ZUtils::Unknown>>> members;
    ZUtils::Ptr<ZUtils::SymbolIDCollector> keys;
    if (!set || ZUtils::failed(set->getKeys(keys.put())) || !keys)
        return members;
    keys->reset();
    ZUtils::forEachItem(keys.get(), [&](uint32_t key) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        set->getObject(key, ZUtils::Unknown::kIID, object.putVoid());
        members.emplace_back(key, object);
    });
    return members;
}

// Sets the object of one key of a set, or removes the key: version 1, with the set and
// the object as "set" and "object".
class SetObjectActionImpl final : public KeyedMemberAction {
public:
    static constexpr uint32_t kVersion = 1;

    SetObjectActionImpl() : KeyedMemberAction(kSetObjectActionClass, kVersion, kActionId, kFields) {}
    SetObjectActionImpl(Entry* set, Entry* object, uint32_t symbol, bool remove)
        : KeyedMemberAction(kSetObjectActionClass, kVersion, kActionId, kFields, set, object, symbol, remove)
    {
        ZUtils::Ptr<ZShell::ObjectSet> members;
        ZUtils::Ptr<ZUtils::Unknown> before;
        if (set && ZUtils::succeeded(set->getObject(ZShell::ObjectSet::kIID, members.putVoid())) && members)
            members->getObject(symbol, ZUtils::Unknown::kIID, before.putVoid());
        ZUtils::Ptr<Entry> beforeEntry = before ? findEntry(before.get()) : ZUtils::Ptr<Entry>();
        mBefore.set(beforeEntry.get());
        if (!beforeEntry)
            mBefore.setName("");
    }

    const char* getDescription() override
    {
        ZUtils::Ptr<Entry> set, object;
        mContainer.getEntry(0, set.put());
        if (mRemove)
            mDescription = "Remove " + keyName(mSymbol) + " from " + entryDisplayName(set.get());
        else {
            mMember.getEntry(0, object.put());
            mDescription =
                "Set " + entryDisplayName(set.get()) + " " + keyName(mSymbol) + " to " + entryDisplayName(object.get());
        }
        return mDescription.c_str();
    }
    ZUtils::Result undo() override { return apply(false); }
    ZUtils::Result redo() override { return apply(true); }

private:
    static constexpr int32_t kActionId = 1;
    static constexpr FieldNames kFields{"set", "object"};

    ZUtils::Result apply(bool redo)
    {
        ZUtils::Ptr<Entry> set;
        ZUtils::Ptr<ZShell::ObjectSet> members;
        if (ZUtils::failed(mContainer.getEntry(0, set.put())) || !set)
            return ZUtils::kSuccess;
        if (ZUtils::failed(set->getObject(ZShell::ObjectSet::kIID, members.putVoid())) || !members)
            return ZUtils::kFailure;
        ZUtils::Result result = members->removeObject(mSymbol);
        ZUtils::Ptr<Entry> object, before;
        mMember.getEntry(0, object.put());
        mBefore.getEntry(0, before.put());
        if (!(redo && mRemove)) {
            Entry* held = redo ? object.get() : before.get();
            ZUtils::Ptr<ZUtils::Unknown> member = entryObject<ZUtils::Unknown>(held);
            result = members->addObject(mSymbol, member.get());
        }
        ZUtils::Ptr<EntryManager> entries = entryManager();
        if (ZUtils::succeeded(result) && entries) {
            for (Entry* changed : {set.get(), object.get(), before.get()}) {
                if (changed)
                    entries->entryModified(changed);
            }
        }
        if (entries)
            notifyObjectChanged(entries.get(), set.get(), nullptr);
        return result;
    }

    std::string mDescription;
};

ZUtils::Result record(Entry* set, Entry* object, uint32_t symbol, bool remove)
{
    ZUtils::Ptr<SetObjectActionImpl> action = ZUtils::make<SetObjectActionImpl>(set, object, symbol, remove);
    return action ? recordAction(action.get()) : ZUtils::kFailure;
}

// The table of the set's keys and objects.
class ObjectTable final : public QTableWidget {
public:
    // The set's entry is not held: it outlives the page.
    ObjectTable(QWidget* parent, Entry* set) : QTableWidget(parent), mSet(set)
    {
        setObjectName(kObjectSetTableName);
        ZUtils::Ptr<ZShell::ObjectSet> members = setObject();
        QString second = QObject::tr("Object");
        if (members && ZUtils::succeeded(members->getInterfaceId(&mElementType))) {
            ZUtils::Ptr<EntryManager> entries = entryManager();
            ZUtils::Ptr<ZUtils::Unknown> found;
            ZUtils::Ptr<InterfaceDesc> described;
            if (entries && ZUtils::succeeded(entries->findInterfaceDesc(mElementType, found.put())) && found &&
                ZUtils::succeeded(described.query(found.get())) && described && described->getName() &&
                *described->getName())
                second = QString::fromUtf8(described->getName());
        }
        setColumnCount(2);
        setHorizontalHeaderLabels({QObject::tr("Name"), second});
        setColumnWidth(0, 120);
        setColumnWidth(1, 228);
        verticalHeader()->hide();
        setShowGrid(false);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::MultiSelection);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            QMenu menu(this);
            fillMenu(&menu);
            if (!menu.isEmpty())
                menu.exec(viewport()->mapToGlobal(at));
        });
        QObject::connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { keyTyped(item); });
        refresh(true);
    }

    // Reads the set again; the rows are made anew when the keys or objects changed.
    void refresh(bool always = false)
    {
        std::vector<std::pair<uint32_t, ZUtils::Ptr<ZUtils::Unknown>>> members = membersOf(setObject().get());
        const bool same =
            members.size() == mMembers.size() &&
            std::equal(members.begin(), members.end(), mMembers.begin(), [](const auto& a, const auto& b) {
                return a.first == b.first && a.second.get() == b.second.get();
            });
        if (!always && same)
            return;
        mMembers = std::move(members);
        rebuildCandidates();
        const QSignalBlocker quiet(this);
        clearContents();
        const bool adding = !readOnly();
        setRowCount(static_cast<int>(mMembers.size()) + (adding ? 1 : 0));
        for (size_t i = 0; i < mMembers.size(); ++i) {
            auto* name = new QTableWidgetItem(QString::fromStdString(keyName(mMembers[i].first)));
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            setItem(static_cast<int>(i), 0, name);
            setCellWidget(static_cast<int>(i), 1, makeChoice(i));
        }
        if (adding) {
            auto* fresh = new QTableWidgetItem(QObject::tr("<new entry>"));
            setItem(static_cast<int>(mMembers.size()), 0, fresh);
        }
    }

private:
    // The menu of the selection: one row's object offers its entry's own commands, and
    // "Remove from objects" follows while the set can be changed.
    void fillMenu(QMenu* menu)
    {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (rows.isEmpty())
            return;
        if (const size_t row = static_cast<size_t>(rows.front().row()); rows.size() == 1 && row < mMembers.size())
            if (ZUtils::Ptr<Entry> entry = findObjectEntry(mMembers[row].second.get()))
                if (ZUtils::Ptr<EntryMenuService> menus = createHostService<EntryMenuService>(kEntryMenuServiceClass))
                    menus->addEntryCommands(entry.get(), menu, nullptr);
        if (readOnly())
            return;
        menu->addSeparator();
        QAction* remove = menu->addAction(QObject::tr("Remove from objects"));
        remove->setObjectName("removeFromObjects");
        QObject::connect(remove, &QAction::triggered, this, [this] { removeSelected(); });
    }

    ZUtils::Ptr<ZShell::ObjectSet> setObject() const { return entryObject<ZShell::ObjectSet>(mSet); }
    bool readOnly() const { return !mSet || !setObject(); }

    // The entries of the element type with a name, and those the rows hold, sorted by
    // their text.
    void rebuildCandidates()
    {
        mCandidates.clear();
        auto add = [this](Entry* entry) {
            if (!entry)
                return;
            for (const auto& [known, text] : mCandidates) {
                if (known.get() == entry)
                    return;
            }
            mCandidates.emplace_back(ZUtils::Ptr<Entry>(entry), QString::fromStdString(entryDisplayName(entry)));
        };
        for (const ZUtils::Ptr<Entry>& entry : listedEntries(mElementType))
            if (entry->getName() && *entry->getName())
                add(entry.get());
        for (const auto& [key, object] : mMembers) {
            if (object)
                add(findEntry(object.get()).get());
        }
        std::stable_sort(mCandidates.begin(), mCandidates.end(), [](const auto& a, const auto& b) {
            return QString::localeAwareCompare(a.second, b.second) < 0;
        });
    }

    QComboBox* makeChoice(size_t row)
    {
        auto* choice = new QComboBox(this);
        choice->setObjectName(QStringLiteral("object%1").arg(row));
        choice->addItem(QObject::tr("<null>"));
        choice->addItem(QObject::tr("<embedded>"));
        int current = 0;
        const ZUtils::Ptr<ZUtils::Unknown>& object = mMembers[row].second;
        ZUtils::Ptr<Entry> shown = object ? findEntry(object.get()) : ZUtils::Ptr<Entry>();
        if (object)
            current = 1;
        for (size_t i = 0; i < mCandidates.size(); ++i) {
            choice->addItem(mCandidates[i].second);
            if (shown && mCandidates[i].first.get() == shown.get())
                current = static_cast<int>(i) + 2;
        }
        choice->setCurrentIndex(current);
        choice->setEnabled(!readOnly());
        const uint32_t key = mMembers[row].first;
        QObject::connect(choice, &QComboBox::activated, this, [this, key](int index) { chosen(key, index); });
        return choice;
    }

    void chosen(uint32_t key, int index)
    {
        if (index == 1) {
            // "<embedded>" changes nothing.
            refresh(true);
            return;
        }
        Entry* object = index >= 2 && static_cast<size_t>(index - 2) < mCandidates.size()
                            ? mCandidates[static_cast<size_t>(index - 2)].first.get()
                            : nullptr;
        record(mSet, object, key, false);
        refresh();
    }

    // The new-key row: a typed name becomes a key without an object.
    void keyTyped(QTableWidgetItem* item)
    {
        if (!item || item->column() != 0 || item->row() != static_cast<int>(mMembers.size()))
            return;
        const std::string text = item->text().trimmed().toStdString();
        ZUtils::Ptr<ZShell::ObjectSet> members = setObject();
        ZUtils::CSymbolManager symbols;
        if (!text.empty() && members && symbols && text != QObject::tr("<new entry>").toStdString()) {
            const uint32_t key = symbols->intern(text.c_str());
            const bool known = std::any_of(mMembers.begin(), mMembers.end(),
                                           [key](const auto& member) { return member.first == key; });
            if (!known && ZUtils::succeeded(members->addObject(key, nullptr))) {
                if (ZUtils::Ptr<EntryManager> entries = entryManager())
                    entries->entryModified(mSet);
            }
        }
        // Shown again as the set has it ("<new entry>" after a refused name).
        QMetaObject::invokeMethod(
            this, [this] { refresh(true); }, Qt::QueuedConnection);
    }

    // Every selected key row, top to bottom, as its own undoable removal.
    void removeSelected()
    {
        std::vector<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        const auto members = mMembers;
        for (int row : rows) {
            if (row >= 0 && static_cast<size_t>(row) < members.size())
                record(mSet, nullptr, members[static_cast<size_t>(row)].first, true);
        }
        refresh();
    }

    Entry* mSet;
    ZUtils::UUID mElementType = ZUtils::Unknown::kIID;
    std::vector<std::pair<uint32_t, ZUtils::Ptr<ZUtils::Unknown>>> mMembers;
    std::vector<std::pair<ZUtils::Ptr<Entry>, QString>> mCandidates;
};

class ObjectsHandlerImpl final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    ObjectsHandlerImpl(QWidget* parent, Control* control, Entry* set)
        : ControlHandlerBase(control), mSet(set), mTable(new ObjectTable(parent, set))
    {
        installPopupHelp(mTable.data());
        mTable->setFixedHeight(std::max(mTable->sizeHint().height(), 100) + 20);
        subscribeReceiver(this, true);
    }
    ~ObjectsHandlerImpl() override
    {
        subscribeReceiver(this, false);
        delete mTable.data();
    }

    void* getWidget() override { return mTable.data(); }
    ZUtils::Result update() override
    {
        if (mTable)
            mTable->refresh();
        return ZUtils::kSuccess;
    }
    // The set's "entry changed" refreshes the rows.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        return receiveEntryChanged(message, mSet, [this] { update(); });
    }

private:
    // Not held: the entry outlives the page.
    Entry* mSet;
    QPointer<ObjectTable> mTable;
};

class ObjectsControlImpl final : public KeptHandlersGroup<> {
public:
    ObjectsControlImpl(GroupDesc* page, Entry* set) : mSet(set) { setDesc(page); }

protected:
    ControlHandler* makeHandler(ZUtils::Unknown* parent) override
    {
        return new (ZUtils::CAllocator::theAllocator())
            ObjectsHandlerImpl(parentWidgetOf(parent), static_cast<Control*>(this), mSet);
    }

private:
    // Not held: the entry outlives the page.
    Entry* mSet;
};

class ObjectSetHandlerImpl final : public SceneHandlerBase<> {
public:
    ObjectSetHandlerImpl()
    {
        describe("ObjectSet", "Collection of named objects",
                 registerPictureIcon("zstudio:scene:objectset", kSetPicture, kSetColours).get(),
                 {ZShell::ObjectSet::kIID, ZShell::CObjectSet::kCLSID});
        mPage = createPageDesc("ObjectSet", "ObjectSet properties", "<H3>ObjectSet properties</H3><P></P>",
                               "zstudio/scene/objectset");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ControlGroup> pageGroup;
        if (id != ZShell::ObjectSet::kIID || !object || !page || ZUtils::failed(entry.query(object)) ||
            ZUtils::failed(pageGroup.query(page)))
            return ZUtils::kSuccess;
        ZUtils::Ptr<ObjectsControlImpl> control = ZUtils::make<ObjectsControlImpl>(mPage.get(), entry.get());
        if (!control)
            return ZUtils::kFailure;
        const ZUtils::Result added = pageGroup->addControl(control.get());
        // A set of animations plays them.
        ZUtils::Ptr<ZShell::ObjectSet> set;
        ZUtils::UUID element{};
        if (ZUtils::succeeded(entry->getObject(ZShell::ObjectSet::kIID, set.putVoid())) && set &&
            ZUtils::succeeded(set->getInterfaceId(&element)) && element == ZAnimation::Animation::kIID)
            addStateControl(pageGroup.get(), mPlayback.get(), entry.get(), nullptr);
        return added;
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<SimpleControlDesc<StdObjAnimationHelpers::AnimationPlaybackHandler>> mPlayback =
        StdObjAnimationHelpers::createSimpleControlDesc("Playback");
};

const PluginSingleton<ObjectSetHandlerImpl> sObjectSetHandler(kObjectSetHandlerClass, "ZStudio::ObjectSetHandlerImpl",
                                                              "ObjectSetHandlerImpl", "zsscene");
using ObjectSetSceneInterfaceDescBase0 = SceneInterfaceDescOf<ZShell::ObjectSet>;
using ObjectSetSceneInterfaceDescBase = ObjectSetSceneInterfaceDescBase0;
const SceneDescClass<ObjectSetSceneInterfaceDescBase> sObjectSetInterfaceDesc(ZShell::ObjectSet::kIID,
                                                                              "ZShell::ObjectSet", "zsscene");
using CObjectSetSceneClassDescBase0 = SceneClassDescOf<ZShell::CObjectSet>;
using CObjectSetSceneClassDescBase = CObjectSetSceneClassDescBase0;
const SceneDescClass<CObjectSetSceneClassDescBase> sObjectSetClassDesc(ZShell::CObjectSet::kCLSID, "ZShell::CObjectSet",
                                                                       "zsscene");
const PluginNewEachTime<SetObjectActionImpl> sSetObjectAction(kSetObjectActionClass,
                                                              "ZStudio::StdObjObjectSetHelpers::SetObjectActionImpl",
                                                              "Set the object of an ObjectSet", "zsscene");

} // namespace

} // namespace ZStudio
