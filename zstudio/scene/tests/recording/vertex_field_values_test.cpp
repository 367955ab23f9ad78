// Reading one vertex field as four floats: every element type fills its own
// components and leaves the rest 0 (whatever the value held before), the byte types
// give their bytes (a colour alpha first), and a field or vertex that is not there
// fails and leaves the value zero.
#include <gtest/gtest.h>

#include "zmath/Color.h"
#include "zscenerenderables/MeshData.h"
#include "zsframework/VertexFieldValues.h"

namespace {

using ZMath::Vec4f;

TEST(VertexFieldValues, EachElementTypeFillsItsComponentsAndLeavesTheRestZero)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh(ZScene::CMeshData::kCLSID);
    ASSERT_TRUE(mesh);
    // One field of each type, told apart by the texture index.
    for (uint8_t type = ZScene::kElementFloat; type <= ZScene::kElementColor4b; ++type)
        ASSERT_EQ(mesh->addField(type, ZScene::kSemanticTexture, type), ZUtils::kSuccess) << int(type);
    const uint32_t vertex = mesh->addVertex();
    mesh->setVertexField(vertex, ZScene::kSemanticTexture, 0, 1.5f);
    mesh->setVertexField(vertex, ZScene::kSemanticTexture, 1, ZMath::Vec2<float>(1.0f, 2.0f));
    mesh->setVertexField(vertex, ZScene::kSemanticTexture, 2, ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    mesh->setVertexField(vertex, ZScene::kSemanticTexture, 3, Vec4f(1.0f, 2.0f, 3.0f, 4.0f));
    ZDraw::Vec4b four;
    four.x = 10;
    four.y = 20;
    four.z = 30;
    four.w = 40;
    mesh->setVertexField(vertex, ZScene::kSemanticTexture, 4, four);
    mesh->setVertexField(vertex, ZScene::kSemanticTexture, 5, four);
    mesh->setVertexField(vertex, ZScene::kSemanticTexture, 6, ZMath::Color4b(0x11u, 0x22u, 0x33u, 0x44u));

    struct Case {
        uint8_t type;
        Vec4f expected;
    };
    const Case cases[] = {
        {ZScene::kElementFloat, {1.5f, 0.0f, 0.0f, 0.0f}},
        {ZScene::kElementVec2f, {1.0f, 2.0f, 0.0f, 0.0f}},
        {ZScene::kElementVec3f, {1.0f, 2.0f, 3.0f, 0.0f}},
        {ZScene::kElementVec4f, {1.0f, 2.0f, 3.0f, 4.0f}},
        {ZScene::kElementVec4b, {10.0f, 20.0f, 30.0f, 40.0f}},
        {ZScene::kElementVec4bNormalized, {10.0f, 20.0f, 30.0f, 40.0f}},
        // Red 0x11, green 0x22, blue 0x33, alpha 0x44: alpha first.
        {ZScene::kElementColor4b, {68.0f, 17.0f, 34.0f, 51.0f}},
    };
    for (const Case& one : cases) {
        Vec4f value(9.0f);
        ASSERT_EQ(ZStudio::readFieldValue({mesh.get(), vertex, ZScene::kSemanticTexture, one.type}, value),
                  ZUtils::kSuccess)
            << int(one.type);
        EXPECT_EQ(value.x, one.expected.x) << int(one.type);
        EXPECT_EQ(value.y, one.expected.y) << int(one.type);
        EXPECT_EQ(value.z, one.expected.z) << int(one.type);
        EXPECT_EQ(value.w, one.expected.w) << int(one.type);
    }
}

TEST(VertexFieldValues, AFieldOrVertexThatIsNotThereFailsAndLeavesZero)
{
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh(ZScene::CMeshData::kCLSID);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0), ZUtils::kSuccess);
    mesh->setVertexField(mesh->addVertex(), ZScene::kSemanticPosition, 0, ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    const ZStudio::VertexFieldAccessor missing[] = {
        {mesh.get(), 0, ZScene::kSemanticNormal, 0},
        {mesh.get(), 0, ZScene::kSemanticPosition, 1},
        {mesh.get(), 5, ZScene::kSemanticPosition, 0},
        {nullptr, 0, ZScene::kSemanticPosition, 0},
    };
    for (const ZStudio::VertexFieldAccessor& field : missing) {
        Vec4f value(9.0f);
        EXPECT_TRUE(ZUtils::failed(ZStudio::readFieldValue(field, value)))
            << int(field.semantic) << "/" << int(field.semanticIndex) << " of " << field.vertex;
        EXPECT_EQ(value.x + value.y + value.z + value.w, 0.0f);
    }
}

} // namespace
