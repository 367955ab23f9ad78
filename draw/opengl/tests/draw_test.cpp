// Vertex arrays and models drawn: pixels read back against the same small scene
// rasterised on the processor, with depth test, blending, culling and viewports.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cstring>

#include "OGLModel.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kBlack{0, 0, 0, 255};
const Rgba kYellow{255, 255, 0, 255};

// A triangle no pixel centre lies on an edge of (its slanted edge has slope -1/2), a
// rectangle, and a triangle strip, each of its own colour, on black: the pixels match
// the reference exactly.
TEST_F(OpenGLDeviceTest, NonIndexedTrianglesMatchTheReferenceExactly)
{
    clear(Vec4f(0, 0, 0, 1));
    // Clockwise with y up: the device's front faces by default.
    const std::vector<Vertex> triangle = {{8, 8, 0, kRed}, {8, 24, 0, kRed}, {40, 8, 0, kRed}};
    const std::vector<Vertex> box = rectangle(44, 30, 60, 44, 0, kGreen);
    const std::vector<Vertex> strip = {{4, 30, 0, kBlue}, {4, 44, 0, kBlue}, {20, 30, 0, kBlue}, {20, 44, 0, kBlue}};
    auto triangleModel = makeModel(makeVertices(triangle).get(), kPrimitiveTriangles);
    auto boxModel = makeModel(makeVertices(box).get(), kPrimitiveTriangles);
    auto stripModel = makeModel(makeVertices(strip).get(), kPrimitiveTriangleStrip);
    device->resetDrawCallCount();
    device->resetPrimitiveCount();
    for (Model* model : {triangleModel.get(), boxModel.get(), stripModel.get()})
        ASSERT_EQ(device->drawModel(model), ZUtils::kSuccess);
    EXPECT_EQ(device->getDrawCallCount(), 3u);
    EXPECT_EQ(device->getPrimitiveCount(), 1u + 2u + 2u);

    Frame expected = cleared(kBlack);
    expected.fillTriangle(triangle[0], triangle[1], triangle[2], kRed);
    expected.fillRectangle(44, 30, 60, 44, kGreen);
    expected.fillTriangle(strip[0], strip[1], strip[2], kBlue);
    expected.fillTriangle(strip[1], strip[2], strip[3], kBlue);
    const Frame got = readFrame();
    expectFrame(got, expected, 0);
    writePng(got, "opengl_scene.png");
}

TEST_F(OpenGLDeviceTest, IndexedModelsOfEveryIndexWidthDrawTheSameQuad)
{
    const std::vector<Vertex> corners = {
        {16, 8, 0, kYellow}, {16, 40, 0, kYellow}, {48, 40, 0, kYellow}, {48, 8, 0, kYellow}};
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
    Frame expected = cleared(kBlack);
    expected.fillRectangle(16, 8, 48, 40, kYellow);
    auto vertices = makeVertices(corners);
    for (uint32_t bytes : {1u, 2u, 4u}) {
        clear(Vec4f(0, 0, 0, 1));
        auto model = makeModel(vertices.get(), kPrimitiveTriangles, indices, bytes);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->getIndexCount(), 6u);
        EXPECT_EQ(model->getBytesPerIndex(), bytes);
        device->resetPrimitiveCount();
        ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
        EXPECT_EQ(device->getPrimitiveCount(), 2u);
        SCOPED_TRACE(bytes);
        expectFrame(readFrame(), expected, 0);
    }
}

