// The image layer: corners, the quad written for the null device in strip order and
// drawn through its shader in its phase, device resets, the aspect correction,
// camera alignment, ray tests and the stored forms with the repair of old phases.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "CodecRoundTrip.h"
#include "LayerImpl.h"
#include "MeshTestSupport.h"
#include "zdrawstates/States.h"
#include "zmath/Color.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderContext.h"
#include "zrendertest/NullContextTest.h"
#include "zscene/Transform.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec2;
using ZMath::Vec4f;
using ZUtils::Ptr;

// Hands out the device's standard shader and records, per draw, the phase and the
// device's world matrix.
class LayerShader final : public ZUtils::Implement<ZRender::Shader> {
public:
    struct Draw {
        uint32_t phase;
        ZMath::Matrix4f world;
    };
    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*, uint32_t phase,
                              ZDraw::Shader** out, ZUtils::Unknown** state, bool& rebuilt) override
    {
        rebuilt = false;
        if (!*state)
            *state = ZUtils::make<ZUtils::Implement<ZUtils::Unknown>>().detach();
        Draw draw{phase, ZMath::Matrix4f::identity};
        device->getState(ZDraw::StateWorldMatrix, 0, draw.world);
        draws.push_back(draw);
        void* made = nullptr;
        if (ZUtils::failed(device->createShader(ZDraw::StandardShader::kIID, &made)))
            return ZUtils::kFailure;
        *out = static_cast<ZDraw::Shader*>(static_cast<ZDraw::StandardShader*>(made));
        return ZUtils::kSuccess;
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t phase,
                            ZUtils::Unknown*) override
    {
        ended.push_back(phase);
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 0; }

    std::vector<Draw> draws;
    std::vector<uint32_t> ended;
};

struct QuadVertex {
    ZMath::Vec3<float> position;
    Vec2<float> coord;
    uint32_t color;
};

struct ImageLayerTest : ZRenderTest::NullContextTest {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        layer = ZUtils::make<ZScene::LayerImpl>(nullptr);
        shader = ZUtils::make<LayerShader>();
        layer->setShader(shader.get());
    }
    void TearDown() override
    {
        layer = nullptr;
        NullContextTest::TearDown();
    }

    ZUtils::Result drawFrame()
    {
        auto root = ZUtils::make<RenderablesTest::Root>();
        root->part = static_cast<ZRender::Renderable*>(layer.get());
        context->render(root.get());
        return root->scheduled;
    }
    std::vector<QuadVertex> quad()
    {
        std::vector<QuadVertex> vertices;
        ZDraw::VertexArray* array = layer->vertexArray();
        if (!array || array->getVertexCount() != 4)
            return vertices;
        uint32_t positionStride = 0, coordStride = 0, colorStride = 0;
        auto* positions = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticPosition, 0, 0, 0, 0, positionStride));
        auto* coords = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticTexture, 0, 0, 0, 0, coordStride));
        auto* colors = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticColor, 0, 0, 0, 0, colorStride));
        for (uint32_t v = 0; v < 4; ++v) {
            QuadVertex vertex;
            memcpy(&vertex.position, positions + v * positionStride, sizeof(vertex.position));
            memcpy(&vertex.coord, coords + v * coordStride, sizeof(vertex.coord));
            memcpy(&vertex.color, colors + v * colorStride, sizeof(vertex.color));
            vertices.push_back(vertex);
        }
        array->unlock(ZDraw::kSemanticPosition, 0);
        array->unlock(ZDraw::kSemanticTexture, 0);
        array->unlock(ZDraw::kSemanticColor, 0);
        return vertices;
    }

    Ptr<ZScene::LayerImpl> layer;
    Ptr<LayerShader> shader;
};

