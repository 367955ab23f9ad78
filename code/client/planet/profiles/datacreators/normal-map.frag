#version 130
// A chunk's normal at the destination texel, from the heights of the texels on either
// side of it (one side at the map's edges), each a fraction of PlanetHeightRange
// (x: the lowest radius, y: the highest, in metres).
//   TEXTURE_SPACE 1  the slopes over the texel spacing (PlanetChunkEdgeLength / size):
//                    n = normalise(-dh/dx, -dh/dy, 1)
//   TEXTURE_SPACE 0  the texels' points on the planet: each texel's direction through
//                    the chunk's base triangles (the direction matrices) times its
//                    radius; n is the outward cross product of the differences, taken
//                    into the texture group's frame by PlanetFaceInverse
uniform sampler2D NormalSourceHeightMap;
uniform vec4 PlanetHeightRange;
#if TEXTURE_SPACE
uniform float PlanetChunkEdgeLength;
#else
uniform mat4 PlanetChunkToGroupMatrix;
uniform mat4 PlanetBaseTriangleCoordinates;
uniform mat4 PlanetBaseTriangleEdges;
uniform mat4 PlanetBaseTriangleCornersA;
uniform mat4 PlanetBaseTriangleCornersB;
uniform mat4 PlanetFaceInverse;
#endif

float radiusAt(ivec2 at)
{
    return mix(PlanetHeightRange.x, PlanetHeightRange.y, texelFetch(NormalSourceHeightMap, at, 0).r);
}

#if !TEXTURE_SPACE
// The unit direction of a point of the chunk's unit square: its place in the group's
// square, the triangle holding it (A unless it lies outside one of A's edge lines)
// and its barycentric weights there.
vec3 directionAt(vec2 uv)
{
    vec2 g = (PlanetChunkToGroupMatrix * vec4(uv, 0.0, 1.0)).xy;
    vec3 outside = (PlanetBaseTriangleEdges * vec4(g, 1.0, 0.0)).xyz;
    bool inA = outside.x <= 0.0 && outside.y <= 0.0 && outside.z <= 0.0;
    mat4 c = PlanetBaseTriangleCoordinates;
    vec2 c0 = inA ? vec2(c[0][0], c[1][0]) : vec2(c[2][1], c[3][1]);
    vec2 c1 = inA ? vec2(c[2][0], c[3][0]) : vec2(c[0][2], c[1][2]);
    vec2 c2 = inA ? vec2(c[0][1], c[1][1]) : vec2(c[2][2], c[3][2]);
    mat4 corners = transpose(inA ? PlanetBaseTriangleCornersA : PlanetBaseTriangleCornersB);
    vec2 p = g - c0, e1 = c1 - c0, e2 = c2 - c0;
    float t = (p.x * e1.y - p.y * e1.x) / (e1.y * e2.x - e1.x * e2.y);
    float s = (p.y * e2.x - p.x * e2.y) / (e2.x * e1.y - e2.y * e1.x);
    vec3 k0 = corners[0].xyz;
    return normalize(k0 + s * (corners[1].xyz - k0) + t * (corners[2].xyz - k0));
}

vec3 pointAt(ivec2 at, vec2 size)
{
    return directionAt((vec2(at) + 0.5) / size) * radiusAt(at);
}
#endif

void main()
{
    ivec2 size = textureSize(NormalSourceHeightMap, 0);
    ivec2 at = ivec2(gl_TexCoord[0].xy * vec2(size));
    ivec2 left = ivec2(max(at.x - 1, 0), at.y), right = ivec2(min(at.x + 1, size.x - 1), at.y);
    ivec2 below = ivec2(at.x, max(at.y - 1, 0)), above = ivec2(at.x, min(at.y + 1, size.y - 1));
#if TEXTURE_SPACE
    vec2 spacing = vec2(PlanetChunkEdgeLength) / vec2(size);
    float dx = (radiusAt(right) - radiusAt(left)) / (float(right.x - left.x) * spacing.x);
    float dy = (radiusAt(above) - radiusAt(below)) / (float(above.y - below.y) * spacing.y);
    vec3 n = normalize(vec3(-dx, -dy, 1.0));
#else
    vec2 extent = vec2(size);
    vec3 across = pointAt(right, extent) - pointAt(left, extent);
    vec3 along = pointAt(above, extent) - pointAt(below, extent);
    vec3 n = normalize(cross(across, along));
    if (dot(n, directionAt((vec2(at) + 0.5) / extent)) < 0.0)
        n = -n;
    n = normalize((PlanetFaceInverse * vec4(n, 0.0)).xyz);
#endif
    gl_FragColor = vec4(n * 0.5 + 0.5, 1.0);
}
