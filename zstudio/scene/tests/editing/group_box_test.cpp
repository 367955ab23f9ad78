// The collapsible group boxes: folding, rows added while folded, row ids and removal,
// the title's accelerator and the size hint of an empty box.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

#include "zsframework/GroupBox.h"

namespace {

using ZStudio::CGroupBox;
using ZStudio::PropsGroupBox;

TEST(GroupBox, ANewPropertyBoxIsUnfoldedAndTheButtonFoldsAndUnfoldsIt)
{
    // Folding must work the same in both layouts; the wide one only has a third column.
    for (bool wide : {false, true}) {
        PropsGroupBox box(wide);
        auto* edit = new QLineEdit;
        QLabel* label = box.addRow("Level", edit);
        // isVisible() is true only if the parents are shown too, so without this call the
        // visibility checks after unfolding would fail.
        box.show();
        QPushButton* button = box.checkButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), "cgroupbox_button");
        EXPECT_EQ(button->size(), QSize(14, 14));
        EXPECT_TRUE(box.isChecked());
        EXPECT_EQ(button->text(), "-");
        EXPECT_EQ(box.columnCount(), wide ? 3 : 2);

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(box.isChecked());
        EXPECT_EQ(button->text(), "+");
        EXPECT_FALSE(edit->isVisible());
        EXPECT_FALSE(label->isVisible());
        // Folding hides the children but must spare the button, or the user couldn't unfold the
        // box again.
        EXPECT_TRUE(button->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(box.isChecked());
        EXPECT_TRUE(edit->isVisible());
        EXPECT_TRUE(label->isVisible());
    }
}

TEST(GroupBox, RowsAddedToAFoldedBoxAppearWhenItIsUnfolded)
{
    PropsGroupBox box(true);
    box.show();
    // Folded before any row exists, so the box has to hide each new row itself as it is added,
    // while the box is already on screen.
    box.setChecked(false);
    auto* edit = new QLineEdit;
    QLabel* label = box.addRow("Title", edit);
    QFrame* line = box.addSeparator();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(line->isVisible());
    box.setChecked(true);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->height(), 20);
}

TEST(GroupBox, TheStateIsKeptWhenCheckableIsSetAgain)
{
    PropsGroupBox box(false);
    box.setChecked(false);
    // The box is already checkable, and setting it again must not unfold it.
    box.setCheckable(true);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.checkButton()->text(), "+");
    // No longer checkable: every child shows again and the button goes.
    auto* edit = new QLineEdit;
    box.addRow("Count", edit);
    box.show();
    // The box is still folded here, so the edit is hidden until this call shows it.
    box.setCheckable(false);
    EXPECT_EQ(box.checkButton(), nullptr);
    EXPECT_TRUE(edit->isVisible());
}

TEST(GroupBox, RowIdsCountFromOneAndOnlyTheOldestRowIsRemoved)
{
    PropsGroupBox box(false);
    uint32_t first = 0;
    uint32_t second = 0;
    // A QPointer turns null when its object is destroyed, so these four pointers show which
    // widgets removeRow() deletes.
    QPointer<QLineEdit> firstEdit = new QLineEdit;
    QPointer<QLineEdit> secondEdit = new QLineEdit;
    QPointer<QLabel> firstLabel = box.addRow("First", firstEdit, &first);
    QPointer<QLabel> secondLabel = box.addRow("Second", secondEdit, &second);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);

    // Not the oldest: nothing is deleted, but the oldest record is forgotten.
    box.removeRow(second);
    EXPECT_TRUE(firstEdit && secondEdit && firstLabel && secondLabel);
    // The call before dropped the record of row 1, so row 2 is now the oldest and the same call
    // deletes its edit and label. The widgets of row 1 remain, though the box no longer has a
    // record of them.
    box.removeRow(second);
    EXPECT_TRUE(firstEdit && firstLabel);
    EXPECT_FALSE(secondEdit);
    EXPECT_FALSE(secondLabel);
}

TEST(GroupBox, TheSameTitleKeepsItsAccelerator)
{
    CGroupBox box;
    box.setTitle("&Clip");
    // The ampersand in "&Clip" makes the shortcut. Comparing this pointer after the title is set
    // again shows that the shortcut wasn't rebuilt; a title without an ampersand removes it.
    QShortcut* accelerator = box.accelerator();
    ASSERT_NE(accelerator, nullptr);
    EXPECT_EQ(accelerator->objectName(), "automatic focus-change accelerator");
    box.setTitle("&Clip");
    EXPECT_EQ(box.accelerator(), accelerator);
    box.setTitle("Clip");
    EXPECT_EQ(box.accelerator(), nullptr);
}

TEST(GroupBox, TheAcceleratorMovesTheFocusIntoTheBox)
{
    QWidget window;
    auto* outside = new QLineEdit(&window);
    auto* box = new CGroupBox(1, Qt::Vertical, "&Near", &window);
    // Moves the box down so that it doesn't cover the outer edit.
    box->move(0, 40);
    auto* inside = new QLineEdit(box);
    window.show();
    window.activateWindow();
    // Qt fires a shortcut only in the active window, so the key must wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus has to start outside the box; otherwise finding it inside would prove nothing.
    outside->setFocus();
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(inside->hasFocus());
}

TEST(GroupBox, AnEmptyBoxWithoutLayoutHintsAtLeastAHundredByFifty)
{
    // With -1 columns the box makes no layout, so the size hint can't come from one and the
    // minimum must hold by itself.
    CGroupBox box(-1, Qt::Vertical);
    EXPECT_EQ(box.outerLayout(), nullptr);
    EXPECT_GE(box.sizeHint().width(), 100);
    EXPECT_GE(box.sizeHint().height(), 50);
}

TEST(GroupBox, ChildrenDisabledOnTheirOwnStayDisabled)
{
    CGroupBox box(1, Qt::Vertical, "Box");
    auto* own = new QLineEdit(&box);
    auto* other = new QLineEdit(&box);
    // Disabled before the box disables its children, so the box has to tell this edit apart from
    // the one it disables itself.
    own->setEnabled(false);
    // Called by name through Qt's meta-object system, so setChildrenEnabled must stay a slot or
    // invokable method taking one bool. A rename would still compile here and fail only at run
    // time.
    QMetaObject::invokeMethod(&box, "setChildrenEnabled", Q_ARG(bool, false));
    EXPECT_FALSE(other->isEnabled());
    QMetaObject::invokeMethod(&box, "setChildrenEnabled", Q_ARG(bool, true));
    EXPECT_TRUE(other->isEnabled());
    // Enabling gives back only what the box took away: the other edit returns, this one keeps its
    // own state.
    EXPECT_FALSE(own->isEnabled());
}

} // namespace
