// The chunk's roads drawn into one of its maps on the draw device, each road one
// instanced draw of the planet's road grid model that fits its size in texels (one
// instance per segment), with the states its road sets (points, width, markings,
// distances) and the draw states of a pass into the map: the chunk's unit square over
// the whole target, no culling, depth or depth writes, colour written, blending as the
// pass asks with source alpha; the states and matrices are set back afterwards.
#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

#include "planet/Planet.h"
#include "planet/PlanetDetailRoadSpline.h"
#include "planet/Texture.h"
#include "zdraw/Renderer.h"

namespace HV {

struct RoadPass {
    Planet* planet = nullptr;
    ChunkKey key;
    uint32_t width = 0, height = 0; // of the map
    bool blend = false;
    // The state ids handed to each road (0: not set).
    uint32_t coreFraction = 0;
    bool centreDistances = false;
};

// Draws every road with the phase's shader (failures of one road do not stop the
// others); 0.
ZUtils::Result drawRoads(const RoadPass& pass, const std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>>& roads,
                         ZDraw::Shader* shader, ZDraw::Renderer* renderer);

// What a pass of road surfaces into a height map reads: the map's height range in
// metres from the planet's centre (the displacement range when the map has none), the
// planet's radius (the roads' heights are relative to it) and the chunk's edge length.
void setRoadHeightParameters(ZDraw::Renderer* renderer, Planet* planet, const ChunkKey& key, Texture* heightMap);

// One pass of the roads into the map with the named shader class of the data-creators
// profile: the map made the render target, the pass's parameters set, the roads drawn
// and the kept target made current again. kFailure (not raised) without the Screen's
// renderer; any other failure raised and returned (the target stays switched when the
// parameters fail).
ZUtils::Result drawRoadPass(const char* shaderName, Texture* map, const RoadPass& pass,
                            const std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>>& roads,
                            const std::function<ZUtils::Result(ZDraw::Renderer*)>& setParameters);

} // namespace HV
