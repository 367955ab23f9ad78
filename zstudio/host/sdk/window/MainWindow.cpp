// The main window. Index:
//   SelectionFollower                       the tree following the host's selection
//   MainWindow (constructor)                tree, pages, viewport, menus, tool bar, the
//                                           tree's rename edit
//   openDatabase, save                      the database and its project archive
//   fillTree, refillTree, showSelection     the object tree
//   addRow, removeRow, placeRow, moveRows   its rows, each changed alone
//   renameEntry, selectItem                 the tree's gestures
//   contextActions, showContextMenu         the class's and interfaces' menu entries
//   fillCommands, fillTools, fillHelp       the Commands, Tools and Help menus
//   showPreferences, askToSave, closeEvent
#include "zstudiohost/MainWindow.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include "ActionManagerImpl.h"
#include "CameraNavigatorImpl.h"
#include "CommandContext.h"
#include "DeleteObjectCommand.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "HelpCommands.h"
#include "HostServicesImpl.h"
#include "KeyBindingServiceImpl.h"
#include "MenuFilling.h"
#include "MessageServiceImpl.h"
#include "ObjectTree.h"
#include "PopupMenuImpl.h"
#include "PreferencesDialog.h"
#include "ProjectArchive.h"
#include "PropertyView.h"
#include "RegisteredClasses.h"
#include "RenameEntryAction.h"
#include "SceneHierarchy.h"
#include "ToolBarItems.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Level.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostDrops.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViewContent.h"
#include "zsdescriptions/HostWidgets.h"
#include "zstudiohost/SceneViewport.h"
#include "zutils/Collectors.h"

