#include <stddef.h>

#include <map>
#include <string>

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "MainMenus.h"
#include "MenuFilling.h"
#include "PopupMenuImpl.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zstudiohost/MainWindow.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

void addEditMenu(MainWindow* window, MainActions* actions)
{
    QMenu* edit = window->menuBar()->addMenu("&Edit");
    actions->undo = edit->addAction("&Undo", QKeySequence::Undo, [] { hostActions()->undo(); });
    actions->redo = edit->addAction("&Redo", QKeySequence::Redo, [] { hostActions()->redo(); });
    // Both common redo keys, whichever the platform's standard one is (Ctrl+Shift+Z
    // on X11 desktops, Ctrl+Y elsewhere).
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    actions->redo->setShortcuts(redoKeys);
    edit->addSeparator();
    // "Del" itself is the host's remove-selection binding, which runs the same command
    // once the tree, a page's control or the viewport's diagram has left the key alone.
    // The classes' "Create <class>" commands, whichever view the tree shows.
    QMenu* newObjects = edit->addMenu("&New");
    newObjects->setObjectName("newObjects");
    QObject::connect(newObjects, &QMenu::aboutToShow, window,
                     [window, newObjects] { window->fillNewMenu(newObjects); });
    QAction* remove = edit->addAction("&Delete\tDel", window, &MainWindow::deleteSelection);
    remove->setObjectName("deleteSelection");
    edit->addSeparator();
    edit->addAction("&Preferences...", window, &MainWindow::showPreferences);
}

QList<QAction*> fillNewObjectsMenu(QMenu* menu, QStatusBar* status)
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
    fillQtMenu(menu, sorted.get(), [status](const QString& problem) { status->showMessage(problem); });
    // The object made is selected, so that its page shows: the create command leaves
    // its entry in the item's context (taken out again, so that a later failed create
    // selects nothing).
    const QList<QAction*> made = menu->actions();
    for (qsizetype i = 0; i < made.size() && i < static_cast<qsizetype>(sorted->items.size()); ++i)
        QObject::connect(made[i], &QAction::triggered, status, [item = sorted->items[static_cast<size_t>(i)]] {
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

} // namespace ZStudioHost