// Two models over one vertex array, each with its own index buffer: every draw reads
// its own model's indices, whether the model drawn before was the other one or the
// same one, and after a model's indices were written anew.
TEST_F(OpenGLDeviceTest, EachDrawReadsItsOwnModelsIndices)
{
    auto vertices = makeVertices({{4, 8, 0, kRed},
                                  {4, 40, 0, kRed},
                                  {28, 40, 0, kRed},
                                  {28, 8, 0, kRed},
                                  {36, 8, 0, kGreen},
                                  {36, 40, 0, kGreen},
                                  {60, 40, 0, kGreen},
                                  {60, 8, 0, kGreen}});
    const std::vector<uint32_t> leftIndices = {0, 1, 2, 0, 2, 3};
    const std::vector<uint32_t> rightIndices = {4, 5, 6, 4, 6, 7};
    auto left = makeModel(vertices.get(), kPrimitiveTriangles, leftIndices);
    auto right = makeModel(vertices.get(), kPrimitiveTriangles, rightIndices);
    Frame leftFrame = cleared(kBlack);
    leftFrame.fillRectangle(4, 8, 28, 40, kRed);
    Frame rightFrame = cleared(kBlack);
    rightFrame.fillRectangle(36, 8, 60, 40, kGreen);
    struct Step {
        Model* model;
        const Frame* expected;
    };
    for (const Step& step : {Step{left.get(), &leftFrame}, Step{right.get(), &rightFrame},
                             Step{right.get(), &rightFrame}, Step{left.get(), &leftFrame}}) {
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(device->drawModel(step.model), ZUtils::kSuccess);
        expectFrame(readFrame(), *step.expected, 0);
    }
    // The left model, drawn last, takes the right one's indices.
    auto* indices = static_cast<uint16_t*>(left->lockIndices(0, 6, kLockWrite));
    ASSERT_NE(indices, nullptr);
    for (size_t i = 0; i < rightIndices.size(); ++i)
        indices[i] = uint16_t(rightIndices[i]);
    ASSERT_EQ(left->unlockIndices(), ZUtils::kSuccess);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(left.get()), ZUtils::kSuccess);
    expectFrame(readFrame(), rightFrame, 0);
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLDeviceTest, BackFacesAreCulledUnlessCullingIsOff)
{
    const std::vector<Vertex> counterClockwise = {{8, 8, 0, kRed}, {40, 8, 0, kRed}, {8, 24, 0, kRed}};
    auto model = makeModel(makeVertices(counterClockwise).get(), kPrimitiveTriangles);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    expectFrame(readFrame(), cleared(kBlack), 0);

    device->setState(StateCullBackFacing, 0, false);
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    Frame expected = cleared(kBlack);
    expected.fillTriangle(counterClockwise[0], counterClockwise[1], counterClockwise[2], kRed);
    expectFrame(readFrame(), expected, 0);

    // The other front-face mode makes these the front faces.
    device->setState(StateCullBackFacing, 0, true);
    device->setState(StateFrontFaceMode, 0, int32_t(1));
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    expectFrame(readFrame(), expected, 0);
}

// A near green rectangle drawn first, then a far red one over it: with the depth test
// the green one stays where they overlap; without it the red one covers it.
TEST_F(OpenGLDeviceTest, TheDepthTestKeepsTheNearerSurface)
{
    auto nearModel = makeModel(makeVertices(rectangle(8, 8, 40, 40, -0.5f, kGreen)).get(), kPrimitiveTriangles);
    auto farModel = makeModel(makeVertices(rectangle(24, 16, 56, 32, 0.5f, kRed)).get(), kPrimitiveTriangles);
    auto reference = [](bool depthTest) {
        Frame frame = cleared(kBlack);
        frame.fillRectangle(8, 8, 40, 40, kGreen);
        // Rows from the top: the near rectangle covers rows 8 to 39, columns 8 to 39.
        frame.fillRectangle(24, 16, 56, 32, kRed, [depthTest](uint32_t x, uint32_t row) {
            return !depthTest || !(x >= 8 && x < 40 && row >= kHeight - 40 && row < kHeight - 8);
        });
        return frame;
    };
    for (bool depthTest : {true, false}) {
        SCOPED_TRACE(depthTest);
        device->setState(StateDepthTest, 0, depthTest);
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(device->drawModel(nearModel.get()), ZUtils::kSuccess);
        ASSERT_EQ(device->drawModel(farModel.get()), ZUtils::kSuccess);
        expectFrame(readFrame(), reference(depthTest), 0);
    }
}

