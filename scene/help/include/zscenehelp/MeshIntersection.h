// The hit record of a ray test on mesh data: made from the triangle the test found
// and the mesh's world matrix, read-only once made.
//
//     ZScene::TriangleHit hit{point, normal, distance, triangle, meshData, shader};
//     ZUtils::Ptr<ZScene::Intersection> record =
//         ZUtils::make<ZScene::MeshIntersection>(node, hit, worldMatrix);
//
// Records live in recycled blocks: a query that drops its hit leaves the block for the
// next one.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zscenehelp/HitRecordBase.h"
#include "zutils/Ptr.h"

namespace ZScene {

// What a triangle test found, in the mesh's own space.
struct TriangleHit {
    ZMath::Vec3<float> point;
    // Unit length.
    ZMath::Vec3<float> normal;
    // Along the ray.
    float distance;
    uint32_t index;
    // The mesh data that was hit (may be null) and its shader.
    ZUtils::Ptr<ZUtils::Unknown> data;
    ZUtils::Ptr<ZUtils::Unknown> shader;
};

// Attributes of a mesh hit besides the coordinate, matrix and index.
inline constexpr uint32_t kAttrNormal = 0x30024;
inline constexpr uint32_t kAttrShader = 0x30026;
inline constexpr uint32_t kAttrData = 0x30039;

class MeshIntersection final : public HitRecordBase<MeshIntersection> {
public:
    // The coordinate is the hit point placed by `matrix` (the world hit point); the
    // normal stays in the mesh's space.
    MeshIntersection(ZUtils::Unknown* node, const TriangleHit& hit, const ZMath::Matrix4f& matrix);

    // Null: a triangle is the innermost part.
    ZUtils::Result getSubIntersection(Intersection** out) override;
    // The record is read-only: every setter fails with ZUtils::kFailure.
    ZUtils::Result setNode(ZUtils::Unknown*) override { return ZUtils::kFailure; }
    ZUtils::Result setIndex(uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result setSubIntersection(Intersection*) override { return ZUtils::kFailure; }
    ZUtils::Result setCoord(const ZMath::Vec3<float>&) override { return ZUtils::kFailure; }
    ZUtils::Result setMatrix(const ZMath::Matrix4f&) override { return ZUtils::kFailure; }

protected:
    void declareAttributes() override;

private:
    ZMath::Vec3<float> mNormal;
    ZUtils::Ptr<ZUtils::Unknown> mShader;
    ZUtils::Ptr<ZUtils::Unknown> mData;
};

} // namespace ZScene
