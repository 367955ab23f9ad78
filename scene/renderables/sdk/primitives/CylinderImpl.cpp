// The cylinder: its two inputs, the local frame between them, the unit cylinder mesh
// with its caps, scheduling, cloning and the stored form.
#include "CylinderImpl.h"

#include <cmath>
#include <numbers>

#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"
#include "zscenerenderables/GeometryTools.h"
#include "zutils/Collectors.h"

namespace ZScene {

namespace {

// Bounds exactly what buildShape makes: radius 1 around the z axis, from the bottom cap at z = 0
// to the top cap at z = 1. Both update and getBoundingBox pair this box with mLocalMatrix, so a
// change to the mesh's extent must be made here too.
const ZMath::Box3f kUnitCylinderBox{-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f};

// The mapper's coordinates of `point`; (0, 0) when it gives none.
ZMath::Vec2<float> mapped(ZDraw::TexCoordMapper* mapper, const ZMath::Vec3<float>& point)
{
    ZMath::Vec2<float> texture(0.0f, 0.0f);
    mapper->map(point, texture.x, texture.y);
    return texture;
}

} // namespace

// Both helpers are refreshed when a container arrives; on a null container they are left alone,
// while the up axis is cleared either way.
ZUtils::Result CylinderImpl::setContainer(Container* container)
{
    mContainer = container;
    if (container) {
        mStart.refreshParentMatrix();
        mEnd.refreshParentMatrix();
    }
    // Zero is the mark that update reads as "no axis yet", so the next update picks one from the
    // direction it finds then.
    mUpAxis = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result CylinderImpl::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    ZUtils::CSymbolPlusSlotCollector inputs;
    if (!inputs) {
        *out = nullptr;
        return ZUtils::lastError();
    }
    // The two ends share one id and differ by slot: 0 is the start, 1 the end.
    ZUtils::SymbolPlusSlot both[2] = {{kAttrWorldMatrix, 0}, {kAttrWorldMatrix, 1}};
    inputs->add(2, both);
    *out = inputs.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result CylinderImpl::getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                      uint32_t* sourceSlot)
{
    // input() sends any slot other than 0 to mEnd, so this check is what keeps slot 2 and above
    // from reaching the end's helper. On failure the source node is cleared, but sourceId and
    // sourceSlot are not written.
    if (id != kAttrWorldMatrix || slot > 1) {
        *sourceNode = nullptr;
        return ZUtils::kFailure;
    }
    // The outer slot has done its work by choosing the helper; each helper holds one input and is
    // addressed with slot 0.
    return input(slot).getInput(id, 0, sourceNode, sourceId, sourceSlot);
}

ZUtils::Result CylinderImpl::setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot)
{
    if (id != kAttrWorldMatrix || slot > 1)
        return ZUtils::kFailure;
    ZUtils::Result result = input(slot).setInput(face(), id, 0, source, sourceId, sourceSlot);
    markModified(face());
    // Any success code of the helper is folded into kSuccess; failures pass through unchanged.
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

void CylinderImpl::activate()
{
    mStart.refreshParentMatrix();
    mEnd.refreshParentMatrix();
}

// Measured from the two inputs rather than from mLocalMatrix, so it does not wait for an update.
// The length follows from the inputs, which is why setLength answers kNotImplemented.
float CylinderImpl::getLength()
{
    return ZMath::distance(mEnd.parentMatrix()->position(), mStart.parentMatrix()->position());
}

// Builds the matrix that lays the unit mesh between the inputs: x and y grow by the radius, z by
// the length, then z turns onto the direction and z = 0 moves to the start. With radius 2, start
// (0, 0, 0) and end (0, 0, 5), the scale is (2, 2, 5) and the box runs from (-2, -2, 0) to (2, 2,
// 5).
void CylinderImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    const ZMath::Vec3<float>& start = mStart.parentMatrix()->position();
    ZMath::Vec3<float> axis = mEnd.parentMatrix()->position() - start;
    float length = axis.length();
    ZMath::Matrix4f scale = ZMath::Matrix4f::identity;
    scale.applyScale(ZMath::Vec3<float>(mRadius, mRadius, length));
    // Stands in when both ends coincide, since a zero vector has no direction to normalise. The
    // length still scales z by 0, so the cylinder flattens to a disc.
    ZMath::Vec3<float> direction(0.0f, 1.0f, 0.0f);
    if (length != 0.0f)
        ZMath::normalize(direction, axis);
    // The up axis stays while the direction turns, until the two come within about 18
    // degrees; then the world axis least aligned with the direction takes its place.
    bool noAxis = mUpAxis.x == 0.0f && mUpAxis.y == 0.0f && mUpAxis.z == 0.0f;
    if (noAxis || std::fabs(ZMath::dot(direction, mUpAxis)) > 0.95f) {
        const ZMath::Vec3<float> axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
        mUpAxis = axes[0];
        float least = std::fabs(ZMath::dot(direction, axes[0]));
        // For direction (0.8, 0.6, 0) the alignments are 0.8, 0.6 and 0, so z wins; on a tie the
        // earlier axis stays. The least alignment of a unit vector is at most about 0.58, so a
        // fresh pick is well under the 0.95 limit.
        for (const auto& candidate : axes) {
            float alignment = std::fabs(ZMath::dot(direction, candidate));
            if (alignment < least) {
                least = alignment;
                mUpAxis = candidate;
            }
        }
    }
    ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
    frame.setRotation(direction, mUpAxis);
    frame.setPosition(start);
    // The scale comes first, while the cylinder still lies along z; after the rotation the length
    // would stretch the wrong axis.
    mLocalMatrix.product(scale, frame);
    state.box = kUnitCylinderBox.transform(mLocalMatrix);
    state.hasBox = true;
    state.wantsUpdate = hasAttributes() ? updateAttributes() : false;
}

