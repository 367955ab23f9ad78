// The shader override mesh data class ("ZScene::CShaderOverrideMeshData"); stored
// form version 1. Without a wrapped mesh data the passed-on operations fail with
// kFailure (and give an empty box, no triangles and no fields).
#pragma once

#include <stdint.h>

#include "MeshPhases.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/ShaderOverrideMeshData.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Stands in for another mesh data: geometry, fields, bounds, skeleton and draw resources are
// passed on to the object in mData, while shader, renderable flag and shader states are held here.
// A passed-on setter therefore changes the wrapped object itself, which others holding it will see
// too. The wrapped data may be null at any time, so each forwarder tests it first. Rendering
// combines both sides, taking the model from mData and the shader from mShader.
class ShaderOverrideMeshDataImpl final : public ZUtils::ImplementAggregatable<ShaderOverrideMeshData, ZIO::Persistent> {
public:
    // Written through getPersistentInfo and compared in persist, so a change to the stored layout
    // has to raise it and handle the older value there.
    static constexpr uint32_t kVersion = 1;

    // `outer` is handed to the aggregation base unchanged; the object starts with no mesh data and
    // no shader, which makes scheduleRender return kFalse until a shader is set.
    explicit ShaderOverrideMeshDataImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setMeshData(MeshData* data) override;
    ZUtils::Result getMeshData(MeshData** out) override;
    ZUtils::Result setShader(ZRender::Shader* shader) override;
    ZUtils::Result getShader(ZRender::Shader** out) override;
    ZUtils::Result setRenderable(bool on) override;
    // Reports the flag alone; it can be true while no shader is set and nothing would be
    // scheduled.
    bool isRenderable() override { return mRenderable; }

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* meshContext,
                                  uint32_t flags) override;
    // Does not test the renderable flag, which only scheduleRender looks at.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* meshContext) override;
    // Fails without a shader. A caller that gets kSuccess has to follow with endPhase, as render
    // does.
    ZUtils::Result beginPhase(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                              uint32_t phase, ZUtils::Unknown* meshContext, ZDraw::Shader** drawShader) override;
    ZUtils::Result endPhase(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                            uint32_t phase, ZUtils::Unknown* meshContext) override;

    // Passed on to the wrapped mesh data.
    uint32_t getTriangleCount() override { return mData ? mData->getTriangleCount() : 0; }
    // Zero without wrapped data, so a loop over the fields simply does not run.
    uint32_t getFieldCount() override { return mData ? mData->getFieldCount() : 0; }
    // Adds the field to the wrapped data and does not mark this object modified; the same holds
    // for the other passed-on changes below.
    ZUtils::Result addField(uint8_t type, uint8_t semantic, uint8_t semanticIndex) override
    {
        return mData ? mData->addField(type, semantic, semanticIndex) : ZUtils::kFailure;
    }
    ZUtils::Result removeField(uint8_t semantic, uint8_t semanticIndex) override
    {
        return mData ? mData->removeField(semantic, semanticIndex) : ZUtils::kFailure;
    }
    // Without wrapped data the three outputs are not written, so they may be read only after a
    // success.
    ZUtils::Result getField(uint32_t position, uint8_t& type, uint8_t& semantic, uint8_t& semanticIndex) override
    {
        return mData ? mData->getField(position, type, semantic, semanticIndex) : ZUtils::kFailure;
    }
    ZUtils::Result findField(uint8_t semantic, uint8_t semanticIndex, uint8_t& type) override
    {
        return mData ? mData->findField(semantic, semanticIndex, type) : ZUtils::kFailure;
    }
    // Vertex changes concern the wrapped data's vertices; nothing derived from them is cached here
    // that would need refreshing.
    ZUtils::Result markVerticesChanged() override { return mData ? mData->markVerticesChanged() : ZUtils::kFailure; }
    ZUtils::Result applyVertexChanges() override { return mData ? mData->applyVertexChanges() : ZUtils::kFailure; }
    // Unlike the other getters this one also writes its output on failure, leaving an invalidated
    // box.
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override;
    ZUtils::Result setBoundingBox(const ZMath::Box3f& box) override
    {
        return mData ? mData->setBoundingBox(box) : ZUtils::kFailure;
    }
    ZUtils::Result setIntersectable(bool on) override { return mData ? mData->setIntersectable(on) : ZUtils::kFailure; }
    // The null test comes first and answers false, so a caller cannot tell missing data from data
    // that is not intersectable.
    bool isIntersectable() override { return mData && mData->isIntersectable(); }
    // Ray, node and matrix go through unchanged, as this class adds no transform of its own.
    // Without wrapped data `*out` is left as it was.
    ZUtils::Result intersect(const ZMath::Rayf& ray, bool nearest, ZUtils::Unknown* node,
                             const ZMath::Matrix4f& meshToWorld, Intersection** out) override
    {
        return mData ? mData->intersect(ray, nearest, node, meshToWorld, out) : ZUtils::kFailure;
    }
    ZUtils::Result setSkeleton(Skeleton* skeleton) override
    {
        return mData ? mData->setSkeleton(skeleton) : ZUtils::kFailure;
    }
    ZUtils::Result getSkeleton(Skeleton** out) override { return mData ? mData->getSkeleton(out) : ZUtils::kFailure; }
    // Zero without wrapped data, matching getJointMapEntry, which then fails for every position.
    uint32_t getJointMapCount() override { return mData ? mData->getJointMapCount() : 0; }
    ZUtils::Result setJointMapEntry(uint32_t position, uint8_t joint) override
    {
        return mData ? mData->setJointMapEntry(position, joint) : ZUtils::kFailure;
    }
    ZUtils::Result getJointMapEntry(uint32_t position, uint8_t& joint) override
    {
        return mData ? mData->getJointMapEntry(position, joint) : ZUtils::kFailure;
    }
    ZUtils::Result setRetainData(bool on) override { return mData ? mData->setRetainData(on) : ZUtils::kFailure; }
    bool isRetainData() override { return mData && mData->isRetainData(); }
    ZUtils::Result getDrawVertexArray(ZDraw::Renderer* device, ZDraw::VertexArray** out) override
    {
        return mData ? mData->getDrawVertexArray(device, out) : ZUtils::kFailure;
    }
    // Used by render to get the geometry it draws with the override shader.
    ZUtils::Result getDrawModel(ZDraw::Renderer* device, ZDraw::Model** out) override
    {
        return mData ? mData->getDrawModel(device, out) : ZUtils::kFailure;
    }
    // The vertices come from the caller, but the wrapped data still has to exist, because it is
    // the one that builds the model.
    ZUtils::Result createModelFor(ZDraw::Renderer* device, ZUtils::Unknown* vertices, ZDraw::Model** out) override
    {
        return mData ? mData->createModelFor(device, vertices, out) : ZUtils::kFailure;
    }
    ZUtils::Result createModelForMulti(ZDraw::Renderer* device, ZUtils::Unknown* vertices, ZDraw::Model** out) override
    {
        return mData ? mData->createModelForMulti(device, vertices, out) : ZUtils::kFailure;
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CShaderOverrideMeshData::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Nothing is derived from the stored references, so there is nothing to rebuild after loading.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // May be null; every use has to test it.
    ZUtils::Ptr<MeshData> mData;
    // Null means nothing is scheduled and both phase calls fail.
    ZUtils::Ptr<ZRender::Shader> mShader;
    // Not coded by persist, so an object newly made for loading starts out renderable.
    bool mRenderable = true;
    // Carries state from beginPhase to endPhase, so it belongs to this object and is not shared
    // with the wrapped data.
    MeshShaderStates mShaderStates;
};

} // namespace ZScene
