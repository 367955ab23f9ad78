// Mesh data: fields, vertices, triangles, the tree, ray tests and the stored form.
#include "MeshDataImpl.h"

#include <string.h>

#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zrender/Shader.h"
#include "zscene/Intersection.h"
#include "zscene/Screen.h"
#include "zscenehelp/MeshIntersection.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zscenerenderables/Skeleton.h"
#include "zstore/Storable.h"
#include "zsys23.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// More triangles than a stored mesh may hold.
constexpr uint32_t kMaxStoredTriangles = 1u << 24;
// The cooperative task of the main loop.
constexpr int kMainTask = 1;
// More joint-map entries than 8-bit joint indices can use.
constexpr size_t kMaxJointMap = 1u << 16;

// The table follows the numeric order of the element type constants, so a new type needs its name
// at the matching place. A number past the table gives "unknown", which keeps the error texts
// usable for odd stored types.
const char* elementTypeName(uint8_t type)
{
    static constexpr const char* kNames[] = {"Float", "Vec2f", "Vec3f", "Vec4f", "Vec4b", "Vec4bNormalized", "Color4b"};
    return type < sizeof(kNames) / sizeof(kNames[0]) ? kNames[type] : "unknown";
}

// Relies on the float types being numbered first, up to kElementVec4f. A type inserted before that
// constant would be taken as floats by fieldTakes.
bool isFloatType(uint8_t type)
{
    return type <= kElementVec4f;
}

} // namespace

// Index storage starts at two bytes with no fixed width, so fitIndices may widen it later. The box
// starts invalid because there is no vertex yet for it to enclose.
MeshDataImpl::MeshDataImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer), mTriangles(MeshTriangles::create(2))
{
    mBox.invalidate();
}

MeshDataImpl::~MeshDataImpl()
{
    // The cast picks the Receiver base, the part of this object that takes reset messages. It is
    // done in the destructor body, while all members are still alive.
    mReset.withdraw(static_cast<ZMessage::Receiver*>(this));
}

void MeshDataImpl::modified()
{
    markModified(self());
}

// Brings geometry back from the stored form when the mesh has no vertices. Methods that touch
// vertices or triangles call it first, so that a discarded mesh is not mistaken for an empty one.
void MeshDataImpl::reloadIfDiscarded()
{
    // Intersectable and data-retaining meshes are never reloaded here, so setting either flag on a
    // discarded mesh must come after the reload. mReloading stops a call made during the reload
    // from starting a second one.
    if (mReloading || (mFlags & (kMeshIntersectable | kMeshRetainData)) || mVertices.vertexCount() != 0)
        return;
    ZUtils::Ptr<ZStore::Storable> stored;
    // An object without a Storable has nothing to reload from. A modified one is left alone, since
    // reading the stored form again would replace the changes.
    if (ZUtils::failed(stored.query(self())) || stored->isModified())
        return;
    mReloading = true;
    stored->reload(0);
    mReloading = false;
}

// Fields and vertices.

uint32_t MeshDataImpl::getFieldCount()
{
    reloadIfDiscarded();
    return static_cast<uint32_t>(mVertices.fieldCount());
}

ZUtils::Result MeshDataImpl::addField(uint8_t type, uint8_t semantic, uint8_t semanticIndex)
{
    reloadIfDiscarded();
    ZUtils::Result result = mVertices.addField(type, semantic, semanticIndex);
    if (ZUtils::succeeded(result))
        modified();
    return result;
}

