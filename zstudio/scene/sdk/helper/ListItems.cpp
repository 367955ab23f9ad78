/*
 * Turns a right click on a list into a menu: the list's signal leads to the selected row, the row
 * fills the menu for the clicked column, and an EntryListItemBase leaves the filling to the host's
 * menu service.
 */
#include "ListItems.h"

#include <QMenu>
#include <QPixmap>

#include "PageLists.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zsframework/CommandContexts.h"

namespace ZStudio {

void ContextMenuListItem::addContextCommands(QMenu*, int) {}

void EntryListItemBase::setObject(ZUtils::Unknown* object)
{
    // Entry and icon are looked up once here, but the name is read at each fillListViewItem.
    mObject = object;
    mEntry = findEntryAndIcon(object, &mIcon);
}

void EntryListItemBase::fillListViewItem(QTreeWidgetItem* item, int column) const
{
    item->setText(column, listedName(mObject.get()));
    QPixmap pixmap;
    if (mIcon && ZUtils::succeeded(mIcon->fillPixmap(&pixmap)) && !pixmap.isNull())
        item->setIcon(column, QIcon(pixmap));
}

void EntryListItemBase::addContextCommands(QMenu* menu) const
{
    ZUtils::Ptr<EntryMenuService> menus(kEntryMenuServiceClass);
    if (mEntry && menus)
        menus->addEntryCommands(mEntry.get(), menu, nullptr);
}

QListViewSS::QListViewSS(QTreeWidget* list)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda captures the list alone, so the QListViewSS need not outlive this call; the
    // connection ends with the list.
    QObject::connect(list, &QWidget::customContextMenuRequested, list,
                     [list](const QPoint& point) { onContextMenuRequested(list, point); });
}

void QListViewSS::onContextMenuRequested(QTreeWidget* list, const QPoint& point)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // A plain QTreeWidgetItem fails the cast and gets no menu.
    auto* row = selected.size() == 1 ? dynamic_cast<ContextMenuListItem*>(selected.front()) : nullptr;
    if (!row)
        return;
    QMenu menu(list);
    row->addContextCommands(&menu, list->columnAt(point.x()));
    if (!menu.isEmpty())
        menu.exec(list->viewport()->mapToGlobal(point));
}

} // namespace ZStudio
