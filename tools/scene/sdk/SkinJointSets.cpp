/*
 * Indexes the triangles and joints of a skinned mesh in both directions, then hands out joints
 * greedily so that a caller can divide the skin among models with few joints. The constructor
 * fills both maps from the weighted vertex slots and derives the neighbour sets from them.
 * placeNext() then uses up the joint map and the neighbour sets together, one joint for each
 * Placed step, until empty() holds. addJoint() keeps the sets sorted, which the set difference in
 * placeNext() relies on.
 */
#include "SkinJointSets.h"

#include <algorithm>

#include "SceneToolsLog.h"
#include "zscenerenderables/MeshData.h"
#include "zstore/ObjectName.h"
#include "zutils/LogSection.h"

namespace ZScene {

namespace {

// A joint is chosen only when it adds fewer joints than this.
constexpr uint32_t kMostNewJoints = 100;

} // namespace

SkinWeights SkinWeights::of(IndexedMeshData* meshData)
{
    // The count stays 0 when there is no weight field or it has another type; the constructor of
    // SkinJointSets then reads no slots and finds no joints.
    SkinWeights weights;
    if (ZUtils::failed(meshData->findField(kSemanticWeight, 0, weights.type)))
        return weights;
    switch (weights.type) {
    case kElementFloat:
        weights.count = 1;
        break;
    case kElementVec2f:
        weights.count = 2;
        break;
    case kElementVec3f:
        weights.count = 3;
        break;
    case kElementVec4f:
        weights.count = 4;
        break;
    default:
        break;
    }
    return weights;
}

void SkinWeights::read(IndexedMeshData* meshData, uint32_t vertex, uint8_t set, float weights[4]) const
{
    weights[0] = weights[1] = weights[2] = weights[3] = 0;
    switch (type) {
    case kElementFloat:
        meshData->getVertexField(vertex, kSemanticWeight, set, weights[0]);
        break;
    case kElementVec2f: {
        ZMath::Vec2<float> value(0, 0);
        meshData->getVertexField(vertex, kSemanticWeight, set, value);
        weights[0] = value.x;
        weights[1] = value.y;
        break;
    }
    case kElementVec3f: {
        ZMath::Vec3<float> value(0, 0, 0);
        meshData->getVertexField(vertex, kSemanticWeight, set, value);
        weights[0] = value.x;
        weights[1] = value.y;
        weights[2] = value.z;
        break;
    }
    case kElementVec4f: {
        ZMath::Vec4f value(0, 0, 0, 0);
        meshData->getVertexField(vertex, kSemanticWeight, set, value);
        for (int i = 0; i < 4; ++i)
            weights[i] = value[i];
        break;
    }
    default:
        break;
    }
}

bool isSkinned(IndexedMeshData* meshData)
{
    // Either field is enough, so a mesh with joint indices but no weights counts as skinned too.
    for (uint32_t i = 0; i < meshData->getFieldCount(); ++i) {
        uint8_t type = 0, semantic = 0, index = 0;
        meshData->getField(i, type, semantic, index);
        if (semantic == kSemanticWeight || semantic == kSemanticIndex)
            return true;
    }
    return false;
}

void addJoint(JointSet& set, uint8_t joint)
{
    // The binary search gives both the test and the insertion point: with {2, 5, 9}, 7 goes in
    // before 9 and 5 changes nothing.
    auto place = std::lower_bound(set.begin(), set.end(), joint);
    if (place == set.end() || *place != joint)
        set.insert(place, joint);
}

SkinJointSets::SkinJointSets(IndexedMeshData* meshData, const SkinWeights& weights)
{
    const char* name = ZStore::objectName(meshData);
    ZUtils::LogSection section("Constructing joint maps for '%s'", name ? name : "");
    Z_LOG_INFO(kSceneToolsCategory, "skin has %d triangles", int(meshData->getTriangleCount()));
    uint32_t mapCount = meshData->getJointMapCount();
    for (uint32_t t = 0; t < meshData->getTriangleCount(); ++t) {
        uint32_t corners[3] = {};
        meshData->getTriangle(t, corners[0], corners[1], corners[2]);
        // Creates the entry even if no slot has a weight, so each triangle has a set, possibly an
        // empty one.
        JointSet& joints = triangleJoints[t];
        for (uint32_t corner : corners) {
            ZDraw::Vec4b stored{};
            meshData->getVertexField(corner, kSemanticIndex, 0, stored);
            const uint8_t bytes[4] = {stored.x, stored.y, stored.z, stored.w};
            float slotWeights[4];
            weights.read(meshData, corner, 0, slotWeights);
            for (uint32_t slot = 0; slot < weights.count; ++slot) {
                // Written as a negation so that a NaN weight is skipped along with zero and
                // negative ones.
                if (!(slotWeights[slot] > 0))
                    continue;
                uint8_t joint = bytes[slot];
                // With joint maps present, the vertex byte is an index to be looked up; the result
                // replaces it, so the sets hold mapped joints.
                if (mapCount > 0)
                    meshData->getJointMapEntry(joint, joint);
                addJoint(joints, joint);
                std::vector<uint32_t>& users = jointTriangles[joint];
                // Triangles are visited in ascending order, so looking at the last entry is enough
                // to keep out a repeat from another corner.
                if (users.empty() || users.back() != t)
                    users.push_back(t);
            }
        }
    }
    // Needs the finished triangle sets. With triangles using {1, 2} and {2, 3}, joint 2 gets the
    // neighbours {1, 2, 3} and joint 1 gets {1, 2}.
    for (const auto& [joint, triangles] : jointTriangles) {
        JointSet& neighbours = mNeighbours[joint];
        for (uint32_t t : triangles)
            for (uint8_t other : triangleJoints[t])
                addJoint(neighbours, other);
    }
}

SkinJointSets::Step SkinJointSets::placeNext(JointSet& model, uint32_t limit, const char* missingText,
                                             std::vector<uint32_t>& triangles)
{
    bool found = false;
    uint32_t best = 0;
    JointSet bestNew;
    size_t bestCount = kMostNewJoints;
    for (const auto& entry : jointTriangles) {
        uint32_t joint = entry.first;
        auto neighbours = mNeighbours.find(joint);
        if (neighbours == mNeighbours.end())
            Z_LOG_ERROR(kSceneToolsCategory, "%s", missingText);
        JointSet added;
        if (neighbours != mNeighbours.end())
            std::set_difference(neighbours->second.begin(), neighbours->second.end(), model.begin(), model.end(),
                                std::back_inserter(added));
        if (added.size() < bestCount) {
            found = true;
            best = joint;
            bestNew = std::move(added);
            bestCount = bestNew.size();
        }
    }
    // The cheapest joint decides for all: with a limit of 20, 18 joints in the model and 3 new
    // ones, 21 is too many and no other joint would add fewer. Nothing has been changed yet, so
    // the caller can retry with an empty model.
    if (!found || model.size() + bestNew.size() > limit) {
        if (model.empty() || !found) {
            Z_LOG_ERROR(kSceneToolsCategory, "No joint of the skin fits into a model of %u joints", limit);
            return Step::NoJointFits;
        }
        return Step::ModelFull;
    }
    // Copied out before the erase destroys the list. A triangle is also listed under its other
    // joints, so a later step can hand it out again.
    triangles = jointTriangles[best];
    jointTriangles.erase(best);
    if (mNeighbours.erase(best) == 0)
        Z_LOG_ERROR(kSceneToolsCategory, "failed to remove a joint mapping");
    for (uint8_t joint : bestNew)
        addJoint(model, joint);
    return Step::Placed;
}

} // namespace ZScene
