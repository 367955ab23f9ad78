/*
 * Shows entries in a tree widget that a matching controller fills. The constructor subscribes to
 * the entry manager's messages, then findController sets up the columns, attaches the display and
 * starts the build, which comes back through addItem. Messages later repaint or remove items, and
 * a click goes out to the selection service. Items are found by the entry pointer they hold, so
 * the tree itself is the only record of what is shown.
 */
#include "TreeDisplayImpl.h"

#include <cstring>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "RegisteredClasses.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudioHost {

namespace {

// An item of the tree: its entry, and the entry's name read when the item is drawn (a
// new entry is named after it is listed).
class EntryItem final : public QTreeWidgetItem {
public:
    EntryItem(ZStudio::Entry* entry, int nameColumn) : mEntry(entry), mNameColumn(nameColumn) {}

    ZStudio::Entry* entry() const { return mEntry.get(); }
    QVariant data(int column, int role) const override
    {
        // The name is read from the entry at each paint, so nothing has to be copied into the item
        // when it changes. A name column of -1 matches no column, and everything then comes from
        // the base class.
        if (column == mNameColumn && role == Qt::DisplayRole)
            return QString::fromUtf8(mEntry->getName() ? mEntry->getName() : "");
        return QTreeWidgetItem::data(column, role);
    }

private:
    ZUtils::Ptr<ZStudio::Entry> mEntry;
    int mNameColumn;
};

} // namespace

TreeDisplayImpl::TreeDisplayImpl() : mTree(new QTreeWidget)
{
    mTree->setObjectName("treeDisplay");
    mTree->setColumnCount(1);
    mTree->setHeaderLabels({QString()});
    // The lambda uses this, but the connection belongs to the tree, which the destructor deletes,
    // so no click can arrive after the display is gone.
    QObject::connect(mTree.data(), &QTreeWidget::itemClicked, mTree.data(), [this](QTreeWidgetItem* item) {
        ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
        if (ZStudio::Entry* entry = entryOf(item); entry && selection)
            selection->select(entry);
    });
    // Subscribing comes before the build starts, so an entry taken off the list during the build
    // is noticed. The destructor must unsubscribe with the same sender pointer.
    if (ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService())
        messages->subscribe(static_cast<ZStudio::EntryManager*>(hostEntries()), this);
    findController();
}

TreeDisplayImpl::~TreeDisplayImpl()
{
    if (ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService())
        messages->unsubscribe(static_cast<ZStudio::EntryManager*>(hostEntries()), this);
    // The build is cancelled before the controller is detached, and the tree is deleted last, so
    // the controller has stopped working on the display by the time its widget goes.
    if (mController) {
        mController->cancel(mRoot.get());
        mController->attach(nullptr);
        mController = nullptr;
    }
    delete mTree.data();
}

// The first controller that names this display class wins, and the rest are not asked. With none,
// the tree keeps its single unnamed column and stays empty unless addItem is called from
// elsewhere.
void TreeDisplayImpl::findController()
{
    for (auto& [classId, candidate] : instancesOf<ZStudio::TreeDisplayController>()) {
        ZUtils::UUID shown{};
        if (ZUtils::succeeded(candidate->getTreeDisplayClass(&shown)) && shown == ZStudio::kTreeDisplayClass) {
            mController = candidate;
            break;
        }
    }
    if (!mController)
        return;
    uint32_t count = 0;
    const ZStudio::TreeColumn* columns = mController->getColumns(&count);
    if (columns && count > 0) {
        QStringList headings;
        // Starting from -1 lets the first match win: keys "type", "name", "name" give column 1. If
        // the controller offers no columns, the default of 0 stays.
        mNameColumn = -1;
        for (uint32_t i = 0; i < count; ++i) {
            headings << QString::fromUtf8(columns[i].heading ? columns[i].heading : "");
            if (mNameColumn < 0 && columns[i].key && std::strcmp(columns[i].key, "name") == 0)
                mNameColumn = static_cast<int>(i);
        }
        mTree->setColumnCount(static_cast<int>(count));
        mTree->setHeaderLabels(headings);
    }
    mRoot = ZUtils::Ptr<ZStudio::EntryManager>(ZStudio::kEntryManagerClass);
    // Attaching must come before building, because the controller needs the display to add items
    // to. The name column is settled earlier still, since each item copies it when made.
    mController->attach(this);
    mController->build(mRoot.get());
}

