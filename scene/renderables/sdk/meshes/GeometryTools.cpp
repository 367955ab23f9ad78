// The texture-coordinate mappers of the primitives and the sphere generator.
#include "GeometryToolsImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zscenerenderables/VertexData.h"
#include "zscenerenderables/WritableIndexedMesh.h"

namespace ZDraw {

// Maps points of a unit disc or cylinder to texture coordinates and builds unit sphere meshes. The
// disc and cylinder mappers treat each point alone. The row mapper wraps another mapper and
// remembers the previous point, so it needs a row's points in order and nextRow() between rows.
// The sphere generator works out its own coordinates and uses none of the mappers.
ZUtils::Result DiscTexCoordMapperImpl::map(const ZMath::Vec3<float>& point, float& u, float& v)
{
    // Moves -1..1 to 0..1, with v running against y: the point (0.5, 0.5) gives u 0.75 and v 0.25.
    u = (point.x + 1.0f) * 0.5f;
    v = (1.0f - point.y) * 0.5f;
    return ZUtils::kSuccess;
}

ZUtils::Result CylinderTexCoordMapperImpl::map(const ZMath::Vec3<float>& point, float& u, float& v)
{
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    // With x passed first, the angle is 0 at +y and grows towards +x. (1, 0) gives a quarter turn,
    // u 0.25; (-1, 0) gives minus a quarter, which the next step lifts to u 0.75.
    float angle = std::atan2(point.x, point.y);
    if (angle < 0.0f)
        angle += kTurn;
    // A tiny negative angle plus a full turn can round to the full turn itself; the cap keeps u
    // below 1.
    u = std::min(angle / kTurn, std::nextafter(1.0f, 0.0f));
    v = 1.0f - point.z;
    return ZUtils::kSuccess;
}

ZUtils::Result CylinderRowTexCoordMapperImpl::map(const ZMath::Vec3<float>& point, float& u, float& v)
{
    if (!mMapper)
        return ZUtils::kFailure;
    ZUtils::Result result = mMapper->map(point, u, v);
    if (ZUtils::failed(result))
        return result;
    // A fall of more than half a turn is the mapper wrapping to 0; the angle rounding
    // a point a little past the seam is no fall.
    if (mRowStarted && u + mTurns < mLastU - 0.5f)
        mTurns += 1.0f;
    // Mapped values 0.75, 0.0, 0.25 come out as 0.75, 1.0, 1.25. mLastU keeps the value with its
    // turns, so the next comparison is on the same scale.
    u += mTurns;
    mLastU = u;
    mRowStarted = true;
    return ZUtils::kSuccess;
}

ZUtils::Result CylinderRowTexCoordMapperImpl::nextRow()
{
    // Makes the next point start a row, so it is not compared with the end of the previous one.
    mRowStarted = false;
    mTurns = 0.0f;
    mLastU = 0.0f;
    return ZUtils::kSuccess;
}

ZUtils::Result SphereMeshGeneratorImpl::setResolution(uint32_t rings, uint32_t sections)
{
    // Bounded so that the grid's vertex count stays far inside 32 bits.
    constexpr uint32_t kMost = 4096;
    // Out-of-range requests are adjusted, not refused: (0, 0) becomes 2 rings and 3 sections, the
    // fewest that enclose a volume.
    mRings = std::clamp<uint32_t>(rings, 2, kMost);
    mSections = std::clamp<uint32_t>(sections, 3, kMost);
    return ZUtils::kSuccess;
}

ZUtils::Result SphereMeshGeneratorImpl::generate(WritableIndexedMesh* mesh)
{
    const float pi = std::numbers::pi_v<float>;
    uint32_t first = 0;
    for (uint32_t ring = 0; ring <= mRings; ++ring) {
        float polar = pi * static_cast<float>(ring) / static_cast<float>(mRings);
        // Runs one past the last section: the closing column repeats the first one's positions but
        // has u 1 instead of 0, so the texture does not run backwards across the seam. 16 by 16
        // gives 17 * 17 = 289 vertices.
        for (uint32_t section = 0; section <= mSections; ++section) {
            float around = 2.0f * pi * static_cast<float>(section) / static_cast<float>(mSections);
            ZMath::Vec3<float> point(std::sin(polar) * std::sin(around), std::sin(polar) * std::cos(around),
                                     std::cos(polar));
            uint32_t index = 0;
            ZUtils::Result result = mesh->addVertex(index);
            if (ZUtils::failed(result))
                return result;
            // The mesh may already hold vertices, so indices count from the first one added here.
            // at() relies on the later ones following consecutively.
            if (ring == 0 && section == 0)
                first = index;
            ZMath::Vec2<float> texture(static_cast<float>(section) / static_cast<float>(mSections),
                                       static_cast<float>(ring) / static_cast<float>(mRings));
            // On a unit sphere about the origin the position is also the outward normal.
            if (ZUtils::failed(result = mesh->setVertexField(index, ZScene::kSemanticPosition, 0, point)) ||
                ZUtils::failed(result = mesh->setVertexField(index, ZScene::kSemanticNormal, 0, point)) ||
                ZUtils::failed(result = mesh->setVertexField(index, ZScene::kSemanticTexture, 0, texture)))
                return result;
        }
    }
    auto at = [&](uint32_t ring, uint32_t section) { return first + ring * (mSections + 1) + section; };
    for (uint32_t ring = 0; ring < mRings; ++ring)
        for (uint32_t section = 0; section < mSections; ++section) {
            uint32_t index = 0;
            // The triangles with two corners on a pole have no area and are left out.
            if (ring != 0)
                mesh->addTriangle(at(ring, section), at(ring, section + 1), at(ring + 1, section), index);
            // Together the two tests leave 2 * sections * (rings - 1) triangles, 480 for 16 by 16.
            if (ring + 1 != mRings)
                mesh->addTriangle(at(ring + 1, section), at(ring, section + 1), at(ring + 1, section + 1), index);
        }
    return ZUtils::kSuccess;
}

} // namespace ZDraw
