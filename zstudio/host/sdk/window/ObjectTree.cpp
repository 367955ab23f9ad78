#include "ObjectTree.h"

#include <QScopedValueRollback>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

namespace ZStudioHost {

ObjectTree::ObjectTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("objects");
    setHeaderLabels({"Object", "Class"});
    // Every row is one line of text beside an icon: the tree need not measure each row
    // to place one (a database lists tens of thousands).
    setUniformRowHeights(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Ctrl and Shift clicks select several objects (the context commands offer what
    // they can do together); the current one shows its page.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Objects dragged onto an object, and files dropped from outside, go to the
    // plug-ins' drop handlers.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // F2 edits an object's name in place (a double click does not).
    setEditTriggers(QAbstractItemView::EditKeyPressed);
}

void ObjectTree::reorder(const std::function<void()>& move)
{
    // A layout still due for other changes is made first, with all it places.
    executeDelayedItemsLayout();
    const QScopedValueRollback<bool> reordering(mReordering, true);
    move();
    // The rows are laid out now rather than by the next paint: a layout made while the
    // tree paints asks for another paint of all it touched.
    doItemsLayout();
}

void ObjectTree::expandBranches()
{
    // While the rows wait for their layout (as after filling or sorting the tree), each
    // expansion is only noted, and the layout to come places them all at once.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->childCount() > 0)
            (*it)->setExpanded(true);
}

void ObjectTree::updateGeometries()
{
    // After each layout of its rows a tree view places its header and scroll bars again,
    // and repaints both scroll bars whether they moved or not (it raises one above the
    // other in turn). Rows reordered among their siblings change neither the header nor
    // the scroll ranges: only the open editors are placed again.
    if (mReordering) {
        QAbstractItemView::updateGeometries();
        return;
    }
    QTreeWidget::updateGeometries();
}

} // namespace ZStudioHost
