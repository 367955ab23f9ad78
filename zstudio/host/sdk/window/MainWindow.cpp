// The main window. Index:
//   SelectionFollower                       the tree following the host's selection
//   TreeDrops                               what is dragged over the tree
//   MainWindow (constructor)                its panes, menus (menus/), the tree's and
//                                           the host's signals it follows
//   openDatabase, save                      the database and its project archive
//   setTreeByClass, renameEntry, selectItem the tree's views and gestures (its rows are
//                                           ObjectRows')
//   contextActions, showContextMenu         the class's and interfaces' menu entries
//   dropOnTree, deleteSelection             drops on the tree, Edit > Delete
//   fillNewMenu ... fillHelp                the menus filled as they open (menus/)
//   showPreferences, askToSave, closeEvent
#include "zstudiohost/MainWindow.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include "ActionManagerImpl.h"
#include "CameraNavigatorImpl.h"
#include "CommandContext.h"
#include "DeleteObjectCommand.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "KeyBindingServiceImpl.h"
#include "MainMenus.h"
#include "MenuFilling.h"
#include "MessageServiceImpl.h"
#include "ObjectRows.h"
#include "ObjectTree.h"
#include "PopupMenuImpl.h"
#include "PreferencesDialog.h"
#include "ProjectArchive.h"
#include "PropertyView.h"
#include "RegisteredClasses.h"
#include "RenameEntryAction.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zrender/ShaderProfile.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostDrops.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViewContent.h"
#include "zstudiohost/SceneViewport.h"
#include "zutils/Collectors.h"

namespace ZStudioHost {

namespace {

ZUtils::Ptr<ZScene::Camera> cameraOf(EntryImpl* entry)
{
    ZUtils::Ptr<ZScene::Camera> camera;
    if (entry && ZUtils::failed(entry->getObject(ZScene::Camera::kIID, camera.putVoid())))
        camera = nullptr;
    return camera;
}

} // namespace

// Hears the selection service's changes for the window while it lives.
class MainWindow::SelectionFollower final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    explicit SelectionFollower(MainWindow* window) : mWindow(window) {}
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (!message || !mWindow)
            return ZUtils::kSuccess;
        if (message->getType() == ZStudio::kSelectionChangedMessage)
            mWindow->showSelection();
        // A node that follows another node or goes to another container moves in the
        // tree, once the change that moved it (undo and redo among them) is done.
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<ZStudio::Entry> entry;
        ZStudio::ObjectId id{};
        if (message->getType() == ZStudio::kEntryRenamedMessage &&
            ZUtils::succeeded(message->getField(ZStudio::kEntryField, field.put())) && field &&
            ZUtils::succeeded(field->getObject(ZStudio::Entry::kIID, entry.putVoid())) && entry &&
            ZUtils::succeeded(entry->getObjectId(&id)))
            mWindow->mRows->showName(id.number);
        if (message->getType() == ZStudio::kInputsChangedMessage &&
            ZUtils::succeeded(message->getField(ZStudio::kEntryField, field.put())) && field &&
            ZUtils::succeeded(field->getObject(ZStudio::Entry::kIID, entry.putVoid())) && entry &&
            ZUtils::succeeded(entry->getObjectId(&id)))
            mWindow->mRows->moveLater(id.number);
        return ZUtils::kSuccess;
    }

private:
    QPointer<MainWindow> mWindow;
};

