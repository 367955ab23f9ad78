// A command as a control of a page: the command executor makes its handler, a button
// that shows the command's text and tip, is checkable for an on/off command, and runs
// the command with the selection when clicked; a command that cannot be done says so.
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsscene/NodeEditor.h"
#include "zsscene/ProgramEditors.h"
#include "zstudiohosttest/StoredDatabase.h"

namespace {

void writeLensOnly(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ASSERT_TRUE(writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID));
}

// The handler of the command of the class as a control in `page`; null when none is made.
ZUtils::Ptr<ZStudio::ControlHandler> commandControl(const ZUtils::UUID& commandClass, QWidget* page)
{
    ZUtils::Ptr<ZStudio::Control> control;
    ZUtils::Ptr<ZStudio::ControlHandler> handler;
    if (ZUtils::failed(control.create(commandClass)) || !control ||
        ZUtils::failed(control->createHandler(ZStudio::widgetParent(page).get(), handler.put())))
        return {};
    return handler;
}

class CommandControls : public HostTest::WindowOnDatabaseTest {};

TEST_F(CommandControls, AnOnOffCommandIsACheckableButtonThatRunsOnTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(open("lens.zml2", writeLensOnly));
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "lens", "Camera"));
    QWidget page;
    ZUtils::Ptr<ZStudio::ControlHandler> handler = commandControl(ZStudio::kSetOriginCommandClass, &page);
    ASSERT_TRUE(handler);
    auto* button = qobject_cast<QPushButton*>(static_cast<QWidget*>(handler->getWidget()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), &page);
    EXPECT_EQ(button->text(), "Set As Origin");
    EXPECT_TRUE(button->isCheckable());
    EXPECT_TRUE(button->isEnabled());
    ZUtils::Ptr<ZStudio::Control> control;
    EXPECT_EQ(handler->getControl(control.put()), ZUtils::kSuccess);
    EXPECT_TRUE(control);

    ZUtils::Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass);
    ASSERT_TRUE(origin);
    QTest::mouseClick(button, Qt::LeftButton);
    ZUtils::Ptr<ZStudio::Entry> set;
    origin->getOrigin(set.put());
    ASSERT_TRUE(set) << "the click did not run the command on the selected camera";
    EXPECT_STREQ(set->getName(), "lens");
    origin->setOrigin(nullptr);
}

TEST_F(CommandControls, APushCommandThatCannotBeDoneSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(open("lens.zml2", writeLensOnly));
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "lens", "Camera"));
    QWidget page;
    ZUtils::Ptr<ZStudio::ControlHandler> handler = commandControl(ZStudio::kShaderProfileRebuildCommandClass, &page);
    ASSERT_TRUE(handler);
    auto* button = qobject_cast<QPushButton*>(static_cast<QWidget*>(handler->getWidget()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Rebuild a ShaderProfile");
    EXPECT_EQ(button->toolTip(), "Rebuild a ShaderProfile");
    EXPECT_EQ(button->objectName(), "zstudio:scene:shaderprofile.rebuild");
    EXPECT_FALSE(button->isCheckable());
    // The selected camera is no shader profile.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window.statusBar()->currentMessage(), "\"Rebuild a ShaderProfile\" could not be done.");
    // The handler goes with its button.
    QPointer<QPushButton> watched(button);
    handler.reset();
    EXPECT_TRUE(watched.isNull());
}

} // namespace

namespace {

// The host's menu-bar builder: menus by title, made once; an item shows its command's
// key and runs the command; nothing before it has a menu bar.
TEST(MenuBarBuilders, FillAMenuBarWithCommandsThatShowTheirKeys)
{
    ZUtils::Ptr<ZStudio::MenuBarBuilder> builder(ZStudio::kMenuBarBuilderClass);
    ASSERT_TRUE(builder);
    ZUtils::Ptr<ZStudio::Command> rebuild;
    ASSERT_EQ(rebuild.create(ZStudio::kShaderProfileRebuildCommandClass), ZUtils::kSuccess);
    EXPECT_EQ(builder->addCommand("&Tools", rebuild.get(), nullptr, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(builder->attach(nullptr), ZUtils::kInvalidData);
    QMenuBar bar;
    ASSERT_EQ(builder->attach(&bar), ZUtils::kSuccess);
    ASSERT_EQ(builder->addMenu("&Tools"), ZUtils::kSuccess);
    ASSERT_EQ(builder->addCommand("&Tools", rebuild.get(), nullptr, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(builder->addCommand("&Tools", rebuild.get(), nullptr, "Rebuild"), ZUtils::kSuccess);
    ASSERT_EQ(bar.actions().size(), 1) << "one menu of the title";
    QMenu* tools = bar.actions()[0]->menu();
    ASSERT_NE(tools, nullptr);
    QStringList texts;
    for (QAction* action : tools->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Rebuild a ShaderProfile\tCtrl+F7", "Rebuild\tCtrl+F7"}));
}

} // namespace
