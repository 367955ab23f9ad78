// MeshDataListNode<Impl>: the Mesh interface of a node that draws an ordered list of
// mesh datas (meshes, sky boxes, skins). Adding a listed mesh data and clearing an
// empty list change nothing; removing one not listed is refused. After every change
// the node's box follows the list and the node is marked modified; after loading,
// the slots of mesh datas that failed to read are dropped.
//
// `Impl` lists Mesh (or an interface derived from it) and ZIO::Persistent among its
// interfaces; the node keeps its box and says how the list makes it up (recomputeBox).
#pragma once

#include "MeshDataList.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zscenerenderables/Mesh.h"
#include "zutils/Result.h"

namespace ZScene {

template <class Impl>
class MeshDataListNode : public Impl {
public:
    using Impl::Impl;

    ZUtils::Result addMeshData(MeshData* data) override
    {
        if (!data)
            return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
        const ZUtils::Result accepted = acceptMeshData(data);
        if (ZUtils::failed(accepted))
            return accepted;
        if (addListedMeshData(mMeshDatas, data))
            meshDataAdded();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getMeshDatas(ZUtils::UnknownCollector** out) override { return collectMeshDatas(mMeshDatas, out); }
    ZUtils::Result removeMeshData(MeshData* data) override
    {
        if (!removeListedMeshData(mMeshDatas, data))
            return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
        meshDatasChanged();
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeAllMeshDatas() override
    {
        if (mMeshDatas.empty())
            return ZUtils::kSuccess;
        mMeshDatas.clear();
        meshDatasChanged();
        return ZUtils::kSuccess;
    }

    ZUtils::Result onLoaded() override
    {
        dropEmptyMeshDatas(mMeshDatas);
        recomputeBox();
        return ZUtils::kSuccess;
    }

protected:
    // The node's box from the listed mesh datas.
    virtual void recomputeBox() = 0;
    // Whether `data` (not null) may join the list; a failure is returned by addMeshData
    // with the list unchanged.
    virtual ZUtils::Result acceptMeshData(MeshData*) { return ZUtils::kSuccess; }
    // After a mesh data joined the list.
    virtual void meshDataAdded() { meshDatasChanged(); }
    // After any change of the list.
    virtual void meshDatasChanged()
    {
        recomputeBox();
        markModified(static_cast<Mesh*>(this));
    }

    MeshDataList mMeshDatas;
};

} // namespace ZScene
