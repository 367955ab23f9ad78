// The models of the hoop and pole drawers: a closed tube whose centre line the hoop
// shader bends through a hoop's eight control points, and a unit cylinder with caps
// along y that the pole drawer stretches from one end of a pole to the other.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace HV {

// Per vertex a position component of `positionSize` floats and a texture component
// of `textureSize` floats, and the triangle list's indices.
struct MarkupGeometry {
    uint32_t positionSize;
    uint32_t textureSize;
    std::vector<float> positions;
    std::vector<float> textures;
    std::vector<uint16_t> indices;

    uint32_t vertexCount() const { return uint32_t(positions.size() / positionSize); }
};

// 250 rings of 8 vertices: position (s, angle) with s the parameter within the spline
// segment and the angle around the tube; texture the segment's four control-point
// indices. The last ring repeats the first, which closes the tube.
MarkupGeometry hoopTube();

// 62 vertices: position (x, y, z) and texture (u, v); 360 indices.
MarkupGeometry unitPole();

// The geometry as an indexed triangle-list model of the device; null when the device
// cannot make it.
ZUtils::Ptr<ZDraw::Model> makeModel(ZDraw::Renderer* device, const MarkupGeometry& geometry);

} // namespace HV
