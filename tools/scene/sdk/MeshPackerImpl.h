// The mesh packer (class "ZScene::CMeshPacker"): groups a mesh's indexed mesh data by
// shader class, packs each group's diffuse maps with the texture packer and appends
// the group's mesh data into one copy with the mesh creator.
#pragma once

#include <vector>

#include "OutputDatabaseImplBase.h"
#include "zrender/Shader.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenetools/MeshPacker.h"
#include "zscenetools/TexturePacker.h"

namespace ZScene {

class MeshPackerImpl final : public OutputDatabaseImplBase<MeshPacker> {
public:
    MeshPackerImpl();

    ZUtils::Result setDatabase(ZStore::Database* database) override;
    ZUtils::Result setTexturePacker(TexturePacker* packer) override;
    ZUtils::Result getTexturePacker(TexturePacker** out) override;
    ZUtils::Result packMesh(Mesh* mesh) override;
    ZUtils::Result packMeshCopy(Mesh** out, Mesh* mesh) override;

private:
    // The mesh data of one shader class, in mesh order.
    struct Group {
        ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
        std::vector<ZUtils::Ptr<IndexedMeshData>> meshData;
    };

    // Adds the group's merged mesh data to the mesh. `abandoned` is set when the
    // group cannot be packed and nothing of it was added; a failure ends the packing.
    ZUtils::Result packGroup(Mesh* mesh, const Group& group, bool& abandoned);

    ZUtils::Ptr<TexturePacker> mTexturePacker;
};

} // namespace ZScene
