/*
 * Vertex copying, shader fields and comparison for the mesh creator. Field types are known only at
 * run time, so copying and comparing each go through a switch that picks the matching C++ type and
 * with it the accessor overload; a new element type has to be added to both. Appending builds on
 * the single-vertex copy and translates triangle corners to the new vertex numbers. Comparison
 * first settles the kind of mesh data, the counts and the field list, and only then looks at
 * values, since the later loops rely on both sides having the same layout.
 */
#include "MeshCreatorImpl.h"

#include <string.h>

#include "SceneToolsLog.h"
#include "zmath/Color.h"
#include "zrender/Shader.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Float components equal as floats (so -0 equals +0 and a NaN equals nothing).
bool sameFloats(const float* a, const float* b, int count)
{
    for (int i = 0; i < count; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// Reads the value of one field of two vertices and compares it; `known` false for a
// field type the creator does not know.
template <class Read>
bool sameValue(uint8_t type, Read&& read, bool& known)
{
    // `known` must be looked at before the result: an unknown type returns true without having
    // read anything.
    known = true;
    switch (type) {
    case kElementFloat: {
        float a = 0, b = 0;
        read(a, b);
        return sameFloats(&a, &b, 1);
    }
    case kElementVec2f: {
        ZMath::Vec2<float> a, b;
        read(a, b);
        // The components are passed one at a time, so nothing is assumed about how the vector lays
        // them out in memory.
        return sameFloats(&a.x, &b.x, 1) && sameFloats(&a.y, &b.y, 1);
    }
    case kElementVec3f: {
        ZMath::Vec3<float> a, b;
        read(a, b);
        return a == b;
    }
    case kElementVec4f: {
        ZMath::Vec4f a, b;
        read(a, b);
        return sameFloats(&a[0], &b[0], 1) && sameFloats(&a[1], &b[1], 1) && sameFloats(&a[2], &b[2], 1) &&
               sameFloats(&a[3], &b[3], 1);
    }
    case kElementVec4b:
    case kElementVec4bNormalized: {
        ZDraw::Vec4b a{}, b{};
        read(a, b);
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    case kElementColor4b: {
        ZMath::Color4b a, b;
        read(a, b);
        // Colors are compared as one 32-bit word, which is equal only if all four bytes are.
        uint32_t wordA = 0, wordB = 0;
        memcpy(&wordA, &a, sizeof wordA);
        memcpy(&wordB, &b, sizeof wordB);
        return wordA == wordB;
    }
    default:
        known = false;
        return true;
    }
}

void logUnknownFieldType(uint8_t type, uint32_t field)
{
    Z_LOG_ERROR(kSceneToolsCategory, "Unknown vertex field type %d for vertex field %d, assuming equality", int(type),
                int(field));
}

} // namespace

// The test runs one way: `a` must have every field of `b` with the same type, but may have more,
// and the order does not matter. If `a` has position, normal and texture and `b` has position and
// texture, the result is true; with the two swapped it is false.
bool MeshCreatorImpl::hasMatchingFields(IndexedMeshData* a, IndexedMeshData* b)
{
    for (uint32_t i = 0; i < b->getFieldCount(); ++i) {
        uint8_t type = 0, semantic = 0, index = 0, typeInA = 0;
        b->getField(i, type, semantic, index);
        if (ZUtils::failed(a->findField(semantic, index, typeInA)) || typeInA != type)
            return false;
    }
    return true;
}

void MeshCreatorImpl::copyFieldValue(IndexedMeshData* target, uint32_t targetVertex, IndexedMeshData* source,
                                     uint32_t sourceVertex, uint8_t type, uint8_t semantic, uint8_t index)
{
    // The argument gives only the type; its value is a starting point for the read. The same type
    // is used for reading and writing, so no conversion takes place.
    auto copy = [&](auto value) {
        source->getVertexField(sourceVertex, semantic, index, value);
        target->setVertexField(targetVertex, semantic, index, value);
    };
    switch (type) {
    case kElementFloat:
        copy(0.0f);
        break;
    case kElementVec2f:
        copy(ZMath::Vec2<float>());
        break;
    case kElementVec3f:
        copy(ZMath::Vec3<float>());
        break;
    case kElementVec4f:
        copy(ZMath::Vec4f());
        break;
    case kElementVec4b:
    case kElementVec4bNormalized:
        copy(ZDraw::Vec4b{});
        break;
    case kElementColor4b:
        copy(ZMath::Color4b());
        break;
    default:
        break;
    }
}

uint32_t MeshCreatorImpl::copyVertexFields(IndexedMeshData* target, IndexedMeshData* source, uint32_t sourceVertex)
{
    uint32_t vertex = target->addVertex();
    for (uint32_t i = 0; i < source->getFieldCount(); ++i) {
        uint8_t type = 0, semantic = 0, index = 0;
        source->getField(i, type, semantic, index);
        copyFieldValue(target, vertex, source, sourceVertex, type, semantic, index);
    }
    return vertex;
}

// The outcome of single field copies is not reported: the result is kSuccess whenever the call
// returns.
ZUtils::Result MeshCreatorImpl::copyVertex(IndexedMeshData* target, uint32_t& vertex, IndexedMeshData* source,
                                           uint32_t sourceVertex)
{
    vertex = copyVertexFields(target, source, sourceVertex);
    return ZUtils::kSuccess;
}

// Adds vertices and triangles but no fields, so the target needs its field list beforehand.
// Vertices are not merged, even if equal ones exist already.
ZUtils::Result MeshCreatorImpl::appendMeshData(IndexedMeshData* target, IndexedMeshData* source)
{
    // The new number of each source vertex. If source vertex 2 lands at 12 in the target, a corner
    // 2 is written as 12 below.
    std::vector<uint32_t> placed(source->getVertexCount());
    for (uint32_t v = 0; v < placed.size(); ++v) {
        ZUtils::Result result = copyVertex(target, placed[v], source, v);
        if (ZUtils::failed(result))
            return result;
    }
    for (uint32_t t = 0; t < source->getTriangleCount(); ++t) {
        uint32_t a = 0, b = 0, c = 0;
        ZUtils::Result result = source->getTriangle(t, a, b, c);
        if (ZUtils::failed(result))
            return result;
        target->addTriangle(placed[a], placed[b], placed[c]);
    }
    return ZUtils::kSuccess;
}

// Goes from the mesh data's shader to its instance and on to the shader class, which holds the
// field list. If a link is missing there is nothing to read and the result is kInvalidData, with
// no field added.
ZUtils::Result MeshCreatorImpl::addShaderFields(IndexedMeshData* meshData, bool includeOptional)
{
    ZUtils::Ptr<ZRender::Shader> shader;
    meshData->getShader(shader.put());
    ZUtils::Ptr<ZRender::ShaderInstance> instance;
    if (shader)
        instance.query(shader.get());
    ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
    if (instance)
        instance->getShaderClass(shaderClass.put());
    if (!shaderClass)
        return ZUtils::kInvalidData;
    for (uint32_t i = 0; i < shaderClass->getFieldCount(); ++i) {
        uint32_t type = 0, semantic = 0, index = 0;
        bool optional = false;
        // A field whose description cannot be read is left out without ending the loop.
        if (ZUtils::succeeded(shaderClass->getField(i, type, semantic, index, optional)) &&
            (!optional || includeOptional))
            meshData->addField(uint8_t(type), uint8_t(semantic), uint8_t(index));
    }
    return ZUtils::kSuccess;
}

// Gives kSuccess for equal data, kFalse for a difference and kFailure when the kind of mesh data
// is not supported. Callers have to tell the first two apart by value.
ZUtils::Result MeshCreatorImpl::compareMeshData(MeshData* a, MeshData* b)
{
    ZUtils::Ptr<IndexedMeshData> indexedA, indexedB;
    indexedA.query(a);
    indexedB.query(b);
    // Both pointers are set or both are null after this test, so checking one side is enough
    // further down.
    if (bool(indexedA) != bool(indexedB))
        return ZUtils::kFalse;
    ZUtils::Ptr<NonIndexedMeshData> plainA, plainB;
    plainA.query(a);
    plainB.query(b);
    if (bool(plainA) != bool(plainB))
        return ZUtils::kFalse;
    if (a->getTriangleCount() != b->getTriangleCount() || a->getFieldCount() != b->getFieldCount())
        return ZUtils::kFalse;
    // Fields must agree position by position, stricter than hasMatchingFields. The value loops
    // depend on it, as they take the description of field i from `a` and use it for both sides.
    for (uint32_t i = 0; i < a->getFieldCount(); ++i) {
        uint8_t typeA = 0, semanticA = 0, indexA = 0, typeB = 0, semanticB = 0, indexB = 0;
        a->getField(i, typeA, semanticA, indexA);
        b->getField(i, typeB, semanticB, indexB);
        if (typeA != typeB || semanticA != semanticB || indexA != indexB)
            return ZUtils::kFalse;
    }
    if (indexedA)
        return compareIndexed(indexedA.get(), indexedB.get());
    if (!plainA) {
        Z_LOG_ERROR(kSceneToolsCategory, "Unknown MeshData implementation, could not compare");
        return ZUtils::kFailure;
    }
    // Corner values: the non-indexed data offer positions (Vec3f fields) only.
    for (uint32_t t = 0; t < a->getTriangleCount(); ++t)
        for (uint32_t corner = 0; corner < 3; ++corner)
            for (uint32_t i = 0; i < a->getFieldCount(); ++i) {
                uint8_t type = 0, semantic = 0, index = 0;
                a->getField(i, type, semantic, index);
                // Other types cannot be read from this kind of data. They are logged and treated
                // as equal, once for each corner visited.
                if (type != kElementVec3f) {
                    logUnknownFieldType(type, i);
                    continue;
                }
                ZMath::Vec3<float> valueA, valueB;
                plainA->getField(t, corner, semantic, index, valueA);
                plainB->getField(t, corner, semantic, index, valueB);
                if (valueA != valueB)
                    return ZUtils::kFalse;
            }
    return ZUtils::kSuccess;
}

// Expects compareMeshData to have matched triangle counts and field lists, and checks only the
// vertex count itself.
ZUtils::Result MeshCreatorImpl::compareIndexed(IndexedMeshData* a, IndexedMeshData* b)
{
    if (a->getVertexCount() != b->getVertexCount())
        return ZUtils::kFalse;
    for (uint32_t t = 0; t < a->getTriangleCount(); ++t) {
        uint32_t a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
        a->getTriangle(t, a0, a1, a2);
        b->getTriangle(t, b0, b1, b2);
        // Corners are compared in their stored order, so (0, 1, 2) and (1, 2, 0) count as
        // different although they describe the same triangle.
        if (a0 != b0 || a1 != b1 || a2 != b2)
            return ZUtils::kFalse;
    }
    // Vertices are compared number by number: the same surface with its vertices numbered
    // differently is not equal.
    for (uint32_t v = 0; v < a->getVertexCount(); ++v)
        for (uint32_t i = 0; i < a->getFieldCount(); ++i) {
            uint8_t type = 0, semantic = 0, index = 0;
            a->getField(i, type, semantic, index);
            bool known = true;
            bool same = sameValue(
                type,
                [&](auto& valueA, auto& valueB) {
                    a->getVertexField(v, semantic, index, valueA);
                    b->getVertexField(v, semantic, index, valueB);
                },
                known);
            if (!known)
                logUnknownFieldType(type, i);
            else if (!same)
                return ZUtils::kFalse;
        }
    return ZUtils::kSuccess;
}

} // namespace ZScene
