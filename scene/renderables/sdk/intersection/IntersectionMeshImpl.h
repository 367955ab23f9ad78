// The intersection mesh class ("ZScene::CIntersectionMeshData"); stored form version 1.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Shader.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/IntersectionTree.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZScene {

// Offers triangles for ray tests through the general mesh interface without being drawn:
// scheduling answers kFalse, and the drawing and skeleton calls answer kNotImplemented. The
// triangles exist in two forms, the list of distinct records that triangles() returns and the
// kd-tree in mTree, whose leaves repeat a record wherever a triangle reaches into more than one of
// them. After loading, the list is derived from the tree, so both forms have to describe the same
// mesh.
class IntersectionMeshImpl final
    : public ScheduleOnlyRenderable<ZUtils::ImplementAggregatable<NonIndexedMeshData, ZIO::Persistent>> {
public:
    // Goes out through getPersistentInfo, and persist is handed a version in turn, so a changed
    // stored layout needs a new number here to be told from the old one.
    static constexpr uint32_t kVersion = 1;

    explicit IntersectionMeshImpl(ZUtils::Unknown* outer) : ScheduleOnlyRenderable(outer) { mBox.invalidate(); }

    // Never drawn.
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        // kFalse rather than kFailure keeps "nothing to draw" apart from an error, as the camera
        // layer does when it is hidden.
        return ZUtils::kFalse;
    }

    uint32_t getTriangleCount() override;
    uint32_t getFieldCount() override { return 1; }
    // Succeeds without recording anything: the field set is fixed, so getFieldCount stays 1
    // whatever is added or removed.
    ZUtils::Result addField(uint8_t, uint8_t, uint8_t) override { return ZUtils::kSuccess; }
    ZUtils::Result removeField(uint8_t, uint8_t) override { return ZUtils::kSuccess; }
    ZUtils::Result getField(uint32_t position, uint8_t& type, uint8_t& semantic, uint8_t& semanticIndex) override;
    ZUtils::Result findField(uint8_t semantic, uint8_t semanticIndex, uint8_t& type) override;
    ZUtils::Result setShader(ZRender::Shader* shader) override { return ZUtils::setMember(mShader, shader); }
    ZUtils::Result getShader(ZRender::Shader** out) override { return ZUtils::handOut(mShader, out); }
    ZUtils::Result markVerticesChanged() override;
    ZUtils::Result applyVertexChanges() override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override;
    ZUtils::Result setBoundingBox(const ZMath::Box3f& box) override;
    // Switching drawing off succeeds because it is already the state; switching it on must fail,
    // since isRenderable is constantly false.
    ZUtils::Result setRenderable(bool on) override { return on ? ZUtils::kFailure : ZUtils::kSuccess; }
    bool isRenderable() override { return false; }
    ZUtils::Result setIntersectable(bool on) override;
    bool isIntersectable() override { return mFlags & kMeshIntersectable; }
    ZUtils::Result intersect(const ZMath::Rayf& ray, bool nearest, ZUtils::Unknown* node,
                             const ZMath::Matrix4f& meshToWorld, Intersection** out) override;
    uint32_t getJointMapCount() override { return 0; }

    // What an intersection mesh has no use for.
    ZUtils::Result setSkeleton(Skeleton*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getSkeleton(Skeleton**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setJointMapEntry(uint32_t, uint8_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getJointMapEntry(uint32_t, uint8_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setRetainData(bool) override { return ZUtils::kNotImplemented; }
    bool isRetainData() override { return false; }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                              ZUtils::Unknown*, ZDraw::Shader**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                            ZUtils::Unknown*) override
    {
        return ZUtils::kNotImplemented;
    }
    // The out pointer is not written, so a caller has to look at the result before using it. The
    // model calls below and getSkeleton behave the same way.
    ZUtils::Result getDrawVertexArray(ZDraw::Renderer*, ZDraw::VertexArray**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getDrawModel(ZDraw::Renderer*, ZDraw::Model**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result createModelFor(ZDraw::Renderer*, ZUtils::Unknown*, ZDraw::Model**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result createModelForMulti(ZDraw::Renderer*, ZUtils::Unknown*, ZDraw::Model**) override
    {
        return ZUtils::kNotImplemented;
    }

    ZUtils::Result setField(uint32_t triangle, uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                            const ZMath::Vec3<float>& value) override;
    ZUtils::Result getField(uint32_t triangle, uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                            ZMath::Vec3<float>& value) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CIntersectionMeshData::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Nothing is rebuilt at this point; the list of distinct triangles is left to triangles().
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    void modified();
    // The distinct triangles, rebuilt from the tree's records after loading.
    std::vector<IntersectionTriangleRecord>& triangles();
    void buildTree();

    uint32_t mFlags = kMeshIntersectable;
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZMath::Box3f mBox;
    // While it has no nodes, the tree reports a miss for each ray.
    IntersectionTree mTree;
    std::vector<IntersectionTriangleRecord> mTriangles;
    // An empty mTriangles could mean a list not yet rebuilt or a mesh without triangles; this flag
    // tells the two apart.
    bool mHaveTriangles = false;
    // One vector per corner: setField brings a single corner per call, while
    // IntersectionTriangleRecord::set needs all three at once.
    ZMath::Vec3<float> mStaged[3];
};

} // namespace ZScene
