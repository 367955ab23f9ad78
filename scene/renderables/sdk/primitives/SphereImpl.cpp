// The sphere: its placement, the generated unit sphere with the fields its shader
// asks for, scheduling with the view test, cloning and the stored form.
#include "SphereImpl.h"

#include <cmath>

#include "ParentInput.h"
#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"
#include "zscenerenderables/GeometryTools.h"

namespace ZScene {

namespace {

// Bounds the generated mesh before scaling, so it has to be tested under mLocalMatrix, as
// meshInView does.
const ZMath::Box3f kUnitSphereBox{-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

// The vector t with dot(normal, t) = 0, dot(edge1, t) = along1 and dot(edge2, t) =
// along2; false when the three rows have no inverse.
bool solveFrame(const ZMath::Vec3<float>& normal, const ZMath::Vec3<float>& edge1, const ZMath::Vec3<float>& edge2,
                float along1, float along2, ZMath::Vec3<float>& out)
{
    // For the edges and normal passed by addTangentFrames this is the squared length of the
    // normal, so it falls to 0 as a triangle loses its area.
    float determinant = ZMath::dot(normal, ZMath::cross(edge1, edge2));
    // Refuses zero, subnormal, infinite and NaN values, any of which would spoil the division
    // below.
    if (!std::isnormal(determinant))
        return false;
    // Each cross product is perpendicular to the normal and to one edge, so each term sets the
    // value along the other edge. With edges (1, 0, 0) and (0, 1, 0), normal (0, 0, 1), along1 = 1
    // and along2 = 0, the result is (1, 0, 0).
    out = (ZMath::cross(edge2, normal) * along1 + ZMath::cross(normal, edge1) * along2) * (1.0f / determinant);
    // Dropping the length lets each triangle count equally in a vertex's sum, whatever its size or
    // texture stretch.
    ZMath::normalize(out, out);
    return true;
}

ZMath::Vec3<float> perpendicular(const ZMath::Vec3<float>& v, const ZMath::Vec3<float>& normal)
{
    // Takes away the part of v along the normal, which must have length 1 for this to work: (1, 1,
    // 0) against (0, 1, 0) leaves (1, 0, 0).
    ZMath::Vec3<float> out = v - normal * ZMath::dot(normal, v);
    ZMath::normalize(out, out);
    return out;
}

} // namespace

// Sums the frames of the triangles per vertex, then squares each sum against the vertex normal in
// a second pass. Positions, normals, texture coordinates and triangles must be in place, and the
// tangent and binormal fields added, before the call.
void addTangentFrames(IndexedMeshData* mesh)
{
    const ZMath::Vec3<float> zero(0.0f, 0.0f, 0.0f);
    const uint32_t vertices = mesh->getVertexCount();
    std::vector<ZMath::Vec3<float>> tangents(vertices, zero);
    std::vector<ZMath::Vec3<float>> binormals(vertices, zero);
    for (uint32_t triangle = 0, count = mesh->getTriangleCount(); triangle < count; ++triangle) {
        uint32_t corners[3];
        if (ZUtils::failed(mesh->getTriangle(triangle, corners[0], corners[1], corners[2])))
            continue;
        ZMath::Vec3<float> positions[3];
        ZMath::Vec2<float> textures[3];
        for (int k = 0; k < 3; ++k) {
            mesh->getVertexField(corners[k], kSemanticPosition, 0, positions[k]);
            mesh->getVertexField(corners[k], kSemanticTexture, 0, textures[k]);
        }
        ZMath::Vec3<float> normal = ZMath::cross(positions[1] - positions[0], positions[2] - positions[0]);
        // Each corner measures the two edges leaving it. Changes of texture x along them give the
        // tangent, changes of texture y the binormal.
        for (int k = 0; k < 3; ++k) {
            int next = (k + 1) % 3;
            int last = (k + 2) % 3;
            ZMath::Vec3<float> edge1 = positions[next] - positions[k];
            ZMath::Vec3<float> edge2 = positions[last] - positions[k];
            ZMath::Vec3<float> tangent;
            ZMath::Vec3<float> binormal;
            // Both vectors must be solved before either is added, so the two sums of a vertex come
            // from the same triangles.
            if (!solveFrame(normal, edge1, edge2, textures[next].x - textures[k].x, textures[last].x - textures[k].x,
                            tangent) ||
                !solveFrame(normal, edge1, edge2, textures[next].y - textures[k].y, textures[last].y - textures[k].y,
                            binormal))
                continue;
            tangents[corners[k]] += tangent;
            binormals[corners[k]] += binormal;
        }
    }
    for (uint32_t vertex = 0; vertex < vertices; ++vertex) {
        ZMath::Vec3<float> normal;
        mesh->getVertexField(vertex, kSemanticNormal, 0, normal);
        mesh->setVertexField(vertex, kSemanticTangent, 0, perpendicular(tangents[vertex], normal));
        mesh->setVertexField(vertex, kSemanticBinormal, 0, perpendicular(binormals[vertex], normal));
    }
}

ZUtils::Result SphereImpl::getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                    uint32_t* sourceSlot)
{
    return getParentInput(mInput, id, slot, sourceNode, sourceId, sourceSlot);
}

void SphereImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    ZMath::Matrix4f scale = ZMath::Matrix4f::identity;
    scale.applyScale(mRadius);
    mLocalMatrix.product(scale, *mInput.parentMatrix());
    const ZMath::Vec3<float>& centre = mLocalMatrix.position();
    // Scaling leaves the translation alone, so the centre is the parent's position. Radius 2 at
    // (5, 0, 0) gives a box from (3, -2, -2) to (7, 2, 2).
    state.box = ZMath::Box3f{centre.x - mRadius, centre.y - mRadius, centre.z - mRadius,
                             centre.x + mRadius, centre.y + mRadius, centre.z + mRadius};
    state.hasBox = true;
    state.wantsUpdate = hasAttributes() ? updateAttributes() : false;
}

