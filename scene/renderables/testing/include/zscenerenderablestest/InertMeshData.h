/*
 * Gives the mesh data interface a body with no state behind it, so each answer is fixed and no
 * call affects a later one. The counts and flags are answered inline, the other operations by
 * bodies defined out of line. No method calls another, so a derived test that overrides one
 * changes that answer alone and must override the related ones itself to keep them consistent, for
 * example getFieldCount together with getField.
 */
#pragma once
// Mesh data for tests to derive from: it holds nothing; operations answer
// kNotImplemented, counts 0, it is renderable and not intersectable, has no shader, and
// scheduling and drawing do nothing. A test overrides what it watches.
#include "zscenerenderables/MeshData.h"
#include "zutils/Implement.h"

namespace ZSceneRenderablesTest {

class InertMeshData : public ZUtils::Implement<ZScene::MeshData> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override;
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override;
    // With both counts at 0, a loop over triangles or fields ends before it asks for an element.
    uint32_t getTriangleCount() override { return 0; }
    uint32_t getFieldCount() override { return 0; }
    ZUtils::Result addField(uint8_t, uint8_t, uint8_t) override;
    ZUtils::Result removeField(uint8_t, uint8_t) override;
    ZUtils::Result getField(uint32_t, uint8_t&, uint8_t&, uint8_t&) override;
    ZUtils::Result findField(uint8_t, uint8_t, uint8_t&) override;
    ZUtils::Result setShader(ZRender::Shader*) override;
    // The one getter here that writes its out parameter; the others leave theirs untouched, so
    // callers must initialise those variables themselves.
    ZUtils::Result getShader(ZRender::Shader** out) override;
    ZUtils::Result markVerticesChanged() override;
    ZUtils::Result applyVertexChanges() override;
    ZUtils::Result getBoundingBox(ZMath::Box3f&) override;
    ZUtils::Result setBoundingBox(const ZMath::Box3f&) override;
    ZUtils::Result setRenderable(bool) override;
    // Stays true even after setRenderable(false), which stores nothing.
    bool isRenderable() override { return true; }
    ZUtils::Result setIntersectable(bool) override;
    // Matches intersect, which has no answer to give: a caller that asks this first never gets
    // that far.
    bool isIntersectable() override { return false; }
    ZUtils::Result intersect(const ZMath::Rayf&, bool, ZUtils::Unknown*, const ZMath::Matrix4f&,
                             ZScene::Intersection**) override;
    ZUtils::Result setSkeleton(ZScene::Skeleton*) override;
    ZUtils::Result getSkeleton(ZScene::Skeleton**) override;
    uint32_t getJointMapCount() override { return 0; }
    ZUtils::Result setJointMapEntry(uint32_t, uint8_t) override;
    ZUtils::Result getJointMapEntry(uint32_t, uint8_t&) override;
    ZUtils::Result setRetainData(bool) override;
    bool isRetainData() override { return false; }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                              ZUtils::Unknown*, ZDraw::Shader**) override;
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                            ZUtils::Unknown*) override;
    ZUtils::Result getDrawVertexArray(ZDraw::Renderer*, ZDraw::VertexArray**) override;
    ZUtils::Result getDrawModel(ZDraw::Renderer*, ZDraw::Model**) override;
    ZUtils::Result createModelFor(ZDraw::Renderer*, ZUtils::Unknown*, ZDraw::Model**) override;
    ZUtils::Result createModelForMulti(ZDraw::Renderer*, ZUtils::Unknown*, ZDraw::Model**) override;
};

} // namespace ZSceneRenderablesTest
