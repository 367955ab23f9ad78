#version 130
// The maps of a chunk that follow its points on the planet. Each texel's direction
// from the planet's centre comes through the chunk's base triangles (the direction
// matrices): the texel's place in its texture group's square, the triangle holding it
// (A unless it lies outside one of A's edge lines) and its barycentric weights there.
//   NOISE 0   the normal map, from the heights of the texels on either side of the
//             texel (one side at the map's edges), each a fraction of
//             PlanetHeightRange (x: the lowest radius, y: the highest, in metres);
//             stored as 0.5 n + 0.5:
//     TEXTURE_SPACE 1  the slopes over the texel spacing (PlanetChunkEdgeLength /
//                      size): n = normalise(-dh/dx, -dh/dy, 1)
//     TEXTURE_SPACE 0  the texels' points on the planet (direction x radius); n is the
//                      outward cross product of the differences, taken into the
//                      texture group's frame by PlanetFaceInverse
//   NOISE 1   the noise map, each channel c its own field (the direction moved by
//             c x 17.31 along every axis), from 3D gradient noise n in about [-1, 1]:
//     EXTRAPOLATE 0  0.5 + 0.25 x sum of amplitude_i x n(direction x frequency_i)
//     EXTRAPOLATE 1  the parent's map over the chunk's quarter of it (PlanetNoiseParentRect)
//                    + sum of detail amplitude_i x detail scale_i x 2^-level x
//                      n(direction x detail frequency_i x 2^(level - 1))
uniform mat4 PlanetChunkToGroupMatrix;
uniform mat4 PlanetBaseTriangleCoordinates;
uniform mat4 PlanetBaseTriangleEdges;
uniform mat4 PlanetBaseTriangleCornersA;
uniform mat4 PlanetBaseTriangleCornersB;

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

#if NOISE
// 256 texels each: the permutation in red (0..255 as 0..1), unit gradients in red,
// green and blue (-1..1 as 0..1).
uniform sampler2D PlanetNoisePermutationTexture;
uniform sampler2D PlanetNoiseGradientTexture;
uniform vec4 PlanetNoiseAmplitude;
uniform vec4 PlanetNoiseFrequency;
#if EXTRAPOLATE
uniform sampler2D DetailSource3;
uniform vec4 PlanetNoiseDetailAmplitude;
uniform vec4 PlanetNoiseDetailFrequency;
uniform vec4 PlanetNoiseDetailScale;
uniform vec4 PlanetNoiseParentRect;
uniform int PlanetNoiseLevel;
#endif

int permutation(int i)
{
    return int(texelFetch(PlanetNoisePermutationTexture, ivec2(i & 255, 0), 0).r * 255.0 + 0.5);
}

float corner(ivec3 cell, vec3 offset)
{
    int hash = permutation(permutation(permutation(cell.x) + cell.y) + cell.z);
    vec3 gradient = texelFetch(PlanetNoiseGradientTexture, ivec2(hash, 0), 0).rgb * 2.0 - 1.0;
    return dot(gradient, offset);
}

float gradientNoise(vec3 p)
{
    ivec3 cell = ivec3(floor(p));
    vec3 f = p - floor(p);
    vec3 w = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float x00 = mix(corner(cell, f), corner(cell + ivec3(1, 0, 0), f - vec3(1, 0, 0)), w.x);
    float x10 = mix(corner(cell + ivec3(0, 1, 0), f - vec3(0, 1, 0)), corner(cell + ivec3(1, 1, 0), f - vec3(1, 1, 0)), w.x);
    float x01 = mix(corner(cell + ivec3(0, 0, 1), f - vec3(0, 0, 1)), corner(cell + ivec3(1, 0, 1), f - vec3(1, 0, 1)), w.x);
    float x11 = mix(corner(cell + ivec3(0, 1, 1), f - vec3(0, 1, 1)), corner(cell + ivec3(1, 1, 1), f - vec3(1, 1, 1)), w.x);
    return mix(mix(x00, x10, w.y), mix(x01, x11, w.y), w.z);
}

void main()
{
    vec3 direction = directionAt(gl_TexCoord[0].xy);
    vec4 value;
    for (int channel = 0; channel < 4; ++channel) {
        vec3 at = direction + vec3(float(channel) * 17.31);
#if EXTRAPOLATE
        float sum = 0.0;
        float scale = exp2(float(PlanetNoiseLevel - 1));
        for (int i = 0; i < 4; ++i)
            sum += PlanetNoiseDetailAmplitude[i] * PlanetNoiseDetailScale[i] *
                   gradientNoise(at * PlanetNoiseDetailFrequency[i] * scale);
        value[channel] = sum * 0.5 / scale;
#else
        float sum = 0.0;
        for (int i = 0; i < 4; ++i)
            sum += PlanetNoiseAmplitude[i] * gradientNoise(at * PlanetNoiseFrequency[i]);
        value[channel] = 0.5 + 0.25 * sum;
#endif
    }
#if EXTRAPOLATE
    value += texture2D(DetailSource3, PlanetNoiseParentRect.xy + gl_TexCoord[0].xy * PlanetNoiseParentRect.zw);
#endif
    gl_FragColor = value;
}
#else
uniform sampler2D NormalSourceHeightMap;
uniform vec4 PlanetHeightRange;
#if TEXTURE_SPACE
uniform float PlanetChunkEdgeLength;
#else
uniform mat4 PlanetFaceInverse;
#endif

float radiusAt(ivec2 at)
{
    return mix(PlanetHeightRange.x, PlanetHeightRange.y, texelFetch(NormalSourceHeightMap, at, 0).r);
}

vec3 pointAt(ivec2 at, vec2 size)
{
    return directionAt((vec2(at) + 0.5) / size) * radiusAt(at);
}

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
#endif
