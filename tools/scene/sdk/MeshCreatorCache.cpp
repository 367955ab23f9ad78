// The mesh creator's tangent frames and vertex-cache ordering.
#include <math.h>

#include <algorithm>
#include <vector>

#include "MeshCreatorImpl.h"
#include "SceneToolsLog.h"
#include "VertexCacheModel.h"
#include "zmath/Matrix.h"
#include "zscenerenderables/MeshData.h"

namespace ZScene {

namespace {

using Vec3 = ZMath::Vec3<float>;

Vec3 rowsTimes(const ZMath::Matrix3f& m, const Vec3& v)
{
    return Vec3(ZMath::dot(m[0], v), ZMath::dot(m[1], v), ZMath::dot(m[2], v));
}

// The comparison is also false for a NaN, so such a vector counts as length 0 and does not spoil
// the sums built from it.
float lengthOf(const Vec3& v)
{
    float squared = v.squaredLength();
    return squared > 0 ? sqrtf(squared) : 0.0f;
}

// Erases a single occurrence on purpose: a triangle that names a vertex twice is listed twice at
// that vertex and is removed once per corner. A value that is not in the list changes nothing.
void removeFirst(std::vector<uint32_t>& list, uint32_t value)
{
    auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end())
        list.erase(found);
}

} // namespace

// The methods below use corner numbers directly as positions in their own arrays, so they call
// this before touching anything. The first bad corner ends the check; with 4 vertices the valid
// numbers are 0 to 3, and 4 is refused.
ZUtils::Result MeshCreatorImpl::checkTriangleIndices(IndexedMeshData* meshData)
{
    const uint32_t vertexCount = meshData->getVertexCount();
    for (uint32_t t = 0; t < meshData->getTriangleCount(); ++t) {
        uint32_t corners[3] = {};
        meshData->getTriangle(t, corners[0], corners[1], corners[2]);
        for (uint32_t corner : corners)
            if (corner >= vertexCount)
                return ZUtils::raiseErrorf(ZUtils::kInvalidData, sceneToolsCategory(),
                                           "Triangle %u names vertex %u of a mesh with %u vertices", t, corner,
                                           vertexCount);
    }
    return ZUtils::kSuccess;
}

// Solves for the vector g with g.n = 0, g.e1 = u1 - u0 and g.e2 = u2 - u0, where n is the cross
// product of the edges; the zero keeps g in the plane of the triangle. The binormal uses the same
// matrix with v. For P0 (0,0,0), P1 (2,0,0), P2 (0,1,0) and u values 0, 1, 0 the tangent is (0.5,
// 0, 0): u grows by 1 over a length of 2.
void MeshCreatorImpl::computeCornerGradients(const Vec3& p0, const Vec3& p1, const Vec3& p2,
                                             const ZMath::Vec2<float>& t0, const ZMath::Vec2<float>& t1,
                                             const ZMath::Vec2<float>& t2, Vec3& tangent, Vec3& binormal)
{
    Vec3 e1 = p1 - p0, e2 = p2 - p0;
    ZMath::Matrix3f m(ZMath::cross(e1, e2), e1, e2);
    // A zero-area triangle has no inverse: its gradients are left at zero.
    ZMath::Matrix3f inverse(Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 0));
    inverse.invert(m);
    tangent = rowsTimes(inverse, Vec3(0, t1.x - t0.x, t2.x - t0.x));
    binormal = rowsTimes(inverse, Vec3(0, t1.y - t0.y, t2.y - t0.y));
}