TEST_F(ImageLayerTest, TheDefaultQuadIsWhiteWithUpwardTextureCoordinatesInStripOrder)
{
    ASSERT_EQ(drawFrame(), ZUtils::kSuccess);
    std::vector<QuadVertex> vertices = quad();
    ASSERT_EQ(vertices.size(), 4u);
    // Strip order: corners 0 (bottom-left), 1 (top-left), 3 (bottom-right), 2 (top-right).
    const float expected[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 1}};
    for (uint32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(vertices[v].position.x, expected[v][0]) << v;
        EXPECT_EQ(vertices[v].position.y, expected[v][1]) << v;
        EXPECT_EQ(vertices[v].position.z, 0.0f) << v;
        EXPECT_EQ(vertices[v].coord.x, expected[v][2]) << v;
        EXPECT_EQ(vertices[v].coord.y, expected[v][3]) << v;
        EXPECT_EQ(vertices[v].color, 0xFFFFFFFFu) << v;
    }
    ASSERT_TRUE(layer->model());
    EXPECT_EQ(layer->model()->getIndexCount(), 4u) << "the strip draws all four vertices";
    ASSERT_EQ(shader->draws.size(), 1u);
    EXPECT_EQ(shader->draws[0].phase, ZScene::kLayerForegroundPhase);
    EXPECT_EQ(shader->ended, std::vector<uint32_t>{ZScene::kLayerForegroundPhase});
}

TEST_F(ImageLayerTest, EachSchedulingRewritesTheQuadFromPlacementCornersAndMatrix)
{
    layer->setExtent({10, 4});
    layer->setOrigin({0.5f, 0.5f});
    layer->setPosition({100, 50});
    layer->setColor(2, Vec4f(1, 0, 0, 1));
    layer->setCoord(1, {0.25f, 0.75f});
    ASSERT_EQ(drawFrame(), ZUtils::kSuccess);
    ZDraw::VertexArray* first = layer->vertexArray();
    std::vector<QuadVertex> vertices = quad();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].position.x, -5.0f);
    EXPECT_EQ(vertices[0].position.y, -2.0f);
    EXPECT_EQ(vertices[3].position.x, 5.0f);
    EXPECT_EQ(vertices[3].position.y, 2.0f);
    EXPECT_EQ(vertices[3].color, ZMath::Color4b(Vec4f(1, 0, 0, 1)).value()) << "corner 2 is the strip's last vertex";
    EXPECT_EQ(vertices[1].coord.x, 0.25f);
    EXPECT_EQ(vertices[1].coord.y, 0.75f);
    ASSERT_EQ(shader->draws.size(), 1u);
    EXPECT_EQ(shader->draws[0].world[3].x, 100.0f) << "drawn with the layer's world matrix";
    EXPECT_EQ(shader->draws[0].world[3].y, 50.0f);

    // The next frame keeps the device objects and rewrites the vertices.
    layer->setExtent({2, 2});
    ASSERT_EQ(drawFrame(), ZUtils::kSuccess);
    EXPECT_EQ(layer->vertexArray(), first);
    EXPECT_EQ(quad()[3].position.x, 1.0f);

    // Hidden: not queued, not drawn.
    layer->setVisible(false);
    EXPECT_EQ(drawFrame(), ZUtils::kFalse);
    EXPECT_EQ(shader->draws.size(), 2u);
}

