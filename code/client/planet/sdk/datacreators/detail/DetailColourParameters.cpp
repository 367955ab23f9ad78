/*
 * Takes a snapshot of a planet's colour, radius and detail settings, then writes it to the
 * renderer as shader states along with values worked out for one chunk. Colour and radius stay as
 * they were when the snapshot was made, while level limit, displacement range and edge length are
 * read from the planet at each set. The detail settings are applied last, and their result becomes
 * that of set.
 */
#include "DetailColourParameters.h"

#include <cmath>

#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "planetcreatorbase/ChunkDirectionBase.h"

namespace HV {

DetailColourParameters DetailColourParameters::of(Planet* planet)
{
    DetailColourParameters parameters;
    parameters.planet = planet;
    if (!planet)
        return parameters;
    planet->getDetailSettings(parameters.settings.put());
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    planet->getColor(&red, &green, &blue);
    parameters.colour = ZMath::Vec4f(red, green, blue, 1.0f);
    parameters.radius = planet->getRadius();
    return parameters;
}

ZUtils::Result DetailColourParameters::set(ChunkRuntime* chunk, Texture* heightMap, ZDraw::Renderer* renderer) const
{
    if (!settings || !planet || !chunk)
        return ZUtils::kFailure;
    const ChunkKey key = chunk->getKey();
    renderer->setState(kPlanetColourState, 0, colour);
    renderer->setState(kPlanetRadiusState, 0, radius);

    ZMath::Matrix4f face = ZMath::Matrix4f::identity;
    int32_t identity = 1;
    // With a level limit of 5, a chunk at level 4 gets its group's matrix and flag 0, while one at
    // level 5 keeps the identity and flag 1.
    if (key.level < planet->getLevelLimit()) {
        planet->getGroupMatrix(key.group, &face);
        identity = 0;
        const ZUtils::Result result = ChunkDirectionBase::setChunkToGroupMatrix(chunk, renderer);
        if (ZUtils::failed(result))
            return result;
    }
    renderer->setState(kFaceMatrixState, 0, face);
    renderer->setState(kPlanetFaceIsIdentityState, 0, identity);

    float minimum = 0.0f, maximum = 0.0f;
    planet->getDisplacementRange(&minimum, &maximum);
    renderer->setState(kPlanetDisplacementRangeState, 0, ZMath::Vec4f(minimum, maximum, 0.0f, 0.0f));
    ZMath::Vec4f heights(minimum, maximum, 0.0f, 0.0f);
    int64_t low = 0, high = 0;
    // The map's range is in thousandths relative to the radius, and the sum is made in double
    // before narrowing: low -2500 with radius 1000 gives 997.5.
    if (heightMap && ZUtils::succeeded(heightMap->getHeightRange(&low, &high)))
        heights = ZMath::Vec4f(float(double(low) / 1000.0 + radius), float(double(high) / 1000.0 + radius), 0.0f, 0.0f);
    renderer->setState(kHeightRangeState, 0, heights);

    renderer->setState(kPlanetChunkEdgeLengthState, 0, planet->getChunkEdgeLength(key.group, key.level));
    renderer->setState(kPlanetLevelScaleState, 0, std::ldexp(1.0f, int(key.level)));
    // Without a manager both switches are sent as 0.
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    renderer->setState(kPlanetViewSwitchAState, 0, int32_t(manager && manager->getDisplayDetailNoiseGradient()));
    renderer->setState(kPlanetViewSwitchBState, 0, int32_t(manager && manager->getDisplayDetailNoise()));
    return settings->apply(renderer);
}

} // namespace HV
