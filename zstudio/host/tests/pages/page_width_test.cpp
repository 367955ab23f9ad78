// At the window's size on a 1600x975 screen, the page of a transform (the widest of the
// demo scene's pages) fits the page area: the area needs no horizontal scroll bar.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostTestSupport.h"
#include "PropertyView.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

TEST(PageWidth, ATransformsPageFitsThePageAreaAt1600By975)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "demo.zml2";
    std::filesystem::copy_file(Z_DEMO_SCENE, path);
    ZStudioHost::MainWindow window;
    window.resize(1600, 975);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    for (const char* name : {"redPlace", "cameraPlace"}) {
        SCOPED_TRACE(name);
        window.selectItem(HostTest::itemOf(window, name));
        QCoreApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(window.properties()->parentWidget()->parentWidget());
        ASSERT_TRUE(area);
        EXPECT_LE(window.properties()->minimumSizeHint().width(), area->viewport()->width());
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    }
}

} // namespace
