// The roads of a chunk: road databases written with the object store under the data
// folder, found for the chunk or its nearest ancestor above level 0, an ancestor's
// roads cut to the chunk's square, roads no wider than half a texel left out, and a
// database that resolves outside the data folder left unread.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChunkRoads.h"
#include "ChunkRuntimeImpl.h"
#include "PlanetImpl.h"
#include "planet/PlanetDetailRoadSpline.h"
#include "task/Task.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// Wider than half a texel of any chunk here.
constexpr float kWide = 1e6f;

// What the last cut was asked.
struct Cut {
    float rect[4] = {};
    float pixelSize = 0.0f, scale = 0.0f;
    uint32_t width = 0, height = 0;
    int calls = 0;
};

// The road class of the roads' own library stands in here: its points and width are
// stored; a cut records what it was asked and gives one piece of the road's width.
class RoadDouble final : public ZUtils::ImplementAggregatable<HV::PlanetDetailRoadSpline, ZIO::Persistent> {
public:
    explicit RoadDouble(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setPointCount(uint32_t count) override
    {
        points.resize(count);
        return ZUtils::kSuccess;
    }
    uint32_t getPointCount() override { return uint32_t(points.size()); }
    ZUtils::Result setPoint(uint32_t index, const ZMath::Vec3<float>& point) override
    {
        points.at(index) = point;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getPoint(uint32_t index, ZMath::Vec3<float>* point) override
    {
        *point = points.at(index);
        return ZUtils::kSuccess;
    }
    uint32_t getSegmentCount() override { return points.empty() ? 0 : uint32_t(points.size() - 1); }
    ZUtils::Result setRoadWidth(float value) override
    {
        width = value;
        return ZUtils::kSuccess;
    }
    float getRoadWidth() override { return width; }
    ZUtils::Result clipToRect(const float rect[4], float pixelSize, uint32_t targetWidth, uint32_t targetHeight,
                              float scale, ZUtils::UnknownCollector** out) override
    {
        std::copy(rect, rect + 4, sCut.rect);
        sCut.pixelSize = pixelSize;
        sCut.scale = scale;
        sCut.width = targetWidth;
        sCut.height = targetHeight;
        ++sCut.calls;
        ZUtils::CUnknownCollector pieces;
        auto piece = ZUtils::make<RoadDouble>(nullptr);
        piece->width = width;
        piece->points = {{0, 0, 0}, {1, 1, 0}};
        ZUtils::Unknown* item = static_cast<HV::PlanetDetailRoadSpline*>(piece.get());
        pieces->add(1, &item);
        *out = pieces.detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        info->clsid = HV::kPlanetDetailRoadSplineClass;
        info->version = 4;
        return ZUtils::kSuccess;
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override
    {
        size_t count = points.size();
        ZUtils::Result result = codec->beginGroup("splinepoints");
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("size", &count);
        if (ZUtils::succeeded(result) && codec->isReading())
            points.resize(count);
        for (size_t i = 0; ZUtils::succeeded(result) && i < count; ++i)
            result = codec->codeVec3f("element", &points[i]);
        if (ZUtils::succeeded(result))
            result = codec->endGroup("splinepoints");
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("roadwidth", &width);
        return result;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    std::vector<ZMath::Vec3<float>> points;
    float width = 2.0f;
    static inline Cut sCut;
};

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RoadDouble>> sRoad(HV::kPlanetDetailRoadSplineClass,
                                                                                     "HV::CPlanetDetailRoadSpline",
                                                                                     "PlanetDetailRoadSpline",
                                                                                     "planet_datacreators_tests");

class ChunkRoads : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(std::filesystem::path(mRoot.path()) / "data");
        const char* root = mUris->getRoot();
        mOldRoot = root ? root : "";
        ASSERT_EQ(mUris->setRoot(mRoot.path().c_str()), ZUtils::kSuccess);
        ASSERT_EQ(mPlanet->buildRootNodes(), ZUtils::kSuccess);
        ASSERT_EQ(mDestination->initialise(64, 64, Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatL8).get()),
                  ZUtils::kSuccess);
        RoadDouble::sCut = Cut{};
    }
    void TearDown() override
    {
        if (!mOldRoot.empty())
            mUris->setRoot(mOldRoot.c_str());
    }

    // Writes the database of roads of these widths (a width below 0: a road of one
    // point) at the URI and closes it.
    static void writeRoads(const std::string& uri, const std::vector<float>& widths)
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database) << uri;
        for (float width : widths) {
            Ptr<HV::PlanetDetailRoadSpline> road;
            ASSERT_EQ(database->createObject(0, nullptr, HV::kPlanetDetailRoadSplineClass,
                                             HV::PlanetDetailRoadSpline::kIID, road.putVoid()),
                      ZUtils::kSuccess);
            road->setPointCount(width < 0 ? 1 : 2);
            road->setPoint(0, ZMath::Vec3<float>(0.1f, 0.2f, 0.0f));
            if (width >= 0)
                road->setPoint(1, ZMath::Vec3<float>(0.9f, 0.7f, 0.0f));
            road->setRoadWidth(width < 0 ? 50.0f : width);
        }
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZUtils::Result load(const ChunkKey& key, std::vector<Ptr<HV::PlanetDetailRoadSpline>>& roads)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), key, 0u, nullptr);
        return HV::loadChunkRoads(chunk.get(), mDestination.get(), roads);
    }
    // Metres per texel of the 64-texel map of a chunk at the level.
    float pixelSize(uint32_t group, uint32_t level) { return mPlanet->getChunkEdgeLength(group, level) / 64.0f; }
    std::string path(const std::string& name) const { return mRoot.path() + "/" + name; }

    ZTest::TempFolder mRoot;
    ZIO::CURIManager mUris;
    std::string mOldRoot;
    Ptr<HV::PlanetImpl> mPlanet = ZUtils::make<HV::PlanetImpl>(nullptr);
    Ptr<HV::Texture> mDestination{HV::kSystemTextureClass};
};