// Hands what is dragged over the tree and dropped in it to the window.
class MainWindow::TreeDrops final : public QObject {
public:
    explicit TreeDrops(MainWindow* window) : QObject(window), mWindow(window) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drag = static_cast<QDropEvent*>(event);
        QTreeWidget* tree = mWindow->objectTree();
        QTreeWidgetItem* item = tree->itemAt(drag->position().toPoint());
        const bool fromTree = drag->source() == tree;
        // Ctrl and Shift together ask for a link, as the platform's file managers do.
        const bool link = (drag->modifiers() & Qt::ControlModifier) && (drag->modifiers() & Qt::ShiftModifier);
        // A drag enters over the row it started from, which takes nothing: the tree
        // takes it in so that it hears where it goes on.
        if (type == QEvent::DragEnter && (fromTree || (drag->mimeData() && drag->mimeData()->hasUrls()))) {
            drag->accept();
            return true;
        }
        if (mWindow->dropOnTree(item, drag->mimeData(), fromTree, link, type == QEvent::Drop)) {
            // The handler moved the object itself: the tree lists it again under its new
            // parent, so the drag (told of a copy) must not take the dragged row out.
            const bool moved = fromTree && !link && type != QEvent::Drop;
            drag->setDropAction(link ? Qt::LinkAction : moved ? Qt::MoveAction : Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }

private:
    MainWindow* mWindow;
};

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), mFollower(ZUtils::make<SelectionFollower>(this)),
      mCommandFollowers(std::make_unique<CommandFollowers>())
{
    setObjectName("zstudio");
    setWindowTitle("zstudio[*]");
    // The object count stays while the status bar shows messages and menu hints.
    mObjectCount = new QLabel(this);
    mObjectCount->setObjectName("objectCount");
    statusBar()->addPermanentWidget(mObjectCount);
    addPanes();
    resize(1400, 700);
    // A key no widget took runs the binding the plug-ins or the host gave it.
    if (KeyBindingServiceImpl* bindings = hostKeyBindings())
        bindings->watchWindow(this);
    addMenus();
    followTree();
    followHost();
    mTree->setFocus();
    statusBar()->showMessage("Open a database (File > Open).");
}

void MainWindow::addPanes()
{
    auto* split = new QSplitter(this);
    mTree = new ObjectTree(split);
    mTree->viewport()->installEventFilter(new TreeDrops(this));
    auto* scroll = new QScrollArea(split);
    scroll->setWidgetResizable(true);
    // Tab goes from the tree straight to the page's first control.
    scroll->setFocusPolicy(Qt::NoFocus);
    mProperties = new PropertyView(scroll);
    scroll->setWidget(mProperties);
    mRows = new ObjectRows(mTree, mProperties);
    mViewport = new SceneViewport(split);
    mNavigator = ZUtils::make<CameraNavigatorImpl>();
    mNavigator->watch(mViewport);
    split->setStretchFactor(1, 2);
    split->setStretchFactor(2, 2);
    // No pane is dragged away to nothing: there would be no way to get it back.
    split->setChildrenCollapsible(false);
    // The page's controls get room of their own beside the viewport.
    split->setSizes({260, 600, 540});
    setCentralWidget(split);
    // F1 on the tree, the page area or the viewport opens the host's help on that part;
    // a page's box has its own.
    WindowHelpImpl partsHelp;
    partsHelp.bindHelp(mTree, "zstudio/host/objects");
    partsHelp.bindHelp(scroll, "zstudio/host/properties");
    partsHelp.bindHelp(mViewport, "zstudio/host/viewport");
}

void MainWindow::addMenus()
{
    MainActions actions;
    addFileMenu(this, &actions);
    addEditMenu(this, &actions);
    addViewMenu(this, &actions);
    addCommandsMenu(this);
    addToolsMenu(this);
    addHelpMenu(this);
    addMainToolBar(this, actions);
    mSave = actions.save;
    mUndo = actions.undo;
    mRedo = actions.redo;
    mByClassAction = actions.byClass;
}

void MainWindow::followTree()
{
    connect(mTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { showItem(item); });
    connect(mTree, &QTreeWidget::itemSelectionChanged, this, &MainWindow::followTreeSelection);
    connect(mTree, &QTreeWidget::customContextMenuRequested, this, &MainWindow::showContextMenu);
    connect(mTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        EntryImpl* entry = ObjectRows::entryOf(item);
        if (column != 0 || !entry || mRows->isRenaming() || item->text(0) == QString::fromStdString(entry->shownName()))
            return;
        std::string problem;
        renameEntry(entry->oid(), item->text(0).trimmed().toStdString(), &problem);
    });
}

void MainWindow::followHost()
{
    // Objects made or deleted (by commands, undo or redo) show at once, in their own
    // rows: the others' rows stay as they are.
    hostEntries()->setListListener([this](EntryImpl* entry, bool appeared) {
        if (appeared)
            mRows->add(entry);
        else if (entry)
            mRows->remove(entry->oid());
        showObjectCount();
    });
    // The "*" mark shows whether the history stands where the file was saved: an edit
    // undone back to it clears it, a step refused leaves it as it was.
    hostActions()->setListener([this] {
        setWindowModified(!hostActions()->atSaved());
        updateActions();
    });
    updateActions();
    // The editors' panels dock on its right.
    if (DockAreaImpl* docks = hostDockArea())
        docks->setWindow(this);
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    if (ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages(); selection && messages)
        messages->subscribe(selection.get(), mFollower.get());
    if (ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages())
        messages->subscribe(static_cast<ZStudio::EntryManager*>(hostEntries()), mFollower.get());
}

