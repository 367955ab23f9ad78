// The blend mesh on the Direct3D 10 device over the recording stand-in: the weights
// texture (one 16-bit float texel per weight, growing with the weights) and the shapes
// texture (position and normal of each shape vertex) bound by name as the node draws.
#include <gtest/gtest.h>

#include "BlendMeshImpl.h"
#include "BlendWeightOrder.h"
#include "MeshTestSupport.h"
#include "zd3d11/Recording.h"
#include "zdraw/DX10Renderer.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderContext.h"
#include "ztest/TestSupport.h"
#include "zwindow/FakeWindowSystem.h"

namespace {

using ZUtils::Ptr;

// Each test sets up one blend mesh node, renders it through the context, then reads the bound
// texture back by name. The recording shader set on the quads is shared by the whole fixture.
class BlendMeshDX10Test : public ::testing::Test {
protected:
    BlendMeshDX10Test() : use(fake) {}

    void SetUp() override
    {
        device = Ptr<ZDraw::DX10Renderer>(ZDraw::kDX10RendererClass);
        ASSERT_TRUE(device);
        ASSERT_EQ(device->init(nullptr, "blend mesh", 64, 64, nullptr, nullptr, false), ZUtils::kSuccess);
        context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        ASSERT_TRUE(context);
        context->setRenderer(device.get());
        shader = ZUtils::make<RenderablesTest::RecordingShader>();
        node = ZUtils::make<ZScene::BlendMeshImpl>(nullptr);
        root = ZUtils::make<RenderablesTest::Root>();
        root->part = static_cast<ZRender::Renderable*>(node.get());
    }
    void TearDown() override
    {
        node = nullptr;
        context = nullptr;
        // A failed ASSERT in SetUp skips the test body but still runs TearDown, so the device may
        // be null here.
        if (device)
            device->shutdown();
    }
    // A unit square with its low corner at the given point: quad(1, 2) spans x 1 to 2 and y 2 to
    // 3.
    Ptr<ZScene::MeshDataImpl> quad(float x0, float y0)
    {
        auto data = RenderablesTest::makeMeshData();
        RenderablesTest::addQuad(data.get(), x0, y0, x0 + 1, y0 + 1, 0);
        data->setShader(shader.get());
        return data;
    }
    static ZScene::MeshData* of(ZScene::MeshDataImpl* data) { return static_cast<ZScene::IndexedMeshData*>(data); }

    // The texels of level 0 of the texture bound under `name`, as a draw would see them.
    std::vector<ZImageTools::Texel> boundTexels(uint32_t name, uint32_t& width, uint32_t& height)
    {
        Ptr<ZDraw::TextureBase> bound;
        // EXPECT, because gtest's ASSERT macros need a function returning void. On an early return
        // the list is empty and width and height keep the caller's values, so callers assert the
        // width before they index.
        EXPECT_EQ(device->getTexture(name, 0, bound.put()), ZUtils::kSuccess);
        Ptr<ZDraw::Texture> texture;
        std::vector<ZImageTools::Texel> texels;
        if (!bound || ZUtils::failed(texture.query(bound.get())))
            return texels;
        // What a draw that samples the texture would upload first.
        texture->flushUpload();
        Ptr<ZImageTools::Image> image;
        EXPECT_EQ(texture->readLevel(0, image.put()), ZUtils::kSuccess);
        Ptr<ZImageTools::PixelFormat> format;
        if (!image || ZUtils::failed(image->getPixelFormat(format.put())))
            return texels;
        width = image->getWidth();
        height = image->getHeight();
        // Row by row, so texel (x, y) lands at y * width + x.
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                texels.push_back(format->readPixel(image.get(), x, y));
        return texels;
    }

    // Declaration order matters: `fake` must exist before `use` takes it, and the pointers below
    // are released before the recording and the window system go.
    ZWindow::FakeWindowSystem fake;
    ZWindow::ScopedWindowSystem use;
    ZD3D11::ScopedRecording recording;
    Ptr<ZDraw::DX10Renderer> device;
    Ptr<ZRender::RenderContext> context;
    Ptr<RenderablesTest::RecordingShader> shader;
    Ptr<ZScene::BlendMeshImpl> node;
    Ptr<RenderablesTest::Root> root;
};

TEST_F(BlendMeshDX10Test, TheWeightsTextureHoldsEveryWeightAndGrowsWithThem)
{
    auto base = quad(0, 0);
    auto shape = quad(0, 0);
    node->addMeshData(of(base.get()));
    ASSERT_EQ(node->setBlendShape(0, of(base.get()), of(shape.get())), ZUtils::kSuccess);
    // Set out of order, with the larger weight at index 1: the texels must follow the weight's
    // index, not the order of the calls or the size. Two weights over a single shape also show
    // that the width counts weights.
    node->setWeight(1, 0.5f);
    node->setWeight(0, 0.25f);
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    auto texels = boundTexels(ZScene::blendWeightsTextureSymbol(), width, height);
    ASSERT_EQ(width, 2u);
    EXPECT_EQ(height, 1u);
    EXPECT_FLOAT_EQ(texels[0].r, 0.25f);
    EXPECT_FLOAT_EQ(texels[1].r, 0.5f);

    // Eight weights: the texture grows so that every weight has its texel.
    for (uint32_t i = 0; i < 8; ++i)
        node->setWeight(i, 0.125f * static_cast<float>(i));
    // The loop also overwrote the first two weights (0.25 became 0, 0.5 became 0.125), so old
    // texels must be refreshed as well as new ones added.
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    texels = boundTexels(ZScene::blendWeightsTextureSymbol(), width, height);
    ASSERT_EQ(width, 8u);
    // Multiples of 0.125 up to 0.875 are exact in a 16-bit float, so no rounding enters the
    // comparison.
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(texels[i].r, 0.125f * static_cast<float>(i)) << "weight " << i;
}

TEST_F(BlendMeshDX10Test, TheShapesTextureHoldsEachShapesPositionsAndNormals)
{
    auto base = quad(0, 0);
    auto first = quad(1, 2);
    auto third = quad(-1, 0);
    node->addMeshData(of(base.get()));
    node->setBlendShape(0, of(base.get()), of(first.get()));
    // Index 1 is left without a shape, yet keeps its place: indices 0 to 2 make three entries,
    // hence six texels across.
    node->setBlendShape(2, of(base.get()), of(third.get()));
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    auto texels = boundTexels(ZScene::shapesTextureSymbol(), width, height);
    ASSERT_EQ(width, 6u) << "two texels per shape entry";
    ASSERT_EQ(height, base->getVertexCount());
    for (uint32_t v = 0; v < height; ++v) {
        ZMath::Vec3<float> position;
        first->getVertexField(v, ZDraw::kSemanticPosition, 0, position);
        // Shape s has its position in column 2s and its normal in 2s + 1. The position is the
        // shape's own, not its offset from the base: the corner at (2, 3) reads 2, 3 although the
        // base corner is (1, 1).
        const ZImageTools::Texel& texel = texels[v * width];
        EXPECT_FLOAT_EQ(texel.r, position.x) << "vertex " << v;
        EXPECT_FLOAT_EQ(texel.g, position.y);
        EXPECT_FLOAT_EQ(texel.a, 1.0f);
        third->getVertexField(v, ZDraw::kSemanticPosition, 0, position);
        // Shape 2 starts at column 4, so for vertex 1 this is texel 1 * 6 + 4 = 10.
        EXPECT_FLOAT_EQ(texels[v * width + 4].r, position.x);
        EXPECT_FLOAT_EQ(texels[v * width + 5].a, 0.0f) << "a normal's fourth value";
    }
}

} // namespace
