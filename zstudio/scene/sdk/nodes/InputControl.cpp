/*
 * Shows the inputs of one node as a tree and turns the user's choices into connection commands.
 * The constructor builds the widgets, fills the list through update() and then subscribes to the
 * entry manager, whose messages come back through receive() and either rebuild the list or refresh
 * the source names. Each top row carries the InputConnection it was built from, and the context
 * menu copies that connection, replaces the source and hands the copy to runChangeInput. The list
 * is not edited directly after a choice: it follows when the message about changed inputs arrives.
 * Rows are deleted at each rebuild, so a row pointer must not be kept across update().
 */
#include "InputControl.h"

#include <map>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "NodeContainerChange.h"
#include "NodeEntries.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/NodeInputs.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/NewInputDialog.h"
#include "zsframework/Subscriptions.h"
#include "zshell/Attribute.h"
#include "zsscene/NodeEditor.h"
#include "zutils/EnumWalk.h"

namespace ZStudio::StdObjNodeHelpers {

namespace {

using ZScene::Node;

// A row under a bound input: its source node (kind 0) or the source attribute (1),
// in that order whichever way the list is sorted.
class InputSubItem final : public QTreeWidgetItem {
public:
    // Passing the input row to the base constructor appends this row to it and gives it ownership,
    // so the order of creation decides child(0) and child(1).
    InputSubItem(QTreeWidgetItem* input, int kind) : QTreeWidgetItem(input), mKind(kind)
    {
        setText(0, kind == 0 ? QStringLiteral("Node") : QStringLiteral("Attribute"));
    }
    // Qt sorts in descending order by swapping the operands, so the comparison is turned round
    // here to cancel that. With kinds 0 and 1 in descending order Qt asks whether the row of kind
    // 1 is less than the row of kind 0; 1 > 0 answers yes, and kind 0 stays on top.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* sub = dynamic_cast<const InputSubItem*>(&other);
        const bool descending = treeWidget() && treeWidget()->header()->sortIndicatorOrder() == Qt::DescendingOrder;
        return sub ? (descending ? mKind > sub->mKind : mKind < sub->mKind) : QTreeWidgetItem::operator<(other);
    }

private:
    // 0 for the source node, 1 for its attribute; it serves as the sort key too.
    int mKind;
};

// A top row: one input of the node, and what it is bound to as read when made.
class InputItem final : public QTreeWidgetItem {
public:
    // The caller fills in the target, input id and slot; the source half is read from the node
    // here. The source key is set once the entry manager has found an entry for the source, so a
    // source without an entry is shown as not attached as well.
    InputItem(QTreeWidget* list, InputConnection connection) : QTreeWidgetItem(list), mConnection(std::move(connection))
    {
        ZUtils::Ptr<Node> node, source;
        ZUtils::Ptr<Entry> sourceEntry;
        ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
        if (ZUtils::succeeded(mConnection.target.getObject(Node::kIID, node.putVoid())) && node &&
            ZUtils::succeeded(node->getInput(mConnection.inputId, mConnection.inputSlot, source.put(),
                                             &mConnection.sourceId, &mConnection.sourceSlot)) &&
            source && entries && ZUtils::succeeded(entries->findEntry(source.get(), sourceEntry.put())))
            mConnection.source.set(sourceEntry.get());
        const std::string text = inputText(mConnection.target, mConnection.inputId, mConnection.inputSlot, false);
        // The slot is cut off so that slots can be compared as numbers: "World Matrix[10]" and
        // "World Matrix[2]" both give "World Matrix", and slot 2 then sorts before 10. Without a
        // bracket rfind gives npos and the whole text is kept.
        mSortText = QString::fromUtf8(text.substr(0, text.rfind('[')).c_str());
        setText(0, QString::fromUtf8(text.c_str()));
        if (sourceEntry) {
            // The second column of these two rows stays blank until refreshSubRows() runs, which
            // update() does after it has made all the rows.
            new InputSubItem(this, 0);
            new InputSubItem(this, 1);
            setExpanded(true);
        } else {
            setText(1, QObject::tr("<not attached>"));
        }
    }

    InputConnection& connection() { return mConnection; }

    // The source's name and its attribute in the rows under the input.
    void refreshSubRows()
    {
        // The name is looked up through the key on each call, so a renamed source shows its new
        // name without a rebuild. An unbound input has no child rows and is left alone, and if the
        // entry can't be found the old texts stay.
        ZUtils::Ptr<Entry> source;
        if (childCount() < 2 || mConnection.source.objectId() == 0 ||
            ZUtils::failed(mConnection.source.getEntry(0, source.put())) || !source)
            return;
        child(0)->setText(1, QString::fromUtf8(entryDisplayName(source.get()).c_str()));
        child(1)->setText(
            1, QString::fromUtf8(
                   inputText(mConnection.source, mConnection.sourceId, mConnection.sourceSlot, false).c_str()));
    }