MainWindow::~MainWindow()
{
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    if (ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages(); selection && messages)
        messages->unsubscribe(selection.get(), mFollower.get());
    if (ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages(); messages && hostEntries())
        messages->unsubscribe(static_cast<ZStudio::EntryManager*>(hostEntries()), mFollower.get());
    // The panels' widgets are theirs: taken out before the window's children go.
    if (DockAreaImpl* docks = hostDockArea(); docks && docks->window() == this)
        docks->setWindow(nullptr);
    if (EntryManagerImpl* entries = hostEntries())
        entries->setListListener({});
    if (ActionManagerImpl* actions = hostActions())
        actions->setListener({});
    mProperties->clear();
    mViewport->clear();
}

bool MainWindow::openDatabase(const std::string& path, std::string* problem)
{
    mProperties->clear();
    mViewport->clear();
    mRows->clear();
    hostActions()->clear();
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    if (selection)
        selection->select(nullptr);
    // The origin belongs to the database that closes.
    if (ZUtils::Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass); origin)
        origin->setOrigin(nullptr);
    const bool opened = hostEntries()->open(path, problem);
    hostActions()->markSaved();
    setWindowModified(false);
    updateActions();
    if (!opened) {
        setWindowTitle("zstudio[*]");
        mObjectCount->clear();
        showProblem(*problem);
        return false;
    }
    setWindowTitle(QString::fromStdString(hostEntries()->path()) +
                   (hostEntries()->isReadOnly() ? " [read-only][*] - zstudio" : "[*] - zstudio"));
    mRows->fill();
    // The viewport shades with the database's own profile, else as the main program
    // shades; the profile is set before the project archive restores the view, whose
    // scene resolves its shaders in the profile it has then.
    mViewport->setProfile(SceneViewport::profileFor(hostEntries()->database()).get());
    // The undo history kept when the database was last saved.
    std::string archiveProblem;
    const bool restored = loadProjectArchive(projectArchivePath(hostEntries()->path()), &archiveProblem);
    // A restored history is no change of the database.
    hostActions()->markSaved();
    setWindowModified(false);
    updateActions();
    // The viewport shows what the database's first camera sees, unless the archive
    // gave it a camera.
    for (const auto& entry : hostEntries()->entries()) {
        if (mViewport->camera()) // the one the project archive gave it
            break;
        // Only the objects described as cameras are read for it (a database read
        // object by object need not read all of them again).
        if (!entry->description() || !entry->description()->hasInterface(ZScene::Camera::kIID))
            continue;
        if (ZUtils::Ptr<ZScene::Camera> camera = cameraOf(entry.get())) {
            mViewport->setCamera(camera.get());
            break;
        }
    }
    showObjectCount();
    // The hint to open a database goes once one is open.
    statusBar()->showMessage(restored ? "Opened " + QString::fromStdString(hostEntries()->path())
                                      : QString::fromStdString(archiveProblem));
    return true;
}

QTreeWidget* MainWindow::objectTree() const
{
    return mTree;
}

void MainWindow::showObjectCount()
{
    mObjectCount->setText(QStringLiteral("%1 objects").arg(hostEntries()->entries().size()));
}

bool MainWindow::save(std::string* problem)
{
    // A name typed into the tree and ended with Return is taken in once the events
    // already posted are handled: before the database is written.
    QCoreApplication::sendPostedEvents();
    if (!hostEntries()->save(problem) || !saveProjectArchive(projectArchivePath(hostEntries()->path()), problem)) {
        showProblem(*problem);
        return false;
    }
    hostActions()->markSaved();
    setWindowModified(false);
    statusBar()->showMessage("Saved " + QString::fromStdString(hostEntries()->path()));
    return true;
}

void MainWindow::setTreeByClass(bool byClass)
{
    if (byClass == mRows->isByClass())
        return;
    mRows->setByClass(byClass);
    if (mByClassAction)
        mByClassAction->setChecked(byClass);
}

bool MainWindow::isTreeByClass() const
{
    return mRows->isByClass();
}

