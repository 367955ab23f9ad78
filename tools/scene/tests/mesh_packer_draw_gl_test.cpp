// A packed mesh drawn on the OpenGL device offscreen: two quads with textures of
// their own, then their merged mesh data over the atlas with each vertex's texture
// coordinates remapped into its Texture 1 rectangle (as a shader of the packed class
// does), read back: the two frames are the same.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <vector>

#include "SceneToolsTestSupport.h"
#include "zmath/Color.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/RenderableContext.h"
#include "zscenetools/MeshPacker.h"
#include "zscenetools/TextureCreator.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/Symbol.h"

namespace OpenGLTest {
namespace {

using ZScene::IndexedMeshData;
using ZUtils::Ptr;

// The context a mesh node gives its mesh data: nothing to apply.
class PlainContext final : public ZUtils::Implement<ZRender::RenderableContext> {
public:
    // Both calls report success without touching the render context or the device, so what is
    // drawn depends on the mesh data and their shaders alone.
    ZUtils::Result applyContext(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result restoreContext(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
};

// Schedules its mesh data with a plain context.
class Root final : public ZUtils::Implement<ZRender::Renderable> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags) override
    {
        // The parts get the same context object, device, profile and flags, in the order of the
        // list. Their results are not looked at: a part that fails to schedule shows up as missing
        // pixels in the frame.
        for (ZRender::Renderable* part : parts)
            part->scheduleRender(context, device, profile, static_cast<ZRender::RenderableContext*>(meshContext.get()),
                                 flags);
        return ZUtils::kSuccess;
    }
    // The root draws nothing itself; it only passes its parts on in scheduleRender.
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    // Plain pointers without ownership: whoever fills the list keeps the mesh data alive until the
    // rendering is over.
    std::vector<ZRender::Renderable*> parts;
    Ptr<PlainContext> meshContext = ZUtils::make<PlainContext>();
};

// A quad over clip-space x from `left` to `left` + 1 and the full height, its
// texture coordinates from 0 to 1, white, drawn with `shader`.
void fillQuad(IndexedMeshData* meshData, float left, ZRender::Shader* shader)
{
    meshData->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    meshData->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 0);
    meshData->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
    for (uint32_t v = 0; v < 4; ++v) {
        meshData->setVertexField(v, ZScene::kSemanticColor, 0, ZMath::Color4b(0xFFFFFFFFu));
        // The low bit of v gives the column and the next one the row: vertices 0 to 3 are (0,0),
        // (1,0), (0,1) and (1,1). With left = -1 the x range is -1 to 0 and with left = 0 it is 0
        // to 1, while 2 * w - 1 gives y as -1 or 1. The two quads together cover the whole frame.
        const float u = float(v % 2), w = float(v / 2);
        meshData->setVertexField(v, ZScene::kSemanticPosition, 0, ZMath::Vec3<float>(left + u, 2 * w - 1, 0));
        meshData->setVertexField(v, ZScene::kSemanticTexture, 0, ZMath::Vec2<float>(u, w));
    }
    // Clockwise, as the device's front faces run.
    meshData->addTriangle(0, 2, 1);
    meshData->addTriangle(1, 2, 3);
    meshData->setShader(shader);
}

// Draws the texture unlit over the mesh data's Texture 0.
Ptr<ZRender::UIShader> uiShader(ZRender::Texture* texture)
{
    ZRender::CUIShader shader;
    Ptr<ZRender::ShaderClass> fixed(ZRender::CFixedFunctionClass::kCLSID);
    // If the shader can't be created, the function returns a null pointer instead of calling
    // through it.
    if (shader) {
        shader->setShaderClass(fixed.get());
        shader->setTexture(texture);
    }
    return Ptr<ZRender::UIShader>(shader.get());
}

TEST_F(OpenGLDeviceTest, PackedMeshDrawsAsItsPartsDid)
{
    ZTest::TempFolder folder;
    auto database = SceneToolsTest::openDatabase(folder / "meshes.zml2", ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZScene::CTextureCreator textures;
    ASSERT_TRUE(textures);
    textures->setDatabase(database.get());
    std::vector<Ptr<ZRender::MipMapTexture>> maps;
    for (uint32_t tag : {1u, 2u}) {
        const std::string file = folder / ("part" + std::to_string(tag) + ".png");
        // The tag makes the two images distinguishable: 100 for part1.png and 200 for part2.png.
        // The pixel check at the end of the test looks for the same two values, so they have to
        // change together.
        SceneToolsTest::writePng(file, 16, 16, tag * 100);
        Ptr<ZRender::MipMapTexture> map;
        ASSERT_EQ(textures->getTexture(file.c_str(), 0, map.put()), ZUtils::kSuccess);
        // Nearest filtering takes single texels without blending. With a blending filter, texels
        // next to a part's rectangle in the atlas could mix in at its edges and the two frames
        // would differ.
        map->setFilter(ZDraw::kFilterNearest, ZDraw::kFilterNearest);
        maps.push_back(map);
    }

    auto context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    ASSERT_TRUE(context);
    context->setRenderer(device.get());
    // Draws the mesh data until each texture in `used` reports level 0 as loaded, and returns the
    // last frame read. Each round clears and renders again, because a frame drawn from a coarser
    // level can't be compared. If the polling gives up, the failure is recorded and the frame is
    // returned all the same.
    auto draw = [&](const std::vector<IndexedMeshData*>& meshData, const std::vector<ZRender::MipMapTexture*>& used) {
        auto root = ZUtils::make<Root>();
        for (IndexedMeshData* part : meshData)
            root->parts.push_back(part);
        Frame frame;
        EXPECT_TRUE(ZTest::pollUntil([&] {
            clear(ZDraw::Vec4f(0, 0, 0, 1));
            context->render(root.get());
            frame = readFrame();
            for (ZRender::MipMapTexture* texture : used)
                if (texture->getLoadedLevel() != 0)
                    return false;
            return true;
        }));
        return frame;
    };

    // Before: each quad with its own texture.
    std::vector<Ptr<IndexedMeshData>> parts;
    // float(i) - 1 puts part 0 on the left half (-1) and part 1 on the right half (0). The packed
    // quads below use the same formula, which the comparison of the frames depends on.
    for (uint32_t i = 0; i < 2; ++i) {
        parts.emplace_back(ZScene::CMeshData::kCLSID);
        fillQuad(parts[i].get(), float(i) - 1, uiShader(maps[i].get()).get());
    }
    const Frame before = draw({parts[0].get(), parts[1].get()}, {maps[0].get(), maps[1].get()});
    writePng(before, "packed_mesh_before.png");

    // Packed: the same quads under one shader class, merged over the atlas.
    Ptr<ZRender::ProfileShaderClass> lit;
    database->createObject(0, "lit", ZRender::CProfileShaderClass::kCLSID, ZRender::ProfileShaderClass::kIID,
                           lit.putVoid());
    ASSERT_TRUE(lit);
    lit->setClassName(ZUtils::CSymbolManager()->intern("lit"));
    Ptr<ZScene::Mesh> mesh;
    database->createObject(0, "mesh", ZScene::CMesh::kCLSID, ZScene::Mesh::kIID, mesh.putVoid());
    ASSERT_TRUE(mesh);
    for (uint32_t i = 0; i < 2; ++i) {
        const std::string name = "part" + std::to_string(i);
        Ptr<ZRender::SimpleShader> simple;
        database->createObject(0, (name + "Shader").c_str(), ZRender::CSimpleShader::kCLSID,
                               ZRender::SimpleShader::kIID, simple.putVoid());
        // Both shaders refer to the same class object, which lets the packer merge their mesh
        // data; with a class each, two mesh data would remain and the count of 1 below would fail.
        simple->setShaderClass(lit.get());
        simple->setDiffuseMap(maps[i].get());
        Ptr<IndexedMeshData> meshData;
        database->createObject(0, name.c_str(), ZScene::CMeshData::kCLSID, IndexedMeshData::kIID, meshData.putVoid());
        fillQuad(meshData.get(), float(i) - 1, simple.get());
        mesh->addMeshData(meshData.get());
    }
    ZScene::CMeshPacker packer;
    ASSERT_TRUE(packer);
    packer->setDatabase(database.get());
    ASSERT_EQ(packer->packMesh(mesh.get()), ZUtils::kSuccess);
    Ptr<ZUtils::UnknownCollector> list;
    mesh->getMeshDatas(list.put());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->remaining(), 1u);
    ZUtils::Unknown* item = nullptr;
    ASSERT_EQ(list->next(1, &item, nullptr), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> held;
    // The pointer from next goes straight into a smart pointer, so it is released on each way out
    // of the test, a failing ASSERT included.
    held.attach(item);
    Ptr<IndexedMeshData> merged;
    ASSERT_EQ(merged.query(held.get()), ZUtils::kSuccess);

    Ptr<ZRender::Shader> packedShader;
    merged->getShader(packedShader.put());
    Ptr<ZRender::SimpleShader> simple;
    ASSERT_EQ(simple.query(packedShader.get()), ZUtils::kSuccess);
    Ptr<ZRender::Texture> atlasTexture;
    simple->getDiffuseMap(atlasTexture.put());
    Ptr<ZRender::MipMapTexture> atlas;
    ASSERT_EQ(atlas.query(atlasTexture.get()), ZUtils::kSuccess);
    // The atlas is a texture of its own and doesn't take over the filter set on the parts'
    // textures, so it is set again.
    atlas->setFilter(ZDraw::kFilterNearest, ZDraw::kFilterNearest);
    // Compared at full detail from the first load on.
    atlas->setFirstLoadLevel(0);
    // The edits of the vertices stand between this call and applyVertexChanges, which comes before
    // the drawing.
    merged->markVerticesChanged();
    for (uint32_t v = 0; v < merged->getVertexCount(); ++v) {
        ZMath::Vec2<float> uv;
        ZMath::Vec4f rectangle;
        merged->getVertexField(v, ZScene::kSemanticTexture, 0, uv);
        ASSERT_EQ(merged->getVertexField(v, ZScene::kSemanticTexture, 1, rectangle), ZUtils::kSuccess);
        // The rectangle holds the left, top, right and bottom ends as elements 0 to 3, so 0 maps
        // to the first end and 1 to the second. With the rectangle (0, 0, 0.5, 1), the coordinates
        // (1, 1) become (0.5, 1). The result replaces Texture 0, so each vertex may go through
        // this only once.
        merged->setVertexField(v, ZScene::kSemanticTexture, 0,
                               ZMath::Vec2<float>(rectangle[0] + uv.x * (rectangle[2] - rectangle[0]),
                                                  rectangle[1] + uv.y * (rectangle[3] - rectangle[1])));
    }
    // This shader reads Texture 0 alone and knows nothing of the rectangles, so it needs the
    // remapped coordinates.
    merged->setShader(uiShader(atlas.get()).get());
    merged->applyVertexChanges();
    const Frame after = draw({merged.get()}, {atlas.get()});
    writePng(after, "packed_mesh_after.png");

    // Every pixel shows a texel of its quad's texture (blue: the texture's tag).
    size_t textured = 0;
    // Two empty frames would also be equal, so the first frame is checked by itself: the left half
    // must show 100 in the blue channel and the right half 200, with no pixel left over.
    for (uint32_t row = 0; row < kHeight; ++row)
        for (uint32_t x = 0; x < kWidth; ++x)
            textured += before.at(x, row)[2] == (x < kWidth / 2 ? 100 : 200);
    EXPECT_EQ(textured, size_t(kWidth) * kHeight);
    std::string first;
    EXPECT_EQ(countDifferences(after, before, 0, &first), 0u) << first;
}

} // namespace
} // namespace OpenGLTest