ZUtils::Result MeshDataImpl::removeField(uint8_t semantic, uint8_t semanticIndex)
{
    reloadIfDiscarded();
    // The call reports success whether or not a field matched, so callers need not look the field
    // up first.
    mVertices.removeField(semantic, semanticIndex);
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::getField(uint32_t position, uint8_t& type, uint8_t& semantic, uint8_t& semanticIndex)
{
    reloadIfDiscarded();
    VertexStream* field = mVertices.field(position);
    if (!field)
        return ZUtils::raiseError(kNoSuchField, "Invalid index", sceneCategory().id());
    type = field->type();
    semantic = field->semantic();
    semanticIndex = field->index();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::findField(uint8_t semantic, uint8_t semanticIndex, uint8_t& type)
{
    reloadIfDiscarded();
    VertexStream* field = mVertices.find(semantic, semanticIndex);
    // A missing field is an ordinary answer here: the code is returned without raising an error,
    // unlike getField with a bad position.
    if (!field)
        return kNoSuchField;
    type = field->type();
    return ZUtils::kSuccess;
}

uint32_t MeshDataImpl::getVertexCount()
{
    reloadIfDiscarded();
    return mVertices.vertexCount();
}

uint32_t MeshDataImpl::addVertex()
{
    reloadIfDiscarded();
    // The limit is tested before growing. A refused vertex is reported as kNoTriangle, which
    // serves as the "no index" value for vertices too.
    if (mVertices.vertexCount() >= kMaxStoredVertices) {
        ZUtils::raiseError(ZUtils::kFailure, "CMeshData::addVertex: Failed to add vertex", sceneCategory().id());
        return kNoTriangle;
    }
    return mVertices.addVertex();
}

ZUtils::Result MeshDataImpl::addVertex(uint32_t& index)
{
    index = addVertex();
    return ZUtils::kSuccess;
}

// Float vectors match by size, not by exact type: the field must be made of floats and be no
// larger than the caller's value. A Vec4f value of 16 bytes fits a Vec3f field of 12, while a
// Vec2f value of 8 bytes does not. This is also what bounds the memcpy in setField and
// getFieldValue. A single float and the byte types need their own element types.
bool MeshDataImpl::fieldTakes(ValueKind kind, const VertexStream& field, uint32_t size)
{
    uint8_t type = field.type();
    switch (kind) {
    case ValueKind::Float:
        return type == kElementFloat;
    case ValueKind::Vec2f:
    case ValueKind::Vec3f:
    case ValueKind::Vec4f:
        return isFloatType(type) && field.elementSize() <= size;
    case ValueKind::Vec4b:
        return type == kElementVec4b || type == kElementVec4bNormalized;
    case ValueKind::Color4b:
        return type == kElementColor4b;
    }
    return false;
}

// Each text is a format string that takes the field name, its index and the element type name, in
// that order. A new text must keep these three arguments, because setField and getFieldValue pass
// them blindly.
const char* MeshDataImpl::mismatchText(ValueKind kind, bool reading)
{
    switch (kind) {
    case ValueKind::Float:
        return reading ? "CMeshData::setVertexField: Field %s[%d] type is %s, which is not float"
                       : "CMeshData::setVertexField: Field %s[%d] type is %s, not float";
    case ValueKind::Vec2f:
        return "CMeshData::setVertexField: Field %s[%d] type is %s, which is not compatible with Vec2f";
    case ValueKind::Vec3f:
        return "CMeshData::setVertexField: Field %s[%d] type is %s, which is not compatible with Vec3f";
    case ValueKind::Vec4f:
        return "CMeshData::setVertexField: Field %s[%d] type is %s, which is not compatible with Vec4f";
    case ValueKind::Vec4b:
        return reading ? "CMeshData::setVertexField: Field %s[%d] type is %s, which is not compatible with Vec4b or "
                         "Vec4bNormalized"
                       : "CMeshData::setVertexField: Field %s[%d] type is %s, which is not compatible with Vec4b";
    case ValueKind::Color4b:
        return "CMeshData::setVertexField: Field %s[%d] type is %s, which is not Color4b";
    }
    return "";
}

// Common path of the setVertexField overloads. The caller states the kind and size of the value,
// and fieldTakes decides whether the field accepts it before any byte is copied.
ZUtils::Result MeshDataImpl::setField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, ValueKind kind,
                                      const void* value, uint32_t size)
{
    reloadIfDiscarded();
    // Tested before the loop below, which would otherwise add vertices up to whatever index the
    // caller gave.
    if (vertex >= kMaxStoredVertices)
        return ZUtils::raiseError(ZUtils::kFailure, "CMeshData::addVertex: Failed to add vertex", sceneCategory().id());
    // Writing past the end grows the mesh. With 3 vertices, a write to vertex 5 adds vertices 3, 4
    // and 5, and then fills the field of the last one.
    while (vertex >= mVertices.vertexCount())
        mVertices.addVertex();
    VertexStream* field = mVertices.find(semantic, semanticIndex);
    const char* name = vertexSemanticName(semantic);
    if (!field)
        return ZUtils::raiseErrorf(kNoSuchField, sceneCategory().id(),
                                   "CMeshData::setVertexField: Could not find field %s[%d]", name, semanticIndex);
    if (!fieldTakes(kind, *field, size))
        return ZUtils::raiseErrorf(kFieldTypeMismatch, sceneCategory().id(), mismatchText(kind, false), name,
                                   semanticIndex, elementTypeName(field->type()));
    // The field's element size sets both the offset and the length, so trailing lanes of a larger
    // value are dropped. The cast to size_t keeps the offset from being multiplied in 32 bits.
    memcpy(field->bytes() + static_cast<size_t>(vertex) * field->elementSize(), value, field->elementSize());
    // The cast is valid only for a Vec3f value, hence the test of the kind. The box only grows
    // here: moving a vertex inwards leaves its old place inside the box until setBoundingBox
    // replaces it.
    if (field == mVertices.positionField() && kind == ValueKind::Vec3f)
        mBox.add(*static_cast<const ZMath::Vec3<float>*>(value));
    modified();
    return ZUtils::kSuccess;
}

// Common path of the getVertexField overloads. Unlike setField it never grows the mesh: a vertex
// past the end is an error, and the value is left untouched on every failure.
ZUtils::Result MeshDataImpl::getFieldValue(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, ValueKind kind,
                                           void* value, uint32_t size)
{
    reloadIfDiscarded();
    VertexStream* field = mVertices.find(semantic, semanticIndex);
    const char* name = vertexSemanticName(semantic);
    if (!field)
        return ZUtils::raiseErrorf(kNoSuchField, sceneCategory().id(),
                                   "CMeshData::getVertexField: Could not find field %s[%d]", name, semanticIndex);
    if (vertex >= field->elementCount())
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, sceneCategory().id(),
                                   "CMeshData::getVertexField: Can't return a vertex field for the vertex at index %d, "
                                   "the mesh only has %d vertices",
                                   vertex, mVertices.vertexCount());
    if (!fieldTakes(kind, *field, size))
        return ZUtils::raiseErrorf(kIncompatibleField, sceneCategory().id(), mismatchText(kind, true), name,
                                   semanticIndex, elementTypeName(field->type()));
    // A field smaller than the value fills only its leading bytes. The rest of the caller's value
    // stays as it was.
    memcpy(value, field->bytes() + static_cast<size_t>(vertex) * field->elementSize(), field->elementSize());
    return ZUtils::kSuccess;
}

