/*
 * Draws a titled frame whose contents can be arranged in columns and folded away with a small
 * button. CGroupBox reserves a strip for the title with a spacer at the top of its outer layout;
 * titleHeight() decides the height of that strip, and painting, button position and spacer all
 * follow it. Changes to the title or the button therefore have to update the spacer as well.
 * PropsGroupBox builds on this with its own grid of labels and widgets, is foldable from the
 * start, and hides rows added while it is folded.
 */
#include "zsframework/GroupBox.h"

#include <QApplication>
#include <QChildEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace ZStudio {

namespace {

// Distance in pixels from the side edge to the title or button.
constexpr int kFlatIndent = 2;
constexpr int kFramedIndent = 8;

} // namespace

CGroupBox::CGroupBox(QWidget* parent, const char* name) : QFrame(parent)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    init();
}

CGroupBox::CGroupBox(const QString& title, QWidget* parent, const char* name) : CGroupBox(parent, name)
{
    setTitle(title);
}

CGroupBox::CGroupBox(int columns, Qt::Orientation orientation, QWidget* parent, const char* name)
    : CGroupBox(parent, name)
{
    setColumnLayout(columns, orientation);
}

CGroupBox::CGroupBox(int columns, Qt::Orientation orientation, const QString& title, QWidget* parent, const char* name)
    : CGroupBox(columns, orientation, parent, name)
{
    setTitle(title);
}

// Each constructor passes through here, so a box starts with title room and no grid. The column
// constructors then call setColumnLayout again, which replaces this first layout.
void CGroupBox::init()
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setColumnLayout(0, Qt::Vertical);
}

void CGroupBox::setTitle(const QString& title)
{
    if (title == mTitle)
        return;
    mTitle = title;
    // The shortcut belongs to the old title and must go before a new one is made, or both keys
    // would move the focus.
    delete mAccelerator;
    mAccelerator = nullptr;
    // A title such as "&Size" gives Alt+S; one without a marked letter gives an empty sequence and
    // no shortcut.
    const QKeySequence key = QKeySequence::mnemonic(title);
    if (!key.isEmpty()) {
        mAccelerator = new QShortcut(key, this);
        mAccelerator->setObjectName(QStringLiteral("automatic focus-change accelerator"));
        connect(mAccelerator, &QShortcut::activated, this, &CGroupBox::fixFocus);
    }
    placeButton();
    // An empty title takes no text height, so going from empty to non-empty or back can change the
    // strip, and the size hint with it.
    updateTitleRoom();
    update();
    updateGeometry();
}

void CGroupBox::setAlignment(Qt::Alignment alignment)
{
    mAlignment = alignment;
    placeButton();
    update();
}