// Half-transparent red over blue with source-alpha blending: (128, 0, 127) within one
// step of rounding.
TEST_F(OpenGLDeviceTest, BlendingMixesWithTheFrame)
{
    clear(Vec4f(0, 0, 1, 1));
    device->setState(StateBlending, 0, true);
    device->setState(StateSourceBlendFactor, 0, int32_t(6));
    device->setState(StateDestinationBlendFactor, 0, int32_t(7));
    const Rgba halfRed{255, 0, 0, 128};
    auto model = makeModel(makeVertices(rectangle(0, 0, 32, kHeight, 0, halfRed)).get(), kPrimitiveTriangles);
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    Frame expected = cleared(kBlue);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            expected.at(x, y) = Rgba{128, 0, 127, 255};
    expectFrame(readFrame(), expected, 1);
}

// The viewport's origin is the target's top-left corner: a quad over the whole clip
// space fills just the viewport's pixels.
TEST_F(OpenGLDeviceTest, TheViewportPlacesTheDrawing)
{
    clear(Vec4f(0, 0, 0, 1));
    ZUtils::Ptr<RenderTarget> target;
    device->getRenderTarget(target.put());
    ASSERT_EQ(target->setViewport(Viewport{8, 4, 24, 16}, true), ZUtils::kSuccess);
    auto model = makeModel(makeVertices(rectangle(0, 0, kWidth, kHeight, 0, kGreen)).get(), kPrimitiveTriangles);
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    Frame expected = cleared(kBlack);
    for (uint32_t y = 4; y < 20; ++y)
        for (uint32_t x = 8; x < 32; ++x)
            expected.at(x, y) = kGreen;
    expectFrame(readFrame(), expected, 0);
}

// Without a colour stream the diffuse colour is the colour, also when it changes
// while lighting stays off.
TEST_F(OpenGLDeviceTest, UncolouredVerticesTakeTheDiffuseColour)
{
    clear(Vec4f(0, 0, 0, 1));
    auto model = makeModel(makeVertices(rectangle(0, 0, kWidth, kHeight, 0, kBlack), false).get(), kPrimitiveTriangles);
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    EXPECT_EQ(readPixel(10, 10), (Rgba{255, 255, 255, 255}));
    device->setState(StateDiffuseColor, 0, Vec4f(0, 1, 0, 1));
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    EXPECT_EQ(readPixel(10, 10), kGreen);
}

// Positions of a second set (a blend shape's offsets) are for programs that name
// them: the fixed-function path draws the first set, in either component order.
TEST_F(OpenGLDeviceTest, OnlyTheFirstPositionSetPlacesTheVertices)
{
    const float corners[6][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
    for (const bool secondFirst : {false, true}) {
        ZUtils::Ptr<VertexArray> array;
        ASSERT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
        for (const uint32_t index : secondFirst ? std::vector<uint32_t>{1, 0} : std::vector<uint32_t>{0, 1})
            array->setComponent(kFieldVec3f, kSemanticPosition, index);
        ASSERT_EQ(array->setVertexCount(6), ZUtils::kSuccess);
        uint32_t stride = 0;
        auto* first = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride));
        ASSERT_NE(first, nullptr);
        for (uint32_t i = 0; i < 6; ++i)
            std::memcpy(first + i * stride, corners[i], sizeof corners[i]);
        array->unlock(kSemanticPosition, 0);
        // The second set stays zero: drawn, it would collapse the quad to a point.
        auto model = makeModel(array.get(), kPrimitiveTriangles);
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
        EXPECT_EQ(readPixel(10, 10), (Rgba{255, 255, 255, 255}))
            << (secondFirst ? "second set first" : "first set first");
    }
}

