#version 130
// A road's surface blended into a height map: the surface lies at the road points'
// third component in metres above the planet's radius, written as its share of the
// map's height range (PlanetHeightRange, metres from the centre) with alpha 1 across the
// road's core (PlanetDetailRoadCoreFraction of its full width) fading to 0 at the outer
// edges of its falloff.
uniform vec4 PlanetHeightRange;
uniform float PlanetRadius;
uniform float PlanetDetailRoadCoreFraction;

varying vec3 road;

void main()
{
    float height = (PlanetRadius + road.z - PlanetHeightRange.x) / max(PlanetHeightRange.y - PlanetHeightRange.x, 1e-6);
    float core = 0.5 * PlanetDetailRoadCoreFraction;
    float across = abs(road.x);
    float alpha = across <= core ? 1.0 : clamp((0.5 - across) / max(0.5 - core, 1e-6), 0.0, 1.0);
    gl_FragColor = vec4(height, height, height, alpha);
}
