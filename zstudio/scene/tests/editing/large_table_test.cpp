// The large table over a provider made here: only the rows the view shows are filled,
// a row scrolled to is filled then, and a new row count forgets what was filled; the
// same shape again forgets the cells but keeps the view's place; an editable table
// hands a typed text to its provider, which may refuse it.
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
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

// Keeps one number per row; takes a typed whole number, refuses anything else.
class Typed final : public ZStudio::LargeTableProvider {
public:
    std::vector<int> values = std::vector<int>(1000, 7);
    void fillRow(ZStudio::LargeTable* table, int row, int) override
    {
        table->setText(row, 0, QString::number(values[static_cast<size_t>(row)]));
    }
    bool cellTyped(ZStudio::LargeTable* table, int row, int, const QString& text) override
    {
        bool number = false;
        const int value = text.toInt(&number);
        if (!number)
            return false;
        values[static_cast<size_t>(row)] = value;
        // As a change of the object refills the table.
        table->setRowCount(table->rowCount());
        return true;
    }
};

TEST(LargeTable, AnEditableTableHandsTypedTextToItsProvider)
{
    Typed typed;
    ZStudio::LargeTable table;
    table.setProvider(&typed);
    table.setColumnCount(1);
    table.setRowCount(1000);
    QAbstractItemModel* model = table.model();
    const QModelIndex far = model->index(990, 0);
    EXPECT_FALSE(model->flags(far) & Qt::ItemIsEditable) << "read only by default";
    EXPECT_FALSE(model->setData(far, "3"));
    table.setEditable(true);
    EXPECT_TRUE(model->flags(far) & Qt::ItemIsEditable);

    table.resize(300, 200);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.scrollTo(far);
    QApplication::processEvents();
    const int place = table.verticalScrollBar()->value();
    ASSERT_GT(place, 0);
    EXPECT_EQ(model->data(far, Qt::EditRole).toString(), "7");
    EXPECT_TRUE(model->setData(far, "12"));
    EXPECT_EQ(typed.values[990], 12);
    EXPECT_EQ(table.text(990, 0), "") << "the refill forgot the cell";
    EXPECT_EQ(table.verticalScrollBar()->value(), place) << "the same shape keeps the view's place";
    EXPECT_EQ(table.shownText(990, 0), "12");
    EXPECT_FALSE(model->setData(far, "twelve"));
    EXPECT_EQ(typed.values[990], 12);
    EXPECT_EQ(table.shownText(990, 0), "12");
    table.setProvider(nullptr);
}

} // namespace
