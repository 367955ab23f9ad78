// The console's "meshtest" and "meshopt" commands on mesh data stored in a database
// file: the counts and cache figures printed, a shuffled grid reordered to fewer
// misses, and names that find nothing refused.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "zscenerenderables/MeshData.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/CreateStored.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::HostRun;
using ZScene::IndexedMeshData;
using ZUtils::Ptr;

// Writes "meshes.zml2" with "triangle" (one triangle over three vertices) and
// "grid" (a grid of 12 x 12 quads, its triangles shuffled).
void writeMeshes(const std::string& path)
{
    // The host is a separate process and sees only what reaches the file, so the meshes are
    // written here, flushed and disconnected before a test starts it.
    auto database = SceneToolsTest::openDatabase(path, ZStore::ReadWrite);
    ASSERT_TRUE(database);
    // Both meshes carry a position as their only vertex field, added here before any vertex is
    // set.
    auto create = [&](const char* name) {
        auto meshData = ZStoreTest::createStored<IndexedMeshData>(database.get(), name, ZScene::CMeshData::kCLSID);
        meshData->setRenderable(false);
        meshData->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        return meshData;
    };
    Ptr<IndexedMeshData> triangle = create("triangle");
    for (uint32_t v = 0; v < 3; ++v)
        triangle->setVertexField(v, ZScene::kSemanticPosition, 0, ZMath::Vec3<float>(float(v), float(v % 2), 0));
    triangle->addTriangle(0, 1, 2);

    // Gives 13 x 13 = 169 vertices, 2 x 12 x 12 = 288 triangles and 3 x 288 = 864 indices, the
    // counts the verbose test looks for.
    constexpr uint32_t n = 12;
    Ptr<IndexedMeshData> grid = create("grid");
    for (uint32_t y = 0; y <= n; ++y)
        for (uint32_t x = 0; x <= n; ++x)
            grid->setVertexField(y * (n + 1) + x, ZScene::kSemanticPosition, 0,
                                 ZMath::Vec3<float>(float(x), float(y), 0));
    // The fixed seed keeps the starting order, and so its number of misses, the same from run to
    // run.
    for (const auto& t : SceneToolsTest::shuffledGridTriangles(n, 11))
        grid->addTriangle(t[0], t[1], t[2]);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    ZStore::CDatabaseManager manager;
    // Lets go of the database before the host opens the same file.
    manager->disconnect(database.get());
}

// The figures of the last "cache hits" line at or after `from`.
struct Figures {
    // -1 marks a figure that was not printed, since 0 is a real result: one triangle has 0 hits.
    int hits = -1, misses = -1, efficiency = -1;
};
// Searches forward, so it reads the first figures line at or after `from`; to reach a later line,
// a caller passes a position beyond the earlier one. Without such a line all figures stay -1.
Figures figuresAfter(const std::string& output, size_t from)
{
    Figures figures;
    size_t at = output.find("cache hits ", from);
    if (at != std::string::npos)
        sscanf(output.c_str() + at, "cache hits %d, misses %d, efficiency %d%%", &figures.hits, &figures.misses,
               &figures.efficiency);
    return figures;
}

TEST(MeshCacheCommands, MeshTestReportsCountsAndCacheFigures)
{
    ZTest::TempFolder folder;
    writeMeshes(folder / "meshes.zml2");
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "meshes.zml2", "-c=meshtest triangle"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("vertex count 3, triangle count 1, vertex index count 3\n"), std::string::npos)
        << run.output;
    // Each of the three indices names a vertex not used before, so none can hit: 0 hits, 3 misses.
    EXPECT_NE(run.output.find("cache hits 0, misses 3, efficiency 0%\n"), std::string::npos) << run.output;

    // The command takes exactly one name; with none or two it must print no figures at all.
    for (const char* line : {"-c=meshtest", "-c=meshtest triangle grid"}) {
        run = ZTest::runShellHost(folder.path(), {"--mode=edit", "meshes.zml2", line});
        EXPECT_EQ(run.output.find("cache hits"), std::string::npos) << line << "\n" << run.output;
    }
}

TEST(MeshCacheCommands, MeshOptLowersTheMissesThatMeshTestReports)
{
    ZTest::TempFolder folder;
    writeMeshes(folder / "meshes.zml2");
    HostRun before = ZTest::runShellHost(folder.path(), {"--mode=edit", "meshes.zml2", "-c=meshtest grid"});
    Figures shuffled = figuresAfter(before.output, 0);
    // Also stops the test when no figures were printed, as misses would then be -1.
    ASSERT_GT(shuffled.misses, 0) << before.output;

    // Both commands run in one host, so meshtest measures the order that meshopt has just made.
    // meshopt gets no name here, and the grid must be reordered all the same.
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=meshes.zml2", "-c=meshopt;meshtest grid"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Figures ordered = figuresAfter(run.output, 0);
    // Each index is either a hit or a miss, so the sum is the index count, and reordering
    // triangles must not change it.
    EXPECT_EQ(ordered.hits + ordered.misses, shuffled.hits + shuffled.misses) << run.output;
    // The misses must fall below half: from 600, say, to 299 or fewer.
    EXPECT_LT(ordered.misses * 2, shuffled.misses) << run.output;
    EXPECT_EQ(run.output.find("grid: vertex count"), std::string::npos) << "quiet unless verbose";

    // Stored: a new run reads the new order back.
    HostRun again = ZTest::runShellHost(folder.path(), {"--mode=edit", "meshes.zml2", "-c=meshtest grid"});
    EXPECT_EQ(figuresAfter(again.output, 0).misses, ordered.misses) << again.output;
}

TEST(MeshCacheCommands, VerboseMeshOptPrintsTheFiguresThatMeshTestThenReports)
{
    ZTest::TempFolder folder;
    writeMeshes(folder / "meshes.zml2");
    HostRun run = ZTest::runShellHost(folder.path(),
                                      {"--mode=edit", "--verbose", "-o=meshes.zml2", "-c=meshopt grid;meshtest grid"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t named = run.output.find("grid: vertex count 169, triangle count 288, vertex index count 864\n");
    ASSERT_NE(named, std::string::npos) << run.output;
    Figures printed = figuresAfter(run.output, named);
    // The inner search finds the line meshopt printed, and starting one character past it the
    // outer search finds the next, which is meshtest's. Without the + 1 the same line would be
    // compared with itself.
    size_t tested = run.output.find("cache hits", run.output.find("cache hits", named) + 1);
    ASSERT_NE(tested, std::string::npos) << run.output;
    Figures measured = figuresAfter(run.output, tested);
    EXPECT_EQ(printed.hits, measured.hits) << run.output;
    EXPECT_EQ(printed.misses, measured.misses) << run.output;
}

TEST(MeshCacheCommands, MeshOptStopsAtANameThatFindsNothing)
{
    ZTest::TempFolder folder;
    writeMeshes(folder / "meshes.zml2");
    // The first name exists and the second doesn't, so one good name must not turn the whole
    // command into a success.
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=meshes.zml2", "-c=meshopt triangle nosuch"});
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Can't find mesh named nosuch\n"), std::string::npos) << run.output;
}

} // namespace
