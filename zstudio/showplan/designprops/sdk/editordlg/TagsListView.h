// The list of an edited element's tags (its time connectors): time and label, both
// edited in place, and a context menu to create, remove and rename them. The list
// changes nothing itself: an edit leaves as a request signal and is shown once the
// dialog reports the change back through the on...() slots. Keys are left to the
// dialog (Delete removes the selected tag there).
#pragma once

#include <stdint.h>

#include <QObject>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace ZStudio::EditorDlgHelpers {

class TagsListView;

// One tag: column 0 its time with four decimals, column 1 its label.
class TagsListViewItem : public QObject, public QTreeWidgetItem {
    Q_OBJECT

public:
    TagsListViewItem(TagsListView* list, uint32_t id, float time, const QString& label);
    uint32_t tagId() const { return mId; }
    float time() const { return mTime; }
    void setTime(float time);
    const QString& label() const { return mLabel; }
    void setLabel(const QString& label);
    // An edit in place: a number in column 0 asks to move the tag, column 1 to rename
    // it; the item keeps showing what it had.
    void setData(int column, int role, const QVariant& value) override;

signals:
    void reqDeleteTag(uint32_t id);
    void reqMoveTag(uint32_t id, float time);
    void reqRenameTag(uint32_t id);
    void reqRenameTag(uint32_t id, QString name);

public slots:
    void onReqDeleteTag() { emit reqDeleteTag(mId); }
    void onReqRenameTag() { emit reqRenameTag(mId); }

private:
    void show();
    uint32_t mId;
    float mTime;
    QString mLabel;
    bool mShowing = false;
};

class TagsListView : public QTreeWidget {
    Q_OBJECT

public:
    TagsListView(QWidget* parent, const char* name);
    TagsListViewItem* findTag(uint32_t id) const;
    // Every key is left to the dialog.
    void keyPressEvent(QKeyEvent* event) override;

signals:
    void reqChangeSelectedTag(uint32_t id);
    void reqAddTag();
    void reqMoveTag(uint32_t id, float time);
    void reqRenameTag(uint32_t id);
    void reqRenameTag(uint32_t id, QString name);
    void reqDeleteTag(uint32_t id);

public slots:
    void onSelectedTagChanged(uint32_t id);
    void onTagAdded(uint32_t id, float time, QString label);
    void onTagEdited(uint32_t id, QString label);
    void onTagMoved(uint32_t id, float time);
    void onTagDeleted(uint32_t id);

private slots:
    void selectionHasChanged();
    void contextMenuWasRequested(const QPoint& point);
};

} // namespace ZStudio::EditorDlgHelpers
