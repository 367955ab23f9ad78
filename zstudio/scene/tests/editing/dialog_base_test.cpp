// The editor dialogs' base on the real editor host: a help path bound to the dialog's
// window and taken away with it, the Edit and Help menus above the contents built from
// the host's commands by the flags (the Edit menu's undo undoing the host's last step;
// the Help menu's contents, window help and About), one menu bar however often it is
// asked for, a dialog without a layout getting none with its message, and durations
// written for people.
#include <string>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "HostServicesImpl.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorDialogs.h"
#include "ztest/LogRecorder.h"

namespace {

class ToolDialog final : public ZStudio::DialogBase {
public:
    explicit ToolDialog(bool withLayout = true) : DialogBase(nullptr, "toolDialog", false)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        if (withLayout)
            (new QVBoxLayout(this))->addWidget(new QLabel("contents", this));
    }
};

// A step that counts what it did.
int gLevel = 0;
class LevelAction final : public ZStudio::ActionBase<> {
public:
    LevelAction() : ActionBase("Level") {}
    ZUtils::Result undo() override
    {
        --gLevel;
        return ZUtils::kSuccess;
    }
    ZUtils::Result redo() override
    {
        ++gLevel;
        return ZUtils::kSuccess;
    }
};

QStringList itemsOf(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QMenu* menuOf(QMenuBar* bar, const char* title)
{
    for (QAction* action : bar->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

TEST(DialogBase, TheEditMenuHoldsTheHostsUndoAndRedo)
{
    ToolDialog dialog;
    ASSERT_EQ(dialog.buildMenus(ZStudio::DialogBase::kEditUndo | ZStudio::DialogBase::kEditRedo), ZUtils::kSuccess);
    QMenuBar* bar = dialog.dialogMenuBar();
    ASSERT_NE(bar, nullptr);
    QMenu* edit = menuOf(bar, "&Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(itemsOf(edit), (QStringList{"&Undo", "&Redo"}));
    EXPECT_EQ(menuOf(bar, "&Help"), nullptr);

    ZStudioHost::hostActions()->clear();
    gLevel = 0;
    ASSERT_EQ(ZStudio::recordAction(ZUtils::make<LevelAction>().get()), ZUtils::kSuccess);
    ASSERT_EQ(gLevel, 1);
    edit->actions()[0]->trigger();
    EXPECT_EQ(gLevel, 0);
    edit->actions()[1]->trigger();
    EXPECT_EQ(gLevel, 1);
    ZStudioHost::hostActions()->clear();
}

TEST(DialogBase, HelpOnWindowNeedsAHelpPath)
{
    ToolDialog bare;
    bare.buildMenus(ZStudio::DialogBase::kHelpOnWindow);
    ASSERT_NE(menuOf(bare.dialogMenuBar(), "&Help"), nullptr);
    EXPECT_TRUE(itemsOf(menuOf(bare.dialogMenuBar(), "&Help")).isEmpty());

    ToolDialog helped;
    ASSERT_EQ(helped.setHelpPath("zstudio/scene/meshdataeditor"), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::helpPathOf(&helped), "zstudio/scene/meshdataeditor");
    helped.buildMenus(ZStudio::DialogBase::kAllMenus);
    EXPECT_EQ(itemsOf(menuOf(helped.dialogMenuBar(), "&Help")),
              (QStringList{"&Contents", "Help on window", "&About zstudio"}));
    EXPECT_EQ(itemsOf(menuOf(helped.dialogMenuBar(), "&Edit")).size(), 2);
}

TEST(DialogBase, OneMenuBarAboveTheContents)
{
    ToolDialog dialog;
    QMenuBar* first = dialog.dialogMenuBar();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dialog.dialogMenuBar(), first);
    EXPECT_EQ(dialog.findChildren<QMenuBar*>().size(), 1);
    EXPECT_EQ(dialog.layout()->menuBar(), first);
    // Building twice adds to the same menus.
    dialog.buildMenus(ZStudio::DialogBase::kEditUndo);
    dialog.buildMenus(ZStudio::DialogBase::kEditRedo);
    EXPECT_EQ(itemsOf(menuOf(first, "&Edit")), (QStringList{"&Undo", "&Redo"}));
}

TEST(DialogBase, ADialogWithoutLayoutGetsNoMenuBar)
{
    ToolDialog dialog(false);
    ZTest::LogRecorder log;
    EXPECT_EQ(dialog.dialogMenuBar(), nullptr);
    EXPECT_EQ(log.count("Dialog has no layout - cannot create a menu bar."), 1u);
    EXPECT_EQ(dialog.buildMenus(ZStudio::DialogBase::kAllMenus), ZUtils::kSuccess);
    EXPECT_TRUE(dialog.findChildren<QMenuBar*>().isEmpty());
}

TEST(DialogBase, DurationsReadAsPeopleWriteThem)
{
    const std::pair<float, const char*> cases[] = {
        {59.0f, "59.000 secs"}, {59.5f, "01:00"}, {61.2f, "01:02"}, {3600.0f, "1:00:00"}, {0.25f, "0.250 secs"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ZStudio::DialogBase::formatDuration(seconds), text) << seconds;
}

} // namespace
