/*
 * Builds a gizmo that makes up for what a mesh's own data leaves out: data that is not drawn gets
 * a translucent copy, and data that is drawn but not picked gets an undrawn copy for picking. The
 * update empties or creates the gizmo's mesh, makes a shader for the current view, then reads each
 * source into a plain triangle list and fills the matching kind of copy from it. The copies own
 * their vertices, so a later change to the source shows only after another update.
 */
#include "MeshVisualizer.h"

#include <math.h>

#include <vector>

#include "zmath/Scalar.h"
#include "zrender/RenderPhases.h"
#include "zrender/ShaderInstances.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zsframework/VisualizerBase.h"
#include "zutils/EnumWalk.h"
#include "zutils/Ptr.h"

namespace ZStudio::StdObjMeshHelpers {

namespace {

using ZScene::MeshData;
using Vec3 = ZMath::Vec3<float>;

// The visualizer has this one part, which holds both kinds of copies; updatePart refuses any other
// index.
constexpr uint32_t kGizmoPart = 0;
// The drawn copies' opacity.
constexpr float kOpacity = 0.75f;
// The pick copies leave out triangles thinner than this part of the source's box.
constexpr float kSliverShare = 0.001f;

struct Triangle {
    Vec3 corners[3];
};

// A null mesh or a failed listing gives an empty list, so the caller can loop without a check.
std::vector<ZUtils::Ptr<MeshData>> meshDatasOf(ZScene::Mesh* mesh)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> listed;
    if (!mesh || ZUtils::failed(mesh->getMeshDatas(listed.put())) || !listed)
        return {};
    return ZUtils::objectsOf<MeshData>(listed.get());
}

// The source's triangles by their corner positions, indexed or not.
std::vector<Triangle> trianglesOf(MeshData* source)
{
    std::vector<Triangle> triangles;
    ZUtils::Ptr<ZScene::IndexedMeshData> indexed;
    ZUtils::Ptr<ZScene::NonIndexedMeshData> loose;
    // The indexed form is tried first. A source that offers neither interface gives an empty list,
    // and its copy then stays empty.
    const bool isIndexed = ZUtils::succeeded(indexed.query(source)) && indexed;
    if (!isIndexed && (ZUtils::failed(loose.query(source)) || !loose))
        return triangles;
    for (uint32_t triangle = 0; triangle < source->getTriangleCount(); ++triangle) {
        Triangle corners{};
        bool read = true;
        if (isIndexed) {
            uint32_t index[3] = {};
            read = ZUtils::succeeded(indexed->getTriangle(triangle, index[0], index[1], index[2]));
            for (uint32_t corner = 0; read && corner < 3; ++corner)
                read = ZUtils::succeeded(
                    indexed->getVertexField(index[corner], ZScene::kSemanticPosition, 0, corners.corners[corner]));
        } else {
            for (uint32_t corner = 0; read && corner < 3; ++corner)
                read = ZUtils::succeeded(
                    loose->getField(triangle, corner, ZScene::kSemanticPosition, 0, corners.corners[corner]));
        }
        // One failed read ends the corner loop and drops the whole triangle, so no partly filled
        // one gets into the list.
        if (read)
            triangles.push_back(corners);
    }
    return triangles;
}

// One thousandth of the smallest extent of the source's box; 0.001 without a valid box.
float sliverTolerance(MeshData* source)
{
    ZMath::Box3f box;
    if (ZUtils::failed(source->getBoundingBox(box)) || !box.valid())
        return kSliverShare;
    // A box of 10 by 4 by 2 gives 0.001 * 2 = 0.002. A flat box gives 0, and then isSliver rejects
    // only triangles with an edge of zero length, because a squared length is never below 0.
    const Vec3 size = box.dimensions();
    return kSliverShare * fminf(size.x, fminf(size.y, size.z));
}

bool isSliver(const Triangle& triangle, float tolerance)
{
    // An edge is too short when all three of its components are within the tolerance, which
    // catches corners that nearly coincide.
    for (uint32_t edge = 0; edge < 3; ++edge) {
        const Vec3 d = triangle.corners[(edge + 1) % 3] - triangle.corners[edge];
        if (fabsf(d.x) <= tolerance && fabsf(d.y) <= tolerance && fabsf(d.z) <= tolerance)
            return true;
    }
    // The cross product is as long as twice the triangle's area, and comparing squares saves a
    // root. With tolerance 0.002, a right triangle with legs 0.05 and 0.03 has length 0.0015;
    // 0.00000225 is below 0.000004, so it is a sliver although its edges are long enough.
    const Vec3 normal =
        ZMath::cross(triangle.corners[1] - triangle.corners[0], triangle.corners[2] - triangle.corners[0]);
    return ZMath::dot(normal, normal) < tolerance * tolerance;
}

// Every triangle on vertices of its own with its face's normal, drawn with the shader.
void fillDrawnCopy(ZScene::IndexedMeshData* copy, const std::vector<Triangle>& triangles, ZRender::Shader* shader)
{
    // The position field is not added here because updatePart has already added it to the copy.
    copy->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 0);
    copy->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    copy->setShader(shader);
    for (const Triangle& triangle : triangles) {
        // Corners are not shared between triangles, since a shared vertex could hold only one
        // normal and the faces would no longer look flat. Slivers are kept here, unlike in the
        // pick copy.
        Vec3 normal =
            ZMath::cross(triangle.corners[1] - triangle.corners[0], triangle.corners[2] - triangle.corners[0]);
        ZMath::normalize(normal, normal);
        uint32_t vertex[3] = {};
        for (uint32_t corner = 0; corner < 3; ++corner) {
            vertex[corner] = copy->addVertex();
            copy->setVertexField(vertex[corner], ZScene::kSemanticPosition, 0, triangle.corners[corner]);
            copy->setVertexField(vertex[corner], ZScene::kSemanticNormal, 0, normal);
        }
        copy->addTriangle(vertex[0], vertex[1], vertex[2]);
    }
}

