/*
 * Shows a table whose texts are fetched row by row, only when the view asks for them. A request
 * goes from the view to Cells::data, which has the provider fill the row; the provider answers by
 * calling setText and setRowTitle on the table, and the texts stay in a hash until the table is
 * reshaped. LargeTable itself only passes calls on to Cells. Set a provider before expecting
 * texts, and set the row count again to have rows fetched anew.
 */
#include "zsframework/LargeTable.h"

#include <QHeaderView>

namespace ZStudio {

// The model behind the view: the texts by cell index (row * columns + column), the
// titles, and the rows already filled.
class LargeTable::Cells final : public QAbstractTableModel {
public:
    explicit Cells(LargeTable* table) : QAbstractTableModel(table), mTable(table) {}

    // Cells have no children in a flat table, so a valid parent has no rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : mRows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(mColumnTitles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The edit role gets the same text, so an editor opens with what the cell shows.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // The method is const for the view, yet the first request for a row has to store its
        // texts.
        const_cast<Cells*>(this)->ensureFilled(index.row(), index.column());
        return mTexts.value(cellIndex(index.row(), index.column()));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        return mEditable && index.isValid() ? flags | Qt::ItemIsEditable : flags;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || !mEditable || !mProvider)
            return false;
        // The provider's change refills the rows it touches; a refused text leaves the
        // cell showing what it held.
        const bool taken = mProvider->cellTyped(mTable, index.row(), index.column(), value.toString());
        if (!taken)
            emit dataChanged(index, index);
        return taken;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Default titles differ: columns are numbered from 1 in reshape, rows from 0 here.
        if (orientation == Qt::Horizontal)
            return section < mColumnTitles.size() ? mColumnTitles[section] : QString();
        return mRowTitles.value(section, QString::number(section));
    }

    // A new column count titles the columns by number; the same shape only empties
    // the cells, so the view keeps its place.
    void reshape(int rows, int columns)
    {
        if (rows == mRows && columns == mColumnTitles.size()) {
            mTexts.clear();
            mRowTitles.clear();
            mFilled.clear();
            // The view asks again for the cells it shows, which fills those rows anew.
            if (rows > 0 && columns > 0)
                emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
            if (rows > 0)
                emit headerDataChanged(Qt::Vertical, 0, rows - 1);
            return;
        }
        beginResetModel();
        mRows = rows;
        // A change of the row count alone keeps the column titles that were set.
        if (columns != mColumnTitles.size()) {
            mColumnTitles = QStringList();
            for (int column = 0; column < columns; ++column)
                mColumnTitles.append(QString::number(column + 1));
        }
        mTexts.clear();
        mRowTitles.clear();
        mFilled.clear();
        endResetModel();
    }
    void setColumnTitle(int column, const QString& title)
    {
        if (column < 0 || column >= mColumnTitles.size())
            return;
        mColumnTitles[column] = title;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    void setRowTitle(int row, const QString& title)
    {
        mRowTitles.insert(row, title);
        if (!mFilling)
            emit headerDataChanged(Qt::Vertical, row, row);
    }
    void setText(int row, int column, const QString& text)
    {
        // A column past the end has to be refused, because its index would fall on a cell of the
        // next row.
        if (row < 0 || row >= mRows || column < 0 || column >= mColumnTitles.size())
            return;
        mTexts.insert(cellIndex(row, column), text);
        // During a fill the view is already waiting in data() for this text, so a signal would
        // only make it ask again.
        if (!mFilling)
            emit dataChanged(index(row, column), index(row, column));
    }
    QString text(int row, int column) const { return mTexts.value(cellIndex(row, column)); }
    // Asks the provider at most once per row until the next reshape, so fillRow should supply the
    // whole row; the column only tells which cell was wanted. The row is marked before the call,
    // while requests for other rows during a fill are skipped unmarked and can be filled later.
    void ensureFilled(int row, int column)
    {
        if (!mProvider || mFilling || mFilled.contains(row))
            return;
        mFilling = true;
        mFilled.insert(row);
        mProvider->fillRow(mTable, row, column);
        mFilling = false;
    }

    LargeTableProvider* mProvider = nullptr;
    QSet<int> mFilled;
    bool mEditable = false;

private:
    qsizetype cellIndex(int row, int column) const
    {
        // With 3 columns, row 2 and column 1 give 7. The cast comes before the multiplication so
        // that large tables do not overflow an int.
        return static_cast<qsizetype>(row) * mColumnTitles.size() + column;
    }

    LargeTable* mTable;
    int mRows = 0;
    QStringList mColumnTitles;
    QHash<qsizetype, QString> mTexts;
    QHash<int, QString> mRowTitles;
    bool mFilling = false;
};

// The model has the table as its parent and is deleted with it.
LargeTable::LargeTable(QWidget* parent) : QTableView(parent), mCells(new Cells(this))
{
    setModel(mCells);
}

LargeTable::~LargeTable() = default;

// Rows filled earlier keep their texts. Rows shown without a provider were not marked as filled,
// so the new one is asked for them on the next request.
void LargeTable::setProvider(LargeTableProvider* provider)
{
    mCells->mProvider = provider;
}

// Setting the count it already has still empties the cells, row titles and fill marks.
void LargeTable::setRowCount(int rows)
{
    mCells->reshape(rows, columnCount());
}

void LargeTable::setColumnCount(int columns)
{
    mCells->reshape(rowCount(), columns);
}

int LargeTable::rowCount() const
{
    return mCells->rowCount();
}

int LargeTable::columnCount() const
{
    return mCells->columnCount();
}

void LargeTable::setColumnTitle(int column, const QString& title)
{
    mCells->setColumnTitle(column, title);
}

void LargeTable::setRowTitle(int row, const QString& title)
{
    mCells->setRowTitle(row, title);
}

void LargeTable::setText(int row, int column, const QString& text)
{
    mCells->setText(row, column, text);
}

// Reads only what is stored and gives an empty string for a row not filled yet; shownText fills it
// first.
QString LargeTable::text(int row, int column) const
{
    return mCells->text(row, column);
}

QString LargeTable::shownText(int row, int column)
{
    return mCells->data(mCells->index(row, column), Qt::DisplayRole).toString();
}

void LargeTable::setEditable(bool editable)
{
    mCells->mEditable = editable;
}

int LargeTable::filledRowCount() const
{
    return static_cast<int>(mCells->mFilled.size());
}

} // namespace ZStudio
