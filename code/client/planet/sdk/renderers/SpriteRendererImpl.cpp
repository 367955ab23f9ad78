#include "SpriteRendererImpl.h"

#include <string.h>

#include "zdraw/Geometry.h"
#include "zdrawstates/States.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr uint32_t kCorners = 6;
// The corners of the two triangles as (x, y) selectors of a rectangle: 0 the low
// bound, 1 the high one.
constexpr int kCornerOf[kCorners][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};

// Writes one field of every corner from the rectangle, mapped by scale and offset.
bool fill(ZDraw::VertexArray* array, uint32_t semantic, const float rect[4], float scale, float offset,
          uint32_t components)
{
    uint32_t stride = 0;
    auto* out = static_cast<uint8_t*>(array->lock(semantic, 0, 0, 0, ZDraw::kLockWrite, stride));
    if (!out)
        return false;
    for (uint32_t i = 0; i < kCorners; ++i) {
        const float value[3] = {rect[kCornerOf[i][0] * 2] * scale + offset,
                                rect[kCornerOf[i][1] * 2 + 1] * scale + offset, 0.0f};
        memcpy(out + i * stride, value, components * sizeof(float));
    }
    array->unlock(semantic, 0);
    return true;
}

} // namespace

ZUtils::Result SpriteRendererImpl::render(const float position[4], const float texture[4], ZDraw::Shader* parameters,
                                          ZDraw::Renderer* renderer)
{
    if (!parameters || !renderer)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZDraw::VertexArray> array;
    ZUtils::Result result = renderer->createVertexArray(ZDraw::kUsageStatic, array.put());
    if (ZUtils::failed(result))
        return result;
    array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    array->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0);
    result = array->setVertexCount(kCorners);
    if (ZUtils::failed(result))
        return result;
    // The unit square of the target covers clip space from -1 to 1.
    if (!fill(array.get(), ZDraw::kSemanticPosition, position, 2.0f, -1.0f, 3) ||
        !fill(array.get(), ZDraw::kSemanticTexture, texture, 1.0f, 0.0f, 2))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::Model> model;
    result = renderer->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, false, array.get(), model.put());
    if (ZUtils::succeeded(result))
        result = model->allocateIndices(kCorners, 2);
    if (ZUtils::failed(result))
        return result;
    parameters->setState(ZDraw::StateCullBackFacing, 0, false);
    return parameters->renderModel(model.get(), 0);
}

namespace {

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SpriteRendererImpl>> sSpriteRenderer(
    kSpriteRendererClass, "HV::CSpriteRenderer", "Sprite renderer", "planet");

} // namespace

} // namespace HV
