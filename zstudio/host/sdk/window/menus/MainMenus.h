// The main window's menus and its tool bar, a function each (each in a file of its own,
// named after its menu): each adds its menu to the window's menu bar and notes the
// actions the window keeps up to date (the undo step's text, whether there is a database
// to save) or the tool bar shows. The window calls them in the menu bar's order:
//
//     MainActions actions;
//     addFileMenu(this, &actions);
//     addEditMenu(this, &actions);
//     ...
//     addMainToolBar(this, actions);
//
// The Edit > New, Commands, Tools and Help menus are filled afresh each time they open
// (registries may have been read), by the fill functions below.
#pragma once

#include <QList>

class QAction;
class QMenu;
class QStatusBar;
class QWidget;

namespace ZStudioHost {

class CommandFollowers;
class MainWindow;

// The actions of the menus that the window or its tool bar uses again.
struct MainActions {
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* byClass = nullptr;
};

// File: Open... (after the question about unsaved changes), Save, Quit.
void addFileMenu(MainWindow* window, MainActions* actions);
// Edit: Undo, Redo, New (the classes' create commands), Delete, Preferences...
void addEditMenu(MainWindow* window, MainActions* actions);
// View: Expanded Rows (of the pages), By Class (the tree's view).
void addViewMenu(MainWindow* window, MainActions* actions);
// Commands: the plug-ins' commands.
void addCommandsMenu(MainWindow* window);
// Tools: the plug-ins' viewport tools.
void addToolsMenu(MainWindow* window);
// Help: the plug-ins' help contents, the help on the focused part, the About box.
void addHelpMenu(MainWindow* window);
// The tool bar: open, save, undo and redo, then the handlers' own buttons.
void addMainToolBar(MainWindow* window, const MainActions& actions);

// The menu filled with the described classes' "Create <class>" commands by their
// texts; the object made is selected. A command that fails says so in the status bar.
// The menu's actions.
QList<QAction*> fillNewObjectsMenu(QMenu* menu, QStatusBar* status);
// The menu filled with the plug-ins' commands but the viewport tools and those other
// menus hold, each followed by `followers` (cleared first) and run on the selection;
// a command that fails says so in the status bar. The menu's actions.
QList<QAction*> fillCommandsMenu(QMenu* menu, CommandFollowers* followers, QStatusBar* status);
// The menu filled with the plug-ins' viewport tools by their texts, the current one
// checked. The menu's actions.
QList<QAction*> fillToolsMenu(QMenu* menu, QStatusBar* status);
// The menu filled with the help contents, the help on the focused part (F1) and the
// About box over the window. The menu's actions.
QList<QAction*> fillHelpMenu(QMenu* menu, QWidget* window);

} // namespace ZStudioHost
