// The blend mesh on the null device: shapes and weights with their growth and refusals,
// scheduling through the generic path (the largest weights handed to the shader, a base
// without shape 0 drawn by itself) and the stored form.
#include <gtest/gtest.h>

#include "BlendMeshImpl.h"
#include "BlendWeightOrder.h"
#include "CodecRoundTrip.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderPhases.h"
#include "zscene/Intersection.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using RenderablesTest::addQuad;
using RenderablesTest::makeMeshData;
using ZUtils::Ptr;

// Exercises one blend mesh node, which holds base meshes, a list of shapes for each base and one
// weight list shared by them. The tests build one-quad meshes, register them as bases or shapes,
// and read the node's lists back or render root. A rendered frame leaves its traces in two places:
// the shader's log shows what was drawn, and the device's user states show which weights were
// chosen. The remaining tests send rays at the bases after an update, and pass the node through
// the codec.
struct BlendMeshTest : RenderablesTest::NodeTest<ZScene::BlendMeshImpl> {
    // The quad spans x to x + size and 0 to size. Two quads made here have the same vertex count
    // whatever their position, so they can be paired as base and shape.
    Ptr<ZScene::MeshDataImpl> quad(float x, float size = 1)
    {
        auto data = makeMeshData();
        addQuad(data.get(), x, 0, x + size, size, 0);
        data->setShader(shader.get());
        return data;
    }
    // Going through IndexedMeshData fixes one conversion path to MeshData, so a mesh is passed in
    // and compared under the same pointer each time.
    static ZScene::MeshData* of(ZScene::MeshDataImpl* data) { return static_cast<ZScene::IndexedMeshData*>(data); }
};

TEST_F(BlendMeshTest, ShapesGrowTheWeightsAndEmptyEntriesStayEmpty)
{
    auto base = quad(0);
    auto shape = quad(0);
    ASSERT_EQ(node->addMeshData(of(base.get())), ZUtils::kSuccess);
    ASSERT_EQ(node->addMeshData(of(base.get())), ZUtils::kSuccess);
    // Setting a weight past the end grows the list to index + 1, here 3.
    node->setWeight(2, 0.5f);
    EXPECT_EQ(node->getWeightCount(), 3u);
    // A shape index grows the list in the same way: index 10 gives 11 weights. Weight 2 keeps its
    // 0.5, and the new entries start at 0.
    ASSERT_EQ(node->setBlendShape(10, of(base.get()), of(shape.get())), ZUtils::kSuccess);
    EXPECT_EQ(node->getWeightCount(), 11u);
    EXPECT_FLOAT_EQ(node->getWeight(2), 0.5f);
    EXPECT_FLOAT_EQ(node->getWeight(7), 0.0f);
    // Index 11 is one past the last weight. Reading it gives 0 and is not an error.
    EXPECT_FLOAT_EQ(node->getWeight(11), 0.0f);
    Ptr<ZUtils::UnknownCollector> shapes;
    ASSERT_EQ(node->getBlendShapes(of(base.get()), shapes.put()), ZUtils::kSuccess);
    // The list has an entry for each of the 11 indexes, although only index 10 holds a shape.
    EXPECT_EQ(shapes->remaining(), 11u);
    Ptr<ZScene::MeshData> held;
    EXPECT_EQ(node->getBlendShape(10, of(base.get()), held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), of(shape.get()));
    // An index in range without a shape succeeds with null, so callers must check the pointer as
    // well as the result.
    EXPECT_EQ(node->getBlendShape(4, of(base.get()), held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), nullptr);
    Ptr<ZUtils::UnknownCollector> bases;
    ASSERT_EQ(node->getMeshDatas(bases.put()), ZUtils::kSuccess);
    EXPECT_EQ(bases->remaining(), 1u) << "a base added twice is held once";
}