bool MainWindow::renameEntry(uint32_t oid, const std::string& name, std::string* problem)
{
    std::string before;
    for (const auto& entry : hostEntries()->entries()) {
        if (entry->oid() == oid)
            before = entry->getName();
    }
    if (!mRows->rename(oid, [&] { return hostEntries()->renameEntry(oid, name, problem); })) {
        statusBar()->showMessage(QString::fromStdString(*problem));
        return false;
    }
    ZUtils::Ptr<RenameEntryAction> action = ZUtils::make<RenameEntryAction>(oid, before, name);
    if (action)
        hostActions()->addAction(action.get());
    return true;
}

void MainWindow::selectItem(QTreeWidgetItem* item)
{
    EntryImpl* entry = ObjectRows::entryOf(item);
    // A new current item shows its page.
    const bool shown = item && item != mTree->currentItem();
    if (shown)
        mTree->setCurrentItem(item);
    // The item alone.
    if (item) {
        const QSignalBlocker quiet(mTree);
        mTree->clearSelection();
        item->setSelected(true);
    }
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    if (selection)
        selection->select(entry);
    if (!shown)
        showItem(item);
}

void MainWindow::selectItems(const QList<QTreeWidgetItem*>& items)
{
    if (items.isEmpty()) {
        selectItem(nullptr);
        return;
    }
    {
        const QSignalBlocker quiet(mTree);
        mTree->clearSelection();
        for (QTreeWidgetItem* item : items)
            item->setSelected(true);
    }
    // The first becomes the current item (its page shows) without changing the
    // selection.
    if (items.front() != mTree->currentItem())
        mTree->setCurrentItem(items.front(), 0, QItemSelectionModel::NoUpdate);
    else
        showItem(items.front());
    followTreeSelection();
}

