// The building loader: building databases written with the object store under the data
// folder, found for the chunk or its nearest ancestor above level 0, only for texture
// group 4 from level 6 on; the buildings in the chunk's part of the database's chunk
// collected with that chunk's key; and templates that are not a format of four integer
// conversions, or names that leave the data folder, refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BuildingLoader.h"
#include "ChunkRuntimeImpl.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetBuilding.h"
#include "planettest/PrivateRoot.h"
#include "zio/BinaryCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// The tests write small building databases into a private root, ask the loader for one chunk's
// buildings and compare the result, positions and keys with what was written. writeBuildings puts
// a file where fileOf says the loader looks for that key, so both sides have to form names from
// the same template: group 4, level 6 (3, 1) gives buildings4_l06_x0003_y0001.z2. load then makes
// the asset, waits for its task and flattens the collector into plain values. The results are told
// apart: kFalse when no usable database is found, kFailure when the loader has no template to
// search with.
constexpr const char* kTemplate = "buildings%d_l%02d_x%04d_y%04d.z2";

// The test framework builds a new fixture for each test, so database files and a changed template
// never carry over from one test to the next.
class BuildingLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(std::filesystem::path(mRoot.path()) / "data");
        ASSERT_EQ(mRoot.result(), ZUtils::kSuccess);
        ASSERT_EQ(mLoader->setDestinationName(HV::kBuildingsKey), ZUtils::kSuccess);
        ASSERT_EQ(mLoader->setDestinationCategory(HV::kBuildingsCategory), ZUtils::kSuccess);
        ASSERT_EQ(mLoader->setDataNameTemplate(kTemplate), ZUtils::kSuccess);
    }

    // The database file of the key under the data folder.
    std::string fileOf(const ChunkKey& key) const
    {
        char name[96];
        // The buffer is long enough for any key: 18 fixed characters and four integers of at most
        // 11 make 62, plus the terminator. The casts give %d the int it requires.
        snprintf(name, sizeof name, kTemplate, int(key.group), int(key.level), int(key.x), int(key.y));
        return mRoot.path() + "/data/" + name;
    }
    // Writes a building database at the path with buildings at the positions.
    static void writeBuildings(const std::string& path, const std::vector<ZMath::Vec2<float>>& positions)
    {
        // The database is closed when this function returns, so load never meets a file that is
        // still open for writing here.
        ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database) << path;
        for (const ZMath::Vec2<float>& position : positions) {
            Ptr<HV::PlanetBuilding> building;
            ASSERT_EQ(database->createObject(0, nullptr, HV::kPlanetBuildingClass, HV::PlanetBuilding::kIID,
                                             building.putVoid()),
                      ZUtils::kSuccess);
            building->setPosition(position);
        }
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    // The chunk's buildings made to the end: their positions and keys.
    struct Loaded {
        // Stays kFailure when the chunk has no asset under the destination name and category, so
        // that case cannot pass for an empty but finished load.
        ZUtils::Result result = ZUtils::kFailure;
        bool collector = false;
        std::vector<ZMath::Vec2<float>> positions;
        std::vector<ChunkKey> keys;
    };
    Loaded load(const ChunkKey& key)
    {
        // A new runtime for every call, so a second load of the same key runs the loader again
        // with its present template instead of meeting the earlier asset.
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(nullptr, key, 0u, nullptr);
        EXPECT_EQ(mLoader->makeAsset(static_cast<HV::AssetLibrary*>(chunk.get())), ZUtils::kSuccess);
        Ptr<HV::AssetHandle> asset;
        EXPECT_EQ(chunk->getAsset(HV::kBuildingsCategory, HV::kBuildingsKey, asset.put()), ZUtils::kSuccess);
        Loaded loaded;
        if (!asset)
            return loaded;
        Ptr<HV::TaskHandle> task;
        EXPECT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
        if (task) {
            EXPECT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
        }
        Ptr<ZUtils::Unknown> data;
        // The data is examined whatever the result, because the tests expect a collector with
        // kFalse and kFailure too.
        loaded.result = asset->getData(data.put());
        Ptr<ZUtils::UnknownCollector> buildings;
        loaded.collector = data && ZUtils::succeeded(buildings.query(data.get()));
        ZUtils::Unknown* item = nullptr;
        uint32_t fetched = 0;
        while (buildings && buildings->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
            Ptr<ZUtils::Unknown> held;
            // Takes over the reference that next handed out, so the item is released at the end of
            // the turn, also when it is skipped as no building.
            held.attach(item);
            Ptr<HV::PlanetBuilding> building;
            if (ZUtils::failed(building.query(item)))
                continue;
            ZMath::Vec2<float> position;
            building->getPosition(&position);
            loaded.positions.push_back(position);
            // The key is copied, since the pointer belongs to a building that may be gone after
            // this turn. A collected building must therefore have a key.
            loaded.keys.push_back(*building->getChunkKey());
        }
        return loaded;
    }

    PlanetTest::PrivateRoot mRoot;
    Ptr<HV::PlanetBuildingLoader> mLoader{HV::kPlanetBuildingLoaderClass};
};

