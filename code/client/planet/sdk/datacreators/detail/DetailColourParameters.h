// What the detail colour drawings tell their shader about the chunk and the planet:
//   PlanetColour             the planet's colour (r, g, b, 1)
//   PlanetRadius             the planet's radius
//   PlanetFaceMatrix         the face matrix of the chunk's texture group below the
//   PlanetFaceIsIdentity     planet's level limit (flag 0, with the five direction
//                            matrices); from the limit on the identity (flag 1)
//   PlanetDisplacementRange  (minimum radius, maximum radius, 0, 0)
//   PlanetHeightRange        the height map's range in metres from the centre, or the
//                            displacement range when there is no map or it has no range
//   PlanetChunkEdgeLength    the chunk's edge length
//   PlanetLevelScale         2 to the power of the chunk's level
//   PlanetViewSwitchA/B      the planet manager's two view switches (detail noise
//                            gradient, detail noise), 0 or 1
// and then the planet's detail materials, applied by its detail settings.
//
//     HV::DetailColourParameters parameters = HV::DetailColourParameters::of(planet);
//     parameters.set(chunk, heightMap, renderer);   // kFailure without detail settings
#pragma once

#include "planet/ChunkRuntime.h"
#include "planet/DetailMaterials.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace HV {

struct DetailColourParameters {
    ZUtils::Ptr<Planet> planet;
    ZUtils::Ptr<PlanetDetailSettings> settings;
    ZMath::Vec4f colour{0.0f, 0.0f, 0.0f, 1.0f};
    float radius = 0.0f;

    // The planet's detail settings (perhaps none), colour and radius as they are now.
    static DetailColourParameters of(Planet* planet);

    // kFailure (not raised) with nothing set when there are no detail settings; the
    // direction matrices' failure at once; else what applying the detail settings
    // gives. The other setters' results are not checked.
    ZUtils::Result set(ChunkRuntime* chunk, Texture* heightMap, ZDraw::Renderer* renderer) const;
};

} // namespace HV