void MainWindow::followTreeSelection()
{
    // The current item's entry first, then the others in the tree's order.
    std::vector<ZStudio::Entry*> entries;
    if (EntryImpl* current = ObjectRows::entryOf(mTree->currentItem()); current && mTree->currentItem()->isSelected())
        entries.push_back(current);
    for (QTreeWidgetItemIterator it(mTree, QTreeWidgetItemIterator::Selected); *it; ++it) {
        EntryImpl* entry = ObjectRows::entryOf(*it);
        if (entry && std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(entry);
    }
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    // The tree is where the selection comes from: it need not follow it.
    const QScopedValueRollback<bool> following(mFollowingTree, true);
    if (selection)
        selection->selectEntries(static_cast<uint32_t>(entries.size()), entries.data());
}

void MainWindow::showItem(QTreeWidgetItem* item)
{
    EntryImpl* entry = ObjectRows::entryOf(item);
    mProperties->showEntry(entry);
    // A camera chosen is the one the viewport looks through.
    if (ZUtils::Ptr<ZScene::Camera> camera = cameraOf(entry); camera && camera.get() != mViewport->camera().get())
        mViewport->setCamera(camera.get());
}

void MainWindow::showSelection()
{
    if (mFollowingTree)
        return;
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ZUtils::Ptr<ZStudio::Entry> selected;
    if (selection && selection->getCount() > 0)
        selection->getEntry(0, selected.put());
    QTreeWidgetItem* item = nullptr;
    ZStudio::ObjectId id{};
    if (selected && ZUtils::succeeded(selected->getObjectId(&id)))
        if (QTreeWidgetItem* row = mRows->rowOf(id.number);
            row && static_cast<ZStudio::Entry*>(ObjectRows::entryOf(row)) == selected.get())
            item = row;
    // An entry the tree does not list (a hidden one) leaves the tree as it is.
    if ((item || !selected) && item != mTree->currentItem())
        mTree->setCurrentItem(item);
}

void MainWindow::updateActions()
{
    ActionManagerImpl* actions = hostActions();
    mUndo->setEnabled(actions->canUndo());
    mRedo->setEnabled(actions->canRedo());
    mUndo->setText(actions->canUndo() ? QStringLiteral("&Undo %1").arg(QString::fromUtf8(actions->getUndoText()))
                                      : QStringLiteral("&Undo"));
    mRedo->setText(actions->canRedo() ? QStringLiteral("&Redo %1").arg(QString::fromUtf8(actions->getRedoText()))
                                      : QStringLiteral("&Redo"));
    mSave->setEnabled(hostEntries()->isOpen());
    // The tool bar's buttons keep their short texts (the step is in their tips): a
    // button that changed its width would lay out, and repaint, the whole window at
    // every change.
    for (QAction* action : {mUndo, mRedo}) {
        action->setIconText(action == mUndo ? "Undo" : "Redo");
        action->setToolTip(QString(action->text()).remove(QLatin1Char('&')));
    }
}

void MainWindow::showProblem(const std::string& problem)
{
    statusBar()->showMessage(QString::fromStdString(problem));
    auto* box =
        new QMessageBox(QMessageBox::Warning, "zstudio", QString::fromStdString(problem), QMessageBox::Ok, this);
    box->setObjectName("problem");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QList<QAction*> MainWindow::contextActions(QTreeWidgetItem* item, QMenu* menu)
{
    EntryImpl* entry = ObjectRows::entryOf(item);
    // A class's item offers the class's commands (its description is given no object).
    const bool forClass = ObjectRows::isClassItem(item);
    if (forClass) {
        entry = ObjectRows::classEntryOf(item);
        // The entry the item was made for may have gone: another of its class stands in.
        for (int child = 0; !entry && child < item->childCount(); ++child)
            entry = ObjectRows::entryOf(item->child(child));
    }
    if (!entry || !entry->description())
        return {};
    ZUtils::Ptr<ContextMenuImpl> items = ZUtils::make<ContextMenuImpl>();
    ZStudio::ClassDesc* description = entry->description();
    ZUtils::Unknown* object = forClass ? nullptr : static_cast<ZStudio::Entry*>(entry);
    // The class's own commands, then those of each interface it describes.
    addDescribedCommands(description, object, items.get());
    // The plug-ins' context-menu handlers' entries for the entry.
    if (object)
        for (auto& [handlerClass, handler] : instancesOf<ZStudio::ContextMenuHandler>())
            handler->addContextMenuItems(items.get(), object);
    addMenuItems(menu, items.get());
    // An object's menu ends with Delete.
    if (object)
        addDeleteAction(menu, entry);
    return menu->actions();
}

void MainWindow::addMenuItems(QMenu* menu, ContextMenuImpl* items)
{
    fillQtMenu(menu, items, [this](const QString& problem) { statusBar()->showMessage(problem); });
}

QList<QAction*> MainWindow::fillNewMenu(QMenu* menu)
{
    return fillNewObjectsMenu(menu, statusBar());
}

void MainWindow::showContextMenu(const QPoint& position)
{
    QMenu menu(this);
    QTreeWidgetItem* item = mTree->itemAt(position);
    // Below the rows, the classes' create commands (Edit > New has them too).
    if (item)
        contextActions(item, &menu);
    else
        fillNewMenu(&menu);
    if (!menu.isEmpty())
        menu.exec(mTree->viewport()->mapToGlobal(position));
}

namespace {

// The drop handlers of the entry's class and interfaces, or, for no entry, every
// plug-in's that takes drops.
std::vector<ZUtils::Ptr<ZStudio::DropPlugin>> dropHandlers(EntryImpl* entry)
{
    std::vector<ZUtils::Ptr<ZStudio::DropPlugin>> handlers;
    auto keep = [&](ZUtils::Ptr<ZStudio::DropPlugin> handler) {
        if (handler &&
            std::none_of(handlers.begin(), handlers.end(), [&](const auto& h) { return h.get() == handler.get(); }))
            handlers.push_back(std::move(handler));
    };
    if (entry) {
        for (const ZUtils::UUID& id : entry->describedIds()) {
            ZUtils::Ptr<ZStudio::DropPlugin> handler;
            if (ZUtils::succeeded(ZStudio::findRegisteredPlugin(id, ZStudio::DropPlugin::kIID, handler.putVoid())))
                keep(handler);
        }
        return handlers;
    }
    for (auto& [classId, plugin] : instancesOf<ZStudio::UUIDPlugin>()) {
        ZUtils::Ptr<ZStudio::DropPlugin> handler;
        if (ZUtils::succeeded(handler.query(plugin.get())))
            keep(handler);
    }
    return handlers;
}

} // namespace

bool MainWindow::dropOnTree(QTreeWidgetItem* item, const QMimeData* data, bool fromTree, bool link, bool perform)
{
    // Nothing is dropped into a read-only database.
    if (hostEntries()->isReadOnly())
        return false;
    EntryImpl* target = ObjectRows::entryOf(item);
    ZUtils::Ptr<ZUtils::Unknown> dropped;
    if (fromTree) {
        // The objects dragged: the tree's selection, the target left out.
        ZUtils::Ptr<ZStudio::ObjectList> entries;
        if (ZUtils::failed(entries.create(ZStudio::kObjectListClass)) || !entries)
            return false;
        for (QTreeWidgetItem* selected : mTree->selectedItems())
            if (EntryImpl* entry = ObjectRows::entryOf(selected); entry && entry != target)
                entries->add(entry, 1);
        if (entries->getCount() == 0)
            return false;
        dropped = entries.get();
    } else if (data && data->hasUrls()) {
        // Files from outside, as many and as long names as an import reads.
        ZUtils::CStringCollector names;
        if (!names)
            return false;
        for (const QUrl& url : data->urls()) {
            const QByteArray name = url.toLocalFile().toUtf8();
            if (name.isEmpty() || name.size() > static_cast<qsizetype>(kLongestDroppedName))
                continue;
            const char* text = name.constData();
            names->add(1, &text);
            if (names->remaining() >= kMostDroppedNames)
                break;
        }
        if (names->remaining() == 0)
            return false;
        dropped = static_cast<ZUtils::EnumString*>(names.get());
    } else {
        return false;
    }
    const char* operation = link ? "link" : "move";
    for (const ZUtils::Ptr<ZStudio::DropPlugin>& handler : dropHandlers(target)) {
        ZUtils::Unknown* on = target ? static_cast<ZStudio::Entry*>(target) : nullptr;
        if (ZUtils::failed(
                handler->drop(on, false, ZStudio::kSceneTreeKind, ZStudio::kSceneTreeKind, dropped.get(), operation)))
            continue;
        if (!perform)
            return true;
        auto* names = dynamic_cast<ZUtils::EnumString*>(dropped.get());
        if (names)
            names->reset();
        const std::vector<ZUtils::Ptr<EntryImpl>> before = hostEntries()->entries();
        const ZUtils::Result result =
            handler->drop(on, true, ZStudio::kSceneTreeKind, ZStudio::kSceneTreeKind, dropped.get(), operation);
        if (ZUtils::failed(result))
            statusBar()->showMessage("The drop could not be done.");
        // What dropped files made was imported: its editors hear of it.
        if (names && ZUtils::succeeded(result))
            for (const ZUtils::Ptr<EntryImpl>& entry : std::vector<ZUtils::Ptr<EntryImpl>>(hostEntries()->entries()))
                if (std::none_of(before.begin(), before.end(),
                                 [&entry](const auto& old) { return old.get() == entry.get(); }))
                    hostEntries()->announceReloaded(entry.get());
        return ZUtils::succeeded(result);
    }
    return false;
}

bool MainWindow::deleteSelection()
{
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    // A refusal has told its reason in the status bar.
    return executor &&
           ZUtils::succeeded(executor->executeByClassId(kRemoveSelectionCommandClass, selectionCommandContext().get()));
}

QList<QAction*> MainWindow::fillCommands(QMenu* menu)
{
    return fillCommandsMenu(menu, mCommandFollowers.get(), statusBar());
}

QList<QAction*> MainWindow::fillTools(QMenu* menu)
{
    return fillToolsMenu(menu, statusBar());
}

QDialog* MainWindow::showPreferences()
{
    auto* dialog = findChild<PreferencesDialog*>("preferences", Qt::FindDirectChildrenOnly);
    if (!dialog) {
        ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
        dialog = new PreferencesDialog(registry.get(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    return dialog;
}

QList<QAction*> MainWindow::fillHelp(QMenu* menu)
{
    return fillHelpMenu(menu, this);
}

MainWindow::Answer MainWindow::askToSave()
{
    QMessageBox box(QMessageBox::Question, "zstudio", "The database has unsaved changes. Save them?",
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName("unsaved");
    const int answer = box.exec();
    return answer == QMessageBox::Save      ? Answer::Save
           : answer == QMessageBox::Discard ? Answer::Discard
                                            : Answer::Cancel;
}

bool MainWindow::mayLeaveChanges()
{
    if (!isWindowModified())
        return true;
    std::string problem;
    switch (askToSave()) {
    case Answer::Save:
        return save(&problem);
    case Answer::Discard:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayLeaveChanges()) {
        event->ignore();
        return;
    }
    mProperties->clear();
    mViewport->clear();
    event->accept();
}

} // namespace ZStudioHost
