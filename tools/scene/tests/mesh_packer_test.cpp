// The mesh packer on meshes stored in a database: mesh data of one shader class
// merged into one with a copied "-packed" shader class, an atlas of their diffuse
// maps with each part's rectangle in Texture 1, and mesh data it cannot pack left in
// the mesh as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenetools/MeshPacker.h"
#include "zscenetools/TextureCreator.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/CreateStored.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ZScene::IndexedMeshData;
using ZUtils::Ptr;

class MeshPacking : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the database
    // and the mesh without checking them again. The packer and the texture creator work on the
    // same database, in which the textures, shaders and mesh data are stored too.
    void SetUp() override
    {
        database = SceneToolsTest::openDatabase(folder / "meshes.zml2", ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ASSERT_TRUE(packer);
        packer->setDatabase(database.get());
        textures->setDatabase(database.get());
        ASSERT_EQ(database->createObject(0, "mesh", ZScene::CMesh::kCLSID, ZScene::Mesh::kIID, mesh.putVoid()),
                  ZUtils::kSuccess);
    }

    template <class T>
    Ptr<T> create(const ZUtils::UUID& classId, const char* name)
    {
        return ZStoreTest::createStored<T>(database.get(), name, classId);
    }

    // The name serves twice, as the name of the stored object and as the class name. The packer's
    // "-packed" name is checked against the class name, so a class without one would not do here.
    Ptr<ZRender::ProfileShaderClass> shaderClass(const char* name)
    {
        auto made = create<ZRender::ProfileShaderClass>(ZRender::CProfileShaderClass::kCLSID, name);
        made->setClassName(ZUtils::CSymbolManager()->intern(name));
        return made;
    }

    // `diffuse` may be null, which gives an untextured shader.
    Ptr<ZRender::SimpleShader> shader(const char* name, ZRender::ShaderClass* of, ZRender::Texture* diffuse)
    {
        auto made = create<ZRender::SimpleShader>(ZRender::CSimpleShader::kCLSID, name);
        made->setShaderClass(of);
        made->setDiffuseMap(diffuse);
        return made;
    }

    // Writes a square image into the test's folder and loads it through the texture creator. A
    // failure is recorded but does not stop the test, so the result may be null.
    Ptr<ZRender::MipMapTexture> texture(const char* file, uint32_t size, uint32_t tag)
    {
        SceneToolsTest::writePng(folder / file, size, size, tag);
        Ptr<ZRender::MipMapTexture> made;
        EXPECT_EQ(textures->getTexture((folder / file).c_str(), 0, made.put()), ZUtils::kSuccess) << file;
        return made;
    }

    // A quad of `vertices` vertices at x offset `at`, with Texture 0.
    Ptr<IndexedMeshData> quad(const char* name, ZRender::Shader* drawnWith, float at)
    {
        auto made = create<IndexedMeshData>(ZScene::CMeshData::kCLSID, name);
        made->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        made->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 0);
        for (uint32_t v = 0; v < 4; ++v) {
            made->setVertexField(v, ZScene::kSemanticPosition, 0,
                                 ZMath::Vec3<float>(at + float(v % 2), float(v / 2), 0));
            // The texture coordinates span 0 to 1 whatever `at` is; only the positions move.
            made->setVertexField(v, ZScene::kSemanticTexture, 0, ZMath::Vec2<float>(float(v % 2), float(v / 2)));
        }
        made->addTriangle(0, 1, 2);
        made->addTriangle(1, 3, 2);
        made->setShader(drawnWith);
        // Besides returning the quad, this adds it to the fixture's mesh, so the order of the
        // calls is the order of the mesh data there. Tests that only need the quad in the mesh
        // drop the returned pointer.
        mesh->addMeshData(made.get());
        return made;
    }

    // Asks the mesh anew on each call, so after packMesh the list shows what the mesh holds by
    // then.
    std::vector<Ptr<ZScene::MeshData>> meshDataOf()
    {
        Ptr<ZUtils::UnknownCollector> list;
        mesh->getMeshDatas(list.put());
        return ZUtils::objectsOf<ZScene::MeshData>(list.get());
    }

    // Members are destroyed in reverse order, so the mesh, both tools and the database go before
    // the folder that holds the database file. Moving the folder further down would remove it
    // while the database is still in use.
    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
    ZScene::CMeshPacker packer;
    ZScene::CTextureCreator textures;
    Ptr<ZScene::Mesh> mesh;
};