// Defines the setter and getter for types whose own bytes can be copied directly. sizeof(Type) is
// the size that fieldTakes compares with the field, so Type and Kind must describe the same value.
#define Z_MESH_FIELD_ACCESS(Type, Kind)                                                                                \
    ZUtils::Result MeshDataImpl::setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,              \
                                                const Type& value)                                                     \
    {                                                                                                                  \
        return setField(vertex, semantic, semanticIndex, ValueKind::Kind, &value, sizeof(Type));                       \
    }                                                                                                                  \
    ZUtils::Result MeshDataImpl::getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, Type& value) \
    {                                                                                                                  \
        return getFieldValue(vertex, semantic, semanticIndex, ValueKind::Kind, &value, sizeof(Type));                  \
    }

Z_MESH_FIELD_ACCESS(ZMath::Color4b, Color4b)
Z_MESH_FIELD_ACCESS(ZDraw::Vec4b, Vec4b)
Z_MESH_FIELD_ACCESS(ZMath::Vec3<float>, Vec3f)
Z_MESH_FIELD_ACCESS(ZMath::Vec2<float>, Vec2f)
#undef Z_MESH_FIELD_ACCESS

ZUtils::Result MeshDataImpl::setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                            const ZMath::Vec4f& value)
{
    float lanes[4] = {value[0], value[1], value[2], value[3]};
    return setField(vertex, semantic, semanticIndex, ValueKind::Vec4f, lanes, sizeof lanes);
}

