/*
 * Turns a batch's three parallel star lists into one device point model and codes the batch to and
 * from storage. buildModel checks the lists and passes them to makePointModel, which creates a
 * vertex array, fills one component from each list through fillComponent and wraps the array in a
 * model. The model itself is not stored, so a batch that was just read needs buildModel before it
 * can be drawn.
 */
#include "StarBatch.h"

#include <string.h>

#include "CodedVector.h"
#include "zdraw/DrawTypes.h"

namespace HV {

namespace {

// Copies value by value because lock decides the stride, which may be larger than the value
// itself. The array must already have its component and at least count vertices.
template <class T>
ZUtils::Result fillComponent(ZDraw::VertexArray* array, uint32_t semantic, uint32_t count, const T* values)
{
    uint32_t stride = 0;
    auto* target = static_cast<uint8_t*>(array->lock(semantic, 0, 0, count, ZDraw::kLockWrite, stride));
    if (!target)
        return ZUtils::kFailure;
    for (uint32_t i = 0; i < count; ++i)
        memcpy(target + size_t(i) * stride, &values[i], sizeof(T));
    return array->unlock(semantic, 0);
}

} // namespace

ZUtils::Result makePointModel(ZDraw::Renderer* device, uint32_t count, const ZMath::Vec3<float>* positions,
                              const ZMath::Color4b* colours, const float* brightness, ZDraw::Model** out)
{
    ZUtils::Ptr<ZDraw::VertexArray> array;
    ZUtils::Result result = device->createVertexArray(ZDraw::kUsageStatic, array.put());
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(result = array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0)) ||
        ZUtils::failed(result = array->setComponent(ZDraw::kFieldColor4b, ZDraw::kSemanticColor, 0)) ||
        ZUtils::failed(result = array->setComponent(ZDraw::kFieldFloat, ZDraw::kSemanticTexture, 0)) ||
        ZUtils::failed(result = array->setVertexCount(count)) ||
        ZUtils::failed(result = fillComponent(array.get(), ZDraw::kSemanticPosition, count, positions)) ||
        ZUtils::failed(result = fillComponent(array.get(), ZDraw::kSemanticColor, count, colours)) ||
        ZUtils::failed(result = fillComponent(array.get(), ZDraw::kSemanticTexture, count, brightness)))
        return result;
    // Held locally until the indices are allocated too, so that a failure leaves the caller's
    // pointer untouched.
    ZUtils::Ptr<ZDraw::Model> model;
    result = device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitivePoints, false, array.get(), model.put());
    if (ZUtils::failed(result))
        return result;
    result = model->allocateIndices(count, 2);
    if (ZUtils::failed(result))
        return result;
    *out = model.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result StarBatch::buildModel(ZDraw::Renderer* device)
{
    // Dropped first, so that a failed build leaves no model of older stars behind.
    model = nullptr;
    // The count is stored apart from the lists: a damaged batch could claim 10 stars and hold 8
    // colours, and the copies would read past the end.
    if (positions.size() < count || colours.size() < count || brightness.size() < count)
        return ZUtils::raiseError(ZUtils::kFailure);
    // An empty cone draws nothing: no model.
    if (count == 0)
        return ZUtils::kSuccess;
    return makePointModel(device, uint32_t(count), positions.data(), colours.data(), brightness.data(), model.put());
}

// The order of the fields is the stored format. The three lists share the batch's name, so only
// their order tells them apart.
ZUtils::Result StarBatch::persist(ZIO::Codec* codec, const char* name)
{
    ZUtils::Result result;
    if (ZUtils::failed(result = codec->beginGroup(name)) || ZUtils::failed(result = codec->codeVec4f("axis", &axis)) ||
        ZUtils::failed(result = codec->codeFloat("coneAngle", &coneAngle)) ||
        ZUtils::failed(result = codec->codeSizeT("count", &count)))
        return result;
    result = codeVector(codec, name, positions,
                        [](ZIO::Codec* c, ZMath::Vec3<float>& value) { return c->codeVec3f("element", &value); });
    if (ZUtils::succeeded(result))
        result = codeVector(codec, name, colours,
                            [](ZIO::Codec* c, ZMath::Color4b& value) { return c->codeColor4b("element", &value); });
    if (ZUtils::succeeded(result))
        result = codeVector(codec, name, brightness,
                            [](ZIO::Codec* c, float& value) { return c->codeFloat("element", &value); });
    if (ZUtils::failed(result))
        return result;
    return codec->endGroup(name);
}

} // namespace HV