TEST_F(BuildingLoaderTest, OnlyGroupFourFromLevelSixLooksForBuildings)
{
    // Every case gets a database under its own key, so a kFalse comes from the group or level and
    // not from a missing file. Level 6 is the lowest that looks.
    const struct {
        ChunkKey key;
        bool looks;
    } cases[] = {{{3, 8, 10, 10}, false}, {{4, 5, 10, 10}, false}, {{4, 0, 0, 0}, false}, {{4, 6, 10, 10}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key.group << " " << c.key.level);
        writeBuildings(fileOf(c.key), {{0.5f, 0.5f}});
        const Loaded loaded = load(c.key);
        EXPECT_TRUE(loaded.collector) << "a collector whatever the end";
        EXPECT_EQ(loaded.result, c.looks ? ZUtils::kSuccess : ZUtils::kFalse);
        EXPECT_EQ(loaded.positions.size(), c.looks ? 1u : 0u);
    }
}

TEST_F(BuildingLoaderTest, AChunkWithoutADatabaseTakesItsPartOfTheNearestAncestors)
{
    // Level 8 (13, 6) lies in level 6 (3, 1) at x 0.25-0.5, y 0.5-0.75.
    const ChunkKey key{4, 8, 13, 6}, grandparent{4, 6, 3, 1};
    // Two positions are opposite corners of the chunk's part and one is inside; 0.51 is just past
    // its right bound and 0.49 just short of its lower y bound. The bounds are exact in binary, so
    // the corner comparisons do not depend on rounding.
    writeBuildings(fileOf(grandparent), {{0.25f, 0.5f}, {0.3f, 0.6f}, {0.5f, 0.75f}, {0.51f, 0.6f}, {0.3f, 0.49f}});
    // The parent is (6, 3), which has no file. Were this one read in its place, its building would
    // lie on the corner of the chunk's part there, x 0.5-1 and y 0-0.5, and would show up in the
    // result.
    writeBuildings(fileOf({4, 7, 7, 2}), {{0.5f, 0.5f}}) /* a sibling of the parent */;
    const Loaded loaded = load(key);
    EXPECT_EQ(loaded.result, ZUtils::kSuccess);
    const std::vector<ZMath::Vec2<float>> inside = {{0.25f, 0.5f}, {0.3f, 0.6f}, {0.5f, 0.75f}};
    EXPECT_EQ(loaded.positions, inside) << "bounds included";
    // The key names the chunk whose database held the building, not the chunk asked for, and the
    // positions stay in that chunk's coordinates.
    for (const ChunkKey& given : loaded.keys)
        EXPECT_EQ(given, grandparent);

    // The neighbour to the right shares the edge at x 0.5.
    const Loaded neighbour = load({4, 8, 14, 6});
    // Column 14 is 3 x 4 + 2, so this chunk's part spans x 0.5-0.75. A building on a shared edge
    // is collected for both chunks, and a caller that joins neighbours meets it twice.
    EXPECT_NE(std::find(neighbour.positions.begin(), neighbour.positions.end(), ZMath::Vec2<float>(0.5f, 0.75f)),
              neighbour.positions.end());
}

TEST_F(BuildingLoaderTest, LevelZeroIsNeverSearched)
{
    // Six levels up, 20 / 64 and 33 / 64 both round down to 0, so this file belongs to the chunk's
    // own ancestor.
    writeBuildings(fileOf({4, 0, 0, 0}), {{0.5f, 0.5f}});
    const Loaded loaded = load({4, 6, 20, 33});
    EXPECT_EQ(loaded.result, ZUtils::kFalse);
    EXPECT_TRUE(loaded.collector);
    EXPECT_TRUE(loaded.positions.empty());
}

