#version 130
// A chunk's height at the destination texel: the source map sampled in the part of it
// that the chunk covers (PlanetUpscaleSourceRect: width, height, left, top), moved from
// the source's height range into the destination's (both in metres relative to the
// planet's radius; the maps hold fractions of them).
//   BICUBIC 1   a Catmull-Rom spline through the 4 x 4 texels around the sample point,
//               texels past the map's edge extrapolated linearly (2 x edge - the texel
//               as far inside); 0: the map's own filtering
//   NEIGHBOURS 1  (with BICUBIC) texels past an edge of the centre map near which the
//               part lies come from the neighbour's map across it: up to four maps in
//               a 2 x 2 block (cell x + 2y) around the centre cell PlanetUpscaleCentre,
//               each with its part, its matrix into its group's square (in texels) and
//               whether its axes are exchanged; each in metres of its own range
//   NOISE 1     plus gradient noise of the chunk's level: the octave whose cells are a
//               chunk of the level divided by the noise frequency, taken in the texture
//               group's square, times the amplitude and the noise height range; the
//               sum kept within the planet's displacement range
uniform sampler2D PlanetUpscaleSourceMap0;
uniform vec4 BicubicDestinationHeightRange;
#if NEIGHBOURS
uniform sampler2D PlanetUpscaleSourceMap1;
uniform sampler2D PlanetUpscaleSourceMap2;
uniform sampler2D PlanetUpscaleSourceMap3;
uniform vec4 PlanetUpscaleCentre;
uniform vec4 PlanetUpscaleSourceRect[4];
uniform vec4 PlanetUpscaleSourceHeightRange[4];
uniform mat4 PlanetUpscaleSourceMatrix[4];
uniform int PlanetUpscaleSourceSwapped[4];
#else
uniform vec4 PlanetUpscaleSourceRect;
uniform vec4 PlanetUpscaleSourceHeightRange;
#endif

#if NEIGHBOURS
ivec2 cellSize(int cell)
{
    if (cell == 1)
        return textureSize(PlanetUpscaleSourceMap1, 0);
    if (cell == 2)
        return textureSize(PlanetUpscaleSourceMap2, 0);
    if (cell == 3)
        return textureSize(PlanetUpscaleSourceMap3, 0);
    return textureSize(PlanetUpscaleSourceMap0, 0);
}

// The height in metres of a texel inside the cell's map.
float cellTexel(int cell, ivec2 at)
{
    at = clamp(at, ivec2(0), cellSize(cell) - 1);
    float value = cell == 1   ? texelFetch(PlanetUpscaleSourceMap1, at, 0).r
                  : cell == 2 ? texelFetch(PlanetUpscaleSourceMap2, at, 0).r
                  : cell == 3 ? texelFetch(PlanetUpscaleSourceMap3, at, 0).r
                              : texelFetch(PlanetUpscaleSourceMap0, at, 0).r;
    return mix(PlanetUpscaleSourceHeightRange[cell].x, PlanetUpscaleSourceHeightRange[cell].y, value);
}

// The height in metres at a texel of the centre map's grid: inside it, from it; past
// an edge near which the part lies, from the neighbour's map (the texel's place in the
// neighbour's square taken through its matrix and into the part of its map); past any
// other edge, extrapolated linearly.
float sourceTexel(ivec2 at, ivec2 size)
{
    int centre = int(PlanetUpscaleCentre.x) + 2 * int(PlanetUpscaleCentre.y);
    ivec2 step = ivec2(at.x < 0 ? -1 : (at.x >= size.x ? 1 : 0), at.y < 0 ? -1 : (at.y >= size.y ? 1 : 0));
    if (step == ivec2(0))
        return cellTexel(centre, at);
    vec4 part = PlanetUpscaleSourceRect[centre];
    bool nearLowX = part.z <= 1.0 / 512.0, nearLowY = part.w <= 1.0 / 512.0;
    bool nearHighX = part.z + part.x >= 255.0 / 256.0, nearHighY = part.w + part.y >= 255.0 / 256.0;
    ivec2 block = ivec2(PlanetUpscaleCentre.xy) + step;
    bool used = (step.x < 0 && nearLowX) || (step.x > 0 && nearHighX) || (step.y < 0 && nearLowY) ||
                (step.y > 0 && nearHighY);
    if (!used || block.x < 0 || block.x > 1 || block.y < 0 || block.y > 1) {
        ivec2 inside = clamp(at, ivec2(0), size - 1);
        return 2.0 * cellTexel(centre, inside) - cellTexel(centre, 2 * inside - at);
    }
    int cell = block.x + 2 * block.y;
    vec2 place = (PlanetUpscaleSourceMatrix[cell] * vec4(vec2(at - step * size), 0.0, 1.0)).xy;
    if (PlanetUpscaleSourceSwapped[cell] != 0)
        place = place.yx;
    vec4 cellPart = PlanetUpscaleSourceRect[cell];
    vec2 unit = cellPart.zw + (floor(place + 0.1) + 0.5) / vec2(size) * cellPart.xy;
    return cellTexel(cell, ivec2(floor(unit * vec2(cellSize(cell)))));
}

