// Planet buildings: a new building, the setters that mark a stored building modified,
// the position in a descendant chunk, and the stored form with its mesh.
#include <gtest/gtest.h>

#include "PlanetBuildingImpl.h"
#include "planettest/StoredObject.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using Position = ZMath::Vec2<float>;
using ZUtils::Ptr;

TEST(PlanetBuilding, ANewBuildingHasNoMeshAndTheUnsetKey)
{
    Ptr<HV::PlanetBuilding> building(HV::kPlanetBuildingClass);
    ASSERT_TRUE(building);
    Ptr<ZScene::Mesh> mesh;
    EXPECT_EQ(building->getMesh(mesh.put()), ZUtils::kFailure);
    EXPECT_FALSE(mesh);
    EXPECT_EQ(*building->getChunkKey(), ChunkKey{});
}

TEST(PlanetBuilding, OnlyChangesOfMeshAndPositionMarkAStoredBuildingModified)
{
    // Mesh and position are set first, so that the cases below have stored values to repeat or to
    // change.
    PlanetTest::StoredObject<HV::PlanetBuilding> building(HV::kPlanetBuildingClass);
    ASSERT_TRUE(building.stored);
    Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
    building->setMesh(mesh.get());
    building->setPosition(Position(0.75f, 0.25f));

    HV::PlanetBuilding* b = building.object.get();
    // All cases act on the same building. Those repeating the present values stand before those
    // changing them, and the last field says whether a modified mark is expected.
    PlanetTest::expectModifiedMarks(
        building.stored.get(),
        {
            {"the same position", [b] { b->setPosition(Position(0.75f, 0.25f)); }, false},
            {"the same mesh", [b, &mesh] { b->setMesh(mesh.get()); }, false},
            {"a chunk key",
             [b] {
                 b->setChunkKey(ChunkKey{1, 2, 3, 0});
             },
             false},
            {"one component of the position", [b] { b->setPosition(Position(0.75f, 0.5f)); }, true},
            {"no mesh", [b] { b->setMesh(nullptr); }, true},
        });
    // The key was taken over even though setting it left no mark.
    EXPECT_EQ(*building->getChunkKey(), (ChunkKey{1, 2, 3, 0}));
}

// Each level down doubles the position and subtracts 1 where the chunk's coordinate is odd. From
// (0.75, 0.25) in chunk x 10, y 20, the child 21, 40 gives x = 1.5 - 1 = 0.5 and y = 0.5. Its
// child 42, 81 then gives x = 1.0 and y = 1.0 - 1 = 0. Results outside 0 to 1 are valid and mean
// that the building lies beside the chunk.
TEST(PlanetBuilding, ThePositionInADescendantChunk)
{
    auto building = ZTest::make<HV::PlanetBuildingImpl>(nullptr);
    building->setPosition(Position(0.75f, 0.25f));
    building->setChunkKey(ChunkKey{4, 6, 10, 20});
    const struct {
        ChunkKey key;
        Position position;
    } cases[] = {
        {{4, 6, 10, 20}, {0.75f, 0.25f}}, {{4, 7, 21, 40}, {0.5f, 0.5f}}, // x odd, y even
        {{4, 8, 42, 81}, {1.0f, 0.0f}},                                   // x even (left half), y odd (lower half)
        {{4, 7, 20, 41}, {1.5f, -0.5f}},                                  // a child the building is not in
        {{9, 6, 10, 20}, {0.75f, 0.25f}},                                 // groups are not compared
    };
    for (const auto& c : cases) {
        // No case expects -1, so an output that was never written fails the comparison.
        Position position(-1.0f, -1.0f);
        ASSERT_EQ(building->getPositionInChunk(c.key, &position), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(position.x, c.position.x) << c.key.level << " " << c.key.x << " " << c.key.y;
        EXPECT_FLOAT_EQ(position.y, c.position.y) << c.key.level << " " << c.key.x << " " << c.key.y;
    }
    Position untouched(-1.0f, -1.0f);
    // Level 5 with x 5, y 10 is the parent of the building's chunk. Only the chunk itself and
    // deeper levels have an answer, and a failure leaves the output as it was.
    EXPECT_EQ(building->getPositionInChunk(ChunkKey{4, 5, 5, 10}, &untouched), ZUtils::kFailure);
    EXPECT_EQ(untouched.x, -1.0f);
}

TEST(PlanetBuilding, TheMeshAndPositionAreStoredAndLaterVersionsRefused)
{
    auto building = ZTest::make<HV::PlanetBuildingImpl>(nullptr);
    Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
    building->setMesh(mesh.get());
    building->setPosition(Position(0.125f, 0.875f));
    building->setChunkKey(ChunkKey{1, 2, 3, 0});
    // Both codecs run through the same persist method, so binary and XML must give back the same
    // fields.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(static_cast<ZIO::Persistent*>(building.get()), codec);
        Ptr<HV::PlanetBuilding> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        Position position;
        read->getPosition(&position);
        // 0.125 and 0.875 are exact as floats, so no tolerance is needed.
        EXPECT_EQ(position.x, 0.125f);
        EXPECT_EQ(position.y, 0.875f);
        Ptr<ZScene::Mesh> readMesh;
        EXPECT_EQ(read->getMesh(readMesh.put()), ZUtils::kSuccess);
        EXPECT_TRUE(readMesh);
        EXPECT_EQ(*read->getChunkKey(), ChunkKey{}) << "the key is not stored";
    }
    // These bytes are written as version 1 and are complete. The failure below therefore comes
    // from the version 2 passed on reading, not from missing data.
    const std::string bytes =
        ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return building->persist(c, 1); });
    ASSERT_FALSE(bytes.empty());
    auto later = ZTest::make<HV::PlanetBuildingImpl>(nullptr);
    EXPECT_EQ(
        ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes, [&](ZIO::Codec* c) { return later->persist(c, 2); }),
        ZUtils::kFailure);
}

} // namespace
