/*
 * Makes a fixed set of flat grids over the unit square and lends them out by size. build fills the
 * slots through makeGridModel, and get maps the requested cell counts to a slot with
 * roadGridIndex. build has to run first, since get creates nothing and answers kFailure for an
 * empty slot.
 */
#include "RoadGridModels.h"

#include "PlanetChunkSlots.h"
#include "zdraw/DrawTypes.h"

namespace HV {

void RoadGridModels::build(ZDraw::Renderer* device)
{
    // Slot 0 alone decides, so a gap in a later slot is not filled by another call while slot 0
    // exists.
    if (built())
        return;
    for (uint32_t i = 0; i < kCount; ++i)
        makeGridModel(16 * (i + 1), 32 * (i + 1), device, mModels[i].put());
}

ZUtils::Result RoadGridModels::get(uint32_t width, uint32_t height, ZDraw::Model** out) const
{
    ZDraw::Model* model = mModels[roadGridIndex(width, height)].get();
    if (!model)
        return ZUtils::kFailure;
    model->addRef();
    *out = model;
    return ZUtils::kSuccess;
}

ZUtils::Result RoadGridModels::makeGridModel(uint32_t n, uint32_t m, ZDraw::Renderer* device, ZDraw::Model** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    ZUtils::Result result = device->createVertexArray(0, vertices.put());
    if (ZUtils::failed(result))
        return result;
    result = vertices->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticPosition, 0);
    // A row has one more vertex than cells. The largest grid, 128 by 256 cells, needs 129 * 257 =
    // 33153 vertices, which 16-bit indices can still address.
    if (ZUtils::succeeded(result))
        result = vertices->setVertexCount((n + 1) * (m + 1));
    if (ZUtils::failed(result))
        return result;
    uint32_t stride = 0;
    auto* bytes = static_cast<uint8_t*>(vertices->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, stride));
    if (!bytes)
        return ZUtils::kFailure;
    for (uint32_t i = 0; i <= n; ++i) {
        for (uint32_t j = 0; j <= m; ++j) {
            auto* vertex = reinterpret_cast<float*>(bytes + size_t(i * (m + 1) + j) * stride);
            vertex[0] = float(i) / float(n);
            vertex[1] = float(j) / float(m);
        }
    }
    vertices->unlock(ZDraw::kSemanticPosition, 0);

    ZUtils::Ptr<ZDraw::Model> model;
    result = device->createModel(0, ZDraw::kPrimitiveTriangles, true, vertices.get(), model.put());
    if (ZUtils::failed(result))
        return result;
    result = model->allocateIndices(6 * n * m, 2);
    if (ZUtils::failed(result))
        return result;
    auto* indices = static_cast<uint16_t*>(model->lockIndices(0, 6 * n * m, ZDraw::kLockWrite));
    if (!indices)
        return ZUtils::kFailure;
    for (uint32_t i = 0; i < n; ++i) {
        for (uint32_t j = 0; j < m; ++j) {
            const auto a = static_cast<uint16_t>(i * (m + 1) + j);
            // Both triangles share the diagonal from a to a + m + 2. With m = 32 and a = 0 they
            // are 0, 34, 33 and 0, 1, 34.
            const uint16_t cell[6] = {a, static_cast<uint16_t>(a + m + 2), static_cast<uint16_t>(a + m + 1),
                                      a, static_cast<uint16_t>(a + 1),     static_cast<uint16_t>(a + m + 2)};
            for (uint16_t index : cell)
                *indices++ = index;
        }
    }
    // The model is handed out only after the unlock has succeeded; until then *out stays null.
    result = model->unlockIndices();
    if (ZUtils::failed(result))
        return result;
    *out = model.detach();
    return ZUtils::kSuccess;
}

} // namespace HV