TEST_F(ChunkRoads, TheURINamesTheChunkUnderTheDataFolder)
{
    EXPECT_EQ(HV::roadDatabaseURI({3, 7, 12, 34}), "root:/data/Earth_roads3_l07_x0012_y0034.z2");
}

TEST_F(ChunkRoads, AnAncestorsRoadsAreCutToTheChunksSquareAndNarrowOnesLeftOut)
{
    // Level 5 (x 5, y 2) under level 4 (2, 1) under level 3 (1, 0).
    const float half = pixelSize(2, 5) * 0.5f;
    writeRoads(HV::roadDatabaseURI({2, 3, 1, 0}), {half, std::nextafter(half, 1e9f), 8.0f * half, -1.0f, 0.0f});
    std::vector<Ptr<HV::PlanetDetailRoadSpline>> roads;
    ASSERT_EQ(load({2, 5, 5, 2}, roads), HV::kTaskNotFinished);
    ASSERT_EQ(roads.size(), 2u) << "half a texel, one point and no width are left out";
    EXPECT_FLOAT_EQ(roads[0]->getRoadWidth(), std::nextafter(half, 1e9f));
    EXPECT_FLOAT_EQ(roads[1]->getRoadWidth(), 8.0f * half);
    const Cut& cut = RoadDouble::sCut;
    EXPECT_EQ(cut.calls, 2);
    EXPECT_FLOAT_EQ(cut.rect[0], 0.25f);
    EXPECT_FLOAT_EQ(cut.rect[1], 0.5f);
    EXPECT_FLOAT_EQ(cut.rect[2], 0.5f);
    EXPECT_FLOAT_EQ(cut.rect[3], 0.75f);
    EXPECT_FLOAT_EQ(cut.pixelSize, 2.0f * half);
    EXPECT_EQ(std::make_pair(cut.width, cut.height), std::make_pair(64u, 64u));
    EXPECT_FLOAT_EQ(cut.scale, mPlanet->getChunkEdgeLength(2, 3)) << "metres per unit of the ancestor's square";
}

TEST_F(ChunkRoads, TheChunksOwnRoadsAreNotCut)
{
    writeRoads(HV::roadDatabaseURI({2, 5, 5, 2}), {kWide});
    writeRoads(HV::roadDatabaseURI({2, 4, 2, 1}), {kWide, kWide});
    std::vector<Ptr<HV::PlanetDetailRoadSpline>> roads;
    ASSERT_EQ(load({2, 5, 5, 2}, roads), HV::kTaskNotFinished);
    ASSERT_EQ(roads.size(), 1u) << "the nearest database only";
    EXPECT_EQ(RoadDouble::sCut.calls, 0);
    EXPECT_EQ(roads[0]->getPointCount(), 2u);
}

TEST_F(ChunkRoads, WithoutARoadTheChunkHasNone)
{
    writeRoads(HV::roadDatabaseURI({1, 0, 0, 0}), {kWide});
    writeRoads(HV::roadDatabaseURI({1, 2, 3, 3}), {});
    const struct {
        const char* what;
        ChunkKey key;
    } cases[] = {
        {"level 0 has no road database", {1, 0, 0, 0}},
        {"no database above level 0", {1, 3, 0, 0}},
        {"a database without roads", {1, 3, 7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Ptr<HV::PlanetDetailRoadSpline>> roads;
        EXPECT_EQ(load(c.key, roads), ZUtils::kSuccess);
        EXPECT_TRUE(roads.empty());
    }
}

TEST_F(ChunkRoads, ADatabaseOutsideTheDataFolderIsNotRead)
{
    // The chunk's own database links to one outside the data folder: the parent's is
    // read instead.
    writeRoads("root:/elsewhere.z2", {kWide, kWide, kWide});
    writeRoads(HV::roadDatabaseURI({2, 4, 2, 1}), {kWide});
    ASSERT_EQ(symlink(path("elsewhere.z2").c_str(), path("data/Earth_roads2_l05_x0005_y0002.z2").c_str()), 0);
    std::vector<Ptr<HV::PlanetDetailRoadSpline>> roads;
    ASSERT_EQ(load({2, 5, 5, 2}, roads), HV::kTaskNotFinished);
    EXPECT_EQ(roads.size(), 1u);
    EXPECT_EQ(RoadDouble::sCut.calls, 1) << "the parent's road cut to the chunk";
}

} // namespace