namespace ZStudioHost {

namespace {

// An object's row: the object id of its entry.
constexpr int kEntryRole = Qt::UserRole + 1;
// A class's item: the object id of an entry of the class (its description makes the
// menu).
constexpr int kClassRole = Qt::UserRole + 2;

EntryImpl* entryOfItem(QTreeWidgetItem* item)
{
    if (!item || !item->data(0, kEntryRole).isValid())
        return nullptr;
    return hostEntries()->entryById(item->data(0, kEntryRole).toUInt());
}

// The index at which the item goes among the parent's children (the top level for no
// parent) to keep them in the tree's order.
int sortedPlace(QTreeWidget* tree, QTreeWidgetItem* parent, QTreeWidgetItem* item)
{
    int low = 0;
    int high = parent ? parent->childCount() : tree->topLevelItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        QTreeWidgetItem* at = parent ? parent->child(middle) : tree->topLevelItem(middle);
        if (*at < *item)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void insertSorted(QTreeWidget* tree, QTreeWidgetItem* parent, QTreeWidgetItem* item)
{
    const int place = sortedPlace(tree, parent, item);
    if (parent)
        parent->insertChild(place, item);
    else
        tree->insertTopLevelItem(place, item);
}

// Whether the item stands where the tree's order puts it among its siblings.
bool inPlace(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    auto sibling = [&](int at) { return parent ? parent->child(at) : tree->topLevelItem(at); };
    return (index == 0 || !(*item < *sibling(index - 1))) && (index + 1 >= count || !(*sibling(index + 1) < *item));
}

QString shownName(EntryImpl* entry)
{
    return QString::fromStdString(entry->shownName());
}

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
            mWindow->showRowName(id.number);
        if (message->getType() == ZStudio::kInputsChangedMessage &&
            ZUtils::succeeded(message->getField(ZStudio::kEntryField, field.put())) && field &&
            ZUtils::succeeded(field->getObject(ZStudio::Entry::kIID, entry.putVoid())) && entry &&
            ZUtils::succeeded(entry->getObjectId(&id)))
            mWindow->moveRowLater(id.number);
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
    auto* split = new QSplitter(this);
    mTree = new ObjectTree(split);
    mTree->setObjectName("objects");
    mTree->setHeaderLabels({"Object", "Class"});
    // Every row is one line of text beside an icon: the tree need not measure each row
    // to place one (a database lists tens of thousands).
    mTree->setUniformRowHeights(true);
    mTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Ctrl and Shift clicks select several objects (the context commands offer what
    // they can do together); the current one shows its page.
    mTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Objects dragged onto an object, and files dropped from outside, go to the
    // plug-ins' drop handlers.
    mTree->setDragEnabled(true);
    mTree->setAcceptDrops(true);
    mTree->setDragDropMode(QAbstractItemView::DragDrop);
    mTree->viewport()->installEventFilter(new TreeDrops(this));
    // F2 edits an object's name in place (a double click does not).
    mTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    auto* scroll = new QScrollArea(split);
    scroll->setWidgetResizable(true);
    // Tab goes from the tree straight to the page's first control.
    scroll->setFocusPolicy(Qt::NoFocus);
    mProperties = new PropertyView(scroll);
    scroll->setWidget(mProperties);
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
    resize(1400, 700);
    // F1 on the tree, the page area or the viewport opens the host's help on that part;
    // a page's box has its own.
    WindowHelpImpl partsHelp;
    partsHelp.bindHelp(mTree, "zstudio/host/objects");
    partsHelp.bindHelp(scroll, "zstudio/host/properties");
    partsHelp.bindHelp(mViewport, "zstudio/host/viewport");
    // A key no widget took runs the binding the plug-ins or the host gave it.
    if (KeyBindingServiceImpl* bindings = hostKeyBindings())
        bindings->watchWindow(this);

    QMenu* file = menuBar()->addMenu("&File");
    QAction* open = file->addAction("&Open...", QKeySequence::Open, [this] {
        if (!mayLeaveChanges())
            return;
        const QString path =
            QFileDialog::getOpenFileName(this, "Open a database", {}, "Databases (*.z2 *.zml2 *.xml);;All files (*)");
        std::string problem;
        if (!path.isEmpty())
            openDatabase(path.toStdString(), &problem);
    });
    mSave = file->addAction("&Save", QKeySequence::Save, [this] {
        std::string problem;
        save(&problem);
    });
    file->addSeparator();
    file->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu("&Edit");
    mUndo = edit->addAction("&Undo", QKeySequence::Undo, [] { hostActions()->undo(); });
    mRedo = edit->addAction("&Redo", QKeySequence::Redo, [] { hostActions()->redo(); });
    // Both common redo keys, whichever the platform's standard one is (Ctrl+Shift+Z
    // on X11 desktops, Ctrl+Y elsewhere).
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    mRedo->setShortcuts(redoKeys);
    edit->addSeparator();
    // "Del" itself is the host's remove-selection binding, which runs the same command
    // once the tree, a page's control or the viewport's diagram has left the key alone.
    // The classes' "Create <class>" commands, whichever view the tree shows.
    QMenu* newObjects = edit->addMenu("&New");
    newObjects->setObjectName("newObjects");
    connect(newObjects, &QMenu::aboutToShow, this, [this, newObjects] { fillNewMenu(newObjects); });
    QAction* remove = edit->addAction("&Delete\tDel", this, &MainWindow::deleteSelection);
    remove->setObjectName("deleteSelection");
    edit->addSeparator();
    edit->addAction("&Preferences...", this, &MainWindow::showPreferences);
    QMenu* view = menuBar()->addMenu("&View");
    QAction* expanded = view->addAction("&Expanded Rows");
    expanded->setObjectName("expandedRows");
    expanded->setCheckable(true);
    connect(expanded, &QAction::toggled, this,
            [this](bool on) { mProperties->setHandlerFlags(on ? ZStudio::kExpandedRowsFlag : 0); });
    // The tree shows the scene's hierarchy; "By Class" groups the objects by class.
    mByClassAction = view->addAction("By &Class");
    mByClassAction->setObjectName("treeByClass");
    mByClassAction->setCheckable(true);
    connect(mByClassAction, &QAction::toggled, this, &MainWindow::setTreeByClass);
    QMenu* commands = menuBar()->addMenu("&Commands");
    commands->setObjectName("commands");
    // The plug-ins' commands, listed afresh each time (registries may have been read).
    connect(commands, &QMenu::aboutToShow, this, [this, commands] { fillCommands(commands); });
    QMenu* viewportTools = menuBar()->addMenu("&Tools");
    viewportTools->setObjectName("viewportTools");
    connect(viewportTools, &QMenu::aboutToShow, this, [this, viewportTools] { fillTools(viewportTools); });
    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("help");
    fillHelp(help);
    connect(help, &QMenu::aboutToShow, this, [this, help] { fillHelp(help); });
    QToolBar* tools = addToolBar("Main");
    tools->setObjectName("tools");
    tools->addAction(open);
    tools->addAction(mSave);
    tools->addAction(mUndo);
    tools->addAction(mRedo);
    // The handlers' own buttons (their create tools, the clip import) follow the host's.
    tools->addSeparator();
    addHandlerTools(tools);

    connect(mTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { showItem(item); });
    connect(mTree, &QTreeWidget::itemSelectionChanged, this, &MainWindow::followTreeSelection);
    connect(mTree, &QTreeWidget::customContextMenuRequested, this, &MainWindow::showContextMenu);
    connect(mTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        EntryImpl* entry = entryOfItem(item);
        if (column != 0 || !entry || mRenaming || item->text(0) == shownName(entry))
            return;
        std::string problem;
        renameEntry(entry->oid(), item->text(0).trimmed().toStdString(), &problem);
    });
    // Objects made or deleted (by commands, undo or redo) show at once, in their own
    // rows: the others' rows stay as they are.
    hostEntries()->setListListener([this](EntryImpl* entry, bool appeared) {
        if (appeared)
            addRow(entry);
        else if (entry)
            removeRow(entry->oid());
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
    mTree->setFocus();
    statusBar()->showMessage("Open a database (File > Open).");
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
    mTree->clear();
    mRows.clear();
    mLevels.clear();
    mOrphans.clear();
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
    fillTree();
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

void MainWindow::fillTree()
{
    mRows.clear();
    mLevels.clear();
    mOrphans.clear();
    mClasses.clear();
    const auto& entries = hostEntries()->entries();
    std::vector<bool> shown(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        shown[i] = isListed(entries[i].get());
    if (!mByClass) {
        fillHierarchy(shown);
        return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!shown[i])
            continue;
        EntryImpl* entry = entries[i].get();
        QTreeWidgetItem* group = classGroup(entry);
        QTreeWidgetItem* item = makeRow(entry);
        item->setIcon(0, group->icon(0));
        group->addChild(item);
    }
    mTree->sortItems(0, Qt::AscendingOrder);
    mTree->expandBranches();
    mTree->resizeColumnToContents(0);
}

QTreeWidgetItem* MainWindow::classGroup(EntryImpl* entry)
{
    QTreeWidgetItem*& group = mClasses[entry->className()];
    if (group)
        return group;
    group = new QTreeWidgetItem({QString::fromStdString(entry->className())});
    group->setData(0, kClassRole, entry->oid());
    if (ZStudio::ClassDesc* description = entry->description()) {
        ZUtils::Ptr<ZUtils::Unknown> icon;
        if (ZUtils::succeeded(description->getIcon(icon.put())) && icon)
            group->setIcon(0, iconOf(icon.get()));
        group->setToolTip(0, QString::fromUtf8(description->getDescription()));
    }
    insertSorted(mTree, nullptr, group);
    group->setExpanded(true);
    return group;
}

QTreeWidgetItem* MainWindow::makeRow(EntryImpl* entry)
{
    auto* item = new QTreeWidgetItem({shownName(entry), QString::fromStdString(entry->className())});
    item->setData(0, kEntryRole, entry->oid());
    if (!hostEntries()->isReadOnly())
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    mRows[entry->oid()] = item;
    return item;
}

void MainWindow::addRow(EntryImpl* entry)
{
    if (!entry || mRows.count(entry->oid()) || !isListed(entry))
        return;
    const QSignalBlocker quiet(mTree);
    QTreeWidgetItem* item = makeRow(entry);
    if (mByClass) {
        QTreeWidgetItem* group = classGroup(entry);
        item->setIcon(0, group->icon(0));
        insertSorted(mTree, group, item);
        return;
    }
    if (ZStudio::ClassDesc* description = entry->description()) {
        ZUtils::Ptr<ZUtils::Unknown> picture;
        if (ZUtils::succeeded(description->getIcon(picture.put())) && picture)
            item->setIcon(0, iconOf(picture.get()));
    }
    ZUtils::Ptr<ZScene::Level> level;
    if (entry->description() && ZUtils::succeeded(entry->getObject(ZScene::Level::kIID, level.putVoid())) && level)
        mLevels.insert(entry->oid());
    // At the top until what places it is known: a new object is placed once the command
    // that made it has connected it.
    insertSorted(mTree, nullptr, item);
    moveRowLater(entry->oid());
    // The rows it placed before it went (a container deleted, then brought back by an
    // undo) go under it again.
    if (auto orphans = mOrphans.find(entry->oid()); orphans != mOrphans.end()) {
        for (uint32_t oid : orphans->second)
            moveRowLater(oid);
        mOrphans.erase(orphans);
    }
}

void MainWindow::removeRow(uint32_t oid)
{
    auto found = mRows.find(oid);
    if (found == mRows.end())
        return;
    QTreeWidgetItem* row = found->second;
    mRows.erase(found);
    mLevels.erase(oid);
    const QSignalBlocker quiet(mTree);
    const bool current = mTree->currentItem() == row;
    QTreeWidgetItem* parent = row->parent();
    // The rows it placed go up to its parent until it is back, if it comes back.
    if (!mByClass) {
        for (QTreeWidgetItem* child : row->takeChildren()) {
            mOrphans[oid].insert(child->data(0, kEntryRole).toUInt());
            placeRow(child, parent, true);
        }
    }
    delete row;
    if (mByClass && parent && parent->childCount() == 0) {
        mClasses.erase(parent->text(0).toStdString());
        delete parent;
    }
    // The page of an entry that has gone is dropped once the current event is handled
    // (the command that deleted it often runs from a control of that page).
    if (current)
        mTree->setCurrentItem(nullptr);
    if (mProperties->entry() && !entryOfItem(mTree->currentItem())) {
        ZUtils::Ptr<ZStudio::Entry> gone(mProperties->entry());
        ZStudio::ObjectId id{};
        if (ZUtils::succeeded(gone->getObjectId(&id)) && id.number == oid)
            QTimer::singleShot(0, mProperties, [view = mProperties, gone] {
                if (view->entry() == gone.get())
                    view->clear();
            });
    }
}

void MainWindow::placeRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, bool taken)
{
    // The row itself moves: its selection, its branch's expansion and the page stay.
    const bool current = mTree->currentItem() == row;
    std::vector<std::pair<QTreeWidgetItem*, bool>> states;
    std::function<void(QTreeWidgetItem*)> note = [&](QTreeWidgetItem* item) {
        states.emplace_back(item, taken || item->isExpanded());
        for (int child = 0; child < item->childCount(); ++child)
            note(item->child(child));
    };
    note(row);
    const bool selected = row->isSelected();
    QTreeWidgetItem* old = taken ? nullptr : row->parent();
    if (!taken) {
        if (old)
            old->removeChild(row);
        else
            mTree->takeTopLevelItem(mTree->indexOfTopLevelItem(row));
    }
    insertSorted(mTree, parent, row);
    // Under another parent, the row is shown there; among its own siblings, the
    // parent's branch stays as it was.
    if (parent && (taken || parent != old))
        parent->setExpanded(true);
    for (auto& [item, expanded] : states)
        if (expanded && item->childCount() > 0)
            item->setExpanded(true);
    if (current)
        mTree->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    if (selected || current)
        row->setSelected(true);
}

bool MainWindow::isListed(EntryImpl* entry)
{
    // The objects of a class its description keeps from lists (scene roots), that a
    // plug-in names internal, or that no plug-in describes and the store keeps for
    // itself (its packets), are not shown.
    if (entry->description())
        return entry->description()->isVisible() && !hostEntries()->isInternalClass(entry->classId());
    return !hostEntries()->isInternalClass(entry->classId()) && !entry->className().starts_with("ZStore::");
}

void MainWindow::fillHierarchy(const std::vector<bool>& shown)
{
    const auto& entries = hostEntries()->entries();
    std::vector<uint32_t> levels;
    const std::vector<size_t> parents = sceneParents(entries, shown, &levels);
    mLevels.insert(levels.begin(), levels.end());
    std::vector<QTreeWidgetItem*> items(entries.size(), nullptr);
    std::map<const ZStudio::ClassDesc*, QIcon> icons;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!shown[i])
            continue;
        EntryImpl* entry = entries[i].get();
        QTreeWidgetItem* item = makeRow(entry);
        if (ZStudio::ClassDesc* description = entry->description()) {
            auto [icon, made] = icons.try_emplace(description);
            ZUtils::Ptr<ZUtils::Unknown> picture;
            if (made && ZUtils::succeeded(description->getIcon(picture.put())) && picture)
                icon->second = iconOf(picture.get());
            item->setIcon(0, icon->second);
        }
        items[i] = item;
    }
    QList<QTreeWidgetItem*> top;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!items[i])
            continue;
        if (parents[i] != kNoParent && items[parents[i]])
            items[parents[i]]->addChild(items[i]);
        else
            top.append(items[i]);
    }
    mTree->addTopLevelItems(top);
    mTree->sortItems(0, Qt::AscendingOrder);
    mTree->expandBranches();
    mTree->resizeColumnToContents(0);
}

