// A mesh data that draws another mesh data's geometry with its own shader: it keeps a
// reference to the wrapped mesh data, its own shader, renderable flag and per-context
// shader states, and uses the wrapped object's device model, box, fields and
// triangles. Several overrides can share one stored geometry.
#pragma once

#include "zscenerenderables/MeshData.h"
#include "zutils/UUID.h"

namespace ZScene {

class ShaderOverrideMeshData : public MeshData {
public:
    Z_INTERFACE(ShaderOverrideMeshData, MeshData, "{9049BE11-B453-11DF-989A-0024D71C9BBC}");

    virtual ZUtils::Result setMeshData(MeshData* data) = 0;
    // Leaves *out as it was when no mesh data is set.
    virtual ZUtils::Result getMeshData(MeshData** out) = 0;
};

struct CShaderOverrideMeshData {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FDE24772-B448-11DF-989A-0024D71C9BBC}");
};

} // namespace ZScene
