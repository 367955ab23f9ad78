// The mesh data class ("ZScene::CMeshData"); stored form version 3.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "DeviceResetSubscription.h"
#include "MeshPhases.h"
#include "MeshTree.h"
#include "MeshTriangles.h"
#include "zdraw/Geometry.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/Receiver.h"
#include "zrender/Shader.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Keeps an editable mesh in main memory (vertex streams, triangles, box, joint map) next to device
// copies made from it. The geometry can be absent for a time: accessors fetch it again through
// reloadIfDiscarded, and the flags decide whether that is allowed. Edits go through the private
// helpers, which check types and index widths before storing. One object serves several
// interfaces, so scene, drawing, storage and message code all reach the same state.
class MeshDataImpl final : public ZUtils::ImplementAggregatable<IndexedMeshData, ZIO::Persistent, ZMessage::Receiver,
                                                                ZDraw::WritableIndexedMesh> {
public:
    // Highest stored form that persist accepts. Raise it together with a version test in persist
    // whenever the layout changes, so that older data can still be read.
    static constexpr uint32_t kVersion = 3;

    explicit MeshDataImpl(ZUtils::Unknown* outer);
    ~MeshDataImpl() override;

    // ZRender::Renderable
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* meshContext,
                                  uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* meshContext) override;

    // MeshData
    uint32_t getTriangleCount() override;
    uint32_t getFieldCount() override;
    ZUtils::Result addField(uint8_t type, uint8_t semantic, uint8_t semanticIndex) override;
    ZUtils::Result removeField(uint8_t semantic, uint8_t semanticIndex) override;
    ZUtils::Result getField(uint32_t position, uint8_t& type, uint8_t& semantic, uint8_t& semanticIndex) override;
    ZUtils::Result findField(uint8_t semantic, uint8_t semanticIndex, uint8_t& type) override;
    ZUtils::Result setShader(ZRender::Shader* shader) override;
    ZUtils::Result getShader(ZRender::Shader** out) override { return ZUtils::handOut(mShader, out); }
    // Call this before editing the vertices of a mesh already in use, and applyVertexChanges after
    // the last edit. The pair keeps the ray-test tree and device copies in step with the vertices.
    ZUtils::Result markVerticesChanged() override;
    ZUtils::Result applyVertexChanges() override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override;
    ZUtils::Result setBoundingBox(const ZMath::Box3f& box) override;
    ZUtils::Result setRenderable(bool on) override;
    bool isRenderable() override { return mFlags & kMeshRenderable; }
    ZUtils::Result setIntersectable(bool on) override;
    bool isIntersectable() override { return mFlags & kMeshIntersectable; }
    ZUtils::Result intersect(const ZMath::Rayf& ray, bool nearest, ZUtils::Unknown* node,
                             const ZMath::Matrix4f& meshToWorld, Intersection** out) override;
    ZUtils::Result setSkeleton(Skeleton* skeleton) override;
    ZUtils::Result getSkeleton(Skeleton** out) override { return ZUtils::handOut(mSkeleton, out); }
    uint32_t getJointMapCount() override;
    // Grows the map as needed, whereas getJointMapEntry fails past its end.
    ZUtils::Result setJointMapEntry(uint32_t position, uint8_t joint) override;
    ZUtils::Result getJointMapEntry(uint32_t position, uint8_t& joint) override;
    ZUtils::Result setRetainData(bool on) override;
    bool isRetainData() override { return mFlags & kMeshRetainData; }
    ZUtils::Result beginPhase(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                              uint32_t phase, ZUtils::Unknown* meshContext, ZDraw::Shader** drawShader) override;
    ZUtils::Result endPhase(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                            uint32_t phase, ZUtils::Unknown* meshContext) override;
    ZUtils::Result getDrawVertexArray(ZDraw::Renderer* device, ZDraw::VertexArray** out) override;
    ZUtils::Result getDrawModel(ZDraw::Renderer* device, ZDraw::Model** out) override;
    ZUtils::Result createModelFor(ZDraw::Renderer* device, ZUtils::Unknown* vertices, ZDraw::Model** out) override;
    ZUtils::Result createModelForMulti(ZDraw::Renderer* device, ZUtils::Unknown* vertices, ZDraw::Model** out) override;

    // IndexedMeshData
    uint32_t getVertexCount() override;
    uint32_t addVertex() override;
    ZUtils::Result setBytesPerIndex(uint8_t bytes) override;
    // Gives the fixed width, not the one in use. It stays 0 while the width is automatic, even
    // after an index of 70000 has widened the store to four bytes.
    uint8_t getBytesPerIndex() override { return mLogicalWidth; }
    uint32_t addTriangle(uint32_t a, uint32_t b, uint32_t c) override;
    ZUtils::Result setTriangle(uint32_t triangle, uint32_t a, uint32_t b, uint32_t c) override;
    ZUtils::Result getTriangle(uint32_t triangle, uint32_t& a, uint32_t& b, uint32_t& c) override;
    ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  const ZMath::Color4b& value) override;
    ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  const ZDraw::Vec4b& value) override;
    ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  const ZMath::Vec4f& value) override;
    ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  const ZMath::Vec3<float>& value) override;
    ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  const ZMath::Vec2<float>& value) override;
    ZUtils::Result setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, float value) override;
    ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  ZMath::Color4b& value) override;
    ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  ZDraw::Vec4b& value) override;
    ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  ZMath::Vec4f& value) override;
    ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  ZMath::Vec3<float>& value) override;
    ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                  ZMath::Vec2<float>& value) override;
    ZUtils::Result getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, float& value) override;

    // ZDraw::WritableIndexedMesh
    ZUtils::Result addVertex(uint32_t& index) override;
    // The index receives what the three-argument form returns, kNoTriangle included.
    ZUtils::Result addTriangle(uint32_t a, uint32_t b, uint32_t c, uint32_t& index) override;

    // ZIO::Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CMeshData::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // ZMessage::Receiver: any delivered message is taken as a device reset.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    // Which value type a field access carries.
    enum class ValueKind { Color4b, Vec4b, Vec4f, Vec3f, Vec2f, Float };

    // Whether a field gives or takes a value of the kind (of `size` bytes), and the
    // message when it does not.
    static bool fieldTakes(ValueKind kind, const VertexStream& field, uint32_t size);
    static const char* mismatchText(ValueKind kind, bool reading);
    void modified();
    // The class has several interface bases, so a plain conversion to Unknown could be ambiguous.
    // Going through IndexedMeshData gives the same pointer each time.
    ZUtils::Unknown* self() { return static_cast<IndexedMeshData*>(this); }
    // New methods that read or change vertices or triangles should call this first, before looking
    // at any count.
    void reloadIfDiscarded();
    ZUtils::Result setField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, ValueKind kind, const void* value,
                            uint32_t size);
    ZUtils::Result getFieldValue(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, ValueKind kind, void* value,
                                 uint32_t size);
    ZUtils::Result reencode(uint8_t bytes);
    // Must run before indices are written to mTriangles. It may replace the whole store through
    // reencode, so no pointer or reference to the old store may be kept across the call.
    ZUtils::Result fitIndices(uint32_t a, uint32_t b, uint32_t c);
    ZUtils::Result buildTree();
    // Leaves the intersectable flag alone; callers decide whether the tree is to be rebuilt or ray
    // tests are to end.
    void dropTree() { mTree.clear(); }

    // Device resources.
    void buildDeviceResources(ZDraw::Renderer* device);
    ZUtils::Result fillVertexArray(ZDraw::VertexArray* array, bool widePalette);
    ZUtils::Ptr<ZDraw::Model> buildModel(ZDraw::Renderer* device, ZUtils::Unknown* vertices);
    void releaseDeviceResources();
    void discardGeometry();

    // Holds the renderable, intersectable, retain-data and vertices-changed bits in one word.
    // persist stores it whole, so changing the meaning of a bit changes the stored form as well.
    uint32_t mFlags = kMeshRenderable;
    // Grown by Vec3f position writes, or set as a whole by setBoundingBox. Ray tests and the tree
    // build both depend on it.
    ZMath::Box3f mBox;
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZUtils::Ptr<Skeleton> mSkeleton;
    VertexData mVertices;
    // Width fixed by setBytesPerIndex, or 0 while the store may widen itself. The width really
    // used is mTriangles->bytesPerIndex(), which can differ only while this is 0.
    uint8_t mLogicalWidth = 0;
    // Used everywhere without a null test. It must only be replaced by a store of a width that
    // MeshTriangles::create accepts: reencode gets 1, 2 or 4, and persist checks the stored width
    // first.
    std::unique_ptr<MeshTriangles> mTriangles;
    // Indexed by map position, with a joint number as the value. Entries skipped when it grows are
    // 0.
    std::vector<uint8_t> mJointMap;
    // Matches the triangles and positions it was built from, and intersect passes both in again
    // for each search. Adding triangles or moving vertices does not update it; applyVertexChanges
    // does.
    MeshTree mTree;
    // Device copy of the vertices. applyVertexChanges takes a null pointer to mean that there is
    // nothing to release.
    ZUtils::Ptr<ZDraw::VertexArray> mVertexArray;
    ZUtils::Ptr<ZDraw::Model> mModel;
    DeviceResetSubscription mReset;
    // True only while reloadIfDiscarded waits for the stored form to be read, so that accessors
    // called in that time do not start another reload.
    bool mReloading = false;
    MeshShaderStates mShaderStates;
};

} // namespace ZScene
