// The large table over a provider made here: only the rows the view shows are filled,
// a row scrolled to is filled then, and a new row count forgets what was filled.
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "zsframework/LargeTable.h"

namespace {

// Writes the row's number into its first cell; counts the fills.
class Numbers final : public ZStudio::LargeTableProvider {
public:
    int fills = 0;
    void fillRow(ZStudio::LargeTable* table, int row, int) override
    {
        ++fills;
        table->setRowTitle(row, QString::number(row));
        table->setText(row, 0, QString::number(row));
    }
};

TEST(LargeTable, ReadsOnlyTheRowsItShows)
{
    Numbers numbers;
    ZStudio::LargeTable table;
    table.setProvider(&numbers);
    table.setColumnCount(2);
    table.setRowCount(200);
    table.resize(400, 300);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    QApplication::processEvents();
    EXPECT_GT(table.filledRowCount(), 0);
    EXPECT_LT(table.filledRowCount(), 60) << "only the rows in view of 200";
    EXPECT_EQ(table.text(0, 0), "0");
    EXPECT_EQ(table.text(199, 0), "");
    table.scrollToBottom();
    QApplication::processEvents();
    table.viewport()->repaint();
    EXPECT_EQ(table.text(199, 0), "199") << "shown once scrolled to";
    EXPECT_EQ(table.shownText(100, 0), "100") << "asked for, a row is filled";
    EXPECT_EQ(table.text(100, 1), "");

    table.setRowCount(5);
    EXPECT_EQ(table.filledRowCount(), 0);
    EXPECT_EQ(table.text(0, 0), "");
    table.setProvider(nullptr);
}

} // namespace
