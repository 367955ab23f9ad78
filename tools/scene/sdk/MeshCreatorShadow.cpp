// The mesh creator's shadow volumes: every triangle gets its own three vertices
// (with the face normal, or for a skin with the skinning data of all three corners),
// each shared edge a degenerate quad between its two faces, and open edges cap
// triangles.
#include <string.h>

#include <map>
#include <vector>

#include "MeshCreatorImpl.h"
#include "SceneToolsLog.h"
#include "SkinJointSets.h"
#include "StoredName.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace ZScene {

namespace {

using Vec3 = ZMath::Vec3<float>;

// The zero defaults count: CornerOrder compares joints and weights too, and a static mesh leaves
// them unset, so its corners are told apart by position alone.
struct ShadowSlot {
    Vec3 position{0, 0, 0};
    ZDraw::Vec4b joints{};
    float weights[4] = {0, 0, 0, 0};
};

// Slot 0 is the corner itself; for a skin slot 1 holds the next corner of its
// triangle and slot 2 the one after it.
struct ShadowCorner {
    ShadowSlot slots[3];
};

// Component by component: position, joints as one little-endian word, weights.
struct CornerOrder {
    // The first unequal component decides, and two corners are one map key only when all three
    // slots agree exactly. There is no tolerance, so positions that differ in the last bit stay
    // separate corners.
    bool operator()(const ShadowCorner& a, const ShadowCorner& b) const
    {
        for (int s = 0; s < 3; ++s) {
            const ShadowSlot& x = a.slots[s];
            const ShadowSlot& y = b.slots[s];
            const float px[3] = {x.position.x, x.position.y, x.position.z};
            const float py[3] = {y.position.x, y.position.y, y.position.z};
            for (int i = 0; i < 3; ++i)
                if (px[i] != py[i])
                    return px[i] < py[i];
            // The w joint is the most significant byte: joints (1, 0, 0, 0) give 1 and (0, 1, 0,
            // 0) give 256, so the first sorts before the second.
            uint32_t jx = uint32_t(x.joints.x) | uint32_t(x.joints.y) << 8 | uint32_t(x.joints.z) << 16 |
                          uint32_t(x.joints.w) << 24;
            uint32_t jy = uint32_t(y.joints.x) | uint32_t(y.joints.y) << 8 | uint32_t(y.joints.z) << 16 |
                          uint32_t(y.joints.w) << 24;
            if (jx != jy)
                return jx < jy;
            for (int i = 0; i < 4; ++i)
                if (x.weights[i] != y.weights[i])
                    return x.weights[i] < y.weights[i];
        }
        return false;
    }
};

// An edge as its triangle runs through it: welded ids, then output ids.
struct OpenEdge {
    // The welded ids find the neighbouring face, whichever triangle it came from; the output ids
    // name the two vertices of this face that the quad must use.
    uint32_t start, end, outputStart, outputEnd;
};

// Collects the volume in memory. Weld the three corners of a face, pass the ids to addTriangle,
// and after the last face call close and then write. The open edge list carries over from one
// addTriangle call to the next, which is how a face finds the neighbours added before it.
class ShadowBuilder {
public:
    explicit ShadowBuilder(bool skinned) : mSkinned(skinned) {}

    // Returns the id of an equal corner seen before, or the next free one; ids count up from 0 and
    // index mWelded.
    uint32_t weld(const ShadowCorner& corner)
    {
        auto found = mWeldMap.find(corner);
        if (found != mWeldMap.end())
            return found->second;
        uint32_t id = uint32_t(mWelded.size());
        mWelded.push_back(corner);
        mWeldMap.emplace(corner, id);
        return id;
    }

