/*
 * Shows one row per tag and turns what the user does into request signals. An edit stops in the
 * item's setData, leaves as a signal that the list passes on, and reaches the row when an on...()
 * slot calls setTime or setLabel. Selection runs both ways, with the list's signals blocked while
 * the dialog sets it.
 */
#include "TagsListView.h"

#include <QKeyEvent>
#include <QMenu>

#include "DialogColours.h"

namespace ZStudio::EditorDlgHelpers {

TagsListViewItem::TagsListViewItem(TagsListView* list, uint32_t id, float time, const QString& label)
    : QTreeWidgetItem(list), mId(id), mTime(time), mLabel(label)
{
    setFlags(flags() | Qt::ItemIsEditable);
    show();
}

void TagsListViewItem::show()
{
    // setText ends in the virtual setData; the flag marks these writes as the item's own, to be
    // stored and not sent out as requests.
    mShowing = true;
    setText(0, QString::number(static_cast<double>(mTime), 'f', 4));
    setText(1, mLabel);
    mShowing = false;
}

void TagsListViewItem::setTime(float time)
{
    mTime = time;
    show();
}

void TagsListViewItem::setLabel(const QString& label)
{
    mLabel = label;
    show();
}

void TagsListViewItem::setData(int column, int role, const QVariant& value)
{
    // The item's own writes and the other roles, such as colours, are stored as usual. An edit by
    // the user gets past this point and never reaches the base class, so the old text stays.
    if (mShowing || role != Qt::EditRole) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    const QString text = value.toString();
    if (column == 0) {
        bool number = false;
        const float time = text.toFloat(&number);
        // Text that is no number is dropped: "1.5" asks for a move to 1.5, "abc" asks for nothing.
        if (number)
            emit reqMoveTag(mId, time);
    } else if (column == 1) {
        emit reqRenameTag(mId, text);
    }
}

TagsListView::TagsListView(QWidget* parent, const char* name) : QTreeWidget(parent)
{
    setObjectName(name);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, dialogColour(kListBackgroundColour, colours.color(QPalette::Base)));
    setPalette(colours);
    setColumnCount(2);
    setHeaderLabels({"Time", "Label"});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TagsListView::selectionHasChanged);
    connect(this, &QWidget::customContextMenuRequested, this, &TagsListView::contextMenuWasRequested);
}

TagsListViewItem* TagsListView::findTag(uint32_t id) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (auto* item = dynamic_cast<TagsListViewItem*>(topLevelItem(i)); item && item->tagId() == id)
            return item;
    return nullptr;
}

void TagsListView::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event goes on to the parent widget. The base class is not called, so the
    // tree's own key handling does not run.
    event->ignore();
}

void TagsListView::selectionHasChanged()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    auto* item = selected.isEmpty() ? nullptr : dynamic_cast<TagsListViewItem*>(selected.front());
    // An empty selection is reported as id 0, the value onSelectedTagChanged takes for none.
    emit reqChangeSelectedTag(item ? item->tagId() : 0);
}

void TagsListView::contextMenuWasRequested(const QPoint& point)
{
    QMenu menu(this);
    menu.addAction("Create connector", this, &TagsListView::reqAddTag);
    // These entries act on the row under the mouse, which need not be the selected one.
    if (auto* item = dynamic_cast<TagsListViewItem*>(itemAt(point))) {
        menu.addSeparator();
        menu.addAction("Remove connector", item, &TagsListViewItem::onReqDeleteTag);
        menu.addAction("Rename connector", item, &TagsListViewItem::onReqRenameTag);
    }
    // The point is in viewport coordinates, as itemAt above expects, so it is the viewport that
    // maps it to the screen.
    menu.exec(viewport()->mapToGlobal(point));
}

void TagsListView::onSelectedTagChanged(uint32_t id)
{
    // Without this, selecting a row here would send reqChangeSelectedTag back to the dialog that
    // just reported the change.
    const QSignalBlocker quiet(this);
    if (id == 0) {
        // An unknown id, unlike 0, leaves the selection as it is.
        clearSelection();
    } else if (TagsListViewItem* item = findTag(id)) {
        clearSelection();
        item->setSelected(true);
    }
    viewport()->update();
}

void TagsListView::onTagAdded(uint32_t id, float time, QString label)
{
    // Passing the list as parent inserts the row and gives the tree ownership of it.
    auto* item = new TagsListViewItem(this, id, time, label);
    connect(item, &TagsListViewItem::reqMoveTag, this, &TagsListView::reqMoveTag);
    connect(item, &TagsListViewItem::reqDeleteTag, this, &TagsListView::reqDeleteTag);
    // Both overloads are passed on: the one with a name carries a label typed in place, the one
    // with just the id comes from the menu and leaves asking for the name to the receiver.
    connect(item, qOverload<uint32_t, QString>(&TagsListViewItem::reqRenameTag), this,
            qOverload<uint32_t, QString>(&TagsListView::reqRenameTag));
    connect(item, qOverload<uint32_t>(&TagsListViewItem::reqRenameTag), this,
            qOverload<uint32_t>(&TagsListView::reqRenameTag));
}

void TagsListView::onTagEdited(uint32_t id, QString label)
{
    if (TagsListViewItem* item = findTag(id))
        item->setLabel(label);
}

void TagsListView::onTagMoved(uint32_t id, float time)
{
    if (TagsListViewItem* item = findTag(id))
        item->setTime(time);
}

void TagsListView::onTagDeleted(uint32_t id)
{
    // Deleting the item takes its row out of the tree and drops its connections; for an unknown id
    // this deletes null, which does nothing.
    delete findTag(id);
}

} // namespace ZStudio::EditorDlgHelpers
