// Buildings read from a building database and drawn by the building renderer on the
// OpenGL device offscreen, read back and written as "buildings.png" to be looked at.
// The view and projection are the identity, so the planet's unit of length is the
// frame's half width: each building's square footprint faces the camera where its
// point on the planet's surface lies.
#include <gtest/gtest.h>

#include <string>

#include "BuildingDoubles.h"
#include "BuildingRendererImpl.h"
#include "RendererDoubles.h"
#include "planet/PlanetBuilding.h"
#include "task/Task.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zmath/Color.h"
#include "zrender/RenderContext.h"
#include "zrendertest/UnlitShader.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using OpenGLTest::Rgba;
using ZUtils::Ptr;

constexpr Rgba kClear = {0, 0, 64, 255};

// A square footprint of the half edge in the mesh's x-z plane (the building's up is its
// y axis), in one colour.
Ptr<ZScene::Mesh> footprint(float half, const Rgba& colour)
{
    Ptr<ZScene::IndexedMeshData> data(ZScene::CMeshData::kCLSID);
    data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    data->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
    const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t v = data->addVertex();
        data->setVertexField(v, ZScene::kSemanticPosition, 0, ZMath::Vec3<float>(corners[i][0], 0.0f, corners[i][1]));
        data->setVertexField(v, ZScene::kSemanticColor, 0, ZMath::Color4b(colour[0], colour[1], colour[2], colour[3]));
    }
    data->addTriangle(0, 1, 2);
    data->addTriangle(0, 2, 3);
    Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
    mesh->addMeshData(data.get());
    return mesh;
}

class BuildingDrawing : public OpenGLTest::OpenGLDeviceTest {
protected:
    // Writes the buildings' database: red and green footprints in chunk (2, 3, 1, 1).
    void writeDatabase()
    {
        ZStore::CDatabase database(uri().c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        for (const auto& [position, colour] :
             {std::pair{ZMath::Vec2<float>(0.25f, 0.5f), kRed}, std::pair{ZMath::Vec2<float>(0.75f, 0.5f), kGreen}}) {
            Ptr<HV::PlanetBuilding> building;
            ASSERT_EQ(database->createObject(0, nullptr, HV::kPlanetBuildingClass, HV::PlanetBuilding::kIID,
                                             building.putVoid()),
                      ZUtils::kSuccess);
            building->setMesh(footprint(0.2f, colour).get());
            building->setPosition(position);
        }
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    // The database's buildings, stamped with their chunk's key, each mesh data given the
    // unlit shader.
    std::vector<Ptr<HV::PlanetBuilding>> readDatabase()
    {
        ZStore::CDatabase database(uri().c_str(), ZStore::ReadOnly);
        EXPECT_TRUE(database);
        std::vector<Ptr<HV::PlanetBuilding>> buildings;
        Ptr<ZStore::EnumOID> ids;
        if (!database || ZUtils::failed(database->enumObjectsOfClass(HV::kPlanetBuildingClass, ids.put())) || !ids)
            return buildings;
        auto shader = ZTest::make<ZRenderTest::UnlitShader>(device.get());
        uint32_t oid = 0, fetched = 0;
        while (ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
            Ptr<HV::PlanetBuilding> building;
            EXPECT_EQ(database->getObject(oid, HV::PlanetBuilding::kIID, building.putVoid()), ZUtils::kSuccess);
            building->setChunkKey(kChunk);
            Ptr<ZScene::Mesh> mesh;
            Ptr<ZUtils::UnknownCollector> parts;
            EXPECT_EQ(building->getMesh(mesh.put()), ZUtils::kSuccess);
            mesh->getMeshDatas(parts.put());
            parts->reset();
            ZUtils::Unknown* item = nullptr;
            while (parts->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
                Ptr<ZUtils::Unknown> held;
                held.attach(item);
                Ptr<ZScene::MeshData> part;
                part.query(item);
                part->setShader(shader.get());
            }
            buildings.push_back(building);
        }
        return buildings;
    }
    std::string uri() const { return "file://" + mFolder.path() + "/Earth_buildings.z2"; }

    static constexpr Rgba kRed = {255, 0, 0, 255};
    static constexpr Rgba kGreen = {0, 255, 0, 255};
    static constexpr ChunkKey kChunk{2, 3, 1, 1};
    ZTest::TempFolder mFolder;
};

TEST_F(BuildingDrawing, EachStoredBuildingDrawsItsFootprintWhereItsSurfacePointLies)
{
    writeDatabase();
    const auto buildings = readDatabase();
    ASSERT_EQ(buildings.size(), 2u);

    // The planet puts the position's x = 0.25 at 0.6 left of the centre and x = 0.75 at
    // 0.6 right of it, both tilted towards the camera, on a sphere of radius 1.
    auto planet = ZTest::make<PlanetTest::PlanetWithChunks>();
    planet->initialRadius = 1.0f;
    planet->place = [](const ZMath::Vec2<float>& position) {
        return ZMath::Vec4f(position.x < 0.5f ? -0.6f : 0.6f, 0.0f, 0.8f, 0.0f);
    };
    ZUtils::CUnknownCollector list;
    for (const auto& building : buildings) {
        ZUtils::Unknown* item = building.get();
        list->add(1, &item);
    }
    auto chunk = ZTest::make<PlanetTest::BuildingChunk>(kChunk);
    chunk->buildings = ZTest::make<PlanetTest::MapHandleDouble>(list.get(), ZUtils::kSuccess);
    planet->chunks.push_back(Ptr<HV::ChunkRuntime>(chunk.get()));
    auto renderer = ZTest::make<HV::BuildingRendererImpl>(nullptr);
    renderer->setPlanet(planet.get());

    ZRender::CRenderContext context;
    context->setRenderer(device.get());
    clear(ZDraw::Vec4f(0.0f, 0.0f, 0.25f, 1.0f));
    ASSERT_EQ(context->render(renderer.get()), ZUtils::kSuccess);
    const OpenGLTest::Frame drawn = readFrame();
    writePng(drawn, "buildings.png");

    // Footprints of half edge 0.2 seen at a slant: 0.16 by 0.2 units around x = -0.6
    // (pixel 12.8) and x = 0.6 (pixel 51.2), that is about 5 pixels either way.
    const uint32_t cy = kHeight / 2;
    EXPECT_EQ(drawn.at(13, cy), kRed) << "the building at x 0.25 stands left";
    EXPECT_EQ(drawn.at(11, cy + 3), kRed);
    EXPECT_EQ(drawn.at(51, cy), kGreen) << "the building at x 0.75 stands right";
    EXPECT_EQ(drawn.at(53, cy - 3), kGreen);
    for (const auto& [x, y] : {std::pair{32u, cy}, {13u, cy + 9}, {21u, cy}, {43u, cy}, {1u, 1u}})
        EXPECT_EQ(drawn.at(x, y), kClear) << x << "," << y;
}

} // namespace
