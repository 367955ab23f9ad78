/*
 * Supplies the editors' lists with contents and widgets: listedEntries reads the manager's
 * collector through collectedObjects, listedName gives an object's row text, and makeListRow
 * builds the row and has the add value make its handler inside it.
 */
#include "PageLists.h"

#include <QVBoxLayout>

#include "zsframework/CommandContexts.h"
#include "zsframework/EditorHost.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

std::vector<ZUtils::Ptr<ZUtils::Unknown>> collectedObjects(ZUtils::UnknownCollector* collector)
{
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> found;
    if (!collector)
        return found;
    // Rewinds first, so that a collector already walked is read from its start.
    collector->reset();
    ZUtils::forEachItem(collector, [&](ZUtils::Unknown* item) { found.emplace_back(item); });
    return found;
}

std::vector<ZUtils::Ptr<Entry>> listedEntries(const ZUtils::UUID& iid)
{
    std::vector<ZUtils::Ptr<Entry>> entries;
    ZUtils::Ptr<EntryManager> manager = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<ZUtils::UnknownCollector> listed;
    if (!manager || ZUtils::failed(manager->getEntries(iid, listed.put())) || !listed)
        return entries;
    for (const ZUtils::Ptr<ZUtils::Unknown>& object : collectedObjects(listed.get())) {
        ZUtils::Ptr<Entry> entry;
        // An object that does not answer as an Entry is dropped, so the result can be shorter than
        // the collector.
        if (ZUtils::succeeded(entry.query(object.get())) && entry)
            entries.push_back(entry);
    }
    return entries;
}

QString listedName(ZUtils::Unknown* object)
{
    if (!object)
        return "<null>";
    ZUtils::Ptr<Entry> entry = findEntry(object);
    if (!entry)
        return "<embedded>";
    const char* name = entry->getName();
    return name && *name ? QString::fromUtf8(name) : QString("<unnamed>");
}

ListRowWidgets makeListRow(QWidget* parent, const char* rowName, const char* listName, Value* add)
{
    ListRowWidgets row;
    // The widgets made here descend from the box, so deleting it deletes them too; ListRowHandler
    // resets the add handler before it does that.
    row.box = new QWidget(parent);
    row.box->setObjectName(rowName);
    auto* layout = new QVBoxLayout(row.box);
    layout->setContentsMargins(0, 0, 0, 0);
    row.list = new QTreeWidget(row.box);
    row.list->setObjectName(listName);
    row.list->setHeaderLabels({"Name"});
    row.list->setRootIsDecorated(false);
    row.list->setFixedHeight(90);
    layout->addWidget(row.list);
    auto* line = new QWidget(row.box);
    row.buttons = new QHBoxLayout(line);
    row.buttons->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line);
    ZUtils::Ptr<WidgetParent> inside = widgetParent(line);
    if (add && inside)
        add->createValueHandler(inside.get(), 0, row.addHandler.put());
    // Stretch 1 gives the host's widget the spare width; buttons added later with the default
    // stretch 0 stay to its right.
    if (row.addHandler && row.addHandler->getWidget())
        row.buttons->addWidget(static_cast<QWidget*>(row.addHandler->getWidget()), 1);
    return row;
}

} // namespace ZStudio
