/*
 * Adds the View menu with two check items, one acting on the property pages and one on the tree.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "MainMenus.h"
#include "PropertyView.h"
#include "zsdescriptions/HostWidgets.h"
#include "zstudiohost/MainWindow.h"

namespace ZStudioHost {

void addViewMenu(MainWindow* window, MainActions* actions)
{
    QMenu* view = window->menuBar()->addMenu("&View");
    QAction* expanded = view->addAction("&Expanded Rows");
    expanded->setObjectName("expandedRows");
    expanded->setCheckable(true);
    // toggled, unlike triggered, is also emitted when code changes the check mark, so the pages
    // follow either way. Switching off passes 0, which clears all the handler flags.
    QObject::connect(expanded, &QAction::toggled, window,
                     [window](bool on) { window->properties()->setHandlerFlags(on ? ZStudio::kExpandedRowsFlag : 0); });
    // The tree shows the scene's hierarchy; "By Class" groups the objects by class.
    actions->byClass = view->addAction("By &Class");
    actions->byClass->setObjectName("treeByClass");
    actions->byClass->setCheckable(true);
    QObject::connect(actions->byClass, &QAction::toggled, window, &MainWindow::setTreeByClass);
}

} // namespace ZStudioHost
