/*
 * Merges the mesh data of a mesh that share a shader class, so that they can be drawn with one
 * shader and one packed diffuse texture. packMesh sorts the mesh data into groups, empties the
 * mesh and refills it; packGroup copies the shader class and the first shader, packs the textures
 * and appends the geometry. Each merged vertex gets its texture's rectangle in a second texture
 * coordinate. A group that does not qualify goes back unchanged, whereas a failed result ends the
 * run. A database must be set before packing, and packMesh changes the mesh it is given, while
 * packMeshCopy works on a copy.
 */
#include "MeshPackerImpl.h"

#include <string>

#include "SceneToolsLog.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zscenetools/MeshCreator.h"
#include "zstore/CopyContext.h"
#include "zutils/Collectors.h"
#include "zutils/Symbol.h"

namespace ZScene {

namespace {

constexpr const char* kCopyNames = "%o:packed";
constexpr uint32_t kMargin = 4;

// The copier can come back empty, so callers test it before use. Copies are made for the given
// database.
ZStore::CCopyContext newCopier(ZStore::Database* database)
{
    ZStore::CCopyContext copier;
    if (copier) {
        copier->setDatabase(database);
        copier->setNameFormat(kCopyNames);
    }
    return copier;
}

// Abandons a group: the message is logged and the caller puts the group back.
ZUtils::Result abandon(bool& abandoned, const char* text)
{
    // Success is returned on purpose: packMesh stops at a failed result, but with the flag set it
    // restores this group and goes on to the next.
    Z_LOG_ERROR(kSceneToolsCategory, "%s", text);
    abandoned = true;
    return ZUtils::kSuccess;
}

} // namespace

// The packer may be missing if it could not be created, so the other methods test for it.
MeshPackerImpl::MeshPackerImpl() : mTexturePacker(CTexturePacker::kCLSID)
{
    if (mTexturePacker)
        mTexturePacker->setMargin(kMargin);
}

// Replaces the base class version in order to hand the same database on to the texture packer.
ZUtils::Result MeshPackerImpl::setDatabase(ZStore::Database* database)
{
    mDatabase = ZUtils::Ptr<ZStore::Database>(database);
    return mTexturePacker ? mTexturePacker->setDatabase(database) : ZUtils::kSuccess;
}

// The new packer is stored as it is. It gets neither the margin set in the constructor nor the
// current database here; a later setDatabase call passes the database on. Null leaves no packer,
// and groups with textures are then abandoned.
ZUtils::Result MeshPackerImpl::setTexturePacker(TexturePacker* packer)
{
    mTexturePacker = ZUtils::Ptr<TexturePacker>(packer);
    return ZUtils::kSuccess;
}

// The caller receives a reference of its own; without a packer the output is left untouched.
ZUtils::Result MeshPackerImpl::getTexturePacker(TexturePacker** out)
{
    if (mTexturePacker)
        *out = ZUtils::Ptr<TexturePacker>(mTexturePacker).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshPackerImpl::packMesh(Mesh* mesh)
{
    if (!mesh || !mDatabase)
        return ZUtils::raiseError(ZUtils::kInvalidData, "The mesh packer needs a mesh and a database",
                                  sceneToolsCategory());
    ZUtils::Ptr<ZUtils::UnknownCollector> list;
    mesh->getMeshDatas(list.put());
    std::vector<Group> groups;
    // Mesh data that belong to no group go back into the mesh as they are.
    std::vector<ZUtils::Ptr<MeshData>> kept;
    ZUtils::Unknown* item = nullptr;
    while (list && list->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        // Takes over the reference that next handed out, so the item is released at the end of the
        // pass.
        held.attach(item);
        ZUtils::Ptr<IndexedMeshData> meshData;
        meshData.query(held.get());
        if (!meshData) {
            Z_LOG_ERROR(kSceneToolsCategory, "Can't handle NonIndexedMeshData, skipping.\n");
            ZUtils::Ptr<MeshData> other;
            other.query(held.get());
            kept.push_back(other);
            continue;
        }
        ZUtils::Ptr<ZRender::Shader> shader;
        meshData->getShader(shader.put());
        ZUtils::Ptr<ZRender::ShaderInstance> instance;
        if (shader)
            instance.query(shader.get());
        if (!instance) {
            Z_LOG_ERROR(kSceneToolsCategory, "Couldn't find ShaderInstance interface of Shader, skipping.\n");
            kept.push_back(ZUtils::Ptr<MeshData>(meshData.get()));
            continue;
        }
        ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
        instance->getShaderClass(shaderClass.put());
        Group* group = nullptr;
        // Classes are compared by identity, not by name. Mesh data whose shader has no class share
        // a group too, which packGroup then abandons.
        for (Group& existing : groups)
            if (existing.shaderClass.get() == shaderClass.get())
                group = &existing;
        if (!group) {
            groups.push_back({shaderClass, {}});
            // This pointer is good only until the next push_back, which may move the groups; it is
            // looked up afresh for each item.
            group = &groups.back();
        }
        group->meshData.push_back(meshData);
    }
    // Safe to empty only now, with each item held by a group or the kept list. The kept ones go in
    // first and the groups follow in order of first appearance, so the order in the mesh can
    // change.
    mesh->removeAllMeshDatas();
    for (const auto& meshData : kept)
        mesh->addMeshData(meshData.get());
    for (const Group& group : groups) {
        bool abandoned = false;
        ZUtils::Result result = packGroup(mesh, group, abandoned);
        if (ZUtils::failed(result))
            return result;
        if (abandoned)
            for (const auto& meshData : group.meshData)
                mesh->addMeshData(meshData.get());
    }
    return ZUtils::kSuccess;
}

// Works in two phases. Up to the packed texture it only checks and makes copies, so the group can
// still be abandoned. Once the merged data is in the mesh, problems are returned as failures,
// because putting the originals back would duplicate geometry.
ZUtils::Result MeshPackerImpl::packGroup(Mesh* mesh, const Group& group, bool& abandoned)
{
    ZStore::CCopyContext copier = newCopier(mDatabase.get());
    ZUtils::Ptr<ZRender::ProfileShaderClass> profileClass;
    if (group.shaderClass)
        profileClass.query(group.shaderClass.get());
    if (!profileClass)
        return abandon(abandoned, "Can only handle ProfileShaderClass objects, skipping.\n");
    ZUtils::CSymbolManager symbols;
    // A class named "Skin" gives "Skin-packed". The name is set on the copy, so the original class
    // keeps its own.
    const std::string packedName = std::string(symbols->name(profileClass->getClassName())) + "-packed";
    ZUtils::Ptr<ZRender::ProfileShaderClass> packedClass;
    if (copier)
        copier->copyObject(profileClass.get(), 0, ZRender::ProfileShaderClass::kIID, packedClass.putVoid());
    if (!packedClass)
        return abandon(abandoned, "Failed to create new ProfileShaderClass.\n");
    packedClass->setClassName(symbols->intern(packedName.c_str()));

    ZUtils::Ptr<ZRender::SimpleShader> packedShader;
    std::vector<ZUtils::Ptr<ZRender::MipMapTexture>> textures;
    ZRender::MipMapTexture* base = nullptr;
    for (const auto& meshData : group.meshData) {
        ZUtils::Ptr<ZRender::Shader> shader;
        meshData->getShader(shader.put());
        ZUtils::Ptr<ZRender::SimpleShader> simple;
        if (shader)
            simple.query(shader.get());
        if (!simple)
            return abandon(abandoned, "Can only handle valid SimpleShader objects, skipping.\n");
        ZUtils::Ptr<ZRender::Texture> specular, normal, diffuse;
        simple->getSpecularMap(specular.put());
        simple->getNormalMap(normal.put());
        // Only diffuse maps are packed. The merged data has one shader, which could not serve
        // several different specular or normal maps.
        if (specular)
            return abandon(abandoned, "Can't pack objects with specular maps, skipping.\n");
        if (normal)
            return abandon(abandoned, "Can't pack objects with normal maps, skipping.\n");
        simple->getDiffuseMap(diffuse.put());
        ZUtils::Ptr<ZRender::MipMapTexture> mipMap;
        if (diffuse && (ZUtils::failed(mipMap.query(diffuse.get())) || !mipMap))
            return abandon(abandoned, "Can't handle Texture objects which aren't MipMapTexture objects.\n");
        // The first texture found is the base handed to the packer. The plain pointer stays valid
        // because the textures list holds a reference. It stays null if no mesh data has a diffuse
        // map, and the packing step is then left out.
        if (mipMap && !base)
            base = mipMap.get();
        // Added even when null, so that textures[i] and its rectangle belong to group.meshData[i].
        textures.push_back(mipMap);
        // Only the first shader is copied. Its settings apply to the whole group; the later ones
        // contribute nothing but their diffuse map.
        if (!packedShader) {
            copier->copyObject(simple.get(), 0, ZRender::SimpleShader::kIID, packedShader.putVoid());
            if (!packedShader)
                return abandon(abandoned, "Failed to copy the SimpleShader.\n");
            packedShader->setShaderClass(packedClass.get());
        }
    }

    // Four floats for each mesh data, zero until the packer fills them in.
    std::vector<float> rectangles(textures.size() * 4);
    if (base) {
        std::vector<ZRender::MipMapTexture*> inputs;
        for (const auto& texture : textures)
            inputs.push_back(texture.get());
        ZUtils::Ptr<ZRender::MipMapTexture> atlas;
        if (!mTexturePacker || ZUtils::failed(mTexturePacker->pack(atlas.put(), base, uint32_t(inputs.size()),
                                                                   rectangles.data(), inputs.data())))
            return abandon(abandoned, "The textures of the group could not be packed, skipping.\n");
        packedShader->setDiffuseMap(atlas.get());
    }

    CMeshCreator creator;
    ZUtils::Ptr<IndexedMeshData> merged;
    for (size_t i = 0; i < group.meshData.size(); ++i) {
        IndexedMeshData* meshData = group.meshData[i].get();
        // Taken before appending, so it marks where the new vertices begin. If the first mesh data
        // has 100 vertices and the second 40, the second pass starts at 100 and gives its
        // rectangle to 100 through 139.
        uint32_t first = merged ? merged->getVertexCount() : 0;
        if (!merged) {
            copier->copyObject(meshData, 0, IndexedMeshData::kIID, merged.putVoid());
            if (!merged)
                return ZUtils::raiseError(ZUtils::kInvalidData, "Couldn't copy MeshData.\n", sceneToolsCategory());
            mesh->addMeshData(merged.get());
            merged->markVerticesChanged();
            // The field is added to the first copy, before anything is appended, so that the
            // vertices added later have room for their rectangle.
            if (base && ZUtils::failed(merged->addField(kElementVec4f, kSemanticTexture, 1)))
                return ZUtils::raiseError(ZUtils::kInvalidData, "Couldn't add texture block vertex field.\n",
                                          sceneToolsCategory());
            ZUtils::Result result = merged->setShader(packedShader.get());
            if (ZUtils::failed(result))
                return result;
        } else {
            ZUtils::Result result = creator ? creator->appendMeshData(merged.get(), meshData) : ZUtils::lastError();
            if (ZUtils::failed(result))
                return result;
        }
        if (base) {
            const ZMath::Vec4f rectangle(rectangles[4 * i], rectangles[4 * i + 1], rectangles[4 * i + 2],
                                         rectangles[4 * i + 3]);
            for (uint32_t v = first; v < merged->getVertexCount(); ++v)
                merged->setVertexField(v, kSemanticTexture, 1, rectangle);
        }
    }
    if (merged)
        merged->applyVertexChanges();
    return ZUtils::kSuccess;
}

// The output is written only on success. If packing fails, the half packed copy is dropped and the
// given mesh has not been repacked. A null mesh ends in the same error as a failed copy.
ZUtils::Result MeshPackerImpl::packMeshCopy(Mesh** out, Mesh* mesh)
{
    if (!mDatabase)
        return ZUtils::raiseError(ZUtils::kInvalidData, "The mesh packer needs a database", sceneToolsCategory());
    ZStore::CCopyContext copier = newCopier(mDatabase.get());
    ZUtils::Ptr<Mesh> copy;
    if (copier && mesh)
        copier->copyObject(mesh, 0, Mesh::kIID, copy.putVoid());
    if (!copy) {
        Z_LOG_ERROR(kSceneToolsCategory, "Couldn't copy Mesh for packing.\n");
        return ZUtils::kInvalidData;
    }
    ZUtils::Result result = packMesh(copy.get());
    if (ZUtils::failed(result))
        return result;
    *out = copy.detach();
    return ZUtils::kSuccess;
}

} // namespace ZScene