ZUtils::Result CylinderImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = kUnitCylinderBox;
    matrix = mLocalMatrix;
    return ZUtils::kSuccess;
}

ZUtils::Result CylinderImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    // The copy gets the settings and both inputs, but neither the mesh, the local matrix nor the
    // up axis. It therefore chooses its own up axis at its first update, which can differ from the
    // one held here.
    return cloneWith<CylinderImpl, CloneFace::Cloneable>(context, CCylinder::kCLSID, face(), copy,
                                                         [&](CylinderImpl& other, Cylinder*) {
                                                             copySettingsTo(other);
                                                             other.mStart.cloneFrom(&other, mStart, context);
                                                             other.mEnd.cloneFrom(&other, mEnd, context);
                                                             return ZUtils::kSuccess;
                                                         });
}

ZUtils::Result CylinderImpl::buildShape(IndexedMeshData* mesh)
{
    // Fewer than 3 sections enclose no area, and 0 rings would divide by zero in the rows below.
    // The stored settings keep their values; the limits apply to the built mesh alone.
    const uint32_t sections = std::max<uint32_t>(builtSections(), 3);
    const uint32_t rings = std::max<uint32_t>(builtRings(), 1);
    ZUtils::Ptr<ZDraw::TexCoordMapper> topMapper(ZDraw::CDiscTexCoordMapper::kCLSID);
    ZUtils::Ptr<ZDraw::TexCoordMapper> bottomMapper(ZDraw::CDiscTexCoordMapper::kCLSID);
    ZUtils::Ptr<ZDraw::TexCoordMapper> aroundMapper(ZDraw::CCylinderTexCoordMapper::kCLSID);
    ZUtils::Ptr<ZDraw::RowTexCoordMapper> sideMapper(ZDraw::CCylinderRowTexCoordMapper::kCLSID);
    if (!topMapper || !bottomMapper || !aroundMapper || !sideMapper)
        return ZUtils::kFailure;
    sideMapper->setRowMapper(aroundMapper.get());

    // Vertices are numbered by the order of these calls, and the index functions below compute
    // their numbers from that order. An added or moved call means changing those functions as
    // well.
    auto addVertex = [&](const ZMath::Vec3<float>& position, const ZMath::Vec3<float>& normal,
                         const ZMath::Vec2<float>& texture) {
        uint32_t vertex = mesh->addVertex();
        mesh->setVertexField(vertex, kSemanticPosition, 0, position);
        mesh->setVertexField(vertex, kSemanticNormal, 0, normal);
        mesh->setVertexField(vertex, kSemanticTexture, 0, texture);
    };
    // A full turn divided by the sections: 16 sections give pi / 8, or 22.5 degrees. Section 0
    // lies at (0, 1) and the count runs towards +x, so section 4 of 16 is at (1, 0).
    const float step = std::numbers::pi_v<float> / (static_cast<float>(sections) * 0.5f);
    auto angle = [&](uint32_t section) { return static_cast<float>(section) * step; };
    // The caps are flat: every cap vertex takes the cap's outward normal.
    const ZMath::Vec3<float> up(0.0f, 0.0f, 1.0f);
    const ZMath::Vec3<float> down(0.0f, 0.0f, -1.0f);

    const ZMath::Vec3<float> topCentre(0.0f, 0.0f, 1.0f);
    const ZMath::Vec3<float> bottomCentre(0.0f, 0.0f, 0.0f);
    addVertex(topCentre, up, mapped(topMapper.get(), topCentre));
    addVertex(bottomCentre, down, mapped(bottomMapper.get(), bottomCentre));
    // The loop includes kCapRings, so 3 rings give four circles, with radii 0.25, 0.5, 0.75 and 1.
    // The last one coincides with the edge of the side but has its own vertices, because cap and
    // side normals differ there.
    for (uint32_t ring = 0; ring <= kCapRings; ++ring) {
        float radius = static_cast<float>(ring + 1) / static_cast<float>(kCapRings + 1);
        for (uint32_t section = 0; section < sections; ++section) {
            float x = radius * std::sin(angle(section));
            float y = radius * std::cos(angle(section));
            ZMath::Vec3<float> top(x, y, 1.0f);
            ZMath::Vec3<float> bottom(x, y, 0.0f);
            addVertex(top, up, mapped(topMapper.get(), top));
            addVertex(bottom, down, mapped(bottomMapper.get(), bottom));
        }
    }
    for (uint32_t row = 0; row <= rings; ++row) {
        float z = 1.0f - static_cast<float>(row) / static_cast<float>(rings);
        sideMapper->nextRow();
        // One column more than there are sections: the last repeats the place of column 0, so that
        // the seam can hold a different texture coordinate on each side.
        for (uint32_t column = 0; column <= sections; ++column) {
            float x = std::sin(angle(column));
            float y = std::cos(angle(column));
            ZMath::Vec3<float> position(x, y, z);
            ZMath::Vec2<float> texture(0.0f, 0.0f);
            sideMapper->map(position, texture.x, texture.y);
            // The normal points straight out from the axis and has length 1 in the unit mesh.
            // Radius and length scale it unevenly when drawn, which is why applyContext turns
            // renormalising on.
            addVertex(position, ZMath::Vec3<float>(x, y, 0.0f), texture);
        }
    }

    // Top and bottom vertices alternate after the two centres, and the modulus closes the circle.
    // With 16 sections top(1, 15) is 64 and top(1, 16) wraps to 34; the bottom twin is one higher.
    auto top = [&](uint32_t ring, uint32_t section) { return 2 + 2 * (ring * sections + section % sections); };
    auto bottom = [&](uint32_t ring, uint32_t section) { return top(ring, section) + 1; };
    // With 16 sections the side starts at 2 + 2 * 16 * 4 = 130. Its rows are 17 wide and need no
    // modulus, since column 16 exists.
    const uint32_t sideStart = 2 + 2 * sections * (kCapRings + 1);
    auto side = [&](uint32_t row, uint32_t column) { return sideStart + row * (sections + 1) + column; };
    // Corner order makes the cross product of a triangle's first two edges point outward, here and
    // in the loops below. The bottom cap is seen from the other side, so its corners run the
    // opposite way.
    for (uint32_t s = 0; s < sections; ++s) {
        mesh->addTriangle(0, top(0, s + 1), top(0, s));
        mesh->addTriangle(1, bottom(0, s), bottom(0, s + 1));
    }
    for (uint32_t k = 0; k < kCapRings; ++k)
        for (uint32_t s = 0; s < sections; ++s) {
            mesh->addTriangle(top(k, s), top(k, s + 1), top(k + 1, s));
            mesh->addTriangle(top(k + 1, s), top(k, s + 1), top(k + 1, s + 1));
            mesh->addTriangle(bottom(k, s), bottom(k + 1, s), bottom(k, s + 1));
            mesh->addTriangle(bottom(k, s + 1), bottom(k + 1, s), bottom(k + 1, s + 1));
        }
    for (uint32_t i = 0; i < rings; ++i)
        for (uint32_t s = 0; s < sections; ++s) {
            mesh->addTriangle(side(i, s), side(i, s + 1), side(i + 1, s));
            mesh->addTriangle(side(i + 1, s), side(i, s + 1), side(i + 1, s + 1));
        }
    return ZUtils::kSuccess;
}

ZUtils::Result CylinderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // An unknown version is refused before anything is coded.
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result;
    // Both ends are coded under the same name, so their order alone tells start from end and must
    // stay as it is.
    if (ZUtils::failed(result = persistAttributes(codec, "attrs")) ||
        ZUtils::failed(result = mStart.persist(codec, "parent")) ||
        ZUtils::failed(result = mEnd.persist(codec, "parent")))
        return result;
    return persistSettings(codec);
}

} // namespace ZScene