TEST_F(ImageLayerTest, ADeviceResetDropsTheQuadAndTheNextFrameBuildsItAgain)
{
    layer->setColors(Vec4f(0, 1, 0, 1));
    ASSERT_EQ(drawFrame(), ZUtils::kSuccess);
    std::vector<QuadVertex> before = quad();
    auto* receiver = static_cast<ZMessage::Receiver*>(layer.get());
    EXPECT_TRUE(RenderablesTest::receivesDeviceResets(receiver));
    ASSERT_EQ(RenderablesTest::sendDeviceReset(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(layer->vertexArray(), nullptr);
    EXPECT_FALSE(RenderablesTest::receivesDeviceResets(receiver));

    ASSERT_EQ(drawFrame(), ZUtils::kSuccess);
    std::vector<QuadVertex> after = quad();
    ASSERT_EQ(after.size(), 4u);
    for (uint32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(after[v].position.y, before[v].position.y);
        EXPECT_EQ(after[v].color, before[v].color);
    }
    EXPECT_EQ(shader->draws.size(), 2u);
}

TEST(ImageLayer, CornerIndicesOutOfRangeFailAndAreLogged)
{
    auto layer = ZUtils::make<ZScene::LayerImpl>(nullptr);
    layer->setColors(Vec4f(0.5f, 0.25f, 1, 1));
    Vec4f color;
    ASSERT_EQ(layer->getColor(3, color), ZUtils::kSuccess);
    EXPECT_EQ(color, Vec4f(0.5f, 0.25f, 1, 1));
    ZTest::LogRecorder log;
    EXPECT_EQ(layer->getColor(4, color), ZUtils::kFailure);
    EXPECT_EQ(layer->setColor(4, color), ZUtils::kFailure);
    Vec2<float> coord;
    EXPECT_EQ(layer->setCoord(4, coord), ZUtils::kFailure);
    EXPECT_EQ(layer->getCoord(7, coord), ZUtils::kFailure);
    EXPECT_EQ(log.count("Vertex index 4 out of range"), 2u);
    EXPECT_EQ(log.count("Vertex index 7 out of range"), 1u);
}

TEST(ImageLayer, AspectCorrectionShrinksTheWiderAxis)
{
    struct Case {
        Vec2<float> layerSpace, buffer, scale, expected;
    };
    const Case cases[] = {
        {{1024, 768}, {1920, 1080}, {1, 1}, {0.75f, 1.0f}},
        {{1024, 768}, {1024, 768}, {1, 1}, {1.0f, 1.0f}},
        {{1000, 1000}, {500, 1000}, {1, 1}, {1.0f, 0.5f}},
        {{1024, 768}, {0, 0}, {1, 1}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        Vec2<float> got = ZScene::aspectCorrection(c.layerSpace, c.buffer, c.scale);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.buffer.x;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.buffer.x;
    }
}

TEST(ImageLayer, ACameraAlignedLayerFollowsANodesPositionButNotItsRotation)
{
    auto transform = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(transform);
    transform->setPosition({5, 6, 7});
    transform->setOrientation(ZMath::Quat4f(ZMath::Vec3<float>(0, 0, 1), 1.0f));
    transform->setScale({2, 2, 2});
    ZScene::UpdateState state;
    transform->update(nullptr, state, 0);

    auto layer = ZUtils::make<ZScene::LayerImpl>(nullptr);
    ASSERT_EQ(layer->setInput(ZScene::kAttrMatrix, 0, transform.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    layer->setPosition({1, 0});
    layer->setCameraAligned(true);
    ZScene::UpdateState placed;
    layer->update(nullptr, placed, 0);
    const ZMath::Matrix4f& world = layer->frame().world;
    EXPECT_FLOAT_EQ(world[0].x, 1.0f);
    EXPECT_FLOAT_EQ(world[0].y, 0.0f);
    EXPECT_FLOAT_EQ(world[1].y, 1.0f);
    EXPECT_NEAR(world[3].z, 7.0f, 1e-5f) << "at the node's depth";

    // Moving the node moves the layer.
    transform->setPosition({15, 6, 7});
    transform->update(nullptr, state, 0);
    ZMath::Vec3<float> before(world[3].x, world[3].y, world[3].z);
    layer->update(nullptr, placed, 0);
    EXPECT_NEAR(layer->frame().world[3].x - before.x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(layer->frame().world[0].x, 1.0f);
}

TEST(ImageLayer, RaysHitTheHalfOpenRectangleOnlyWhenIntersectable)
{
    auto layer = ZUtils::make<ZScene::LayerImpl>(nullptr);
    layer->setExtent({10, 10});
    layer->setPosition({100, 100});
    ZScene::UpdateState state;
    layer->update(nullptr, state, 0);
    auto rayAt = [](float x, float y) {
        return ZMath::Rayf(ZMath::Vec3<float>(x, y, 1), ZMath::Vec3<float>(x, y, -1));
    };
    Ptr<ZScene::Intersection> hit;
    EXPECT_EQ(layer->intersect(rayAt(105, 105), 0, nullptr, hit.put()), ZUtils::kFalse) << "not intersectable";
    layer->setIntersectable(true);
    struct Case {
        float x, y;
        ZUtils::Result expected;
    };
    const Case cases[] = {{100, 100, ZUtils::kSuccess},
                          {105, 109.9f, ZUtils::kSuccess},
                          {110, 105, ZUtils::kFalse},
                          {105, 110, ZUtils::kFalse},
                          {99.9f, 105, ZUtils::kFalse}};
    for (const Case& c : cases) {
        hit = nullptr;
        EXPECT_EQ(layer->intersect(rayAt(c.x, c.y), 0, nullptr, hit.put()), c.expected) << c.x << "," << c.y;
    }
    ASSERT_EQ(layer->intersect(rayAt(100, 100), 0, nullptr, hit.put()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> node;
    hit->getNode(node.put());
    Ptr<ZScene::ImageLayer> hitLayer;
    ASSERT_EQ(hitLayer.query(node.get()), ZUtils::kSuccess);
    EXPECT_EQ(hitLayer.get(), static_cast<ZScene::ImageLayer*>(layer.get()));
}

// Stored forms.

std::string stored(ZScene::LayerImpl* layer, uint32_t version)
{
    return RenderablesTest::writeFields(
        ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, layer, version); });
}

ZUtils::Result load(ZScene::LayerImpl* layer, const std::string& bytes, uint32_t version)
{
    ZUtils::Result result = RenderablesTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes, [&](ZIO::Codec* c) {
        return RenderablesTest::persistGrouped(c, layer, version);
    });
    if (ZUtils::succeeded(result))
        layer->onLoaded();
    return result;
}

TEST(ImageLayer, TheStoredFormKeepsEveryField)
{
    auto layer = ZUtils::make<ZScene::LayerImpl>(nullptr);
    layer->setPosition({1, 2});
    layer->setExtent({3, 4});
    layer->setOrigin({0.5f, 0.25f});
    layer->setAngle(0.5f);
    layer->setColor(1, Vec4f(0, 0, 1, 0.5f));
    layer->setCoord(3, {0.5f, 0.5f});
    layer->setPhase(0x00030000, 7);
    layer->setVisible(false);
    layer->setCameraAligned(true);
    layer->setIntersectable(true);
    layer->setPreserveAspect(true);
    for (const ZUtils::UUID& codec : {ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID}) {
        auto copy = RenderablesTest::storedCopy<ZScene::LayerImpl>(codec, layer.get(), 3);
        ASSERT_TRUE(copy);
        copy->onLoaded();
        Vec2<float> v;
        copy->getOrigin(v);
        EXPECT_EQ(v, Vec2<float>(0.5f, 0.25f));
        EXPECT_EQ(copy->getAngle(), 0.5f);
        Vec4f color;
        copy->getColor(1, color);
        EXPECT_EQ(color, Vec4f(0, 0, 1, 0.5f));
        copy->getCoord(3, v);
        EXPECT_EQ(v, Vec2<float>(0.5f, 0.5f));
        EXPECT_EQ(copy->getPhase(), 0x00030000u);
        EXPECT_EQ(copy->getSortKey(), 7u);
        EXPECT_FALSE(copy->isVisible());
        EXPECT_TRUE(copy->isCameraAligned());
        EXPECT_TRUE(copy->isIntersectable());
        EXPECT_TRUE(copy->getPreserveAspect());
    }
}

TEST(ImageLayer, OldStoredPhasesMoveTheirStackingIntoTheSortKey)
{
    struct Case {
        uint32_t version, phase, sortKey, loadedPhase, loadedKey;
    };
    const Case cases[] = {
        {3, 0x06080005, 0, 0x06080000, 5},
        {3, 0x06080005, 3, 0x06080005, 3},
        {3, 0x00030000, 0, 0x00030000, 0},
        {1, 0x06080002, 9, 0x06080000, 2}, // version 1 has no sort key: it reads as 0
    };
    for (const Case& c : cases) {
        auto layer = ZUtils::make<ZScene::LayerImpl>(nullptr);
        layer->setPhase(c.phase, c.sortKey);
        layer->setPreserveAspect(true);
        auto copy = ZUtils::make<ZScene::LayerImpl>(nullptr);
        ASSERT_EQ(load(copy.get(), stored(layer.get(), c.version), c.version), ZUtils::kSuccess);
        EXPECT_EQ(copy->getPhase(), c.loadedPhase) << c.phase << " v" << c.version;
        EXPECT_EQ(copy->getSortKey(), c.loadedKey) << c.phase << " v" << c.version;
        EXPECT_EQ(copy->getPreserveAspect(), c.version >= 2);
    }
    auto layer = ZUtils::make<ZScene::LayerImpl>(nullptr);
    EXPECT_EQ(load(layer.get(), stored(layer.get(), 3), 4), ZUtils::kFailure) << "a later version is refused";
}

TEST(ImageLayer, IsMadeByClassId)
{
    auto layer = ZTest::create<ZScene::ImageLayer>(ZScene::CImageLayer::kCLSID);
    ASSERT_TRUE(layer);
    Ptr<ZRender::Renderable> renderable;
    EXPECT_EQ(renderable.query(layer.get()), ZUtils::kSuccess);
    Ptr<ZMessage::Receiver> receiver;
    EXPECT_EQ(receiver.query(layer.get()), ZUtils::kSuccess);
}

} // namespace