ZUtils::Result MeshDataImpl::getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex,
                                            ZMath::Vec4f& value)
{
    // The lanes start from the caller's value because a narrower field overwrites only some of
    // them. Reading a Vec3f field into (9, 9, 9, 1) replaces the first three lanes and keeps the
    // 1.
    float lanes[4] = {value[0], value[1], value[2], value[3]};
    ZUtils::Result result = getFieldValue(vertex, semantic, semanticIndex, ValueKind::Vec4f, lanes, sizeof lanes);
    if (ZUtils::succeeded(result))
        value = ZMath::Vec4f(lanes[0], lanes[1], lanes[2], lanes[3]);
    return result;
}

ZUtils::Result MeshDataImpl::setVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, float value)
{
    return setField(vertex, semantic, semanticIndex, ValueKind::Float, &value, sizeof value);
}

ZUtils::Result MeshDataImpl::getVertexField(uint32_t vertex, uint8_t semantic, uint8_t semanticIndex, float& value)
{
    return getFieldValue(vertex, semantic, semanticIndex, ValueKind::Float, &value, sizeof value);
}

// Triangles.

uint32_t MeshDataImpl::getTriangleCount()
{
    reloadIfDiscarded();
    return mTriangles->count();
}

ZUtils::Result MeshDataImpl::getTriangle(uint32_t triangle, uint32_t& a, uint32_t& b, uint32_t& c)
{
    reloadIfDiscarded();
    return mTriangles->get(triangle, a, b, c);
}

// Makes sure the triangle store can hold three indices before they are written. With no fixed
// width the store is widened; with a fixed one the indices are refused and the store stays as it
// is.
ZUtils::Result MeshDataImpl::fitIndices(uint32_t a, uint32_t b, uint32_t c)
{
    uint32_t largest = a > b ? (a > c ? a : c) : (b > c ? b : c);
    if (largest <= mTriangles->maxIndex())
        return ZUtils::kSuccess;
    if (mLogicalWidth != 0) {
        Z_LOG_ERROR("scene", "Can't use vertex indices %d, %d and %d with %d-byte vertex indices.", a, b, c,
                    mLogicalWidth);
        return ZUtils::kInvalidData;
    }
    uint8_t width = mTriangles->bytesPerIndex();
    // Doubles the width until the largest index fits. From one byte, 300 stops at two bytes and
    // 70000 goes on to four, where every 32-bit index fits and the loop must end.
    while (largest > (width == 1 ? 0xFFu : width == 2 ? 0xFFFFu : 0xFFFFFFFFu))
        width = static_cast<uint8_t>(width * 2);
    return reencode(width);
}

// Indices are checked against the index width, not the vertex count, so triangles may be added
// before their vertices. The return value is the new triangle's position, or kNoTriangle on
// failure.
uint32_t MeshDataImpl::addTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    reloadIfDiscarded();
    uint32_t index = kNoTriangle;
    if (ZUtils::failed(fitIndices(a, b, c)) || ZUtils::failed(mTriangles->add(a, b, c, index)))
        return kNoTriangle;
    modified();
    return index;
}

ZUtils::Result MeshDataImpl::addTriangle(uint32_t a, uint32_t b, uint32_t c, uint32_t& index)
{
    index = addTriangle(a, b, c);
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::setTriangle(uint32_t triangle, uint32_t a, uint32_t b, uint32_t c)
{
    reloadIfDiscarded();
    // The triangle number is checked before fitIndices, so a call for a missing triangle cannot
    // widen the store as a side effect.
    if (triangle >= mTriangles->count())
        return ZUtils::kInvalidData;
    // An index the store cannot hold widens it as addTriangle does, or is refused at
    // a fixed width, instead of being cut to the width.
    ZUtils::Result result = fitIndices(a, b, c);
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(result = mTriangles->set(triangle, a, b, c)))
        return result;
    modified();
    return ZUtils::kSuccess;
}