void fillPickCopy(ZScene::NonIndexedMeshData* copy, const std::vector<Triangle>& triangles, float tolerance)
{
    for (const Triangle& triangle : triangles) {
        if (isSliver(triangle, tolerance))
            continue;
        // Writing at the current count relies on setField to append a triangle there. The count is
        // read once, before the corners, so that all three go to the same triangle. It also leaves
        // no gaps: if the second of three triangles is a sliver, the third lands at index 1.
        const uint32_t index = copy->getTriangleCount();
        for (uint32_t corner = 0; corner < 3; ++corner)
            copy->setField(index, corner, ZScene::kSemanticPosition, 0, triangle.corners[corner]);
    }
}

class MeshVisualizerImpl final : public VisualizerBase {
public:
    MeshVisualizerImpl() { setItemFlags(kGizmoPart, kPartDrawn | kPartPicked); }

    // Hidden without a view (no shader is made then).
    bool updatePart(uint32_t index, GizmoPart* part) override
    {
        ZUtils::Ptr<ZScene::Mesh> edited;
        if (index != kGizmoPart || !part || !entry() ||
            ZUtils::failed(entry()->getObject(ZScene::Mesh::kIID, edited.putVoid())) || !edited)
            return false;
        ZUtils::Ptr<ZUtils::Unknown> content;
        ZUtils::Ptr<ZScene::Mesh> gizmo;
        // A mesh left in the part by an earlier update is reused, and emptied first so that old
        // copies do not pile up.
        if (ZUtils::succeeded(part->getNode(content.put())) && content && ZUtils::succeeded(gizmo.query(content.get())))
            gizmo->removeAllMeshDatas();
        else if (ZUtils::failed(gizmo.create(ZScene::CMesh::kCLSID)) || !gizmo)
            return false;
        // Each update makes a new shader, so the copies take the colour of the view as it is now.
        mShader = nullptr;
        if (!view() || !makeShader())
            return false;
        for (const ZUtils::Ptr<MeshData>& source : meshDatasOf(edited.get())) {
            // Data both drawn and picked needs no copy. Drawn only gives a copy that is just
            // picked, picked only gives one that is just drawn, and data that is neither gives a
            // drawn copy that can be picked too.
            const bool drawn = source->isRenderable(), picked = source->isIntersectable();
            if (drawn && picked)
                continue;
            ZUtils::Ptr<MeshData> copy;
            if (ZUtils::failed(
                    copy.create(drawn ? ZScene::CIntersectionMeshData::kCLSID : ZScene::CMeshData::kCLSID)) ||
                !copy)
                continue;
            copy->setRenderable(!drawn);
            copy->setIntersectable(!picked);
            // The fields and vertices are written between this call and applyVertexChanges, which
            // comes last, after the copy has joined the gizmo.
            copy->markVerticesChanged();
            copy->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
            const std::vector<Triangle> triangles = trianglesOf(source.get());
            if (!drawn) {
                ZUtils::Ptr<ZScene::IndexedMeshData> indexed;
                if (ZUtils::succeeded(indexed.query(copy.get())) && indexed)
                    fillDrawnCopy(indexed.get(), triangles, mShader.get());
            } else {
                ZUtils::Ptr<ZScene::NonIndexedMeshData> loose;
                // The tolerance is measured on the source, as the copy has no triangles yet.
                if (ZUtils::succeeded(loose.query(copy.get())) && loose)
                    fillPickCopy(loose.get(), triangles, sliverTolerance(source.get()));
            }
            gizmo->addMeshData(copy.get());
            copy->applyVertexChanges();
        }
        // The part is shown even when no source needed a copy; its mesh is then empty.
        part->setNode(gizmo.get());
        return true;
    }

private:
    // Flat in the view's gizmo colour at three quarters opacity: only the emissive and
    // specular colours are the gizmo's.
    bool makeShader()
    {
        // White serves when the view offers no gizmo colour. The caller has already checked that
        // there is a view, and the view's own opacity is replaced below.
        ZMath::Vec4f colour(1.0f, 1.0f, 1.0f, 1.0f);
        ZUtils::Ptr<GizmoViewColour> viewColour;
        if (ZUtils::succeeded(viewColour.query(view())) && viewColour)
            colour = viewColour->getGizmoColour();
        colour.w = kOpacity;
        ZRender::CSimpleShader shader;
        // The device's standard shading, in the phase of the blended surfaces.
        ZUtils::Ptr<ZRender::SinglePhaseShaderClass> shading(ZRender::CFixedFunctionClass::kCLSID);
        if (!shader || !shading)
            return false;
        // Black, so that diffuse light adds nothing to the gizmo's colour; only the fourth
        // component matters here, as it carries the opacity.
        shader->setDiffuseColor(ZDraw::Vec4f(0.0f, 0.0f, 0.0f, colour.w));
        shader->setAmbientColor(ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
        shader->setEmissiveColor(ZDraw::Vec4f(colour.x, colour.y, colour.z, colour.w));
        shader->setShininess(5.0f);
        shader->setSpecularColor(ZDraw::Vec4f(colour.x, colour.y, colour.z, colour.w));
        shading->setPhase(ZRender::kPhaseDepthSort);
        shader->setShaderClass(shading.get());
        mShader = ZUtils::Ptr<ZRender::Shader>(shader.get());
        return true;
    }

    // Null until makeShader has finished; shared by the drawn copies of one update.
    ZUtils::Ptr<ZRender::Shader> mShader;
};

} // namespace

// The reference is detached from its smart pointer, so the caller owns it and must release it.
Visualizer* createMeshVisualizer()
{
    return ZUtils::make<MeshVisualizerImpl>().detach();
}

} // namespace ZStudio::StdObjMeshHelpers
