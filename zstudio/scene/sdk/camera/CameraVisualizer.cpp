#include "CameraVisualizer.h"

#include <array>

#include "zscenerenderables/Camera.h"

namespace ZStudio::StdObjCameraHelpers {

namespace {

using Point = ZMath::Vec3<float>;

// Model units are a tenth of the camera's own.
constexpr float kModelScale = 0.1f;

Point scaled(float x, float y, float z)
{
    return {x * kModelScale, y * kModelScale, z * kModelScale};
}

// The eight corners of a frustum-shaped piece between two rectangles across z: the
// near rectangle's corners first (x0 y0, x1 y0, x1 y1, x0 y1), then the far one's.
using Corners = std::array<Point, 8>;

Corners slab(float nearX, float nearY, float nearZ, float farX, float farY, float farZ)
{
    return {scaled(-nearX, -nearY, nearZ), scaled(nearX, -nearY, nearZ), scaled(nearX, nearY, nearZ),
            scaled(-nearX, nearY, nearZ),  scaled(-farX, -farY, farZ),   scaled(farX, -farY, farZ),
            scaled(farX, farY, farZ),      scaled(-farX, farY, farZ)};
}

// A box from its minimum and maximum corners, in the corner order of slab.
Corners box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return {scaled(x0, y0, z0), scaled(x1, y0, z0), scaled(x1, y1, z0), scaled(x0, y1, z0),
            scaled(x0, y0, z1), scaled(x1, y0, z1), scaled(x1, y1, z1), scaled(x0, y1, z1)};
}

// The 12 edges: both rectangles, then the four joins.
void addEdges(const Corners& c, std::vector<GizmoSegment>& out)
{
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i)
            out.push_back({c[side * 4 + i], c[side * 4 + (i + 1) % 4]});
    for (int i = 0; i < 4; ++i)
        out.push_back({c[i], c[4 + i]});
}

// The six faces, two triangles each.
void addFaces(const Corners& c, std::vector<GizmoTriangle>& out)
{
    constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& face : kFaces) {
        out.push_back({{c[face[0]], c[face[1]], c[face[2]]}});
        out.push_back({{c[face[0]], c[face[2]], c[face[3]]}});
    }
}

// A reel: an octagonal prism between the planes x 1 and x 0.75, its (y, z) corners
// mirrored in z when `front`; 8 sides at each plane, then 8 joins.
void addReel(bool front, std::vector<GizmoSegment>& out)
{
    constexpr float kOctagon[8][2] = {{1.5f, -2.5f}, {2.0f, -3.0f}, {3.5f, -3.0f}, {4.0f, -2.5f},
                                      {4.0f, -1.0f}, {3.5f, -0.5f}, {2.0f, -0.5f}, {1.5f, -1.0f}};
    const float mirror = front ? -1.0f : 1.0f;
    auto corner = [&](float x, int i) { return scaled(x, kOctagon[i][0], kOctagon[i][1] * mirror); };
    for (float x : {1.0f, 0.75f})
        for (int i = 0; i < 8; ++i)
            out.push_back({corner(x, i), corner(x, (i + 1) % 8)});
    for (int i = 0; i < 8; ++i)
        out.push_back({corner(1.0f, i), corner(0.75f, i)});
}

} // namespace

const std::vector<GizmoSegment>& cameraWireModel()
{
    static const std::vector<GizmoSegment> model = [] {
        std::vector<GizmoSegment> segments;
        addEdges(box(-1.0f, -1.0f, -2.0f, 1.0f, 1.0f, 2.0f), segments); // body
        addEdges(box(-0.5f, -0.5f, 2.0f, 0.5f, 0.5f, 2.5f), segments);  // lens
        addEdges(slab(1.0f, 1.0f, 2.5f, 1.25f, 1.5f, 3.0f), segments);  // hood
        segments.push_back({scaled(1.0f, 0.0f, -1.0f), scaled(1.0f, 2.75f, -1.75f)});
        segments.push_back({scaled(1.0f, 0.0f, 1.0f), scaled(1.0f, 2.75f, 1.75f)});
        addReel(false, segments);
        addReel(true, segments);
        return segments;
    }();
    return model;
}