    // One output triangle over the welded corners w.
    void addTriangle(const uint32_t w[3])
    {
        // Output vertices are not shared between faces: the second triangle gets 3, 4 and 5 even
        // where its welded ids repeat those of the first.
        uint32_t o[3];
        for (int k = 0; k < 3; ++k) {
            o[k] = uint32_t(mOutput.size());
            mOutput.push_back(mWelded[w[k]]);
            mIndices.push_back(o[k]);
        }
        // Needs all three records in place, because each corner copies slot 0 of the other two.
        // For k = 2, slot 1 comes from corner 0 and slot 2 from corner 1. Slot 0 is not changed
        // here, so the order of the copies does not matter.
        if (mSkinned)
            for (int k = 0; k < 3; ++k) {
                mOutput[o[k]].slots[1] = mOutput[o[(k + 1) % 3]].slots[0];
                mOutput[o[k]].slots[2] = mOutput[o[(k + 2) % 3]].slots[0];
            }
        // Sums the cross product taken at each corner. For (0,0,0), (1,0,0), (0,1,0) each gives
        // (0,0,1), the sum is (0,0,3) and the normal (0,0,1). The direction follows the winding of
        // w.
        Vec3 normal(0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            const Vec3& c = mOutput[o[k]].slots[0].position;
            const Vec3& n = mOutput[o[(k + 1) % 3]].slots[0].position;
            const Vec3& p = mOutput[o[(k + 2) % 3]].slots[0].position;
            normal = normal + ZMath::cross(n - c, p - c);
        }
        ZMath::normalize(normal, normal);
        // One normal for each output record, so that mNormals[r] belongs to mOutput[r] in write.
        for (int k = 0; k < 3; ++k)
            mNormals.push_back(normal);
        // Two faces with the same winding run through their common edge in opposite directions, so
        // a->b looks for an open b->a. An edge met twice in the same direction does not match and
        // both stay open. The first match is used up, so a third face on that edge opens it again.
        for (int k = 0; k < 3; ++k) {
            uint32_t a = w[k], b = w[(k + 1) % 3];
            size_t match = 0;
            while (match < mOpen.size() && !(mOpen[match].start == b && mOpen[match].end == a))
                ++match;
            if (match == mOpen.size()) {
                mOpen.push_back({a, b, o[k], o[(k + 1) % 3]});
                continue;
            }
            // The open edge runs b->a, so its start is the other face's copy of b. With faces
            // (0,1,2) and (2,1,3), the second face's edge 2->1 meets the open 1->2: b2 = 1, a2 =
            // 2, a1 = 3, b1 = 4, and the quad is (2,1,4) and (2,4,3). It has no area while both
            // copies of a corner share a position.
            uint32_t b2 = mOpen[match].outputStart, a2 = mOpen[match].outputEnd;
            uint32_t a1 = o[k], b1 = o[(k + 1) % 3];
            mIndices.insert(mIndices.end(), {a2, b2, b1, a2, b1, a1});
            mOpen.erase(mOpen.begin() + ptrdiff_t(match));
        }
    }

    // Meaningful before close, which empties the list when it succeeds.
    size_t openEdges() const { return mOpen.size(); }

    // Caps chained open edges X->Y, Y->Z with the triangle (Y, X, Z); false when
    // open edges remain that do not chain.
    bool close()
    {
        // The cap's edges Y->X and Z->Y use up the two open edges, and X->Z either meets an open
        // Z->X or becomes open itself, so each pass shortens the list and the loop ends. A square
        // hole A->B->C->D->A takes two caps: (B,A,C) leaves three open edges, (D,C,A) leaves none.
        while (!mOpen.empty()) {
            bool found = false;
            uint32_t cap[3] = {};
            for (size_t i = 0; i < mOpen.size() && !found; ++i)
                for (size_t j = 0; j < mOpen.size() && !found; ++j)
                    if (i != j && mOpen[i].end == mOpen[j].start) {
                        cap[0] = mOpen[i].end;
                        cap[1] = mOpen[i].start;
                        cap[2] = mOpen[j].end;
                        found = true;
                    }
            // An edge is not chained with itself. A single edge from a corner to itself, left by a
            // triangle with two equal corners, therefore ends here.
            if (!found)
                return false;
            // The cap goes in as an ordinary face, so it gets its own vertices and normal and is
            // joined to its neighbours by quads.
            addTriangle(cap);
        }
        return true;
    }