TEST_F(OpenGLDeviceTest, AModelWhoseBoxIsOutsideTheViewIsNotDrawnNorCounted)
{
    auto model = makeModel(makeVertices(rectangle(0, 0, 8, 8, 0, kRed)).get(), kPrimitiveTriangles);
    model->setBoundingBox(ZMath::Box3f(ZMath::Vec3<float>(2, 2, 0), ZMath::Vec3<float>(3, 3, 0)));
    device->resetDrawCallCount();
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->getDrawCallCount(), 0u);
    expectFrame(readFrame(), cleared(kBlack), 0);
    model->setBoundingBox(ZMath::Box3f(ZMath::Vec3<float>(-1, -1, 0), ZMath::Vec3<float>(0, 0, 0)));
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->getDrawCallCount(), 1u);
}

TEST_F(OpenGLDeviceTest, VertexArraysKeepTheirLayoutAndGuardTheirStorage)
{
    ZUtils::Ptr<VertexArray> array;
    ASSERT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
    array->setComponent(kFieldVec3f, kSemanticPosition, 0);
    array->setComponent(kFieldColor4b, kSemanticColor, 0);
    array->setComponent(kFieldVec2f, kSemanticTexture, 1);
    uint32_t type = 0, usage = 0, index = 0;
    ASSERT_EQ(array->getComponent(2, type, usage, index), ZUtils::kSuccess);
    EXPECT_EQ(type, uint32_t(kFieldVec2f));
    EXPECT_EQ(index, 1u);
    ASSERT_EQ(array->setVertexCount(4), ZUtils::kSuccess);
    uint32_t stride = 0;
    auto* texture = static_cast<uint8_t*>(array->lock(kSemanticTexture, 1, 1, 2, kLockWrite, stride));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(stride, 12u + 4u + 8u);
    array->unlock(kSemanticTexture, 1);
    // Ranges beyond the vertices and components it lacks are refused.
    EXPECT_EQ(array->lock(kSemanticTexture, 1, 3, 2, kLockWrite, stride), nullptr);
    EXPECT_EQ(array->lock(kSemanticNormal, 0, 0, 0, kLockWrite, stride), nullptr);

    // A colour written blue first reaches GL red first.
    auto* color = static_cast<uint8_t*>(array->lock(kSemanticColor, 0, 0, 0, kLockWrite, stride));
    ASSERT_NE(color, nullptr);
    const uint8_t bgra[4] = {10, 20, 30, 40};
    std::memcpy(color, bgra, 4);
    array->unlock(kSemanticColor, 0);
    color = static_cast<uint8_t*>(array->lock(kSemanticColor, 0, 0, 1, kLockWrite, stride));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color[0], 30);
    EXPECT_EQ(color[2], 10);
    // Unlocked again without a write, the bytes swap back: the swap is per unlock.
    array->unlock(kSemanticColor, 0);
}

TEST_F(OpenGLDeviceTest, AnIndexBeyondTheVerticesDrawsNothing)
{
    auto vertices = makeVertices({{8, 8, 0, kRed}, {8, 24, 0, kRed}, {40, 8, 0, kRed}});
    auto model = makeModel(vertices.get(), kPrimitiveTriangles, {0, 1, 7}, 2);
    device->resetDrawCallCount();
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->getDrawCallCount(), 0u);
}

TEST_F(OpenGLDeviceTest, ResourcesOutlivingTheDeviceNoLongerReachIt)
{
    auto vertices = makeVertices(rectangle(0, 0, 8, 8, 0, kRed));
    auto model = makeModel(vertices.get(), kPrimitiveTriangles);
    device->shutdown();
    ZUtils::Ptr<Renderer> renderer;
    EXPECT_EQ(model->getRenderer(renderer.put()), ZUtils::kFailure);
    uint32_t stride = 0;
    EXPECT_EQ(vertices->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride), nullptr);
    EXPECT_EQ(device->drawModel(model.get()), ZUtils::kFailure);
    device = nullptr;
    model = nullptr;
    vertices = nullptr;
}

} // namespace
} // namespace OpenGLTest