TEST_F(MeshPacking, MeshDataOfOneShaderClassBecomeOneWithTheirRectangles)
{
    auto lit = shaderClass("lit");
    auto stone = texture("stone.png", 16, 1);
    ASSERT_TRUE(stone);
    auto first = quad("first", shader("stoneShader", lit.get(), stone.get()).get(), 0);
    // The second shader has no texture, yet its quad shares a class with a textured one. It is
    // merged all the same and has to get a rectangle of its own in the atlas.
    auto second = quad("second", shader("plainShader", lit.get(), nullptr).get(), 2);

    ASSERT_EQ(packer->packMesh(mesh.get()), ZUtils::kSuccess);
    auto parts = meshDataOf();
    ASSERT_EQ(parts.size(), 1u);
    Ptr<IndexedMeshData> merged;
    merged.query(parts[0].get());
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->getVertexCount(), 8u);
    EXPECT_EQ(merged->getTriangleCount(), 4u);
    // The merged mesh data are stored under the name of the first part with ":packed" added.
    EXPECT_TRUE(SceneToolsTest::named<IndexedMeshData>(database.get(), "first:packed"));

    // Each part's vertices hold its texture's rectangle; the two do not overlap.
    ZMath::Vec4f a, b;
    // Vertices 0 to 3 come from the first quad and 4 to 7 from the second, so vertices 0 and 3
    // share a rectangle and 7 has the other.
    ASSERT_EQ(merged->getVertexField(0, ZScene::kSemanticTexture, 1, a), ZUtils::kSuccess);
    merged->getVertexField(7, ZScene::kSemanticTexture, 1, b);
    ZMath::Vec4f sameAsFirst;
    merged->getVertexField(3, ZScene::kSemanticTexture, 1, sameAsFirst);
    EXPECT_EQ(sameAsFirst[0], a[0]);
    EXPECT_GT(a[2], a[0]);
    EXPECT_GT(b[2], b[0]);
    // Two rectangles are apart when one ends before the other begins on at least one axis. With <=
    // they may touch, so (0, 0, 0.5, 1) and (0.5, 0, 1, 1) pass.
    EXPECT_TRUE(a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1]);

    Ptr<ZRender::Shader> packedShader;
    merged->getShader(packedShader.put());
    Ptr<ZRender::SimpleShader> simple;
    ASSERT_EQ(simple.query(packedShader.get()), ZUtils::kSuccess);
    Ptr<ZRender::Texture> atlas;
    simple->getDiffuseMap(atlas.put());
    EXPECT_TRUE(atlas);
    EXPECT_NE(atlas.get(), static_cast<ZRender::Texture*>(stone.get()));
    Ptr<ZRender::ShaderClass> packedClass;
    simple->getShaderClass(packedClass.put());
    Ptr<ZRender::ProfileShaderClass> profile;
    ASSERT_EQ(profile.query(packedClass.get()), ZUtils::kSuccess);
    // The names are compared as text, since a comparison of the pointers would say nothing about
    // the characters.
    EXPECT_STREQ(ZUtils::CSymbolManager()->name(profile->getClassName()), "lit-packed");
}

TEST_F(MeshPacking, UntexturedGroupsGetNoTextureBlockAndEachClassItsOwnMeshData)
{
    auto lit = shaderClass("lit"), flat = shaderClass("flat");
    // Quads a and c share the class lit although flat's b lies between them in the mesh. They
    // become one mesh data with 8 vertices and b one with 4: two parts and 12 vertices in all.
    quad("a", shader("aShader", lit.get(), nullptr).get(), 0);
    quad("b", shader("bShader", flat.get(), nullptr).get(), 2);
    quad("c", shader("cShader", lit.get(), nullptr).get(), 4);
    ASSERT_EQ(packer->packMesh(mesh.get()), ZUtils::kSuccess);
    auto parts = meshDataOf();
    ASSERT_EQ(parts.size(), 2u);
    uint32_t vertices = 0;
    for (const auto& part : parts) {
        Ptr<IndexedMeshData> merged;
        merged.query(part.get());
        ASSERT_TRUE(merged);
        uint8_t type = 0;
        // With no diffuse map in a group there is no atlas and no rectangle to store, so the
        // Texture 1 field must be absent.
        EXPECT_NE(merged->findField(ZScene::kSemanticTexture, 1, type), ZUtils::kSuccess);
        vertices += merged->getVertexCount();
    }
    EXPECT_EQ(vertices, 12u);
}

