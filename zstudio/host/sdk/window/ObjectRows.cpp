#include "ObjectRows.h"

#include <functional>
#include <utility>

#include <QMetaObject>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "ObjectTree.h"
#include "PropertyView.h"
#include "SceneHierarchy.h"
#include "zscene/Level.h"
#include "zsdescriptions/HostServices.h"

namespace ZStudioHost {

namespace {

// An object's row: the object id of its entry.
constexpr int kEntryRole = Qt::UserRole + 1;
// A class's item: the object id of an entry of the class (its description makes the
// menu).
constexpr int kClassRole = Qt::UserRole + 2;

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

} // namespace

ObjectRows::ObjectRows(ObjectTree* tree, PropertyView* properties) : QObject(tree), mTree(tree), mProperties(properties)
{}

EntryImpl* ObjectRows::entryOf(QTreeWidgetItem* item)
{
    if (!item || !item->data(0, kEntryRole).isValid())
        return nullptr;
    return hostEntries()->entryById(item->data(0, kEntryRole).toUInt());
}

bool ObjectRows::isClassItem(QTreeWidgetItem* item)
{
    return item && !entryOf(item) && item->data(0, kClassRole).isValid();
}

EntryImpl* ObjectRows::classEntryOf(QTreeWidgetItem* item)
{
    return isClassItem(item) ? hostEntries()->entryById(item->data(0, kClassRole).toUInt()) : nullptr;
}

void ObjectRows::clear()
{
    mTree->clear();
    mRows.clear();
    mLevels.clear();
    mOrphans.clear();
    mClasses.clear();
}

QTreeWidgetItem* ObjectRows::rowOf(uint32_t oid) const
{
    auto row = mRows.find(oid);
    return row == mRows.end() ? nullptr : row->second;
}

void ObjectRows::fill()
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

QTreeWidgetItem* ObjectRows::classGroup(EntryImpl* entry)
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

QTreeWidgetItem* ObjectRows::makeRow(EntryImpl* entry)
{
    auto* item = new QTreeWidgetItem({shownName(entry), QString::fromStdString(entry->className())});
    item->setData(0, kEntryRole, entry->oid());
    if (!hostEntries()->isReadOnly())
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    mRows[entry->oid()] = item;
    return item;
}

void ObjectRows::add(EntryImpl* entry)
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
    moveLater(entry->oid());
    // The rows it placed before it went (a container deleted, then brought back by an
    // undo) go under it again.
    if (auto orphans = mOrphans.find(entry->oid()); orphans != mOrphans.end()) {
        for (uint32_t oid : orphans->second)
            moveLater(oid);
        mOrphans.erase(orphans);
    }
}

void ObjectRows::remove(uint32_t oid)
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
    if (mProperties->entry() && !entryOf(mTree->currentItem())) {
        ZUtils::Ptr<ZStudio::Entry> gone(mProperties->entry());
        ZStudio::ObjectId id{};
        if (ZUtils::succeeded(gone->getObjectId(&id)) && id.number == oid)
            QTimer::singleShot(0, mProperties, [view = mProperties, gone] {
                if (view->entry() == gone.get())
                    view->clear();
            });
    }
}

void ObjectRows::placeRow(QTreeWidgetItem* row, QTreeWidgetItem* parent, bool taken)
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

bool ObjectRows::isListed(EntryImpl* entry)
{
    // The objects of a class its description keeps from lists (scene roots), that a
    // plug-in names internal, or that no plug-in describes and the store keeps for
    // itself (its packets), are not shown.
    if (entry->description())
        return entry->description()->isVisible() && !hostEntries()->isInternalClass(entry->classId());
    return !hostEntries()->isInternalClass(entry->classId()) && !entry->className().starts_with("ZStore::");
}

void ObjectRows::fillHierarchy(const std::vector<bool>& shown)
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

void ObjectRows::showName(uint32_t oid)
{
    // While the tree's own edit runs, the tree is listed again once it has ended.
    auto found = mRows.find(oid);
    EntryImpl* entry = found == mRows.end() || mRenaming ? nullptr : entryOf(found->second);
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

void ObjectRows::moveLater(uint32_t oid)
{
    if (mByClass)
        return;
    if (mRowsToMove.empty())
        QTimer::singleShot(0, this, &ObjectRows::moveRows);
    mRowsToMove.insert(oid);
}

void ObjectRows::moveRows()
{
    std::set<uint32_t> oids;
    oids.swap(mRowsToMove);
    if (mByClass)
        return;
    for (uint32_t oid : oids) {
        auto found = mRows.find(oid);
        EntryImpl* entry = found == mRows.end() ? nullptr : entryOf(found->second);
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

QTreeWidgetItem* ObjectRows::levelRowOf(uint32_t zone)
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

void ObjectRows::setByClass(bool byClass)
{
    if (byClass == mByClass)
        return;
    mByClass = byClass;
    refill();
}

void ObjectRows::refill()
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
    fill();
    bool listed = false;
    for (QTreeWidgetItemIterator it(mTree); *it && shown && !listed; ++it) {
        if (static_cast<ZStudio::Entry*>(entryOf(*it)) == shown.get()) {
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

bool ObjectRows::rename(uint32_t oid, const std::function<bool()>& rename)
{
    bool renamed = false;
    {
        // The item edited may still be in use: its row shows the stored name (the new
        // one, sorted among its neighbours, or the old one back) once the edit has ended.
        const QScopedValueRollback<bool> renaming(mRenaming, true);
        renamed = rename();
    }
    QMetaObject::invokeMethod(
        this, [this, oid] { showName(oid); }, Qt::QueuedConnection);
    return renamed;
}

} // namespace ZStudioHost
