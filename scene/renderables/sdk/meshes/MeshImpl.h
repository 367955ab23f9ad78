// The mesh node class ("ZScene::CMesh"); stored form version 2.
#pragma once

#include <stdint.h>

#include <vector>

#include "MeshDataListNode.h"
#include "MeshNodeBase.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"

namespace ZScene {

class MeshImpl : public MeshDataListNode<ScheduleOnlyRenderable<MeshNodeImpl<Mesh>>> {
public:
    static constexpr uint32_t kVersion = 2;

    using MeshDataListNode::MeshDataListNode;

    // Node
    void update(UpdateContext*, UpdateState& state, uint32_t) override { updateBox(state); }

    // Cloneable: shares the mesh datas, keeps overlaps and the box, not the overrides.
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Renderable: the mesh datas queue and draw themselves.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;

    // Intersectable: the ray in the parent's space.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CMesh::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

protected:
    void declareAttributes() override { declareBox3fAttribute(&mBox, kAttrBox, 0, true); }
    bool hasParts() const override { return !mMeshDatas.empty(); }
    Mesh* thisMesh() { return this; }
    void recomputeBox() override { mBox = meshDatasBox(mMeshDatas); }
    // The parts' scheduling with the mesh as their context and `lights` registered
    // for it, inside the overrides (taken off again when a part fails).
    ZUtils::Result scheduleParts(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, uint32_t flags, bool cullParts,
                                 const TrackedLights& lights);
    ZUtils::Result persistMeshDatas(ZIO::Codec* codec) { return codeMeshDataList(codec, "meshDatas", mMeshDatas); }
    // The copy's share of a clone: box, mesh datas, parent link.
    void cloneInto(MeshImpl* other, CloneContext* context);
};

} // namespace ZScene