// Averages direction and length separately. The tangent and binormal fields themselves collect the
// sum of unit directions, while `sums` collects the lengths and the number of corners. The last
// pass makes the directions perpendicular to the normal and gives them the mean length. Positions,
// normals and the first texture coordinates are read from the mesh data, so they have to be filled
// in before the call.
ZUtils::Result MeshCreatorImpl::computeTangentSpace(IndexedMeshData* meshData)
{
    ZUtils::Result checked = checkTriangleIndices(meshData);
    if (ZUtils::failed(checked))
        return checked;
    meshData->addField(kElementVec3f, kSemanticTangent, 0);
    meshData->addField(kElementVec3f, kSemanticBinormal, 0);
    uint32_t vertexCount = meshData->getVertexCount();
    struct Sums {
        float tangentLength = 0, binormalLength = 0, corners = 0;
    };
    std::vector<Sums> sums(vertexCount);
    const Vec3 zero(0, 0, 0);
    // The fields serve as accumulators below, so they must start at zero even when the mesh data
    // held tangent frames before.
    for (uint32_t v = 0; v < vertexCount; ++v) {
        meshData->setVertexField(v, kSemanticTangent, 0, zero);
        meshData->setVertexField(v, kSemanticBinormal, 0, zero);
    }
    for (uint32_t t = 0; t < meshData->getTriangleCount(); ++t) {
        uint32_t corners[3] = {};
        meshData->getTriangle(t, corners[0], corners[1], corners[2]);
        Vec3 positions[3];
        ZMath::Vec2<float> uvs[3];
        for (int k = 0; k < 3; ++k) {
            meshData->getVertexField(corners[k], kSemanticPosition, 0, positions[k]);
            meshData->getVertexField(corners[k], kSemanticTexture, 0, uvs[k]);
        }
        // A triangle without area has no plane to measure a gradient in. Skipping it also keeps it
        // out of the corner count, so it does not shorten the mean length at its vertices.
        if (ZMath::cross(positions[1] - positions[0], positions[2] - positions[0]).squaredLength() <= 0) {
            Z_LOG_ERROR(kSceneToolsCategory, "Triangle %u has no area: it adds nothing to the tangent frames",
                        unsigned(t));
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            // The corners are taken in turn as P0 without changing the winding: for k = 2 the
            // order is 2, 0, 1.
            int next = (k + 1) % 3, after = (k + 2) % 3;
            Vec3 tangent, binormal;
            computeCornerGradients(positions[k], positions[next], positions[after], uvs[k], uvs[next], uvs[after],
                                   tangent, binormal);
            uint32_t v = corners[k];
            sums[v].tangentLength += lengthOf(tangent);
            sums[v].binormalLength += lengthOf(binormal);
            sums[v].corners += 1;
            Vec3 sumT, sumB;
            meshData->getVertexField(v, kSemanticTangent, 0, sumT);
            meshData->getVertexField(v, kSemanticBinormal, 0, sumB);
            // Only the direction is added, so a corner with a steep gradient does not outweigh the
            // others; its length has already gone into `sums`.
            meshData->setVertexField(v, kSemanticTangent, 0, sumT + tangent * ZMath::invSqrtf(tangent.squaredLength()));
            meshData->setVertexField(v, kSemanticBinormal, 0,
                                     sumB + binormal * ZMath::invSqrtf(binormal.squaredLength()));
        }
    }
    for (uint32_t v = 0; v < vertexCount; ++v) {
        Vec3 normal, tangent, binormal;
        meshData->getVertexField(v, kSemanticNormal, 0, normal);
        meshData->getVertexField(v, kSemanticTangent, 0, tangent);
        meshData->getVertexField(v, kSemanticBinormal, 0, binormal);
        // Removes the part along the normal. This takes out all of it only if the stored normal
        // has unit length, as it is not normalized here.
        tangent = tangent - normal * ZMath::dot(normal, tangent);
        binormal = binormal - normal * ZMath::dot(normal, binormal);
        ZMath::normalize(tangent, tangent);
        ZMath::normalize(binormal, binormal);
        // A vertex no triangle touches keeps zero vectors.
        float corners = sums[v].corners;
        // Two corners with gradient lengths 2 and 4 give a scale of 3. The test for zero corners
        // avoids a division by zero.
        float tangentScale = corners > 0 ? sums[v].tangentLength / corners : 0.0f;
        float binormalScale = corners > 0 ? sums[v].binormalLength / corners : 0.0f;
        meshData->setVertexField(v, kSemanticTangent, 0, tangent * tangentScale);
        meshData->setVertexField(v, kSemanticBinormal, 0, binormal * binormalScale);
    }
    return ZUtils::kSuccess;
}