    // A static volume has position and normal; a skinned one has no normal but three sets of
    // position, joints and weights, set 0 being the corner itself. Weights are declared with the
    // type the caller passes, that of the source.
    void write(IndexedMeshData* target, uint8_t weightType) const
    {
        target->addField(kElementVec3f, kSemanticPosition, 0);
        if (!mSkinned)
            target->addField(kElementVec3f, kSemanticNormal, 0);
        else
            for (uint8_t set = 0; set < 3; ++set) {
                if (set > 0)
                    target->addField(kElementVec3f, kSemanticPosition, set);
                target->addField(kElementVec4b, kSemanticIndex, set);
                target->addField(weightType, kSemanticWeight, set);
            }
        // Maps output ids to the ids the target hands out, so the indices hold even if these do
        // not start at 0.
        std::vector<uint32_t> vertices(mOutput.size());
        for (size_t r = 0; r < mOutput.size(); ++r) {
            uint32_t v = vertices[r] = target->addVertex();
            const ShadowCorner& record = mOutput[r];
            target->setVertexField(v, kSemanticPosition, 0, record.slots[0].position);
            if (!mSkinned) {
                target->setVertexField(v, kSemanticNormal, 0, mNormals[r]);
                continue;
            }
            for (uint8_t set = 0; set < 3; ++set) {
                const ShadowSlot& slot = record.slots[set];
                if (set > 0)
                    target->setVertexField(v, kSemanticPosition, set, slot.position);
                target->setVertexField(v, kSemanticIndex, set, slot.joints);
                target->setVertexField(
                    v, kSemanticWeight, set,
                    ZMath::Vec4f(slot.weights[0], slot.weights[1], slot.weights[2], slot.weights[3]));
            }
        }
        // The list holds whole triangles, three indices for a face or cap and six for a quad.
        for (size_t i = 0; i + 2 < mIndices.size(); i += 3)
            target->addTriangle(vertices[mIndices[i]], vertices[mIndices[i + 1]], vertices[mIndices[i + 2]]);
    }

private:
    bool mSkinned;
    std::vector<ShadowCorner> mWelded;
    std::map<ShadowCorner, uint32_t, CornerOrder> mWeldMap;
    std::vector<ShadowCorner> mOutput;
    std::vector<uint32_t> mIndices;
    std::vector<Vec3> mNormals;
    std::vector<OpenEdge> mOpen;
};

} // namespace

ZUtils::Result MeshCreatorImpl::buildShadowVolume(Mesh* mesh, IndexedMeshData* target, ZRender::Shader* shader)
{
    if (!mesh || !shader)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneToolsCategory());
    ZUtils::Ptr<ZUtils::UnknownCollector> list;
    mesh->getMeshDatas(list.put());
    if (!list || list->remaining() == 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneToolsCategory());
    std::vector<ZUtils::Ptr<IndexedMeshData>> datas = ZUtils::objectsOf<IndexedMeshData>(list.get());
    if (datas.empty())
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneToolsCategory());
    // A single mesh data is used as it is, without the merged copy.
    if (datas.size() == 1)
        return buildShadowVolume(datas[0].get(), target, shader);

    // Edges are matched within one source only. Built one by one, two mesh data that meet at a
    // seam would each count it as open and cap it.
    ZUtils::Ptr<IndexedMeshData> merged(CMeshData::kCLSID);
    if (!merged)
        return ZUtils::lastError();
    // The first mesh data sets the rule: the others must agree with it on being skinned and refer
    // to the very same skeleton object, since the merged data can hold just one.
    bool skinned = isSkinned(datas[0].get());
    ZUtils::Ptr<Skeleton> skeleton;
    datas[0]->getSkeleton(skeleton.put());
    merged->markVerticesChanged();
    for (const auto& data : datas) {
        if (isSkinned(data.get()) != skinned) {
            Z_LOG_ERROR(kSceneToolsCategory,
                        "buildShadowVolume() needs a mesh with all MeshDataseither skinned or all static. Cannot "
                        "generate shadow volumefor a mixed type mesh.");
            return ZUtils::kFailure;
        }
        ZUtils::Ptr<Skeleton> own;
        data->getSkeleton(own.put());
        if (own.get() != skeleton.get()) {
            Z_LOG_ERROR(kSceneToolsCategory,
                        "buildShadowVolume() needs a mesh with all MeshDatasreferencing the same Skeleton.");
            return ZUtils::kFailure;
        }
        merged->addField(kElementVec3f, kSemanticPosition, 0);
        merged->addField(kElementVec3f, kSemanticNormal, 0);
        if (skinned) {
            merged->addField(kElementVec4b, kSemanticIndex, 0);
            merged->addField(kElementVec4f, kSemanticWeight, 0);
        }
        // Read before this mesh data adds its vertices. If the first one brought 8, corner 2 of
        // the second becomes 10.
        uint32_t offset = merged->getVertexCount();
        for (uint32_t v = 0; v < data->getVertexCount(); ++v) {
            uint32_t copy = merged->addVertex();
            copyFieldValue(merged.get(), copy, data.get(), v, kElementVec3f, kSemanticPosition, 0);
            copyFieldValue(merged.get(), copy, data.get(), v, kElementVec3f, kSemanticNormal, 0);
            if (skinned) {
                copyFieldValue(merged.get(), copy, data.get(), v, kElementVec4b, kSemanticIndex, 0);
                copyFieldValue(merged.get(), copy, data.get(), v, kElementVec4f, kSemanticWeight, 0);
            }
        }
        for (uint32_t t = 0; t < data->getTriangleCount(); ++t) {
            uint32_t a = 0, b = 0, c = 0;
            data->getTriangle(t, a, b, c);
            merged->addTriangle(a + offset, b + offset, c + offset);
        }
    }
    if (skeleton)
        merged->setSkeleton(skeleton.get());
    merged->applyVertexChanges();
    return buildShadowVolume(merged.get(), target, shader);
}

