// The object tree's rows: one for each listed entry of the open database, kept by its
// object id, in the scene's hierarchy (a node under the node it follows or the container
// it is in, a level's zones under the level) or, by class, grouped under items of their
// classes. Objects made, deleted, renamed or moved change their own rows alone; the other
// rows keep their items, expansion and selection. The page of an entry whose row goes is
// dropped, and the page of one that moves shows its new placement.
//
//     auto* rows = new ObjectRows(tree, properties); // the tree owns it
//     rows->fill();
//     hostEntries()->setListListener([rows](EntryImpl* entry, bool appeared) { ... rows->add(entry); });
#pragma once

#include <stdint.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <QObject>

class QTreeWidgetItem;

namespace ZStudioHost {

class EntryImpl;
class ObjectTree;
class PropertyView;

class ObjectRows final : public QObject {
public:
    // The rows of the tree, a child of it; `properties` is the page the window shows.
    ObjectRows(ObjectTree* tree, PropertyView* properties);

    // The entry of an object's row; null for any other item (or none).
    static EntryImpl* entryOf(QTreeWidgetItem* item);
    // Whether the item is a class's item of the by-class view.
    static bool isClassItem(QTreeWidgetItem* item);
    // The entry a class's item was made for (its description makes the class's menu);
    // null when it has gone or the item is no class's item.
    static EntryImpl* classEntryOf(QTreeWidgetItem* item);
    // Whether the tree lists the entry.
    static bool isListed(EntryImpl* entry);

    // Clears the tree and forgets every row (a database closes).
    void clear();
    // Lists the open database's entries in the tree, which is empty.
    void fill();
    // Lists the entries again; the entry the page shows stays current when it is still
    // listed, else its page goes once the current event is handled.
    void refill();
    bool isByClass() const { return mByClass; }
    // Shows the scene's hierarchy, or the objects grouped under their classes, and
    // lists the entries again when that changes.
    void setByClass(bool byClass);

    // The row of the listed object; null when it has none.
    QTreeWidgetItem* rowOf(uint32_t oid) const;
    // A row for an object just listed, in its place (its placer once the events posted
    // are handled); the other rows stay as they are.
    void add(EntryImpl* entry);
    // Takes the row of an object taken off the list out; the rows under it go up to its
    // parent until it is listed again.
    void remove(uint32_t oid);
    // The row of the object shows its name as it is now (renamed from elsewhere), at its
    // sorted place among its siblings.
    void showName(uint32_t oid);
    // The row of the object moves under what now places it (its inputs or container
    // changed), once the events already posted are handled; the rows asked for go
    // together.
    void moveLater(uint32_t oid);
    // Runs `rename`, the rename of the object the tree's edit asked for, and shows the
    // row's stored name (the new one, sorted among its neighbours, or the old one back)
    // once the edit has ended; what `rename` returned.
    bool rename(uint32_t oid, const std::function<bool()>& rename);
    // While a rename the tree's edit asked for runs.
    bool isRenaming() const { return mRenaming; }

private:
    void fillHierarchy(const std::vector<bool>& shown);
    // The row of a listed entry (kept by its object id), not yet in the tree.
    QTreeWidgetItem* makeRow(EntryImpl* entry);
    // The by-class view's item of the entry's class, made when there is none.
    QTreeWidgetItem* classGroup(EntryImpl* entry);
    // Puts the row (in the tree, or `taken` out of it) under the parent (null: at the
    // top) in its sorted place, its selection, current state and branch's expansion
    // kept (a row taken out has its branch expanded).
    void placeRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, bool taken = false);
    // The row of the listed level that lists the zone; null when none does.
    QTreeWidgetItem* levelRowOf(uint32_t zone);
    void moveRows();

    ObjectTree* mTree;
    PropertyView* mProperties;
    bool mByClass = false;
    // The tree's row of each listed object, by object id.
    std::unordered_map<uint32_t, QTreeWidgetItem*> mRows;
    std::set<uint32_t> mRowsToMove;
    // The listed levels (their zones stand under them).
    std::set<uint32_t> mLevels;
    // The rows an object placed before it was taken off the list, by its object id.
    std::unordered_map<uint32_t, std::set<uint32_t>> mOrphans;
    // The by-class view's class items, by class name.
    std::map<std::string, QTreeWidgetItem*> mClasses;
    bool mRenaming = false;
};

} // namespace ZStudioHost
