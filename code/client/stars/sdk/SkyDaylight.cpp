#include "SkyDaylight.h"

#include <algorithm>

#include "planet/Atmosphere.h"
#include "planet/NodeWorldPosition.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "zscene/Node.h"
#include "zscenehelp/WorldMatrix.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace HV {

namespace {

float smoothStep(float low, float high, float x)
{
    const float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The daylight of one planet's sky at a camera `fromCentre` away from the planet's
// centre, with the sun toward `toSun` from the planet: the sun's height over the
// camera's horizon, faded across the terminator as the sky's pass fades the air's light
// (whole from about 11.5 degrees above the horizon, none from as far below), times how
// much of the view the lit air fills: whole inside the atmosphere's shell (from the
// ground at `radius` to its top at `outerRadius`), where the sky pass draws a bright
// sky down to the horizon, and up to the shell's thickness above its top, where the
// lit limb still spans the sky over the horizon; none from twice that height up. 0
// when the radii or the directions give no sky.
float planetDaylight(const ZMath::Vec3<float>& fromCentre, const ZMath::Vec3<float>& toSun, float radius,
                     float outerRadius)
{
    const float distance = fromCentre.length();
    const float sunDistance = toSun.length();
    if (!(radius > 0.0f && outerRadius > radius && distance > 0.0f && sunDistance > 0.0f))
        return 0.0f;
    // How far the camera lies above the atmosphere's top, in the shell's thickness
    // (below 0 inside the shell).
    const float above = (distance - outerRadius) / (outerRadius - radius);
    const float sunHeight = ZMath::dot(fromCentre, toSun) / (distance * sunDistance);
    return (1.0f - smoothStep(1.0f, 2.0f, above)) * smoothStep(-0.2f, 0.2f, sunHeight);
}

// The daylight that `planet` gives at `camera`: 0 without an enabled atmosphere or a
// sun with a place.
float daylightOf(Planet* planet, const ZMath::Vec3<float>& camera)
{
    ZUtils::Ptr<Atmosphere> atmosphere;
    ZUtils::Ptr<Star> sun;
    ZMath::Vec3<float> sunPosition;
    if (ZUtils::failed(planet->getAtmosphere(atmosphere.put())) || !atmosphere || !atmosphere->isEnabled() ||
        ZUtils::failed(planet->getSun(sun.put())) || !sun || !worldPosition(sun.get(), sunPosition))
        return 0.0f;
    ZMath::Vec3<float> centre(0.0f, 0.0f, 0.0f);
    planet->getPosition(&centre);
    const float radius = planet->getRadius();
    return planetDaylight(camera - centre, sunPosition - centre, radius, radius * atmosphere->getAtmosphereSizeScale());
}

} // namespace

float daylightAt(const ZMath::Vec3<float>& camera, ZScene::Container* zone)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    if (!zone || ZUtils::failed(zone->getNodes(nodes.put())) || !nodes)
        return 0.0f;
    float daylight = 0.0f;
    ZUtils::forEachOffering<Planet>(nodes.get(),
                                    [&](Planet* planet) { daylight = std::max(daylight, daylightOf(planet, camera)); });
    return daylight;
}

bool parentWorldMatrix(ZScene::Node* node, ZMath::Matrix4f& out)
{
    ZUtils::Ptr<ZScene::Node> parent;
    uint32_t attribute = 0;
    uint32_t slot = 0;
    return node && ZUtils::succeeded(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &attribute, &slot)) &&
           ZScene::worldMatrixOf(parent.get(), out);
}

} // namespace HV
