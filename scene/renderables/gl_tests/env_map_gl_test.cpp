// The environment-map renderer on the OpenGL device offscreen: a room of six coloured
// walls around the node, drawn into the six faces of a cube texture; each face is read
// back and written as one PNG, the faces laid out as an unfolded cube.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EnvMapRendererImpl.h"
#include "EnvMapTestSupport.h"
#include "GLFunctions.h"
#include "zdrawopengltest/ShaderTestSupport.h"
#include "zmath/Color.h"
#include "zscene/Transform.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderTest::Rgba;
using ZMath::Vec3;
using ZUtils::Ptr;

constexpr uint16_t kEdge = 16;

const Rgba kRed{255, 0, 0, 255};
const Rgba kDarkRed{128, 0, 0, 255};
const Rgba kCyan{0, 255, 255, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kMagenta{255, 0, 255, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kNavy{0, 0, 128, 255};
const Rgba kYellow{255, 255, 0, 255};

// Six walls two units from the origin, one per axis direction, unlit in their vertex
// colours. The +x wall is red below y = 0 and dark red above; the +z wall blue at
// negative x and navy at positive x, so that the faces' orientation shows.
class Room final
    : public ZScene::ChildNodeBaseExt<ZUtils::Implement<ZScene::Node, ZScene::Cloneable, ZRender::Renderable>> {
public:
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        return context->queueRenderable(this, 0x40000, 0, nullptr, 0, 0);
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        if (!mModel)
            build(device);
        if (!mModel)
            return ZUtils::kFailure;
        device->setState(ZDraw::StateWorldMatrix, 0, ZMath::Matrix4f::identity);
        return mShader->renderModel(mModel.get(), 0);
    }

private:
    struct Vertex {
        Vec3<float> position;
        uint32_t color;
    };
    // The rectangle at `along` = level spanned by the two other axes from a0 to a1 and b0 to b1.
    static void wall(std::vector<Vertex>& out, int along, float level, float a0, float a1, float b0, float b1,
                     const Rgba& rgba)
    {
        const uint32_t color = ZMath::Color4b(rgba[0], rgba[1], rgba[2], rgba[3]).value();
        auto at = [&](float a, float b) {
            Vec3<float> p;
            p[along] = level;
            p[(along + 1) % 3] = a;
            p[(along + 2) % 3] = b;
            return Vertex{p, color};
        };
        for (Vertex v : {at(a0, b0), at(a1, b0), at(a1, b1), at(a0, b0), at(a1, b1), at(a0, b1)})
            out.push_back(v);
    }
    void build(ZDraw::Renderer* device)
    {
        std::vector<Vertex> vertices;
        // Axis x: the other axes are y then z; axis y: z then x; axis z: x then y.
        wall(vertices, 0, 2.0f, -2.0f, 0.0f, -2.0f, 2.0f, kRed);
        wall(vertices, 0, 2.0f, 0.0f, 2.0f, -2.0f, 2.0f, kDarkRed);
        wall(vertices, 0, -2.0f, -2.0f, 2.0f, -2.0f, 2.0f, kCyan);
        wall(vertices, 1, 2.0f, -2.0f, 2.0f, -2.0f, 2.0f, kGreen);
        wall(vertices, 1, -2.0f, -2.0f, 2.0f, -2.0f, 2.0f, kMagenta);
        wall(vertices, 2, 2.0f, -2.0f, 0.0f, -2.0f, 2.0f, kBlue);
        wall(vertices, 2, 2.0f, 0.0f, 2.0f, -2.0f, 2.0f, kNavy);
        wall(vertices, 2, -2.0f, -2.0f, 2.0f, -2.0f, 2.0f, kYellow);

        Ptr<ZDraw::VertexArray> array;
        if (ZUtils::failed(device->createVertexArray(ZDraw::kUsageStatic, array.put())))
            return;
        array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
        array->setComponent(ZDraw::kFieldColor4b, ZDraw::kSemanticColor, 0);
        const auto count = static_cast<uint32_t>(vertices.size());
        array->setVertexCount(count);
        uint32_t positionStride = 0, colorStride = 0;
        auto* positions =
            static_cast<uint8_t*>(array->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, positionStride));
        auto* colors =
            static_cast<uint8_t*>(array->lock(ZDraw::kSemanticColor, 0, 0, 0, ZDraw::kLockWrite, colorStride));
        for (uint32_t i = 0; i < count && positions && colors; ++i) {
            std::memcpy(positions + size_t(i) * positionStride, &vertices[i].position, 12);
            std::memcpy(colors + size_t(i) * colorStride, &vertices[i].color, 4);
        }
        array->unlock(ZDraw::kSemanticPosition, 0);
        array->unlock(ZDraw::kSemanticColor, 0);
        Ptr<ZDraw::Model> model;
        if (ZUtils::failed(
                device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, false, array.get(), model.put())))
            return;
        model->allocateIndices(count, 2);
        void* made = nullptr;
        if (ZUtils::failed(device->createShader(ZDraw::StandardShader::kIID, &made)))
            return;
        mShader.attach(static_cast<ZDraw::Shader*>(static_cast<ZDraw::StandardShader*>(made)));
        mShader->setState(ZDraw::StateLighting, 0, false);
        mShader->setState(ZDraw::StateCullBackFacing, 0, false);
        mShader->setState(ZDraw::StateDepthTest, 0, false);
        mModel = std::move(model);
    }

    Ptr<ZDraw::Model> mModel;
    Ptr<ZDraw::Shader> mShader;
};

