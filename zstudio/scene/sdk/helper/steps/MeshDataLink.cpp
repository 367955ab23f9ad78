#include "MeshDataLink.h"

#include <stdio.h>

#include "EntryChanges.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zsframework/Subscriptions.h"

namespace ZStudio {

namespace {

std::string description(bool add, Entry* mesh, Entry* data)
{
    const std::string item = entryDisplayName(data), container = entryDisplayName(mesh);
    std::string text(item.size() + container.size() + 16, '\0');
    text.resize(static_cast<size_t>(snprintf(text.data(), text.size(), add ? "Add %s to %s" : "Remove %s from %s",
                                             item.c_str(), container.c_str())));
    return text;
}

} // namespace

MeshDataLinkAction::MeshDataLinkAction(bool add, Entry* mesh, Entry* data)
    : ActionBase(description(add, mesh, data)), mAdd(add), mMesh(mesh), mData(data)
{}

ZUtils::Result MeshDataLinkAction::run(bool forward)
{
    ZUtils::Ptr<ZScene::Mesh> mesh;
    ZUtils::Ptr<ZScene::MeshData> data;
    if (!mMesh || !mData || ZUtils::failed(mMesh->getObject(ZScene::Mesh::kIID, mesh.putVoid())) || !mesh ||
        ZUtils::failed(mData->getObject(ZScene::MeshData::kIID, data.putVoid())) || !data)
        return ZUtils::kSuccess;
    return settleChange(mAdd == forward ? mesh->addMeshData(data.get()) : mesh->removeMeshData(data.get()),
                        {mMesh.get(), mData.get()});
}

} // namespace ZStudio