const std::vector<GizmoTriangle>& cameraSolidModel()
{
    static const std::vector<GizmoTriangle> model = [] {
        std::vector<GizmoTriangle> triangles;
        addFaces(box(-1.0f, -1.0f, -2.0f, 1.0f, 1.0f, 2.0f), triangles);
        addFaces(slab(1.0f, 1.0f, 2.5f, 1.25f, 1.5f, 3.0f), triangles);
        addFaces(box(0.75f, 1.5f, -3.0f, 1.0f, 4.0f, -0.5f), triangles);
        addFaces(box(0.75f, 1.5f, 0.5f, 1.0f, 4.0f, 3.0f), triangles);
        return triangles;
    }();
    return model;
}

CameraVisualizerImpl::CameraVisualizerImpl()
{
    // The frustum is drawn and picked, the wire model drawn, the solid model picked.
    setItemFlags(kFrustumPart, kPartDrawn | kPartPicked);
    setItemFlags(kWirePart, kPartDrawn);
    setItemFlags(kSolidPart, kPartPicked | kPartMesh);
}

ZUtils::Result CameraVisualizerImpl::setEntry(Entry* shown)
{
    const ZUtils::Result result = SelectionVisualizerBase::setEntry(shown);
    readSelected();
    return result;
}

bool CameraVisualizerImpl::buildFrustum(GizmoPart* part)
{
    std::vector<GizmoSegment> segments;
    ZUtils::Ptr<ZScene::Camera> camera;
    ZMath::Box2f front;
    const bool drawn = selected() && view() && entry() &&
                       ZUtils::succeeded(entry()->getObject(ZScene::Camera::kIID, camera.putVoid())) && camera &&
                       ZUtils::succeeded(camera->getFrustumScreen(front));
    if (drawn) {
        const float nearZ = camera->getFrontClip(), farZ = camera->getBackClip();
        // A perspective frustum widens with the distance; a front clip of 0 would put
        // the back rectangle at infinity, so it is drawn as a box then.
        const float spread = camera->isOrthographic() || nearZ == 0.0f ? 1.0f : farZ / nearZ;
        const ZMath::Box2f back(front.min.x * spread, front.min.y * spread, front.max.x * spread, front.max.y * spread);
        auto rectangle = [](const ZMath::Box2f& r, float z) {
            return std::array<Point, 4>{Point{r.min.x, r.min.y, z}, Point{r.max.x, r.min.y, z},
                                        Point{r.max.x, r.max.y, z}, Point{r.min.x, r.max.y, z}};
        };
        const auto nearCorners = rectangle(front, nearZ), farCorners = rectangle(back, farZ);
        for (const auto* corners : {&nearCorners, &farCorners})
            for (int i = 0; i < 4; ++i)
                segments.push_back({(*corners)[i], (*corners)[(i + 1) % 4]});
        for (int i : {0, 1, 3, 2})
            segments.push_back({nearCorners[i], farCorners[i]});
    }
    buildLinePart(part, segments, ZMath::Matrix4f::identity, kFrustumOption, kFrustumSetting);
    return selected();
}

bool CameraVisualizerImpl::updatePart(uint32_t index, GizmoPart* part)
{
    switch (index) {
    case kFrustumPart:
        return buildFrustum(part);
    case kWirePart:
        buildLinePart(part, view() ? cameraWireModel() : std::vector<GizmoSegment>{}, ZMath::Matrix4f::identity,
                      kModelOption);
        return true;
    case kSolidPart:
        buildMeshPart(part, cameraSolidModel());
        return true;
    default:
        return false;
    }
}

} // namespace ZStudio::StdObjCameraHelpers
