// List rows that offer the commands of what they show: a right click on a list whose
// QListViewSS part is installed, with exactly one row selected, opens a menu of the
// commands that row gives for the clicked column (ContextMenuListItem). A row that
// shows an object in a column keeps it in an EntryListItemBase, which writes the
// column and gives the commands of the object's entry, as the object tree's menu of
// that entry holds them.
//
//     class FilterItem final : public ZStudio::ContextMenuListItem {
//         void addContextCommands(QMenu* menu, int column) override
//         {
//             if (column == 3)
//                 mFilter.addContextCommands(menu);
//         }
//         ZStudio::EntryListItemBase mFilter;
//     };
#pragma once

#include <QPoint>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

class QMenu;

namespace ZStudio {

class ContextMenuListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Adds the commands of the row's cell in the column; none by default.
    virtual void addContextCommands(QMenu* menu, int column);
};

class EntryListItemBase {
public:
    // Holds the object (null: none) and the entry that stands for it (none for an
    // object stored inside its owner).
    void setObject(ZUtils::Unknown* object);
    // The column shows the entry's name ("<unnamed>" for an empty one), "<embedded>"
    // for an object without an entry or "<null>" for none, with the icon of the
    // entry's class.
    void fillListViewItem(QTreeWidgetItem* item, int column) const;
    // The commands of the entry (none without one).
    void addContextCommands(QMenu* menu) const;
    Entry* entry() const { return mEntry.get(); }

private:
    ZUtils::Ptr<ZUtils::Unknown> mObject;
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<Icon> mIcon;
};

// The context menus of a list's rows.
class QListViewSS {
public:
    explicit QListViewSS(QTreeWidget* list);

protected:
    // The menu of the one selected row for the column at the point (in the list's
    // viewport), shown there; nothing when another number of rows is selected, or the
    // row gives no commands.
    static void onContextMenuRequested(QTreeWidget* list, const QPoint& point);
};

} // namespace ZStudio