class EnvMapGLTest : public ShaderTest::OpenGLShaderTest {
protected:
    // Face `face` of the cube as drawn, top row first.
    std::vector<Rgba> readFace(ZScene::EnvMapRendererImpl* node, ZRender::RenderContext* context, uint32_t face)
    {
        std::vector<Rgba> pixels(kEdge * kEdge);
        Ptr<ZDraw::RenderTarget> drawTarget, bound;
        EXPECT_EQ(node->faceTarget(face)->getDrawTarget(device.get(), context, drawTarget.put()), ZUtils::kSuccess);
        if (!drawTarget)
            return pixels;
        device->getRenderTarget(bound.put());
        device->setRenderTarget(drawTarget.get());
        device->makeCurrent();
        std::vector<uint8_t> rows(kEdge * kEdge * 4);
        ZDraw::gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
        ZDraw::gl.glReadPixels(0, 0, kEdge, kEdge, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        for (uint32_t y = 0; y < kEdge; ++y)
            for (uint32_t x = 0; x < kEdge; ++x)
                std::memcpy(pixels[(kEdge - 1 - y) * kEdge + x].data(), &rows[(y * kEdge + x) * 4], 4);
        device->setRenderTarget(bound.get());
        return pixels;
    }
};

TEST_F(EnvMapGLTest, TheSixFacesShowTheWallsAroundTheNode)
{
    ZRender::CRenderCubeTexture cube;
    ASSERT_TRUE(cube);
    cube->setEdge(kEdge);
    ASSERT_EQ(cube->setLevels(1), ZUtils::kSuccess);
    auto envMap = ZUtils::make<ZScene::EnvMapRendererImpl>(nullptr);
    envMap->setTarget(cube.get());
    // Seen by the outer view (identity matrices: depth 0 to 1 inside the unit square).
    envMap->setBox(ZMath::Box3f{-0.1f, -0.1f, 0.4f, 0.1f, 0.1f, 0.6f});
    envMap->setBackClip(10.0f);
    auto group = ZUtils::make<RenderablesTest::Group>();
    auto room = ZUtils::make<Room>();
    ASSERT_EQ(group->addNode(envMap.get()), ZUtils::kSuccess);
    ASSERT_EQ(group->addNode(room.get()), ZUtils::kSuccess);

    auto context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    ASSERT_TRUE(context);
    context->setRenderer(device.get());
    context->setUserValue(1);
    device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.5f, 0.5f, 0.5f, 1.0f));
    device->clear(1 | 2);
    ASSERT_EQ(context->render(static_cast<ZRender::Renderable*>(group.get())), ZUtils::kSuccess);

    // Face i looks along +x, -x, +y, -y, +z, -z; the unfolded cube in a 4 x 3 grid of
    // faces: +y above +z, then -x, +z, +x, -z in the middle row, -y below.
    const uint32_t tileOf[6][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {3, 1}};
    const Rgba kCentres[6] = {kRed, kCyan, kGreen, kMagenta, kBlue, kYellow};
    std::vector<Rgba> unfolded(ShaderTest::kWidth * ShaderTest::kHeight, Rgba{0, 0, 0, 255});
    std::vector<std::vector<Rgba>> faces;
    for (uint32_t face = 0; face < 6; ++face) {
        faces.push_back(readFace(envMap.get(), context.get(), face));
        for (uint32_t y = 0; y < kEdge; ++y)
            for (uint32_t x = 0; x < kEdge; ++x)
                unfolded[(tileOf[face][1] * kEdge + y) * ShaderTest::kWidth + tileOf[face][0] * kEdge + x] =
                    faces[face][y * kEdge + x];
    }
    writePng(unfolded, "env_map_faces.png");

    auto at = [&](uint32_t face, uint32_t x, uint32_t y) { return faces[face][y * kEdge + x]; };
    for (uint32_t face = 0; face < 6; ++face) {
        // Just off the middle, clear of the +x and +z walls' dividing lines.
        EXPECT_EQ(at(face, 6, 6), face == 0 ? kRed : face == 4 ? kBlue : kCentres[face]) << "face " << face;
        EXPECT_EQ(at(face, 2, 13), face == 0 ? kDarkRed : kCentres[face]) << "face " << face;
    }
    // The face camera's up is the world's -y on the side faces: the +x face shows y < 0 at
    // the top; its right is u x d: world +x on the right of the +z face.
    EXPECT_EQ(at(0, 8, 1), kRed);
    EXPECT_EQ(at(0, 8, 14), kDarkRed);
    EXPECT_EQ(at(4, 1, 8), kBlue);
    EXPECT_EQ(at(4, 14, 8), kNavy);

    // From the middle each face sees exactly its wall. Moved, the node sees the walls from
    // elsewhere: the +x wall, now 0.5 away, fills the whole +x face; the -x wall,
    // 3.5 away, no longer reaches the corners of its face, which see the neighbouring walls.
    auto place = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(place);
    place->setPosition(Vec3<float>(1.5f, 0.0f, 0.0f));
    ZScene::UpdateState state;
    place->update(nullptr, state, 0);
    envMap->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    envMap->setBox(ZMath::Box3f{-1.6f, -0.1f, 0.4f, -1.4f, 0.1f, 0.6f});
    context->setUserValue(2);
    ASSERT_EQ(context->render(static_cast<ZRender::Renderable*>(group.get())), ZUtils::kSuccess);
    const std::vector<Rgba> near = readFace(envMap.get(), context.get(), 0);
    EXPECT_EQ(near[0], kRed);
    EXPECT_EQ(near[kEdge * kEdge - 1], kDarkRed);
    const std::vector<Rgba> far = readFace(envMap.get(), context.get(), 1);
    EXPECT_EQ(far[8 * kEdge + 8], kCyan);
    EXPECT_NE(far[0], kCyan);
}

} // namespace
