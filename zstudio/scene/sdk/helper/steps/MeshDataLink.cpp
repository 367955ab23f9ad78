/*
 * Links mesh data to a mesh or unlinks it, working on held entries and fetching their objects anew
 * at each run.
 */
#include "MeshDataLink.h"

#include "EntryChanges.h"
#include "ListStepAction.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"

namespace ZStudio {

MeshDataLinkAction::MeshDataLinkAction(bool add, Entry* mesh, Entry* data)
    : ActionBase(listStepDescription(add, mesh, data)), mAdd(add), mMesh(mesh), mData(data)
{}

ZUtils::Result MeshDataLinkAction::run(bool forward)
{
    ZUtils::Ptr<ZScene::Mesh> mesh;
    ZUtils::Ptr<ZScene::MeshData> data;
    if (!mMesh || !mData || ZUtils::failed(mMesh->getObject(ZScene::Mesh::kIID, mesh.putVoid())) || !mesh ||
        ZUtils::failed(mData->getObject(ZScene::MeshData::kIID, data.putVoid())) || !data)
        return ZUtils::kSuccess;
    // Redoing an add and undoing a removal both make the flags equal and so add; the other two
    // cases remove.
    return settleChange(mAdd == forward ? mesh->addMeshData(data.get()) : mesh->removeMeshData(data.get()),
                        {mMesh.get(), mData.get()});
}

} // namespace ZStudio
