// The blend mesh: a mesh node whose indexed mesh datas are each deformed by a weighted
// set of blend shapes. Shape i of every base is driven by weight i; a shape holds
// per-vertex offsets from its base (blended = base + sum of weight x shape).
//
//     ZUtils::Ptr<ZScene::BlendMesh> face(ZScene::CBlendMesh::kCLSID);
//     face->addMeshData(base);
//     face->setBlendShape(0, base, smile);
//     face->setWeight(0, 0.5f);
//
// Bounds and ray tests are the bases'; the blending runs in the blend shaders of the
// shader profile.
#pragma once

#include <stdint.h>

#include "zscenerenderables/Mesh.h"

namespace ZScene {

class IndexedMeshData;

// The weight attributes, one slot per weight.
inline constexpr uint32_t kAttrWeight = 0x30038;

class BlendMesh : public Mesh {
public:
    Z_INTERFACE(BlendMesh, Mesh, "{58A65970-DB50-11DD-8658-001BFC65C205}");

    virtual uint32_t getWeightCount() = 0;
    // Grows the weights to index + 1; kInvalidData (raised) for a shape whose vertex
    // count is not its base's, and for a base the node does not hold.
    virtual ZUtils::Result setBlendShape(uint32_t index, MeshData* base, MeshData* shape) = 0;
    // kInvalidData (not raised) for an index past the weights or an unknown base; none
    // for an empty entry.
    virtual ZUtils::Result getBlendShape(uint32_t index, MeshData* base, MeshData** shape) = 0;
    // Every entry of the base's shapes, empty ones included.
    virtual ZUtils::Result getBlendShapes(MeshData* base, ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result setWeight(uint32_t index, float value) = 0;
    // 0.0 past the end.
    virtual float getWeight(uint32_t index) = 0;
};

struct CBlendMesh {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E1B2E303-E17D-11DD-8658-001BFC65C205}");
};

} // namespace ZScene
