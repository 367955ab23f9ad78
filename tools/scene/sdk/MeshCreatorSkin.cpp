// The mesh creator's skin splitting and joint maps.
#include <algorithm>
#include <set>

#include "MeshCreatorImpl.h"
#include "SceneToolsLog.h"
#include "SkinJointSets.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"

namespace ZScene {

namespace {

// Writes the joint map of `joints` and rewrites the BlendIndices of every set to
// positions in it; slots of weight 0 or of a joint outside it get 0.
void writeJointMap(const JointSet& joints, IndexedMeshData* meshData, const SkinWeights& weights)
{
    // The joints must be in ascending order without duplicates, as the lookup below is a binary
    // search. The indices are rewritten in place, so a second run over the same vertices would
    // take positions for joint numbers.
    for (uint32_t i = 0; i < joints.size(); ++i)
        meshData->setJointMapEntry(i, joints[i]);
    uint8_t type = 0;
    // Set 0 is taken for granted; sets 1 and 2 are there in a skinned shadow volume, which carries
    // the other two corners of each triangle.
    uint8_t sets = 1;
    for (uint8_t set = 1; set <= 2; ++set)
        if (ZUtils::succeeded(meshData->findField(kSemanticIndex, set, type)))
            ++sets;
    // With joints {3, 7, 12}, joint 7 at weight 0.5 becomes 1, while joint 7 at weight 0 and joint
    // 5 at any weight become 0.
    auto positionOf = [&](uint8_t joint, float weight) -> uint8_t {
        auto found = std::lower_bound(joints.begin(), joints.end(), joint);
        if (weight > 0 && found != joints.end() && *found == joint)
            return uint8_t(found - joints.begin());
        return 0;
    };
    for (uint32_t v = 0; v < meshData->getVertexCount(); ++v)
        for (uint8_t set = 0; set < sets; ++set) {
            ZDraw::Vec4b stored{};
            meshData->getVertexField(v, kSemanticIndex, set, stored);
            float slotWeights[4];
            weights.read(meshData, v, set, slotWeights);
            ZDraw::Vec4b mapped{positionOf(stored.x, slotWeights[0]), positionOf(stored.y, slotWeights[1]),
                                positionOf(stored.z, slotWeights[2]), positionOf(stored.w, slotWeights[3])};
            meshData->setVertexField(v, kSemanticIndex, set, mapped);
        }
}

// Gives the target the source's field layout, shader and skeleton but no vertices. The equal
// layout lets splitSkin use the weights description taken from the source on the target as well.
// The change begun here is ended by the caller with applyVertexChanges.
void prepareSplitTarget(IndexedMeshData* source, IndexedMeshData* target, ZRender::Shader* shader)
{
    target->markVerticesChanged();
    for (uint32_t i = 0; i < source->getFieldCount(); ++i) {
        uint8_t type = 0, semantic = 0, index = 0;
        source->getField(i, type, semantic, index);
        target->addField(type, semantic, index);
    }
    target->setShader(shader);
    ZUtils::Ptr<Skeleton> skeleton;
    source->getSkeleton(skeleton.put());
    target->setSkeleton(skeleton.get());
}

bool hasExtraSkinSets(IndexedMeshData* meshData)
{
    uint8_t type = 0;
    for (uint8_t set = 1; set <= 2; ++set)
        if (ZUtils::succeeded(meshData->findField(kSemanticWeight, set, type)) ||
            ZUtils::succeeded(meshData->findField(kSemanticIndex, set, type)))
            return true;
    return false;
}

} // namespace

// Returns 1 when no split is needed, 0 when the joints cannot be placed within the limit, and
// otherwise the number of models found by a trial run that writes nothing.
uint32_t MeshCreatorImpl::getSkinSplitCount(IndexedMeshData* meshData, uint32_t jointLimit)
{
    if (!isSkinned(meshData))
        return 1;
    // A quick way out: joints are collected here whatever their weight, and if even these fit the
    // limit, the trial run is spared.
    JointSet named;
    for (uint32_t v = 0; v < meshData->getVertexCount(); ++v) {
        ZDraw::Vec4b stored{};
        meshData->getVertexField(v, kSemanticIndex, 0, stored);
        for (uint8_t joint : {stored.x, stored.y, stored.z, stored.w})
            addJoint(named, joint);
    }
    if (named.size() <= jointLimit)
        return 1;
    SkinJointSets sets(meshData, SkinWeights::of(meshData));
    JointSet model;
    uint32_t models = 1;
    std::vector<uint32_t> triangles;
    // Takes the same steps as the loop in splitSkin, which relies on this count. A change to how
    // models are filled has to be made in both.
    while (!sets.empty()) {
        SkinJointSets::Step step = sets.placeNext(model, jointLimit, "Couldn't find a valid JointMapping", triangles);
        if (step == SkinJointSets::Step::NoJointFits)
            return 0;
        if (step == SkinJointSets::Step::ModelFull) {
            ++models;
            model.clear();
        }
    }
    Z_LOG_INFO(kSceneToolsCategory, "skin needs to be split into %d models", int(models));
    return models;
}

ZUtils::Result MeshCreatorImpl::splitSkin(IndexedMeshData* source, uint32_t jointLimit, uint32_t count,
                                          IndexedMeshData* const* targets, ZRender::Shader* shader)
{
    // The trial run comes first, so a wrong count is refused before any target is touched.
    uint32_t needed = getSkinSplitCount(source, jointLimit);
    if (needed == 0)
        return ZUtils::kInvalidData;
    if (needed == 1) {
        Z_LOG_ERROR(kSceneToolsCategory, "Mesh doesn't need to be split");
        return ZUtils::kInvalidData;
    }
    if (needed != count) {
        Z_LOG_ERROR(kSceneToolsCategory,
                    "Skin mesh needs to be split into %d meshes for joint count %d, but %d provided", int(needed),
                    int(jointLimit), int(count));
        return ZUtils::kInvalidData;
    }
    SkinWeights weights = SkinWeights::of(source);
    IndexedMeshData* target = targets[0];
    prepareSplitTarget(source, target, shader);
    uint32_t modelsUsed = 1;
    // Source vertex to vertex of the current target. It is cleared with each new target, so a
    // vertex used by two models is copied into both.
    std::map<uint32_t, uint32_t> vertexMap;
    // Triangles already written, kept for the whole split: one that placeNext returns again for
    // another joint must not be added twice.
    std::set<uint32_t> placed;
    SkinJointSets sets(source, weights);
    JointSet model;
    std::vector<uint32_t> triangles;
    while (!sets.empty()) {
        SkinJointSets::Step step = sets.placeNext(model, jointLimit, "failed for find a joint mapping", triangles);
        // The current target is still given its joint map and its changes applied before the
        // failure is returned; targets finished earlier keep their contents.
        if (step == SkinJointSets::Step::NoJointFits) {
            writeJointMap(model, target, weights);
            target->applyVertexChanges();
            return ZUtils::kFailure;
        }
        if (step == SkinJointSets::Step::ModelFull) {
            // The map has to be written before the model is cleared, and while the target is still
            // the one it describes.
            writeJointMap(model, target, weights);
            model.clear();
            vertexMap.clear();
            target->applyVertexChanges();
            // Guards the array: with count 3, modelsUsed goes from 1 to 3 over two switches, and a
            // third switch would read targets[3].
            if (modelsUsed >= count) {
                Z_LOG_ERROR(kSceneToolsCategory, "model count %d >= count %d", int(modelsUsed), int(count));
                return ZUtils::kFailure;
            }
            target = targets[modelsUsed++];
            prepareSplitTarget(source, target, shader);
            continue;
        }
        for (uint32_t t : triangles) {
            if (!placed.insert(t).second)
                continue;
            uint32_t corners[3] = {};
            source->getTriangle(t, corners[0], corners[1], corners[2]);
            for (uint32_t& corner : corners) {
                auto mapped = vertexMap.find(corner);
                if (mapped == vertexMap.end())
                    mapped = vertexMap.emplace(corner, copyVertexFields(target, source, corner)).first;
                corner = mapped->second;
            }
            target->addTriangle(corners[0], corners[1], corners[2]);
        }
    }
    // The loop writes a map only when a model is full, so the last target is normally still
    // without one. A target that has entries is skipped, since its indices are already positions.
    if (target->getJointMapCount() == 0)
        writeJointMap(model, target, weights);
    target->applyVertexChanges();
    Z_LOG_INFO(kSceneToolsCategory, "model has been split into %d new models", int(modelsUsed));
    // With further sets, each target takes the box of the whole source instead of one for its own
    // part.
    if (hasExtraSkinSets(source)) {
        ZMath::Box3f box;
        source->getBoundingBox(box);
        for (uint32_t i = 0; i < count; ++i)
            targets[i]->setBoundingBox(box);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MeshCreatorImpl::buildJointMap(IndexedMeshData* meshData)
{
    SkinWeights weights = SkinWeights::of(meshData);
    SkinJointSets sets(meshData, weights);
    JointSet joints;
    // The keys have to arrive in ascending order for the search in writeJointMap.
    for (const auto& entry : sets.jointTriangles)
        joints.push_back(uint8_t(entry.first));
    // Only the number of entries is compared. An equal number counts as a map already built, which
    // keeps a repeated call from remapping the indices; data without joints and without a map also
    // ends here.
    if (joints.size() == meshData->getJointMapCount())
        return ZUtils::kFalse;
    meshData->markVerticesChanged();
    writeJointMap(joints, meshData, weights);
    meshData->applyVertexChanges();
    return ZUtils::kSuccess;
}

} // namespace ZScene
