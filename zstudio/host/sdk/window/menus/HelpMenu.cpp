/*
 * Adds the Help menu, made of the help contents followed by two fixed items.
 */
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "HelpCommands.h"
#include "MainMenus.h"
#include "zstudiohost/MainWindow.h"

namespace ZStudioHost {

void addHelpMenu(MainWindow* window)
{
    QMenu* help = window->menuBar()->addMenu("&Help");
    help->setObjectName("help");
    // Filled at once as well as on each opening, because a shortcut works only while its action
    // exists; the help key would otherwise wait for the menu's first opening.
    window->fillHelp(help);
    QObject::connect(help, &QMenu::aboutToShow, window, [window, help] { window->fillHelp(help); });
}

QList<QAction*> fillHelpMenu(QMenu* menu, QWidget* window)
{
    menu->clear();
    for (const HelpItem& item : helpContents())
        menu->addAction(item.title, window, [path = item.path] { openHelp(path); });
    // Without help contents the menu starts with no separator.
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction("Help on This &Part", QKeySequence::HelpContents, window, [] { openFocusedHelp(); });
    menu->addAction("&About zstudio", window, [window] { showAbout(window); });
    return menu->actions();
}

} // namespace ZStudioHost
