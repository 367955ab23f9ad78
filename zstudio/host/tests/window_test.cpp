// Opening databases and listing their entries in the main window.
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "ztest/TestSupport.h"

namespace {

TEST(HostWindow, ListsTheEntriesOfAnXmlDatabaseByClass)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "samples.zml2";
    HostTest::writeSamples(path);
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    QTreeWidget* tree = window.objectTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* samples = tree->topLevelItem(0);
    EXPECT_EQ(samples->text(0), "Sample");
    EXPECT_FALSE(samples->icon(0).isNull());
    ASSERT_EQ(samples->childCount(), 2);
    EXPECT_EQ(samples->child(0)->text(0), "first");
    EXPECT_EQ(samples->child(1)->text(0), "second");
}

} // namespace