// Works in three stages: choose a new triangle order, count its hits and misses with a fresh cache
// model, then renumber the vertices by first use and write triangles and vertex values back. The
// indices are read into a local array first, so the mesh data stays unchanged until the
// write-back. Either counter pointer may be null.
ZUtils::Result MeshCreatorImpl::optimizeVertexCache(IndexedMeshData* meshData, uint32_t* hits, uint32_t* misses)
{
    ZUtils::Result checked = checkTriangleIndices(meshData);
    if (ZUtils::failed(checked))
        return checked;
    uint32_t vertexCount = meshData->getVertexCount();
    uint32_t triangleCount = meshData->getTriangleCount();
    std::vector<uint32_t> indices(size_t(triangleCount) * 3);
    std::vector<std::vector<uint32_t>> vertexTriangles(vertexCount);
    std::vector<uint32_t> remaining(triangleCount);
    for (uint32_t t = 0; t < triangleCount; ++t) {
        uint32_t* corners = &indices[size_t(t) * 3];
        meshData->getTriangle(t, corners[0], corners[1], corners[2]);
        for (int k = 0; k < 3; ++k)
            vertexTriangles[corners[k]].push_back(t);
        remaining[t] = t;
    }

    // Greedy order: the candidate triangles of the cached vertices, the one with the
    // most corners in the cache first.
    std::vector<uint32_t> order;
    order.reserve(triangleCount);
    std::vector<char> isCandidate(triangleCount, 0), isOrdered(triangleCount, 0);
    // Whether each vertex is in the cache, kept beside it for the scoring.
    std::vector<char> cached(vertexCount, 0);
    std::vector<uint32_t> candidates;
    VertexCacheModel cache;
    size_t firstRemaining = 0;
    while (order.size() < triangleCount) {
        candidates.clear();
        for (uint32_t vertex : cache.entries())
            for (uint32_t t : vertexTriangles[vertex])
                if (!isCandidate[t]) {
                    isCandidate[t] = 1;
                    candidates.push_back(t);
                }
        uint32_t chosen = 0;
        if (candidates.empty()) {
            // No cached vertex has a triangle left, as at the start or after finishing a separate
            // piece, so the lowest-numbered unordered triangle begins the next run. The position
            // only moves forward, which keeps the total search linear, and it stays in range
            // because the outer loop runs only while a triangle is unordered.
            while (isOrdered[remaining[firstRemaining]])
                ++firstRemaining;
            chosen = remaining[firstRemaining];
        } else {
            int bestScore = -1;
            for (uint32_t t : candidates) {
                isCandidate[t] = 0;
                int score = 0;
                for (int k = 0; k < 3; ++k)
                    score += cached[indices[size_t(t) * 3 + k]];
                // The strict comparison lets the earliest candidate win a tie, so the result
                // depends on the order of the cache entries.
                if (score > bestScore) {
                    bestScore = score;
                    chosen = t;
                }
            }
        }
        isOrdered[chosen] = 1;
        order.push_back(chosen);
        for (int k = 0; k < 3; ++k) {
            uint32_t vertex = indices[size_t(chosen) * 3 + k];
            // Taking the triangle off its vertices' lists is what keeps it from becoming a
            // candidate again.
            removeFirst(vertexTriangles[vertex], chosen);
            // A vertex already cached is not pushed again, so using it does not change the model.
            if (cached[vertex])
                continue;
            cached[vertex] = 1;
            uint32_t dropped = cache.push(vertex);
            // The flags must follow the model exactly: whatever a push displaces has to lose its
            // flag, or later scores would count a corner that is no longer there.
            if (dropped != VertexCacheModel::kNone)
                cached[dropped] = 0;
        }
    }

    uint32_t hitCount = 0, missCount = 0;
    VertexCacheModel counter;
    for (uint32_t t : order)
        for (int k = 0; k < 3; ++k)
            (counter.use(indices[size_t(t) * 3 + k]) ? hitCount : missCount) += 1;

    // A copy of the vertex values, then every vertex renumbered in its first use.
    ZUtils::Ptr<IndexedMeshData> copy(CMeshData::kCLSID);
    uint32_t fieldCount = meshData->getFieldCount();
    if (copy) {
        copy->markVerticesChanged();
        for (uint32_t i = 0; i < fieldCount; ++i) {
            uint8_t type = 0, semantic = 0, index = 0;
            meshData->getField(i, type, semantic, index);
            copy->addField(type, semantic, index);
        }
        for (uint32_t v = 0; v < vertexCount; ++v)
            copy->addVertex();
        for (uint32_t i = 0; i < fieldCount; ++i) {
            uint8_t type = 0, semantic = 0, index = 0;
            meshData->getField(i, type, semantic, index);
            for (uint32_t v = 0; v < vertexCount; ++v)
                copyFieldValue(copy.get(), v, meshData, v, type, semantic, index);
        }
        copy->applyVertexChanges();
    }
    constexpr uint32_t kUnnumbered = 0xFFFFFFFFu;
    // If the first ordered triangle has corners 7, 3, 5, then 7 becomes 0, 3 becomes 1 and 5
    // becomes 2, so vertices are stored in the order in which they are needed.
    std::vector<uint32_t> remap(vertexCount, kUnnumbered);
    uint32_t next = 0;
    for (uint32_t t : order)
        for (int k = 0; k < 3; ++k) {
            uint32_t vertex = indices[size_t(t) * 3 + k];
            if (remap[vertex] == kUnnumbered)
                remap[vertex] = next++;
        }
    // Vertices no triangle uses take the numbers that are left. This makes the map a permutation
    // of all vertices, so the write-back fills each place once and loses no value.
    for (uint32_t& number : remap)
        if (number == kUnnumbered)
            number = next++;

    meshData->markVerticesChanged();
    for (uint32_t position = 0; position < order.size(); ++position) {
        const uint32_t* corners = &indices[size_t(order[position]) * 3];
        meshData->setTriangle(position, remap[corners[0]], remap[corners[1]], remap[corners[2]]);
    }
    if (copy)
        for (uint32_t i = 0; i < fieldCount; ++i) {
            uint8_t type = 0, semantic = 0, index = 0;
            meshData->getField(i, type, semantic, index);
            // Values come from the copy because the move is not in place: with 7 becoming 0,
            // writing vertex 0 would destroy its old value before that has been moved.
            for (uint32_t v = 0; v < vertexCount; ++v)
                copyFieldValue(meshData, remap[v], copy.get(), v, type, semantic, index);
        }
    meshData->applyVertexChanges();
    if (hits)
        *hits = hitCount;
    if (misses)
        *misses = missCount;
    return ZUtils::kSuccess;
}

} // namespace ZScene