    // Orders by attribute name in the user's locale, then by slot number among equal names. A row
    // of another class falls back to Qt's text comparison.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* input = dynamic_cast<const InputItem*>(&other);
        if (!input)
            return QTreeWidgetItem::operator<(other);
        const int order = mSortText.localeAwareCompare(input->mSortText);
        return order != 0 ? order < 0 : mConnection.inputSlot < input->mConnection.inputSlot;
    }

private:
    // The state as of the last rebuild; menu offers start as copies of it.
    InputConnection mConnection;
    QString mSortText;
};

// Climbs from a "Node" or "Attribute" row to its input, so that a click on any of the three rows
// acts on the same input. A null row gives null.
InputItem* inputOf(QTreeWidgetItem* row)
{
    while (row && row->parent())
        row = row->parent();
    return dynamic_cast<InputItem*>(row);
}

// A menu action that applies the connection when chosen.
void addConnection(QMenu* menu, const QString& text, const InputConnection& connection, bool enabled = true)
{
    QAction* action = menu->addAction(text);
    action->setEnabled(enabled);
    // The lambda holds its own copy of the connection, because running it can rebuild the list and
    // delete the row the connection came from. The menu is the context object, so the link ends
    // with the menu.
    QObject::connect(action, &QAction::triggered, menu, [connection] { runChangeInput(connection); });
}

} // namespace

InputControlHandlerImpl::InputControlHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
    : ControlHandlerBase(control), mBox(new QWidget(parentWidgetOf(parent)))
{
    // A control that offers no entry leaves mEntry null; the list then stays empty, as update()
    // checks for it.
    ZUtils::Ptr<EntryControl> entryControl;
    if (control && ZUtils::succeeded(entryControl.query(control)))
        entryControl->getEntry(mEntry.put());
    auto* layout = new QVBoxLayout(mBox);
    layout->setContentsMargins(0, 0, 0, 0);
    mList = new QTreeWidget(mBox);
    mList->setObjectName(kListName);
    // The fixed height also makes mList->height() valid before any layout has run, which the
    // minimum height of the box below is computed from.
    mList->setFixedHeight(150);
    mList->setColumnCount(2);
    mList->setHeaderLabels({QObject::tr("Input"), QString()});
    mList->setColumnWidth(0, 120);
    mList->setColumnWidth(1, 200);
    mList->header()->setSortIndicatorShown(true);
    mList->setRootIsDecorated(true);
    mList->setAllColumnsShowFocus(true);
    mList->setContextMenuPolicy(Qt::CustomContextMenu);
    installPopupHelp(mList.data());
    // The handler is not a QObject, so the list serves as the context of the connection. The
    // lambda's use of `this` holds because the destructor deletes the box, and the list and button
    // with it.
    QObject::connect(mList, &QTreeWidget::customContextMenuRequested, mList,
                     [this](const QPoint& point) { onContextMenuRequested(point); });
    layout->addWidget(mList);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    mButton = new QPushButton(QObject::tr("New Input"), mBox);
    mButton->setObjectName("nodeNewInput");
    QObject::connect(mButton, &QPushButton::clicked, mButton, [this] { onNewInput(); });
    row->addWidget(mButton);
    layout->addLayout(row);
    // The list keeps its height; the button goes below it.
    mBox->setMinimumHeight(mList->height() + mButton->sizeHint().height() + layout->spacing());
    update();
    if (ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass))
        subscribeToSource(this, entries.get(), true);
}

// Unsubscribing comes before the widgets are deleted, so that the handler no longer gets messages
// while it is being taken apart. The box may already be gone with its parent widget; the QPointer
// is null then and the delete does nothing.
InputControlHandlerImpl::~InputControlHandlerImpl()
{
    if (ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass))
        subscribeToSource(this, entries.get(), false);
    delete mBox.data();
}

