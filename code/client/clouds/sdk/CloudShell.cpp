/*
 * Keeps, for each texture group asked about, a slot with the two cloud maps of the group's root
 * chunk and the grid to draw them on. The maps come over several calls: groupMaps asks once, then
 * looks at the stored handles at each call until both are ready. The grid is built within a single
 * groupGrid call. A map failure is remembered until release(), while a failed grid is tried again
 * at the next call. The slots are changed without a lock, so one shell must not be used from two
 * threads at once.
 */
#include "CloudShell.h"

#include <string.h>

#include "clouds/CloudRenderer.h"
#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "planet/PatchVertices.h"
#include "task/AssetData.h"
#include "zdraw/DrawTypes.h"

namespace HV {

CloudShell::Group* CloudShell::slot(uint32_t group)
{
    // Asking for group 5 of an empty shell makes six slots, the first five blank. Growing can move
    // the slots, so the returned pointer holds only until slot() is called with a larger group or
    // release() runs.
    if (group >= mGroups.size())
        mGroups.resize(group + 1);
    return &mGroups[group];
}

bool CloudShell::ask(Planet* planet, uint32_t group, Group& maps)
{
    ZUtils::Ptr<ChunkRuntime> root;
    if (ZUtils::failed(planet->getChunkRuntime({group, 0, 0, 0}, root.put())) || !root ||
        ZUtils::failed(root->getAsset(kChunkMapsCategory, kCloudHeightMap, maps.cover.put())) || !maps.cover ||
        ZUtils::failed(root->getAsset(kChunkMapsCategory, kCloudNormalMap, maps.normals.put())) || !maps.normals)
        return false;
    // The task handles are dropped at once, as only getting them matters here; groupMaps follows
    // the progress through the asset handles.
    for (AssetHandle* handle : {maps.cover.get(), maps.normals.get()}) {
        ZUtils::Ptr<TaskHandle> task;
        if (ZUtils::failed(handle->getTaskHandle(task.put())))
            return false;
    }
    return true;
}

bool CloudShell::groupMaps(Planet* planet, uint32_t group, ZUtils::Ptr<Texture>& cover, ZUtils::Ptr<Texture>& normals)
{
    cover.reset();
    normals.reset();
    Group& maps = *slot(group);
    if (!maps.asked) {
        // Set before asking, so that a request that fails is not repeated at every call.
        maps.asked = true;
        maps.failed = !ask(planet, group, maps);
    }
    if (maps.failed)
        return false;
    ZUtils::Ptr<ZUtils::Unknown> data;
    // Both maps must be past the not-ready state before either is fetched. Any other answer, an
    // error included, goes on to getAssetData below, which settles mMaps' fate for good.
    for (AssetHandle* handle : {maps.cover.get(), maps.normals.get()})
        if (handle->getData(data.put()) == kTaskNotReady)
            return false;
    // Made: the reasons a map cannot be had are logged once, and the group is left out.
    maps.failed = ZUtils::failed(getAssetData(maps.cover.get(), cover.put())) ||
                  ZUtils::failed(getAssetData(maps.normals.get(), normals.put()));
    // When only the normals fail, cover is already filled, so callers must go by the returned
    // value and not by the pointers.
    return !maps.failed;
}

ZDraw::Model* CloudShell::groupGrid(ZDraw::Renderer* device, Planet* planet, uint32_t group)
{
    // Models belong to the device that made them, so a change of device empties every group's
    // grid, not just this one's. The map handles stay.
    if (device != mDevice) {
        for (Group& each : mGroups)
            each.grid.reset();
        mDevice = device;
    }
    Group& shell = *slot(group);
    if (!shell.grid && ZUtils::failed(buildGrid(device, planet, group, shell.grid)))
        shell.grid.reset();
    return shell.grid.get();
}

void CloudShell::release()
{
    mGroups.clear();
    mDevice = nullptr;
}

ZUtils::Result CloudShell::buildGrid(ZDraw::Renderer* device, Planet* planet, uint32_t group,
                                     ZUtils::Ptr<ZDraw::Model>& out)
{
    // 48 cells need 49 points a side, 2401 in all, so the largest index, 2400, fits the 16-bit
    // indices.
    constexpr uint32_t kSide = kCellsPerSide + 1;
    std::vector<ZMath::Vec4f> points(size_t(kSide) * kSide);
    for (uint32_t j = 0; j < kSide; ++j)
        for (uint32_t i = 0; i < kSide; ++i) {
            const ZMath::Vec2<float> point(float(i) / kCellsPerSide, float(j) / kCellsPerSide);
            const ZUtils::Result placed = planet->getSpherePoint(point, {group, 0, 0, 0}, &points[j * kSide + i]);
            if (ZUtils::failed(placed))
                return placed;
        }
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    ZUtils::Result result = createPatchVertices(device, uint32_t(points.size()), vertices);
    if (ZUtils::failed(result))
        return result;
    {
        // The block ends the lock's life before the model is made from the vertices.
        const PatchVertexLock lock(vertices.get());
        if (!lock.locked())
            return ZUtils::kFailure;
        for (size_t k = 0; k < points.size(); ++k) {
            const ZMath::Vec4f& point = points[k];
            const float position[4] = {point.x, point.y, point.z, 1.0f};
            // Undoes the row order of the loop above: k = 51 is column 2 of row 1, giving (2/48,
            // 1/48), the very point that was placed there.
            const float uv[2] = {float(k % kSide) / kCellsPerSide, float(k / kSide) / kCellsPerSide};
            memcpy(lock.position(k), position, sizeof position);
            memcpy(lock.texCoord(k), uv, sizeof uv);
            // On a unit sphere about the origin the position is also the outward normal.
            memcpy(lock.normal(k), position, 3 * sizeof(float));
        }
    }
    // Every triangle turns the same way seen from outside, whichever way the group's
    // square lies on the sphere, so that culling keeps the side that faces the camera.
    const auto outward = [&](uint16_t a, uint16_t b, uint16_t c) {
        const ZMath::Vec3<float> pa = points[a].xyz(), pb = points[b].xyz(), pc = points[c].xyz();
        // The triangle's normal is compared with the direction from the centre: near (0, 0, 1),
        // steps of 0.1 along x and then y give (0, 0, 0.01), a positive product, so the order is
        // kept.
        return ZMath::dot(ZMath::cross(pb - pa, pc - pa), pa) > 0.0f;
    };
    std::vector<uint16_t> indices;
    indices.reserve(size_t(kCellsPerSide) * kCellsPerSide * 6);
    for (uint32_t j = 0; j < kCellsPerSide; ++j)
        for (uint32_t i = 0; i < kCellsPerSide; ++i) {
            // Cell (2, 1) has the corners 51, 52, 100 and 101, split into the triangles 51, 52,
            // 100 and 52, 101, 100, which share the edge from 52 to 100.
            const auto corner = uint16_t(j * kSide + i);
            const auto right = uint16_t(corner + 1), up = uint16_t(corner + kSide), across = uint16_t(up + 1);
            const uint16_t triangles[2][3] = {{corner, right, up}, {right, across, up}};
            for (const uint16_t* triangle : triangles) {
                const bool kept = outward(triangle[0], triangle[1], triangle[2]);
                // Swapping the last two corners reverses the turn and leaves the triangle's area
                // as it was.
                indices.insert(indices.end(),
                               {triangle[0], kept ? triangle[1] : triangle[2], kept ? triangle[2] : triangle[1]});
            }
        }
    return createPatchModel(device, vertices.get(), indices, out);
}

} // namespace HV
