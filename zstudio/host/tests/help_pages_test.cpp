// The help pages: every help path the registered descriptions, the editor plug-ins'
// handlers, their help contents and the host's window parts name opens its own page in
// the host's help window, and F1 on a page's control opens the page's help.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "HelpCommands.h"
#include "HelpWindow.h"
#include "HostTestSupport.h"
#include "RegisteredClasses.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsscene/CameraEditor.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohosttest/StoredDatabase.h"

namespace {

// Makes one of every registered handler and description: their page descriptions
// name their help paths as they are made.
void makeEveryDescription()
{
    ZStudioHost::instancesOf<ZStudio::UUIDPlugin>();
    ZStudioHost::instancesOf<ZStudio::ClassDesc>();
    ZStudioHost::instancesOf<ZStudio::InterfaceDesc>();
    ZStudioHost::helpContents();
}

TEST(HostHelp, EveryHelpPathTheDescriptionsNameOpensItsOwnPage)
{
    ZStudioHost::MainWindow window;
    window.show();
    makeEveryDescription();
    const QStringList paths = ZStudioHost::namedHelpPaths();
    // The host's parts, the scene plug-in's contents and pages, the plan elements'.
    for (const char* expected :
         {"zstudio/host/objects", "zstudio/host/properties", "zstudio/host/viewport", "zstudio/scene/index",
          "zstudio/scene/camera", "zstudio/scene/ambientLight", "zstudio/scene/indexedmeshdata",
          "zstudio/scene/glslshaderprogram", "zstudio/scene/namespace", "zstudio/showplan/design/element",
          "zstudio/showplan/design/timeconnection"})
        EXPECT_TRUE(paths.contains(expected)) << expected;
    ZStudioHost::HelpWindow& help = ZStudioHost::HelpWindow::shared();
    for (const QString& path : paths) {
        // Files other tests bound by their full path are no help paths.
        if (QFileInfo(path).isAbsolute())
            continue;
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(ZStudioHost::openHelp(path));
        EXPECT_EQ(QFileInfo(help.shownFile()).canonicalFilePath(),
                  QFileInfo(ZStudioHost::HelpWindow::folder() + "/" + path + ".html").canonicalFilePath());
        EXPECT_FALSE(help.shownTitle().isEmpty());
        EXPECT_EQ(window.statusBar()->currentMessage(), "Help: " + help.shownTitle());
    }
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.objectName(), "help");
}

// What a help path names that is no page: nothing opens and the status bar says which.
TEST(HostHelp, APathWithoutAPageIsTold)
{
    ZStudioHost::MainWindow window;
    window.show();
    const std::pair<QString, QString> cases[] = {
        {"zstudio/scene/nosuchtype", "The help page \"zstudio/scene/nosuchtype\" could not be opened."},
        {"/nonexistent/page.html", "The help page \"/nonexistent/page.html\" could not be opened."},
        {"", "There is no help for this part of the window."},
    };
    for (const auto& [path, told] : cases) {
        EXPECT_FALSE(ZStudioHost::openHelp(path)) << path.toStdString();
        EXPECT_EQ(window.statusBar()->currentMessage(), told);
    }
}

TEST(HostHelp, TheHelpWindowFollowsLinksBetweenPages)
{
    ZStudioHost::HelpWindow& help = ZStudioHost::HelpWindow::shared();
    ASSERT_TRUE(ZStudioHost::openHelp("zstudio/scene/camera"));
    EXPECT_EQ(help.shownTitle(), "Camera");
    // The page's link back to the contents is followed inside the window.
    ASSERT_TRUE(help.showPage(ZStudioHost::HelpWindow::fileOf("zstudio/scene/index")));
    EXPECT_EQ(help.shownTitle(), "Scene Contents");
}

void writeLensCamera(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ASSERT_TRUE(writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID));
}

class HostPageHelp : public HostTest::WindowOnDatabaseTest {};

// F1 on a control of an object's page opens the help its page description names.
TEST_F(HostPageHelp, TheHelpKeyOnAPagesControlOpensThePagesHelp)
{
    ASSERT_NO_FATAL_FAILURE(open("camera.zml2", writeLensCamera));
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "lens", "Camera"));
    auto* front = HostTest::valueWidget<QDoubleSpinBox>(window, ZStudio::kCameraFrontClipKey, "number");
    ASSERT_NE(front, nullptr);
    QApplication::setActiveWindow(&window);
    front->setFocus();
    QTest::keyClick(front, Qt::Key_F1);
    EXPECT_EQ(window.statusBar()->currentMessage(), "Help: Camera");
    EXPECT_TRUE(ZStudioHost::HelpWindow::shared().shownFile().endsWith("/help/zstudio/scene/camera.html"));
}

} // namespace