ZUtils::Result InputControlHandlerImpl::update()
{
    // The list can be destroyed with its parent widget while the handler lives on; there is
    // nothing to fill then.
    if (!mList)
        return ZUtils::kSuccess;
    // Sorting is off while rows are added, since Qt would otherwise reorder the list during the
    // insertion, when a row may not have its sort text yet.
    mList->setSortingEnabled(false);
    mList->clear();
    ZUtils::Ptr<Node> node;
    if (mEntry && ZUtils::succeeded(mEntry->getObject(Node::kIID, node.putVoid())) && node) {
        for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node.get())) {
            InputConnection connection;
            connection.target.set(mEntry.get());
            connection.inputId = input.symbol;
            connection.inputSlot = input.slot;
            new InputItem(mList, std::move(connection));
        }
    }
    refreshSubRows();
    mList->setSortingEnabled(true);
    // Each rebuild returns to ascending order by input, whatever order the header showed before.
    mList->sortByColumn(0, Qt::AscendingOrder);
    return ZUtils::kSuccess;
}

void InputControlHandlerImpl::refreshSubRows()
{
    for (int i = 0; mList && i < mList->topLevelItemCount(); ++i)
        if (auto* input = dynamic_cast<InputItem*>(mList->topLevelItem(i)))
            input->refreshSubRows();
}

ZUtils::Result InputControlHandlerImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    const uint32_t kind = message->getType();
    if (kind != kInputsChangedMessage && kind != kEntryRenamedMessage && kind != kEntryMovedMessage)
        return static_cast<ZUtils::Result>(kind);
    ZUtils::Ptr<Entry> about = messageObject<Entry>(message, kEntryField);
    // Compared by entry key instead of by pointer. A message without an entry counts as being
    // about another entry.
    const bool edited = about && EntryKey(about.get()).isEqual(EntryKey(mEntry.get()));
    // Changed inputs matter for the edited node alone and need new rows. A rename or move matters
    // when it concerns some other entry, which may be the source of a row; the rows themselves
    // stay valid then, so refreshing their texts is enough.
    if (kind == kInputsChangedMessage && edited)
        update();
    else if (kind != kInputsChangedMessage && !edited)
        refreshSubRows();
    return ZUtils::kSuccess;
}

void InputControlHandlerImpl::addInputCommands(QMenu* menu, QTreeWidgetItem* row)
{
    InputItem* input = inputOf(row);
    ZUtils::Ptr<Node> node;
    ZUtils::Ptr<ZScene::Container> container;
    // Candidates come from the node's own container, so a node outside any container gets no
    // "Modify" menu.
    if (!input || !mEntry || ZUtils::failed(mEntry->getObject(Node::kIID, node.putVoid())) || !node ||
        ZUtils::failed(findNodeContainer(node.get(), &container)) || !container)
        return;
    InputConnection& bound = input->connection();
    ZUtils::Ptr<Node> current;
    bound.source.getObject(Node::kIID, current.putVoid());
    // The attribute now feeding the input sets the type filter below. It stays null for an unbound
    // input, and attributes of every type are offered then.
    ZUtils::Ptr<ZShell::Attribute> boundAttribute;
    ZUtils::Ptr<ZShell::AttributeProvider> currentProvider;
    if (current && ZUtils::succeeded(currentProvider.query(current.get())))
        currentProvider->getAttribute(bound.sourceId, bound.sourceSlot, boundAttribute.put());

    // One submenu of attributes per candidate source, the current source's apart.
    QMenu* currentMenu = nullptr;
    // Becomes true when the current source has a matching attribute besides the bound one;
    // otherwise its submenu would hold nothing to choose and is greyed.
    bool currentOffersOther = false;
    // Sorted by title, and a multimap because two nodes may have the same display name; a plain
    // map would drop the second submenu.
    std::multimap<QString, QMenu*> others;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    if (ZUtils::succeeded(container->getNodes(nodes.put())) && nodes) {
        nodes->reset();
        for (const ZUtils::Ptr<Node>& candidate : ZUtils::objectsOf<Node>(nodes.get())) {
            ZUtils::Ptr<ZScene::Container> holder;
            ZUtils::Ptr<ZShell::AttributeProvider> provider;
            ZUtils::Ptr<ZUtils::UnknownCollector> attributes;
            ZUtils::Ptr<Entry> candidateEntry = findObjectEntry(candidate.get());
            // dependsOn() is also true when both nodes are the same, so this one test excludes the
            // node itself and the nodes it feeds, either of which would close a cycle.
            if (dependsOn(candidate.get(), node.get()) || ZUtils::failed(candidate->getContainer(holder.put())) ||
                holder.get() != container.get() || ZUtils::failed(provider.query(candidate.get())) ||
                !stored(candidateEntry.get()) || ZUtils::failed(provider->getAttributes(attributes.put())) ||
                !attributes)
                continue;
            const bool isCurrent = candidate.get() == current.get();
            QMenu* submenu = nullptr;
            attributes->reset();
            for (const ZUtils::Ptr<ZShell::Attribute>& attribute :
                 ZUtils::objectsOf<ZShell::Attribute>(attributes.get())) {
                if (boundAttribute && attribute->getType() != boundAttribute->getType())
                    continue;
                // Made at the first attribute that passes the filter, so a candidate without one
                // gets no empty submenu. The context menu is the parent for now, which gets the
                // submenu deleted even when the function returns before placing it.
                if (!submenu) {
                    submenu = new QMenu(QString::fromUtf8(entryDisplayName(candidateEntry.get()).c_str()), menu);
                    if (isCurrent)
                        currentMenu = submenu;
                    else
                        others.emplace(submenu->title(), submenu);
                }
                // Copying the row's connection keeps the target, input id and slot; the source
                // half is replaced.
                InputConnection offer = bound;
                offer.source.set(candidateEntry.get());
                offer.sourceId = attribute->getId();
                offer.sourceSlot = attribute->getSlot();
                // The binding already in force is listed but disabled, so the user sees it and
                // can't choose it again.
                const bool same = isCurrent && offer.sourceId == bound.sourceId && offer.sourceSlot == bound.sourceSlot;
                currentOffersOther = currentOffersOther || (isCurrent && !same);
                addConnection(
                    submenu,
                    QString::fromUtf8(inputText(offer.source, offer.sourceId, offer.sourceSlot, false).c_str()), offer,
                    !same);
            }
        }
    }
    if (!current && others.empty())
        return;
    menu->addSeparator();
    QMenu* modify = menu->addMenu(QObject::tr("Modify"));
    ZUtils::Ptr<ClassDesc> classDesc;
    if (ZUtils::succeeded(mEntry->getClassDesc(classDesc.put())) && classDesc && (classDesc->getFlags() & 0x4)) {
        // "Modify" stays visible but greyed for this class flag. The submenus collected above are
        // not attached and go with the context menu.
        modify->menuAction()->setEnabled(false);
        return;
    }
    if (current) {
        // An empty source key is how a connection asks for the input to be cleared.
        InputConnection none = bound;
        none.source = EntryKey();
        none.sourceId = 0;
        none.sourceSlot = 0;
        addConnection(modify, QObject::tr("No Input"), none);
        modify->addSeparator();
    }
    if (currentMenu) {
        // The window flags are passed on because setParent() with the parent alone resets them,
        // and the menu would lose its popup behaviour.
        currentMenu->setParent(modify, currentMenu->windowFlags());
        modify->addMenu(currentMenu)->setEnabled(currentOffersOther);
        modify->addSeparator();
    }
    for (const auto& [title, submenu] : others) {
        submenu->setParent(modify, submenu->windowFlags());
        modify->addMenu(submenu);
    }
}

