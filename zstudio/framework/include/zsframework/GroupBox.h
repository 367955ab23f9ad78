// The titled boxes of the property pages, which the user can fold away.
//
// CGroupBox is a framed box with a title (whose shortcut key moves the focus into the
// box) and, while checkable, a small "+"/"-" push button left of the title: checked
// ("-") shows every child widget, unchecked ("+") hides them. Its children can sit in
// an inner grid of a number of columns (setColumnLayout).
//
// PropsGroupBox is the box of a property page: a flat, checkable box whose rows are a
// label and a control (and, in the wide form, a filler) in a grid. Rows added with an
// id can be removed again, oldest first.
#pragma once

#include <stdint.h>

#include <deque>
#include <utility>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QShortcut;
class QSpacerItem;
class QVBoxLayout;

namespace ZStudio {

class CGroupBox : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)

public:
    static constexpr int kButtonSize = 14;

    explicit CGroupBox(QWidget* parent = nullptr, const char* name = nullptr);
    CGroupBox(const QString& title, QWidget* parent = nullptr, const char* name = nullptr);
    CGroupBox(int columns, Qt::Orientation orientation, QWidget* parent = nullptr, const char* name = nullptr);
    CGroupBox(int columns, Qt::Orientation orientation, const QString& title, QWidget* parent = nullptr,
              const char* name = nullptr);

    QString title() const { return mTitle; }
    void setTitle(const QString& title);
    Qt::Alignment alignment() const { return mAlignment; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Orientation orientation() const { return mOrientation; }
    void setOrientation(Qt::Orientation orientation) { setColumnLayout(mColumns, orientation); }
    int columns() const { return mColumns; }
    void setColumns(int columns) { setColumnLayout(columns, mOrientation); }
    // A negative count removes the layouts; 0 keeps only the outer vertical layout.
    void setColumnLayout(int columns, Qt::Orientation orientation);
    bool isFlat() const { return mFlat; }
    void setFlat(bool flat);
    bool isCheckable() const { return mButton != nullptr; }
    void setCheckable(bool checkable);
    bool isChecked() const { return mChecked; }
    // The shortcut made from the title's mnemonic; null when the title has none.
    QShortcut* accelerator() const { return mAccelerator; }
    // The fold button; null while the box is not checkable.
    QPushButton* checkButton() const { return mButton; }
    // The outer layout holding the title's room and the inner grid; null without one.
    QVBoxLayout* outerLayout() const { return mOuter; }
    // The margin and spacing new layouts get.
    void setInsideMargin(int margin);
    void setInsideSpacing(int spacing);

    QSize sizeHint() const override;

public slots:
    // Shows the children when checked ("-"), hides them when not ("+"); the box's own
    // form does not emit toggled.
    virtual void setChecked(bool checked);

signals:
    void toggled(bool checked);

protected:
    void childEvent(QChildEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void fixFocus();
    void setChildrenEnabled(bool enabled);
    void setChildrenVisible(bool visible);
    void toggleChecked();

private:
    void init();
    void placeButton();
    void updateTitleRoom();
    int titleHeight() const;
    QList<QWidget*> childWidgets() const;

    QString mTitle;
    Qt::Alignment mAlignment;
    Qt::Orientation mOrientation = Qt::Vertical;
    int mColumns = 0;
    bool mFlat = false;
    bool mChecked = false;
    int mInsideMargin = 11;
    int mInsideSpacing = 5;
    QShortcut* mAccelerator = nullptr;
    QPushButton* mButton = nullptr;
    QVBoxLayout* mOuter = nullptr;
    QSpacerItem* mTitleRoom = nullptr;
    QGridLayout* mGrid = nullptr;
    std::vector<QPointer<QWidget>> mDisabledOnTheirOwn;
};

class PropsGroupBox : public CGroupBox {
    Q_OBJECT

public:
    PropsGroupBox(bool wide, QWidget* parent = nullptr, const char* name = nullptr);
    ~PropsGroupBox() override;

    // Puts a label with the text and the widget on the next row and gives the label.
    // With `rowId`, the row gets the next id (from 1), written there, and can be
    // removed with removeRow.
    QLabel* addRow(const QString& text, QWidget* widget, uint32_t* rowId = nullptr);
    // The widget alone on the next row, across the label and control columns.
    void addWidget(QWidget* widget);
    // A sunken horizontal line on a row of its own.
    QFrame* addSeparator();
    // When the oldest remembered row has this id its widgets are deleted; the oldest
    // record is forgotten in any case.
    void removeRow(uint32_t rowId);
    int columnCount() const { return mWide ? 3 : 2; }
    QGridLayout* grid() const { return mGrid; }

private:
    void showUnlessCollapsed(QWidget* widget);

    bool mWide;
    QGridLayout* mGrid;
    int mNextGridRow = 0;
    uint32_t mNextRowId = 1;
    std::deque<std::pair<uint32_t, std::vector<QPointer<QWidget>>>> mRows;
};

} // namespace ZStudio
