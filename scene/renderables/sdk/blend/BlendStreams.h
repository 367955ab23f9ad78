// The generic blend path's vertex streams: stream 0 is the base's vertex array, streams
// 1 to 6 carry the shapes chosen at each scheduling. A shape stream's position is seen
// by the shader as position index s (its normal as normal index s, and so on) for as
// many streams as the device's thirteen extra fields allow.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Geometry.h"
#include "zdraw/Renderer.h"

namespace ZScene {

class BlendStreams {
public:
    // Streams the fields are mapped for, one per shape, by the number of blended
    // semantics (position, normal, tangent, binormal) of the base; 0 without any.
    static uint32_t mappedShapeStreams(uint32_t blendedSemantics);

    // Makes the streams over the base, shape stream s carrying shapes[s - 1] and the
    // streams past the list the first shape. kFalse when the base has none of the
    // blended semantics: it is then drawn unblended.
    ZUtils::Result build(ZDraw::Renderer* device, ZDraw::VertexArray* base,
                         const std::vector<ZDraw::VertexArray*>& shapes);
    // The shape arrays the streams were made with (stream s carries entry s - 1).
    const std::vector<ZUtils::Ptr<ZDraw::VertexArray>>& shapes() const { return mShapes; }
    ZDraw::MultiVertexArray* streams() const { return mStreams.get(); }

private:
    ZUtils::Ptr<ZDraw::MultiVertexArray> mStreams;
    std::vector<ZUtils::Ptr<ZDraw::VertexArray>> mShapes;
};

} // namespace ZScene
