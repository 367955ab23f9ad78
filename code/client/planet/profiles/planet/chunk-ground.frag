// The ground's normal at a point of a chunk, from the chunk's normal map, shared by the
// chunk programs. The map holds 0.5 n + 0.5: below the texture-space level (9) in the
// frame of the chunk's texture group, which PlanetFaceMatrix (the group's matrix) turns
// into the planet's space; from it on in the chunk's texture space, n = (-dh/du, -dh/dv,
// 1) over metres along the map's u and v axes, which the surface's directions of
// growing u and v (from the screen-space derivatives of the position and the texture
// coordinate) and the sphere's normal turn into the planet's space. A chunk without a
// normal map (its sampler reads black, far from any unit normal) keeps the sphere's.
// groundLight: the light falling on the ground, shared by them too.
uniform sampler2D normalmap;
uniform mat4 PlanetFaceMatrix;
uniform int PlanetNodeLevel;

vec3 groundNormal(vec3 sphereNormal, vec3 planetPosition, vec2 mapCoordinate)
{
    vec3 up = normalize(sphereNormal);
    vec3 stored = texture2D(normalmap, mapCoordinate).xyz * 2.0 - 1.0;
    if (dot(stored, stored) > 2.0)
        return up;
    if (PlanetNodeLevel < 9)
        return normalize((PlanetFaceMatrix * vec4(stored, 0.0)).xyz);
    vec3 dpx = dFdx(planetPosition), dpy = dFdy(planetPosition);
    vec2 dtx = dFdx(mapCoordinate), dty = dFdy(mapCoordinate);
    float determinant = dtx.x * dty.y - dty.x * dtx.y;
    if (abs(determinant) < 1e-12)
        return up;
    vec3 alongU = (dpx * dty.y - dpy * dtx.y) / determinant;
    vec3 alongV = (dpy * dtx.x - dpx * dty.x) / determinant;
    alongU -= up * dot(alongU, up);
    alongV -= up * dot(alongV, up);
    if (dot(alongU, alongU) <= 0.0 || dot(alongV, alongV) <= 0.0)
        return up;
    return normalize(stored.x * normalize(alongU) + stored.y * normalize(alongV) + stored.z * up);
}

// The share of the ambient light left on the night side.
const float kNightAmbient = 0.1;

// The light on the ground of normal `normal`: the ambient light, which fades across the
// terminator (where the sun sets for the sphere's normal) to kNightAmbient of itself, so
// that the side of the planet turned away from the sun is dark, and the sun's (toward
// `toSun`) in the share the ambient light leaves, so that ground facing the sun is
// whole and no light is clipped: a slope turned from the sun stays darker than one
// turned to it however high the sun stands. Without a sun (a zero direction) the
// ambient light is whole.
vec3 groundLight(vec3 normal, vec3 sphereNormal, vec3 toSun, vec3 ambient)
{
    float lit = max(dot(normal, toSun), 0.0);
    float day = dot(toSun, toSun) > 0.0 ? smoothstep(-0.15, 0.15, dot(normalize(sphereNormal), toSun)) : 1.0;
    return min(ambient * mix(kNightAmbient, 1.0, day) + (vec3(1.0) - ambient) * lit, vec3(1.0));
}
