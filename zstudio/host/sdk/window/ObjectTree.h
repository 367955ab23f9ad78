// The main window's object tree ("objects"): a QTreeWidget of an object's name and class
// a row (ObjectRows fills it), whose rows are selected several at once, dragged and
// dropped, and renamed in place with F2; it can reorder rows among their siblings (a
// renamed object going to its sorted place) without placing its header and scroll bars
// again, and it expands only the rows that have rows under them.
#pragma once

#include <functional>

#include <QTreeWidget>

namespace ZStudioHost {

class ObjectTree final : public QTreeWidget {
public:
    explicit ObjectTree(QWidget* parent);

    // Runs `move`, which moves rows among their own siblings (the number of rows shown,
    // their heights and the columns unchanged), and lays the rows out at once.
    void reorder(const std::function<void()>& move);
    // Expands every row that has rows under it. expandAll() would also mark each leaf
    // expanded, and every expanded row is a persistent index of the model, which each
    // row taken out of the tree walks: a rename's move would then cost as much as the
    // tree is large.
    void expandBranches();

protected:
    void updateGeometries() override;

private:
    bool mReordering = false;
};

} // namespace ZStudioHost