TEST_F(BlendMeshTest, MismatchedShapesAndUnknownBasesAreRefused)
{
    auto base = quad(0);
    auto other = quad(3);
    auto bigger = makeMeshData();
    addQuad(bigger.get(), 0, 0, 1, 1, 0);
    addQuad(bigger.get(), 2, 0, 3, 1, 0);
    node->addMeshData(of(base.get()));
    ZTest::LogRecorder log;
    // The vertex counts are compared before the weights grow, so this refusal leaves the count at
    // 0.
    EXPECT_EQ(node->setBlendShape(0, of(base.get()), of(bigger.get())), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Blend shape vertex count does not match base MeshData vertex count"), 1u);
    EXPECT_EQ(node->getWeightCount(), 0u) << "nothing changed";
    // Here the refusal comes after the growth: index 3 has already made 4 weights when the base is
    // found to be unknown.
    EXPECT_EQ(node->setBlendShape(3, of(other.get()), of(base.get())), ZUtils::kInvalidData);
    EXPECT_EQ(node->getWeightCount(), 4u) << "the weights were grown before the base was looked up";
    EXPECT_EQ(node->setBlendShape(0, of(base.get()), nullptr), ZUtils::kInvalidData);
    Ptr<ZScene::MeshData> held;
    // With 4 weights the last valid index is 3, so 4 is refused. Contrast an index in range with
    // no shape, which succeeds with null.
    EXPECT_EQ(node->getBlendShape(4, of(base.get()), held.put()), ZUtils::kInvalidData);
    EXPECT_EQ(node->getBlendShape(0, of(other.get()), held.put()), ZUtils::kInvalidData);
    EXPECT_EQ(node->removeMeshData(of(other.get())), ZUtils::kInvalidData);
}

TEST_F(BlendMeshTest, TheGenericPathHandsTheLargestWeightsToTheShaderAndDrawsTheNode)
{
    auto base = quad(0);
    node->addMeshData(of(base.get()));
    std::vector<Ptr<ZScene::MeshDataImpl>> shapes;
    // Sorted largest first these are shapes 1, 3, 2, 0. The two equal weights of 0.2 leave the
    // expected values the same in either order.
    const float weights[] = {0.2f, 0.9f, 0.2f, 0.5f};
    for (uint32_t i = 0; i < 4; ++i) {
        shapes.push_back(quad(0));
        ASSERT_EQ(node->setBlendShape(i, of(base.get()), of(shapes.back().get())), ZUtils::kSuccess);
        node->setWeight(i, weights[i]);
    }
    // What the profile's blend programs declare.
    for (uint32_t i = 0; i < ZScene::kMaxBlendedShapes; ++i)
        device->declareUserState(ZScene::blendWeightSymbol(), i, ZDraw::kStateFloat, "blend weight");
    device->declareUserState(ZScene::blendCountSymbol(), 0, ZDraw::kStateInt, "blend count");
    ZTest::LogRecorder log;
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(root->scheduled, ZUtils::kSuccess);
    // One begin and one end: the base and its four shapes are drawn together, not one after the
    // other.
    EXPECT_EQ(shader->log, (std::vector<std::string>{"begin 262144", "end 262144"}));
    EXPECT_EQ(log.count("multiple times"), 0u) << "a new choice of shapes makes new streams";
    // The four weights come in descending order and the two unused places are written as 0, so no
    // old value stays in the shader.
    const float expected[] = {0.9f, 0.5f, 0.2f, 0.2f, 0.0f, 0.0f};
    for (uint32_t i = 0; i < ZScene::kMaxBlendedShapes; ++i) {
        float value = -1;
        ASSERT_EQ(device->getState(ZScene::blendWeightSymbol(), i, value), ZUtils::kSuccess) << i;
        EXPECT_FLOAT_EQ(value, expected[i]) << "blendWeight " << i;
    }
    int32_t count = 0;
    ASSERT_EQ(device->getState(ZScene::blendCountSymbol(), 0, count), ZUtils::kSuccess);
    // The count is the number of weights, 4, and not the number of places, 6.
    EXPECT_EQ(count, 4);
}

TEST_F(BlendMeshTest, ABaseWithoutItsFirstShapeIsDrawnByItself)
{
    auto base = quad(0);
    auto shape = quad(0);
    node->addMeshData(of(base.get()));
    // Index 1 makes two entries for the base, and entry 0 stays empty. That empty first entry is
    // what sends the base down the unblended path, with the same shader log as a blended draw.
    node->setBlendShape(1, of(base.get()), of(shape.get()));
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(root->scheduled, ZUtils::kSuccess);
    EXPECT_EQ(shader->log, (std::vector<std::string>{"begin 262144", "end 262144"}));
}

TEST_F(BlendMeshTest, RaysTestTheBasesInOrderAndTheClassIsMadeById)
{
    auto first = quad(0);
    auto second = quad(2);
    auto third = quad(4);
    // The quads cover x from 0 to 1, 2 to 3 and 4 to 5, so a ray along z meets at most one of
    // them.
    for (auto* data : {first.get(), second.get(), third.get()}) {
        data->setIntersectable(true);
        node->addMeshData(of(data));
    }
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    EXPECT_TRUE(state.hasBox);
    Ptr<ZScene::Intersection> hit;
    // x = 2.5 lies in the second quad only. The first base has to miss without ending the search.
    ASSERT_EQ(node->intersect(ZMath::Rayf(ZMath::Vec3<float>(2.5f, 0.5f, 5), ZMath::Vec3<float>(2.5f, 0.5f, -5)), 1,
                              nullptr, hit.put()),
              ZUtils::kSuccess)
        << "the second base answers";
    // A miss is reported as kFalse, which is distinct from the failure codes.
    EXPECT_EQ(
        node->intersect(ZMath::Rayf(ZMath::Vec3<float>(9, 9, 5), ZMath::Vec3<float>(9, 9, -5)), 1, nullptr, hit.put()),
        ZUtils::kFalse);
    node->removeAllMeshDatas();
    // The same state is passed again, so the update must clear hasBox itself once no base is left;
    // otherwise the earlier true would remain.
    node->update(nullptr, state, 0);
    EXPECT_FALSE(state.hasBox);

    auto made = ZTest::create<ZScene::BlendMesh>(ZScene::CBlendMesh::kCLSID);
    ASSERT_TRUE(made);
    Ptr<ZUtils::Unknown> copy;
    Ptr<ZScene::Cloneable> cloneable;
    // The node answers the query for Cloneable, but clone itself reports kNotImplemented. Having
    // the interface does not mean a copy can be made.
    ASSERT_EQ(cloneable.query(made.get()), ZUtils::kSuccess);
    EXPECT_EQ(cloneable->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
}

TEST_F(BlendMeshTest, TheStoredFormKeepsTheWeightsAndRefusesOtherVersions)
{
    node->setWeight(1, 0.75f);
    // A trailing weight of 0 still counts: the copy must come back with 3 weights, not 2.
    node->setWeight(2, 0.0f);
    node->setOverlaps(true);
    for (uint32_t version : {1u, 2u}) {
        auto copy = RenderablesTest::storedCopy<ZScene::BlendMeshImpl>(ZIO::CXMLCodec::kCLSID, node.get(), version);
        ASSERT_TRUE(copy);
        // The load step is called by hand here, and the values must still hold after it.
        copy->onLoaded();
        EXPECT_TRUE(copy->getOverlaps());
        EXPECT_EQ(copy->getWeightCount(), 3u);
        EXPECT_FLOAT_EQ(copy->getWeight(1), 0.75f);
    }
    RenderablesTest::expectNextVersionRefused(ZIO::CXMLCodec::kCLSID, node.get(), 2);
}

} // namespace