TEST_F(BuildingLoaderTest, WithoutADestinationOrATemplateTheTaskFailsBeforeAnySearch)
{
    // With the database in place, the failure cannot be put down to a missing file, which would
    // give kFalse.
    writeBuildings(fileOf({4, 6, 1, 1}), {{0.5f, 0.5f}});
    ASSERT_EQ(mLoader->setDataNameTemplate(""), ZUtils::kSuccess);
    Loaded loaded = load({4, 6, 1, 1});
    EXPECT_EQ(loaded.result, ZUtils::kFailure);
    EXPECT_TRUE(loaded.collector);
    EXPECT_TRUE(loaded.positions.empty());
}

TEST_F(BuildingLoaderTest, TemplatesAreFormatsOfFourIntegersWhoseNamesStayInTheDataFolder)
{
    // Too few conversions, too many, and three of the wrong kind. The name is formatted with four
    // integers, so a fifth conversion would read an argument never passed, %s would take an
    // integer for a pointer and %n would write through one.
    const char* refused[] = {"b%d_%d_%d.z2", "b%d_%d_%d_%d_%d.z2", "b%s_%d_%d_%d.z2", "b%d_%d_%d_%n.z2",
                             "b%x_%d_%d_%d.z2"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_EQ(mLoader->setDataNameTemplate(text), ZUtils::kInvalidData);
        EXPECT_STREQ(mLoader->getDataNameTemplate(), kTemplate) << "unchanged";

        // Stored by a writer that checked nothing: refused when read.
        const std::string bytes = ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
            // The fields follow the order in which persist reads them; the size leaves out the
            // terminator, which the value's length adds back.
            uint32_t name = 1, category = 2, size = uint32_t(strlen(text));
            codec->codeSymbol("name", &name);
            codec->codeSymbol("category", &category);
            codec->beginGroup("datanametemplate");
            codec->codeUInt32("size", &size);
            codec->codeString("value", size + 1, const_cast<char*>(text));
            return codec->endGroup("datanametemplate");
        });
        // A fresh loader, so the check of its template below shows that nothing of the refused
        // text was kept.
        auto read = ZUtils::make<HV::BuildingLoaderImpl>();
        EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                      [&](ZIO::Codec* codec) { return read->persist(codec, 1); }),
                  ZUtils::kInvalidData);
        EXPECT_STREQ(read->getDataNameTemplate(), "");
    }

    // A name that climbs out of the data folder, and a database linked from outside it.
    writeBuildings(mRoot.path() + "/escaped4_06_0001_0001.z2", {{0.5f, 0.5f}});
    // The setter accepts this, as its form is right; the formatted name,
    // ../escaped4_06_0001_0001.z2, reaches the file just written, and only the load turns it away.
    ASSERT_EQ(mLoader->setDataNameTemplate("../escaped%d_%02d_%04d_%04d.z2"), ZUtils::kSuccess);
    EXPECT_EQ(load({4, 6, 1, 1}).result, ZUtils::kFalse);
    ASSERT_EQ(mLoader->setDataNameTemplate(kTemplate), ZUtils::kSuccess);
    // Here the name itself stays in the data folder and only the link's target lies outside, so
    // looking at the name alone would not be enough.
    ASSERT_EQ(symlink((mRoot.path() + "/escaped4_06_0001_0001.z2").c_str(), fileOf({4, 6, 1, 1}).c_str()), 0);
    EXPECT_EQ(load({4, 6, 1, 1}).result, ZUtils::kFalse);
}

TEST_F(BuildingLoaderTest, TheStoredFormKeepsDestinationAndTemplate)
{
    const std::string bytes = ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        return static_cast<HV::BuildingLoaderImpl*>(mLoader.get())->persist(codec, 1);
    });
    auto read = ZUtils::make<HV::BuildingLoaderImpl>();
    ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return read->persist(codec, 1); }),
              ZUtils::kSuccess);
    EXPECT_EQ(read->getDestinationName(), HV::kBuildingsKey);
    EXPECT_EQ(read->getDestinationCategory(), HV::kBuildingsCategory);
    EXPECT_STREQ(read->getDataNameTemplate(), kTemplate);
    // The same bytes that were just read successfully, so the version number alone decides.
    EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return read->persist(codec, 2); }),
              ZUtils::kFailure)
        << "version 1 only";
}

} // namespace
