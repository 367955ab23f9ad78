// A plan test in the editor host's main window: the plan that `write` makes, in a
// temporary folder, opened in the window, which is shown, with the host's undo steps
// cleared, its objects selected by name in the window's tree and its page rows found
// and typed into by value key; and, for the editor dialogs of the plan's elements, the
// dialog D opened by its edit command and closed after each test.
#pragma once

#include <QApplication>
#include <QDoubleSpinBox>
#include <QList>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "PlanFixture.h"
#include "zmessage/Message.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace PlanTest {

class PlanWindowTest : public testing::Test {
protected:
    using WritePlan = void (*)(const std::string& path);

    PlanWindowTest(WritePlan write, const char* file) : mPath(mFolder / file), mWrite(write) {}

    void SetUp() override
    {
        mWrite(mPath);
        std::string problem;
        ASSERT_TRUE(mWindow.openDatabase(mPath, &problem)) << problem;
        mWindow.show();
        ZStudioHost::hostActions()->clear();
    }
    // The window's one tree item named `name`; null when there is none or more than one.
    QTreeWidgetItem* treeItem(const char* name)
    {
        auto* tree = mWindow.findChild<QTreeWidget*>();
        const QList<QTreeWidgetItem*> found =
            tree ? tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Selects the tree item named `name`; false without one.
    bool select(const char* name)
    {
        QTreeWidgetItem* item = treeItem(name);
        if (item)
            mWindow.selectItem(item);
        return item != nullptr;
    }
    // The page row of the value key as the widget W: the row's own widget, or the first
    // W inside it; null when the page shows no such row.
    template <class W = QDoubleSpinBox>
    W* row(const char* key)
    {
        auto* widget = mWindow.findChild<QWidget*>(key);
        if (auto* itself = qobject_cast<W*>(widget))
            return itself;
        return widget ? widget->findChild<W*>() : nullptr;
    }
    // Types the text over the box's value and enters it.
    static void type(QDoubleSpinBox* box, const char* text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Closes the dialogs a test left open.
    static void closeDialogs()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QDialog"))
                window->close();
    }

    ZTest::TempFolder mFolder;
    std::string mPath;
    ZStudioHost::MainWindow mWindow;

private:
    WritePlan mWrite;
};

template <class D>
class EditorDialogTest : public PlanWindowTest {
protected:
    // `command`: the class of the edit command that opens D.
    EditorDialogTest(WritePlan write, const char* file, const ZUtils::UUID& command)
        : PlanWindowTest(write, file), mCommand(command)
    {}

    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<D*>(window))
                window->close();
        QApplication::processEvents();
    }
    // Runs the edit command on the element's entry, with the show flag when given.
    ZUtils::Result edit(const char* element, const bool* show = nullptr) const
    {
        ZUtils::Ptr<ZMessage::Message> context = contextWith({{ZStudio::kEntryField, entryNamed(element)}});
        if (show)
            context->addBoolField(ZStudio::kEnabledField, *show);
        return ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(), mCommand, context.get());
    }
    static D* shownEditor()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<D*>(window); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // The edit command toggles the element's editor: the first run shows the dialog
    // titled `title` (which `whileShown` may check further), a run with the show flag
    // shows the same one again and the next run hides it.
    void expectEditToggles(const char* element, const std::string& title,
                           const std::function<void(D* dialog)>& whileShown = {})
    {
        EXPECT_EQ(edit(element), ZUtils::kSuccess);
        D* dialog = shownEditor();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), title);
        if (whileShown)
            whileShown(dialog);
        const bool show = true;
        EXPECT_EQ(edit(element, &show), ZUtils::kSuccess);
        EXPECT_EQ(shownEditor(), dialog) << "shown again, the same dialog";
        EXPECT_EQ(edit(element), ZUtils::kSuccess);
        QApplication::processEvents();
        EXPECT_EQ(shownEditor(), nullptr) << "toggled off";
    }
    // The dialog shown on the element, resized to `width` x `height`; null when none
    // opened.
    D* openOn(const char* element, int width, int height)
    {
        const bool show = true;
        EXPECT_EQ(edit(element, &show), ZUtils::kSuccess);
        D* dialog = shownEditor();
        if (dialog)
            dialog->resize(width, height);
        QApplication::processEvents();
        return dialog;
    }

private:
    ZUtils::UUID mCommand;
};

} // namespace PlanTest