// Copies the triangles into a new store of the given width and then swaps it in. Narrowing can
// lose triangles: going from two bytes to one drops (1, 2, 300), and those after it move down by
// one. Triangle numbers held by callers are then no longer valid.
ZUtils::Result MeshDataImpl::reencode(uint8_t bytes)
{
    reloadIfDiscarded();
    std::unique_ptr<MeshTriangles> store = MeshTriangles::create(bytes);
    uint32_t dropped = 0;
    for (uint32_t i = 0, count = mTriangles->count(); i < count; ++i) {
        uint32_t a, b, c, index;
        mTriangles->get(i, a, b, c);
        if (ZUtils::failed(store->add(a, b, c, index)))
            ++dropped;
    }
    // The new store replaces the old one even when triangles were dropped. kInvalidData below
    // therefore reports a loss that has already happened, not a refused change.
    mTriangles = std::move(store);
    if (dropped == 0)
        return ZUtils::kSuccess;
    Z_LOG_ERROR("scene", "%d triangles have been dropped because they used indices which don't fit into %d bytes.",
                dropped, bytes);
    return ZUtils::kInvalidData;
}

// Fixes the index width, after which fitIndices refuses larger indices instead of widening. Zero
// is not accepted, so this call cannot return the mesh to automatic width.
ZUtils::Result MeshDataImpl::setBytesPerIndex(uint8_t bytes)
{
    if (bytes != 1 && bytes != 2 && bytes != 4)
        return ZUtils::kInvalidData;
    if (bytes == mLogicalWidth)
        return ZUtils::kSuccess;
    // The width can become fixed without any conversion: a store already using two bytes that is
    // asked for two only gets mLogicalWidth set. Otherwise the result tells whether triangles were
    // lost, while the new width applies either way.
    ZUtils::Result result = bytes != mTriangles->bytesPerIndex() ? reencode(bytes) : ZUtils::kSuccess;
    mLogicalWidth = bytes;
    modified();
    return result;
}

// Shader, skeleton, joint map, box and flags.

ZUtils::Result MeshDataImpl::setShader(ZRender::Shader* shader)
{
    // A mesh must be made non-renderable before its shader can be cleared.
    if (!shader && (mFlags & kMeshRenderable))
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderable mesh cannot have a null shader",
                                  sceneCategory().id());
    mShader = shader;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::setSkeleton(Skeleton* skeleton)
{
    mSkeleton = skeleton;
    modified();
    return ZUtils::kSuccess;
}

uint32_t MeshDataImpl::getJointMapCount()
{
    return static_cast<uint32_t>(mJointMap.size());
}

