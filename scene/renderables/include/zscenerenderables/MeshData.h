// Mesh data: the drawable geometry of the scene. Vertices with typed fields, indexed
// triangles, the shader that draws them, an optional skeleton with a joint map and a
// bounding box; stored in the object databases and drawn by the nodes that hold it.
//
//     ZUtils::Ptr<ZScene::IndexedMeshData> mesh(ZScene::CMeshData::kCLSID);
//     mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
//     mesh->setVertexField(0, ZScene::kSemanticPosition, 0, ZMath::Vec3<float>(0, 0, 0));
//     ...
//     mesh->addTriangle(0, 1, 2);
//     mesh->setShader(shader);
//
// A node schedules its mesh datas with itself (a ZRender::RenderableContext) as the
// context object; each mesh data queues itself into every phase of its shader and
// draws a device model that it builds from its geometry for the device it is drawn on.
// While intersectable it keeps a kd-tree over its triangles and answers ray tests.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Ray.h"
#include "zrender/Renderable.h"
#include "zscenerenderables/VertexData.h"
#include "zscenerenderables/WritableIndexedMesh.h"
#include "zutils/UUID.h"

namespace ZDraw {
class Model;
class Renderer;
class Shader;
class VertexArray;
} // namespace ZDraw

namespace ZRender {
class RenderContext;
class Shader;
class ShaderProfile;
} // namespace ZRender

namespace ZScene {

class Intersection;
class Skeleton;

// Bits of the stored flags word; other bits are kept as they are.
inline constexpr uint32_t kMeshIntersectable = 1;
inline constexpr uint32_t kMeshVerticesChanged = 4;
inline constexpr uint32_t kMeshRenderable = 8;
inline constexpr uint32_t kMeshRetainData = 16;

// A field that is not there, or a field position past the end.
inline constexpr ZUtils::Result kNoSuchField = ZUtils::resultCode(0x80040b0b);
// A field whose element type does not take the value written.
inline constexpr ZUtils::Result kFieldTypeMismatch = ZUtils::resultCode(0x80040b0c);

// The refused triangle's index.
inline constexpr uint32_t kNoTriangle = 0xFFFFFFFFu;

class MeshData : public ZRender::Renderable {
public:
    Z_INTERFACE(MeshData, ZRender::Renderable, "{6CC3CD28-DC5B-11D7-A8BA-000D6104A52E}");

    virtual uint32_t getTriangleCount() = 0;
    virtual uint32_t getFieldCount() = 0;
    virtual ZUtils::Result addField(uint8_t type, uint8_t semantic, uint8_t semanticIndex) = 0;
    virtual ZUtils::Result removeField(uint8_t semantic, uint8_t semanticIndex) = 0;
    virtual ZUtils::Result getField(uint32_t position, uint8_t& type, uint8_t& semantic, uint8_t& semanticIndex) = 0;
    virtual ZUtils::Result findField(uint8_t semantic, uint8_t semanticIndex, uint8_t& type) = 0;
    // A renderable mesh data refuses a null shader.
    virtual ZUtils::Result setShader(ZRender::Shader* shader) = 0;
    virtual ZUtils::Result getShader(ZRender::Shader** out) = 0;
    // Opens a geometry edit (the tree is dropped) ...
    virtual ZUtils::Result markVerticesChanged() = 0;
    // ... and closes it: device resources are rebuilt at their next use, the tree now.
    virtual ZUtils::Result applyVertexChanges() = 0;
    virtual ZUtils::Result getBoundingBox(ZMath::Box3f& box) = 0;
    virtual ZUtils::Result setBoundingBox(const ZMath::Box3f& box) = 0;
    virtual ZUtils::Result setRenderable(bool on) = 0;
    virtual bool isRenderable() = 0;
    virtual ZUtils::Result setIntersectable(bool on) = 0;
    virtual bool isIntersectable() = 0;
    // `ray` in mesh space; 0 with a new hit record, 1 without a hit, a failure code
    // when the mesh data is not intersectable.
    virtual ZUtils::Result intersect(const ZMath::Rayf& ray, bool nearest, ZUtils::Unknown* node,
                                     const ZMath::Matrix4f& meshToWorld, Intersection** out) = 0;
    virtual ZUtils::Result setSkeleton(Skeleton* skeleton) = 0;
    virtual ZUtils::Result getSkeleton(Skeleton** out) = 0;
    virtual uint32_t getJointMapCount() = 0;
    virtual ZUtils::Result setJointMapEntry(uint32_t position, uint8_t joint) = 0;
    virtual ZUtils::Result getJointMapEntry(uint32_t position, uint8_t& joint) = 0;
    // Keeps the memory copy of the geometry once the device holds it.
    virtual ZUtils::Result setRetainData(bool on) = 0;
    virtual bool isRetainData() = 0;
    // 0: draw with *drawShader; 1: nothing to draw in the phase; else a failure.
    virtual ZUtils::Result beginPhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                      ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext,
                                      ZDraw::Shader** drawShader) = 0;
    virtual ZUtils::Result endPhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                    ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext) = 0;
    virtual ZUtils::Result getDrawVertexArray(ZDraw::Renderer* device, ZDraw::VertexArray** out) = 0;
    virtual ZUtils::Result getDrawModel(ZDraw::Renderer* device, ZDraw::Model** out) = 0;
    // A model of this mesh's triangles over another vertex source (a vertex array or
    // a multi-stream array) of the device.
    virtual ZUtils::Result createModelFor(ZDraw::Renderer* device, ZUtils::Unknown* vertices, ZDraw::Model** out) = 0;
    virtual ZUtils::Result createModelForMulti(ZDraw::Renderer* device, ZUtils::Unknown* vertices,
                                               ZDraw::Model** out) = 0;
};

class IndexedMeshData : public MeshData {
public:
    Z_INTERFACE(IndexedMeshData, MeshData, "{6658CB7C-FF73-11D9-8F03-000FEAE922AD}");

    virtual uint32_t getVertexCount() = 0;
    virtual uint32_t addVertex() = 0;
    // 1, 2 or 4 fixes the index width of the triangles.
    virtual ZUtils::Result setBytesPerIndex(uint8_t bytes) = 0;
    // 0 when the width grows as indices need it.
    virtual uint8_t getBytesPerIndex() = 0;
    // The new triangle's index, or kNoTriangle.
    virtual uint32_t addTriangle(uint32_t a, uint32_t b, uint32_t c) = 0;
    virtual ZUtils::Result setTriangle(uint32_t triangle, uint32_t a, uint32_t b, uint32_t c) = 0;
    virtual ZUtils::Result getTriangle(uint32_t triangle, uint32_t& a, uint32_t& b, uint32_t& c) = 0;
    // Writing past the last vertex first adds vertices up to it.
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZMath::Color4b& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZDraw::Vec4b& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZMath::Vec4f& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZMath::Vec3<float>& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          const ZMath::Vec2<float>& value) = 0;
    virtual ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, float value) = 0;
    virtual ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          ZMath::Color4b& value) = 0;
    virtual ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          ZDraw::Vec4b& value) = 0;
    virtual ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          ZMath::Vec4f& value) = 0;
    virtual ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          ZMath::Vec3<float>& value) = 0;
    virtual ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                          ZMath::Vec2<float>& value) = 0;
    virtual ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, float& value) = 0;
};

struct CMeshData {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2CF378A6-DC60-11D7-A8BA-000D6104A52E}");
};

} // namespace ZScene
