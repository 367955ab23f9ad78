#include "SpriteRendererImpl.h"

#include <string.h>

#include "zdraw/Geometry.h"
#include "zdrawstates/States.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr uint32_t kCorners = 6;
// What a draw answers when the device no longer holds the model.
constexpr ZUtils::Result kQuadLost = ZUtils::resultCode(0x80040303);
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

void SpriteRendererImpl::dropQuad()
{
    mQuad.reset();
    mVertices.reset();
    mQuadDevice = nullptr;
}

ZUtils::Result SpriteRendererImpl::prepareQuad(const float position[4], const float texture[4],
                                               ZDraw::Renderer* renderer)
{
    if (mQuad && mQuadDevice == renderer && memcmp(position, mPosition, sizeof mPosition) == 0 &&
        memcmp(texture, mTexture, sizeof mTexture) == 0)
        return ZUtils::kSuccess;
    if (!mQuad || mQuadDevice != renderer) {
        dropQuad();
        ZUtils::Ptr<ZDraw::VertexArray> array;
        ZUtils::Result result = renderer->createVertexArray(ZDraw::kUsageDynamic, array.put());
        if (ZUtils::failed(result))
            return result;
        array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
        array->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0);
        result = array->setVertexCount(kCorners);
        ZUtils::Ptr<ZDraw::Model> model;
        if (ZUtils::succeeded(result))
            result = renderer->createModel(ZDraw::kUsageDynamic, ZDraw::kPrimitiveTriangles, false, array.get(),
                                           model.put());
        if (ZUtils::succeeded(result))
            result = model->allocateIndices(kCorners, 2);
        if (ZUtils::failed(result))
            return result;
        mVertices = array;
        mQuad = model;
        mQuadDevice = renderer;
    }
    // The unit square of the target covers clip space from -1 to 1.
    if (!fill(mVertices.get(), ZDraw::kSemanticPosition, position, 2.0f, -1.0f, 3) ||
        !fill(mVertices.get(), ZDraw::kSemanticTexture, texture, 1.0f, 0.0f, 2)) {
        dropQuad();
        return ZUtils::kFailure;
    }
    memcpy(mPosition, position, sizeof mPosition);
    memcpy(mTexture, texture, sizeof mTexture);
    return ZUtils::kSuccess;
}

ZUtils::Result SpriteRendererImpl::render(const float position[4], const float texture[4], ZDraw::Shader* parameters,
                                          ZDraw::Renderer* renderer)
{
    if (!parameters || !renderer)
        return ZUtils::kInvalidData;
    // The quad is drawn whichever way it faces; the device's culling is given back
    // afterwards, so that what is drawn next is culled as before.
    bool culling = false;
    const bool known = ZUtils::succeeded(renderer->getState(ZDraw::StateCullBackFacing, 0, culling));
    parameters->setState(ZDraw::StateCullBackFacing, 0, false);
    const ZUtils::Result result = drawQuad(position, texture, parameters, renderer);
    if (known)
        renderer->setState(ZDraw::StateCullBackFacing, 0, culling);
    return result;
}

ZUtils::Result SpriteRendererImpl::drawQuad(const float position[4], const float texture[4], ZDraw::Shader* parameters,
                                            ZDraw::Renderer* renderer)
{
    ZUtils::Result result = ZUtils::kSuccess;
    // A quad the device lost is made again once; a second loss is the answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        result = prepareQuad(position, texture, renderer);
        if (ZUtils::failed(result))
            return result;
        result = parameters->renderModel(mQuad.get(), 0);
        if (result != kQuadLost)
            return result;
        dropQuad();
    }
    return result;
}

namespace {

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SpriteRendererImpl>> sSpriteRenderer(
    kSpriteRendererClass, "HV::CSpriteRenderer", "Sprite renderer", "planet");

} // namespace

} // namespace HV