void InputControlHandlerImpl::onContextMenuRequested(const QPoint& point)
{
    QTreeWidgetItem* row = mList ? mList->itemAt(point) : nullptr;
    if (!row)
        return;
    // The menu lives on the stack: exec() blocks until it closes, and the submenus and actions
    // parented to it are destroyed on return.
    QMenu menu(mList);
    menu.setObjectName(kMenuName);
    // First the source entry's own commands, then the choices of another source.
    ZUtils::Ptr<Entry> source;
    InputItem* input = inputOf(row);
    ZUtils::Ptr<EntryMenuService> entryMenus = createHostService<EntryMenuService>(kEntryMenuServiceClass);
    if (input && entryMenus && ZUtils::succeeded(input->connection().source.getEntry(0, source.put())) && source)
        entryMenus->addEntryCommands(source.get(), &menu, kMenuName);
    addInputCommands(&menu, row);
    // The point is in viewport coordinates, as itemAt() expects, so it is mapped from the viewport
    // and not from the list, whose header would shift it.
    if (!menu.isEmpty())
        menu.exec(mList->viewport()->mapToGlobal(point));
}

void InputControlHandlerImpl::onNewInput()
{
    // The inner block destroys the dialog before the command runs.
    uint32_t name = 0, slot = 0;
    {
        NewInputDlgImpl dialog(mEntry.get(), nullptr, "NewInputDlg", true);
        if (dialog.exec() != QDialog::Accepted)
            return;
        name = dialog.nameId();
        slot = dialog.slot();
    }
    // Id 0 in a connection means that the name is still to be asked for, so passing it on would
    // open the dialog a second time.
    if (name == 0)
        return;
    // The source is left empty, which creates the input unbound.
    InputConnection connection;
    connection.target.set(mEntry.get());
    connection.inputId = name;
    connection.inputSlot = slot;
    runChangeInput(connection);
}

} // namespace ZStudio::StdObjNodeHelpers
