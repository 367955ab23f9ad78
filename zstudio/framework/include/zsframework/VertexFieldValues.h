// The value of one vertex field of one vertex, as the vertex-field editors read it: a
// field accessor names the mesh data, the vertex and the field (semantic and index);
// readFieldValue gives its components as four floats, the ones the field's element
// type lacks left 0:
//
//     ZMath::Vec4f value;
//     ZStudio::readFieldValue({mesh, vertex, ZScene::kSemanticNormal, 0}, value);
//
// Float fills x; Vec2f x, y; Vec3f x, y, z; Vec4f all four. The byte types give their
// bytes as numbers from 0 to 255: Vec4b and Vec4bNormalized x, y, z, w, Color4b
// alpha, red, green, blue (the order a packed colour is shown in).
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zutils/Result.h"

namespace ZScene {
class IndexedMeshData;
}

namespace ZStudio {

struct VertexFieldAccessor {
    ZScene::IndexedMeshData* mesh = nullptr;
    uint32_t vertex = 0;
    uint8_t semantic = 0;
    uint8_t semanticIndex = 0;

    // Writes the field's components into `out`; the mesh data's failure when it has no
    // such field or vertex (0x80000003 without mesh data), `out` then untouched.
    ZUtils::Result read(ZMath::Vec4f& out) const;
    // Writes the components the field's type has, in the order read gives them; the
    // byte types take whole numbers from 0 to 255 (0x80000003 for another, nothing
    // written).
    ZUtils::Result write(const ZMath::Vec4f& value) const;
};

// Sets `out` to zero and reads the field into it; the read's result.
ZUtils::Result readFieldValue(const VertexFieldAccessor& field, ZMath::Vec4f& out);

} // namespace ZStudio
