// The blend paths' device-side parts on the null device: the generic weight order and
// its user states, the weights texture that grows with the weights, and the shape
// streams mapped by the number of blended semantics.
#include <gtest/gtest.h>

#include <vector>

#include "BlendStreams.h"
#include "BlendWeightOrder.h"
#include "BlendWeightsTexture.h"
#include "zdraw/DrawTypes.h"
#include "zrendertest/NullRendererTest.h"

namespace {

using namespace ZScene;
// The draw layer's field semantics (the scene has constants of the same names).
using ZDraw::kSemanticBinormal;
using ZDraw::kSemanticColor;
using ZDraw::kSemanticNormal;
using ZDraw::kSemanticPosition;
using ZDraw::kSemanticTangent;
using ZDraw::kSemanticTexture;

// Checks the pieces that carry blend weights and shapes to the device, each without a mesh node
// around it. Weights are first put in order, and that order then decides which of them are written
// as user states. The weights texture and the shape streams are built directly from lists given by
// the tests. The only shared helper makes small vertex arrays whose semantics decide how many
// shapes can be mapped.
class BlendPartsTest : public ZRenderTest::NullRendererTest {
protected:
    // Each semantic gets one three-float field at index 0. The vertex contents are never filled
    // in, because only the layout and the identity of the arrays are compared.
    ZUtils::Ptr<ZDraw::VertexArray> vertices(const std::vector<uint32_t>& semantics)
    {
        ZUtils::Ptr<ZDraw::VertexArray> array;
        EXPECT_EQ(device->createVertexArray(ZDraw::kUsageStatic, array.put()), ZUtils::kSuccess);
        for (uint32_t semantic : semantics)
            array->setComponent(ZDraw::kFieldVec3f, semantic, 0);
        array->setVertexCount(3);
        return array;
    }
};

// The order holds indexes into the weights. For 0.2, 0.9, 0.2, 0.5 it grows as 0, then 1 0, then 1
// 2 0, then 1 3 2 0. The tie rule makes the result depend on insertion order, so a stable sort
// would give 0 1 2 for three equal weights instead of 2 1 0.
TEST_F(BlendPartsTest, WeightsAreOrderedLargestFirstByBinaryInsertion)
{
    struct Case {
        std::vector<float> weights;
        std::vector<uint32_t> order;
    } cases[] = {
        {{}, {}},
        {{0.2f, 0.9f, 0.2f, 0.5f}, {1, 3, 2, 0}},
        {{1.0f, 1.0f, 1.0f}, {2, 1, 0}}, // an equal weight goes before the one it meets
        {{-1.0f, 0.5f, 0.0f}, {1, 2, 0}},
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}, {7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orderBlendWeights(c.weights), c.order) << c.weights.size() << " weights";
}

TEST_F(BlendPartsTest, TheSixLargestWeightsAndTheCappedCountGoToTheShader)
{
    struct Case {
        std::vector<float> weights;
        std::vector<float> shaderWeights;
        int32_t count;
    } cases[] = {
        {{0.2f, 0.9f, 0.2f, 0.5f}, {0.9f, 0.5f, 0.2f, 0.2f, 0.0f, 0.0f}, 4},
        {{0.1f, 0.8f, 0.3f, 0.7f, 0.2f, 0.6f, 0.4f, 0.5f}, {0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f}, 6},
        {{}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        // A new block for each case keeps the states of an earlier case from standing in for ones
        // that were not written.
        ZUtils::Ptr<ZDraw::StateBlock> block;
        ASSERT_EQ(device->createStateBlock(block.put()), ZUtils::kSuccess);
        // With eight weights the two smallest, 0.1 and 0.2, are dropped and the count is capped at
        // 6. With fewer, the remaining places are filled with 0, so an empty list still writes six
        // zeros and a count of 0.
        writeLargestBlendWeights(block.get(), c.weights, orderBlendWeights(c.weights));
        for (uint32_t i = 0; i < kMaxBlendedShapes; ++i) {
            float value = -1.0f;
            ASSERT_EQ(block->getState(blendWeightSymbol(), i, value), ZUtils::kSuccess);
            EXPECT_FLOAT_EQ(value, c.shaderWeights[i]) << "blendWeight " << i << " of " << c.weights.size();
        }
        int32_t count = -1;
        ASSERT_EQ(block->getState(blendCountSymbol(), 0, count), ZUtils::kSuccess);
        EXPECT_EQ(count, c.count);
    }
}

TEST_F(BlendPartsTest, TheWeightsTextureGrowsWithTheWeightsAndIsKeptOtherwise)
{
    BlendWeightsTexture weights;
    // Reads the width of level 0 and checks on the way that the texture is a single row, one texel
    // for each weight.
    auto width = [&] {
        uint32_t w = 0, h = 0;
        EXPECT_EQ(weights.texture()->getLevelExtent(0, w, h), ZUtils::kSuccess);
        EXPECT_EQ(h, 1u);
        return w;
    };
    ASSERT_EQ(weights.write(device.get(), {0.5f, 0.25f}), ZUtils::kSuccess);
    EXPECT_EQ(width(), 2u);
    // Kept only to compare identity; the pointer is not used after the texture may have been
    // replaced.
    ZDraw::Texture* first = weights.texture();
    // One weight fits in the two texels already there, so the texture is reused rather than
    // shrunk.
    ASSERT_EQ(weights.write(device.get(), {0.5f}), ZUtils::kSuccess);
    EXPECT_EQ(weights.texture(), first) << "a narrower weight list fits";
    // Five weights no longer fit in two texels. The new width is exactly 5, not rounded up to a
    // power of two.
    ASSERT_EQ(weights.write(device.get(), {0.5f, 0.25f, 0.0f, 1.0f, 0.75f}), ZUtils::kSuccess);
    EXPECT_EQ(width(), 5u) << "every weight written has its texel";
}

TEST_F(BlendPartsTest, ShapeStreamsCarryTheChosenShapesMappedByTheBlendedSemanticsAndAllSixAreSet)
{
    using namespace ZDraw;
    struct Case {
        std::vector<uint32_t> semantics;
        // The expected values equal 13 divided by the number of blended semantics, rounded down:
        // 13, 6, 4 and 3 for one to four of them. Texture coordinates are not blended, so the
        // first case counts position alone.
        uint32_t mapped;
    } cases[] = {
        {{kSemanticPosition, kSemanticTexture}, 13},
        {{kSemanticPosition, kSemanticNormal}, 6},
        {{kSemanticPosition, kSemanticNormal, kSemanticTangent}, 4},
        {{kSemanticPosition, kSemanticNormal, kSemanticTangent, kSemanticBinormal}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.semantics.size());
        auto base = vertices(c.semantics);
        auto shape = vertices(c.semantics);
        auto other = vertices(c.semantics);
        BlendStreams streams;
        // The choices fill streams 1, 2 and 3. The null in the middle and the places after the
        // list take the first shape, so only stream 3 holds the other array.
        ASSERT_EQ(streams.build(device.get(), base.get(), {shape.get(), nullptr, other.get()}), ZUtils::kSuccess);
        uint32_t first = 0, second = 0;
        // The base keeps its own field at index 0 of stream 0; the shapes start at 1.
        EXPECT_EQ(streams.streams()->getField(c.semantics[0], 0, 0, first, second), ZUtils::kSuccess);
        // Runs past the mapped streams when fewer than six are mapped. With 3 mapped, streams 4 to
        // 6 must still hold an array although no position field refers to them.
        for (uint32_t stream = 1; stream <= std::max(c.mapped, kMaxBlendedShapes); ++stream) {
            uint32_t category = 9;
            ZUtils::Ptr<VertexArray> held;
            ASSERT_EQ(streams.streams()->getComponent(stream, category, held.put()), ZUtils::kSuccess)
                << "stream " << stream;
            EXPECT_EQ(held.get(), stream == 3 ? other.get() : shape.get()) << "an empty choice is the first shape";
            EXPECT_EQ(ZUtils::succeeded(streams.streams()->getField(kSemanticPosition, stream, stream, first, second)),
                      stream <= c.mapped)
                << "position " << stream;
        }
        // This matters most in the first case, where the shape does have a texture field and it
        // must still not be mapped.
        EXPECT_FALSE(ZUtils::succeeded(streams.streams()->getField(kSemanticTexture, 1, 1, first, second)));
    }
}

TEST_F(BlendPartsTest, ABaseWithoutBlendedSemanticsIsLeftUnblended)
{
    auto base = vertices({ZDraw::kSemanticTexture, ZDraw::kSemanticColor});
    BlendStreams streams;
    // Offering a shape does not help when no semantic can be blended. The result is kFalse and
    // streams() stays null, so a caller must look at one of them before using the streams.
    EXPECT_EQ(streams.build(device.get(), base.get(), {base.get()}), ZUtils::kFalse);
    EXPECT_EQ(streams.streams(), nullptr);
}

} // namespace
