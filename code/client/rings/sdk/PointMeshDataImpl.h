// The point mesh data class ("HV::CPointMeshData"): the device vertex array filled in
// place, a model of points without indices over it, and the shader's states per call.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "rings/PointMeshData.h"
#include "zdraw/Geometry.h"
#include "zrender/Shader.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

// The sort key of a part queued in the depth-sorted phase: the low byte of the depth
// of `nearestZ` between the clips (0xFF in front of the near clip, 0 past the far
// one) above the shader's 16-bit sort id.
uint32_t depthSortKey(float nearestZ, float nearClip, float farClip, uint32_t sortId);

class PointMeshDataImpl final : public ZUtils::ImplementAggregatable<PointMeshData> {
public:
    explicit PointMeshDataImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) { mBox.invalidate(); }

    // ZRender::Renderable
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* meshContext,
                                  uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* meshContext) override;

    // ZScene::MeshData
    uint32_t getTriangleCount() override { return 0; }
    uint32_t getFieldCount() override { return mVertexArray ? mVertexArray->getComponentCount() : 0; }
    ZUtils::Result addField(uint8_t type, uint8_t semantic, uint8_t semanticIndex) override;
    ZUtils::Result removeField(uint8_t, uint8_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getField(uint32_t position, uint8_t& type, uint8_t& semantic, uint8_t& semanticIndex) override;
    ZUtils::Result findField(uint8_t, uint8_t, uint8_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setShader(ZRender::Shader* shader) override { return ZUtils::setMember(mShader, shader); }
    ZUtils::Result getShader(ZRender::Shader** out) override;
    // Begins a fill: a new, empty device vertex array; the model goes.
    ZUtils::Result markVerticesChanged() override;
    // Ends a fill: unlocks the fields and builds the model of points.
    ZUtils::Result applyVertexChanges() override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override;
    ZUtils::Result setBoundingBox(const ZMath::Box3f& box) override { return ZUtils::setMember(mBox, box); }
    ZUtils::Result setRenderable(bool on) override { return ZUtils::setMember(mRenderable, on); }
    bool isRenderable() override { return mRenderable; }
    ZUtils::Result setIntersectable(bool) override { return ZUtils::kNotImplemented; }
    bool isIntersectable() override { return false; }
    ZUtils::Result intersect(const ZMath::Rayf&, bool, ZUtils::Unknown*, const ZMath::Matrix4f&,
                             ZScene::Intersection**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result setSkeleton(ZScene::Skeleton*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getSkeleton(ZScene::Skeleton**) override { return ZUtils::kNotImplemented; }
    uint32_t getJointMapCount() override { return 0; }
    ZUtils::Result setJointMapEntry(uint32_t, uint8_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getJointMapEntry(uint32_t, uint8_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setRetainData(bool) override { return ZUtils::kSuccess; }
    bool isRetainData() override { return true; }
    ZUtils::Result beginPhase(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                              uint32_t phase, ZUtils::Unknown* meshContext, ZDraw::Shader** drawShader) override;
    ZUtils::Result endPhase(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                            uint32_t phase, ZUtils::Unknown* meshContext) override;
    ZUtils::Result getDrawVertexArray(ZDraw::Renderer* device, ZDraw::VertexArray** out) override;
    ZUtils::Result getDrawModel(ZDraw::Renderer* device, ZDraw::Model** out) override;
    ZUtils::Result createModelFor(ZDraw::Renderer*, ZUtils::Unknown*, ZDraw::Model**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result createModelForMulti(ZDraw::Renderer*, ZUtils::Unknown*, ZDraw::Model**) override
    {
        return ZUtils::kNotImplemented;
    }

    // PointMeshData
    uint32_t getPointCount() override { return mVertexArray ? mVertexArray->getVertexCount() : 0; }
    ZUtils::Result lockVertices(uint32_t count) override;
    ZUtils::Result setVertexVec4f(uint32_t vertex, uint8_t semantic, uint8_t index, const ZMath::Vec4f& value) override;
    ZUtils::Result setVertexVec3f(uint32_t vertex, uint8_t semantic, uint8_t index,
                                  const ZMath::Vec3<float>& value) override;
    ZUtils::Result setVertexVec2f(uint32_t vertex, uint8_t semantic, uint8_t index,
                                  const ZMath::Vec2<float>& value) override;

    // Where the locked field (semantic, index) is kept: semantic × field stride + index.
    uint32_t lockedFieldPosition(uint32_t semantic, uint32_t index) const { return semantic * mFieldStride + index; }

private:
    struct LockedField {
        uint32_t semantic = 0;
        uint32_t index = 0;
        uint8_t* data = nullptr;
        uint32_t stride = 0;
    };

    // Copies `count` floats into the locked field of the vertex.
    ZUtils::Result writeFloats(uint32_t vertex, uint8_t semantic, uint8_t index, const float* values, size_t count);

    ZUtils::Ptr<ZDraw::VertexArray> mVertexArray;
    ZUtils::Ptr<ZDraw::Model> mModel;
    std::map<uintptr_t, ZUtils::Ptr<ZUtils::Unknown>> mShaderStates;
    ZMath::Box3f mBox;
    ZUtils::Ptr<ZRender::Shader> mShader;
    bool mEditing = false;
    bool mRenderable = true;
    std::vector<LockedField> mLockedFields;
    uint32_t mFieldStride = 1;
};

} // namespace HV