ZUtils::Result TreeDisplayImpl::getPersistInfo(ZUtils::UUID*, uint32_t*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result TreeDisplayImpl::persist(ZIO::Codec*, uint32_t)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result TreeDisplayImpl::setName(const char* name)
{
    mName = name ? name : "";
    return ZUtils::kSuccess;
}

void* TreeDisplayImpl::getWidget()
{
    return mTree.data();
}

QTreeWidget* TreeDisplayImpl::tree() const
{
    return mTree.data();
}

ZUtils::Result TreeDisplayImpl::clone(ZStudio::DockItem** out)
{
    if (out)
        *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result TreeDisplayImpl::setIcon(ZUtils::Unknown* icon)
{
    // Keeping the icon lets addItem give it to later items; the loop below covers those already in
    // the tree.
    mIcon = icon;
    const QIcon shown = iconOf(icon);
    for (QTreeWidgetItemIterator item(mTree.data()); *item; ++item)
        (*item)->setIcon(0, shown);
    announce(ZStudio::kDockIconChangedMessage, ZStudio::kDockIconField, icon);
    return ZUtils::kSuccess;
}

ZUtils::Result TreeDisplayImpl::setTitle(const char* title)
{
    mTitle = title ? title : "";
    // Message fields carry objects, so the title is wrapped in a text value before it is
    // announced.
    ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
    if (text)
        text->setText(mTitle.c_str());
    announce(ZStudio::kDockTitleChangedMessage, ZStudio::kDockTitleField, text.get());
    return ZUtils::kSuccess;
}

// A parent has to be in the tree before its children, so a controller adds from the top down; a
// null parent means the top level. An entry already shown gives success even when a different
// parent is named, and it is not moved.
ZUtils::Result TreeDisplayImpl::addItem(ZUtils::Unknown* parent, ZStudio::Entry* entry)
{
    if (!entry)
        return ZUtils::kInvalidData;
    QTreeWidgetItem* under = nullptr;
    if (parent) {
        ZUtils::Ptr<ZStudio::Entry> parentEntry;
        if (ZUtils::failed(parentEntry.query(parent)) || !(under = itemOf(parentEntry.get())))
            return ZUtils::kFailure;
    }
    if (itemOf(entry))
        return ZUtils::kSuccess;
    auto* item = new EntryItem(entry, mNameColumn);
    item->setIcon(0, iconOf(mIcon.get()));
    if (under)
        under->addChild(item);
    else
        mTree->addTopLevelItem(item);
    return ZUtils::kSuccess;
}

ZUtils::Result TreeDisplayImpl::refresh()
{
    mTree->clear();
    if (!mController)
        return ZUtils::kSuccess;
    // The running build is cancelled before a new one starts, so two builds do not fill the tree
    // at once.
    mController->cancel(mRoot.get());
    return mController->build(mRoot.get());
}

ZUtils::Result TreeDisplayImpl::setTip(const char* tip)
{
    mTree->setToolTip(QString::fromUtf8(tip ? tip : ""));
    return ZUtils::kSuccess;
}

ZUtils::Result TreeDisplayImpl::setHelp(const char* help)
{
    mTree->setWhatsThis(QString::fromUtf8(help ? help : ""));
    return ZUtils::kSuccess;
}

ZUtils::Result TreeDisplayImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!message)
        return ZUtils::kSuccess;
    if (message->getType() == ZStudio::kEntryRenamedMessage) {
        // A repaint is enough for a rename, because items read their entry's name as they are
        // drawn.
        mTree->viewport()->update();
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZMessage::Field> flags;
    ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::messageObject<ZStudio::Entry>(message, ZStudio::kEntryField);
    // Only a listing message whose appeared flag is clear removes an item; one without a flags
    // field changes nothing. Deleting the item also detaches it from the tree, and for an entry
    // that is not shown itemOf gives null, which delete ignores.
    if (message->getType() == ZStudio::kEntryListedMessage && entry &&
        ZUtils::succeeded(message->getField(ZStudio::kFlagsField, flags.put())) && flags &&
        !(flags->getInt() & static_cast<int32_t>(ZStudio::kEntryAppearedFlag)))
        delete itemOf(entry.get());
    return ZUtils::kSuccess;
}

ZStudio::Entry* TreeDisplayImpl::entryOf(QTreeWidgetItem* item) const
{
    // The cast gives null both for a null item and for one that is not an EntryItem.
    auto* shown = dynamic_cast<EntryItem*>(item);
    return shown ? shown->entry() : nullptr;
}

// Walks the whole tree, nested items included, and compares pointers, so two entries with the same
// name stay distinct.
QTreeWidgetItem* TreeDisplayImpl::itemOf(ZStudio::Entry* entry) const
{
    for (QTreeWidgetItemIterator item(mTree.data()); *item; ++item)
        if (entryOf(*item) == entry)
            return *item;
    return nullptr;
}

ZUtils::Result TreeDisplayImpl::handOut(ZUtils::Unknown* object, ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::kInvalidData;
    *out = object;
    // The caller receives a reference of its own to release. A null object is still a success,
    // with null handed out.
    if (object)
        object->addRef();
    return ZUtils::kSuccess;
}

void TreeDisplayImpl::announce(uint32_t kind, uint32_t field, ZUtils::Unknown* value)
{
    // The cast settles which of the class's several interfaces stands as the sender.
    ZStudio::sendHostMessage(static_cast<ZStudio::DockPane*>(this), kind, ZStudio::DockPane::kIID,
                             [field, value](ZMessage::Message* message) { message->addObjectField(field, value); });
}

} // namespace ZStudioHost
