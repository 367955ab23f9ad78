// The demo scene drawn in the viewport, renamed and the rename undone, then saved: every
// stored object is what it was. Drawing makes the zone a render list of its own (the
// file holds an empty reference), and that list is not written; the cascade shadows set
// the light-matrix provider's frustum for each slice they draw, and that is not written
// either.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QTest>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "HostTestSupport.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/TestSupport.h"

namespace {

// The stored object entries of an XML database in file order, the header left out (it
// names where the file was saved).
std::vector<std::string> storedEntries(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> entries;
    const std::string open = "<entry>", close = "</entry>";
    for (size_t begin = text.find(open); begin != std::string::npos; begin = text.find(open, begin)) {
        const size_t end = text.find(close, begin);
        if (end == std::string::npos)
            break;
        entries.push_back(text.substr(begin, end + close.size() - begin));
        begin = end;
    }
    return entries;
}

// The entry of the object of that name, "" when there is none.
std::string entryNamed(const std::vector<std::string>& entries, const std::string& name)
{
    for (const std::string& entry : entries)
        if (entry.find("<string name=\"value\">" + name + "</string>") != std::string::npos)
            return entry;
    return std::string();
}

TEST(EditedSave, AnUndoneRenameOfTheDrawnDemoSceneLeavesEveryObjectAsItWas)
{
    ZTest::TempFolder folder;
    const std::string database = folder / "demo.zml2";
    std::filesystem::copy_file(Z_DEMO_SCENE, database);
    const std::vector<std::string> before = storedEntries(database);
    ASSERT_NE(entryNamed(before, "demoZone").find("className=\"ZScene::CZone\""), std::string::npos);
    ASSERT_NE(entryNamed(before, "cascadeLightMatrix").find("className=\"ZRender::CLightMatrixProvider\""),
              std::string::npos);

    ZStudioHost::MainWindow window;
    window.show();
    ZStudioHost::SceneViewport* viewport = nullptr;
    ASSERT_NO_FATAL_FAILURE(HostTest::openAndDraw(window, database, 3, 30000, &viewport));
    ZStudioHost::hostActions()->clear();
    ASSERT_NO_FATAL_FAILURE(
        HostTest::renameInPlace(window, HostTest::itemOf(window, "redSphere"), QStringLiteral("renamedSphere")));
    ASSERT_NE(HostTest::entryNamed("renamedSphere"), nullptr);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    ASSERT_NE(HostTest::entryNamed("redSphere"), nullptr);
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;

    const std::vector<std::string> after = storedEntries(database);
    EXPECT_EQ(entryNamed(after, "demoZone").find("AABBTree"), std::string::npos)
        << "the render list made to draw was written";
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "entry " << i + 1 << " of the saved file";
}

} // namespace