ZUtils::Result MeshDataImpl::setJointMapEntry(uint32_t position, uint8_t joint)
{
    if (position >= kMaxJointMap)
        return ZUtils::kInvalidData;
    // Gaps are filled with joint 0. Setting position 5 in a map of 2 entries gives 6 entries, with
    // positions 2 to 4 set to 0. The limit above bounds this growth.
    if (position >= mJointMap.size())
        mJointMap.resize(position + 1, 0);
    mJointMap[position] = joint;
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::getJointMapEntry(uint32_t position, uint8_t& joint)
{
    if (position >= mJointMap.size()) {
        Z_LOG_ERROR("scene", "index is out of range for the joint mapping");
        return ZUtils::kFailure;
    }
    joint = mJointMap[position];
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::getBoundingBox(ZMath::Box3f& box)
{
    box = mBox;
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::setBoundingBox(const ZMath::Box3f& box)
{
    // The box is taken as given, without a check against the vertices. It must enclose them, since
    // intersect rejects rays that miss it before looking at any triangle, and buildTree starts
    // from it.
    mBox = box;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::setRenderable(bool on)
{
    if (on == isRenderable())
        return ZUtils::kSuccess;
    mFlags = on ? mFlags | kMeshRenderable : mFlags & ~kMeshRenderable;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::setRetainData(bool on)
{
    if (on == isRetainData())
        return ZUtils::kSuccess;
    if (on) {
        // The reload has to come before the flag is set, because reloadIfDiscarded returns at once
        // on a mesh that retains its data.
        reloadIfDiscarded();
        mFlags |= kMeshRetainData;
    } else {
        mFlags &= ~kMeshRetainData;
    }
    modified();
    return ZUtils::kSuccess;
}

// Builds the ray-test tree from the box, the triangles and the position field, so all three must
// be up to date. On failure an intersectable mesh is switched off, which makes intersect refuse it
// rather than search a tree that was not built.
ZUtils::Result MeshDataImpl::buildTree()
{
    reloadIfDiscarded();
    if (mTriangles->count() > MeshTree::kMaxTriangles) {
        Z_LOG_ERROR("scene", "Intersection of Mesh data objects is not currently supported on meshes of more than "
                             "65536 triangles");
        // From setIntersectable the flag is not set yet and nothing is undone here. From
        // applyVertexChanges it is set, and clearing it also drops the tree.
        if (isIntersectable())
            setIntersectable(false);
        return ZUtils::kInvalidData;
    }
    ZUtils::Result result = mTree.build(mBox, *mTriangles, mVertices.positionField());
    if (ZUtils::failed(result)) {
        // Only a leaf of overlapping triangles too large for its 15-bit count gets here.
        Z_LOG_ERROR("scene", "Intersection tree of %d triangles needs a leaf of more than %d triangles",
                    mTriangles->count(), MeshTree::kMaxLeafTriangles);
        if (isIntersectable())
            setIntersectable(false);
    }
    return result;
}

ZUtils::Result MeshDataImpl::setIntersectable(bool on)
{
    if (on == isIntersectable())
        return ZUtils::kSuccess;
    if (on) {
        // While vertex changes are pending the build is put off. Only the flag is set, and
        // applyVertexChanges builds the tree from the final positions.
        if (!(mFlags & kMeshVerticesChanged)) {
            ZUtils::Result result = buildTree();
            if (ZUtils::failed(result))
                return result;
        }
        // Set only after the tree was built, so a failed build leaves the mesh as it was. The
        // reload inside buildTree also needs the flag to be still clear.
        mFlags |= kMeshIntersectable;
    } else {
        mFlags &= ~kMeshIntersectable;
        dropTree();
    }
    modified();
    return ZUtils::kSuccess;
}

// Opens a round of vertex edits that applyVertexChanges closes. The tree describes the old
// positions and is dropped, but the intersectable flag stays so that the closing call knows to
// rebuild it.
ZUtils::Result MeshDataImpl::markVerticesChanged()
{
    mFlags |= kMeshVerticesChanged;
    modified();
    if (isIntersectable())
        dropTree();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::applyVertexChanges()
{
    mFlags &= ~kMeshVerticesChanged;
    modified();
    // Device copies made from the old vertices are released here, so that they are not drawn after
    // the change.
    if (mVertexArray)
        releaseDeviceResources();
    if (isIntersectable())
        buildTree();
    return ZUtils::kSuccess;
}

// Ray test.

ZUtils::Result MeshDataImpl::intersect(const ZMath::Rayf& ray, bool nearest, ZUtils::Unknown* node,
                                       const ZMath::Matrix4f& meshToWorld, Intersection** out)
{
    // Three outcomes are kept apart: kFailure for a mesh that is not intersectable, kFalse for a
    // miss, and kSuccess with a record in out. A miss leaves out untouched.
    if (!isIntersectable())
        return ZUtils::kFailure;
    reloadIfDiscarded();
    const VertexStream* positions = mVertices.positionField();
    // The box test comes first because it is much cheaper than the tree search and settles rays
    // that pass the mesh by.
    if (!positions || !ZMath::Box4f(mBox).intersects(ray, nullptr))
        return ZUtils::kFalse;
    ZMath::TriangleHit found;
    uint32_t triangle = 0;
    if (!mTree.intersect(ray, nearest, *mTriangles, *positions, found, triangle))
        return ZUtils::kFalse;
    TriangleHit hit{found.position,
                    found.normal,
                    found.distance,
                    triangle,
                    ZUtils::Ptr<ZUtils::Unknown>(self()),
                    ZUtils::Ptr<ZUtils::Unknown>(mShader.get())};
    ZUtils::Ptr<Intersection> record = ZUtils::make<MeshIntersection>(node, hit, meshToWorld);
    if (!record)
        return ZUtils::raiseError(ZUtils::kFailure);
    *out = record.detach();
    return ZUtils::kSuccess;
}

// Stored form.

ZUtils::Result MeshDataImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    bool reading = codec->isReading();
    // Without this a discarded mesh would be written out with no geometry. When reading, the data
    // is about to be filled in and no reload is wanted.
    if (!reading)
        reloadIfDiscarded();
    ZUtils::Result result;
    if (ZUtils::failed(result = codec->codeUInt32("flags", &mFlags)) ||
        ZUtils::failed(result = mVertices.persist(codec, "vertices", version)))
        return result;

    if (ZUtils::failed(result = codec->beginGroup("jointmap")))
        return result;
    size_t size = mJointMap.size();
    if (ZUtils::failed(result = codec->codeSizeT("size", &size)))
        return result;
    if (reading) {
        // The count comes from stored data, so it is bounded before it drives the loop that grows
        // the map.
        if (ZUtils::failed(result = ZIO::checkStoredCountWithin(size, kMaxJointMap)))
            return result;
        mJointMap.clear();
        for (size_t i = 0; i < size; ++i) {
            uint8_t joint = 0;
            if (ZUtils::failed(codec->codeUInt8("element", &joint)))
                break;
            mJointMap.push_back(joint);
        }
    } else {
        for (uint8_t& joint : mJointMap)
            if (ZUtils::failed(result = codec->codeUInt8("element", &joint)))
                return result;
    }
    if (ZUtils::failed(result = codec->endGroup("jointmap")) ||
        ZUtils::failed(result = codeStoredReference(codec, "shader", mShader)) ||
        ZUtils::failed(result = codeStoredReference(codec, "skeleton", mSkeleton)) ||
        ZUtils::failed(result = codec->codeBox3f("box", &mBox)))
        return result;

    uint8_t storedWidth = mTriangles->bytesPerIndex();
    if (version >= 3) {
        if (ZUtils::failed(result = codec->codeUInt8("logical bytes per index", &mLogicalWidth)) ||
            ZUtils::failed(result = codec->codeUInt8("stored bytes per index", &storedWidth)))
            return result;
    } else if (reading) {
        // Forms before version 3 hold no widths. Their indices are read as two bytes each, with
        // the width left automatic.
        mLogicalWidth = 0;
        storedWidth = 2;
    }
    if (reading) {
        // Widths the stores do not have are refused rather than guessed at.
        if ((mLogicalWidth != 0 && mLogicalWidth != 1 && mLogicalWidth != 2 && mLogicalWidth != 4) ||
            !MeshTriangles::create(storedWidth))
            return ZUtils::raiseError(ZUtils::kInvalidData, "Stored index width invalid", sceneCategory().id());
        // The store must have the stored width before its own persist runs, as that call reads the
        // indices. The current store is kept if it already matches.
        if (storedWidth != mTriangles->bytesPerIndex())
            mTriangles = MeshTriangles::create(storedWidth);
    }
    if (ZUtils::failed(result = mTriangles->persist(codec, kMaxStoredTriangles)))
        return result;
    return mTree.persist(codec);
}

ZUtils::Result MeshDataImpl::onLoaded()
{
    // Loaded in the background (the work queue's own task, not the main one): the
    // device resources are built now, so that drawing finds them ready.
    if (ZIF_CurrentTaskIdCoop() == kMainTask)
        return ZUtils::kSuccess;
    CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (screen)
        screen->getRenderer(device.put());
    // With no screen or no renderer the load still succeeds, only without device resources.
    if (device)
        buildDeviceResources(device.get());
    return ZUtils::kSuccess;
}

} // namespace ZScene