void MainWindow::showRowName(uint32_t oid)
{
    // While the tree's own edit runs, the tree is listed again once it has ended.
    auto found = mRows.find(oid);
    EntryImpl* entry = found == mRows.end() || mRenaming ? nullptr : entryOfItem(found->second);
    if (!entry)
        return;
    // The tree's own edit has already put the new name in the row: the row still goes
    // to its place.
    QTreeWidgetItem* row = found->second;
    if (row->text(0) == shownName(entry) && inPlace(mTree, row))
        return;
    const QSignalBlocker quiet(mTree);
    if (row->text(0) != shownName(entry))
        row->setText(0, shownName(entry));
    // Moved to its sorted place among its siblings (the other rows keep their items,
    // expansion and selection): taken out and put back at the place a binary search
    // finds, where sorting the siblings would compare them all and lay out and repaint
    // the whole tree twice.
    if (!inPlace(mTree, row))
        mTree->reorder([&] { placeRow(row, row->parent()); });
}

void MainWindow::moveRowLater(uint32_t oid)
{
    if (mByClass)
        return;
    if (mRowsToMove.empty())
        QTimer::singleShot(0, this, &MainWindow::moveRows);
    mRowsToMove.insert(oid);
}

void MainWindow::moveRows()
{
    std::set<uint32_t> oids;
    oids.swap(mRowsToMove);
    if (mByClass)
        return;
    for (uint32_t oid : oids) {
        auto found = mRows.find(oid);
        EntryImpl* entry = found == mRows.end() ? nullptr : entryOfItem(found->second);
        if (!entry)
            continue;
        QTreeWidgetItem* row = found->second;
        // The nearest listed placer (past the containers' hidden roots).
        QTreeWidgetItem* parent = nullptr;
        uint32_t placer = placerOf(entry);
        // Placed by nothing, a zone goes under the level that lists it.
        if (!placer)
            parent = levelRowOf(oid);
        for (size_t depth = 0; placer && !parent && depth <= mRows.size(); ++depth) {
            if (auto listed = mRows.find(placer); listed != mRows.end()) {
                parent = listed->second;
                break;
            }
            placer = placerOf(hostEntries()->entryById(placer));
        }
        // A parent within the row's own branch would close a loop: the row goes to the top.
        for (QTreeWidgetItem* above = parent; above; above = above->parent())
            if (above == row)
                parent = nullptr;
        if (parent == row->parent())
            continue;
        const QSignalBlocker quiet(mTree);
        placeRow(row, parent);
        // Under another parent its placement is another: its page shows it.
        if (mProperties->entry() == static_cast<ZStudio::Entry*>(entry))
            mProperties->updateShown();
    }
}

