/*
 * Assembles a multi-stream vertex array in which the base's fields come from stream 0 and the
 * shapes' blended fields from the streams after it. build counts the base's blended fields, asks
 * mappedShapeStreams how many shape streams can be exposed, and stores its result in the members
 * at the end, so a failed call leaves the earlier streams in place.
 */
#include "BlendStreams.h"

#include "BlendWeightOrder.h"

namespace ZScene {

namespace {

// Vertex fields a device offers beyond the base's own.
constexpr uint32_t kExtraFields = 13;

bool isBlended(uint32_t semantic)
{
    return semantic == ZDraw::kSemanticPosition || semantic == ZDraw::kSemanticNormal ||
           semantic == ZDraw::kSemanticTangent || semantic == ZDraw::kSemanticBinormal;
}

} // namespace

uint32_t BlendStreams::mappedShapeStreams(uint32_t blendedSemantics)
{
    // Integer division: position alone gives 13 streams, position and normal 13 / 2 = 6, all four
    // semantics 13 / 4 = 3.
    return blendedSemantics == 0 ? 0 : kExtraFields / blendedSemantics;
}

ZUtils::Result BlendStreams::build(ZDraw::Renderer* device, ZDraw::VertexArray* base,
                                   const std::vector<ZDraw::VertexArray*>& shapes)
{
    // shapes[0] fills in for missing entries below, so it must exist.
    if (shapes.empty() || !shapes.front())
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZDraw::MultiVertexArray> streams;
    ZUtils::Result result = device->createMultiVertexArray(0, streams.put());
    if (ZUtils::failed(result) || !streams)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    if (ZUtils::failed(result = streams->setComponent(0, 0, base)))
        return result;
    std::vector<uint32_t> blended;
    for (uint32_t i = 0; i < base->getComponentCount(); ++i) {
        uint32_t type = 0, semantic = 0, index = 0;
        if (ZUtils::failed(base->getComponent(i, type, semantic, index)))
            continue;
        streams->setField(semantic, index, 0, 0, index);
        if (isBlended(semantic))
            blended.push_back(semantic);
    }
    uint32_t mapped = mappedShapeStreams(static_cast<uint32_t>(blended.size()));
    if (mapped == 0)
        return ZUtils::kFalse;
    // Every stream that scheduling may set exists, so none is ever left undefined; the
    // fields are mapped only for the streams the device has room for.
    uint32_t count = mapped > kMaxBlendedShapes ? mapped : kMaxBlendedShapes;
    std::vector<ZUtils::Ptr<ZDraw::VertexArray>> held;
    for (uint32_t stream = 1; stream <= count; ++stream) {
        ZDraw::VertexArray* shape = stream <= shapes.size() && shapes[stream - 1] ? shapes[stream - 1] : shapes[0];
        if (ZUtils::failed(result = streams->setComponent(stream, 0, shape)))
            return result;
        // Holds a reference to the array on this stream, as the caller passes raw pointers.
        held.emplace_back(shape);
        // With four blended fields mapped is 3 and count 6: streams 4 to 6 carry an array but
        // expose no field.
        if (stream > mapped)
            continue;
        for (uint32_t semantic : blended)
            streams->setField(semantic, stream, stream, 0, 0);
    }
    mStreams = streams;
    mShapes = std::move(held);
    return ZUtils::kSuccess;
}

} // namespace ZScene
