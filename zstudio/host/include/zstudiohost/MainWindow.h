// The editor's main window: the object tree of the open database's entries (grouped
// by class, with the class descriptions' names and icons), the scene viewport (what
// the database's first camera, or the camera last selected, sees; the mouse orbits,
// pans and zooms it; the current viewport tool takes its clicks first), the property
// pages of the current entry (Ctrl and Shift clicks select several), the File, Edit (Delete, the Preferences dialog), Commands,
// Tools (the plug-ins' viewport tools) and Help menus and a tool bar (open, save, undo, redo), context menus with
// the descriptions' commands, renaming an object in the tree (F2), and the question
// about unsaved changes when the window closes or File > Open opens another database. The tree follows the host's selection
// (a click on an object in the viewport selects it). Opening and saving report a
// problem in a message box and in the status bar, never by ending the program.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <string>

#include <QMainWindow>

#include "zutils/Ptr.h"

class QAction;
class QDialog;
class QLabel;
class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

namespace ZStudioHost {

class CameraNavigatorImpl;
class CommandFollowers;
class ContextMenuImpl;
class EntryImpl;
class ObjectRows;
class ObjectTree;
class PropertyView;
class SceneViewport;

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // What closing, or opening another database, with unsaved changes asks.
    enum class Answer { Save, Discard, Cancel };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the database and lists its entries; false with the reason (also shown).
    bool openDatabase(const std::string& path, std::string* problem);
    bool save(std::string* problem);
    bool isModified() const { return isWindowModified(); }
    QTreeWidget* objectTree() const;
    PropertyView* properties() const { return mProperties; }
    SceneViewport* viewport() const { return mViewport; }
    // Renames the entry's object (the tree's F2 edit ends here) as one undo step; false
    // with the reason, also shown, when the name is empty or taken.
    bool renameEntry(uint32_t oid, const std::string& name, std::string* problem);
    // The tree shows the scene's hierarchy (a node under the node it follows or the
    // container it is in, a level's zones under the level), or, by class (View > By
    // Class), the objects grouped under their classes.
    void setTreeByClass(bool byClass);
    bool isTreeByClass() const;
    // Selects the entry of the tree item alone (null: nothing), which shows its page.
    void selectItem(QTreeWidgetItem* item);
    // Selects the entries of the items, the first the current one (its page shows), as
    // Ctrl clicks do.
    void selectItems(const QList<QTreeWidgetItem*>& items);
    // The commands of the item's context menu (a class's item: the class's commands,
    // an entry's item: the entry's), from the class description, then from each of its
    // interface descriptions, as the menu lists them ("" for a separator).
    QList<QAction*> contextActions(QTreeWidgetItem* item, QMenu* menu);
    // Fills the menu (Edit > New, and the tree's context menu below its rows)
    // with the "Create <class>" commands of the described classes, by their texts;
    // each makes an object of its class as one undo step. The menu's actions.
    QList<QAction*> fillNewMenu(QMenu* menu);
    // Longest name and most names of dropped files handed to the drop handlers (the
    // longer ones and the rest are left out).
    static constexpr size_t kLongestDroppedName = 4096;
    static constexpr uint32_t kMostDroppedNames = 10000;
    // Offers what is dropped on the tree item (null: on the tree itself) to the drop
    // handlers of its entry's class and interfaces (of every plug-in for no entry): the
    // tree's selected objects when the drag comes from the tree (as a move, or a link),
    // else the local files the data names. Each handler is asked whether it takes the
    // drop; with `perform` the first that does carries it out. Whether one took it.
    bool dropOnTree(QTreeWidgetItem* item, const QMimeData* data, bool fromTree, bool link, bool perform);
    // Deletes the selected objects as one undo step (Edit > Delete, "Del"); false when
    // nothing could be deleted (the reason is in the status bar).
    bool deleteSelection();
    // Fills the menu with the plug-ins' commands (classes answering Command) but the
    // viewport tools, each run on the selected entry, each enabled by its own state and,
    // when a description offers it for entries of its kind, while such an entry is
    // selected (CommandContext.h); the menu's actions.
    QList<QAction*> fillCommands(QMenu* menu);
    // Fills the menu with the plug-ins' viewport tools (commands of command flag 1 that
    // answer Tool) by their texts, the current one checked; choosing one runs its
    // command, which makes it the current tool or puts it away. The menu's actions.
    QList<QAction*> fillTools(QMenu* menu);
    // Fills the menu with the plug-ins' help contents by their titles, then the help of
    // the focused part of the window (F1) and the About box; opening a help file, or
    // failing to, is told in the status bar. The menu's actions.
    QList<QAction*> fillHelp(QMenu* menu);
    // Opens the Preferences dialog over the window (Edit > Preferences...), or raises
    // the one already open; the dialog.
    QDialog* showPreferences();
    // Whether the database may be left (closed, or another opened): no unsaved changes,
    // or asked, the person saved them (and saving succeeded) or discarded them.
    bool mayLeaveChanges();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class SelectionFollower;
    class TreeDrops;

    // The tree, the page area and the viewport side by side.
    void addPanes();
    // The menus and the tool bar (menus/MainMenus.h).
    void addMenus();
    // The tree's current item, selection, context menu and rename edit.
    void followTree();
    // The entries listed and the undo history (the host's listeners), the selection
    // and the entries' messages, the editors' docked panels.
    void followHost();
    // Shows the page of the item's entry (and looks through it when it is a camera).
    void showItem(QTreeWidgetItem* item);
    // The selection service takes the tree's selected entries.
    void followTreeSelection();
    // Makes the selected entry the tree's current item (none selected: no item).
    void showSelection();
    // "<n> objects" in the status bar: how many entries the open database lists.
    void showObjectCount();
    void updateActions();
    void showProblem(const std::string& problem);
    void showContextMenu(const QPoint& position);
    // The items in the menu, a submenu for each submenu.
    void addMenuItems(QMenu* menu, ContextMenuImpl* items);
    Answer askToSave();

    ObjectTree* mTree;
    // The tree's rows (a child of the tree).
    ObjectRows* mRows;
    PropertyView* mProperties;
    SceneViewport* mViewport;
    // Moves the viewport's camera with the mouse.
    ZUtils::Ptr<CameraNavigatorImpl> mNavigator;
    ZUtils::Ptr<SelectionFollower> mFollower;
    QAction* mSave;
    QAction* mUndo;
    QAction* mRedo;
    // The open database's object count, beside the status bar's messages.
    QLabel* mObjectCount;
    // The Commands menu's commands, followed while it is filled.
    std::unique_ptr<CommandFollowers> mCommandFollowers;
    QAction* mByClassAction = nullptr;
    // While the selection service takes the tree's selection.
    bool mFollowingTree = false;
};

} // namespace ZStudioHost
