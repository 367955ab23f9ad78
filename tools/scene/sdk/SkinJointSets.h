// The joint bookkeeping of skin splitting: which joints each triangle uses (a joint
// stands in one of the first weight-count slots of BlendIndices 0 of a corner with a
// weight above 0), which triangles use each joint, each joint's neighbours (every
// joint used by a triangle of that joint, itself included), and the greedy choice of
// the next joint to place into a model of limited joint count.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

namespace ZScene {

class IndexedMeshData;

// Ascending joints without duplicates.
using JointSet = std::vector<uint8_t>;

// The weights of one vertex: how many and their element type (BlendWeight 0).
struct SkinWeights {
    uint32_t count = 0;
    uint8_t type = 0;

    static SkinWeights of(IndexedMeshData* meshData);
    // The four weights of set `set` of the vertex (missing components 0).
    void read(IndexedMeshData* meshData, uint32_t vertex, uint8_t set, float weights[4]) const;
};

// True when the mesh data has a BlendWeight or BlendIndices field of any index.
bool isSkinned(IndexedMeshData* meshData);
// Adds `joint` to the ascending set unless it is there.
void addJoint(JointSet& set, uint8_t joint);

class SkinJointSets {
public:
    SkinJointSets(IndexedMeshData* meshData, const SkinWeights& weights);

    // What the choice of the next joint did.
    enum class Step { Placed, ModelFull, NoJointFits };

    // Joint -> ascending triangles using it; joints still to place.
    std::map<uint32_t, std::vector<uint32_t>> jointTriangles;
    // Triangle -> the joints it uses.
    std::map<uint32_t, JointSet> triangleJoints;

    bool empty() const { return jointTriangles.empty(); }
    // Chooses the joint that adds the fewest joints to `model` (the lower joint on a
    // tie). Placed: `joint` is the chosen one, its neighbours are added to `model`
    // and it is removed from the sets; `triangles` are its triangles. ModelFull: the
    // model cannot take it. NoJointFits: no joint fits even an empty model.
    Step placeNext(JointSet& model, uint32_t limit, const char* missingText, std::vector<uint32_t>& triangles);

private:
    std::map<uint32_t, JointSet> mNeighbours;
};

} // namespace ZScene
