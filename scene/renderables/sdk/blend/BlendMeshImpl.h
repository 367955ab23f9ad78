// The blend mesh node class ("ZScene::CBlendMesh"); stored form version 2.
#pragma once

#include <stdint.h>

#include <list>
#include <map>

#include "BlendRendering.h"
#include "MeshNodeBase.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/BlendMesh.h"

namespace ZScene {

class BlendMeshImpl : public MeshNodeImpl<BlendMesh> {
public:
    static constexpr uint32_t kVersion = 2;

    using AttributeProviderBase::AttributeProviderBase;

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;

    // Mesh
    ZUtils::Result addMeshData(MeshData* data) override;
    ZUtils::Result getMeshDatas(ZUtils::UnknownCollector** out) override;
    ZUtils::Result removeMeshData(MeshData* data) override;
    ZUtils::Result removeAllMeshDatas() override;

    // BlendMesh
    uint32_t getWeightCount() override { return static_cast<uint32_t>(mWeights.size()); }
    ZUtils::Result setBlendShape(uint32_t index, MeshData* base, MeshData* shape) override;
    ZUtils::Result getBlendShape(uint32_t index, MeshData* base, MeshData** shape) override;
    ZUtils::Result getBlendShapes(MeshData* base, ZUtils::UnknownCollector** out) override;
    ZUtils::Result setWeight(uint32_t index, float value) override;
    float getWeight(uint32_t index) override { return index < mWeights.size() ? mWeights[index] : 0.0f; }

    // Cloneable: not supported.
    ZUtils::Result clone(CloneContext*, ZUtils::Unknown**) override { return ZUtils::kNotImplemented; }

    // Renderable: the blended bases are queued as the node, the others by themselves.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // Intersectable: the bases' geometry in the parent's space.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // AttributeOwner
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CBlendMesh::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

protected:
    void declareAttributes() override;
    bool hasParts() const override { return !mSets.empty(); }

private:
    BlendMesh* thisMesh() { return this; }
    BlendShapeSet* findSet(MeshData* base);
    void recomputeBox();
    void growWeights(uint32_t count);
    // The base's cached renderable, made at its first meeting; none: drawn unblended.
    BlendRenderable* renderableFor(ZDraw::Renderer* device, const BlendShapeSet& set);
    ZUtils::Result scheduleBases(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, uint32_t flags, bool cullBases,
                                 ZUtils::Ptr<ZUtils::UInt32Collector>& phases);
    ZUtils::Result persistSets(ZIO::Codec* codec);

    // Lists keep every set and weight in place: renderables and attributes refer to them.
    std::list<BlendShapeSet> mSets;
    BlendWeights mWeights;
    ZUtils::Ptr<BlendRenderSetup> mSetup;
    std::map<const MeshData*, ZUtils::Ptr<BlendRenderable>> mRenderables;
};

} // namespace ZScene
