// Point mesh data ("HV::CPointMeshData"): mesh data whose vertices are drawn as points,
// one model without indices through its shader. The caller declares the fields and
// writes the vertices straight into the locked device vertex array; nothing is kept
// in memory, and the mesh cannot be intersected, skinned or edited afterwards.
//
//     Ptr<HV::PointMeshData> points(HV::CPointMeshData::kCLSID);
//     points->markVerticesChanged();
//     points->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
//     points->lockVertices(count);
//     points->setVertexVec3f(0, ZScene::kSemanticPosition, 0, position);
//     ...
//     points->applyVertexChanges();
//     points->setShader(shader);
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zscenerenderables/MeshData.h"

namespace HV {

class PointMeshData : public ZScene::MeshData {
public:
    Z_INTERFACE(PointMeshData, ZScene::MeshData, "{5700A037-E65F-11DF-A76F-90FBA6984601}");

    // The device vertex array's vertex count; 0 without one.
    virtual uint32_t getPointCount() = 0;
    // Sizes the vertex array for `count` vertices and locks every declared field.
    virtual ZUtils::Result lockVertices(uint32_t count) = 0;
    // Write one field of one locked vertex; the vertex lies below the locked count.
    virtual ZUtils::Result setVertexVec4f(uint32_t vertex, uint8_t semantic, uint8_t index,
                                          const ZMath::Vec4f& value) = 0;
    virtual ZUtils::Result setVertexVec3f(uint32_t vertex, uint8_t semantic, uint8_t index,
                                          const ZMath::Vec3<float>& value) = 0;
    virtual ZUtils::Result setVertexVec2f(uint32_t vertex, uint8_t semantic, uint8_t index,
                                          const ZMath::Vec2<float>& value) = 0;
};

struct CPointMeshData {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5700A038-E65F-11DF-A76F-90FBA6984601}");
};

} // namespace HV
