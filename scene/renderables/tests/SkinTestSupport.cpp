/*
 * Builds skinned meshes and works out on the processor where their vertices should land.
 * makeSkinnedMeshData stores the vertices in a mesh bound to a skeleton, and skinOnDevice later
 * blends the same vertices with the palette and world matrix it reads from the device. The matrix
 * helpers and transformPoint share one convention, points as rows with the translation in row 3,
 * so their results can be compared through expectNear.
 */
#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include "zdrawstates/States.h"

namespace RenderablesTest {

namespace {

// Takes w as 1 and drops the resulting w, so it suits affine matrices only. With quarterTurnAt((5,
// 0, 0)), the point (1, 0, 0) turns to (0, 1, 0) and lands at (5, 1, 0).
ZMath::Vec3<float> transformPoint(const ZMath::Matrix4f& m, const ZMath::Vec3<float>& p)
{
    ZMath::Vec3<float> out;
    for (unsigned i = 0; i < 3; ++i)
        (&out.x)[i] = p.x * (&m[0].x)[i] + p.y * (&m[1].x)[i] + p.z * (&m[2].x)[i] + (&m[3].x)[i];
    return out;
}

} // namespace

ZUtils::Ptr<ZScene::SkeletonImpl> makeSkeleton(uint32_t joints)
{
    auto skeleton = ZUtils::make<ZScene::SkeletonImpl>(nullptr);
    skeleton->setJointCount(joints);
    return skeleton;
}

ZUtils::Ptr<ZScene::MeshDataImpl> makeSkinnedMeshData(ZScene::Skeleton* skeleton,
                                                      const std::vector<SkinnedVertex>& vertices)
{
    auto data = ZUtils::make<ZScene::MeshDataImpl>(nullptr);
    data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    data->addField(ZScene::kElementFloat, ZScene::kSemanticWeight, 0);
    data->addField(ZScene::kElementVec4b, ZScene::kSemanticIndex, 0);
    for (uint32_t v = 0; v < vertices.size(); ++v) {
        data->setVertexField(v, ZScene::kSemanticPosition, 0, vertices[v].position);
        data->setVertexField(v, ZScene::kSemanticWeight, 0, vertices[v].firstWeight);
        data->setVertexField(v, ZScene::kSemanticIndex, 0, ZDraw::Vec4b{vertices[v].first, vertices[v].second, 0, 0});
    }
    // One or two vertices left over form no triangle: 7 vertices give (0, 1, 2) and (3, 4, 5), and
    // vertex 6 stays unused.
    for (uint32_t v = 0; v + 2 < vertices.size(); v += 3)
        data->addTriangle(v, v + 1, v + 2);
    // Joints carry the vertices anywhere: a box around the whole view keeps every
    // draw from being culled.
    data->setBoundingBox(ZMath::Box3f(-100, -100, -100, 100, 100, 100));
    data->setSkeleton(skeleton);
    return data;
}

std::vector<ZMath::Vec3<float>> skinOnDevice(ZDraw::Renderer* device, const std::vector<SkinnedVertex>& vertices)
{
    int32_t count = 0;
    device->getState(ZDraw::StatePaletteMatrixCount, 0, count);
    auto palette = [&](uint8_t index) {
        ZMath::Matrix4f m = ZMath::Matrix4f::identity;
        // An index at or past the palette count falls back to the identity, which leaves the point
        // where it was.
        if (index < count)
            device->getState(ZDraw::StatePaletteMatrix, index, m);
        return m;
    };
    ZMath::Matrix4f world;
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    std::vector<ZMath::Vec3<float>> out;
    for (const SkinnedVertex& v : vertices) {
        ZMath::Vec3<float> a = transformPoint(palette(v.first), v.position);
        ZMath::Vec3<float> b = transformPoint(palette(v.second), v.position);
        float w = v.firstWeight;
        // The second matrix gets what the first leaves: with w = 0.25, x values of 4 and 8 blend
        // to 1 + 6 = 7.
        ZMath::Vec3<float> blended(a.x * w + b.x * (1 - w), a.y * w + b.y * (1 - w), a.z * w + b.z * (1 - w));
        out.push_back(transformPoint(world, blended));
    }
    return out;
}

// The rows are the images of the axes: x goes to y, and y to -x. At position (0, 2, 0), the point
// (0, 1, 0) lands at (-1, 2, 0).
ZMath::Matrix4f quarterTurnAt(const ZMath::Vec3<float>& position)
{
    return ZMath::Matrix4f(ZMath::Vec4f(0, 1, 0, 0), ZMath::Vec4f(-1, 0, 0, 0), ZMath::Vec4f(0, 0, 1, 0),
                           ZMath::Vec4f(position, 1.0f));
}

ZMath::Matrix4f translation(const ZMath::Vec3<float>& position)
{
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    m[3] = ZMath::Vec4f(position, 1.0f);
    return m;
}

void expectNear(const std::vector<ZMath::Vec3<float>>& actual, const std::vector<ZMath::Vec3<float>>& expected)
{
    // Must be fatal, because the loop indexes `expected` by the size of `actual`.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4f) << "vertex " << i;
    }
}

} // namespace RenderablesTest