float catmullRom(float a, float b, float c, float d, float t)
{
    return 0.5 * (2.0 * b + (c - a) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t * t +
                  (3.0 * b - a - 3.0 * c + d) * t * t * t);
}

// The metres at a point of the centre map's square.
float sourceMetres(vec2 uv)
{
    ivec2 size = cellSize(int(PlanetUpscaleCentre.x) + 2 * int(PlanetUpscaleCentre.y));
    vec2 at = uv * vec2(size) - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 t = at - floor(at);
    float rows[4];
    for (int j = 0; j < 4; ++j) {
        ivec2 row = base + ivec2(-1, j - 1);
        rows[j] = catmullRom(sourceTexel(row, size), sourceTexel(row + ivec2(1, 0), size),
                             sourceTexel(row + ivec2(2, 0), size), sourceTexel(row + ivec2(3, 0), size), t.x);
    }
    return catmullRom(rows[0], rows[1], rows[2], rows[3], t.y);
}
#elif BICUBIC
float sourceTexel(ivec2 at, ivec2 size)
{
    ivec2 inside = clamp(at, ivec2(0), size - 1);
    ivec2 mirrored = clamp(2 * inside - at, ivec2(0), size - 1);
    return 2.0 * texelFetch(PlanetUpscaleSourceMap0, inside, 0).r - texelFetch(PlanetUpscaleSourceMap0, mirrored, 0).r;
}

float catmullRom(float a, float b, float c, float d, float t)
{
    return 0.5 * (2.0 * b + (c - a) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t * t +
                  (3.0 * b - a - 3.0 * c + d) * t * t * t);
}

float sourceMetres(vec2 uv)
{
    ivec2 size = textureSize(PlanetUpscaleSourceMap0, 0);
    vec2 at = uv * vec2(size) - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 t = at - floor(at);
    float rows[4];
    for (int j = 0; j < 4; ++j) {
        ivec2 row = base + ivec2(-1, j - 1);
        rows[j] = catmullRom(sourceTexel(row, size), sourceTexel(row + ivec2(1, 0), size),
                             sourceTexel(row + ivec2(2, 0), size), sourceTexel(row + ivec2(3, 0), size), t.x);
    }
    return mix(PlanetUpscaleSourceHeightRange.x, PlanetUpscaleSourceHeightRange.y,
               catmullRom(rows[0], rows[1], rows[2], rows[3], t.y));
}
#else
float sourceMetres(vec2 uv)
{
    return mix(PlanetUpscaleSourceHeightRange.x, PlanetUpscaleSourceHeightRange.y,
               texture2D(PlanetUpscaleSourceMap0, uv).r);
}
#endif

#if NOISE
// 256 entries each: the permutation in red (0..255 as 0..1) and the gradients in red
// and green (-1..1 as 0..1).
uniform sampler2D PlanetNoisePermutationTexture;
uniform sampler2D PlanetNoiseGradientTexture;
uniform mat4 PlanetChunkToGroupMatrix;
uniform float PlanetHeightNoiseFrequency;
uniform float PlanetHeightNoiseAmplitude;
uniform float NoiseHeightRange;
uniform int PlanetHeightNoiseLevel;
uniform vec4 PlanetDisplacementRange;

int permutation(int i)
{
    return int(texelFetch(PlanetNoisePermutationTexture, ivec2(i & 255, 0), 0).r * 255.0 + 0.5);
}

float corner(ivec2 cell, vec2 offset)
{
    vec2 gradient = texelFetch(PlanetNoiseGradientTexture, ivec2(permutation(permutation(cell.x) + cell.y), 0), 0).rg;
    return dot(gradient * 2.0 - 1.0, offset);
}

float gradientNoise(vec2 p)
{
    ivec2 cell = ivec2(floor(p));
    vec2 f = p - floor(p);
    vec2 fade = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float bottom = mix(corner(cell, f), corner(cell + ivec2(1, 0), f - vec2(1.0, 0.0)), fade.x);
    float top = mix(corner(cell + ivec2(0, 1), f - vec2(0.0, 1.0)), corner(cell + ivec2(1, 1), f - vec2(1.0, 1.0)), fade.x);
    return mix(bottom, top, fade.y);
}

float heightNoise()
{
    vec2 group = (PlanetChunkToGroupMatrix * vec4(gl_TexCoord[0].xy, 0.0, 1.0)).xy;
    float cells = exp2(float(PlanetHeightNoiseLevel)) * PlanetHeightNoiseFrequency;
    return gradientNoise(group * cells) * PlanetHeightNoiseAmplitude * NoiseHeightRange;
}
#endif

void main()
{
#if NEIGHBOURS
    vec4 part = PlanetUpscaleSourceRect[int(PlanetUpscaleCentre.x) + 2 * int(PlanetUpscaleCentre.y)];
#else
    vec4 part = PlanetUpscaleSourceRect;
#endif
    float metres = sourceMetres(part.zw + gl_TexCoord[0].xy * part.xy);
#if NOISE
    metres = clamp(metres + heightNoise(), PlanetDisplacementRange.x, PlanetDisplacementRange.y);
#endif
    float height = (metres - BicubicDestinationHeightRange.x) /
                   (BicubicDestinationHeightRange.y - BicubicDestinationHeightRange.x);
    gl_FragColor = vec4(height, height, height, 1.0);
}