ZUtils::Result MeshCreatorImpl::buildShadowVolume(IndexedMeshData* source, IndexedMeshData* target,
                                                  ZRender::Shader* shader)
{
    // The target is appended to while the source is still needed for its skeleton, so they must be
    // two objects.
    if (!source || !target || source == target)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneToolsCategory());
    ZUtils::Result checked = checkTriangleIndices(source);
    if (ZUtils::failed(checked))
        return checked;
    SkinWeights weights = SkinWeights::of(source);
    bool skinned = weights.count > 0;
    ShadowBuilder builder(skinned);
    for (uint32_t t = 0; t < source->getTriangleCount(); ++t) {
        uint32_t corners[3] = {};
        source->getTriangle(t, corners[0], corners[1], corners[2]);
        uint32_t welded[3];
        for (int k = 0; k < 3; ++k) {
            ShadowCorner corner;
            ShadowSlot& own = corner.slots[0];
            source->getVertexField(corners[k], kSemanticPosition, 0, own.position);
            if (skinned) {
                source->getVertexField(corners[k], kSemanticIndex, 0, own.joints);
                ZMath::Vec4f value(0, 0, 0, 0);
                source->getVertexField(corners[k], kSemanticWeight, 0, value);
                for (int i = 0; i < 4; ++i)
                    own.weights[i] = value[i];
            }
            // The neighbours are left out of the key. If they were in it, the same vertex would
            // get a different id in each face and no edge would find its partner; addTriangle
            // fills them in after welding.
            corner.slots[1].position = corner.slots[2].position = own.position;
            welded[k] = builder.weld(corner);
        }
        builder.addTriangle(welded);
    }
    // Counted before close caps the edges. Open edges alone do not stop the build.
    if (size_t open = builder.openEdges())
        Z_LOG_WARNING(kSceneToolsCategory,
                      "%s '%s' has %d unclosed edges.\nShadow volume mesh '%s' may not render correct shadows from "
                      "some angles. Close the edges to fix this problem.",
                      skinned ? "Skin mesh" : "Mesh", storedName(source).c_str(), int(open),
                      storedName(target).c_str());
    // Nothing has been written to the target yet, so a failure here leaves it as it was.
    if (!builder.close()) {
        Z_LOG_ERROR(kSceneToolsCategory, "Unable to build shadow volume. Bad edges.");
        return ZUtils::kFailure;
    }
    target->markVerticesChanged();
    builder.write(target, weights.type);
    target->setShader(shader);
    ZUtils::Ptr<Skeleton> skeleton;
    source->getSkeleton(skeleton.put());
    target->setSkeleton(skeleton.get());
    // Has to follow write, because it reads the joints and weights stored in the target and
    // replaces the joints by joint map positions.
    if (skinned)
        buildJointMap(target);
    target->applyVertexChanges();
    return ZUtils::kSuccess;
}

} // namespace ZScene
