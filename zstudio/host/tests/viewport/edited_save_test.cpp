// The demo scene drawn in the viewport, renamed and the rename undone, then saved: the
// zone's stored object is what it was. Drawing makes the zone a render list of its own
// (the file holds an empty reference), and that list is not written.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QTest>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "HostTestSupport.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/TestSupport.h"

namespace {

// The stored entry of the object of that name in an XML database, "" when there is none.
std::string storedEntry(const std::string& path, const std::string& name)
{
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t named = text.find("<string name=\"value\">" + name + "</string>");
    const size_t begin = named == std::string::npos ? named : text.rfind("<entry>", named);
    const size_t end = begin == std::string::npos ? begin : text.find("</entry>", named);
    return end == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

TEST(EditedSave, AnUndoneRenameOfTheDrawnDemoSceneLeavesItsZoneAsItWas)
{
    ZTest::TempFolder folder;
    const std::string database = folder / "demo.zml2";
    std::filesystem::copy_file(Z_DEMO_SCENE, database);
    const std::string before = storedEntry(database, "demoZone");
    ASSERT_NE(before.find("className=\"ZScene::CZone\""), std::string::npos) << before;

    ZStudioHost::MainWindow window;
    window.show();
    std::string problem;
    ASSERT_TRUE(window.openDatabase(database, &problem)) << problem;
    auto* viewport = window.findChild<ZStudioHost::SceneViewport*>("viewport");
    ASSERT_TRUE(viewport);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->drawnCount() >= 3; }, 30000));
    ZStudioHost::hostActions()->clear();
    ASSERT_NO_FATAL_FAILURE(
        HostTest::renameInPlace(window, HostTest::itemOf(window, "redSphere"), QStringLiteral("renamedSphere")));
    ASSERT_NE(HostTest::entryNamed("renamedSphere"), nullptr);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_NE(HostTest::entryNamed("redSphere"), nullptr);
    ASSERT_TRUE(window.save(&problem)) << problem;

    const std::string after = storedEntry(database, "demoZone");
    EXPECT_EQ(after.find("AABBTree"), std::string::npos) << "the render list made to draw was written";
    EXPECT_EQ(after, before);
}

} // namespace
