// The console's "optimizecontainer" on a stored scene: fewer transforms and zones, every
// vertex where it was in the world, the skin turned into a skin holder, the tool
// metadata rebuilt, and a database that opens again; misuse refused.
#include <gtest/gtest.h>

#include <math.h>

#include "OptimizerTestScene.h"
#include "SceneToolsTestSupport.h"
#include "zscene/Node.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/SkinHolder.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"
#include "ztoolmeta/ToolMeta.h"

namespace {

using ZTest::HostRun;
using ZUtils::Ptr;

// The limit for the sum of the differences on x, y and z, not for each axis: 0.00003 on all three
// gives 0.00009 and passes, 0.00004 gives 0.00012 and fails.
constexpr float kEpsilon = 1e-4f;

// A snapshot of a scene in plain values. It keeps no reference to the database, so the one taken
// before the command can be compared with the one taken after it.
struct Stored {
    OptimizerTest::Counts counts;
    std::map<std::string, std::vector<ZMath::Vec3<float>>> vertices;
};

// Opens the file, takes the snapshot and disconnects again, so that the shell host can work on the
// same file and the next call reads what was stored. It returns a value, so it uses EXPECT, as a
// fatal ASSERT needs a void function.
Stored readScene(const std::string& path)
{
    Stored stored;
    Ptr<ZStore::Database> database = SceneToolsTest::openDatabase(path);
    EXPECT_TRUE(database) << path;
    auto scene = SceneToolsTest::named<ZScene::Container>(database.get(), "scene");
    EXPECT_TRUE(scene) << "the database opens with its scene";
    if (scene) {
        stored.counts = OptimizerTest::countNodes(scene.get());
        stored.vertices = OptimizerTest::worldVertices(scene.get());
    }
    // The container is released before its database is disconnected.
    scene = nullptr;
    ZStore::CDatabaseManager manager;
    if (database)
        manager->disconnect(database.get());
    return stored;
}

TEST(SceneOptimizerCommand, OptimizesTheStoredSceneAndKeepsEveryVertexInPlace)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "scene.zml2";
    OptimizerTest::writeScene(path);
    const Stored before = readScene(path);
    // Pins the starting scene, since the numbers expected later only mean something against it: 6
    // transforms less base, arm, hip and knee leave 2.
    ASSERT_EQ(before.counts.transforms, 6u);
    ASSERT_EQ(before.counts.zones, 2u);
    ASSERT_EQ(before.counts.skins, 1u);
    ASSERT_EQ(before.vertices.size(), 3u);

    // The scene file is also the output database, so the command's result replaces the scene at
    // the path read before.
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=scene.zml2", "-c=optimizecontainer scene"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Stored after = readScene(path);
    // base merged into arm, arm baked into the box, hip and knee left unused by the
    // skin holder; the inner zone folded into the scene.
    EXPECT_EQ(after.counts.transforms, 2u) << run.output;
    EXPECT_EQ(after.counts.zones, 1u) << run.output;
    EXPECT_EQ(after.counts.skins, 0u) << run.output;
    EXPECT_EQ(after.counts.skinHolders, 1u) << run.output;
    EXPECT_EQ(after.counts.meshes, before.counts.meshes);
    ASSERT_EQ(after.vertices.size(), before.vertices.size());
    // Goes by the names found before the command. With the equal map sizes checked above, no
    // vertex list can be lost, added or renamed unnoticed.
    for (const auto& [name, points] : before.vertices) {
        SCOPED_TRACE(name);
        auto found = after.vertices.find(name);
        ASSERT_NE(found, after.vertices.end());
        // The counts must agree before the loop uses the same index in both lists.
        ASSERT_EQ(found->second.size(), points.size());
        for (size_t v = 0; v < points.size(); ++v) {
            const ZMath::Vec3<float>& was = points[v];
            const ZMath::Vec3<float>& is = found->second[v];
            EXPECT_LT(fabsf(was.x - is.x) + fabsf(was.y - is.y) + fabsf(was.z - is.z), kEpsilon)
                << "vertex " << v << " was (" << was.x << ", " << was.y << ", " << was.z << "), is (" << is.x << ", "
                << is.y << ", " << is.z << ")";
        }
    }

    // The holder bears the skin's name; the quad took the zone's; the metadata knows the
    // holder and no longer the joints.
    Ptr<ZStore::Database> database = SceneToolsTest::openDatabase(path);
    ASSERT_TRUE(database);
    auto holder = SceneToolsTest::named<ZScene::SkinHolder>(database.get(), "figure:SkinHolder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->getLevelCount(), 1u);
    EXPECT_TRUE(SceneToolsTest::named<ZScene::Mesh>(database.get(), "inner"));
    EXPECT_FALSE(SceneToolsTest::named<ZScene::Node>(database.get(), "hip"));
    ZToolMeta::CDatabaseMeta meta;
    ASSERT_TRUE(meta);
    meta->setDatabase(database.get());
    // The scene and its metadata are in the same file, so one database serves as both.
    meta->setMetaDatabase(database.get());
    ASSERT_TRUE(meta->hasMeta());
    EXPECT_TRUE(meta->isUpToDate());
    ZUtils::UUID databaseId{};
    database->getDatabaseId(&databaseId);
    Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(holder.get()), ZUtils::kSuccess);
    Ptr<ZToolMeta::ObjectMeta> record;
    // A record is found by the pair of database id and oid, so the holder's oid has to come from
    // its Storable interface first.
    EXPECT_EQ(meta->findObjectMeta(databaseId, stored->getOid(), record.put()), ZUtils::kSuccess);
    EXPECT_TRUE(record) << "the holder has a record";
    // From here on everything that refers to the database is let go, the metadata first, before
    // the disconnect at the end.
    meta->setDatabase(nullptr);
    meta = ZToolMeta::CDatabaseMeta();
    holder = nullptr;
    stored = nullptr;
    record = nullptr;
    ZStore::CDatabaseManager manager;
    manager->disconnect(database.get());
}

TEST(SceneOptimizerCommand, RefusesMisuse)
{
    ZTest::TempFolder folder;
    OptimizerTest::writeScene(folder / "scene.zml2");
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    };
    // In turn: no container name, one name too many, no output database, and a name that is not in
    // the scene. The third differs from a correct call only in the missing -o=.
    const Case cases[] = {
        {{"--mode=edit", "-o=scene.zml2", "-c=optimizecontainer"}, "Usage: optimizecontainer <container_name>"},
        {{"--mode=edit", "-o=scene.zml2", "-c=optimizecontainer scene inner"}, "Usage: optimizecontainer"},
        {{"--mode=edit", "scene.zml2", "-c=optimizecontainer scene"},
         "Output database must be provided to run this command\n"},
        {{"--mode=edit", "-o=scene.zml2", "-c=optimizecontainer nosuch"}, "Container not found: nosuch\n"},
    };
    for (const Case& c : cases) {
        HostRun run = ZTest::runShellHost(folder.path(), c.arguments);
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.arguments.back() << "\n" << run.output;
    }
    // Nothing was changed.
    Ptr<ZStore::Database> database = SceneToolsTest::openDatabase(folder / "scene.zml2");
    ASSERT_TRUE(database);
    // A successful run removes the joint "hip", as the test above shows, so finding it here means
    // that none of the four calls optimized the scene.
    EXPECT_TRUE(SceneToolsTest::named<ZScene::Node>(database.get(), "hip"));
    ZStore::CDatabaseManager manager;
    manager->disconnect(database.get());
}

} // namespace