// A negative count leaves the box without any layout, zero gives only the outer layout with the
// title room, and a positive count adds a grid holding the present children.
void CGroupBox::setColumnLayout(int columns, Qt::Orientation orientation)
{
    // The children stay; only the layouts that held them go.
    delete mOuter;
    // The grid and the spacer belonged to the outer layout and were deleted with it, so their
    // pointers are cleared too. The old layout has to be gone before the new one is made, as a
    // widget takes only one.
    mOuter = nullptr;
    mGrid = nullptr;
    mTitleRoom = nullptr;
    mColumns = columns;
    mOrientation = orientation;
    if (columns < 0)
        return;
    mOuter = new QVBoxLayout(this);
    mOuter->setContentsMargins(mInsideMargin, mInsideMargin, mInsideMargin, mInsideMargin);
    mOuter->setSpacing(0);
    mTitleRoom = new QSpacerItem(0, titleHeight(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    mOuter->addItem(mTitleRoom);
    if (columns == 0)
        return;
    mGrid = new QGridLayout;
    mGrid->setSpacing(mInsideSpacing);
    mOuter->addLayout(mGrid);
    int index = 0;
    for (QWidget* child : childWidgets()) {
        // The count runs along the orientation. With 3 columns, child 5 has along 2 and across 1:
        // row 1, column 2 when horizontal, but row 2, column 1 when vertical.
        const int along = index % columns;
        const int across = index / columns;
        if (orientation == Qt::Horizontal)
            mGrid->addWidget(child, across, along);
        else
            mGrid->addWidget(child, along, across);
        ++index;
    }
}

void CGroupBox::setInsideMargin(int margin)
{
    mInsideMargin = margin;
    if (mOuter)
        mOuter->setContentsMargins(margin, margin, margin, margin);
}

void CGroupBox::setInsideSpacing(int spacing)
{
    mInsideSpacing = spacing;
    if (mGrid)
        mGrid->setSpacing(spacing);
}

void CGroupBox::setFlat(bool flat)
{
    if (flat == mFlat)
        return;
    mFlat = flat;
    placeButton();
    update();
}

// The button exists only while the box is checkable. Switching on starts unfolded:
// setChecked(true) shows the children and turns the button's first "+" into "-".
void CGroupBox::setCheckable(bool checkable)
{
    if (checkable == isCheckable())
        return;
    if (checkable) {
        mButton = new QPushButton(QStringLiteral("+"), this);
        mButton->setObjectName(QStringLiteral("cgroupbox_button"));
        mButton->setFixedSize(kButtonSize, kButtonSize);
        QPalette palette = mButton->palette();
        // The button's text takes the box's window text colour, so it matches the title painted
        // beside it.
        palette.setColor(QPalette::ButtonText, this->palette().color(QPalette::WindowText));
        mButton->setPalette(palette);
        setChecked(true);
        connect(mButton, &QPushButton::clicked, this, &CGroupBox::toggleChecked);
        placeButton();
        mButton->show();
    } else {
        // The children are shown before the button goes, since a folded box without a button would
        // leave the user no way to bring them back.
        setChildrenVisible(true);
        delete mButton;
        mButton = nullptr;
    }
    updateTitleRoom();
    update();
}

void CGroupBox::setChecked(bool checked)
{
    setChildrenVisible(checked);
}

// Checked means unfolded. This is where mChecked, the button text and the children's visibility
// are brought to the same state, so folding should go through here.
void CGroupBox::setChildrenVisible(bool visible)
{
    mChecked = visible;
    if (mButton)
        mButton->setText(visible ? QStringLiteral("-") : QStringLiteral("+"));
    for (QWidget* child : childWidgets())
        child->setVisible(visible);
}

void CGroupBox::toggleChecked()
{
    setChecked(!mChecked);
}

// Disabling notes which children were disabled already, and enabling leaves those alone. With A
// enabled and B disabled, disabling notes B and turns A off; enabling turns only A on again and
// empties the notes.
void CGroupBox::setChildrenEnabled(bool enabled)
{
    for (QWidget* child : childWidgets()) {
        if (enabled) {
            const bool alone =
                std::find(mDisabledOnTheirOwn.begin(), mDisabledOnTheirOwn.end(), child) != mDisabledOnTheirOwn.end();
            if (!alone)
                child->setEnabled(true);
        } else if (!child->isEnabled()) {
            mDisabledOnTheirOwn.emplace_back(child);
        } else {
            child->setEnabled(false);
        }
    }
    if (enabled)
        mDisabledOnTheirOwn.clear();
}

// Answers the title's shortcut by moving the focus into the box. The search covers nested widgets
// as well as direct children. A radio button that is checked or has the focus wins over the first
// usable widget, so the shortcut lands on the current choice of a radio group.
void CGroupBox::fixFocus()
{
    QWidget* first = nullptr;
    for (QWidget* child : findChildren<QWidget*>()) {
        // Visibility is judged relative to the box, which passes over folded children. The fold
        // button is left out so that the focus goes to the contents.
        if (child == mButton || !child->isVisibleTo(this) || !child->isEnabled() ||
            !(child->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(child); radio && (radio->hasFocus() || radio->isChecked())) {
            radio->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        if (!first)
            first = child;
    }
    if (first)
        first->setFocus(Qt::ShortcutFocusReason);
}

// Makes room for the title in either case. With a layout only the width is raised; without one the
// size starts at no less than 100 by 50 and grows with the children.
QSize CGroupBox::sizeHint() const
{
    const QFontMetrics metrics(font());
    int w = metrics.horizontalAdvance(mTitle) + 2 * metrics.horizontalAdvance(QStringLiteral("xx"));
    int h = metrics.height();
    if (mButton) {
        w += mButton->sizeHint().width() + metrics.horizontalAdvance(QLatin1Char(' '));
        h = std::max(h, mButton->sizeHint().height());
    }
    if (mOuter) {
        QSize hint = QFrame::sizeHint();
        hint.setWidth(std::max(hint.width(), w));
        return hint;
    }
    QSize hint(std::max(w, 100), std::max(h, 50));
    const QRect children = childrenRect();
    if (!children.isEmpty()) {
        // Repeats the left margin on the right. Children spanning x 10 to 149 give 10 + 149 + 1 =
        // 160, which leaves 10 pixels on both sides.
        hint.setWidth(std::max(hint.width(), children.left() + children.right() + 1));
        hint.setHeight(std::max(hint.height(), children.top() + children.bottom() + 1));
    }
    return hint;
}

// Handles children added after the layout was made. The fold button is skipped because placeButton
// positions it by hand.
void CGroupBox::childEvent(QChildEvent* event)
{
    QFrame::childEvent(event);
    auto* widget = qobject_cast<QWidget*>(event->child());
    if (!widget || widget == mButton)
        return;
    // A widget put into a folded box stays hidden until the box is unfolded.
    if (event->type() == QEvent::ChildAdded && isCheckable() && !mChecked)
        widget->setVisible(false);
    // Polishing comes after construction, which gives the caller time to place the widget. One
    // that is still in neither layout goes to the grid; mOuter needs no test because a grid exists
    // only inside it.
    if (event->type() == QEvent::ChildPolished && mGrid && mGrid->indexOf(widget) < 0 && mOuter->indexOf(widget) < 0)
        mGrid->addWidget(widget);
}

// Paints the frame and title by hand without calling the QFrame version. The top line runs through
// the middle of the title strip, so the sides start there and not at 0.
void CGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = titleHeight() / 2;
    const int indent = mFlat ? kFlatIndent : kFramedIndent;
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    // The title (after the button) and the gap left in the frame line for both.
    const int buttonWidth = mButton ? kButtonSize + gap : 0;
    const int textWidth = mTitle.isEmpty() ? 0 : metrics.horizontalAdvance(mTitle) + gap;
    int start = indent;
    if (mAlignment & Qt::AlignRight || (!(mAlignment & Qt::AlignHCenter) && layoutDirection() == Qt::RightToLeft))
        start = width() - indent - buttonWidth - textWidth;
    else if (mAlignment & Qt::AlignHCenter)
        start = (width() - textWidth) / 2;
    // The top line is broken between start and end. With indent 8, no button, a title 40 wide and
    // a gap of 4, start is 8 and end is 52, so the line covers 0 to 7 and then runs from 52 to the
    // right edge.
    const int end = start + buttonWidth + textWidth;
    painter.setPen(palette().color(QPalette::Mid));
    if (mFlat) {
        painter.drawLine(0, top, start - 1, top);
        painter.drawLine(end, top, width() - 1, top);
    } else {
        painter.drawLine(0, top, start - 1, top);
        painter.drawLine(end, top, width() - 1, top);
        painter.drawLine(0, top, 0, height() - 1);
        painter.drawLine(width() - 1, top, width() - 1, height() - 1);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    if (!mTitle.isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const int textStart = (mAlignment & Qt::AlignHCenter) ? start : start + buttonWidth;
        painter.drawText(QRect(textStart, 0, textWidth, titleHeight()), Qt::AlignVCenter | Qt::TextShowMnemonic,
                         mTitle);
    }
}

void CGroupBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A centred or right-aligned button depends on the width.
    placeButton();
}

void CGroupBox::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // The height of the title strip comes from the font, so the spacer has to follow it.
    if (event->type() == QEvent::FontChange)
        updateTitleRoom();
}

void CGroupBox::placeButton()
{
    if (!mButton)
        return;
    const QFontMetrics metrics(font());
    const int indent = mFlat ? kFlatIndent : kFramedIndent;
    // Centres the button vertically in the title strip, which is never lower than the button while
    // there is one.
    const int y = std::max(0, (titleHeight() - kButtonSize) / 2);
    int x = indent;
    if (mAlignment & Qt::AlignHCenter)
        x = (width() - kButtonSize) / 2;
    else if (mAlignment & Qt::AlignRight || layoutDirection() == Qt::RightToLeft)
        x = width() - indent - kButtonSize;
    mButton->move(x, y);
}

void CGroupBox::updateTitleRoom()
{
    if (!mTitleRoom)
        return;
    mTitleRoom->changeSize(0, titleHeight(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Changing the size of a spacer does not tell its layout; without this the old title height
    // would stay in use.
    if (mOuter)
        mOuter->invalidate();
}

// Gives 0 for a box without title and button, and otherwise the larger of text height and button
// size.
int CGroupBox::titleHeight() const
{
    const int text = mTitle.isEmpty() ? 0 : QFontMetrics(font()).height();
    return std::max(text, mButton ? kButtonSize : 0);
}

// Lists direct children only, in child order, which also sets their grid cells in setColumnLayout.
// Windows parented to the box, such as dialogs, are left out so that folding or disabling does not
// touch them.
QList<QWidget*> CGroupBox::childWidgets() const
{
    QList<QWidget*> widgets;
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != mButton && !widget->isWindow())
            widgets.append(widget);
    return widgets;
}

// Column count 0 leaves the base class without a grid, so childEvent places nothing by itself and
// rows go only into the grid made here. That grid sits inside the outer layout, so a later
// setColumnLayout call would delete it.
PropsGroupBox::PropsGroupBox(bool wide, QWidget* parent, const char* name)
    : CGroupBox(parent, name), mWide(wide), mGrid(new QGridLayout)
{
    setColumnLayout(0, Qt::Vertical);
    setFlat(true);
    setCheckable(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    outerLayout()->setContentsMargins(0, 0, 0, 0);
    outerLayout()->setSpacing(0);
    mGrid->setObjectName(QStringLiteral("PropsGridLayout"));
    if (wide) {
        mGrid->setContentsMargins(2, 2, 2, 2);
        mGrid->setSpacing(0);
        // The widget column takes the spare width; addRow adds a third column of fillers in this
        // mode.
        mGrid->setColumnStretch(1, 2);
    } else {
        mGrid->setContentsMargins(4, 4, 4, 4);
        mGrid->setSpacing(4);
    }
    outerLayout()->addLayout(mGrid);
}

PropsGroupBox::~PropsGroupBox()
{
    mRows.clear();
}

// Puts the label in column 0 and the widget in column 1 of the next grid row. A row is remembered
// in mRows only when the caller asks for an id, and grid rows keep counting up either way.
QLabel* PropsGroupBox::addRow(const QString& text, QWidget* widget, uint32_t* rowId)
{
    auto* label = new QLabel(text, this);
    // Guarded pointers are used because a widget may be deleted elsewhere while its row is still
    // remembered.
    std::vector<QPointer<QWidget>> row{label, widget};
    mGrid->addWidget(label, mNextGridRow, 0);
    mGrid->addWidget(widget, mNextGridRow, 1);
    if (mWide) {
        auto* filler = new QWidget(this);
        filler->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
        mGrid->addWidget(filler, mNextGridRow, 2);
        row.emplace_back(filler);
    }
    ++mNextGridRow;
    for (const QPointer<QWidget>& part : row)
        showUnlessCollapsed(part);
    if (rowId) {
        *rowId = mNextRowId++;
        mRows.emplace_back(*rowId, std::move(row));
    }
    return label;
}

// Takes a whole grid row across the columns; no id is given and mRows does not record it.
void PropsGroupBox::addWidget(QWidget* widget)
{
    mGrid->addWidget(widget, mNextGridRow++, 0, 1, columnCount());
    showUnlessCollapsed(widget);
}

QFrame* PropsGroupBox::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFixedHeight(20);
    line->setFrameShadow(QFrame::Sunken);
    line->setFrameShape(QFrame::HLine);
    addWidget(line);
    return line;
}

void PropsGroupBox::removeRow(uint32_t rowId)
{
    if (mRows.empty())
        return;
    if (mRows.front().first == rowId)
        for (const QPointer<QWidget>& part : mRows.front().second)
            delete part.data();
    mRows.pop_front();
}

// Sets the state explicitly, because a child added to a box already on screen stays hidden until
// it is shown.
void PropsGroupBox::showUnlessCollapsed(QWidget* widget)
{
    widget->setVisible(!isCheckable() || isChecked());
}

} // namespace ZStudio
