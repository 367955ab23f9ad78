// Opening databases and listing their entries in the main window.
#include <fstream>

#include <QMessageBox>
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

struct BadDatabase {
    const char* name;
    const char* file;
    // Null: the file is not made.
    const char* contents;
};

class UnreadableDatabase : public testing::TestWithParam<BadDatabase> {};

TEST_P(UnreadableDatabase, IsReportedAndLeavesTheWindowEmpty)
{
    ZTest::TempFolder folder;
    const std::string path = folder / GetParam().file;
    if (GetParam().contents) {
        std::ofstream file(path);
        file << GetParam().contents;
    }
    ZStudioHost::MainWindow window;
    std::string problem;
    EXPECT_FALSE(window.openDatabase(path, &problem));
    EXPECT_NE(problem.find(GetParam().file), std::string::npos) << problem;
    EXPECT_EQ(window.objectTree()->topLevelItemCount(), 0);
    auto* box = window.findChild<QMessageBox*>("problem");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), problem);
    // The window opens a good database afterwards.
    HostTest::writeSamples(folder / "good.zml2");
    EXPECT_TRUE(window.openDatabase(folder / "good.zml2", &problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(HostWindow, UnreadableDatabase,
                         testing::Values(BadDatabase{"Missing", "missing.z2", nullptr},
                                         BadDatabase{"DamagedXml", "damaged.zml2", "<database><entry><oid>2"},
                                         BadDatabase{"DamagedVolume", "damaged.z2", "not a volume at all"},
                                         BadDatabase{"Folder", ".", nullptr}),
                         [](const testing::TestParamInfo<BadDatabase>& info) { return info.param.name; });

} // namespace