QTreeWidgetItem* MainWindow::levelRowOf(uint32_t zone)
{
    for (uint32_t levelId : mLevels) {
        ZUtils::Ptr<ZScene::Level> level;
        EntryImpl* entry = hostEntries()->entryById(levelId);
        auto row = mRows.find(levelId);
        if (!entry || row == mRows.end() || ZUtils::failed(entry->getObject(ZScene::Level::kIID, level.putVoid())) ||
            !level)
            continue;
        for (uint32_t index = 0; index < level->getZoneCount(); ++index) {
            uint32_t oid = 0;
            ZUtils::UUID database;
            if (ZUtils::succeeded(level->getZoneId(index, &oid, &database)) && oid == zone)
                return row->second;
        }
    }
    return nullptr;
}

void MainWindow::setTreeByClass(bool byClass)
{
    if (byClass == mByClass)
        return;
    mByClass = byClass;
    if (mByClassAction)
        mByClassAction->setChecked(byClass);
    refillTree();
}

void MainWindow::refillTree()
{
    // The entry shown stays selected, with its page as it is, when it is still listed;
    // the page of an entry that left the database goes, whichever command or undo step
    // took it. The page's own entry is asked, not the current row's: the command that
    // changed the list may have moved the current row to another object.
    // The list changes while a command runs, often from a control of that page: the
    // page of an entry that has gone is dropped only once the current event is handled.
    ZUtils::Ptr<ZStudio::Entry> shown(mProperties->entry());
    const QSignalBlocker quiet(mTree);
    mTree->clear();
    fillTree();
    bool listed = false;
    for (QTreeWidgetItemIterator it(mTree); *it && shown && !listed; ++it) {
        if (static_cast<ZStudio::Entry*>(entryOfItem(*it)) == shown.get()) {
            mTree->setCurrentItem(*it);
            listed = true;
        }
    }
    if (!listed && shown)
        QTimer::singleShot(0, mProperties, [view = mProperties, shown] {
            if (view->entry() == shown.get())
                view->clear();
        });
}

