// A rock mesh for the rock field's tests: mesh data with a box of the size given that
// records, at each draw, the device states the rock shader reads.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Renderer.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/Implement.h"

namespace RingsTest {

struct RockDraw {
    int32_t seed = 0;
    int32_t instances = 0;
    int32_t radial = 0;
    int32_t vertical = 0;
    int32_t along = 0;
    ZMath::Matrix4f world;
};

class RockMeshDouble final : public ZUtils::Implement<ZScene::MeshData> {
public:
    explicit RockMeshDouble(float size) : mBox(0.0f, 0.0f, 0.0f, size, size, size) {}

    std::vector<RockDraw> draws;

    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override
    {
        box = mBox;
        return ZUtils::kSuccess;
    }

    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        return ZUtils::kSuccess;
    }
    uint32_t getTriangleCount() override { return 0; }
    uint32_t getFieldCount() override { return 0; }
    ZUtils::Result addField(uint8_t, uint8_t, uint8_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeField(uint8_t, uint8_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getField(uint32_t, uint8_t&, uint8_t&, uint8_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result findField(uint8_t, uint8_t, uint8_t&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setShader(ZRender::Shader*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getShader(ZRender::Shader** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result markVerticesChanged() override { return ZUtils::kNotImplemented; }
    ZUtils::Result applyVertexChanges() override { return ZUtils::kNotImplemented; }
    ZUtils::Result setBoundingBox(const ZMath::Box3f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setRenderable(bool) override { return ZUtils::kNotImplemented; }
    bool isRenderable() override { return true; }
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

private:
    ZMath::Box3f mBox;
};

} // namespace RingsTest
