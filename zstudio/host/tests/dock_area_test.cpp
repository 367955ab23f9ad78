// The host's dock area as an editor uses it: a pane placed in the main window as a
// dock widget named after it, its title followed when the pane sends the change, found
// by name, refused twice, and taken out again with its widget left to the pane; a pane
// given before the window exists placed when it comes.
#include <string>

#include <QDockWidget>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"
#include "zstudiohost/MainWindow.h"
#include "zutils/Implement.h"

namespace {

// A pane as the editors' dock-pane base keeps one: its name, title and widget, the title
// change sent from the pane.
class TestPane final : public HostTest::LabelPane {
public:
    TestPane(const char* name, const char* title) : LabelPane(name, "tools"), mTitle(title) {}

    ZUtils::Result getPersistInfo(ZUtils::UUID*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kNotImplemented; }
    const char* getTitle() override { return mTitle.c_str(); }
    ZUtils::Result setTitle(const char* title) override
    {
        mTitle = title;
        ZMessage::CMessage message;
        ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
        ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
        if (!message || !text || !messages)
            return ZUtils::kFailure;
        text->setText(title);
        message->setType(ZStudio::kDockTitleChangedMessage);
        message->setInterfaceId(ZStudio::DockPane::kIID);
        message->addObjectField(ZStudio::kDockTitleField, text.get());
        return messages->send(static_cast<ZStudio::DockPane*>(this), nullptr, message.get());
    }

private:
    std::string mTitle;
};

TEST(HostDockArea, PlacesAPaneFollowsItsTitleAndGivesItsWidgetBack)
{
    ZStudioHost::MainWindow window;
    ZUtils::Ptr<ZStudio::DockArea> area(ZStudio::kDockAreaClass);
    ASSERT_TRUE(area);
    ZUtils::Ptr<TestPane> pane = ZUtils::make<TestPane>("zstudio:test:ToolPane", "Tools");
    ASSERT_EQ(area->addPane(pane.get()), ZUtils::kSuccess);
    EXPECT_EQ(area->addPane(pane.get()), ZUtils::kInvalidData) << "placed once";
    EXPECT_EQ(area->addPane(nullptr), ZUtils::kInvalidData);
    auto* dock = window.findChild<QDockWidget*>("zstudio:test:ToolPane");
    ASSERT_TRUE(dock);
    EXPECT_EQ(dock->windowTitle(), "Tools");
    EXPECT_EQ(dock->widget(), pane->label());
    EXPECT_EQ(window.dockWidgetArea(dock), Qt::RightDockWidgetArea);

    pane->setTitle("Renamed tools");
    EXPECT_EQ(dock->windowTitle(), "Renamed tools");
    ZUtils::Ptr<ZStudio::DockPane> found;
    ASSERT_EQ(area->findPane("zstudio:test:ToolPane", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<ZStudio::DockPane*>(pane.get()));
    EXPECT_EQ(area->findPane("zstudio:test:Other", found.put()), ZUtils::kFailure);
    EXPECT_FALSE(found);

    const QPointer<QLabel> label = pane->label();
    ASSERT_EQ(area->removePane(pane.get()), ZUtils::kSuccess);
    EXPECT_FALSE(window.findChild<QDockWidget*>("zstudio:test:ToolPane"));
    ASSERT_TRUE(label) << "the widget is the pane's";
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(area->removePane(pane.get()), ZUtils::kFailure);
    EXPECT_EQ(area->getPaneCount(), 0u);
}

TEST(HostDockArea, APaneGivenBeforeTheWindowIsPlacedWhenItComes)
{
    ZUtils::Ptr<ZStudio::DockArea> area(ZStudio::kDockAreaClass);
    ZUtils::Ptr<TestPane> pane = ZUtils::make<TestPane>("zstudio:test:EarlyPane", "Early");
    ASSERT_TRUE(area);
    ASSERT_EQ(area->addPane(pane.get()), ZUtils::kSuccess);
    const QPointer<QLabel> label = pane->label();
    {
        ZStudioHost::MainWindow window;
        auto* dock = window.findChild<QDockWidget*>("zstudio:test:EarlyPane");
        ASSERT_TRUE(dock);
        EXPECT_EQ(dock->widget(), pane->label());
    }
    ASSERT_TRUE(label) << "the window that went left the widget to the pane";
    EXPECT_EQ(area->removePane(pane.get()), ZUtils::kSuccess);
}

} // namespace
