// The mesh packer (class "ZScene::CMeshPacker"): merges the indexed mesh data of a mesh
// that share a shader class into one mesh data per class, drawn with a copy of the
// first one's simple shader whose diffuse map is an atlas of the group's diffuse maps.
// Every merged vertex carries in Texture 1 (Vec4f) the rectangle u0, v0, u1, v1 of
// its own texture inside the atlas. Copies are made into the packer's database and
// named "<name>:packed"; the copied shader class's shader name ends in "-packed".
//
//     ZScene::CMeshPacker packer;
//     packer->setDatabase(output);
//     packer->packMesh(mesh);
//
// The "packmesh" command of the database console (class kPackMeshCommandClass) packs
// meshes found by name.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStore {
class Database;
}

namespace ZScene {

class Mesh;
class TexturePacker;

class MeshPacker : public ZUtils::Unknown {
public:
    Z_INTERFACE(MeshPacker, ZUtils::Unknown, "{8034D7AE-CFE5-11DB-B0AA-00FF11E0B59E}");

    // Keeps the database that receives the copies (with a reference) and hands it to
    // the texture packer.
    virtual ZUtils::Result setDatabase(ZStore::Database* database) = 0;
    virtual ZUtils::Result getDatabase(ZStore::Database** out) = 0;
    // The texture packer that makes the atlases (margin 4 unless set).
    virtual ZUtils::Result setTexturePacker(TexturePacker* packer) = 0;
    virtual ZUtils::Result getTexturePacker(TexturePacker** out) = 0;
    // Packs the mesh in place. Mesh data that cannot be packed (not indexed, without
    // a shader instance, or in a group that is abandoned) stay in the mesh unchanged.
    // 0x80000003 without a database.
    virtual ZUtils::Result packMesh(Mesh* mesh) = 0;
    // Packs a copy of the mesh made into the database.
    virtual ZUtils::Result packMeshCopy(Mesh** out, Mesh* mesh) = 0;
};

class CMeshPacker : public ZUtils::Ptr<MeshPacker> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4DAFBE5A-CFEC-11DB-B0AA-00FF11E0B59E}");
    CMeshPacker() : Ptr(kCLSID) {}
};

// The console's "packmesh" command (ZStore::EditCommand).
inline constexpr ZUtils::UUID kPackMeshCommandClass = ZUtils::UUID::literal("{D5D933BA-CE5C-11DB-B0AA-00FF11E0B59E}");

} // namespace ZScene
