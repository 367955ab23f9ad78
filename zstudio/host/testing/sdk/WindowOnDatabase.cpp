/*
 * Finds entries in the window's object tree by their shown text and opens the database a test
 * writes for its window.
 */
#include "zstudiohosttest/WindowOnDatabase.h"

#include <QTreeWidget>

namespace ZStudioHostTest {

QTreeWidgetItem* itemOf(ZStudioHost::MainWindow& window, const char* name)
{
    // The match is exact and covers all levels; of several items with the same text the first is
    // taken.
    const QList<QTreeWidgetItem*> found =
        window.objectTree()->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

void selectEntry(ZStudioHost::MainWindow& window, const char* name, const char* heading)
{
    // Switched before the lookup, so that the item found is the one in the tree by class.
    if (heading)
        window.setTreeByClass(true);
    QTreeWidgetItem* item = itemOf(window, name);
    ASSERT_NE(item, nullptr) << name;
    if (heading) {
        ASSERT_NE(item->parent(), nullptr) << name;
        EXPECT_EQ(item->parent()->text(0), heading) << name;
    }
    window.selectItem(item);
}

void WindowOnDatabaseTest::open(const char* file, Write write)
{
    path = folder / file;
    // A failed ASSERT in `write` returns only from `write`; this check stops here too, before a
    // half-written database is opened.
    ASSERT_NO_FATAL_FAILURE(write(path));
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.show();
}

} // namespace ZStudioHostTest
