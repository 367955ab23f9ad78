#include "zstudiohost/MainWindow.h"

#include <map>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "zmessage/Message.h"
#include "zsdescriptions/HostServices.h"
#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "PropertyView.h"

namespace ZStudioHost {

namespace {

constexpr int kEntryRole = Qt::UserRole + 1;

EntryImpl* entryOfItem(QTreeWidgetItem* item)
{
    if (!item || !item->data(0, kEntryRole).isValid())
        return nullptr;
    const auto index = item->data(0, kEntryRole).toULongLong();
    const auto& entries = hostEntries()->entries();
    return index < entries.size() ? entries[index].get() : nullptr;
}

QString shownName(EntryImpl* entry)
{
    return *entry->getName() ? QString::fromUtf8(entry->getName()) : QStringLiteral("#%1").arg(entry->oid());
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("zstudio");
    setWindowTitle("zstudio[*]");
    auto* split = new QSplitter(this);
    mTree = new QTreeWidget(split);
    mTree->setObjectName("objects");
    mTree->setHeaderLabels({"Object", "Class"});
    mTree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* scroll = new QScrollArea(split);
    scroll->setWidgetResizable(true);
    // Tab goes from the tree straight to the page's first control.
    scroll->setFocusPolicy(Qt::NoFocus);
    mProperties = new PropertyView(scroll);
    scroll->setWidget(mProperties);
    split->setStretchFactor(1, 2);
    setCentralWidget(split);
    resize(1100, 700);

    QMenu* file = menuBar()->addMenu("&File");
    QAction* open = file->addAction("&Open...", QKeySequence::Open, [this] {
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
    QToolBar* tools = addToolBar("Main");
    tools->setObjectName("tools");
    tools->addAction(open);
    tools->addAction(mSave);
    tools->addAction(mUndo);
    tools->addAction(mRedo);

    connect(mTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { selectItem(item); });
    connect(mTree, &QTreeWidget::customContextMenuRequested, this, &MainWindow::showContextMenu);
    hostActions()->setListener([this] {
        setWindowModified(true);
        updateActions();
    });
    updateActions();
    mTree->setFocus();
    statusBar()->showMessage("Open a database (File > Open).");
}

MainWindow::~MainWindow()
{
    if (ActionManagerImpl* actions = hostActions())
        actions->setListener({});
    mProperties->clear();
}

bool MainWindow::openDatabase(const std::string& path, std::string* problem)
{
    mProperties->clear();
    mTree->clear();
    hostActions()->clear();
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    if (selection)
        selection->select(nullptr);
    const bool opened = hostEntries()->open(path, problem);
    setWindowModified(false);
    updateActions();
    if (!opened) {
        setWindowTitle("zstudio[*]");
        showProblem(*problem);
        return false;
    }
    setWindowTitle(QString::fromStdString(hostEntries()->path()) + "[*] - zstudio");
    fillTree();
    statusBar()->showMessage(QStringLiteral("%1 objects").arg(hostEntries()->entries().size()));
    return true;
}

bool MainWindow::save(std::string* problem)
{
    if (!hostEntries()->save(problem)) {
        showProblem(*problem);
        return false;
    }
    setWindowModified(false);
    statusBar()->showMessage("Saved " + QString::fromStdString(hostEntries()->path()));
    return true;
}

void MainWindow::fillTree()
{
    std::map<std::string, QTreeWidgetItem*> classes;
    const auto& entries = hostEntries()->entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        EntryImpl* entry = entries[i].get();
        QTreeWidgetItem*& group = classes[entry->className()];
        if (!group) {
            group = new QTreeWidgetItem(mTree, {QString::fromStdString(entry->className())});
            if (ZStudio::ClassDesc* description = entry->description()) {
                ZUtils::Ptr<ZUtils::Unknown> icon;
                if (ZUtils::succeeded(description->getIcon(icon.put())) && icon)
                    group->setIcon(0, iconOf(icon.get()));
                group->setToolTip(0, QString::fromUtf8(description->getDescription()));
            }
        }
        auto* item = new QTreeWidgetItem(group, {shownName(entry), QString::fromStdString(entry->className())});
        item->setData(0, kEntryRole, QVariant::fromValue<qulonglong>(i));
        item->setIcon(0, group->icon(0));
    }
    mTree->sortItems(0, Qt::AscendingOrder);
    mTree->expandAll();
    mTree->resizeColumnToContents(0);
}

void MainWindow::selectItem(QTreeWidgetItem* item)
{
    EntryImpl* entry = entryOfItem(item);
    if (item && item != mTree->currentItem())
        mTree->setCurrentItem(item);
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    if (selection)
        selection->select(entry);
    mProperties->showEntry(entry);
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

void MainWindow::showContextMenu(const QPoint& position)
{
    EntryImpl* entry = entryOfItem(mTree->itemAt(position));
    if (!entry || !entry->description())
        return;
    ZUtils::Ptr<ContextMenuImpl> items = ZUtils::make<ContextMenuImpl>();
    entry->description()->addContextCommands(static_cast<ZStudio::Entry*>(entry), items.get());
    QMenu menu(this);
    for (const ZUtils::Ptr<CommandItemImpl>& item : items->items) {
        if (!item) {
            menu.addSeparator();
            continue;
        }
        ZUtils::Ptr<CommandItemImpl> held = item;
        menu.addAction(iconOf(item->icon.get()), QString::fromStdString(item->text), [held] {
            ZUtils::Ptr<ZStudio::CommandExecutor> commands(ZStudio::kCommandExecutorClass);
            if (commands)
                commands->executeByClassId(held->command, held->context.get());
        });
    }
    if (!menu.isEmpty())
        menu.exec(mTree->viewport()->mapToGlobal(position));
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

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (isWindowModified()) {
        std::string problem;
        switch (askToSave()) {
        case Answer::Save:
            if (!save(&problem)) {
                event->ignore();
                return;
            }
            break;
        case Answer::Discard:
            break;
        case Answer::Cancel:
            event->ignore();
            return;
        }
    }
    mProperties->clear();
    event->accept();
}

} // namespace ZStudioHost
