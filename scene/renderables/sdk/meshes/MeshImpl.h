// The mesh node class ("ZScene::CMesh"); stored form version 2.
#pragma once

#include <stdint.h>

#include <vector>

#include "LitNodeBase.h"
#include "MeshDataList.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zrender/Renderable.h"
#include "zrender/StateBlock.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/RenderableContext.h"
#include "zutils/Implement.h"

namespace ZScene {

class MeshImpl : public ZShell::AttributeProviderBase<LitNodeBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
                     Mesh, Cloneable, Overlappable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                     ZRender::Renderable, Intersectable, ZRender::RenderableContext, ZIO::Persistent>>>> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit MeshImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) { mBox.invalidate(); }

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;

    // Mesh
    ZUtils::Result addMeshData(MeshData* data) override;
    ZUtils::Result getMeshDatas(ZUtils::UnknownCollector** out) override;
    ZUtils::Result removeMeshData(MeshData* data) override;
    ZUtils::Result removeAllMeshDatas() override;

    // Cloneable: shares the mesh datas, keeps overlaps and the box, not the overrides.
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Renderable: the mesh datas queue and draw themselves.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    // Intersectable: the ray in the parent's space.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // RenderableContext: the mesh's world matrix and overrides around each part.
    ZUtils::Result applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZUtils::Unknown* part) override;
    ZUtils::Result restoreContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZUtils::Unknown* part) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

protected:
    void declareAttributes() override { declareBox3fAttribute(&mBox, kAttrBox, 0, true); }
    Mesh* thisMesh() { return this; }
    void recomputeBox();
    // The parts' scheduling with the mesh as their context and `lights` registered
    // for it, inside the overrides (taken off again when a part fails).
    ZUtils::Result scheduleParts(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, uint32_t flags, bool cullParts,
                                 const TrackedLights& lights);
    ZUtils::Result persistMeshDatas(ZIO::Codec* codec) { return codeMeshDataList(codec, "meshDatas", mMeshDatas); }
    // The copy's share of a clone: box, mesh datas, parent link.
    void cloneInto(MeshImpl* other, CloneContext* context);

    const ZMath::Matrix4f& worldMatrix() const { return *mInput.parentMatrix(); }

    MeshDataList mMeshDatas;
    ZMath::Box3f mBox;
};

} // namespace ZScene
