// The main window's tool bar: after the host's own buttons come those the handlers give
// through UIBuilder (their create tools, the clip import), each with its command's icon
// (its text when the icon has no picture), running its command when clicked; the host's item list refuses what is no
// command.
#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "ToolBarItems.h"
#include "zsdescriptions/HostServices.h"
#include "zsscene/CreateTools.h"
#include "zstudiohost/MainWindow.h"

namespace {

TEST(HostToolBar, TheHandlersButtonsFollowTheHostsAndRunTheirCommands)
{
    ZStudioHost::MainWindow window;
    window.show();
    auto* tools = window.findChild<QToolBar*>("tools");
    ASSERT_NE(tools, nullptr);
    QStringList texts;
    for (QAction* action : tools->actions())
        texts << (action->isSeparator() ? QString() : action->text());
    ASSERT_GE(texts.size(), 6);
    EXPECT_EQ(texts.mid(0, 5), (QStringList{"&Open...", "&Save", "&Undo", "&Redo", ""}));
    for (const char* given : {"Import Clip...", "Create Light", "Create SpotLight", "Create Sound", "Create Microphone",
                              "Create ParticleSource", "Create Region"})
        EXPECT_TRUE(texts.contains(given)) << given << " in " << texts.join("|").toStdString();

    // A click on the light's button makes its create tool the viewport's current one.
    QAction* light = nullptr;
    for (QAction* action : tools->actions())
        if (action->text() == "Create Light")
            light = action;
    ASSERT_NE(light, nullptr);
    ZUtils::Ptr<ZStudio::Tool> tool(ZStudio::kCreateLightToolClass);
    ASSERT_TRUE(tool);
    EXPECT_FALSE(tool->isActive());
    auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(light));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(tool->isActive());
    ZUtils::Ptr<ZStudio::ToolService> service(ZStudio::kToolServiceClass);
    ASSERT_TRUE(service);
    service->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
}

TEST(HostToolBar, TheItemListHoldsCommandsOnlyAndMakesItsListsAsAsked)
{
    auto items = ZUtils::make<ZStudioHost::UIItemListImpl>();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->list(0), nullptr);
    ZUtils::Ptr<ZStudio::UIItemList> first;
    ASSERT_EQ(items->getSubList(0, first.put()), ZUtils::kSuccess);
    EXPECT_EQ(first.get(), static_cast<ZStudio::UIItemList*>(items->list(0)));
    ZUtils::Ptr<ZStudio::UIItemList> again;
    items->getSubList(0, again.put());
    EXPECT_EQ(again.get(), first.get()) << "one list at an index";
    ZUtils::Ptr<ZStudio::UIItemList> beyond;
    EXPECT_EQ(items->getSubList(ZStudioHost::UIItemListImpl::kMostLists, beyond.put()), ZUtils::kFailure);
    EXPECT_FALSE(beyond);
    // A list is no command.
    EXPECT_EQ(items->addItem(first.get(), 1, 0), ZUtils::kNoInterface);
    EXPECT_EQ(items->addItem(nullptr, 1, 0), ZUtils::kNoInterface);
    EXPECT_TRUE(items->commands().empty());
}

} // namespace
