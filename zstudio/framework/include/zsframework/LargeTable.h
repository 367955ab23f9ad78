// A table for long lists (the vertices of a mesh): it keeps only the cells that hold a
// text and asks its provider to fill a row the first time the view needs one of its
// cells, so only rows that are shown are ever read. A fill that makes the view ask
// again does not start another. An editable table hands each typed text to its
// provider, which makes the change (the cell shows the provider's texts).
//
//     class Vertices final : public ZStudio::LargeTableProvider {
//         void fillRow(ZStudio::LargeTable* table, int row, int) override
//         {
//             table->setText(row, 0, QString::number(x[row]));
//         }
//     };
//     table->setProvider(&vertices);
//     table->setRowCount(vertexCount);
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTableView>

namespace ZStudio {

class LargeTable;

class LargeTableProvider {
public:
    virtual ~LargeTableProvider() = default;
    // Fills the row of the table (setText, setRowTitle); `column` is the cell asked for.
    virtual void fillRow(LargeTable* table, int row, int column) = 0;
    // A text typed into a cell of an editable table; false when it was refused.
    virtual bool cellTyped(LargeTable*, int, int, const QString&) { return false; }
};

class LargeTable : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int filledRowCount READ filledRowCount)

public:
    explicit LargeTable(QWidget* parent = nullptr);
    ~LargeTable() override;

    // Null: rows stay empty.
    void setProvider(LargeTableProvider* provider);
    // Either call empties every cell and forgets which rows were filled (the same
    // shape keeps where the view is scrolled); a new column count titles the columns
    // by number.
    void setRowCount(int rows);
    void setColumnCount(int columns);
    int rowCount() const;
    int columnCount() const;
    void setColumnTitle(int column, const QString& title);
    void setRowTitle(int row, const QString& title);
    // Editable cells hand what is typed to the provider (read only by default).
    void setEditable(bool editable);

    void setText(int row, int column, const QString& text);
    // The cell's text as it is kept (no fill is asked for).
    QString text(int row, int column) const;
    // The text the view shows: asks the provider for the row first when it is unfilled.
    QString shownText(int row, int column);
    // The rows the provider has filled.
    int filledRowCount() const;

private:
    class Cells;
    Cells* mCells;
};

} // namespace ZStudio