ZUtils::Result SphereImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    // The radius is already in this box, so it goes with the parent's matrix. With mLocalMatrix a
    // radius of 2 would count twice and give 4.
    box = ZMath::Box3f{-mRadius, -mRadius, -mRadius, mRadius, mRadius, mRadius};
    matrix = *mInput.parentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result SphereImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<SphereImpl, CloneFace::Cloneable>(context, CSphere::kCLSID, face(), copy,
                                                       [&](SphereImpl& other, Sphere*) {
                                                           // The mesh is not copied; the copy builds its own
                                                           // when it is first scheduled.
                                                           copySettingsTo(other);
                                                           other.mInput.cloneFrom(&other, mInput, context);
                                                           return ZUtils::kSuccess;
                                                       });
}

// The visibility test takes no matrix, so the world matrix is set on the device first. On false,
// scheduleRender stops before registering lights or scheduling the mesh; the mesh itself has been
// built by then.
bool SphereImpl::meshInView(ZDraw::Renderer* device)
{
    device->setState(ZDraw::StateWorldMatrix, 0, mLocalMatrix);
    return device->isBoxVisible(kUnitSphereBox);
}

// The first field that matches decides, so the answer is colours or tangents, not both. A colour
// field counts even when optional, a tangent or binormal field when it is required; a shader
// without a readable class asks for nothing extra.
SphereImpl::ExtraFields SphereImpl::extraFieldsOf(ZRender::Shader* shader)
{
    ZUtils::Ptr<ZRender::ShaderInstance> instance;
    ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
    if (!shader || ZUtils::failed(instance.query(shader)) ||
        ZUtils::failed(instance->getShaderClass(shaderClass.put())) || !shaderClass)
        return ExtraFields::none;
    for (uint32_t i = 0, count = shaderClass->getFieldCount(); i < count; ++i) {
        uint32_t type = 0;
        uint32_t usage = 0;
        uint32_t usageIndex = 0;
        bool optional = false;
        if (ZUtils::failed(shaderClass->getField(i, type, usage, usageIndex, optional)))
            continue;
        if (usage == kSemanticColor)
            return ExtraFields::colors;
        if ((usage == kSemanticTangent || usage == kSemanticBinormal) && !optional)
            return ExtraFields::tangents;
    }
    return ExtraFields::none;
}

ZUtils::Result SphereImpl::buildShape(IndexedMeshData* mesh)
{
    ZUtils::Ptr<ZDraw::MeshGenerator> generator(ZDraw::CSphereMeshGenerator::kCLSID);
    ZUtils::Ptr<ZDraw::WritableIndexedMesh> writable;
    // The generator writes through this second interface of the same mesh, so its vertices land in
    // the edit already open.
    if (!generator || ZUtils::failed(writable.query(mesh)))
        return ZUtils::kFailure;
    ExtraFields extra = extraFieldsOf(mShader.get());
    if (extra == ExtraFields::colors)
        mesh->addField(kElementColor4b, kSemanticColor, 0);
    // The fields go in before the vertices are generated, and their values are filled in
    // afterwards.
    if (extra == ExtraFields::tangents) {
        mesh->addField(kElementVec3f, kSemanticTangent, 0);
        mesh->addField(kElementVec3f, kSemanticBinormal, 0);
    }
    // The counts have an upper limit but, unlike the cylinder's, no lower one here; if the
    // generator refuses them, the build fails and ensureMesh keeps no mesh.
    ZUtils::Result result = generator->setResolution(builtRings(), builtSections());
    if (ZUtils::failed(result) || ZUtils::failed(result = generator->generate(writable.get())))
        return result;
    if (extra == ExtraFields::colors)
        for (uint32_t vertex = 0, count = mesh->getVertexCount(); vertex < count; ++vertex)
            mesh->setVertexField(vertex, kSemanticColor, 0, ZMath::Color4b(255, 255, 255, 255));
    // Comes after generate because it reads the finished triangles, normals and texture
    // coordinates.
    if (extra == ExtraFields::tangents)
        addTangentFrames(mesh);
    return ZUtils::kSuccess;
}

ZUtils::Result SphereImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result;
    // Attributes, parent and settings are coded in this order, and the first failure ends the
    // work. When reading, persistSettings also drops the built mesh, so the next scheduling builds
    // it from the values read.
    if (ZUtils::failed(result = persistAttributes(codec, "attrs")) ||
        ZUtils::failed(result = mInput.persist(codec, "parent")))
        return result;
    return persistSettings(codec);
}

} // namespace ZScene
