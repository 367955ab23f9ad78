#include "zstudiohosttest/WindowOnDatabase.h"

#include <QTreeWidget>

namespace ZStudioHostTest {

QTreeWidgetItem* itemOf(ZStudioHost::MainWindow& window, const char* name)
{
    const QList<QTreeWidgetItem*> found =
        window.objectTree()->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

void WindowOnDatabaseTest::open(const char* file, Write write)
{
    path = folder / file;
    ASSERT_NO_FATAL_FAILURE(write(path));
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.show();
}

} // namespace ZStudioHostTest