TEST_F(MeshPacking, WhatCannotBePackedStaysInTheMesh)
{
    ZTest::LogRecorder log;
    auto lit = shaderClass("lit"), shiny = shaderClass("shiny");
    auto glossy = shader("glossy", shiny.get(), nullptr);
    auto stone = texture("stone.png", 8, 1);
    // The specular map is the one thing that keeps this quad from being packed: its class, fields
    // and triangles are like those of the others.
    glossy->setSpecularMap(stone.get());
    auto kept = quad("glossyQuad", glossy.get(), 0);
    Ptr<ZScene::MeshData> plain(ZScene::CIntersectionMeshData::kCLSID);
    ASSERT_TRUE(plain);
    mesh->addMeshData(plain.get());
    quad("a", shader("aShader", lit.get(), nullptr).get(), 2);
    quad("b", shader("bShader", lit.get(), nullptr).get(), 4);

    ASSERT_EQ(packer->packMesh(mesh.get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Can't pack objects with specular maps, skipping."), 1u);
    EXPECT_EQ(log.count("Can't handle NonIndexedMeshData, skipping."), 1u);
    auto parts = meshDataOf();
    // The glossy quad, the intersection mesh data, and a and b merged into one make three.
    // Skipping a part does not make packMesh fail.
    ASSERT_EQ(parts.size(), 3u);
    // Compares addresses: a skipped part must be the same object as before, not a copy of it.
    auto holds = [&](ZScene::MeshData* wanted) {
        for (const auto& part : parts)
            if (part.get() == wanted)
                return true;
        return false;
    };
    EXPECT_TRUE(holds(kept.get()));
    EXPECT_TRUE(holds(plain.get()));
    EXPECT_EQ(kept->getVertexCount(), 4u);
}

TEST(MeshPackerAlone, RefusesToPackWithoutADatabase)
{
    // setDatabase is left out on purpose: the packer stores what it makes, so it must refuse
    // before it starts.
    ZScene::CMeshPacker packer;
    ASSERT_TRUE(packer);
    Ptr<ZScene::Mesh> mesh(ZScene::CMesh::kCLSID);
    ZTest::LogRecorder log;
    EXPECT_EQ(packer->packMesh(mesh.get()), ZUtils::kInvalidData);
}

TEST(PackMeshCommand, PacksTheMeshesItFindsAndReportsTheOthers)
{
    ZTest::TempFolder folder;
    {
        auto database = SceneToolsTest::openDatabase(folder / "meshes.zml2", ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<ZScene::Mesh> mesh;
        ASSERT_EQ(database->createObject(0, "mesh", ZScene::CMesh::kCLSID, ZScene::Mesh::kIID, mesh.putVoid()),
                  ZUtils::kSuccess);
        Ptr<ZRender::ProfileShaderClass> lit;
        database->createObject(0, "lit", ZRender::CProfileShaderClass::kCLSID, ZRender::ProfileShaderClass::kIID,
                               lit.putVoid());
        lit->setClassName(ZUtils::CSymbolManager()->intern("lit"));
        for (const char* name : {"a", "b"}) {
            Ptr<ZRender::SimpleShader> simple;
            database->createObject(0, (std::string(name) + "Shader").c_str(), ZRender::CSimpleShader::kCLSID,
                                   ZRender::SimpleShader::kIID, simple.putVoid());
            simple->setShaderClass(lit.get());
            Ptr<IndexedMeshData> meshData;
            database->createObject(0, name, ZScene::CMeshData::kCLSID, IndexedMeshData::kIID, meshData.putVoid());
            meshData->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
            // Three positions and one triangle are enough here: the shaders have no textures, and
            // the test only counts the triangles that arrive.
            for (uint32_t v = 0; v < 3; ++v)
                meshData->setVertexField(v, ZScene::kSemanticPosition, 0, ZMath::Vec3<float>(float(v), 0, 1));
            meshData->addTriangle(0, 1, 2);
            meshData->setShader(simple.get());
            mesh->addMeshData(meshData.get());
        }
        // The objects have to be in the file before the disconnect, as the host sees only what was
        // written there.
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        ZStore::CDatabaseManager()->disconnect(database.get());
    }
    // The unknown name comes first, so the run also shows that the command goes on to the next
    // mesh after a miss. The exit code still reports the failure, though one mesh was packed.
    ZTest::HostRun run =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=meshes.zml2", "-c=packmesh nosuch mesh"});
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Couldn't find Mesh 'nosuch', skipping.\n"), std::string::npos) << run.output;

    // Opened again to read what the other process stored. The name comes from a, the first part,
    // and the 2 triangles are one from a and one from b.
    auto database = SceneToolsTest::openDatabase(folder / "meshes.zml2");
    auto merged = SceneToolsTest::named<IndexedMeshData>(database.get(), "a:packed");
    ASSERT_TRUE(merged) << run.output;
    EXPECT_EQ(merged->getTriangleCount(), 2u);
}

} // namespace