bool MainWindow::renameEntry(uint32_t oid, const std::string& name, std::string* problem)
{
    std::string before;
    for (const auto& entry : hostEntries()->entries()) {
        if (entry->oid() == oid)
            before = entry->getName();
    }
    bool renamed = false;
    {
        // The item edited may still be in use: its row shows the stored name (the new
        // one, sorted among its neighbours, or the old one back) once the edit has ended.
        const QScopedValueRollback<bool> renaming(mRenaming, true);
        renamed = hostEntries()->renameEntry(oid, name, problem);
    }
    QMetaObject::invokeMethod(
        this, [this, oid] { showRowName(oid); }, Qt::QueuedConnection);
    if (!renamed) {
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
    EntryImpl* entry = entryOfItem(item);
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
    if (EntryImpl* current = entryOfItem(mTree->currentItem()); current && mTree->currentItem()->isSelected())
        entries.push_back(current);
    for (QTreeWidgetItemIterator it(mTree, QTreeWidgetItemIterator::Selected); *it; ++it) {
        EntryImpl* entry = entryOfItem(*it);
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
    EntryImpl* entry = entryOfItem(item);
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
        if (auto row = mRows.find(id.number);
            row != mRows.end() && static_cast<ZStudio::Entry*>(entryOfItem(row->second)) == selected.get())
            item = row->second;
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
    EntryImpl* entry = entryOfItem(item);
    // A class's item offers the class's commands (its description is given no object).
    const bool forClass = !entry && item && item->data(0, kClassRole).isValid();
    if (forClass) {
        entry = hostEntries()->entryById(item->data(0, kClassRole).toUInt());
        // The entry the item was made for may have gone: another of its class stands in.
        for (int child = 0; !entry && child < item->childCount(); ++child)
            entry = entryOfItem(item->child(child));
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
    menu->clear();
    // Of each class's own commands, its create command, by text.
    std::map<std::string, ZUtils::Ptr<CommandItemImpl>> creates;
    for (const ZUtils::Ptr<ZStudio::ClassDesc>& description : hostEntries()->classDescs()) {
        if (!description->isVisible())
            continue;
        ZUtils::Ptr<ContextMenuImpl> items = ZUtils::make<ContextMenuImpl>();
        addDescribedCommands(description.get(), nullptr, items.get());
        for (size_t i = 0; i < items->items.size(); ++i)
            if (const ZUtils::Ptr<CommandItemImpl>& item = items->items[i];
                item && !items->submenus[i] && item->text.starts_with("Create "))
                creates.emplace(item->text, item);
    }
    ZUtils::Ptr<ContextMenuImpl> sorted = ZUtils::make<ContextMenuImpl>();
    for (auto& [text, item] : creates) {
        sorted->items.push_back(item);
        sorted->submenus.emplace_back();
    }
    addMenuItems(menu, sorted.get());
    // The object made is selected, so that its page shows: the create command leaves
    // its entry in the item's context (taken out again, so that a later failed create
    // selects nothing).
    const QList<QAction*> made = menu->actions();
    for (qsizetype i = 0; i < made.size() && i < static_cast<qsizetype>(sorted->items.size()); ++i)
        connect(made[i], &QAction::triggered, this, [item = sorted->items[static_cast<size_t>(i)]] {
            if (!item->context)
                return;
            ZUtils::Ptr<ZStudio::Entry> entry =
                ZStudio::messageObject<ZStudio::Entry>(item->context.get(), ZStudio::kNewEntryField);
            ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
            if (entry && selection)
                selection->select(entry.get());
            item->context->removeField(ZStudio::kNewEntryField);
        });
    if (menu->isEmpty())
        menu->addAction("No classes to create")->setEnabled(false);
    return menu->actions();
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
    EntryImpl* target = entryOfItem(item);
    ZUtils::Ptr<ZUtils::Unknown> dropped;
    if (fromTree) {
        // The objects dragged: the tree's selection, the target left out.
        ZUtils::Ptr<ZStudio::ObjectList> entries;
        if (ZUtils::failed(entries.create(ZStudio::kObjectListClass)) || !entries)
            return false;
        for (QTreeWidgetItem* selected : mTree->selectedItems())
            if (EntryImpl* entry = entryOfItem(selected); entry && entry != target)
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
    menu->clear();
    mCommandFollowers->clear();
    // The commands the descriptions offer for entries, and those for the selected one.
    const DescribedCommands described = describedCommands(nullptr);
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ZUtils::Ptr<ZStudio::Entry> selected;
    if (selection && selection->getCount() > 0)
        selection->getEntry(0, selected.put());
    auto* selectedEntry = dynamic_cast<EntryImpl*>(selected.get());
    const DescribedCommands offered = selectedEntry ? describedCommands(selectedEntry) : DescribedCommands();
    for (auto& [classId, command] : instancesOf<ZStudio::Command>()) {
        // The create command needs a class: the classes' context menus offer it; the
        // zone command follows it; deleting is Edit > Delete's; the open and set-parent commands need entries; the
        // viewport tools and the help commands have their menus; saving is File > Save.
        if (classId == ZStudio::kCreateObjectCommand || classId == ZStudio::kZoneCreatedCommand ||
            classId == ZStudio::kDeleteObjectCommand || classId == kRemoveSelectionCommandClass ||
            classId == ZStudio::kSetParentCommand || classId == ZStudio::kOpenEntryCommand ||
            classId == ZStudio::kSaveProjectCommandClass || classId == ZStudio::kHelpContentsCommandClass ||
            classId == ZStudio::kHelpOnWindowCommandClass || classId == ZStudio::kAboutCommandClass ||
            command->getCommandFlag() == 1)
            continue;
        QAction* action = menu->addAction(withKeyOf(QString::fromUtf8(command->getText()), command.get()));
        // A push command shows its icon beside its text.
        ZUtils::Ptr<ZStudio::ImmediateCommand> push;
        ZUtils::Ptr<ZUtils::Unknown> icon;
        if (ZUtils::succeeded(push.query(command.get())) && push && ZUtils::succeeded(push->getIcon(icon.put())) &&
            icon)
            action->setIcon(iconOf(icon.get()));
        // A command that tells what it acts on is enabled only where it applies.
        ZUtils::Ptr<ZStudio::ObjectCommand> bound;
        const bool applies = ZUtils::succeeded(bound.query(command.get()))
                                 ? bound->appliesTo(selectionCommandContext().get())
                                 : !described.has(classId, command.get()) || offered.has(classId, command.get());
        mCommandFollowers->follow(command.get(), action, applies);
        ZUtils::Ptr<ZStudio::Command> held = command;
        connect(action, &QAction::triggered, this, [this, held] {
            ZUtils::Ptr<ZMessage::Message> context = selectionCommandContext();
            ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
            if (!executor || ZUtils::failed(executor->execute(held.get(), context.get())))
                statusBar()->showMessage(QStringLiteral("\"%1\" could not be done.").arg(held->getText()));
        });
    }
    if (menu->isEmpty())
        menu->addAction("No commands")->setEnabled(false);
    return menu->actions();
}

QList<QAction*> MainWindow::fillTools(QMenu* menu)
{
    menu->clear();
    ZUtils::Ptr<ZStudio::ToolService> service(ZStudio::kToolServiceClass);
    ZUtils::Ptr<ZStudio::Tool> current;
    if (service)
        service->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
    std::map<QString, ZUtils::Ptr<ZStudio::Command>> tools;
    for (auto& [classId, command] : instancesOf<ZStudio::Command>()) {
        ZUtils::Ptr<ZStudio::Tool> tool;
        if (command->getCommandFlag() == 1 && ZUtils::succeeded(tool.query(command.get())))
            tools.emplace(QString::fromUtf8(command->getText()), command);
    }
    for (auto& [text, command] : tools) {
        QAction* action = menu->addAction(text);
        ZUtils::Ptr<ZStudio::Tool> tool;
        tool.query(command.get());
        action->setCheckable(true);
        action->setChecked(tool.get() == current.get());
        action->setEnabled(command->isEnabled());
        ZUtils::Ptr<ZStudio::Command> held = command;
        connect(action, &QAction::triggered, this, [this, held] {
            ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
            if (!executor || ZUtils::failed(executor->execute(held.get(), nullptr)))
                statusBar()->showMessage(QStringLiteral("\"%1\" could not be chosen.").arg(held->getText()));
        });
    }
    if (menu->isEmpty())
        menu->addAction("No viewport tools")->setEnabled(false);
    return menu->actions();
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
    menu->clear();
    for (const HelpItem& item : helpContents())
        menu->addAction(item.title, this, [path = item.path] { openHelp(path); });
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction("Help on This &Part", QKeySequence::HelpContents, this, [] { openFocusedHelp(); });
    menu->addAction("&About zstudio", this, [this] { showAbout(this); });
    return menu->actions();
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
